#pragma once

#include "ProjectFixture.h"

#include "assessment/ZBListe.h"

// A project with the default rating tables and a small hand-made case:
// report 1 "R1" with run 11 (with the flow) of section 101 "H1" and run 12
// (against the flow) of section 102 "H2", and the rating definition 1
// "Test" whose list holds both runs.
//
// H1: IDLIV 7 "HV" (1.5), width 250 mm (1.0), cover 2 m (no range),
//     IDWSCHUTZ 2 "II" (2.5), IDGRUNDW 1 "oberhalb" (2), IDKANALART 1 "KM"
//     (1), utilisation 100 (1.0).
// H2: IDLIV 7 (1.5), width 1500 mm (no range), cover 2 m, IDWSCHUTZ 1
//     (1), IDGRUNDW 3 (1), IDKANALART 2 "KR" (0.5), utilisation 120 (2.0).
// Codes: 9001 "BAB" section damage, 10 base points, extent group "%",
//     safety and environment; 9002 "BAJ" section damage, 20 points,
//     function only; 9003 "BCE" control text; 9004 "BXX" of kind "SO",
//     4 points.
// Run 11: BAB at 2.5 m extent 85, BAJ start "A" at 5 m, BAJ end "e" at
//     12 m, BCE at 20 m. Run 12: BAB at 3 m with extent 0.
class BewertungTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO HALTUNG (ID, BEZEICH, IDLIV, PROFILBREITE, UBERDECKUNG, IDWSCHUTZ, IDGRUNDW, IDKANALART, "
                 "AUSLASTUNG, IDSTRASSE) VALUES (101, 'H1', 7, 250, 2.0, 2, 1, 1, 100, 0)",
                 "INSERT INTO HALTUNG (ID, BEZEICH, IDLIV, PROFILBREITE, UBERDECKUNG, IDWSCHUTZ, IDGRUNDW, IDKANALART, "
                 "AUSLASTUNG, IDSTRASSE) VALUES (102, 'H2', 7, 1500, 2.0, 1, 3, 2, 120, 0)",
                 "INSERT INTO TVBERICHT (ID, NAME, BEFART) VALUES (1, 'R1', 0)",
                 "INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFRICHTUNG, BEFART, ERFASSNR) "
                 "VALUES (11, 1, 101, 'I', 0, 1)",
                 "INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFRICHTUNG, BEFART, ERFASSNR) "
                 "VALUES (12, 1, 102, 'G', 0, 2)",
                 "INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, GRUPPENTYP, GRUNDPUNKTE, A21, A21GRUPPE, A21FORMAT, "
                 "SICHERHEIT, UMWELT, FUNKTION, LANGTEXT) VALUES (9001, 'BAB', 'BAC', 'H', 10, 'j', '%', '0', 'J', "
                 "'j', 'N', 'Riss, ## % des Umfangs')",
                 "INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, GRUPPENTYP, GRUNDPUNKTE, A21, SICHERHEIT, UMWELT, "
                 "FUNKTION, LANGTEXT) VALUES (9002, 'BAJ', 'BAJ', 'H', 20, 'N', 'N', 'N', 'J', 'Verformung')",
                 "INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, GRUPPENTYP, GRUNDPUNKTE, LANGTEXT) "
                 "VALUES (9003, 'BCE', 'BCE', 'ST', 0, 'Inspektionsende')",
                 "INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, GRUPPENTYP, GRUNDPUNKTE, SICHERHEIT, LANGTEXT) "
                 "VALUES (9004, 'BXX', 'BXX', 'SO', 4, 'J', 'sonstiges')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, A3) "
                 "VALUES (111, 11, 1, 9001, 2.5, 85, '')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, A3) "
                 "VALUES (112, 11, 1, 9002, 5.0, 0, 'A')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, A3) "
                 "VALUES (113, 11, 1, 9002, 12.0, 0, 'e')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, A3) "
                 "VALUES (114, 11, 1, 9003, 20.0, 0, '')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, A3) "
                 "VALUES (121, 12, 1, 9001, 3.0, 0, '')"})
            Exec(QString::fromUtf8(sql));
        ASSERT_EQ(ZBAnlegen(QStringLiteral("Test"), 1, QStringLiteral("tester")), 1);
        ZBListeBerichtZufuegen(1, 1);
    }

    // Every row with its values joined by "|", numbers to 4 digits, NULL empty.
    QStringList Zeilen(const QString& sql)
    {
        TQuery q;
        q.SetSqlText(sql);
        q.Open();
        QStringList zeilen;
        for (; !q.Eof(); q.Next()) {
            QStringList werte;
            for (int i = 0; i < q.FieldCount(); ++i)
                werte << (q.Fields(i).IsNull() ? QString() : QString::number(q.Fields(i).AsFloat(), 'g', 4));
            zeilen << werte.join(QLatin1Char('|'));
        }
        return zeilen;
    }

    // The report of the rating definition: "TYP|TEXT" per line in NR order.
    QStringList Report(int idZB = 1)
    {
        return Values(QStringLiteral("SELECT TRIM(TYP) || '|' || TEXT FROM ZBREPORT WHERE IDZB = %1 ORDER BY NR")
                          .arg(idZB));
    }
};
