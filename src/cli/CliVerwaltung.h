#pragma once

#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>

extern const char* const UserUsage;

// "user list|add NAME|passwd NAME|delete NAME": the user management with
// the rules and texts of its window. The password comes from --password
// (empty without it), the group from --group (Gast, Anwender, Entwickler).
int RunUser(const QStringList& args, const std::optional<QString>& password, const std::optional<QString>& group,
            std::FILE* out);

// "project rename OLD NEW|hide NAME|show NAME|info NAME": the project
// management, refused as its window is; nullopt for any other verb. info
// logs in and opens the project through login(name) first.
std::optional<int> RunProjectManagement(const QStringList& args, const std::function<bool(const QString&)>& login,
                                        std::FILE* out);
