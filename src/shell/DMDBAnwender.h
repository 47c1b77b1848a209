#pragma once

#include <QList>
#include <QString>

#include <optional>

// One row of the user table.
struct AnwenderRow {
    int id = -1;
    QString name;
    QString passwort; // scrambled
    int gruppe = 0;
};

// One row of the project registry.
struct ProjektRow {
    int id = -1;
    QString name;
    QString pfad;
    bool sichtbar = true;
};

// The user data module: the system database (users and projects) on the
// connection "DBAnwender".
class TDMAnwender {
public:
    // SystemDir + "kanal_sys.gdb", found regardless of case.
    static QString SystemDatabaseFile();

    void Connect();
    void Disconnect();
    bool Connected() const;

    // The first user in storage order whose name equals the typed one and
    // whose password equals the typed one, both without regard to case.
    std::optional<AnwenderRow> FindUser(const QString& name, const QString& password);
    // The visible projects, by name (index PROJEKTE_NAME) or in storage order.
    QList<ProjektRow> VisibleProjects(bool byName);
    // True when a project of that name (any case, hidden ones too) is registered.
    bool ProjectExists(const QString& name);
    // Appends a visible project with the highest ID + 1; returns the ID.
    int AddProject(const QString& name);
    // Removes every registry row of that name (any case).
    void RemoveProject(const QString& name);

    // The operations on project names of the project management; names
    // compare trimmed and in upper case.
    // A row of that name exists and is marked visible.
    bool IsVisibleProject(const QString& name);
    // A row of that name exists, visible or hidden.
    bool ProjectRowExists(const QString& name);
    // Sets SICHTBAR of the first row of that name (in storage order) to
    // "T" or "F"; false when there is no such row or the change fails.
    bool SetProjectVisible(const QString& name, bool visible);
    // Writes the new name into the row with that ID.
    void RenameProjectRow(int id, const QString& name);

    // The users in storage order.
    QList<AnwenderRow> Users();
    // Appends a user with the highest ID + 1; returns the ID. The password
    // is stored as it is given (scrambled by the caller).
    int AddUser(const AnwenderRow& row);
    // Writes name, password and group of the row with row.id.
    void UpdateUser(const AnwenderRow& row);
    void DeleteUser(int id);
};

TDMAnwender& DMAnwender();
