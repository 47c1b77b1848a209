#include "CliRunner.h"
#include "ImportFixture.h"

TEST_F(ImportTest, TheCommandLineChecksAndTransfersAStagedSectionReport)
{
    // The run of RING.H goes against the flow from S2 to S1 over section
    // H001 (S1 to S2, 45.5 m); its codes are made known to the catalogue.
    for (const char* sql :
         {"INSERT INTO SCHACHT (ID, BEZEICH) VALUES (11, 'S1')", "INSERT INTO SCHACHT (ID, BEZEICH) VALUES (12, 'S2')",
          "INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, LANGEHALTUNG, IDSTRASSE) VALUES (21, 'H001', 11, 12, 45.5, 0)",
          "INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, A21, ERWUNSCHT) VALUES (901, 'BAB', 'BAB', 'N', 'J')",
          "INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, A21, ERWUNSCHT) VALUES (902, 'BABA', 'BABA', 'N', 'J')"}) {
        TQuery q;
        q.SetSqlText(QString::fromUtf8(sql));
        q.ExecSQL();
    }
    Database::instance().DisconnectAll();
    const QString datei = dir.file(QStringLiteral("RING.H"));
    ASSERT_TRUE(QFile::copy(TestDataDir() + QStringLiteral("inspection/RING.H"), datei));
    ASSERT_EQ(RunTool({"import", file(), "ISYBAU96", datei}).status, 0);

    // Without start codes the check finds errors; the report stays staged.
    CliRun run = RunTool({"inspection", "check", file(), "RING.H", "--option", "cbPruefeOrtslage=0", "--option",
                          "cbPruefeLIV=0", "--option", "cbOrtslageUbernehmen=0"});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Befahrung [S2] -> [S1] [G] \n"
                                                "Info: Der Strassenschlüssel wurde automatisch angelegt: 0 Name: 7 Ringstraße\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Fehler:  Befahrung hat keinen Haltungsanfang: HA\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nAnzahl Fehler: 2\nAnzahl Warnungen: 0\n")));
    run = RunTool({"inspection", "transfer", file(), "1", "--option", "cbPruefeOrtslage=0", "--option",
                   "cbPruefeLIV=0", "--option", "cbOrtslageUbernehmen=0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Da Fehler aufgetreten sind, wird der Bericht nicht in die Datenbank geschrieben.")));
    EXPECT_EQ(RunTool({"inspection", "check", file(), "RING.H", "--option", "cbPruefeLIV=vielleicht"}).err,
              QStringLiteral("Fehler: Kein gültiger Wert: cbPruefeLIV=vielleicht\n"));

    run = RunTool({"inspection", "transfer", file(), "RING.H", "--force", "--option", "cbPruefeOrtslage=0", "--option",
                   "cbPruefeLIV=0", "--option", "cbOrtslageUbernehmen=0"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Bericht übernommen: 1\n"))) << run.out.toStdString();

    Database::instance().Connect(ConnectionDB, file());
    EXPECT_EQ(Zeilen("SELECT E.KURZEL, T.ENTF_SCHO, T.EOSVID FROM TVEREIGNIS T JOIN KURZEL E ON E.ID = T.IDKURZEL "
                     "ORDER BY T.ID"),
              (QStringList{"BAB|44.5|0.5", "BABA|43.5|1.5"}));
    EXPECT_EQ(Zeilen("SELECT B.IDHALTUNG, B.IDSCHO, B.IDSCHU, H.LETZTEINSPEKTION, S.NAME FROM HALTUNG H "
                     "JOIN TVBEFAHRUNG B ON B.ID = H.IDBEFAHRUNG JOIN STRASSE S ON S.ID = H.IDSTRASSE"),
              (QStringList{"21|11|12|12.06.1998|7 Ringstraße"}));
    EXPECT_EQ(Zeilen("SELECT COUNT(*) FROM ZWBERICHT"), (QStringList{"0"}));
}
