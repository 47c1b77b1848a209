/*
 * Defines every main-window module once and runs its open and close cycle: `BuildDefinitions`
 * fills the fixed table when `Modules()` is first called, and the table is never changed
 * afterwards. A menu click goes through `Click`, which asks the confirmation question, then `Open`
 * or `Close`. These call `OpenWindow` and `CloseWindow`, which build windows through the kinds
 * registered by number and track them in `m_windows`. A module can only open once every one of its
 * window numbers is registered. A window's close button goes through `RequestClose`; the idle
 * handler later runs `ProcessCloseRequest`, which maps the number back to its module.
 */
#include "records/ModulVerwaltung.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "records/ModulNummern.h"
#include "base/Optionen.h"

#include <algorithm>

namespace {

// Converts a UTF-8 literal, so the umlauts in captions, status texts and questions survive.
QString S(const char* text) { return QString::fromUtf8(text); }

QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Each number here gets its own list module in `BuildDefinitions`, keyed "MnuListe" plus the
// number, and `IsListModule` searches this same array.
const int ListNumbers[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17, 19,
                           39, 40, 51, 59, 60, 61, 62, 88, 89, 90, 91, 94, 95, 103, 106};

// Only fills in the texts and windows; both confirmations stay Keine, so such a module opens and
// closes without a question.
TModulDef Module(const char* key, const char* caption, QList<int> windows, QStringList openTexts,
                 QStringList closeTexts)
{
    TModulDef m;
    m.key = S(key);
    m.caption = S(caption);
    m.windows = std::move(windows);
    m.openTexts = std::move(openTexts);
    m.closeTexts = std::move(closeTexts);
    return m;
}

// Opening and closing both depend on the same option flag: `Confirm` asks only while that member
// of `Options()` is true.
TModulDef WithOption(TModulDef m, bool TOptionen::*option, const char* openQuestion, const char* closeQuestion)
{
    m.openConfirm = m.closeConfirm = Bestaetigung::Option;
    m.option = option;
    m.openQuestion = S(openQuestion);
    m.closeQuestion = S(closeQuestion);
    return m;
}

// A null opening question leaves opening at Keine, so only closing is confirmed; closing always
// asks its question.
TModulDef Always(TModulDef m, const char* openQuestion, const char* closeQuestion)
{
    if (openQuestion) {
        m.openConfirm = Bestaetigung::Immer;
        m.openQuestion = S(openQuestion);
    }
    m.closeConfirm = Bestaetigung::Immer;
    m.closeQuestion = S(closeQuestion);
    return m;
}

std::vector<TModulDef> BuildDefinitions()
{
    std::vector<TModulDef> d;
    TModulDef bestand = WithOption(Module("MnuBestand", "Bestand", {1, 2},
                                          L({"Öffne Haltungstabelle", "Öffne Schachttabelle"}),
                                          L({"Schließe Bestandsmodul"})),
                                   &TOptionen::cbBestandsmodulSchliessen, "Bestandsmodul nun öffnen ?",
                                   "Bestandsmodul nun schließen ?");
    // Windows 96 and 27 are not opened by the module itself, but `Close` closes them before
    // windows 1 and 2.
    bestand.alsoClose = {96, 27};
    d.push_back(bestand);
    d.push_back(WithOption(Module("MnuTVBerichte", "Eingelesene TV Berichte", {30, 31, 32},
                                  L({"Öffne Berichtstabelle", "Öffne Befahrungstabelle", "Öffne Einzelschäden"}),
                                  L({"Schließe Berichtssmodul"})),
                           &TOptionen::cbTVmodulSchliessen, "TV-Berichtsmodul nun öffnen ?",
                           "TV-Berichtsmodul nun schließen ?"));
    // No status texts, so `Open` and `Close` show nothing in the status line for this module.
    d.push_back(Always(Module("MnuZwischenablage", "Berichte in der Zwischenablage", {22, 23, 24, 25}, {}, {}),
                       "Wollen Sie die Zwischenablage der importierten Berichte öffnen ?",
                       "Wollen Sie die Zwischenablage der importierten Berichte nun schließen ?"));
    d.push_back(Always(Module("MnuZustandsbewertung", "Zustandsbewertung", {69, 70, 77},
                              L({"Öffne Zustandsbewertung", "Öffne ZB Liste", "Öffne ZB Report"}),
                              L({"Schließe Zustandsbewertung", "Schließe ZBListe", "Schließe ZB Report"})),
                       nullptr, "Zustandsbewertung nun schließen ?"));
    d.push_back(Always(Module("MnuZBEinstellung", "Zustandsbewertung Einstellung", {71, 72, 73, 74, 75, 76},
                              L({"Öffne ZB Gruppe1", "Öffne ZB Gruppe2", "Öffne ZB Gruppe3", "Öffne ZB Ausmaß",
                                 "Öffne ZB Schadenklasse", "Öffne ZB Zustandsklasse"}),
                              L({"Schließe ZB Gruppe1", "Schließe ZB Gruppe2", "Schließe ZB Gruppe3",
                                 "Schließe ZB Ausmaß", "Schließe ZB Schadensklassen",
                                 "Schließe ZB Zustandsklassen"})),
                       nullptr, "Einstellungen der Zustandsbewertung nun schließen ?"));
    d.push_back(Module("MnuSpuelplan", "Spülplan", {33, 36, 37, 38}, L({"Öffne Spülplan"}),
                       L({"Schließe Spülplanmodul"})));
    d.push_back(Module("MnuInspektionsplan", "Inspektionsplan", {35}, L({"Öffne Inspektionsplan"}),
                       L({"Schließe Inspektionsplanmodul"})));
    d.push_back(Module("MnuWartungsplan", "Wartungsplan", {34}, L({"Öffne Wartungsplan"}),
                       L({"Schließe Wartungsplanmodul"})));
    d.push_back(Module("MnuFriedhof", "Friedhofskataster", {47, 48, 49, 50}, L({"Öffne Friedhofsstabelle"}),
                       L({"Schließe Friedhofmodul"})));
    d.push_back(Module("MnuLiegenschaft", "Liegenschaft", {63, 64, 65, 66}, L({"Öffne Liegenschaft"}),
                       L({"Schließe Liegenschaftsmodul"})));
    d.push_back(WithOption(Module("MnuWasser", "Wasser", {102, 105}, L({"Öffne erweitertes Wassermodul"}),
                                  L({"Schließe erweitertes Wassermodul"})),
                           &TOptionen::cbWassermodulSchliessen, "Wassermodul nun öffnen ?",
                           "Wassermodul nun schließen ?"));
    d.push_back(Module("MnuGas", "Gas", {44, 45, 46}, L({"Öffne Gasmodul"}), L({"Schließe Gasmodul"})));
    d.push_back(Always(Module("MnuDIIN", "Direkt/Indirekteinleiter", {78, 84, 85},
                              L({"Öffne Betriebstabelle", "Öffne Stoff"}), L({"Schließe DIIN-Modul"})),
                       "Direkt/Indiekteinleitermodul nun öffnen ?", "Direkt/Indiekteinleitermodul nun schließen ?"));
    d.push_back(Module("MnuAdressen", "Adressen", {18}, L({"Öffne Adressen"}), L({"Schließe Adressen"})));
    d.push_back(Module("MnuKurzelliste", "Kürzelliste", {68}, L({"Öffne Kürzelliste"}), {}));
    d.push_back(Module("MnuImportgruppe", "Importgruppe", {29}, {}, {}));

    // These modules get an empty caption here; the loop at the end replaces it with the short
    // caption of their single window.
    const struct {
        int number;
        const char* key;
        const char* open;
        const char* close;
    } diinLists[] = {
        {79, "MnuDIINGenehmigungstyp", "Öffne Genehmigungstypentabelle", "Schließe Genehmigungstypen"},
        {80, "MnuDIINLagerart", "Öffne Lagerarttabelle", "Schließe Lagerart"},
        {81, "MnuDIINStoffliste", "Öffne Stofflistetabelle", "Schließe Stoffliste"},
        {82, "MnuDIINProbenahme", "Öffne Probenahmetabelle", "Schließe Probenahme"},
        {83, "MnuDIINVerwarnungsart", "Öffne Verwarnungsarttabelle", "Schließe Verwarnungsart"},
    };
    for (const auto& l : diinLists)
        d.push_back(Module(l.key, "", {l.number}, L({l.open}), L({l.close})));

    // Each list module asks through `cbListenmoduleSchliessen`. The "%s" in its questions is
    // replaced in `Confirm` by the caption of its window after translation, so for example number
    // 5 asks about the short caption of module 5.
    for (int number : ListNumbers) {
        TModulDef list = Module("", "", {number}, L({"Öffne Listentabelle"}), L({"Schließe Listenmodul"}));
        list.key = QStringLiteral("MnuListe%1").arg(number);
        list.listModule = true;
        list.openConfirm = list.closeConfirm = Bestaetigung::Option;
        list.option = &TOptionen::cbListenmoduleSchliessen;
        list.openQuestion = QStringLiteral("Listenmodul %s nun öffnen ?");
        list.closeQuestion = QStringLiteral("Listenmodul %s nun schließen ?");
        d.push_back(list);
    }
    // The captions of single-window modules without one of their own come
    // from the module table.
    for (TModulDef& m : d) {
        // Every definition built above has at least one window, so `first()` is always defined
        // here.
        if (m.caption.isEmpty())
            m.caption = GetShortCaption(m.windows.first());
    }
    return d;
}

} // namespace

bool IsListModule(int moduleNumber)
{
    return std::find(std::begin(ListNumbers), std::end(ListNumbers), moduleNumber) != std::end(ListNumbers);
}

// Function-local static: built on the first call, with thread-safe initialisation by the language,
// and alive until the program ends.
TModulVerwaltung& Modules()
{
    static TModulVerwaltung modules;
    return modules;
}

TModulVerwaltung::TModulVerwaltung()
    : m_defs(BuildDefinitions())
{
}

// Exact, case-sensitive match on the menu item name. The returned pointer points into `m_defs`,
// which stays unchanged after construction, so it remains valid.
const TModulDef* TModulVerwaltung::Find(const QString& key) const
{
    for (const TModulDef& m : m_defs) {
        if (m.key == key)
            return &m;
    }
    return nullptr;
}

// Only the list numbers, 18, 29, 68 and 79 to 83 map to a module. For those, the definition whose
// window list is exactly that one number is returned, for example 18 gives "MnuAdressen". Numbers
// that belong to larger modules, such as 1 or 2, give nullptr.
const TModulDef* TModulVerwaltung::ModuleClosing(int moduleNumber) const
{
    if (!IsListModule(moduleNumber) && moduleNumber != 18 && moduleNumber != 29 && moduleNumber != 68 &&
        (moduleNumber < 79 || moduleNumber > 83))
        return nullptr;
    for (const TModulDef& m : m_defs) {
        if (m.windows == QList<int>{moduleNumber})
            return &m;
    }
    return nullptr;
}

void TModulVerwaltung::RegisterWindowKind(int moduleNumber, ModuleWindowKind kind)
{
    // A second registration under the same number replaces the earlier kind.
    m_kinds[moduleNumber] = std::move(kind);
}

// Removes only the kind; a window already built stays in `m_windows`, and a later `CloseWindow`
// then frees it with delete.
void TModulVerwaltung::UnregisterWindowKind(int moduleNumber) { m_kinds.erase(moduleNumber); }

// True only when every window number of the module has a kind. `Open` does nothing otherwise.
bool TModulVerwaltung::Available(const TModulDef& module) const
{
    return std::all_of(module.windows.begin(), module.windows.end(),
                       [this](int number) { return m_kinds.count(number) > 0; });
}

bool TModulVerwaltung::Available(const QString& key) const
{
    const TModulDef* module = Find(key);
    return module && Available(*module);
}

// Open state is the menu's state and is kept apart from the windows; a module can be open while
// some of its windows are gone.
bool TModulVerwaltung::IsOpen(const QString& key) const { return m_open.contains(key); }

QObject* TModulVerwaltung::Window(int moduleNumber) const
{
    const auto it = m_windows.find(moduleNumber);
    // The `QPointer` turns null once the window object is destroyed, so this returns nullptr even
    // before `WindowDestroyed` erases the entry.
    return it == m_windows.end() ? nullptr : it->second.data();
}

void TModulVerwaltung::WindowDestroyed(int moduleNumber) { m_windows.erase(moduleNumber); }

// Keine never asks. Option asks only while the module's option flag is true, so `module.option`
// must be set for that kind, as `WithOption` and the list loop do. Immer always asks. A "no"
// answer returns false, and the caller then leaves the module as it is.
bool TModulVerwaltung::Confirm(Bestaetigung kind, const TModulDef& module, const QString& question) const
{
    if (kind == Bestaetigung::Keine || (kind == Bestaetigung::Option && !(Options().*module.option)))
        return true;
    QString text = Translate(question);
    if (module.listModule)
        text.replace(QLatin1String("%s"), GetShortCaption(module.windows.first()));
    return AskYesNo(text);
}

void TModulVerwaltung::Click(const QString& key)
{
    const TModulDef* module = Find(key);
    if (!module)
        return;
    if (IsOpen(key)) {
        if (Confirm(module->closeConfirm, *module, module->closeQuestion))
            Close(key);
    } else if (Confirm(module->openConfirm, *module, module->openQuestion)) {
        Open(key);
    }
}

// An unavailable module is left untouched: no status text, no state change and no windows. The
// first open text is shown before anything else. Text i, for i > 0, is shown only when window i
// does not exist yet. For Bestand, "Öffne Haltungstabelle" comes first, then "Öffne
// Schachttabelle" just before window 2 if it is missing. Opening a module that is already open
// brings its windows forward.
void TModulVerwaltung::Open(const QString& key)
{
    const TModulDef* module = Find(key);
    if (!module || !Available(*module))
        return;
    if (!module->openTexts.isEmpty())
        ShowStatus(module->openTexts.first(), 3);
    // Keeps the key once, so a later `removeAll` in `Close` clears the open state completely.
    if (!m_open.contains(key))
        m_open << key;
    // The state is reported before the windows are built.
    if (StateChanged)
        StateChanged(key, true);
    for (qsizetype i = 0; i < module->windows.size(); ++i) {
        const int number = module->windows[i];
        if (!Window(number) && i > 0 && i < module->openTexts.size())
            ShowStatus(module->openTexts[i], 3);
        OpenWindow(number);
    }
}

QObject* TModulVerwaltung::OpenWindow(int moduleNumber)
{
    const auto kind = m_kinds.find(moduleNumber);
    if (kind == m_kinds.end())
        return nullptr;
    // Opening the window whose close is still pending withdraws the request, so
    // `ProcessCloseRequest` will then do nothing.
    if (m_closeRequested && m_closeModule == moduleNumber)
        m_closeRequested = false;
    if (QObject* existing = Window(moduleNumber)) {
        if (kind->second.bringForward)
            kind->second.bringForward(existing);
        return existing;
    }
    // The result of `create` is stored as it is; if it is nullptr, `Window` reports no window and
    // the next call tries `create` again.
    QObject* window = kind->second.create(moduleNumber);
    m_windows[moduleNumber] = window;
    return window;
}

void TModulVerwaltung::CloseWindow(int moduleNumber)
{
    QObject* window = Window(moduleNumber);
    // The entry is erased before the window is closed, so `Window` no longer returns it while the
    // kind's close function runs.
    m_windows.erase(moduleNumber);
    if (!window)
        return;
    const auto kind = m_kinds.find(moduleNumber);
    // Without a registered kind or a close function, the window is simply deleted.
    if (kind != m_kinds.end() && kind->second.close)
        kind->second.close(window);
    else
        delete window;
}

// Runs whether or not the module is open: `StateChanged(false)` is always sent, and `CloseWindow`
// skips windows that do not exist. The first close text is shown first; text i, for i > 0, comes
// just before window i. For Zustandsbewertung, "Schließe ZBListe" precedes window 70 and "Schließe
// ZB Report" precedes window 77.
void TModulVerwaltung::Close(const QString& key)
{
    const TModulDef* module = Find(key);
    if (!module)
        return;
    if (!module->closeTexts.isEmpty())
        ShowStatus(module->closeTexts.first(), 3);
    m_open.removeAll(key);
    if (StateChanged)
        StateChanged(key, false);
    // The windows opened on their own depend on the module's windows
    // (the laterals follow the sections window): they go first.
    for (int number : module->alsoClose)
        CloseWindow(number);
    for (qsizetype i = 0; i < module->windows.size(); ++i) {
        if (i > 0 && i < module->closeTexts.size())
            ShowStatus(module->closeTexts[i], 3);
        CloseWindow(module->windows[i]);
    }
}

void TModulVerwaltung::CloseAll()
{
    // Each of these is closed even when it is not open, so each one reports a closed state.
    const char* order[] = {"MnuBestand", "MnuDIIN", "MnuSpuelplan", "MnuInspektionsplan", "MnuWartungsplan",
                           "MnuWasser", "MnuGas", "MnuFriedhof"};
    for (const char* key : order)
        Close(QString::fromLatin1(key));
    // All list modules, the abbreviation list and the lists of the
    // indirect dischargers.
    ShowStatus(QStringLiteral("Schließe Listenmodul"), 3);
    for (const TModulDef& m : m_defs) {
        if (m.listModule || m.key.startsWith(QLatin1String("MnuDIIN")) || m.key == QLatin1String("MnuKurzelliste")) {
            // Only modules that are open, or whose window still exists, are closed here.
            if (IsOpen(m.key) || Window(m.windows.first()))
                Close(m.key);
        }
    }
    const char* rest[] = {"MnuImportgruppe", "MnuTVBerichte", "MnuZwischenablage", "MnuAdressen",
                          "MnuKurzelliste", "MnuLiegenschaft", "MnuZustandsbewertung", "MnuZBEinstellung"};
    for (const char* key : rest)
        Close(QString::fromLatin1(key));
    // Set by the main window; when it is empty, the plan zoom dialog is not closed here.
    if (ClosePlanZoom)
        ClosePlanZoom();
    // No window is left to close, so a pending request is dropped.
    m_closeRequested = false;
}

// Only one request is kept: a second request before the idle handler runs replaces the number.
void TModulVerwaltung::RequestClose(int moduleNumber)
{
    m_closeRequested = true;
    m_closeModule = moduleNumber;
    if (IdleWanted)
        IdleWanted();
}

// Numbers 18, 29, 68 and 79 to 83 close their module without a question. List modules ask their
// close question, which depends on `cbListenmoduleSchliessen`. Number 107 closes only its window.
// Any other number is reported with its table name. Errors are shown instead of being passed on.
// The request is cleared in every case, including a "no" answer.
void TModulVerwaltung::ProcessCloseRequest()
{
    if (!m_closeRequested)
        return;
    const int number = m_closeModule;
    try {
        if (const TModulDef* module = ModuleClosing(number)) {
            if (!module->listModule || Confirm(module->closeConfirm, *module, module->closeQuestion))
                Close(module->key);
        } else if (number == 107) {
            CloseWindow(number);
        } else {
            ShowInfo(QStringLiteral("Unbekannter Fenstertyp in Processbefehle: ") + GetTableName(number));
        }
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler in Processbefehle: ") + e.message());
    } catch (const std::exception& e) {
        ShowInfo(QStringLiteral("Fehler in Processbefehle: ") + QString::fromUtf8(e.what()));
    }
    m_closeRequested = false;
}
