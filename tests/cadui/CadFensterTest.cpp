#include "DemoFixture.h"

#include "base/IniFile.h"
#include "cad/Automation.h"
#include "cad/CadSprungziele.h"
#include "cad/GisKopplung.h"
#include "cad/SD98SelectMultiple_Dlg.h"
#include "cad/ShowInCAD_Dlg.h"
#include "cad/Zoom_Dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace {

class CadFensterTest : public DemoNetzTest {
protected:
    void SetUp() override
    {
        DemoNetzTest::SetUp();
        Options().INIPfad = ordner.path();
    }
    void TearDown() override
    {
        CadSprungziele() = TCadSprungziele();
        GisKopplung().Beenden();
        SetAutomationFabrik(nullptr);
        DemoNetzTest::TearDown();
    }
    TestDir ordner;
};

TEST_F(CadFensterTest, ShowInCadWritesTheTransferFileKeepsTheChoicesAndStartsMegaCad)
{
    QStringList gestartet;
    CadSprungziele().megaCadStarten = [&](const QString& plan) { gestartet << plan; };
    {
        TFShowInCAD_Dlg dlg(2, {.haltungen = {1, 2}, .objekt = "Straße Am Bach"});
        dlg.show();
        Bild(dlg, "ShowInCAD_Dlg");
        dlg.cbMCBlinken->setChecked(false);
        dlg.cbMCKilometerkreis1->setChecked(false);
        dlg.SEdtMCZoomfenster->setValue(10);
        dlg.BitBtnZeigen->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    const QString ini = ordner.file("TNMC.INI");
    EXPECT_EQ(ReadString("INIT", "AKTION", ini, {}), "ZEIGEHALTUNGEN");
    EXPECT_EQ(ReadString("INIT", "BLINKEN", ini, {}), "0");
    EXPECT_EQ(ReadString("KILOMETERKREIS", "DURCHMESSER1", ini, {}), "0");
    EXPECT_EQ(ReadString("INIT", "ANZAHL", ini, {}), "2");
    EXPECT_EQ(gestartet.size(), 1);
    EXPECT_EQ(ReadString("CAD_0_2", "cbMCBlinken", IniFiles().CADEinstellung, {}), "0");

    TFShowInCAD_Dlg wieder(2, {.haltungen = {1}});
    EXPECT_FALSE(wieder.cbMCBlinken->isChecked());
    EXPECT_TRUE(wieder.cbMCZoomen->isChecked());
}

TEST_F(CadFensterTest, ShowInCadKeepsTheWindowOpenWhenNothingCanBeShown)
{
    Options().INIPfad = ordner.file("fehlt");
    TFShowInCAD_Dlg dlg(1, {.haltungen = {1}});
    dlg.show();
    dlg.BitBtnZeigen->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().front().startsWith("Die Transferdatei ist nicht erstellbar: "));
}

TEST_F(CadFensterTest, TheZoomWindowOffersTheSquaresOfTheProjectAndTheirSheets)
{
    TFZoom_Dlg dlg;
    dlg.show();
    ASSERT_FALSE(dlg.Quadratknoepfe.empty());
    Options().GrafikAnkopplung = GrafikKeine;
    dlg.BitBtnZoomen->click();
    Options().GrafikAnkopplung = GrafikSicadSD;
    dlg.BitBtnZoomen->click();
    dlg.Quadratknoepfe.front()->click();
    dlg.Blattknoepfe[3]->click();
    Bild(dlg, "Zoom_Dlg");
    const double r = dlg.EdtLinksR->text().toDouble();
    EXPECT_EQ(std::fmod(r, 1000.0), 500.0);
    EXPECT_EQ(dlg.EdtRechtsH->text().toDouble() - dlg.EdtLinksH->text().toDouble(), 250.0);
    EXPECT_TRUE(dlg.Quadratknoepfe.front()->toolTip().startsWith("Kilometerquadrat: "));
    dlg.BitBtnZoomen->click();
    dlg.EdtLinksR->setText("abc");
    dlg.BitBtnZoomen->click();
    EXPECT_EQ(messages.infos(),
              (QStringList{"keine GIS Schnittstelle definiert.", "kein Kilometerquadrat gedrückt.",
                           "Diese Funktion ist erst nutzbar, wenn eine Kopplung mit SICAD/SD hergestellt wurde. "
                           "Wählen Sie dazu im Menü [Module|GIS]"}));
    EXPECT_EQ(messages.warnings(), QStringList{"Dies ist keine gültige Koordinate: abc"});
}

TEST_F(CadFensterTest, TheSelectionWindowReadsTheObjectsSelectedInSicad98)
{
    auto skript = std::make_shared<TAutomationSkript>();
    AutomationAufzeichnungInstallieren(skript);
    Options().GrafikAnkopplung = GrafikSicadSD98;
    ASSERT_TRUE(GisKopplung().Verbinden());
    skript->Antwort("WCAPIGetSelectedObjects", 3);
    skript->Antwort("WCAPIGetNumberOfObjects", 2);
    skript->Antwort("WCAPIGetIdentification", "0100000001");
    skript->Antwort("WCAPIGetIdentification", "0800000001");
    QStringList gezeigt;
    CadSprungziele().objektZeigen = [&](const QString& code, int id, int typ) {
        gezeigt << QStringLiteral("%1 %2 %3").arg(code).arg(id).arg(typ);
        return true;
    };
    QWidget haupt;
    haupt.show();
    {
        TFSD98SelectMultiple_Dlg dlg(&haupt);
        dlg.show();
        EXPECT_FALSE(haupt.isVisible());
        EXPECT_EQ(dlg.LabAnzahl->text(), "2 neue Objekte");
        dlg.findChild<QPushButton*>("BitBtnAlleNamen")->click();
        Bild(dlg, "SD98SelectMultiple_Dlg");
        EXPECT_TRUE(dlg.lbObjekte->item(0)->text().endsWith(" S1001")) << dlg.lbObjekte->item(0)->text().toStdString();
        dlg.lbObjekte->setCurrentRow(1);
        dlg.findChild<QPushButton*>("BitBtnEditieren")->click();
        dlg.findChild<QPushButton*>("BitBtnDatenbank")->click();
        EXPECT_TRUE(dlg.cbTNSichtbar->isChecked());
        EXPECT_TRUE(haupt.isVisible());
        dlg.findChild<QPushButton*>("BitBtnLoeschen")->click();
        EXPECT_EQ(dlg.lbObjekte->count(), 1);
    }
    EXPECT_EQ(gezeigt, (QStringList{"08 1 2", "08 1 0"}));
    EXPECT_EQ(skript->Aufrufe("WCAPIDestroy").size(), 1);
}

} // namespace
