#include "CliRunner.h"
#include "ShellFixture.h"

#include <QRegularExpression>

TEST_F(ShellTest, TheToolPrintsTheRowsOfAFilterAndTheListsOfAProject)
{
    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    ASSERT_EQ(RunTool({"project", "create", "Neu"}).status, 0);
    ASSERT_EQ(RunTool({"--yes", "project", "open", "Neu"}).status, 0);
    const QString db = dir.path() + QStringLiteral("Projekte/Neu/Kanal.gdb");
    for (const char* sql : {"INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (1, 'O''Neil', 2)",
                            "INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (2, 'H2', 1)",
                            "INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (3, 'H3', 3)"})
        ASSERT_EQ(RunTool({"sql", db, QString::fromUtf8(sql)}).status, 0);

    CliRun run = RunTool({"--verbose", "filter", "Neu", "haltung", "BEZEICH = \"O'Neil\" oder IDMATERIAL in 1,PVCU"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("((|H.BEZEICH |= |'O''Neil'| )OR(|H.IDMATERIAL |in |(1,3)| )) AND ")))
        << run.err.toStdString();
    QStringList ids;
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        if (QRegularExpression(QStringLiteral("^\\d+\\t")).match(line).hasMatch())
            ids << line.section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // The rows follow the dictionary's log lines and the column names.
    run = RunTool({"filter", "Neu", "HALTUNG", "BEZEICH = H2"});
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("ID\tBEZEICH\t")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("2\tH2\t")));
    // What the dialog refuses, the tool refuses.
    run = RunTool({"filter", "Neu", "HALTUNG", "GEFAELLE = \"1 OR 1=1\""});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("Fehler: Kein gültiger Gleitkommawert: 1 OR 1=1\n"));
    run = RunTool({"filter", "Neu", "HALTUNG", "GIBTESNICHT = 1"});
    EXPECT_EQ(run.err, QStringLiteral("Fehler: Unbekanntes Feld: GIBTESNICHT\n"));

    run = RunTool({"lists", "Neu"});
    qunsetenv("ROHRWELT3_HOME");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)MATERIAL\\tMaterialliste\\t\\d+\\n")).match(run.out).hasMatch())
        << run.out.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 32);
}
