#pragma once

#include "ImportFixture.h"

#include "base/IniFile.h"
#include "base/Optionen.h"
#include "cad/CadSprungziele.h"
#include "inventory/BestandSchreiben.h"

#include <QStringList>

// A project with the default lists, an exchange folder for MegaCAD and the
// coupling's targets recorded instead of windows.
class CadTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Options().INIPfad = ordner.path();
        Options().GrafikAnkopplung = 1;
        TCadSprungziele& z = CadSprungziele();
        z = TCadSprungziele();
        z.projektOffen = [this] { return projektOffen; };
        z.modulOffen = [this](TCadModul m) { return offeneModule.contains(int(m)); };
        z.nameZeigen = [this](const QString& name, bool haltung, int typ) {
            spruenge << (haltung ? QStringLiteral("Haltung ") : QStringLiteral("Schacht ")) + name + QLatin1Char(' ') +
                            QString::number(typ);
            return true;
        };
        z.objektZeigen = [this](const QString& code, int id, int typ) {
            spruenge << QStringLiteral("Objekt %1 %2 %3").arg(code).arg(id).arg(typ);
            return true;
        };
        z.fensterAktualisieren = [this] { spruenge << QStringLiteral("aktualisiert"); };
    }
    void TearDown() override
    {
        CadSprungziele() = TCadSprungziele();
        ResetOptionsToDefaults();
        ImportTest::TearDown();
    }

    // A manhole at the point (0 for no coordinates); returns its ID.
    int Schacht(const QString& name, double gkr = 0, double gkh = 0, const QString& gruppe = QStringLiteral("0"))
    {
        TSchacht s;
        s.Bezeich = name;
        if (gkr > 0) {
            s.GKR = QString::number(gkr, 'f', 3);
            s.GKH = QString::number(gkh, 'f', 3);
        }
        s.IDImpgruppe = gruppe;
        InsertSchacht(s, false);
        return s.ID.toInt();
    }
    // An inlet or outlet of the manhole at the point.
    int Ende(bool zulauf, int schacht, double gkr, double gkh, int haltung = 0)
    {
        TZuAblauf z;
        z.IDSchacht = QString::number(schacht);
        z.IDHaltung = QString::number(haltung);
        z.GKR = QString::number(gkr, 'f', 3);
        z.GKH = QString::number(gkh, 'f', 3);
        InsertZuAblauf(z, zulauf, false);
        return z.ID.toInt();
    }
    // A section from (r1, h1) to (r2, h2) between two new manholes.
    int Haltung(const QString& name, double r1, double h1, double r2, double h2)
    {
        const int oben = Schacht(name + QStringLiteral("o"));
        const int unten = Schacht(name + QStringLiteral("u"));
        THaltung h;
        h.Bezeich = name;
        h.IDSchO = QString::number(oben);
        h.IDSchU = QString::number(unten);
        InsertHaltung(h, false);
        Ende(false, oben, r1, h1, h.ID.toInt());
        Ende(true, unten, r2, h2, h.ID.toInt());
        return h.ID.toInt();
    }

    // Writes "MCCD.INI" (and "MCCD.TXT") into the exchange folder as MegaCAD does.
    QString Befehl(const QStringList& zeilen)
    {
        const QString ini = ordner.write(QStringLiteral("MCCD.INI"), zeilen.join(QStringLiteral("\r\n")).toUtf8());
        ordner.write(QStringLiteral("MCCD.TXT"), "[INIT]\r\nAKTION=ok\r\n");
        return ini;
    }
    QString Transfer(const QString& section, const QString& key)
    {
        return ReadString(section, key, ordner.file(QStringLiteral("TNMC.INI")), QStringLiteral("<fehlt>"));
    }

    TestDir ordner;
    bool projektOffen = true;
    QList<int> offeneModule{int(TCadModul::Bestand)};
    QStringList spruenge;
};
