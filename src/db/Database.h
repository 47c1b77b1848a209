#pragma once

#include <QString>

#include <map>
#include <memory>

class Connection;
struct DatabaseCredentials;

// The named connections of the program: "DB" (the open project database),
// "DBAnwender" (users and projects), "dbDatadict" (the data dictionary) and
// "DBSprache" (the language texts). Names compare without regard to case.
class Database {
public:
    static Database& instance();

    // Opens the database under the name; an open connection of that name is
    // closed first. Logs in with the credentials given, else with those of
    // the settings (CredentialsFor). Raises AppError with the engine's message.
    Connection& Connect(const QString& name, const QString& databaseName,
                        const DatabaseCredentials* credentials = nullptr);
    void Disconnect(const QString& name);
    void DisconnectAll();
    bool IsConnected(const QString& name) const;
    // The database (file or "host:path") of an open connection, empty otherwise.
    QString DatabaseName(const QString& name) const;
    // The open connection; raises "Keine Verbindung zur Datenbank: " + name.
    Connection& connection(const QString& name);

    // Creates an empty database in dialect 1 with character set UTF8.
    // Raises AppError when it exists already or cannot be created.
    static void CreateDatabase(const QString& databaseName);
    // Deletes the database through the engine or its server. Raises
    // AppError with the engine's message, also when another program has it
    // open.
    static void DropDatabase(const QString& databaseName);
    // True when the Firebird server on the host answers a connect attempt
    // (its service manager), false otherwise.
    static bool ServerReachable(const QString& host);

private:
    Database() = default;
    ~Database();
    std::map<QString, std::unique_ptr<Connection>> m_connections; // key: upper-case name
};

inline const QString ConnectionDB = QStringLiteral("DB");
inline const QString ConnectionAnwender = QStringLiteral("DBAnwender");
inline const QString ConnectionDatadict = QStringLiteral("dbDatadict");
inline const QString ConnectionSprache = QStringLiteral("DBSprache");
