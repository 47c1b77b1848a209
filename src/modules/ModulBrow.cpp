/*
 * Builds a module's browse window: the framework window's status panel is replaced by a tab
 * control, and each AddSeite call adds one page to it with a navigator, four record buttons and a
 * grid over the page's query. Record actions go through function members that may be empty: Edit
 * and Loeschen for the main query, and edit and loeschen for each page. The main window's buttons
 * are hidden when their handler is empty, while a page button with no handler does nothing when
 * clicked. InitModul should come after the AddSeite calls, because it shows the lower panel only
 * when pages exist. SetInit stores a query and sort list so that InitWindow can run InitModul
 * later.
 */
#include "modules/ModulBrow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "records/DetailGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Only AppError is caught here; any other exception passes through to the caller. The status line
// is cleared first, so a progress text the action had set does not remain behind the message.
void ModulAktion(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        ShowStatus(QString(), 0);
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

TFModulBrow::TFModulBrow(const char* objectName, QWidget* parent) : TF(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    // The panel's old layout has to be deleted first: Qt does not install a new layout on a widget
    // that already has one.
    delete PanStatusleiste->layout();
    auto* layout = new QVBoxLayout(PanStatusleiste);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl = new QTabWidget(PanStatusleiste);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    layout->addWidget(PageControl);
}

TFModulBrow::~TFModulBrow()
{
    // Schliessen runs in the destructor, so it also runs for a window that is destroyed without
    // going through FormClose.
    if (Schliessen)
        Schliessen();
}

void TFModulBrow::AddSeite(const TModulSeite& seite)
{
    auto* page = new QWidget(PageControl);
    page->setObjectName(QStringLiteral("Tab") + seite.name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto* nav = new QWidget(page);
    nav->setObjectName(QStringLiteral("DBN") + seite.name);
    auto* navLayout = new QHBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    TQuery* q = seite.query;
    // The getter captures the query pointer, not the TModulSeite, so the query must outlive the
    // window.
    AddQueryNavigator(nav, nav->objectName(), [q]() -> TQuery& { return *q; });
    bar->addWidget(nav);
    bar->addSpacing(8);
    // The page's future position in m_seiten (the first page gets 0). The lambdas capture this
    // index, not a reference, so a later push_back that moves the vector's elements cannot leave
    // them dangling.
    const int index = int(m_seiten.size());
    const QByteArray name = seite.name.toLatin1();
    const std::pair<RecordAction, const char*> buttons[] = {{RecordAction::Neu, "Neu"},
                                                            {RecordAction::Bearbeiten, "Bearbeiten"},
                                                            {RecordAction::Ansehen, "Ansehen"},
                                                            {RecordAction::Loeschen, "Loeschen"}};
    for (const auto& [action, suffix] : buttons) {
        // With the page name "Pumpe", for example, the names are BitBtnPumpeNeu,
        // BitBtnPumpeBearbeiten, BitBtnPumpeAnsehen and BitBtnPumpeLoeschen.
        const QByteArray objectName = "BitBtn" + name + suffix;
        QToolButton* b = RecordButton(page, objectName.constData(), action, seite.titel);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, index, action] {
            switch (action) {
            case RecordAction::Neu: SeiteBearbeiten(index, QStringLiteral("NEU")); break;
            case RecordAction::Bearbeiten: SeiteBearbeiten(index, QStringLiteral("EDT")); break;
            case RecordAction::Ansehen: SeiteBearbeiten(index, QStringLiteral("VIEW")); break;
            // Only Loeschen reaches this branch, since the other three actions each have their own
            // case.
            default: SeiteLoeschen(index); break;
            }
        });
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* grid = new TDetailGrid(*seite.query, seite.name, seite.table, page);
    grid->Grid()->setObjectName(QStringLiteral("DBG") + seite.name);
    connect(grid->Grid(), &QAbstractItemView::doubleClicked, this,
            [this, index] { SeiteBearbeiten(index, QStringLiteral("VIEW")); });
    layout->addWidget(grid->Grid(), 1);
    PageControl->addTab(page, Translate(seite.titel));
    // Both vectors grow together, so the same index holds a page's data and its grid.
    m_seiten.push_back(seite);
    m_grids.push_back(grid);
    // The tab bar is shown only from the second page on; a single page shows without tabs.
    PageControl->tabBar()->setVisible(m_seiten.size() > 1);
}

void TFModulBrow::InitModul(int moduleNumber, TQuery* query, const std::vector<std::pair<QString, QString>>& sorts)
{
    InitBrowse(moduleNumber, query);
    // Sort entries are added only while the window has none, so a repeated InitModul does not add
    // them twice. SelectSort(0) selects the first entry in either case.
    if (SortCount() == 0) {
        for (const auto& [title, order] : sorts)
            AddSortEntry(Translate(title), order);
    }
    SelectSort(0);
    EnableQuickSearch(true);
    // A window over generated rows (the plans) has no record to make,
    // change or delete by hand: it offers no such button.
    for (QToolButton* button : {BitBtnNeu, BitBtnBearbeiten, BitBtnAnsehen})
        button->setVisible(bool(Edit));
    BitBtnLoeschen->setVisible(bool(Loeschen));
    if (!m_seiten.empty()) {
        // The lower panel gets a fixed height of 230 and is shown, with its menu entry checked,
        // only when there are pages.
        PanStatusleiste->setFixedHeight(230);
        PanStatusleiste->setVisible(true);
        MnuStatusleiste->setChecked(true);
    }
    // Koppeln runs after the sort has been selected and before cmbSortChange, which is the last
    // step.
    if (Koppeln)
        Koppeln();
    cmbSortChange();
}

void TFModulBrow::SetInit(TQuery* query, std::vector<std::pair<QString, QString>> sorts)
{
    m_initQuery = query;
    m_initSorts = std::move(sorts);
}

void TFModulBrow::InitWindow(int moduleNumber)
{
    // If SetInit was never called, InitWindow does nothing.
    if (m_initQuery)
        InitModul(moduleNumber, m_initQuery, m_initSorts);
}

void TFModulBrow::SeiteBearbeiten(int page, const QString& mode)
{
    // at() throws std::out_of_range for an index with no page.
    const TModulSeite& s = m_seiten.at(std::size_t(page));
    // A new record needs no current row. Edit and view first check the page's own query with
    // RecordAvailable: "EDT" is checked as Bearbeiten and any other mode as Ansehen.
    if (mode != QLatin1String("NEU") &&
        !RecordAvailable(s.query, mode == QLatin1String("EDT") ? RecordAction::Bearbeiten : RecordAction::Ansehen))
        return;
    if (s.edit)
        s.edit(mode);
}

void TFModulBrow::SeiteLoeschen(int page)
{
    const TModulSeite& s = m_seiten.at(std::size_t(page));
    if (s.loeschen)
        ModulAktion(s.loeschen);
}

void TFModulBrow::Neu1Click()
{
    if (Edit)
        Edit(QStringLiteral("NEU"));
}

void TFModulBrow::Bearbeiten1Click()
{
    if (Edit && RecordAvailable(Query(), RecordAction::Bearbeiten))
        Edit(QStringLiteral("EDT"));
}

void TFModulBrow::Ansehen1Click()
{
    if (Edit && RecordAvailable(Query(), RecordAction::Ansehen))
        Edit(QStringLiteral("VIEW"));
}

void TFModulBrow::Loeschen1Click()
{
    if (Loeschen)
        ModulAktion(Loeschen);
}

void TFModulBrow::FormClose()
{
    // The grid layouts are saved after the base class's FormClose has run.
    TF::FormClose();
    for (TDetailGrid* g : m_grids)
        g->SaveLayout();
}
