#pragma once

#include <QString>

// Connects the database of the project NAME as "DB" for one command: a
// NAME with "/" is the path of a database ("host:path" one of a server),
// any other the project of that name in the installation. Opens the data
// dictionary of the installation. A project whose structure is older than
// the dictionary is upgraded when the user agrees (--yes) and refused
// otherwise, since the commands would meet missing tables and fields.
// Raises AppError with the system's message.
void ConnectProject(const QString& name);

// ConnectProject for the life of the scope; at its end every connection is
// closed, and the dictionary too when the scope opened it.
class ProjectScope {
public:
    explicit ProjectScope(const QString& name);
    ~ProjectScope();
    ProjectScope(const ProjectScope&) = delete;
    ProjectScope& operator=(const ProjectScope&) = delete;

private:
    bool m_datadictWarOffen;
};
