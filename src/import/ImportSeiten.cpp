#include "import/ImportSeiten.h"

#include "base/IniFile.h"
#include "base/SettingsFiles.h"
#include "import/ISYBAUKopf.h"

namespace {

using A = TImportOption::Art;
using R = TImportOption::Rolle;

const QString Sektion = QStringLiteral("IMPORT");

TImportOption Schalter(const char* name, const char* caption, bool an, R rolle = R::Keine)
{
    return {QString::fromLatin1(name), A::Schalter, QString::fromUtf8(caption),
            an ? QStringLiteral("1") : QStringLiteral("0"), rolle};
}

TImportOption Zahl(const char* name, const char* caption, int vorgabe, int min, int max, R rolle = R::Keine)
{
    return {QString::fromLatin1(name), A::Zahl, QString::fromUtf8(caption), QString::number(vorgabe), rolle, min, max};
}

TImportOption Text(const char* name, const char* caption, const char* vorgabe, R rolle = R::Keine)
{
    return {QString::fromLatin1(name), A::Text, QString::fromUtf8(caption), QString::fromUtf8(vorgabe), rolle};
}

TImportOption Anzeige(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), A::Anzeige, QString::fromUtf8(caption), QString()};
}

TImportOption Kennzeichen(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), A::Kennzeichen, QString::fromUtf8(caption), QString()};
}

TImportOption Knopf(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), A::Knopf, QString::fromUtf8(caption), QString()};
}

TImportOption In(const char* gruppe, TImportOption o)
{
    o.gruppe = QString::fromUtf8(gruppe);
    return o;
}

// The options of the ISYBAU page, then the fields of the file's header.
std::vector<TImportOption> ISYBAUOptionen()
{
    std::vector<TImportOption> o{Schalter("cbISYNurPrufen", "nur prüfen", true, R::NurPruefen),
                                 Schalter("cbFehlerAbbruch", "Abbruch nach", true, R::StopNachFehlern),
                                 Zahl("SEdtAnzFehlerAbbruch", "Fehlern", 50, 1, 9999, R::MaxFehler),
                                 Schalter("cbISYMeldungWennObjektVorhanden", "Meldung wenn bereits vorhanden", true),
                                 Schalter("cbISYStrassenAnlegen", "Straßen automatisch anlegen", false),
                                 Schalter("cbISYUngultigUnbekannt", "ungültige Verweise = unbekannt", true)};
    for (const TISYBAUKopfFeld& f : ISYBAUKopfFelder())
        o.push_back(Anzeige(f.name, f.caption));
    return o;
}

} // namespace

const std::vector<TImportSeite>& ImportSeiten()
{
    static const std::vector<TImportSeite> seiten = {
        {QStringLiteral("TabASCII"), {0}, true,
         {Anzeige("EdtASCIIVersion", "Version"), Anzeige("EdtASCIIAnmerkung", "Anmerkung")}},
        {QStringLiteral("TabKOO"), {1}, false,
         {Schalter("cbKOONurPrufen", "nur prüfen", false, R::NurPruefen),
          Schalter("cbKOOStopFehler", "Abbruch nach", true, R::StopNachFehlern),
          Zahl("SEdtMaxKOOFehler", "Fehlern", 50, 1, 9999, R::MaxFehler),
          Schalter("cbKOOHaltDaten", "Zulaufdaten zur Haltung übernehmen", false),
          Text("EdtKOODeckelDurchmesser", "Deckeldurchmesser", "0.62"),
          Text("EdtKanalartPraefix", "Kanalartpräfix", "K")}},
        {QStringLiteral("TabTKV"), {2}, true,
         {Anzeige("EdtTKVVersion", "Version"),
          Kennzeichen("cbTKVVersionUnterstutzt", "Version wird unterstützt"),
          Schalter("TKVNURPRUFEN", "nur prüfen", false, R::NurPruefen),
          Schalter("TKVSTOPFEHLER", "Abbruch nach", true, R::StopNachFehlern),
          Zahl("TKVMAXFEHLER", "Fehlern", 50, 1, 9999, R::MaxFehler),
          Schalter("TKVHALTDATEN", "Zulaufdaten zur Haltung übernehmen", true),
          Schalter("TKVAUTOSTRSCHLUSSEL", "Straßenschlüssel anlegen", true),
          Schalter("TKVSCHLUSSELALSNAMEN", "Schlüssel als Namen übernehmen", true),
          Schalter("TKVAUTOOrtslage", "Ortslage anlegen", true)}},
        {QStringLiteral("TabADF"), {3}, true,
         {Anzeige("EdtADFVersion", "Version"), Anzeige("EdtADFTyp", "Typ"), Anzeige("EdtADFAnmerkung", "Anmerkung"),
          Anzeige("EdtADFSpaltenTrennzeichen", "Spaltentrennzeichen"),
          Anzeige("EdtADFKommentarzeichen", "Kommentarzeichen"),
          Text("EdtADFStartbezeichnung", "Startbezeichnung", "Neu_", R::Startbezeichnung),
          Schalter("cbADFAusfuhrlichesProtokoll", "ausführliches Protokoll", false, R::Ausfuehrlich)}},
        {QStringLiteral("TabISYBAU"), {4, 7}, true, ISYBAUOptionen()},
        {QStringLiteral("TabREHM"), {5}, true, {}},
        {QStringLiteral("TabDAT"), {6}, true,
         {Schalter("DATNURPRUFEN", "nur prüfen", true, R::NurPruefen),
          Schalter("DATSTOPFEHLER", "Abbruch nach", true, R::StopNachFehlern),
          Zahl("DATMAXFEHLER", "Fehlern", 50, 1, 9999, R::MaxFehler)}},
        {QStringLiteral("TabKrahl"), {8}, true,
         {Schalter("cbNurPrufenKrahl", "nur prüfen", true, R::NurPruefen),
          Schalter("cbBeiFehlerAbbruchKrahl", "nach ", true, R::StopNachFehlern),
          Zahl("SEdtAnzFehlerKrahl", "Fehlern abbrechen", 50, 1, 9999, R::MaxFehler),
          Text("EdtKRAHLKommentarzeichen", "Kommentarzeichen", "*"),
          Zahl("SEdtKRAHLTrennzeichen", "Spaltentrennzeichen (Zeichencode)", 131, 1, 255),
          Schalter("cbStrasseAnlegenKrahl", "Straße automatisch anlegen", true)}},
        {QStringLiteral("TabMKW"), {9}, true,
         {In("Schachtbezeichnung", Zahl("SEdtMKWSchachtbezStart", "Beginnt bei Spalte", 20, 1, 999)),
          In("Schachtbezeichnung", Zahl("SEdtMKWSchachtbezLange", "Länge", 8, 1, 999)),
          In("Schachtbezeichnung", Text("EdtMKWSchachtPraefix", "Präfix", "")),
          In("Schachtbezeichnung", Text("EdtMKWSchachtPostfix", "Postfix", "")),
          In("Schachtbezeichnung", Knopf("BitBtnMKWSchachtbezKontrollieren", "Kontrollieren")),
          In("Punktdifferenzierung", Zahl("SEdtMKWPktDiffSchachtMitte", "Schachtmitte", 99, 0, 99)),
          In("Schachtradius", Zahl("SEdtMKWDurchmesserStart", "Beginnt bei Spalte", 105, 1, 999)),
          In("Schachtradius", Zahl("SEdtDurchmesserLange", "Länge", 6, 1, 999)),
          Schalter("MKWNURPRUFEN", "nur prüfen", false, R::NurPruefen),
          Schalter("MKWSTOPFEHLER", "Abbruch nach", true, R::StopNachFehlern),
          Zahl("MKWMAXFEHLER", "Fehlern", 50, 1, 9999, R::MaxFehler),
          Text("EdtMKWKommentarzeichen", "Kommentarzeichen", "*"),
          Schalter("cbMKWAuchInfosAuflisten", "auch Infos auflisten", true),
          Schalter("cbMKWHaltungsblockExtra", "Haltungsblock ist extra", true),
          Schalter("cbMKWBEIUBZHaltungAnlegen", "bei UBZ Haltung anlegen", false)}},
    };
    return seiten;
}

const TImportSeite& ImportSeiteFuer(int formatIndex)
{
    for (const TImportSeite& s : ImportSeiten()) {
        for (int f : s.formate) {
            if (f == formatIndex)
                return s;
        }
    }
    return ImportSeiten().front();
}

TImportWerte ImportWerteLaden() { return ImportWerteLaden(Sektion, ImportSeiten()); }

void ImportWerteSpeichern(const TImportWerte& werte) { ImportWerteSpeichern(Sektion, ImportSeiten(), werte); }

TImportOptionen ImportOptionenFuer(int formatIndex, const TImportWerte& werte)
{
    return ImportOptionenFuer(ImportSeiteFuer(formatIndex), werte);
}

QString LetzteImportDatei(int formatIndex) { return LetzteImportDatei(Sektion, formatIndex); }

void LetzteImportDateiSpeichern(int formatIndex, const QString& datei)
{
    LetzteImportDateiSpeichern(Sektion, formatIndex, datei);
}

TImportWerte ImportWerteLaden(const QString& sektion, const std::vector<TImportSeite>& seiten)
{
    TImportWerte werte;
    for (const TImportSeite& s : seiten) {
        for (const TImportOption& o : s.optionen) {
            if (!o.IstWert())
                continue;
            werte[o.name] = s.gespeichert ? ReadString(sektion, o.name, IniFiles().LetztePfade, o.vorgabe) : o.vorgabe;
        }
    }
    return werte;
}

void ImportWerteSpeichern(const QString& sektion, const std::vector<TImportSeite>& seiten, const TImportWerte& werte)
{
    QList<IniEntry> entries;
    for (const TImportSeite& s : seiten) {
        if (!s.gespeichert)
            continue;
        for (const TImportOption& o : s.optionen) {
            const auto it = werte.find(o.name);
            if (o.IstWert() && it != werte.end())
                entries.append({sektion, o.name, it->second});
        }
    }
    WriteSettings(IniFiles().LetztePfade, entries);
}

TImportOptionen ImportOptionenFuer(const TImportSeite& seite, const TImportWerte& werte)
{
    TImportOptionen optionen;
    for (const TImportOption& o : seite.optionen) {
        if (!o.IstWert())
            continue;
        const auto it = werte.find(o.name);
        const QString wert = it == werte.end() ? o.vorgabe : it->second;
        const bool an = wert.toInt() != 0;
        switch (o.rolle) {
        case R::NurPruefen: optionen.nurPruefen = an; break;
        case R::StopNachFehlern: optionen.stopNachFehlern = an; break;
        case R::MaxFehler: optionen.maxFehler = wert.toInt(); break;
        case R::Startbezeichnung: optionen.startbezeichnung = wert; break;
        case R::Ausfuehrlich: optionen.ausfuehrlich = an; break;
        case R::Keine: optionen.weitere[o.name] = wert; break;
        }
    }
    return optionen;
}

QString ImportOption(const TImportOptionen& optionen, int formatIndex, const QString& name)
{
    const auto it = optionen.weitere.find(name);
    if (it != optionen.weitere.end())
        return it->second;
    for (const TImportOption& o : ImportSeiteFuer(formatIndex).optionen) {
        if (o.name == name)
            return o.vorgabe;
    }
    return QString();
}

bool ImportSchalter(const TImportOptionen& optionen, int formatIndex, const QString& name)
{
    return ImportOption(optionen, formatIndex, name).toInt() != 0;
}

QString LetzteImportDatei(const QString& sektion, int formatIndex)
{
    return ReadString(sektion, QStringLiteral("Datei_") + QString::number(formatIndex), IniFiles().LetztePfade, QString());
}

void LetzteImportDateiSpeichern(const QString& sektion, int formatIndex, const QString& datei)
{
    WriteSetting(sektion, QStringLiteral("Datei_") + QString::number(formatIndex), IniFiles().LetztePfade, datei);
}
