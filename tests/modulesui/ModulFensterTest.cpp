#include "DemoFixture.h"
#include "ScriptedMessages.h"

#include "modules/DIIN_Brow.h"
#include "modules/DMDIIN.h"
#include "modules/DMPlan.h"
#include "modules/DMWasser.h"
#include "modules/ModulDemo.h"
#include "modules/ModuleWindows.h"
#include "modules/Plan_Brow.h"
#include "modules/W2Edt.h"
#include "records/ModulVerwaltung.h"
#include "records/QueryModel.h"
#include "records/StdEdtWin.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>

// The windows of the further modules over the example project.
class ModulFensterTest : public DemoNetzTest {
protected:
    void SetUp() override
    {
        DemoNetzTest::SetUp();
        InsertModulDemo();
        area.resize(1280, 800);
        RegisterModuleWindows(&area);
        area.show();
    }
    void TearDown() override
    {
        Modules().CloseAll();
        for (int n : {102, 105, 33, 34, 35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85})
            Modules().UnregisterWindowKind(n);
        DMWasser().CloseAll();
        DMDIIN().CloseAll();
        DemoNetzTest::TearDown();
    }
    TFModulBrow* Fenster(int module)
    {
        auto* w = qobject_cast<TFModulBrow*>(Modules().Window(module));
        if (w && w->parentWidget())
            w->parentWidget()->resize(1100, 640);
        return w;
    }
    // Shows an edit window and closes it once it is on screen.
    template <class Edt>
    void EditBild(Edt& edt, TF* browse, int module, const QString& id, const QString& name)
    {
        QTimer::singleShot(0, &edt, [&edt, name] {
            Bild(edt, name);
            edt.BitBtnAbbruchClick();
        });
        edt.EditModal(module, QStringLiteral("VIEW"), browse, id);
    }

    // Runs open (which views a row in its edit window) and saves the edit
    // window once it is on screen.
    static void ModalBild(const std::function<void()>& open, const QString& name)
    {
        QTimer::singleShot(0, [name] {
            auto* edt = qobject_cast<TFStdEdt*>(QApplication::activeModalWidget());
            ASSERT_TRUE(edt) << name.toStdString();
            Bild(*edt, name);
            edt->BitBtnAbbruchClick();
        });
        open();
    }
    // The browse window's record and, for each detail page, the page's
    // record in their edit windows.
    void AlleEditBilder(TFModulBrow* w, const QString& name)
    {
        ModalBild([w] { w->Edit(QStringLiteral("VIEW")); }, name + QStringLiteral("_Edt"));
        for (int page = 0; page < w->PageControl->count(); ++page)
            ModalBild([w, page] { w->SeiteBearbeiten(page, QStringLiteral("VIEW")); },
                      name + QStringLiteral("_Seite%1_Edt").arg(page));
    }

    QMdiArea area;
};

TEST_F(ModulFensterTest, Wasser)
{
    Modules().Open(QStringLiteral("MnuWasser"));
    TFModulBrow* leitungen = Fenster(102);
    ASSERT_TRUE(leitungen);
    TDMWasser& w = DMWasser();
    EXPECT_EQ(w.QryW2Leitung.RecordCount(), 2);
    EXPECT_EQ(leitungen->windowTitle(), QStringLiteral("Wasserleitung WL Hauptstraße von Quelle Wasserwerk Nord"));
    EXPECT_EQ(w.QryW2StzPkt.RecordCount(), 2);
    EXPECT_EQ(w.QryW2Knoten.RecordCount(), 2);
    leitungen->PageControl->setCurrentIndex(2);
    Bild(*leitungen->parentWidget(), QStringLiteral("W2Leitung_Brow"));
    TFModulBrow* haus = Fenster(105);
    ASSERT_TRUE(haus);
    EXPECT_EQ(w.QryW2StzPktHaus.RecordCount(), 1);
    Bild(*haus->parentWidget(), QStringLiteral("W2Haus_Brow"));

    const auto id = [](const TQuery& q) { return q.FieldByName(QStringLiteral("ID")).AsString(); };
    { TFW2Leitung_Edt e(leitungen); EditBild(e, leitungen, 102, id(w.QryW2Leitung), QStringLiteral("W2Leitung_Edt")); }
    { TFW2Quelle_Edt e(leitungen); EditBild(e, leitungen, 98, id(w.QryW2Quelle), QStringLiteral("W2Quelle_Edt")); }
    { TFW2Pumpen_Edt e(leitungen); EditBild(e, leitungen, 99, id(w.QryW2Pumpe), QStringLiteral("W2Pumpen_Edt")); }
    { TFW2Knoten_Edt e(leitungen); EditBild(e, leitungen, 101, id(w.QryW2Knoten), QStringLiteral("W2Knoten_Edt")); }
    { TFW2StzPkt_Edt e(leitungen); EditBild(e, leitungen, 100, id(w.QryW2StzPkt), QStringLiteral("W2StzPkt_Edt")); }
    { TFW2LeitungHaus_Edt e(haus); EditBild(e, haus, 105, id(w.QryW2LeitungHaus), QStringLiteral("W2LeitungHaus_Edt")); }
    { TFW2StzPktHaus_Edt e(haus); EditBild(e, haus, 104, id(w.QryW2StzPktHaus), QStringLiteral("W2StzPktHaus_Edt")); }
}

TEST_F(ModulFensterTest, PlaeneUndEinleiter)
{
    Modules().Open(QStringLiteral("MnuSpuelplan"));
    TFModulBrow* plan = Fenster(33);
    ASSERT_TRUE(plan);
    EXPECT_EQ(DMPlan().QrySpulplan.RecordCount(), 29);
    // The plan's columns are the sections' and titled as the sections are.
    const auto titel = [](const TQueryModel* m, const char* feld) {
        return m->headerData(m->FieldIndex(QString::fromLatin1(feld)), Qt::Horizontal).toString();
    };
    EXPECT_EQ(titel(plan->Model(), "BEZEICH"), QStringLiteral("Haltung"));
    EXPECT_EQ(titel(plan->Model(), "SCHACHTOBEN"), QStringLiteral("Schacht oben"));
    EXPECT_EQ(titel(plan->Model(), "PROFILBREITE"), QStringLiteral("Profilbreite [mm]"));
    Bild(*plan->parentWidget(), QStringLiteral("SpulPlan_Brow"));
    // The plan's rows are made by "aktualisieren", not by hand; the cleaning
    // areas are edited.
    EXPECT_TRUE(plan->BitBtnNeu->isHidden());
    EXPECT_TRUE(plan->BitBtnLoeschen->isHidden());
    for (int n : {36, 38}) {
        Bild(*Fenster(n)->parentWidget(), QStringLiteral("Spularbeiten_%1").arg(n));
        EXPECT_FALSE(Fenster(n)->BitBtnNeu->isHidden()) << n;
    }
    Modules().Open(QStringLiteral("MnuDIIN"));
    TFModulBrow* betriebe = Fenster(78);
    ASSERT_TRUE(betriebe);
    EXPECT_EQ(DMDIIN().QryStoffe.RecordCount(), 1);
    Bild(*betriebe->parentWidget(), QStringLiteral("DIINBetrieb_Brow"));
    TFModulBrow* pruefungen = Fenster(84);
    EXPECT_EQ(DMDIIN().QryPrufStoffe.RecordCount(), 2);
    const auto* stoffe = pruefungen->findChild<TDBGrid*>(QStringLiteral("DBGPrufStoffe"));
    ASSERT_TRUE(stoffe);
    const auto* stoffModel = qobject_cast<const TQueryModel*>(stoffe->model());
    EXPECT_EQ(titel(stoffModel, "STOFFNAME"), QStringLiteral("geprüft auf"));
    EXPECT_EQ(titel(stoffModel, "GEFAHRENKLASSE"), QStringLiteral("Gefahrenklasse"));
    Bild(*pruefungen->parentWidget(), QStringLiteral("DIINPrufung_Brow"));
    TFModulEdt* stoff = NewDIINStoffe_Edt(betriebe);
    EditBild(*stoff, betriebe, 86, QStringLiteral("1"), QStringLiteral("DIINStoffe_Edt"));
    delete stoff;
}

TEST_F(ModulFensterTest, AlleFensterDerPlaeneUndEinleiter)
{
    Modules().Open(QStringLiteral("MnuInspektionsplan"));
    Modules().Open(QStringLiteral("MnuWartungsplan"));
    for (int n : {34, 35})
        Bild(*Fenster(n)->parentWidget(), QStringLiteral("Plan_%1").arg(n));
    Modules().Open(QStringLiteral("MnuSpuelplan"));
    Bild(*Fenster(37)->parentWidget(), QStringLiteral("Spularbeiten_37"));
    for (int n : {36, 38})
        AlleEditBilder(Fenster(n), QStringLiteral("Spularbeiten_%1").arg(n));
    Modules().Open(QStringLiteral("MnuDIIN"));
    Bild(*Fenster(85)->parentWidget(), QStringLiteral("DIINMahnung_Brow"));
    for (int n : {78, 84})
        AlleEditBilder(Fenster(n), QStringLiteral("DIIN_%1").arg(n));
    for (const char* key : {"MnuDIINGenehmigungstyp", "MnuDIINLagerart", "MnuDIINStoffliste", "MnuDIINProbenahme",
                            "MnuDIINVerwarnungsart"}) {
        ASSERT_TRUE(Modules().Available(QString::fromLatin1(key))) << key;
        Modules().Open(QString::fromLatin1(key));
    }
    for (int n = 79; n <= 83; ++n) {
        TFModulBrow* liste = Fenster(n);
        ASSERT_TRUE(liste) << n;
        Bild(*liste->parentWidget(), QStringLiteral("DIINListe_%1").arg(n));
        AlleEditBilder(liste, QStringLiteral("DIINListe_%1").arg(n));
    }
    EXPECT_EQ(DMDIIN().QryStoffliste.RecordCount(), 3);
}

// A substance still approved or tested stays in the substance list, with
// the tables naming it in the message window; an unused one goes after
// the question.
TEST_F(ModulFensterTest, StofflisteLoeschtNurUnbenutzteStoffe)
{
    ScriptedMessages messages;
    Modules().Open(QStringLiteral("MnuDIINStoffliste"));
    TFModulBrow* liste = Fenster(81);
    ASSERT_TRUE(liste);
    TQuery& q = DMDIIN().QryStoffliste;
    ASSERT_TRUE(q.Locate(QStringLiteral("NAME"), QStringLiteral("Zink")));
    liste->BitBtnLoeschenClick();
    const QStringList log = messages.logLines();
    EXPECT_EQ(log.filter(QStringLiteral("DIINSTOFFE ")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("DIINPRUFSTOFFE ")).size(), 1);
    EXPECT_EQ(log.last(), QStringLiteral("Der Listeneintrag konnte nicht gelöscht werden."));
    EXPECT_EQ(GetAnzahl(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM DIINSTOFFLISTE WHERE NAME = 'Zink'")), 1);

    ExecSql(QStringLiteral("DB"), QStringLiteral("INSERT INTO DIINSTOFFLISTE (ID, NAME, IDIMPGRUPPE) VALUES (7, 'Blei', 2)"));
    liste->MnuUpdateQryClick();
    ASSERT_TRUE(q.Locate(QStringLiteral("NAME"), QStringLiteral("Blei")));
    messages.clear();
    messages.expectQuestion(QStringLiteral("Nun wird der aktuelle Eintrag gelöscht."), true);
    liste->BitBtnLoeschenClick();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_TRUE(messages.logLines().isEmpty());
    EXPECT_EQ(GetAnzahl(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM DIINSTOFFLISTE WHERE ID = 7")), 0);
}
