#include "cad/MegaCadBefehl.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/Formatting.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "cad/CadSprungziele.h"
#include "db/CadObjekt.h"
#include "import/Import_MC.h"
#include "inventory/CadPunkt.h"

#include <QDir>
#include <QFile>

namespace {

struct TObjektSuche {
    const char* code;
    const char* text;
    TCadModul modul;
};

const TObjektSuche Objektsuchen[] = {
    {"01", "Suche Objekt Schacht ", TCadModul::Bestand},
    {"02", "Suche Objekt Schacht (Deckel) ", TCadModul::Bestand},
    {"03", "Suche Objekt Schacht (Ablauf) ", TCadModul::Bestand},
    {"04", "Suche Objekt Schacht (Zulauf) ", TCadModul::Bestand},
    {"08", "Suche Objekt Haltung ", TCadModul::Bestand},
    {"20", "Suche Objekt Befahrungsereignis ", TCadModul::TV},
    {"31", "Suche Objekt Wasser Stützpunkt ", TCadModul::Wasser},
    {"90", "Suche Objekt Friedhofsparzelle ", TCadModul::Friedhof},
    {"91", "Suche Objekt Liegenschaft Flurstück ", TCadModul::Liegenschaft},
};

using TUebernahmeRoutine = int (*)(const QString&);

// The take-over of the command, nullptr for the other commands.
TUebernahmeRoutine UebernahmeZu(const QString& befehl)
{
    if (befehl == QLatin1String("KONSTRUKTIONSCHACHTHALTUNG"))
        return KonstruktionUebernehmen;
    if (befehl == QLatin1String("TEXTKNOTENVERSCHIEBEN"))
        return TextknotenUebernehmen;
    if (befehl == QLatin1String("WASSERLEITUNGDIGITALISIEREN"))
        return WasserleitungUebernehmen;
    return nullptr;
}

class TBefehl {
public:
    explicit TBefehl(QString datei) : m_datei(std::move(datei)) {}

    void Ausfuehren();
    QStringList meldungen;

private:
    QString Lesen(const QString& section, const QString& key, const QString& vorgabe = QString()) const
    {
        return ReadString(section, key, m_datei, vorgabe).trimmed();
    }
    int Anzeigetyp(const char* key) const
    {
        return ReadInteger(QStringLiteral("SUCHEN"), QString::fromLatin1(key), m_datei, 3);
    }
    // False (and the message kept) when the module is not open.
    bool ModulOffen(TCadModul modul);
    void NameSuchen(bool haltung);
    void ObjektSuchen();
    void PunktUebergeben();
    void Uebernahme(TUebernahmeRoutine uebernahme);

    QString m_datei;
};

bool TBefehl::ModulOffen(TCadModul modul)
{
    const TCadSprungziele& z = CadSprungziele();
    if (modul == TCadModul::Friedhof || modul == TCadModul::Liegenschaft) {
        meldungen << Translate(modul == TCadModul::Friedhof
                                   ? QStringLiteral("Das Friedhofsmodul ist in dieser Version nicht vorhanden.")
                                   : QStringLiteral("Das Liegenschaftsmodul ist in dieser Version nicht vorhanden."));
        return false;
    }
    if (!z.projektOffen || !z.projektOffen()) {
        meldungen << Translate(QStringLiteral("Bitte erst das Projekt öffnen"));
        return false;
    }
    if (z.modulOffen && z.modulOffen(modul))
        return true;
    switch (modul) {
    case TCadModul::Bestand: meldungen << Translate(QStringLiteral("Bitte erst das Bestandsmodul öffnen ")); break;
    case TCadModul::TV: meldungen << Translate(QStringLiteral("Bitte erst das TV-Modul öffnen ")); break;
    default: meldungen << Translate(QStringLiteral("Bitte erst das Modul Wasser öffnen ")); break;
    }
    return false;
}

void TBefehl::NameSuchen(bool haltung)
{
    const QString name = Lesen(QStringLiteral("SUCHEN"), haltung ? QStringLiteral("HALTUNG") : QStringLiteral("SCHACHT"));
    ShowStatus(Translate(haltung ? QStringLiteral("Suche Haltung") : QStringLiteral("Suche Schacht")) +
                   QLatin1Char(' ') + name,
               3);
    if (ModulOffen(TCadModul::Bestand) && CadSprungziele().nameZeigen)
        CadSprungziele().nameZeigen(name, haltung, Anzeigetyp("ANZEIGENTYP"));
}

void TBefehl::ObjektSuchen()
{
    const QString key = Lesen(QStringLiteral("SUCHEN"), QStringLiteral("KENNNUMMER"));
    const TCadSchluessel s = CadSchluesselLesen(key);
    const TObjektSuche* suche = nullptr;
    for (const TObjektSuche& o : Objektsuchen) {
        if (s.gueltig && s.code == QLatin1String(o.code))
            suche = &o;
    }
    if (!suche) {
        meldungen << Translate(QStringLiteral("Fehler: Unbekanntes Objekt. Kennung: ")) + key;
        return;
    }
    ShowStatus(Translate(QString::fromUtf8(suche->text)) + QString::number(s.id), 3);
    if (ModulOffen(suche->modul) && CadSprungziele().objektZeigen)
        CadSprungziele().objektZeigen(s.code, s.id, Anzeigetyp("ANZEIGENTYP"));
}

void TBefehl::PunktUebergeben()
{
    const QString x = Lesen(QStringLiteral("PUNKTE"), QStringLiteral("X_1"), QStringLiteral("0"));
    const QString y = Lesen(QStringLiteral("PUNKTE"), QStringLiteral("Y_1"), QStringLiteral("0"));
    const std::optional<double> gkr = TypedFloat(x), gkh = TypedFloat(y);
    if (!gkr || !gkh) {
        meldungen << Translate(QStringLiteral("Der Punkt aus MegaCAD ist keine gültige Koordinate: ")) + x +
                         QStringLiteral(" / ") + y;
        return;
    }
    CadPunkt().gkr = *gkr;
    CadPunkt().gkh = *gkh;
}

void TBefehl::Uebernahme(TUebernahmeRoutine uebernahme)
{
    const TCadSprungziele& z = CadSprungziele();
    if (!z.projektOffen || !z.projektOffen()) {
        meldungen << Translate(QStringLiteral("Bitte erst das Projekt öffnen"));
        return;
    }
    uebernahme(m_datei);
    if (z.fensterAktualisieren)
        z.fensterAktualisieren();
}

void TBefehl::Ausfuehren()
{
    if (ReadSectionKeys(QStringLiteral("INIT"), m_datei).isEmpty()) {
        meldungen << Translate(QStringLiteral("Fehler 1309: MCCD.INI enthält keine Sektion INIT."));
        return;
    }
    const QString befehl = Lesen(QStringLiteral("INIT"), QStringLiteral("AKTION"), QStringLiteral("???")).toUpper();
    if (befehl == QLatin1String("???"))
        return;
    if (befehl == QLatin1String("SCHACHTALSTEXTSUCHEN"))
        NameSuchen(false);
    else if (befehl == QLatin1String("HALTUNGALSTEXTSUCHEN"))
        NameSuchen(true);
    else if (befehl == QLatin1String("OBJEKTALSKENNNUMMERSUCHEN"))
        ObjektSuchen();
    else if (befehl == QLatin1String("LIEGENSCHAFTALSTEXTSUCHEN"))
        ModulOffen(TCadModul::Liegenschaft);
    else if (befehl == QLatin1String("FRIEDHOFSPARZELLEALSTEXTSUCHEN") ||
             befehl == QLatin1String("FRIEDHOFSPARZELLEALSTEXTNEU"))
        ModulOffen(TCadModul::Friedhof);
    else if (const TUebernahmeRoutine routine = UebernahmeZu(befehl))
        Uebernahme(routine);
    else if (befehl == QLatin1String("PUNKTUBERGEBEN"))
        PunktUebergeben();
    else
        meldungen << Translate(QStringLiteral("Fehler 1310: Ungültiger Befehl in MCCD.INI: ")) + befehl;
}

QString ImOrdner(const QString& ordner, const char* name)
{
    return ResolveFileName(QDir(ordner).filePath(QString::fromLatin1(name)));
}

} // namespace

QString MegaCadBefehlsdatei(const QString& ordner) { return ImOrdner(ordner, "MCCD.INI"); }

QString MegaCadFertigdatei(const QString& ordner) { return ImOrdner(ordner, "MCCD.TXT"); }

QStringList MegaCadBefehlAusfuehren(const QString& ordner)
{
    const QString ini = MegaCadBefehlsdatei(ordner);
    TBefehl befehl(ini);
    try {
        befehl.Ausfuehren();
    } catch (const AppError& e) {
        befehl.meldungen << QStringLiteral("Fehler: ") + e.message();
    }
    for (const QString& datei : {ini, MegaCadFertigdatei(ordner)}) {
        if (QFile::exists(datei) && !QFile::remove(datei))
            befehl.meldungen << Translate(QStringLiteral("INI nicht löschbar: ")) + datei;
    }
    return befehl.meldungen;
}

QStringList MegaCadUebernahmeAusfuehren(const QString& datei)
{
    const QString befehl =
        ReadString(QStringLiteral("INIT"), QStringLiteral("AKTION"), datei, QStringLiteral("???")).trimmed().toUpper();
    const TUebernahmeRoutine routine = UebernahmeZu(befehl);
    if (!routine)
        return {Translate(QStringLiteral("Die Datei enthält keine Übernahme aus MegaCAD: ")) + befehl};
    try {
        routine(datei);
    } catch (const AppError& e) {
        return {QStringLiteral("Fehler: ") + e.message()};
    }
    if (CadSprungziele().fensterAktualisieren)
        CadSprungziele().fensterAktualisieren();
    return {};
}
