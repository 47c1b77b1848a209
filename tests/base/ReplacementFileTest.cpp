#include "TestDirs.h"
#include "base/ReplacementFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ReplacementFile, TheTargetHoldsTheOldFileOrTheNewOneAndLeftoversGo)
{
    TestDir dir;
    const QString target = dir.write(QStringLiteral("Kanal.GDB"), "alt");
    {
        ReplacementFile unfinished(target);
        dir.write(QFileInfo(unfinished.name()).fileName(), "halb");
    }
    EXPECT_EQ(dir.read(QStringLiteral("Kanal.GDB")), QByteArray("alt"));
    {
        ReplacementFile finished(target);
        EXPECT_NE(finished.name(), target);
        dir.write(QFileInfo(finished.name()).fileName(), "neu");
        EXPECT_EQ(dir.read(QStringLiteral("Kanal.GDB")), QByteArray("alt"));
        finished.Commit();
    }
    EXPECT_EQ(dir.read(QStringLiteral("Kanal.GDB")), QByteArray("neu"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Kanal.GDB"});

    // What killed builds left behind goes; files of other names stay.
    for (const char* name : {"Kanal.GDB.neu", "kanal.gdb.neu-4711", "Kanal.GDB.neuer", "Anderes.GDB.neu-4711"})
        dir.write(QString::fromUtf8(name), "x");
    ReplacementFile::RemoveLeftovers(target);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Anderes.GDB.neu-4711", "Kanal.GDB", "Kanal.GDB.neuer"}));
}
