/*
 * Turns a window into the name of its help page, and a page name into a file URL. HelpPageFor
 * tries three sources in a fixed order: the object names against WindowPages, then the module
 * number against ModulePages, then the list modules, and falls back to the main window's page.
 * HelpPageUrl splits the page name at its first "#" into a file, looked up in the help folder, and
 * a section, which becomes the URL fragment. Both tables are constant arrays searched from the
 * start, so the first matching row always decides.
 */
#include "shell/Hilfe.h"

#include "base/Directories.h"
#include "base/FileLookup.h"
#include "records/ModulVerwaltung.h"

namespace {

// One row of WindowPages: an object name that must match exactly, and a page name that may carry a
// section after "#".
struct WindowPage {
    const char* objectName;
    const char* page;
};

// The windows by their object names. Dialogs without a page of their own
// (the message dialogs, "Schacht einfügen", ...) are found through the
// window that owns them.
constexpr WindowPage WindowPages[] = {
    {"FHaupt", "hauptfenster.html"},
    {"FWarten", "hauptfenster.html#meldungen"},
    {"FFensterliste", "hauptfenster.html#fenster"},
    {"FPgmStarter", "hauptfenster.html#programme"},
    {"FLogin", "start.html#anmeldung"},
    {"FOptionen", "optionen.html"},
    {"FAnwenderDlg", "verwaltung.html"},
    {"FProjektVerwaltung", "verwaltung.html#projekte"},
    {"FPrjInformation", "verwaltung.html#information"},
    {"FHilfe", "index.html"},
    {"FSortierung_Dlg", "bestand.html#sortieren"},
    {"FGridsort", "bestand.html#spalten"},
    {"FImpGruppe_Brow", "import.html#importgruppen"},
    {"FImportDlg", "import.html"},
    {"FImportTVDlg", "tvberichte.html#import"},
    {"FExportADF_Dlg", "import.html#export"},
    {"FExportAdfNeu_Dlg", "import.html#export"},
    {"FExportDlg", "export.html#bestand"},
    {"FExportAlsASCII_Dlg", "export.html#liste"},
    {"FExportAlsExcel_Dlg", "export.html#tabellenkalkulation"},
    {"FSelect2_Dlg", "filter.html#filter"},
    {"FFelderUberschreiben", "filter.html#ueberschreiben"},
    {"FMoglicheWerte_Dlg", "filter.html#moeglich"},
    {"FListe", "bestand.html#auswahllisten"},
    {"FListe_Edt", "bestand.html#auswahllisten"},
    {"FListe_Suchen", "bestand.html#auswahllisten"},
    {"FHalt_Brow", "haltungen.html"},
    {"FHalt_Suchen", "haltungen.html#suchen"},
    {"FHalt_Edt", "haltungen.html#bearbeiten"},
    {"FAdresseWaehlen", "haltungen.html#bearbeiten"},
    {"FStutzen_Edt", "haltungen.html#stutzen"},
    {"FGewahrleistungPrufen_Dlg", "haltungen.html#gewaehrleistung"},
    {"FSchacht_Brow", "schaechte.html"},
    {"FSchacht_Suchen", "schaechte.html#suchen"},
    {"FSchacht_Edt", "schaechte.html#bearbeiten"},
    {"FDeckel_Edt", "schaechte.html#deckel"},
    {"FZuAblauf_Edt", "schaechte.html#zuablaeufe"},
    {"FLeitung_Brow", "leitungen.html"},
    {"FLeitung_Edt", "leitungen.html#bearbeiten"},
    {"FAP_Edt", "leitungen.html#anschlusspunkte"},
    {"FBerechnungen", "berechnungen.html"},
    {"FNetzverfolgung", "netz.html#netzverfolgung"},
    {"FHSkizze", "netz.html#skizze"},
    {"FStatistik", "netz.html#statistik"},
    {"FShowInCAD_Dlg", "grafik.html#zeigen"},
    {"FZoom_Dlg", "grafik.html#zoom"},
    {"FSD98SelectMultiple_Dlg", "grafik.html#sicad"},
    {"FPlanErzeugen", "plaene.html#erzeugen"},
    {"FBeschrifungFeldAuswahl_Dlg", "plaene.html#beschriftungsfeld"},
    {"FWeiterePlane", "plaene.html#weitere"},
    {"FW2Leitung_Brow", "module.html#wasser"},
    {"FW2Haus_Brow", "module.html#wasser"},
    {"FSpulPlan_Brow", "module.html#plaene"},
    {"FInspektPlan_Brow", "module.html#plaene"},
    {"FWartungsPlan_Brow", "module.html#plaene"},
    {"FDIINBetrieb_Brow", "module.html#diin"},
    {"FDIINPrufung_Brow", "module.html#diin"},
    {"FBericht_Brow", "tvberichte.html"},
    {"FBericht_Edt", "tvberichte.html#berichte"},
    {"FBefahr_Brow", "tvberichte.html#befahrungen"},
    {"FBefahr_Edt", "tvberichte.html#befahrungen"},
    {"FEreig_Brow", "tvberichte.html#ereignisse"},
    {"FEreig_Edt", "tvberichte.html#ereignisse"},
    {"FZWBericht_Brow", "tvberichte.html#zwischenablage"},
    {"FZWBefahrung_Brow", "tvberichte.html#zwischenablage"},
    {"FZWEreignis_Brow", "tvberichte.html#zwischenablage"},
    {"FZWTVFehler_Brow", "tvberichte.html#pruefbericht"},
    {"FImpBerichtPrufungDlg", "tvberichte.html#berichtspruefung"},
    {"FKurzelliste_brow", "kurzelliste.html"},
    {"FKurzel_Edt", "kurzelliste.html#bearbeiten"},
    {"FKurzelSuchen", "kurzelliste.html"},
    {"FZB_BROW", "zustandsbewertung.html#bewertungen"},
    {"FZB_Edt", "zustandsbewertung.html#bewertungen"},
    {"FZBListe_Brow", "zustandsbewertung.html#liste"},
    {"FZBReport", "zustandsbewertung.html#report"},
    {"FZBGruppe2_Edt", "zustandsbewertung.html#einstellung"},
    {"FTVBerichtRTF_Dlg", "texte.html#berichtsausgabe"},
    {"FDigiFoto", "texte.html#fotos"},
    {"FFoto_Dlg", "texte.html#fotos"},
    {"FAnmerk", "texte.html#anmerkungen"},
    {"FRtfEdit", "texte.html#editor"},
};

// One row of ModulePages: a module number and its page; each number appears once in the table.
struct ModulePage {
    int moduleNumber;
    const char* page;
};

// Windows of a module that have no page by name.
constexpr ModulePage ModulePages[] = {
    {1, "haltungen.html"},       {2, "schaechte.html"},          {26, "schaechte.html#deckel"},
    {28, "haltungen.html#stutzen"}, {29, "bestand.html#importgruppen"}, {92, "schaechte.html#zuablaeufe"},
    {93, "schaechte.html#zuablaeufe"}, {96, "leitungen.html"},     {97, "leitungen.html#anschlusspunkte"},
    {71, "zustandsbewertung.html#einstellung"}, {72, "zustandsbewertung.html#einstellung"},
    {73, "zustandsbewertung.html#bereiche"},    {74, "zustandsbewertung.html#bereiche"},
    {75, "zustandsbewertung.html#bereiche"},    {76, "zustandsbewertung.html#bereiche"},
};

} // namespace

QString HelpPageFor(const QStringList& objectNames, int moduleNumber)
{
    // The outer loop runs over the names, so the order of objectNames decides. The innermost name
    // that has a row wins, even when an outer name stands earlier in WindowPages.
    for (const QString& name : objectNames) {
        for (const WindowPage& w : WindowPages) {
            // The comparison is exact and case-sensitive, so "FKurzelliste_brow" matches only in
            // that spelling.
            if (name == QLatin1String(w.objectName))
                return QString::fromLatin1(w.page);
        }
    }
    // Reached only when no name has a row. A module number of 0 matches no row here.
    for (const ModulePage& m : ModulePages) {
        if (m.moduleNumber == moduleNumber)
            return QString::fromLatin1(m.page);
    }
    // Module numbers that IsListModule accepts, and that have no row above, share the page of the
    // selection lists.
    if (IsListModule(moduleNumber))
        return QStringLiteral("bestand.html#auswahllisten");
    // Last resort, so the result is never empty.
    return HelpMainWindowPage;
}

QUrl HelpPageUrl(const QString& page)
{
    // indexOf gives -1 when there is no section, and left(-1) returns the whole string. For
    // "schaechte.html#deckel", hash is 14, so the file part is "schaechte.html" and the fragment
    // is "deckel".
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    // Only the file part is resolved in the help folder; otherwise the section would become part
    // of the file name.
    QUrl url = QUrl::fromLocalFile(ResolveFileName(Dirs().HelpDir + page.left(hash)));
    // A page without "#" gets no fragment, so the browser opens it at its top.
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}
