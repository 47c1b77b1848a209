#pragma once

#include "ProjectFixture.h"

#include "inventory/BestandSchreiben.h"

// A project with a small network to trace (lengths in m):
//
//   A -H1(10)-> B, and B has three outlets:
//     NR 1 -H2(20, two junctions)-> C -H5(no length)-> F
//     NR 2 -H3(30)-> D, whose outlet NR 1 is linked to no section
//     NR 3 -H4(40)-> E -H6(60)-> G
//   and apart from it the loop L1 -H7(5)-> L2 -H8(7)-> L1.
class NetzTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        const char* namen[] = {"A", "B", "C", "D", "E", "F", "G", "L1", "L2"};
        for (int i = 0; i < 9; ++i) {
            TSchacht s;
            s.ID = QString::number(i + 1);
            s.Bezeich = QString::fromLatin1(namen[i]);
            InsertSchacht(s, true);
        }
        Haltung(1, "H1", "A", "B", 1, "10");
        Haltung(2, "H2", "B", "C", 1, "20");
        Haltung(3, "H3", "B", "D", 2, "30");
        Haltung(4, "H4", "B", "E", 3, "40");
        Haltung(5, "H5", "C", "F", 1, "");
        Haltung(6, "H6", "E", "G", 1, "60");
        Haltung(7, "H7", "L1", "L2", 1, "5");
        Haltung(8, "H8", "L2", "L1", 1, "7");
        TZuAblauf frei;
        frei.IDSchacht = QString::number(Id("D"));
        frei.NR = QStringLiteral("1");
        InsertZuAblauf(frei, false, false);
        InsertStutzen(false, 0, 2, 0, 5.0, 4, 0);
        InsertStutzen(false, 0, 2, 0, 12.5, 8, 0);
    }

    static int Id(const QString& schacht)
    {
        static const QStringList namen{"A", "B", "C", "D", "E", "F", "G", "L1", "L2"};
        return int(namen.indexOf(schacht)) + 1;
    }

    // A section from the outlet NR of the upper manhole into a new inlet of
    // the lower one.
    void Haltung(int id, const char* bezeich, const char* oben, const char* unten, int nr, const char* laenge)
    {
        TZuAblauf ablauf;
        ablauf.IDSchacht = QString::number(Id(QString::fromLatin1(oben)));
        ablauf.NR = QString::number(nr);
        InsertZuAblauf(ablauf, false, false);
        TZuAblauf zulauf;
        zulauf.IDSchacht = QString::number(Id(QString::fromLatin1(unten)));
        zulauf.NR = QStringLiteral("1");
        InsertZuAblauf(zulauf, true, false);
        THaltung h;
        h.ID = QString::number(id);
        h.Bezeich = QString::fromLatin1(bezeich);
        h.IDSchO = ablauf.IDSchacht;
        h.IDSchU = zulauf.IDSchacht;
        h.IDAbl = ablauf.ID;
        h.IDZul = zulauf.ID;
        h.LangeHaltung = QString::fromLatin1(laenge);
        InsertHaltung(h, true);
    }
};
