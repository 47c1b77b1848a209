#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A Firebird server of the test's own: its root folder links the installed
// engine's files, its settings listen on a free loopback port, and its
// security database (user SYSDBA with the password below) is made by
// isql-fb. running() is false, with the reason, when the server programs
// are not installed or the server does not come up.
class FirebirdServer {
public:
    static inline const QString Password = QStringLiteral("srvtest");

    FirebirdServer()
    {
        const QString engineRoot = QStringLiteral(ROHRWELT3_FIREBIRD_ROOT);
        const QString server = QStandardPaths::findExecutable(QStringLiteral("firebird"), {QStringLiteral("/usr/sbin")});
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (engineRoot.isEmpty() || server.isEmpty() || isql.isEmpty()) {
            m_reason = QStringLiteral("Firebird server or isql-fb not installed (firebird3.0-server, firebird3.0-utils)");
            return;
        }
        m_port = FreePort();
        const QString root = m_dir.filePath(QStringLiteral("root"));
        QDir().mkpath(root);
        const QDir installed(engineRoot);
        for (const QString& entry : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry != QLatin1String("firebird.conf"))
                QFile::link(installed.filePath(entry), root + QLatin1Char('/') + entry);
        }
        const QString security = m_dir.filePath(QStringLiteral("security3.fdb"));
        QFile conf(root + QStringLiteral("/firebird.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                                  "SecurityDatabase = %2\nUdfAccess = None\n")
                       .arg(m_port)
                       .arg(security)
                       .toUtf8());
        conf.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), root);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
        QProcess setup;
        setup.setProcessEnvironment(env);
        setup.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
        setup.write(QStringLiteral("CREATE DATABASE '%1'; CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp; COMMIT;\n")
                        .arg(security, Password)
                        .toUtf8());
        setup.closeWriteChannel();
        if (!setup.waitForFinished(30000) || setup.exitCode() != 0) {
            m_reason = QStringLiteral("security database not made: ") + QString::fromLocal8Bit(setup.readAll());
            return;
        }
        m_server.setProcessEnvironment(env);
        m_server.start(server, {});
        for (int i = 0; i < 100 && !Listening(); ++i)
            QThread::msleep(100);
        if (!Listening())
            m_reason = QStringLiteral("server did not come up: ") + QString::fromLocal8Bit(m_server.readAll());
    }
    ~FirebirdServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    bool running() const { return m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }
    // The server prefix of a database name: "localhost/port:".
    QString prefix() const { return QStringLiteral("localhost/%1:").arg(m_port); }

private:
    static int FreePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(s);
        return ntohs(address.sin_port);
    }
    bool Listening() const
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_port));
        const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return ok;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_reason;
};
