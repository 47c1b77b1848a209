#include "base/Directories.h"

#include <gtest/gtest.h>

TEST(Directories, ServerNamesAreHostOrHostAndPortBeforeTheColon)
{
    struct Case {
        const char* name;
        const char* server;
        const char* path;
    } cases[] = {
        {"/data/Kanal.gdb", "", "/data/Kanal.gdb"},
        {"Kanal.gdb", "", "Kanal.gdb"},
        {"./a:b/Kanal.gdb", "", "./a:b/Kanal.gdb"},
        {"C:/x.gdb", "", "C:/x.gdb"},
        {"server:/data/Kanal.gdb", "server:", "/data/Kanal.gdb"},
        {"localhost:C:/x.gdb", "localhost:", "C:/x.gdb"},
        {"192.168.1.2/3050:/k.gdb", "192.168.1.2/3050:", "/k.gdb"},
        {"db.example.org/gds_db:/srv/k.gdb", "db.example.org/gds_db:", "/srv/k.gdb"},
    };
    for (const Case& c : cases) {
        QString server, path;
        SplitServerName(QString::fromUtf8(c.name), server, path);
        EXPECT_EQ(server, QString::fromUtf8(c.server)) << c.name;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.name;
        EXPECT_EQ(IsServerName(QString::fromUtf8(c.name)), *c.server != 0) << c.name;
    }
}

TEST(Directories, AServerDataRootKeepsItsPathForTheFoldersAndItsPrefixForTheDatabases)
{
    ComputeStartDirectories(QStringLiteral("/opt/rw/"), QStringLiteral("localhost/3051:/srv/kanal/"));
    EXPECT_EQ(Dirs().DatabaseServer, QStringLiteral("localhost/3051:"));
    EXPECT_EQ(Dirs().ProjectsRootDir, QStringLiteral("/srv/kanal/Projekte/"));
    ComputeProjectDirectories(QStringLiteral("Nord"), QStringLiteral("gast"));
    EXPECT_EQ(Dirs().UserDir, QStringLiteral("/srv/kanal/Projekte/Nord/Anwender/gast/"));

    ComputeStartDirectories(QStringLiteral("/opt/rw/"));
    EXPECT_TRUE(Dirs().DatabaseServer.isEmpty());
    EXPECT_EQ(Dirs().ProjectsRootDir, QStringLiteral("/opt/rw/Projekte/"));
}
