#include "CliRunner.h"
#include "ShellFixture.h"

#include "db/KurzelVorgaben.h"

TEST_F(ShellTest, TheToolListsTheInspectionsAndTheCodesOfTheExampleProject)
{
    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    CliRun run = RunTool({"inspection", "list", "Beispiel"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two reports with their runs below them.
    ASSERT_EQ(lines.size(), 2 + 5);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tTV Bahnhofstraße 2024\t01.01.2024\t2"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("\tTV Hauptstraße 2023\t12.06.2023\t3"))) << lines[3].toStdString();
    const QStringList run1 = lines[4].split(QLatin1Char('\t'));
    ASSERT_EQ(run1.size(), 7);
    EXPECT_TRUE(run1[0].isEmpty());
    EXPECT_TRUE(run1[2].startsWith(QLatin1Char('H')));
    EXPECT_EQ(run1[5], QStringLiteral("in"));
    EXPECT_EQ(run1[6], QStringLiteral("5"));
    EXPECT_EQ(lines[6].split(QLatin1Char('\t')).value(5), QStringLiteral("gegen"));

    run = RunTool({"inspection", "list", "--staged", "Beispiel"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(run.out.contains(QStringLiteral("\tTV Lindenweg 2025\t03.03.2025\t1\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("\tin\t3\n")));

    run = RunTool({"codes", "Beispiel"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), int(ReadKurzelVorgaben(KurzelVorgabenFile()).size()));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nAR-L\tAR-R\tH\tRisse im Abzweig (Zulaufbereich) ##.## mm, links\n")));

    EXPECT_EQ(RunTool({"inspection", "Beispiel"}).err,
              QStringLiteral("Fehler: inspection erwartet list, check oder transfer (siehe inspection --help)\n"));
    EXPECT_EQ(RunTool({"codes", "Beispiel", "--staged"}).err,
              QStringLiteral("Fehler: --staged gilt nur für inspection list\n"));
    run = RunTool({"codes", "Gibtsnicht"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Fehler: Daten nicht gefunden:"))) << run.err.toStdString();
    qunsetenv("ROHRWELT3_HOME");
}
