/*
 * Tests the standard message dialogs, the column dialog of the browse grid, and the edit and
 * search windows that belong to the import-group browser. These dialogs block in their own event
 * loop, so WhenDialogShown queues an action that runs inside that loop. It looks for the visible
 * dialog of the given type whose text contains a fragment. Each test drives buttons and fields,
 * then checks the answer returned, the grid or window state, and the settings written to the
 * fixture's ini files.
 */
#include "RecordsFixture.h"
#include "UiHelpers.h"

#include "base/QtMessages.h"
#include "records/ImpGruppe_Brow.h"
#include "records/QueryModel.h"
#include "records/StdDlg.h"
#include "records/StdEdtWin.h"
#include "records/StdSuchenWin.h"

#include <QHeaderView>
#include <QLabel>
#include "records/gridsort_Dlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Runs action on the visible message dialog whose text contains part.
template <class Dialog>
void WhenDialogShown(const QString& part, std::function<void(Dialog*)> action)
{
    // A zero-interval single shot runs once control reaches an event loop, here the blocking
    // dialog's own loop. If no matching dialog is visible yet, it schedules itself again.
    QTimer::singleShot(0, [part, action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = dynamic_cast<Dialog*>(w);
            // Matching on the text lets a nested dialog of the same type be told apart from the
            // one already open.
            if (dlg && dlg->isVisible() && dlg->Text().contains(part))
                return action(dlg);
        }
        WhenDialogShown<Dialog>(part, action);
    });
}

} // namespace

TEST_F(RecordsTest, MessageDialogsShowTheTextAnswerAndKeepTheirSettings)
{
    QtMessages handler;
    // The handler's info and yes/no calls are routed to the standard dialogs, so they show
    // TFStdDlg and TFStdDlgJN.
    handler.setDialogs(StdDlgShowInfo, StdDlgAskYesNo);
    QPoint outer, inner;
    WhenDialogShown<TFStdDlg>(QStringLiteral("außen"), [&](TFStdDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Information"));
        EXPECT_EQ(dlg->Memo->toPlainText(), QStringLiteral("außen\nzweite Zeile"));
        EXPECT_EQ(dlg->BitBtnOK->text(), QStringLiteral("OK"));
        EXPECT_EQ(TFStdDlgBase::Depth(), 1);
        outer = dlg->pos();
        // A message shown while this one is open is shifted by 10 pixels.
        WhenDialogShown<TFStdDlg>(QStringLiteral("innen"), [&](TFStdDlg* nested) {
            EXPECT_EQ(TFStdDlgBase::Depth(), 2);
            inner = nested->pos();
            nested->BitBtnOK->click();
        });
        StdDlgShowInfo(QStringLiteral("innen"));
        dlg->BitBtnOK->click();
    });
    // The "\r\n" in the text is shown as a single line break.
    handler.showInfo(QStringLiteral("außen\r\nzweite Zeile"));
    EXPECT_EQ(inner - outer, QPoint(10, 10));
    EXPECT_EQ(TFStdDlgBase::Depth(), 0);
    // Closing writes the font and the window width to the Optionen ini.
    EXPECT_EQ(ReadString("DLGFENSTERTEXT", "FONT", IniFiles().Optionen, ""), QStringLiteral("Arial,10,0,1,0,0,0,"));
    EXPECT_NE(ReadString("DLGFENSTER", "WINWIDTH", IniFiles().Optionen, ""), QString());

    for (const bool yes : {true, false}) {
        WhenDialogShown<TFStdDlgJN>(QStringLiteral("Weiter?"), [yes](TFStdDlgJN* dlg) {
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Frage"));
            EXPECT_EQ(dlg->BitBtnJa->text(), QStringLiteral("&Ja"));
            EXPECT_EQ(dlg->BitBtnNein->text(), QStringLiteral("&Nein"));
            (yes ? dlg->BitBtnJa : dlg->BitBtnNein)->click();
        });
        // askYesNo returns true for Ja and false for Nein. An empty title still gives "Frage".
        EXPECT_EQ(handler.askYesNo(QString(), QStringLiteral("Weiter?")), yes);
    }
}

TEST_F(RecordsTest, MessageDialogReminderSavingAndSoundSettings)
{
    // These are the sound settings of the information dialog: a waiting time of 3 and an interval
    // of 700 ms.
    WriteEntries(IniFiles().Optionen, {{"DLGFENSTERSOUND", "WARTEZEIT", "3"}, {"DLGFENSTERSOUND", "INTERVALL", "700"}});
    TFStdDlg dlg;
    dlg.SetText(QStringLiteral("Erinnerung"));
    dlg.show();
    EXPECT_TRUE(dlg.ReminderTimer()->isActive());
    // Showing the dialog starts the reminder at 65000 ms, while the stored interval stays at 700.
    EXPECT_EQ(dlg.ReminderTimer()->interval(), 65000);
    EXPECT_EQ(dlg.Settings().intervall, 700);

    const QString file = dir.file(QStringLiteral("Meldung.TXT"));
    // Saving writes the text with a CRLF line end and reports the file name.
    dlg.SaveTo(file);
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Datei erstellt: ") + file});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Erinnerung\r\n"));
    // A file in a missing folder cannot be written, so only an error message results.
    dlg.SaveTo(dir.file(QStringLiteral("fehlt/Meldung.TXT")));
    EXPECT_TRUE(messages.infos().last().startsWith(QStringLiteral("Fehler beim Schreiben: ")));

    // Accepting stops the reminder and writes the sound settings back unchanged.
    dlg.accept();
    EXPECT_FALSE(dlg.ReminderTimer()->isActive());
    EXPECT_EQ(ReadInteger("DLGFENSTERSOUND", "WARTEZEIT", IniFiles().Optionen, 0), 3);
    EXPECT_EQ(ReadInteger("DLGFENSTERSOUND", "INTERVALL", IniFiles().Optionen, 0), 700);
}

TEST_F(RecordsTest, ColumnDialogWritesTitleWidthColourAndAlignmentBack)
{
    TFImpGruppe_Brow w;
    w.InitWindow(29);
    const QString title = w.Model()->headerData(1, Qt::Horizontal).toString();
    const int width = w.DBG->horizontalHeader()->sectionSize(1);
    TFGridsort dlg;
    // Init fills one row per query field, with title, field name, width and alignment columns.
    dlg.Init(w);
    ASSERT_EQ(dlg.sg->rowCount(), w.Query()->FieldCount());
    EXPECT_EQ(dlg.sg->horizontalHeaderItem(TFGridsort::ColTitle)->text(), QStringLiteral("TitleCaption"));
    EXPECT_EQ(dlg.sg->item(1, TFGridsort::ColField)->text(), QStringLiteral("NAME"));
    dlg.sg->setCurrentCell(1, TFGridsort::ColTitle);
    // Row 1 can be moved forward. Row 0, checked below, cannot.
    EXPECT_TRUE(dlg.BitBtnNachVorne->isEnabled());
    dlg.sg->item(1, TFGridsort::ColTitle)->setText(QStringLiteral("Gruppenname"));
    dlg.sg->item(1, TFGridsort::ColWidth)->setText(QStringLiteral("222"));
    // The centred choice writes 2 into the row's alignment cell.
    dlg.rbZentriert->click();
    EXPECT_EQ(dlg.sg->item(1, TFGridsort::ColPosition)->text(), QStringLiteral("2"));
    // Aktualisieren applies the edited rows to the open grid while the dialog stays open.
    Click(&dlg, "BitBtnAktualisieren");
    EXPECT_EQ(w.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Gruppenname"));
    EXPECT_EQ(w.DBG->horizontalHeader()->sectionSize(1), 222);
    const auto alignment = Qt::Alignment(w.Model()->index(0, 1).data(Qt::TextAlignmentRole).toInt());
    EXPECT_TRUE(alignment & Qt::AlignHCenter);
    dlg.sg->setCurrentCell(0, TFGridsort::ColTitle);
    EXPECT_FALSE(dlg.BitBtnNachVorne->isEnabled());
    // For the numeric ID column, the right-aligned choice is the one checked.
    EXPECT_TRUE(dlg.rbRechts->isChecked()); // the ID column is a number

    // Abbruch gives the grid back what it had when the dialog opened.
    Click(&dlg, "BitBtnAbbruch");
    EXPECT_EQ(w.Model()->headerData(1, Qt::Horizontal).toString(), title);
    EXPECT_EQ(w.DBG->horizontalHeader()->sectionSize(1), width);
    EXPECT_FALSE(Qt::Alignment(w.Model()->index(0, 1).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHCenter);

    // Übernehmen keeps what was taken.
    TFGridsort again;
    again.Init(w);
    again.sg->item(1, TFGridsort::ColTitle)->setText(QStringLiteral("Gruppenname"));
    // Übernehmen applies the edited rows and keeps them.
    Click(&again, "BitBtnUebernehmen");
    EXPECT_EQ(w.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Gruppenname"));
}

TEST_F(RecordsTest, EditAndSearchWindowsKeepTheirPlaceAndOptions)
{
    TFImpGruppe_Brow w;
    w.InitWindow(29);
    {
        TFStdEdt edt;
        // This opens record 101 of module 29 for editing. The status text is sent while the window
        // is being prepared.
        edt.InitEdit(29, QStringLiteral("EDT"), &w, 0, QStringLiteral("101"));
        EXPECT_EQ(edt.windowTitle(), QStringLiteral("Importgruppe Datensatz bearbeiten"));
        EXPECT_EQ(messages.texts(QStringLiteral("status")).last(), QStringLiteral("Bereite Editierfenster vor ..."));
        WhenShown<TFStdEdt>([](TFStdEdt* e) { Click(e, "BitBtnSpeichern"); });
        edt.exec();
        EXPECT_TRUE(edt.Saved());
        edt.setGeometry(30, 40, 500, 300);
        // Saving the position writes the window geometry to the "IMPGRUPPEEDT" section of the
        // Fenster ini.
        edt.SaveEditPosition();
        WhenShown<TFStdEdt>([](TFStdEdt* e) { Click(e, "BitBtnAbbruch"); });
        edt.exec();
        EXPECT_FALSE(edt.Saved());
    }
    EXPECT_EQ(ReadInteger("IMPGRUPPEEDT", "WINWIDTH", IniFiles().Fenster, 0), 500);

    {
        // Never placed: centred, whole on the screen; afterwards at its place.
        TFStdSuchen first(&w);
        first.InitSearch(29, w.Query());
        const QRect screen = first.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(first.geometry()));
        // A window with no stored place is centred on the available screen, allowing 30 pixels of
        // difference.
        EXPECT_LE((first.geometry().center() - screen.center()).manhattanLength(), 30);
        first.setGeometry(60, 70, 600, first.height());
        // Abbruch stores the moved geometry, so the next search window opens at 60,70.
        first.BitBtnAbbruchClick();
    }
    TFStdSuchen search(&w);
    search.InitSearch(29, w.Query());
    EXPECT_EQ(search.geometry().topLeft(), QPoint(60, 70));
    // The direction defaults to downwards, and the window stays on top of the browser.
    EXPECT_TRUE(search.rbtnNachUnten->isChecked());
    EXPECT_TRUE(search.windowFlags() & Qt::WindowStaysOnTopHint);
    search.rbtnNachOben->setChecked(true);
    search.cbVonOben->setChecked(true);
    // Starting the search shows the running status.
    search.BitBtnSuchenClick();
    EXPECT_EQ(search.PanStatus->text(), QStringLiteral("Suche läuft ..."));
    search.BitBtnAbbruchClick();
    // The direction and start options are stored as "1" or "0" in the "LISTESUCHEN_<window>"
    // section.
    EXPECT_EQ(ReadString("LISTESUCHEN_IMPGRUPPE", "NACHOBEN", IniFiles().Suchen, ""), QStringLiteral("1"));
    EXPECT_EQ(ReadString("LISTESUCHEN_IMPGRUPPE", "NACHUNTEN", IniFiles().Suchen, ""), QStringLiteral("0"));
    EXPECT_EQ(ReadString("LISTESUCHEN_IMPGRUPPE", "VONOBEN", IniFiles().Suchen, ""), QStringLiteral("1"));
}
