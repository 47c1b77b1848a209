#pragma once

#include "db/BatchTransaction.h"
#include "db/TQuery.h"

// The network of the export and plan benchmarks, written into the project
// connected as "DB": rows of proReihe manholes, each
// with a cover, and the sections between them with their outlets and
// inlets, sewer kinds, materials and profiles (every seventh 800 mm, the
// others 300 mm).
inline void FillBenchNetz(int sections, int proReihe)
{
    BatchTransaction batch(QStringLiteral("DB"), 10000);
    TQuery schacht, deckel, ablauf, zulauf, haltung;
    schacht.SetSqlText(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, GKHOEHE, DURCHMESSER) "
                                      "VALUES (?, ?, ?, ?, ?, 1)"));
    deckel.SetSqlText(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR, GKR, GKH, GKHOEHE, DURCHMESSER) "
                                     "VALUES (?, ?, 1, ?, ?, ?, 0.625)"));
    ablauf.SetSqlText(QStringLiteral("INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?)"));
    zulauf.SetSqlText(QStringLiteral("INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?)"));
    haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, LANGEHALTUNG, "
                                      "LANGEDECKEL, GEFAELLE, PROFILBREITE, IDKANALART, IDMATERIAL) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 45.5, 45.5, 4.5, ?, ?, 1)"));
    const auto x = [proReihe](int i) { return 3560000.0 + (i % proReihe) * 45.5; };
    const auto y = [proReihe](int i) { return 5700000.0 + (i / proReihe) * 45.5; };
    for (int i = 1; i <= sections + 1; ++i) {
        schacht.SetParams({i, QStringLiteral("S%1").arg(i), x(i), y(i), 100.0 + i % 10});
        schacht.ExecSQL();
        deckel.SetParams({i, i, x(i), y(i), 103.0 + i % 10});
        deckel.ExecSQL();
    }
    for (int i = 1; i <= sections; ++i) {
        ablauf.SetParams({i, i, i, x(i), y(i), 100.0 + i % 10});
        ablauf.ExecSQL();
        zulauf.SetParams({i, i + 1, i, x(i + 1), y(i + 1), 99.5 + i % 10});
        zulauf.ExecSQL();
        haltung.SetParams({i, QStringLiteral("H%1").arg(i), i, i + 1, i, i, i % 7 == 0 ? 800 : 300, 1 + i % 3});
        haltung.ExecSQL();
    }
}
