/*
 * Drives the import-group browse window (module 29) through its real widgets. The tests cover its
 * rows, orders, filters, navigation, double-click, rejected SQL, grid-layout storage, closing and
 * reopening through the module management, the sort dialog, quick search and the record buttons'
 * style on narrow frames. TestWindow overrides the four record handlers with counters, so clicks
 * and options can be checked without any edit window opening. Settings are checked by reading the
 * fixture's ini files after SaveBrowseSettings, FormClose or a module close, and the message
 * recorder stands in for any dialog.
 */
#include "RecordsFixture.h"
#include "UiHelpers.h"

#include "records/ModulVerwaltung.h"
#include "records/ImpGruppe_Brow.h"
#include "records/QueryModel.h"
#include "records/Sortierung_Dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The import-group window with counters in place of the record handlers.
class TestWindow : public TFImpGruppe_Brow {
public:
    // These counters are raised by the overrides below, and tests reset them before each check.
    int neu = 0, bearbeiten = 0, ansehen = 0, loeschen = 0;

protected:
    void Neu1Click() override { ++neu; }
    void Bearbeiten1Click() override { ++bearbeiten; }
    void Ansehen1Click() override { ++ansehen; }
    void Loeschen1Click() override { ++loeschen; }
};

QString Cell(const TF& w, int row, const QString& field)
{
    // The field name is turned into a column through the query's FieldIndex, and the text is read
    // as the grid model shows it in that row.
    return w.Model()->index(row, w.Query()->FieldIndex(field)).data().toString();
}

} // namespace

TEST_F(RecordsTest, ImportGroupWindowShowsItsRowsWithDefaultOrdersAndTheFilterAlle)
{
    TestWindow w;
    // InitWindow loads module 29's definition, opens the query and fills the sort and filter
    // boxes.
    w.InitWindow(29);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Importgruppe"));
    EXPECT_EQ(w.WindowName(), QStringLiteral("IMPGRUPPE"));
    EXPECT_EQ(w.Praefix(), QStringLiteral("IMP"));
    EXPECT_EQ(w.Model()->rowCount(), Rows());
    // With no sort ini, the window starts with four orders, the first of which is current.
    EXPECT_EQ(w.cmbSort->count(), 4);
    EXPECT_EQ(w.cmbSort->currentText(), QStringLiteral("Name"));
    EXPECT_EQ(w.cmbSort->toolTip(), QStringLiteral("Daten sortieren nach :  Name"));
    EXPECT_EQ(w.cmbStdSelect->currentText(), QStringLiteral("alle"));
    // The filter falls back to "alle", and its fragment becomes the query's where line.
    EXPECT_EQ(GetWhere(*w.Query()), QStringLiteral("IMP.ID >=0 AND"));
    EXPECT_EQ(w.Query()->SQL.last(), QStringLiteral("IMP.NAME ASCENDING"));

    // Another order through the popup's generated submenu.
    w.PopupMenuPopup();
    ASSERT_EQ(w.MnuSortieren->actions().size(), 4);
    EXPECT_EQ(w.MnuSortieren->actions()[3]->objectName(), QStringLiteral("MnuDatenSortieren4"));
    EXPECT_EQ(w.MnuFilter->actions().size(), 1);
    w.MnuSortieren->actions()[3]->trigger();
    EXPECT_EQ(w.cmbSort->currentIndex(), 3);
    // The fourth order puts the row with ID 100 + ExtraGroups - 1 first, which shows the order was
    // really applied.
    EXPECT_EQ(Cell(w, 0, QStringLiteral("ID")), QString::number(100 + ExtraGroups - 1));

    // Navigation moves the query and the grid together.
    w.First();
    w.MoveBy(10);
    EXPECT_EQ(w.Query()->RecNo(), 10);
    EXPECT_EQ(w.DBG->currentIndex().row(), 10);
    w.MoveBy(-10);
    w.Prior();
    EXPECT_EQ(w.Query()->RecNo(), 0);
    w.Last();
    EXPECT_EQ(w.DBG->currentIndex().row(), Rows() - 1);
}

TEST_F(RecordsTest, EditAndViewNeedARecordDoubleClickFollowsTheOption)
{
    TestWindow w;
    w.InitWindow(29);
    struct Case {
        int option;
        int neu, bearbeiten, ansehen;
        QStringList infos;
    };
    // Each case gives the GRIDDBLCLICK option and the counts and messages it must cause. Option 7
    // lies outside the known options, so it only reports an internal error.
    const Case cases[] = {
        {0, 0, 0, 1, {}},
        {1, 0, 1, 0, {}},
        {2, 1, 0, 0, {}},
        {3, 0, 0, 0, {}},
        {7, 0, 0, 0, {"interner Fehler 50, unbekannte Fensterart"}},
    };
    for (const Case& c : cases) {
        w.neu = w.bearbeiten = w.ansehen = 0;
        messages.clear();
        Options().GRIDDBLCLICK = c.option;
        w.DBGDblClick();
        EXPECT_EQ(std::tuple(w.neu, w.bearbeiten, w.ansehen), std::tuple(c.neu, c.bearbeiten, c.ansehen)) << c.option;
        EXPECT_EQ(messages.infos(), c.infos) << c.option;
    }

    // Without a record (an empty filter) Edit and View refuse; New works.
    Exec(QStringLiteral("DELETE FROM IMPGRUPPE"));
    // Refreshing reopens the query, so the grid model loses the deleted rows.
    w.MnuUpdateQryClick();
    ASSERT_EQ(w.Model()->rowCount(), 0);
    messages.clear();
    w.neu = w.bearbeiten = w.ansehen = 0;
    // Edit and View check for a current record before calling their handler, while New needs no
    // record at all.
    w.BitBtnBearbeiten->click();
    w.BitBtnAnsehen->click();
    w.BitBtnNeu->click();
    EXPECT_EQ(messages.infos(), (QStringList{"Kein Datensatz zum Bearbeiten vorhanden.", "Kein Datensatz zum Ansehen vorhanden."}));
    EXPECT_EQ(std::tuple(w.neu, w.bearbeiten, w.ansehen), std::tuple(1, 0, 0));
    // A closed query counts as having no record as well.
    w.Query()->Close();
    w.BitBtnAnsehen->click();
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Kein Datensatz zum Ansehen vorhanden."));
}

TEST_F(RecordsTest, AFilterTheDatabaseRejectsKeepsThePreviousDataAndShowsWhy)
{
    // Filters keep the order they are written in, and no LastIndex is stored, so "Große" is
    // selected at start.
    WriteString(QStringLiteral("IMPGRUPPE_SELECTVALUES"), QStringLiteral("Große"), IniFiles().Selektieren,
                QStringLiteral("IMP.ID >= 200 AND"));
    WriteString(QStringLiteral("IMPGRUPPE_SELECTVALUES"), QStringLiteral("kaputt"), IniFiles().Selektieren,
                QStringLiteral("IMP.GIBTSNICHT = 1 AND"));
    TestWindow w;
    w.InitWindow(29);
    EXPECT_EQ(w.cmbStdSelect->currentText(), QStringLiteral("Große"));
    const int rows = w.Model()->rowCount();
    // Only the rows with ID 200 or more pass this filter.
    EXPECT_EQ(rows, 100 + ExtraGroups - 200);
    messages.clear();

    w.SelectFilter(1);
    // The filter is applied only when the change handler runs. Selecting an entry alone does not
    // apply it.
    w.cmbStdSelectChange();
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(
        QStringLiteral("Fehler beim Umsetzen der Where Klausel: IMP.GIBTSNICHT = 1 AND")));
    // After the database rejects the filter, the previous query is active again with the same
    // rows, and the box and where line return to "Große".
    EXPECT_TRUE(w.Query()->Active());
    EXPECT_EQ(w.Model()->rowCount(), rows);
    EXPECT_EQ(w.cmbStdSelect->currentText(), QStringLiteral("Große"));
    EXPECT_EQ(GetWhere(*w.Query()), QStringLiteral("IMP.ID >= 200 AND"));

    // A rejected order likewise.
    messages.clear();
    // The new order names a column that does not exist, so applying it fails the same way and the
    // box goes back to "Name".
    w.AddSortEntry(QStringLiteral("kaputt"), QStringLiteral("IMP.GIBTSNICHT"));
    w.SelectSort(w.SortCount() - 1);
    w.cmbSortChange();
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler beim Umsetzen der Sortierung: ")));
    EXPECT_EQ(w.Model()->rowCount(), rows);
    EXPECT_EQ(w.cmbSort->currentText(), QStringLiteral("Name"));
}

TEST_F(RecordsTest, GridLayoutIsReadAndWrittenOnlyWithTheOptionAndWidthsAreCut)
{
    WriteEntries(IniFiles().DBGrid, {{"IMPGRUPPEGRID", "ColCount", "1"},
                                     {"IMPGRUPPEGRID", "Fieldname0", "NAME"},
                                     {"IMPGRUPPEGRID", "TitleCaption0", "Gruppe"},
                                     {"IMPGRUPPEGRID", "Width0", "800"}});
    // The bytes of the DBGrid file are kept here, so any write during the run can be detected.
    const QByteArray stored = [] {
        QFile f(IniFiles().DBGrid);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const int name = 1; // NAME is the second field of IMP.*
    {
        // Without GridLaden the stored layout is neither applied nor written back: the width stays
        // uncut and the file stays byte for byte the same.
        Options().GridLaden = false;
        TestWindow w;
        w.InitWindow(29);
        EXPECT_NE(w.DBG->horizontalHeader()->sectionSize(name), 550);
        EXPECT_EQ(w.DBG->horizontalHeader()->visualIndex(name), 1);
        w.SaveBrowseSettings();
        QFile f(IniFiles().DBGrid);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), stored);
    }
    Options().GridLaden = true;
    TestWindow w;
    w.InitWindow(29);
    // With the option, the stored width 800 is cut to 550. NAME moves to the first visual position
    // because Fieldname0 names it, and its title becomes "Gruppe".
    EXPECT_EQ(w.DBG->horizontalHeader()->sectionSize(name), 550);
    EXPECT_EQ(w.DBG->horizontalHeader()->visualIndex(name), 0);
    EXPECT_EQ(w.Model()->headerData(name, Qt::Horizontal).toString(), QStringLiteral("Gruppe"));
    w.SaveBrowseSettings();
    // Saving writes one entry per query field. The grid colour is DefaultGridColor, because the
    // stored section had no DBGColor.
    EXPECT_EQ(ReadInteger("IMPGRUPPEGRID", "ColCount", IniFiles().DBGrid, 0), w.Query()->FieldCount());
    EXPECT_EQ(ReadString("IMPGRUPPEGRID", "Fieldname0", IniFiles().DBGrid, ""), QStringLiteral("NAME"));
    EXPECT_EQ(ReadInteger("IMPGRUPPEGRID", "DBGColor", IniFiles().DBGrid, 0), DefaultGridColor);

    // A refresh keeps row, column and layout.
    w.Query()->SetRecNo(42);
    // SyncGrid moves the grid's current row to the query record set just before, so the refresh
    // has a row to keep.
    w.SyncGrid();
    w.DBG->setSelectedColumn(name);
    w.MnuUpdateQryClick();
    EXPECT_EQ(w.Query()->RecNo(), 42);
    EXPECT_EQ(w.DBG->currentIndex().row(), 42);
    EXPECT_EQ(w.DBG->selectedColumn(), name);
    EXPECT_EQ(w.DBG->horizontalHeader()->sectionSize(name), 550);
}

TEST_F(RecordsTest, SettingsOfTheWindowSurviveClosingAndOpeningTheModule)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // This registers the record windows with the MDI area, so opening a module adds a subwindow
    // there.
    RegisterRecordWindows(&area);
    Modules().Open(QStringLiteral("MnuImportgruppe"));
    auto* w = qobject_cast<TF*>(Modules().Window(29));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(w->Query()->Active());

    // Sort index 2 and the hidden toolbar are the settings that must come back after reopening.
    w->SelectSort(2);
    w->cmbSortChange();
    w->MnuTastenleiste->trigger(); // toolbar off
    EXPECT_FALSE(w->PanTastenleiste->isVisibleTo(w));
    // The window's own close button asks the module management.
    area.subWindowList().first()->close();
    EXPECT_TRUE(Modules().CloseRequested());
    EXPECT_EQ(Modules().RequestedModule(), 29);
    Modules().Close(QStringLiteral("MnuImportgruppe"));
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(Query().Active());
    // Closing stores the sort index, the filter index, the number of orders, the toolbar state and
    // the grid font.
    EXPECT_EQ(ReadInteger("LastIndex", "IMPGRUPPE", IniFiles().Sortieren, -1), 2);
    EXPECT_EQ(ReadInteger("LastIndex", "IMPGRUPPE", IniFiles().Selektieren, -1), 0);
    EXPECT_EQ(ReadInteger("IMPGRUPPE_Sort", "AnzahlSortierungen", IniFiles().Sortieren, -1), 4);
    EXPECT_EQ(ReadString("IMPGRUPPE", "TASTENLEISTE", IniFiles().Fenster, ""), QStringLiteral("0"));
    EXPECT_EQ(ReadString("IMPGRUPPE", "GridFont", IniFiles().Fenster, ""), QStringLiteral("Arial,10,0,1,0,0,0,"));

    Modules().Open(QStringLiteral("MnuImportgruppe"));
    w = qobject_cast<TF*>(Modules().Window(29));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbSort->currentIndex(), 2);
    // Sort index 2 is applied on reopening, so the query's order is IMP.ID ASCENDING again.
    EXPECT_EQ(w->Query()->SQL.last(), QStringLiteral("IMP.ID ASCENDING"));
    EXPECT_FALSE(w->PanTastenleiste->isVisibleTo(w));
    Modules().Close(QStringLiteral("MnuImportgruppe"));
    // The registration made for this test is removed before the area goes out of scope.
    Modules().UnregisterWindowKind(29);
}

TEST_F(RecordsTest, SortDialogAppendsANewTwoTermOrderWhichTheWindowApplies)
{
    TestWindow w;
    w.InitWindow(29);
    w.SelectSort(1);
    w.cmbSortChange();
    // The action runs once the modal dialog is shown, and the dialog's list follows the window's
    // current order (row 1).
    WhenShown<TFSortierung_Dlg>([](TFSortierung_Dlg* dlg) {
        EXPECT_EQ(dlg->LstSortierungen->count(), 4);
        EXPECT_EQ(dlg->LstSortierungen->currentRow(), 1);
        // Neu switches to the second page with the default title "neuer Eintrag".
        Click(dlg, "BitBtnNeu");
        EXPECT_EQ(dlg->PageControl->currentIndex(), 1);
        EXPECT_EQ(dlg->EdtBezeichnung->text(), QStringLiteral("neuer Eintrag"));
        // Adding without a marked field only says so.
        dlg->LstFelder->setCurrentRow(-1);
        // With no row marked, Hinzufügen only shows the info message, which is checked once the
        // dialog has returned.
        Click(dlg, "BitBtnHinzufuegen");
        const auto pick = [dlg](const QString& title) {
            const auto items = dlg->LstFelder->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << title.toStdString();
            dlg->LstFelder->setCurrentItem(items.first());
        };
        // Neither the type nor the ID are offered.
        EXPECT_TRUE(dlg->LstFelder->findItems(QStringLiteral("IMPGRUPPE->Typ"), Qt::MatchExactly).isEmpty());
        EXPECT_TRUE(dlg->LstFelder->findItems(QStringLiteral("IMPGRUPPE->ID"), Qt::MatchExactly).isEmpty());
        pick(QStringLiteral("IMPGRUPPE->Beschreibung"));
        Click(dlg, "BitBtnHinzufuegen");
        pick(QStringLiteral("IMPGRUPPE->Randbedingung"));
        dlg->rbAbsteigend->setChecked(true);
        // The second term is descending, and its list text gets " absteigend".
        Click(dlg, "BitBtnHinzufuegen");
        EXPECT_EQ(dlg->LstErgebnis->count(), 2);
        EXPECT_EQ(dlg->LstErgebnis->item(1)->text(), QStringLiteral("IMPGRUPPE->Randbedingung absteigend"));
        dlg->EdtBezeichnung->setText(QStringLiteral("Beschreibung, neueste zuerst"));
        Click(dlg, "BitBtnUebernehmen");
    });
    w.MnuSortierreihenfolgeDefinierenClick();
    EXPECT_EQ(messages.infos(), QStringList{"Bitte erst das Feld markieren, nach dem sortiert werden soll."});
    // The new order is appended as the fifth entry and applied. The entry at index 1 keeps its
    // title.
    ASSERT_EQ(w.cmbSort->count(), 5);
    EXPECT_EQ(w.cmbSort->currentIndex(), 4);
    EXPECT_EQ(w.cmbSort->itemText(1), QStringLiteral("Name invers")); // the selected one stays
    EXPECT_EQ(w.Query()->SQL.last(), QStringLiteral("IMP.NAMELANG ASCENDING,IMP.ZBRBF DESCENDING"));
    EXPECT_EQ(w.Model()->rowCount(), Rows());

    // Abbruch leaves the window's orders as they were, after Ändern and
    // after Löschen alike: the box names the order of the data, and that
    // order is the one kept.
    const QString order = w.Query()->SQL.last();
    // This checks that the box, the query order and the stored sort settings match the state after
    // the dialog above. It also saves and closes the form, so the stored LastIndex and count can
    // be read.
    const auto unchanged = [&] {
        ASSERT_EQ(w.cmbSort->count(), 5);
        EXPECT_EQ(w.cmbSort->currentIndex(), 4);
        EXPECT_EQ(w.cmbSort->itemText(0), QStringLiteral("Name"));
        EXPECT_EQ(w.Query()->SQL.last(), order);
        w.SaveBrowseSettings();
        w.FormClose();
        EXPECT_EQ(ReadInteger("LastIndex", "IMPGRUPPE", IniFiles().Sortieren, -1), 4);
        EXPECT_EQ(ReadInteger("IMPGRUPPE_Sort", "AnzahlSortierungen", IniFiles().Sortieren, -1), 5);
    };
    // Ändern followed by deleting a term, and then Abbruch, must leave the orders untouched.
    WhenShown<TFSortierung_Dlg>([](TFSortierung_Dlg* dlg) {
        dlg->LstSortierungen->setCurrentRow(1);
        Click(dlg, "BitBtnAendern");
        Click(dlg, "BitBtnTermLoeschen");
        Click(dlg, "BitBtnAbbruch");
    });
    w.MnuSortierreihenfolgeDefinierenClick();
    unchanged();
    // The recorder answers yes to the next question containing this text. allQuestionsAsked then
    // confirms the question was actually asked.
    messages.expectQuestion(QStringLiteral("diesen Sortierungsbegriff zu löschen"), true);
    WhenShown<TFSortierung_Dlg>([](TFSortierung_Dlg* dlg) {
        dlg->LstSortierungen->setCurrentRow(0);
        Click(dlg, "BitBtnLoeschen");
        EXPECT_EQ(dlg->LstSortierungen->count(), 4);
        Click(dlg, "BitBtnAbbruch");
    });
    w.MnuSortierreihenfolgeDefinierenClick();
    EXPECT_TRUE(messages.allQuestionsAsked());
    unchanged();

    // Übernehmen takes a deletion without an order being built.
    messages.expectQuestion(QStringLiteral("diesen Sortierungsbegriff zu löschen"), true);
    WhenShown<TFSortierung_Dlg>([](TFSortierung_Dlg* dlg) {
        dlg->LstSortierungen->setCurrentRow(0);
        Click(dlg, "BitBtnLoeschen");
        Click(dlg, "BitBtnUebernehmen");
    });
    w.MnuSortierreihenfolgeDefinierenClick();
    EXPECT_TRUE(messages.allQuestionsAsked());
    // Deleting the first entry and taking it shortens the list to four, and "Name invers" moves to
    // the front. The applied order moves from index 4 to 3, and the query order stays the same.
    ASSERT_EQ(w.cmbSort->count(), 4);
    EXPECT_EQ(w.cmbSort->itemText(0), QStringLiteral("Name invers"));
    EXPECT_EQ(w.cmbSort->currentIndex(), 3);
    EXPECT_EQ(w.Query()->SQL.last(), order);
}

TEST_F(RecordsTest, QuickSearchAndInfoOfTheWindow)
{
    TestWindow w;
    w.InitWindow(29);
    EXPECT_TRUE(w.MnuSchnellsuche->isEnabled());
    w.MnuSchnellsuche->trigger();
    EXPECT_FALSE(w.EdtSchnellsuche->isHidden());
    // Quick search looks in the selected grid column, and column 1 is NAME.
    w.DBG->setSelectedColumn(1);
    w.EdtSchnellsuche->setText(QString());
    // The typed text is searched as it is entered. The record moves to the first name starting
    // with "import 25", regardless of case.
    QTest::keyClicks(w.EdtSchnellsuche, QStringLiteral("import 25"));
    EXPECT_EQ(Cell(w, w.Query()->RecNo(), QStringLiteral("NAME")), QStringLiteral("Import 250"));

    // The info lines go to the message log, laid out as BrowseInfoLines produces them.
    w.MnuInfoClick();
    const QStringList log = messages.logLines();
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log[0], QStringLiteral("Modul: Importgruppe"));
    EXPECT_EQ(log[2], QStringLiteral("Anzahl im aktuellen Filter: ") + QString::number(Rows()));
}

TEST_F(RecordsTest, ANarrowWindowShowsItsRecordButtonsAsIconsAndWiderAgainWithCaptions)
{
    QMdiArea area;
    area.resize(1300, 500);
    area.show();
    auto* w = new TestWindow;
    // The window is placed in an MDI frame, because the button style follows the frame's width.
    QMdiSubWindow* frame = area.addSubWindow(w);
    w->InitWindow(29);
    frame->show();
    const auto style = [&](int width) {
        frame->resize(width, 400);
        // Events are processed so the resize reaches the window before the style is read.
        QApplication::processEvents();
        return w->BitBtnNeu->toolButtonStyle();
    };
    EXPECT_EQ(style(1250), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(style(600), Qt::ToolButtonIconOnly);
    // The caption is kept while only the icon is shown, so widening the frame brings the text
    // back.
    EXPECT_EQ(w->BitBtnNeu->text(), QStringLiteral("Neu"));
    EXPECT_EQ(style(1250), Qt::ToolButtonTextBesideIcon);
}
