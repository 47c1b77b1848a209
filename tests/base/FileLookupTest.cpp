#include "base/FileLookup.h"
#include "TestDirs.h"

#include <gtest/gtest.h>

TEST(FileLookup, FindsExistingNamesRegardlessOfCaseAndKeepsNewSpelling)
{
    TestDir dir;
    dir.write(QStringLiteral("Projekte/Demo/Kanal.GDB"), "x");
    EXPECT_EQ(ResolveFileName(dir.file(QStringLiteral("projekte/DEMO/Kanal.gdb"))),
              dir.file(QStringLiteral("Projekte/Demo/Kanal.GDB")));
    EXPECT_TRUE(FileExistsNoCase(dir.file(QStringLiteral("PROJEKTE/demo/kanal.gdb"))));
    // A missing name keeps the spelling given from the first missing part on.
    EXPECT_EQ(ResolveFileName(dir.file(QStringLiteral("projekte/Neu/System.ini"))),
              dir.file(QStringLiteral("Projekte/Neu/System.ini")));
    EXPECT_FALSE(FileExistsNoCase(dir.file(QStringLiteral("projekte"))));
}
