/*
 * Provides the browse windows for simple lists: each list module gets a TFListe bound to a query
 * found by module number, with a close button, a close menu entry, sorting from the list
 * definitions and a search window opened on demand. Module 5 adds a popup entry that passes the
 * street's sections to the graphics callback, and module 18 uses the address query.
 * RegisterListWindows registers every list module with the MDI area; ShowQueryRow refreshes a
 * window while keeping its row number.
 */
#include "records/liste_brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/DMDBListe.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "records/LISTE_SUCHEN.h"
#include "records/Liste.h"
#include "records/GrafikAufrufe.h"
#include "records/ModulNummern.h"
#include "records/ModulVerwaltung.h"
#include "records/liste_edt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>

TQuery* ListQueryOf(int moduleNumber)
{
    // Module 18 is not looked up among the list tables; its query is fixed.
    if (moduleNumber == 18)
        return &DMListe().QryAdressen;
    for (const TListTable& list : ListTables()) {
        // The first list table with this module wins; module 0 never matches, so it yields null.
        if (list.module == moduleNumber && moduleNumber != 0)
            return DMListe().ListQuery(list.table);
    }
    return nullptr;
}

TFListe::TFListe(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FListe"));
    BitBtnSchliessen = TileButton(PanTastenleiste, "BitBtnSchliessen", QString(), QStringLiteral("✕"),
                                  QColor(0x8a, 0x4a, 0x4a), Translate(QStringLiteral("Fenster schließen und entfernen")),
                                  20);
    if (auto* bar = qobject_cast<QHBoxLayout*>(PanTastenleiste->layout()))
        bar->addWidget(BitBtnSchliessen);
    connect(BitBtnSchliessen, &QToolButton::clicked, this, &TFListe::SchliessenClick);
    QAction* schliessen = PopupMenu->addAction(Translate(QStringLiteral("Schließen")));
    schliessen->setObjectName(QStringLiteral("MnuSchliessen"));
    connect(schliessen, &QAction::triggered, this, &TFListe::SchliessenClick);
}

void TFListe::InitWindow(int moduleNumber)
{
    TQuery* query = ListQueryOf(moduleNumber);
    // An unknown module cannot be shown without a query, so InitWindow fails instead of opening an
    // empty window.
    if (!query)
        throw AppError(QStringLiteral("interner Fehler 39 , OpenListmodul"));
    InitBrowse(moduleNumber, query);
    EnableQuickSearch(true);
    // Sort entries are added only when none exist yet, so a second InitWindow does not duplicate
    // them; module 68 gets none.
    if (moduleNumber != 68 && SortCount() == 0) {
        for (const auto& [title, order] : ListeSortierungen(Praefix()))
            AddSortEntry(title, order);
        SelectSort(0);
    }
    // Runs even when no entries were added, so the selected sort order is applied to the query.
    cmbSortChange();
}

void TFListe::PopupMenuPopup()
{
    TF::PopupMenuPopup();
    if (ModuleNumber() != 5)
        return;
    // The streets mark their sections in the coupled graphics.
    delete PopupMenu->findChild<QAction*>(QStringLiteral("MnuStrasseMarkieren"));
    auto* markieren = new QAction(Translate(QStringLiteral("Straße in Grafik markieren")), PopupMenu);
    markieren->setObjectName(QStringLiteral("MnuStrasseMarkieren"));
    connect(markieren, &QAction::triggered, this, &TFListe::StrasseMarkierenClick);
    const QList<QAction*> actions = PopupMenu->actions();
    // The entry goes before the sixth action; with five or fewer actions a null position appends
    // it at the end.
    PopupMenu->insertAction(actions.size() > 5 ? actions[5] : nullptr, markieren);
}

void TFListe::StrasseMarkierenClick()
{
    if (!Query() || Query()->IsEmpty())
        return;
    const QString id = Query()->FieldByName(QStringLiteral("ID")).AsString();
    const int sections = GetAnzahl(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM HALTUNG WHERE IDSTRASSE = ") + id);
    // A negative count falls through both branches and does nothing, as does a missing graphics
    // callback.
    if (sections == 0)
        ShowInfo(QStringLiteral("In dieser Straße sind keine Haltungen."));
    else if (sections > 0 && GrafikAufrufe().zeigeIds) {
        std::vector<int> haltungen;
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ID FROM HALTUNG WHERE IDSTRASSE = ") + id);
        // The IDs are collected with a second query over the same WHERE clause as the count.
        q.ForEachRow([&] { haltungen.push_back(int(q.Fields(0).AsInteger())); });
        GrafikAufrufe().zeigeIds(3, haltungen, Query()->FieldByName(QStringLiteral("NAME")).AsString().trimmed());
    }
}

void TFListe::SchliessenClick() { Modules().RequestClose(ModuleNumber()); }

void TFListe::ListeEdt(const QString& mode)
{
    if (!Query())
        return;
    // A new record, or an empty query, opens the editor without an ID; every other mode edits the
    // current record.
    const QString id = mode == QLatin1String("NEU") || Query()->IsEmpty()
                           ? QString()
                           : Query()->FieldByName(QStringLiteral("ID")).AsString();
    TFListe_Edt edt(this);
    edt.EditModal(ModuleNumber(), mode, this, id);
}

void TFListe::Suchen1Click()
{
    // The search window is created and initialised once and then only shown and raised again while
    // it exists.
    if (!Suchen) {
        Suchen = new TFListe_Suchen(this);
        Suchen->setAttribute(Qt::WA_DeleteOnClose);
        Suchen->InitSearch(ModuleNumber(), Query());
    }
    Suchen->show();
    Suchen->raise();
    Suchen->activateWindow();
}

void TFListe::Loeschen1Click()
{
    if (!RecordAvailable(Query(), RecordAction::Loeschen))
        return;
    if (ListeEintragLoeschen(*Query(), TableName(), DBG))
        ShowQueryRow(*this);
}

void ShowQueryRow(TF& window)
{
    // The row number is taken before QueryChanged and set back afterwards when the query is active
    // and the row is not negative, then the grid is synchronised.
    const int row = window.Query()->RecNo();
    window.QueryChanged();
    if (window.Query()->Active() && row >= 0)
        window.Query()->SetRecNo(row);
    window.SyncGrid();
}

void RegisterListWindows(QMdiArea* area)
{
    for (const TListTable& list : ListTables()) {
        if (list.module != 0)
            RegisterBrowseWindow(list.module, area, [] { return new TFListe; });
    }
    // Module 18 is registered separately because it has no entry among the list tables.
    RegisterBrowseWindow(18, area, [] { return new TFListe; });
}
