#include "RecordsFixture.h"
#include "UiHelpers.h"

#include "base/IniFile.h"
#include "records/FelderUberschreiben.h"
#include "records/LISTE_SUCHEN.h"
#include "records/Select2_Dlg.h"
#include "records/Liste.h"
#include "records/ModulNummern.h"
#include "records/ModulVerwaltung.h"
#include "records/QueryModel.h"
#include "records/liste_brow.h"
#include "records/liste_edt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QLineEdit>
#include <QMdiArea>

namespace {

// The lookup list windows registered in an MDI area; the list queries
// are closed and put back after each test.
class ListeFensterTest : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        for (TQuery* q : DMListe().Queries())
            m_saved.push_back(q->SQL);
        RegisterListWindows(&area);
    }
    void TearDown() override
    {
        Modules().CloseAll();
        std::size_t i = 0;
        for (TQuery* q : DMListe().Queries()) {
            q->Close();
            q->SQL = m_saved[i++];
        }
        RecordsTest::TearDown();
    }

    TFListe* OpenList(int number)
    {
        Modules().Open(QStringLiteral("MnuListe%1").arg(number));
        return qobject_cast<TFListe*>(Modules().Window(number));
    }
    // Stands the window on the row of the material with the name.
    void Auf(TFListe* w, const QString& name)
    {
        ASSERT_TRUE(w->Query()->Locate(QStringLiteral("NAME"), name));
        w->SyncGrid();
    }

    QMdiArea area;

private:
    std::vector<QStringList> m_saved;
};

} // namespace

TEST_F(ListeFensterTest, EveryListItemOpensItsListWithTheDefaultOrders)
{
    for (const TListTable& list : ListTables()) {
        if (list.module == 0)
            continue;
        const QString key = QStringLiteral("MnuListe%1").arg(list.module);
        ASSERT_TRUE(Modules().Available(key)) << key.toStdString();
        TFListe* w = OpenList(list.module);
        ASSERT_NE(w, nullptr) << key.toStdString();
        EXPECT_EQ(w->TableName().toUpper(), list.table);
        EXPECT_TRUE(w->Query()->Active()) << key.toStdString();
        EXPECT_EQ(w->Model()->rowCount(), Count(list.table + QStringLiteral(" WHERE ID >= 0"))) << key.toStdString();
        EXPECT_EQ(w->cmbSort->count(), 6) << key.toStdString();
        EXPECT_EQ(w->cmbSort->currentText(), QStringLiteral("Schlüssel"));
        EXPECT_TRUE(w->Query()->SQL.last().endsWith(QStringLiteral(".SCHLUESSEL ASCENDING"))) << key.toStdString();
        Modules().Close(key);
        EXPECT_EQ(Modules().Window(list.module), nullptr);
    }
    // The addresses open in the same window.
    Modules().Open(QStringLiteral("MnuAdressen"));
    EXPECT_NE(qobject_cast<TFListe*>(Modules().Window(18)), nullptr);
}

TEST_F(ListeFensterTest, SystemEntriesAndReferencedEntriesAreNotDeleted)
{
    TFListe* w = OpenList(6);
    ASSERT_NE(w, nullptr);
    // A supplied entry, even unused.
    Auf(w, QStringLiteral("Stz"));
    w->BitBtnLoeschenClick();
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden."));

    // A user's entry that sections and manholes refer to.
    Exec(QStringLiteral("INSERT INTO MATERIAL (ID, NAME, NAMELANG, SCHLUESSEL, IDTYP, IDIMPGRUPPE) "
                        "VALUES (500, 'Guss', 'Gusseisen', 500, 2, 2)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (1, 'H1', 500)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (2, 'H2', 500)"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH, IDMATERIAL) VALUES (1, 'S1', 500)"));
    w->MnuUpdateQryClick();
    Auf(w, QStringLiteral("Guss"));
    messages.expectQuestion(QStringLiteral("Es wird nun der Listeneintrag gelöscht:\r\nGuss\r\n"), true);
    w->BitBtnLoeschenClick();
    EXPECT_TRUE(messages.allQuestionsAsked());
    const QStringList log = messages.logLines();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Die aktuelle Liste ist mit Tabelle verknüpft: HALTUNG         und es existieren hier noch 2 Einträge.")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Die aktuelle Liste ist mit Tabelle verknüpft: SCHACHT         und es existieren hier noch 1 Einträge.")));
    EXPECT_EQ(log.last(), QStringLiteral("Der Listeneintrag konnte nicht gelöscht werden."));
    EXPECT_EQ(Count(QStringLiteral("MATERIAL WHERE ID = 500")), 1);

    // Unused: deleted after the second question, the window on the following row.
    Exec(QStringLiteral("DELETE FROM HALTUNG"));
    Exec(QStringLiteral("DELETE FROM SCHACHT"));
    messages.clear();
    messages.expectQuestion(QStringLiteral("Es wird nun der Listeneintrag gelöscht"), true);
    messages.expectQuestion(QStringLiteral("Der Listeneintrag wird nicht benutzt. Er kann daher gelöscht werden.\nWollen Sie den Listeneintrag \nName: Guss\n"
                                           "Bezeichnung: Gusseisen\njetzt löschen ?"),
                            true);
    w->BitBtnLoeschenClick();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(Count(QStringLiteral("MATERIAL WHERE ID = 500")), 0);
    EXPECT_TRUE(messages.logLines().isEmpty());
}

TEST_F(ListeFensterTest, NewAndChangedEntriesFromTheEditWindow)
{
    TFListe* w = OpenList(7);
    ASSERT_NE(w, nullptr);
    const int next = Value(QStringLiteral("SELECT MAX(SCHLUESSEL) FROM KANALART")).toInt() + 1;
    const int nextId = Value(QStringLiteral("SELECT MAX(ID) FROM KANALART")).toInt() + 1;
    {
        TFListe_Edt edt(w);
        edt.InitEdit(7, QStringLiteral("NEU"), w, 0, QString());
        EXPECT_EQ(edt.windowTitle(), GetWindowCaption(7, QStringLiteral("NEU")));
        EXPECT_EQ(edt.EdtSchluessel->text(), QString::number(next));
        EXPECT_EQ(edt.EdtZBRBF->text(), QStringLiteral("1"));
        edt.EdtName->setText(QStringLiteral("KD"));
        edt.EdtNameLang->setText(QStringLiteral("Druckleitung d'Or"));
        edt.EdtZBRBF->setText(QStringLiteral("0,75"));
        edt.BitBtnSpeichern->click();
        EXPECT_TRUE(edt.Saved());
    }
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM KANALART WHERE NAME = 'KD'")), QStringList{QString::number(nextId)});
    EXPECT_EQ(Value(QStringLiteral("SELECT SCHLUESSEL FROM KANALART WHERE NAME = 'KD'")), QString::number(next));
    EXPECT_EQ(Value(QStringLiteral("SELECT ZBRBF FROM KANALART WHERE NAME = 'KD'")), QStringLiteral("0.75"));
    EXPECT_EQ(Value(QStringLiteral("SELECT IDTYP FROM KANALART WHERE NAME = 'KD'")), QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT NAMELANG FROM KANALART WHERE NAME = 'KD'")), QStringLiteral("Druckleitung d'Or"));
    EXPECT_EQ(w->Query()->FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("KD"));

    // A changed entry; a key that is no number is refused and nothing is saved.
    TFListe_Edt edt(w);
    edt.InitEdit(7, QStringLiteral("EDT"), w, 0, QString::number(nextId));
    EXPECT_EQ(edt.EdtNameLang->text(), QStringLiteral("Druckleitung d'Or"));
    edt.EdtSchluessel->setText(QStringLiteral("x"));
    edt.BitBtnSpeichern->click();
    EXPECT_FALSE(edt.Saved());
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Fehler: Kein gültiger Ganzzahlwert: x"));
    edt.EdtSchluessel->setText(QStringLiteral("77"));
    edt.BitBtnSpeichern->click();
    EXPECT_TRUE(edt.Saved());
    EXPECT_EQ(Value(QStringLiteral("SELECT SCHLUESSEL FROM KANALART WHERE NAME = 'KD'")), QStringLiteral("77"));

    TFListe_Edt view(w);
    view.InitEdit(7, QStringLiteral("VIEW"), w, 0, QString::number(nextId));
    EXPECT_FALSE(view.BitBtnSpeichern->isEnabled());
    EXPECT_TRUE(view.EdtName->isReadOnly());
}

TEST_F(ListeFensterTest, SearchByKeyNameAndLongNameKeepsItsCriteria)
{
    TFListe* w = OpenList(6);
    ASSERT_NE(w, nullptr);
    w->Query()->First();
    const QString first = w->Query()->FieldByName(QStringLiteral("NAME")).AsString();
    {
        TFListe_Suchen s(w);
        s.InitSearch(6, w->Query());
        // No criterion checked: the current record passes.
        s.BitBtnSuchenClick();
        EXPECT_EQ(w->Query()->FieldByName(QStringLiteral("NAME")).AsString(), first);
        s.cbName->setChecked(true);
        s.teName->setText(QStringLiteral(" B "));
        s.BitBtnSuchenClick();
        EXPECT_EQ(w->Query()->FieldByName(QStringLiteral("NAMELANG")).AsString(), QStringLiteral("Beton"));
        s.teName->setText(QStringLiteral("gibt es nicht"));
        s.BitBtnSuchenClick();
        EXPECT_EQ(w->Query()->FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("B"));
        s.BitBtnAbbruchClick();
    }
    EXPECT_TRUE(ReadBool(QStringLiteral("LISTESUCHEN_MATERIAL"), QStringLiteral("CBNAME"), IniFiles().Suchen, false));
    TFListe_Suchen again(w);
    again.InitSearch(6, w->Query());
    EXPECT_TRUE(again.cbName->isChecked());
    EXPECT_EQ(again.teName->text(), QStringLiteral("gibt es nicht"));
}

TEST_F(ListeFensterTest, AFilterDefinedInTheDialogIsAppliedStoredAndBackAfterARestart)
{
    TF::ExternalDialogs().filter = ShowFilterDialog;
    TFListe* w = OpenList(6);
    ASSERT_NE(w, nullptr);
    bool shown = false;
    WhenShown<TFSelect2_Dlg>([&shown](TFSelect2_Dlg* dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Selektion bearbeiten"));
        ASSERT_EQ(dlg->LstFilter->count(), 1);
        EXPECT_EQ(dlg->LstFilter->item(0)->text(), QStringLiteral("alles"));
        WhenShown<QInputDialog>([](QInputDialog* input) {
            input->setTextValue(QStringLiteral("Beton und Guss"));
            input->accept();
        });
        dlg->BitBtnNeu->click();
        EXPECT_EQ(dlg->PageControl->currentWidget(), dlg->TabFelder);
        const QList<QListWidgetItem*> name = dlg->LstFelder->findItems(QStringLiteral("Name"), Qt::MatchExactly);
        ASSERT_EQ(name.size(), 1);
        dlg->LstFelder->setCurrentItem(name.first());
        Click(dlg, "BitBtnFelderWeiter");
        dlg->rbOperator[6]->click();
        Click(dlg, "BitBtnOperatorWeiter");
        EXPECT_EQ(dlg->PageControl->currentWidget(), dlg->TabWerte);
        EXPECT_TRUE(dlg->PanAusgewaehlt->isVisibleTo(dlg));
        for (const char* value : {"B", "O'Neil"}) {
            dlg->EdtWert->setText(QString::fromUtf8(value));
            dlg->BitBtnHinzu->click();
        }
        EXPECT_EQ(dlg->LstAusgewaehlt->count(), 2);
        EXPECT_FALSE(dlg->BitBtnUebernehmen->isEnabled());
        dlg->BitBtnSpeichern->click();
        EXPECT_EQ(dlg->PageControl->currentWidget(), dlg->TabStart);
        EXPECT_TRUE(dlg->MemBeschreibung->toPlainText().startsWith(QStringLiteral("Filter: Beton und Guss")));
        dlg->BitBtnUebernehmen->click();
    });
    w->findChild<QAction*>(QStringLiteral("MnuStdSelektionBearbeiten"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(ReadString(QStringLiteral("MATERIAL_SELECTVALUES"), QStringLiteral("Beton und Guss"), IniFiles().Selektieren, ""),
              QStringLiteral("((|Mat.NAME |in |('B','O''Neil')| )) AND"));
    EXPECT_EQ(w->cmbStdSelect->currentText(), QStringLiteral("Beton und Guss"));
    EXPECT_EQ(w->Model()->rowCount(), 1);

    // Closed and opened again (as after a restart): the filter is back and applied.
    Modules().Close(QStringLiteral("MnuListe6"));
    w = OpenList(6);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbStdSelect->currentText(), QStringLiteral("Beton und Guss"));
    EXPECT_EQ(w->Model()->rowCount(), 1);
    TF::ExternalDialogs().filter = nullptr;
}

TEST_F(ListeFensterTest, AConditionTheDatabaseRejectsKeepsThePreviousFilter)
{
    WriteEntries(IniFiles().Selektieren, {{"MATERIAL_SELECTVALUES", "alles", "Mat.ID >=0 AND"},
                                          {"MATERIAL_SELECTVALUES", "kaputt", "((|Mat.GIBTESNICHT |= |1| )) AND "}});
    TFListe* w = OpenList(6);
    ASSERT_NE(w, nullptr);
    const int rows = w->Model()->rowCount();
    ASSERT_GT(rows, 1);
    w->SelectFilter(1);
    w->cmbStdSelectChange();
    ASSERT_FALSE(messages.infos().isEmpty());
    EXPECT_TRUE(messages.infos().last().startsWith(QStringLiteral("Fehler beim Umsetzen der Where Klausel: ")));
    EXPECT_EQ(w->cmbStdSelect->currentText(), QStringLiteral("alles"));
    EXPECT_EQ(w->Model()->rowCount(), rows);
}

TEST_F(ListeFensterTest, OverwriteDialogRefusesAWrongNumberAndWritesTheFilteredRecords)
{
    WriteEntries(IniFiles().Selektieren, {{"MATERIAL_SELECTVALUES", "alles", "Mat.ID >=0 AND"},
                                          {"MATERIAL_SELECTVALUES", "B", "((|Mat.NAME |= |'B'| )) AND "}});
    WriteEntries(IniFiles().Selektieren, {{"LastIndex", "MATERIAL", "1"}});
    TFListe* w = OpenList(6);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Model()->rowCount(), 1);
    TFFelderUberschreiben dlg(w);
    dlg.Init(w->Query(), w->TableName(), w->Caption());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Felder überschreiben für Objekt ") + w->Caption());
    const QList<QListWidgetItem*> item = dlg.LstFelder->findItems(QStringLiteral("Randbedingung"), Qt::MatchExactly);
    ASSERT_EQ(item.size(), 1);
    dlg.LstFelder->setCurrentItem(item.first());
    dlg.EdtWert->setText(QStringLiteral("abc"));
    EXPECT_FALSE(dlg.BitBtnUebernehmenClick());
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Kein gültiger Gleitkommawert: abc"));
    dlg.EdtWert->setText(QStringLiteral("0,5"));
    messages.expectQuestion(QStringLiteral("Der aktuelle Filter umfaßt 1 "), true);
    messages.expectQuestion(QStringLiteral("Sind Sie wirklich sicher"), true);
    EXPECT_TRUE(dlg.BitBtnUebernehmenClick());
    EXPECT_EQ(Values(QStringLiteral("SELECT NAME FROM MATERIAL WHERE ZBRBF = 0.5")), QStringList{QStringLiteral("B")});
}

TEST_F(ListeFensterTest, EditingAStoredFilterReadsEachConditionWhenTheDialogMovesOn)
{
    WriteEntries(IniFiles().Selektieren,
                 {{"MATERIAL_SELECTVALUES", "alles", "Mat.ID >=0 AND"},
                  {"MATERIAL_SELECTVALUES", "zwei", "((|Mat.NAME |= |'PVCU'| )OR(|Mat.NAMELANG |LIKE |'%Kunst%'| )) AND"}});
    TFListe* w = OpenList(6);
    ASSERT_NE(w, nullptr);
    TFSelect2_Dlg dlg(w);
    dlg.Init(6, QStringLiteral("EDT"));
    dlg.show();
    dlg.FilterClick(1);
    dlg.BitBtnBearbeitenClick();
    dlg.FelderWeiterClick();
    dlg.OperatorWeiterClick();
    EXPECT_EQ(dlg.EdtWert->text(), QStringLiteral("PVCU"));
    dlg.BitBtnOder->click();
    // The box gives up its focus only now, on the page of the next field.
    Q_EMIT dlg.EdtWert->editingFinished();
    EXPECT_EQ(dlg.Selektion().CurrentIndex(), 1);
    EXPECT_EQ(dlg.Selektion().Current().wert, QStringLiteral("%Kunst%"));
    dlg.FelderWeiterClick();
    EXPECT_TRUE(dlg.rbOperator[7]->isChecked());
    dlg.OperatorWeiterClick();
    dlg.BitBtnSpeichern->click();
    EXPECT_EQ(dlg.Selektion().Filters().text(),
              QStringLiteral("((|Mat.NAME |= |'PVCU'| )OR(|Mat.NAMELANG |LIKE |'%Kunst%'| )) AND "));
    EXPECT_TRUE(messages.infos().isEmpty()) << messages.infos().join(QLatin1Char('\n')).toStdString();
}
