#include "CliRunner.h"
#include "ShellFixture.h"

TEST_F(ShellTest, TheToolRatesADefinitionAndPrintsItsCountsAndReport)
{
    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    CliRun run = RunTool({"rate", "Beispiel", "Beispielbewertung"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The example project rates without an error line: its network has
    // utilisations and its definition ranges for the cover depth.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Bewertete Befahrungen\t5\nFehler\t0\n"))) << run.out.toStdString();

    // A new definition over every run, by its ID afterwards, with its report.
    run = RunTool({"rate", "Beispiel", "Neu", "--create", "--all-runs", "--report"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Bewertete Befahrungen\t5\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nT\tBewerte Bericht TV Bahnhofstraße 2024\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("T\tEnde der Bewertung \n")));
    EXPECT_EQ(RunTool({"rate", "Beispiel", "2"}).status, 0);

    run = RunTool({"rate", "Beispiel", "Gibtsnicht"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("Fehler: Bewertung nicht gefunden: Gibtsnicht\n"));
    EXPECT_EQ(RunTool({"rate", "Beispiel"}).err,
              QStringLiteral("Fehler: rate erwartet NAME und BEWERTUNG (siehe rate --help)\n"));
    qunsetenv("ROHRWELT3_HOME");
}
