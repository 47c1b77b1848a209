#include "InventoryFixture.h"
#include "ScriptedMessages.h"
#include "UiHelpers.h"

#include "base/IniFile.h"
#include "inventory/SchachtSuche.h"
#include "inventory/Schacht_Brow.h"
#include "inventory/Schacht_Suchen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class SchachtSuchenTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        Exec(QStringLiteral("UPDATE SCHACHT SET BEZEICH2 = 'alt 7' WHERE ID IN (1, 3)"));
        schaechte = new TFSchacht_Brow;
        area.addSubWindow(schaechte);
        schaechte->InitWindow(2);
        schaechte->show();
    }

    TFSchacht_Suchen* Open()
    {
        schaechte->BitBtnSuchenClick();
        return schaechte->Suchen.data();
    }

    TFSchacht_Brow* schaechte = nullptr;
};

TEST_F(SchachtSuchenTest, FindsByDesignationAndHistoricDesignationInEitherDirection)
{
    TFSchacht_Suchen* suchen = Open();
    ASSERT_NE(suchen, nullptr);
    EXPECT_EQ(suchen->windowTitle(), QStringLiteral("Schacht suchen"));
    const struct {
        int start;
        bool schacht;
        const char* text;
        bool alt;
        const char* altText;
        bool nachOben;
        bool vonOben;
        bool weiter;
        int found; // the current manhole afterwards
        const char* status;
    } cases[] = {
        {1, true, " S3 ", false, "", false, false, false, 3, "gefunden."},
        {3, true, "S1", false, "", false, false, false, 3, "Status: nicht gefunden."},
        {3, true, "S1", false, "", true, false, false, 1, "gefunden."},
        {3, true, "S1", false, "", false, true, false, 1, "gefunden."},
        {1, false, "", true, "alt 7", false, false, false, 1, "gefunden."},
        {1, false, "", true, "alt 7", false, false, true, 3, "gefunden."},
        {3, false, "", true, "alt 7", false, false, true, 3, "Status: nicht gefunden."},
        {1, true, "s3", false, "", false, false, false, 1, "Status: nicht gefunden."},
        {2, false, "", false, "", false, false, false, 2, "gefunden."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DMBestand().LocateSchacht(c.start));
        suchen->cbSchacht->setChecked(c.schacht);
        suchen->teSchacht->setText(QString::fromUtf8(c.text));
        suchen->cbSchachtAlt->setChecked(c.alt);
        suchen->teSchachtAlt->setText(QString::fromUtf8(c.altText));
        suchen->rbtnNachOben->setChecked(c.nachOben);
        suchen->rbtnNachUnten->setChecked(!c.nachOben);
        suchen->cbVonOben->setChecked(c.vonOben);
        ScriptedMessages messages;
        if (c.weiter)
            suchen->BitBtnWeitersuchen->click();
        else
            suchen->BitBtnSuchen->click();
        EXPECT_EQ(DMBestand().SchachtId(), c.found) << c.text << c.altText;
        EXPECT_EQ(suchen->PanStatus->text(), QString::fromUtf8(c.status)) << c.text << c.altText;
        EXPECT_TRUE(messages.texts(QStringLiteral("status")).contains(QStringLiteral("Suche Schacht ...")));
    }
}

TEST_F(SchachtSuchenTest, AbbrechenKeepsTheCriteriaForTheNextOpening)
{
    TFSchacht_Suchen* suchen = Open();
    suchen->cbSchacht->setChecked(true);
    suchen->teSchacht->setText(QStringLiteral("S2"));
    suchen->cbSchachtAlt->setChecked(true);
    suchen->teSchachtAlt->setText(QStringLiteral("alt 7"));
    suchen->BitBtnAbbruch->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ReadBool(QStringLiteral("SSUCHEN"), QStringLiteral("CBSCHACHTALT"), IniFiles().Suchen, false));
    EXPECT_EQ(ReadString(QStringLiteral("SSUCHEN"), QStringLiteral("TESCHACHT"), IniFiles().Suchen, QString()),
              QStringLiteral("S2"));

    suchen = Open();
    ASSERT_NE(suchen, nullptr);
    EXPECT_TRUE(suchen->cbSchacht->isChecked());
    EXPECT_EQ(suchen->teSchacht->text(), QStringLiteral("S2"));
    EXPECT_TRUE(suchen->cbSchachtAlt->isChecked());
    EXPECT_EQ(suchen->teSchachtAlt->text(), QStringLiteral("alt 7"));
}

} // namespace
