#include "DemoFixture.h"

#include "modules/DIIN_Brow.h"
#include "modules/DMDIIN.h"
#include "modules/DMPlan.h"
#include "modules/DMWasser.h"
#include "modules/ModulDemo.h"
#include "modules/ModuleWindows.h"
#include "modules/Plan_Brow.h"
#include "modules/W2Edt.h"
#include "records/ModulVerwaltung.h"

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
        area.resize(1200, 760);
        RegisterModuleWindows(&area);
        area.show();
    }
    void TearDown() override
    {
        Modules().CloseAll();
        for (int n : {102, 105, 33, 34, 35, 36, 37, 38, 78, 84, 85})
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
    Bild(*plan->parentWidget(), QStringLiteral("SpulPlan_Brow"));
    for (int n : {36, 38})
        Bild(*Fenster(n)->parentWidget(), QStringLiteral("Spularbeiten_%1").arg(n));
    Modules().Open(QStringLiteral("MnuDIIN"));
    TFModulBrow* betriebe = Fenster(78);
    ASSERT_TRUE(betriebe);
    EXPECT_EQ(DMDIIN().QryStoffe.RecordCount(), 1);
    Bild(*betriebe->parentWidget(), QStringLiteral("DIINBetrieb_Brow"));
    TFModulBrow* pruefungen = Fenster(84);
    EXPECT_EQ(DMDIIN().QryPrufStoffe.RecordCount(), 2);
    Bild(*pruefungen->parentWidget(), QStringLiteral("DIINPrufung_Brow"));
    TFModulEdt* stoff = NewDIINStoffe_Edt(betriebe);
    EditBild(*stoff, betriebe, 86, QStringLiteral("1"), QStringLiteral("DIINStoffe_Edt"));
    delete stoff;
}
