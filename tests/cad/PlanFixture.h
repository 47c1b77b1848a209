#pragma once

#include "ProjectFixture.h"

#include "cad/PlanDaten.h"
#include "cad/PlanSchema.h"

#include <QStringList>

// A small network for the plans, on the project's default lists:
// - manholes S1 (1000/2000, diameter 1 m, cover at 1000/2000.2), S2
//   (1040/2000), S3 (1040/2030) and S4 without coordinates;
// - H1 from S1 to S2 (storm water "KR", Steinzeug 300 mm, slope 8.75123,
//   utilisation 85 %) with its outlet and inlet points; H2 from S2 to S3
//   (foul water "KS", 800 mm) without pipe ends, drawn between the
//   manholes; H3 from S3 to S4, which has no point and is left out;
// - runs of H1: run 1 (condition class 3, priority 4) is the one the section
//   names, run 2 (class 1) is newer; run 3 is of a lateral;
// - observations of run 1: "BAB" at 10 m (class 4), "BAB" at 20 m
//   (class 1), "BAB" at 30 m (class 1, repaired), the start code "HA" and
//   a control text "ZZZ"; run 2 has one "BAB" (class 2);
// - a junction on H1 at 12.5 m and one on H3; H2 is in the cleaning plan;
// - a water line of two support points (numbers 1 and 2) beside H1.
class PlanTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, GKHOEHE, DURCHMESSER, IDMATERIAL) "
                 "VALUES (1, 'S1', 1000, 2000, 110.5, 1, 2)",
                 "INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH) VALUES (2, 'S2', 1040, 2000)",
                 "INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH) VALUES (3, 'S3', 1040, 2030)",
                 "INSERT INTO SCHACHT (ID, BEZEICH) VALUES (4, 'S4')",
                 "INSERT INTO DECKEL (ID, IDSCHACHT, NR, GKR, GKH, GKHOEHE) VALUES (1, 1, 1, 1000, 2000.2, 110.42)",
                 "INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                 "VALUES (1, 1, 1, 1, 1000.5, 2000, 107.25)",
                 "INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                 "VALUES (1, 2, 1, 1, 1039.5, 2000, 106.9)",
                 "INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, IDKANALART, IDMATERIAL, "
                 "PROFILBREITE, LANGEHALTUNG, GEFAELLE, IDBEFAHRUNG, AUSLASTUNG) "
                 "VALUES (1, 'H1', 1, 2, 1, 1, 2, 1, 300, 40, 8.75123, 1, 85)",
                 "INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDKANALART, PROFILBREITE) "
                 "VALUES (2, 'H2', 2, 3, 3, 800)",
                 "INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU) VALUES (3, 'H3', 3, 4)",
                 "INSERT INTO TVBERICHT (ID, NAME) VALUES (1, 'B1')",
                 "INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFART, ZBKLASSE, ZBPRIORI) "
                 "VALUES (1, 1, 1, 0, 3, 4)",
                 "INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFART, ZBKLASSE, ZBPRIORI) "
                 "VALUES (2, 1, 1, 0, 1, 1)",
                 "INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFART, ZBKLASSE) VALUES (3, 1, 2, 1, 5)",
                 "INSERT INTO KURZEL (ID, KURZEL, GRUPPENTYP, A21EINH) VALUES (9001, 'BAB', 'H', 'mm')",
                 "INSERT INTO KURZEL (ID, KURZEL, GRUPPENTYP) VALUES (9002, 'HA', 'H')",
                 "INSERT INTO KURZEL (ID, KURZEL, GRUPPENTYP) VALUES (9003, 'ZZZ', 'ST')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, ZBKLASSE) "
                 "VALUES (1, 1, 1, 9001, 10, 2.5, 4)",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO) VALUES (2, 1, 1, 9002, 0)",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO) VALUES (3, 1, 1, 9003, 5)",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, ZBKLASSE, SANIERTAM) "
                 "VALUES (4, 1, 1, 9001, 30, 1, '01.02.2020')",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, ZBKLASSE) "
                 "VALUES (5, 2, 1, 9001, 15, 2)",
                 "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, ZBKLASSE) "
                 "VALUES (6, 1, 1, 9001, 20, 1)",
                 "INSERT INTO STUTZEN (ID, IDHALTUNG, EOS) VALUES (1, 1, 12.5)",
                 "INSERT INTO STUTZEN (ID, IDHALTUNG, EOS) VALUES (2, 3, 3)",
                 "INSERT INTO SPULPLAN (ID, IDHALTUNG) VALUES (1, 2)",
                 "INSERT INTO W2_STZPKT (ID, NAME, NUMMER, GKR, GKH, IDW2_LEITUNG) VALUES (1, 'W1', 2, 1040, 2010, 1)",
                 "INSERT INTO W2_STZPKT (ID, NAME, NUMMER, GKR, GKH, IDW2_LEITUNG) VALUES (2, 'W1', 1, 1000, 2010, 1)",
             }) {
            TQuery q;
            q.SetSqlText(QString::fromUtf8(sql));
            q.ExecSQL();
        }
    }

    // The sections drawn with their class ("H1:3"), the observations with
    // theirs ("BAB@0.25:4") and the junctions ("H1@12.5").
    static QString Auswahl(const TPlanDaten& d)
    {
        QStringList teile;
        for (const TPlanHaltung& h : d.haltungen)
            teile << QStringLiteral("%1:%2").arg(h.name).arg(h.klasse);
        for (const TPlanEreignis& e : d.ereignisse)
            teile << QStringLiteral("%1@%2:%3").arg(e.kurzel).arg(e.anteil).arg(e.klasse);
        for (const TPlanStutzen& s : d.stutzen)
            teile << QStringLiteral("%1@%2").arg(d.haltungen[std::size_t(s.haltung)].name).arg(s.eos);
        return teile.join(QLatin1Char(' '));
    }
};
