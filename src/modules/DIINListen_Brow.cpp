/*
 * Builds the browse windows for the discharger module's simple lookup lists from one table of
 * TDIINListe entries. Each entry holds a module number, the window and table names, a member
 * pointer to the matching TDMDIIN query, the edit window's name and title, its sort choices and
 * its edit fields. NewDIINListe_Brow looks up the entry for a module number and hands that data to
 * NeuesModulFenster, together with a factory that builds the entry's edit window on demand.
 */
#include "modules/DIINListen_Brow.h"

#include "base/Messages.h"
#include "modules/DMDIIN.h"
#include "modules/ModulEdt.h"
#include "modules/Plan_Brow.h"

namespace {

// The query is stored as a member pointer, so an entry is bound to the single DMDIIN() instance
// only when a window is built.
struct TDIINListe {
    int module;
    const char* name;
    const char* table;
    TQuery TDMDIIN::*query;
    const char* edtName;
    const char* titel;
    std::vector<std::pair<const char*, const char*>> sorts; // title, order
    std::vector<TModulFeld> felder;
};

// The vector is a function-local static. It is built on the first call and lives for the rest of
// the program, so the edit-window lambda can keep a reference to one of its entries.
const std::vector<TDIINListe>& Listen()
{
    static const std::vector<TDIINListe> listen{
        {79, "FDIINGenTyp_Brow", "DIINGENTYP", &TDMDIIN::QryGenTyp, "FDIINGenTyp_Edt", "Genehmigungstyp",
         {{"Bezeichnung", "DGT.BEZEICHNUNG ASCENDING"}},
         {{"BEZEICHNUNG", "Bezeichnung"}}},
        {80, "FDIINLagerart_Brow", "DIINLAGERART", &TDMDIIN::QryLagerart, "FDIINLagerart_Edt", "Lagerart",
         {{"Name", "DLA.NAME ASCENDING"}, {"Bezeichnung", "DLA.BEZEICHNUNG ASCENDING"}},
         {{"NAME", "Name"}, {"BEZEICHNUNG", "Bezeichnung"}}},
        {81, "FDIINStoffliste_Brow", "DIINSTOFFLISTE", &TDMDIIN::QryStoffliste, "FDIINStoffliste_Edt", "Stoff",
         {{"Name", "DSL.NAME ASCENDING"}, {"Code", "DSL.CODE ASCENDING"}},
         {{"NAME", "Name"},
          {"CODE", "Code"},
          {"EINHEIT", "Einheit"},
          {"FORMEL", "Formel"},
          {"GEFAHRENKLASSE", "Gefahrenklasse"},
          {"MAXKONZ1", "Min Konz"},
          {"MAXKONZ2", "Max Konz 1"},
          {"MAXKONZ3", "Max Konz 2"}}},
        {82, "FDIINProbenahmeart_Brow", "DIINPROBENAHMEART", &TDMDIIN::QryProbenahmeart, "FDIINProbenahmeart_Edt",
         "Probenahmeart",
         {{"Name", "DPA.NAME ASCENDING"}, {"Schlüssel", "DPA.SCHLUESSEL ASCENDING"}},
         {{"NAME", "Name"}, {"NAMELANG", "Bezeichnung"}, {"SCHLUESSEL", "Schlüssel"}}},
        {83, "FDIINVerwart_Brow", "DIINVERWART", &TDMDIIN::QryVerwart, "FDIINVerwart_Edt", "Verwarnungsart",
         {{"Bezeichnung", "DVA.BEZEICHNUNG ASCENDING"}},
         {{"BEZEICHNUNG", "Bezeichnung"}}},
    };
    return listen;
}

} // namespace

// The search is linear, and the first entry with a matching number wins. Numbers 79 to 83 each
// appear once.
TFModulBrow* NewDIINListe_Brow(int module)
{
    for (const TDIINListe& l : Listen()) {
        if (l.module != module)
            continue;
        std::vector<std::pair<QString, QString>> sorts;
        // Sort titles are read as UTF-8 because they may hold umlauts such as "Schlüssel". The
        // ORDER BY fragments are plain ASCII and are read as Latin-1.
        for (const auto& [title, order] : l.sorts)
            sorts.emplace_back(QString::fromUtf8(title), QString::fromLatin1(order));
        // DMDIIN().*l.query resolves the member pointer against the shared data module.
        return NeuesModulFenster(l.name, l.module, DMDIIN().*l.query, QString::fromLatin1(l.table), std::move(sorts),
                                 [&l](QWidget* p) {
                                     auto* e = new TFModulEdt(QString::fromLatin1(l.table), l.edtName, l.felder, p);
                                     e->setWindowTitle(Translate(QString::fromUtf8(l.titel)));
                                     return e;
                                 });
    }
    // A module number outside 79 to 83 yields nullptr, which leaves the choice of what to do to
    // the caller.
    return nullptr;
}
