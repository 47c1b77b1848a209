#include "CliRunner.h"
#include "DBFSchreiben.h"
#include "ImportFixture.h"

TEST_F(ImportTest, TheCommandLineStagesAnInspectionFileWithTheOptionsOfTheDialog)
{
    // A section file: one run against the flow with a street key and two
    // observations, the second continued by an "II" line.
    const QString datei = dir.file(QStringLiteral("RING.H"));
    ASSERT_TRUE(QFile::copy(TestDataDir() + QStringLiteral("inspection/RING.H"), datei));
    Database::instance().DisconnectAll();
    CliRun run = RunTool({"import", file(), "ISYBAU96", datei, "--option", "ISYBAUSTRASSEMITSCHLUSSEL=1"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Der Bericht wurde nun in die Zwischenablage gelesen.\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Bericht in der Zwischenablage: 1\n"))) << run.out.toStdString();

    // The same name again is refused; a file of another structure fails.
    run = RunTool({"import", file(), "isybau96", datei});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Ein Bericht mit diesem Namen befindet sich bereits")));
    const QString falsch = dir.file(QStringLiteral("falsch.lh"));
    ASSERT_TRUE(QFile::copy(datei, falsch));
    run = RunTool({"import", file(), "ISYBAU96LH", falsch});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Fehler: Die Struktur entspricht nicht der Definition.\nZeile 1: H 1996 Kaserne")))
        << run.out.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("Fehler: Der Bericht wurde nicht fehlerfrei eingelesen: ") + falsch + '\n');
    run = RunTool({"import", file(), "IBAK", datei});
    EXPECT_EQ(run.err, QStringLiteral("Fehler: Diese Funktion ist in der aktuellen Version nicht verfügbar.\n"));

    Database::instance().Connect(ConnectionDB, file());
    EXPECT_EQ(Zeilen("SELECT NAME, DURCHGEFIN, ANWESENDE, DATUM FROM ZWBERICHT"),
              (QStringList{"RING.H|Ort|Meier|12.06.1998"}));
    EXPECT_EQ(Zeilen("SELECT SCHACHTBEZ, SCHACHTUNT, BEFRICHTUNG, STRSCHL, STRASSE, LANGEPLAN FROM ZWBEFAHRUNG"),
              (QStringList{"S2|S1|G|7|Ringstraße|45.5"}));
    EXPECT_EQ(Zeilen("SELECT KURZEL, ENTF_SCHO, K1B5, A3, A21, BANDSTELLE, ANMERKUNG FROM ZWEREIGNIS ORDER BY ID"),
              (QStringList{"BAB|0.5|0||0|0:00:10|", "BABA|1.5|2|A|3|0:03:15|Riss"}));
}

TEST_F(ImportTest, TheCommandLineStagesDBFTypSDeliveriesAndManyHurthFiles)
{
    TDBFTypSLieferung l;
    l.berichte = {{{"BNUMMER", "B-2"}}, {{"BNUMMER", "B-1"}}};
    l.befahrungen = {{{"BNUMMER", "B-1"}, {"SCHACHTNU", "1"}, {"SCHACHTBEZ", "S1"}, {"SCHACHTUNT", "S2"}}};
    l.ereignisse = {{{"BNUMMER", "B-1"}, {"SCHACHTNU", "1"}, {"KUERZEL", "BAB"}, {"EOSVID", "1.5"}}};
    const QString ordner = dir.file(QStringLiteral("dbf"));
    l.Schreiben(ordner);
    auto zeile = [](const char* label, const char* wert) -> QByteArray {
        return QByteArray(label).leftJustified(26, ' ') + ':' + wert + "\r\n";
    };
    QByteArray hurth = zeile("Untersuchungsunternehmen", "") + zeile("Fahrzeug", "") + zeile("Besatzung", "") +
                       zeile("Kontrolleure des AG", "") + zeile("Datum", "01.02.2003");
    for (const char* label : {"Entw\x84sserungsgebiet", "Baujahr", "Stra\xE1" "enname", "Untersuchungsrichtung",
                              "Untersuchte L\x84nge", "Oberfl\x84" "che der Haltung", "Schachtnummer", "Schachtart",
                              "Schachtmaterial", "", "", "", "", "", "Entw\x84sserungssystem", "Profilform", "Material",
                              "Nennweite", "Nach Schacht Nr.", "Schachtart", "Schachtmaterial", "", "", "", "", ""})
        hurth += zeile(label, "");
    const QString h1 = dir.write(QStringLiteral("H1.DAT"), hurth);
    const QString h2 = dir.write(QStringLiteral("H2.DAT"), hurth);
    Database::instance().DisconnectAll();

    CliRun run = RunTool({"import", file(), "DBFTYPS", ordner, "--option", "cbDBFAlleBerichte=1"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Die Berichte wurden nun in die Zwischenablage gelesen.")));
    run = RunTool({"import", file(), "HURTH", h1, h2});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    run = RunTool({"import", file(), "ISYBAU96", h1, h2});
    EXPECT_EQ(run.status, 1);

    Database::instance().Connect(ConnectionDB, file());
    EXPECT_EQ(Zeilen("SELECT NAME FROM ZWBERICHT ORDER BY ID"), (QStringList{"B-1", "B-2", "H1.DAT", "H2.DAT"}));
    EXPECT_EQ(Zeilen("SELECT SCHACHTBEZ, SCHACHTUNT, BEFRICHTUNG FROM ZWBEFAHRUNG ORDER BY ID"),
              (QStringList{"S1|S2|G", "||I", "||I"}));
    EXPECT_EQ(Zeilen("SELECT KURZEL, EOSVID FROM ZWEREIGNIS"), (QStringList{"BAB|1.5"}));
}
