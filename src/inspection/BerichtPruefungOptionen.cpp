#include "inspection/BerichtPruefungOptionen.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"

#include <vector>

const QString BerichtPruefungSection = QStringLiteral("IMPBERICHTZW_OPTIONEN");

namespace {

using O = TBerichtPruefungOptionen;

struct Schalter {
    const char* key;
    bool O::*member;
};
struct Auswahl {
    const char* key;
    int O::*member;
    int anzahl;
};
struct Text {
    const char* key;
    QString O::*member;
};

const std::vector<Schalter>& Schalterliste()
{
    static const std::vector<Schalter> liste {
        {"cbPruefeAbSchacht", &O::cbPruefeAbSchacht}, {"cbPruefeZuSchacht", &O::cbPruefeZuSchacht},
        {"cbPruefeNetzverknupfung", &O::cbPruefeNetzverknupfung},
        {"cbPruefeStrasseSchlussel", &O::cbPruefeStrasseSchlussel}, {"cbPruefeStrasse", &O::cbPruefeStrasse},
        {"cbPruefeOrtslage", &O::cbPruefeOrtslage}, {"cbPruefeLIV", &O::cbPruefeLIV},
        {"cbPruefeBefLange", &O::cbPruefeBefLange}, {"cbPruefeAusmassWerte", &O::cbPruefeAusmassWerte},
        {"cbPruefeAnzStutzen", &O::cbPruefeAnzStutzen}, {"cbPruefeLangeNachPlan", &O::cbPruefeLangeNachPlan},
        {"cbPruefeBandstelle", &O::cbPruefeBandstelle},
        {"cbStrasseAutomatischAnlegen", &O::cbStrasseAutomatischAnlegen},
        {"cbLoschenNachUbernahme", &O::cbLoschenNachUbernahme}, {"cbStrasseUbernehmen", &O::cbStrasseUbernehmen},
        {"cbOrtslageUbernehmen", &O::cbOrtslageUbernehmen}};
    return liste;
}

const std::vector<Auswahl>& Auswahlliste()
{
    static const std::vector<Auswahl> liste {{"cmbPruefmenge", &O::cmbPruefmenge, 3},
                                             {"cmbBenutzeHaltLange", &O::cmbBenutzeHaltLange, 3},
                                             {"cmbBefahreneLange", &O::cmbBefahreneLange, 2},
                                             {"cmbUnerwunscht", &O::cmbUnerwunscht, 3},
                                             {"cmbHaltungBez", &O::cmbHaltungBez, 4},
                                             {"cmbSchachtBez", &O::cmbSchachtBez, 4}};
    return liste;
}

const std::vector<Text>& Textliste()
{
    static const std::vector<Text> liste {
        {"EdtHaltLenProz", &O::EdtHaltLenProz},     {"EdtHaltLenMeter", &O::EdtHaltLenMeter},
        {"EdtBefahrungHA", &O::EdtBefahrungHA},     {"EdtBefahrungPA", &O::EdtBefahrungPA},
        {"EdtBefahrungPE", &O::EdtBefahrungPE},     {"EdtBefahrungEH", &O::EdtBefahrungEH},
        {"EdtBefahrungIAB", &O::EdtBefahrungIAB},   {"EdtBefahrungIGN", &O::EdtBefahrungIGN},
        {"EdtBefahrungGE", &O::EdtBefahrungGE},     {"EdtBefahrungGEN", &O::EdtBefahrungGEN}};
    return liste;
}

bool IstSchluessel(const char* key, const QString& name) { return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; }

} // namespace

double ToleranzWert(const QString& text)
{
    const std::optional<double> wert = TypedFloat(text.trimmed());
    if (!wert)
        throw AppError(Translate(QStringLiteral("Kein gültiger Wert: ")) + text);
    return *wert;
}

double TBerichtPruefungOptionen::ProzentToleranz() const { return ToleranzWert(EdtHaltLenProz); }
double TBerichtPruefungOptionen::MeterToleranz() const { return ToleranzWert(EdtHaltLenMeter); }

void TBerichtPruefungOptionen::Setzen(const QString& key, const QString& value)
{
    const QString v = value.trimmed();
    const auto schalter = [&](bool& ziel) {
        const QString l = v.toLower();
        if (l == QLatin1String("1") || l == QLatin1String("ja") || l == QLatin1String("true"))
            ziel = true;
        else if (l == QLatin1String("0") || l == QLatin1String("nein") || l == QLatin1String("false"))
            ziel = false;
        else
            throw AppError(Translate(QStringLiteral("Kein gültiger Wert: ")) + key + QLatin1Char('=') + value);
    };
    if (IstSchluessel("cbImportInAnyCase", key))
        return schalter(cbImportInAnyCase);
    for (const Schalter& s : Schalterliste())
        if (IstSchluessel(s.key, key))
            return schalter(this->*s.member);
    for (const Auswahl& a : Auswahlliste())
        if (IstSchluessel(a.key, key)) {
            const std::optional<qint64> index = TypedInteger(v);
            if (!index || *index < 0 || *index >= a.anzahl)
                throw AppError(Translate(QStringLiteral("Kein gültiger Wert: ")) + key + QLatin1Char('=') + value);
            this->*a.member = int(*index);
            return;
        }
    for (const Text& t : Textliste())
        if (IstSchluessel(t.key, key)) {
            if (t.member == &O::EdtHaltLenProz || t.member == &O::EdtHaltLenMeter)
                ToleranzWert(v);
            this->*t.member = v;
            return;
        }
    throw AppError(QStringLiteral("Unbekannte Option: ") + key);
}

QStringList TBerichtPruefungOptionen::Widersprueche() const
{
    QStringList zeilen;
    if (cbStrasseAutomatischAnlegen && !(cbPruefeStrasse && cbPruefeStrasseSchlussel))
        zeilen << Translate(QStringLiteral("Wenn Straßen automatisch angelegt werden sollen, dann muß auch die "
                                           "Datenbankprüfung für Straßenname und Sraßenschlüssel eingeschaltet sein."));
    if (cbStrasseUbernehmen && !(cbPruefeStrasse || cbPruefeStrasseSchlussel))
        zeilen << Translate(QStringLiteral("Wenn die Straße zum Bestand übernommen werden soll, dann muß auch die "
                                           "Datenbankprüfung für Straßenname oder Sraßenschlüssel eingeschaltet sein."));
    if (cbOrtslageUbernehmen && !cbPruefeOrtslage)
        zeilen << Translate(QStringLiteral("Wenn die Ortslage zum Bestand übernommen werden soll, dann muß auch die "
                                           "Datenbankprüfung über die Ortslage eingeschaltet sein."));
    return zeilen;
}

TBerichtPruefungOptionen LeseBerichtPruefungOptionen()
{
    const QString& file = IniFiles().Optionen;
    TBerichtPruefungOptionen o;
    // Without settings files (a project opened by its database file alone)
    // the first-time values hold.
    if (file.isEmpty())
        return o;
    for (const Schalter& s : Schalterliste())
        o.*s.member = ReadBool(BerichtPruefungSection, QLatin1String(s.key), file, o.*s.member);
    for (const Auswahl& a : Auswahlliste()) {
        const int index = ReadInteger(BerichtPruefungSection, QLatin1String(a.key), file, o.*a.member);
        if (index >= 0 && index < a.anzahl)
            o.*a.member = index;
    }
    for (const Text& t : Textliste())
        o.*t.member = ReadString(BerichtPruefungSection, QLatin1String(t.key), file, o.*t.member);
    return o;
}

void SchreibeBerichtPruefungOptionen(const TBerichtPruefungOptionen& o)
{
    QList<IniEntry> entries;
    for (const Schalter& s : Schalterliste())
        entries.append({BerichtPruefungSection, QLatin1String(s.key),
                        o.*s.member ? QStringLiteral("1") : QStringLiteral("0")});
    for (const Auswahl& a : Auswahlliste())
        entries.append({BerichtPruefungSection, QLatin1String(a.key), QString::number(o.*a.member)});
    for (const Text& t : Textliste())
        entries.append({BerichtPruefungSection, QLatin1String(t.key), o.*t.member});
    WriteEntries(IniFiles().Optionen, entries);
}
