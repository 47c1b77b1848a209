#pragma once

#include "ProjectFixture.h"

#include "inventory/BestandSchreiben.h"

// A small network for the export tests, written into the project connected
// as "DB":
// - manhole S1 at (100.5, 200.25) with two covers (the first at
//   3560250.125 / 5700300.5, height 110.42, diameter 0.625, kind "R"), two
//   inlets from S2 and S3, one outlet and the corners ZUG 2 NR 7 and ZUG 0
//   NR 7;
// - manhole S2 without coordinates and without covers;
// - section H1 from S1 (outlet at height 107.5) to S2 (inlet at 100.5,
//   150 height 107), profile "Kreis" 300, material "Stz", sewer kind "KS",
//   LANGEDECKEL 50.25, year 1985;
// - section H2 from S2 to S1 without outlet and inlet;
// - connection point AP1 and lateral L1 from AP1 to H1.
struct TKleinesNetz {
    int s1 = 0, s2 = 0, h1 = 0, h2 = 0;
};

inline TKleinesNetz KleinesNetzAnlegen()
{
    const auto exec = [](const QString& sql) {
        TQuery q;
        q.SetSqlText(sql);
        q.ExecSQL();
    };
    TKleinesNetz n;
    TSchacht s;
    s.Bezeich = QStringLiteral("S1");
    s.Bezeich2 = QStringLiteral("Alt1");
    s.GKR = QStringLiteral("100.5");
    s.GKH = QStringLiteral("200.25");
    InsertSchacht(s, false);
    n.s1 = s.ID.toInt();
    exec(QStringLiteral("UPDATE SCHACHT SET DURCHMESSER = 1, GKHOEHE = 107.2, IDBAUSTATUS = 1 WHERE ID = %1").arg(n.s1));
    s = TSchacht();
    s.Bezeich = QStringLiteral("S2");
    InsertSchacht(s, false);
    n.s2 = s.ID.toInt();

    for (const auto& [nr, gkr, gkh] : {std::tuple{"1", "3560250.125", "5700300.5"}, std::tuple{"2", "3560251", "5700301"}}) {
        TDeckel d;
        d.IDSchacht = QString::number(n.s1);
        d.Nr = QString::fromLatin1(nr);
        d.GKR = QString::fromLatin1(gkr);
        d.GKH = QString::fromLatin1(gkh);
        d.GKHoehe = QStringLiteral("110.42");
        d.Durchmesser = QStringLiteral("0.625");
        d.IDDeckelart = QStringLiteral("1");
        d.IDGKHer = QStringLiteral("1");
        InsertDeckel(d, false);
    }

    TZuAblauf ab;
    ab.IDSchacht = QString::number(n.s1);
    ab.GKR = QStringLiteral("100.5");
    ab.GKH = QStringLiteral("200.25");
    ab.GKHoehe = QStringLiteral("107.5");
    ab.VSchacht = QStringLiteral("S2");
    ab.IDKanalart = QStringLiteral("3");
    ab.IDMaterial = QStringLiteral("1");
    ab.NR = QStringLiteral("0");
    InsertZuAblauf(ab, false, false);
    TZuAblauf zu;
    zu.IDSchacht = QString::number(n.s2);
    zu.GKR = QStringLiteral("100.5");
    zu.GKH = QStringLiteral("150");
    zu.GKHoehe = QStringLiteral("107");
    zu.VSchacht = QStringLiteral("S1");
    zu.NR = QStringLiteral("0");
    InsertZuAblauf(zu, true, false);
    for (const char* von : {"S2", "S3"}) {
        TZuAblauf z;
        z.IDSchacht = QString::number(n.s1);
        z.GKR = QStringLiteral("101");
        z.GKH = QStringLiteral("201");
        z.GKHoehe = QStringLiteral("108");
        z.VSchacht = QString::fromLatin1(von);
        z.IDMaterial = QStringLiteral("1");
        z.IDProfilart = QStringLiteral("1");
        z.ProfilHoehe = QStringLiteral("300");
        z.Profilbreite = QStringLiteral("300");
        z.NR = QString::fromLatin1(von).mid(1);
        InsertZuAblauf(z, true, false);
    }

    THaltung h;
    h.Bezeich = QStringLiteral("H1");
    h.IDSchO = QString::number(n.s1);
    h.IDSchU = QString::number(n.s2);
    h.IDAbl = ab.ID;
    h.IDZul = zu.ID;
    h.IDProfil = QStringLiteral("1");
    h.Profilhoehe = QStringLiteral("300");
    h.IDMaterial = QStringLiteral("1");
    h.IDKanalart = QStringLiteral("3");
    h.LangeDeckel = QStringLiteral("50.25");
    h.Baujahr = QStringLiteral("1985");
    InsertHaltung(h, false);
    n.h1 = h.ID.toInt();
    h = THaltung();
    h.Bezeich = QStringLiteral("H2");
    h.IDSchO = QString::number(n.s2);
    h.IDSchU = QString::number(n.s1);
    InsertHaltung(h, false);
    n.h2 = h.ID.toInt();

    exec(QStringLiteral("INSERT INTO ECKEN (ID, IDSCHACHT, ZUG, NR, ART, GKR, GKH, GKHOEHE, IDGKHER, IDIMPGRUPPE) "
                        "VALUES (1, %1, 2, 7, 'E', 99, 199, 110, 1, 0)").arg(n.s1));
    exec(QStringLiteral("INSERT INTO ECKEN (ID, IDSCHACHT, ZUG, NR, ART, GKR, GKH, GKHOEHE, IDGKHER, IDIMPGRUPPE) "
                        "VALUES (2, %1, 0, 7, 'E', 98, 198, 110, 1, 0)").arg(n.s1));

    TAP ap;
    ap.Name = QStringLiteral("AP1");
    ap.GKR = QStringLiteral("120");
    ap.GKH = QStringLiteral("230");
    ap.GKHoehe = QStringLiteral("109.5");
    ap.Kennung = QStringLiteral("HA");
    ap.Anmerkung = QStringLiteral("Hof");
    ap.DBaujahr = QStringLiteral("1990");
    InsertAP(ap, false);
    TLeitung l;
    l.NAME = QStringLiteral("L1");
    l.IDAnschlussPkt = ap.ID;
    l.IDHaltung = QString::number(n.h1);
    l.SOHLEVON = QStringLiteral("108.5");
    l.SOHLEBIS = QStringLiteral("107.25");
    l.DN = QStringLiteral("150");
    l.LANGE = QStringLiteral("12.5");
    l.IDMATERIAL = QStringLiteral("1");
    l.ANMERKUNG = QStringLiteral("Garten");
    InsertLeitung(l, false);
    return n;
}

// The characters of a line from column von to column bis (counted from 1).
inline QString Spalten(const QString& zeile, int von, int bis) { return zeile.mid(von - 1, bis - von + 1); }
