#pragma once

#include <QString>

// Connects the project's database as "DB" (a NAME with "/" is the path of
// a database) and, when asked, opens the data dictionary, for the run of
// one command; both are closed again at the end of the scope. Raises
// AppError "Daten nicht gefunden:" + database when there is none.
class ProjectScope {
public:
    ProjectScope(const QString& name, bool dictionary);
    ~ProjectScope();
    ProjectScope(const ProjectScope&) = delete;
    ProjectScope& operator=(const ProjectScope&) = delete;
};
