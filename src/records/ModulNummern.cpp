/*
 * Maps each module number to a window name, a table name and a caption through a fixed table,
 * found by a linear search. HasModuleNumber tests whether a number is in the table. The other
 * getters throw AppError with an internal error text for an unknown number. They return an empty
 * string where the entry's table or caption is null. Captions are passed through Translate.
 * GetWindowCaption appends the text for mode NEU, EDT or VIEW, while GetShortCaption gives module
 * 102 a two-placeholder format in place of its caption.
 */
#include "records/ModulNummern.h"

#include "base/AppError.h"
#include "base/Messages.h"


namespace {

// One row of the module table; number is the lookup key. The names are returned with their exact
// case and spelling: SCHACHTBauart, Stutzen, and names with spaces or umlauts such as "Herkunft
// der Höhe".
struct ModuleEntry {
    int number;
    const char* windowName;
    const char* table;   // nullptr: the window has no table
    const char* caption; // nullptr: the window has no caption
};

// Module 40 (hazardous goods classes) got its window name from its table,
// like most lists.
const ModuleEntry Entries[] = {
    {1, "HALTUNG", "HALTUNG", "Haltung"},
    {2, "SCHACHT", "SCHACHT", "Schächte"},
    {3, "GEMEINDE", "GEMEINDE", "Gemeindeliste"},
    {4, "ORTSLAGE", "ORTSLAGE", "Ortslageliste"},
    {5, "STRASSE", "STRASSE", "Straßenliste"},
    {6, "MATERIAL", "MATERIAL", "Materialliste"},
    {7, "KANALART", "KANALART", "Kanalartliste"},
    {8, "PROFILART", "PROFIL", "Profilartliste"},
    {9, "SCHACHTFunktionLISTE", "SCHACHTFUNKTION", "Schachtfunktionsliste"},
    {10, "SCHACHTBAUARTLISTE", "SCHACHTBauart", "Schachtbauartliste"},
    {11, "DECKELART", "DECKELART", "Deckelartenliste"},
    {12, "BELAST", "BELAST", "Belastungsklassenliste"},
    {13, "SCHMUTZFANGER", "SCHMUTZFANGER", "Schmutzfängerliste"},
    {14, "LIV", "LIV", "Lagen im Verkehrsraum"},
    {15, "LAGEGRUNDW", "GRUNDWZONE", "Lagen zum Grundwasserspiegel"},
    {16, "WSCHUTZZONE", "WSCHUTZ", "Wasserschutzzonen"},
    {17, "UBERSCHWEMM", "UBERSCHWEMM", "Überschwemmungsgebiet"},
    {18, "ADRESSEN", "ADRESSEN", "Adressen"},
    {19, "GKHERKUNFT", "GKHERKUNFT", "GK Herkunft"},
    {22, "ZWBERICHT", "ZWBERICHT", "Zwischentabelle Bericht"},
    {23, "ZWBEFAHRUNG", "ZWBEFAHRUNG", "Zwischentabelle Befahrung"},
    {24, "ZWEREIGNIS", "ZWEREIGNIS", "Zwischentabelle Befahrungsereignis"},
    {25, "ZWTVFehler", "ZWTVFEHLER", "Prüfungsbericht"},
    {26, "DECKEL", "DECKEL", "Schachtdeckel"},
    {27, "HSKIZZE", nullptr, "Haltungsskizze"},
    {28, "Stutzen", "STUTZEN", "Stutzen"},
    {29, "IMPGRUPPE", "IMPGRUPPE", "Importgruppe"},
    {30, "TVBERICHT", "TVBERICHT", "TV-Bericht"},
    {31, "TVBEFAHRUNG", "TVBEFAHRUNG", "TV-Befahrung"},
    {32, "TVEREIGNIS", "TVEREIGNIS", "TV-Befahrungsereignis"},
    {33, "SPULPLAN", "SPULPLAN", "Spülplan"},
    {34, "WARTUNGPLAN", "WARTUNGSPLAN", "Wartungsplan"},
    {35, "INSPEKTION", "INSPEKTIONSPLAN", "Inspektionsplan"},
    {36, "SPLGebiet", "SPLGebiet", "Spülgebiet"},
    {37, "SPLHaltungen", "SPLHaltungen", "gespülte Haltungen"},
    {38, "SPLUSchein", "SPLUSchein", "Übernahmeschein"},
    {39, "RESTSTOFFART", "RESTSTOFFART", "Reststoffart"},
    {40, "GEFAHRENGUTKLASSE", "GEFAHRENGUTKLASSE", "Gefahrengutklasse"},
    {41, "HOCHBEHALTER", "HOCHBEHALTER", "Zulieferer"},
    {42, "WLeitung", "WLeitung", "Wasserleitung"},
    {43, "WAnschluss", "WAnschluss", "Wasseranschluss"},
    {44, "LIEFERANT", "LIEFERANT", "Lieferant"},
    {45, "GLeitung", "GLeitung", "Gasleitung"},
    {46, "GAnschluss", "GAnschluss", "Gasanschluss"},
    {47, "Friedhof", "FRIEDHOF", "Friedhöfe"},
    {48, "FRDParzelle", "FRDPARZELLE", "Friedhofsparzelle"},
    {49, "FRDENTSPLATZ", "FRDENTSPLATZ", "Entsorgungsplatz"},
    {50, "FRDWEGE", "FRDWEGE", "Friedhofswege"},
    {51, "FRDGRABTYP", "FRDGRABTYP", "Grabtyp"},
    {52, "POLYGONZUGE", "POLYGONZUGE", "Polygonzüge"},
    {53, "WASQUELLE", "WASQUELLE", "Quelle"},
    {54, "WASKNOTEN", "WASKNOTEN", "Knoten"},
    {55, "WASLEITUNG", "WASLEITUNG", "Leitung"},
    {56, "WASFORMSTUCK", "WASFORMSTUCK", "Formstück"},
    {57, "WASHAUSLEITUNG", "WASHAUSLEITUNG", "Hausleitung"},
    {58, "WASHAANFORMSTUCK", "WASHAANFORMSTUCK", "Hausformstück"},
    {59, "SYMBOL", "SYMBOL", "Symbol"},
    {60, "WASLEITUNGTYP", "WASLEITUNGTYP", "Leitungstyp"},
    {61, "WASKNOTENTYP", "WASKNOTENTYP", "Knotentyp"},
    {62, "WASFORMSTUCKTYP", "WASFORMSTUCKTYP", "Formstücktypen"},
    {63, "GEMARKUNG", "GEMARKUNG", "Gemarkung"},
    {64, "FLUR", "FLUR", "Flur"},
    {65, "FLURSTUCK", "FLURSTUCK", "Flurstück"},
    {66, "EREIGNISLISTE", "EREIGNISLISTE", "Ereignisliste"},
    {67, "ImpBerichtPrufDlg", nullptr, nullptr},
    {68, "Kurzelliste", "KURZEL", "Kürzelliste"},
    {69, "Zustandsbewertung", "ZB", "ZB Bewertungen"},
    {70, "Zustandsbewertungsliste", "ZBLISTE", "ZB Bewertungsliste"},
    {71, "ZustandsbewertungsGruppe1", "ZBGruppe1", "ZB Bewertungsgruppen (Gruppe1)"},
    {72, "ZustandsbewertungsGruppe2", "ZBGruppe2", "ZB Feldzuordnung (Gruppe2)"},
    {73, "ZustandsbewertungsGruppe3", "ZBGruppe3", "ZB numerische Zuodnung (Gruppe 3)"},
    {74, "ZustandsbewertungsA2Gruppe", "ZBA2Gruppe", "ZB Ausmaß Zuordnung"},
    {75, "SchadenPunkte", "ZBSchadenPunkte", "Schadenpunkte"},
    {76, "ZustandsPunkte", "ZBZustandPunkte", "Zustandspunkte"},
    {77, "ZB Report", "ZBReport", "ZB Report"},
    {78, "Betrieb", "DIINBetrieb", "Betriebe und Einleitungsstoffe"},
    {79, "Genehmigungstyp", "DIINGENTYP", "Genehmigungstyp"},
    {80, "Lagerarten", "DIINLAGERART", "Lagerarten"},
    {81, "Stoffliste", "DIINSTOFFLISTE", "Stoffliste"},
    {82, "Probenahmeart", "DIINPROBENAHMEART", "Probenahmeart"},
    {83, "Verwarnungsart", "DIINVERWART", "Verwarnungsart"},
    {84, "Prüfungen", "DIINPrufung", "Prüfungen"},
    {85, "Mahnungen", "DIINMahnung", "Mahnungen"},
    {86, "Stoffe", "DIINStoffe", "Stoffe"},
    {87, "Prüfstoffe", "DIINPrufstoffe", "Prüfstoffe"},
    {88, "Baustatus", "Baustatus", "Baustatus"},
    {89, "Entwässerungsgebiet", "Entwgebiet", "Entwässerungsgebiet"},
    {90, "Bodenart", "Bodenart", "Bodenart"},
    {91, "Verbauart", "Verbauart", "Verbauart"},
    {92, "Zulauf", "Zulauf", "Zulauf"},
    {93, "Ablauf", "Ablauf", "Ablauf"},
    {94, "Herkunft der Höhe", "HOEHEHERKUNFT", "Herkunft der Höhe"},
    {95, "Abwasserart", "Abwasserart", "Abwasserart"},
    {96, "Hausanschlußleitung", "LEITUNG", "Hausanschlußleitung"},
    {97, "Anschlußpunkt", "ANSCHLUSSPKT", "Anschlußpunkt"},
    {98, "W2Quelle", "W2_Quelle", "Wasserleitungsquelle"},
    {99, "W2Pumpe", "W2_Pumpe", "Wasserpumpe"},
    {100, "W2StzPkt", "W2_StzPkt", "Stützpunkt"},
    {101, "W2KNOTEN", "W2_Knoten", "Knoten"},
    {102, "W2Leitung", "W2_Leitung", "Wasserleitung"},
    {103, "W2STZPKTART", "W2_STZPKTART", "Wasserleitungsstützpunkt"},
    {104, "W2STZPKTHAUS", "W2_STZPKTHAUS", "Stützpunkt Hausanschluß"},
    {105, "W2LEITUNGHAUS", "W2_LEITUNGHAUS", "Hausanschlußleitung"},
    {106, "W2DRUCKSTUFEN", "W2_DRUCKSTUFEN", "Druckstufen"},
};

// Linear scan; the first entry with the number wins. Numbers 20 and 21 have no entry, so they give
// nullptr.
const ModuleEntry* Find(int moduleNumber)
{
    for (const ModuleEntry& entry : Entries) {
        if (entry.number == moduleNumber)
            return &entry;
    }
    return nullptr;
}

// A null pointer gives an empty QString. The text is decoded as UTF-8, so umlauts such as in
// "Schächte" come through.
QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

} // namespace

// Lets a caller test a number before the getters, which throw for unknown numbers.
bool HasModuleNumber(int moduleNumber) { return Find(moduleNumber) != nullptr; }

QString GetUniqueWindowname(int moduleNumber)
{
    const ModuleEntry* entry = Find(moduleNumber);
    // Any number without an entry throws, so callers that might pass an unlisted number must catch
    // or check HasModuleNumber first.
    if (!entry)
        throw AppError(QStringLiteral("interner Fehler 39 in GetUniqueWindowname"));
    // The window name can differ from the table: module 8 gives PROFILART but its table is PROFIL.
    // Module 27 has a window name but no table.
    return Text(entry->windowName);
}

QString GetTableName(int moduleNumber)
{
    const ModuleEntry* entry = Find(moduleNumber);
    if (!entry)
        throw AppError(QStringLiteral("interner Fehler 41 in GetTableName"));
    // Modules 27 and 67 have a null table and give an empty string here.
    return Text(entry->table);
}

QString GetShortCaption(int moduleNumber)
{
    const ModuleEntry* entry = Find(moduleNumber);
    if (!entry)
        throw AppError(QStringLiteral("interner Fehler 42 in GetWindowCaption"));
    // This check runs only after the lookup, so 102 still needs its row. It returns a FormatText
    // format with two %s values in place of the "Wasserleitung" caption.
    if (moduleNumber == 102)
        return Translate(QStringLiteral("Wasserleitung %s von Quelle %s"));
    // A null caption (module 67) gives an empty string.
    return entry->caption ? Translate(Text(entry->caption)) : QString();
}

QString GetWindowCaption(int moduleNumber, const QString& mode)
{
    const ModuleEntry* entry = Find(moduleNumber);
    if (!entry)
        throw AppError(QStringLiteral("interner Fehler 42 in GetWindowCaption"));
    // Module 102 gets its plain caption here, not the format from GetShortCaption.
    QString caption = entry->caption ? Translate(Text(entry->caption)) : QString();
    // Modes match exactly and with case. Any other mode, such as "neu" or an empty one, returns
    // the bare caption. For example, module 6 with "EDT" gives "Materialliste Datensatz
    // bearbeiten" before translation. Module 67 with a mode gets only the leading space and the
    // mode text.
    if (mode == QLatin1String("NEU"))
        caption += QLatin1Char(' ') + Translate(QStringLiteral("neuen Datensatz erstellen"));
    else if (mode == QLatin1String("EDT"))
        caption += QLatin1Char(' ') + Translate(QStringLiteral("Datensatz bearbeiten"));
    else if (mode == QLatin1String("VIEW"))
        caption += QLatin1Char(' ') + Translate(QStringLiteral("Datensatz betrachten"));
    return caption;
}
