#include "InspectionFixture.h"

#include "base/IniFile.h"
#include "inspection/ImpBerichtPrufungDlg.h"
#include "inspection/ZWTVFehler.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class BerichtPruefungDlgTest : public InspectionTest {
protected:
    void SetUp() override
    {
        InspectionTest::SetUp();
        Modules().Open(QStringLiteral("MnuZwischenablage"));
        area.tileSubWindows();
    }
};

} // namespace

TEST_F(BerichtPruefungDlgTest, TheCheckFillsTheCheckReportWindowAndTheOptionsAreKept)
{
    {
        TFImpBerichtPrufungDlg dialog(&area);
        dialog.show();
        Screenshot(&dialog, QStringLiteral("berichtspruefung_pruefung"));
        dialog.PageControl->setCurrentIndex(1);
        Screenshot(&dialog, QStringLiteral("berichtspruefung_uebernahme"));
        dialog.PageControl->setCurrentIndex(0);

        auto* prozent = dialog.findChild<QLineEdit*>(QStringLiteral("EdtHaltLenProz"));
        prozent->setText(QStringLiteral("zwei"));
        Q_EMIT prozent->editingFinished();
        EXPECT_EQ(messages.infos(), QStringList({QStringLiteral("Kein gültiger Wert: zwei")}));
        prozent->setText(QStringLiteral("5,5"));
        dialog.findChild<QCheckBox*>(QStringLiteral("cbPruefeLIV"))->setChecked(false);

        messages.clear();
        dialog.BitBtnPrufenClick();
        ASSERT_EQ(messages.infos().size(), 1);
        EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Prüfung beendet.\nAnzahl Fehler: ")));
        auto* fehler = WindowOf<TFZWTVFehler_Brow>(25);
        ASSERT_TRUE(fehler);
        EXPECT_GT(fehler->DBG->model()->rowCount(), 15);
        area.setActiveSubWindow(nullptr);
        for (QMdiSubWindow* w : area.subWindowList())
            if (w->widget() == fehler)
                w->showMaximized();
        Screenshot(&area, QStringLiteral("berichtspruefung_report"));
        dialog.accept();
    }
    const QString& optionen = IniFiles().Optionen;
    EXPECT_EQ(ReadString(QStringLiteral("IMPBERICHTZW_OPTIONEN"), QStringLiteral("EdtHaltLenProz"), optionen, {}),
              QStringLiteral("5,5"));
    EXPECT_FALSE(ReadBool(QStringLiteral("IMPBERICHTZW_OPTIONEN"), QStringLiteral("cbPruefeLIV"), optionen, true));
    TFImpBerichtPrufungDlg wieder(&area);
    EXPECT_FALSE(wieder.Optionen().cbPruefeLIV);
    EXPECT_EQ(wieder.Optionen().EdtHaltLenProz, QStringLiteral("5,5"));
}
