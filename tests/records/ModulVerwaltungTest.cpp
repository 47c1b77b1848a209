#include "records/ModulVerwaltung.h"
#include "base/Optionen.h"
#include "ScriptedMessages.h"

#include <QPointer>

#include <gtest/gtest.h>

// Module windows stand in as plain objects; the test registers the kinds
// of the modules it uses and takes them away again.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionsToDefaults();
        for (int number : {1, 2, 18, 96, 107})
            Modules().RegisterWindowKind(number, {[this](int n) {
                                                      auto* window = new QObject;
                                                      window->setObjectName(QString::number(n));
                                                      created << n;
                                                      return window;
                                                  },
                                                  {}, [this](QObject* w) { forward << w->objectName().toInt(); }});
        Modules().StateChanged = [this](const QString& key, bool open) { changes << key + (open ? "+" : "-"); };
    }
    void TearDown() override
    {
        Modules().CloseAll();
        for (int number : {1, 2, 18, 96, 107})
            Modules().UnregisterWindowKind(number);
        Modules().StateChanged = nullptr;
    }

    ScriptedMessages messages;
    QList<int> created, forward;
    QStringList changes;
};

TEST_F(ModuleTest, InventoryOpensAndClosesWithItsQuestionsAndStatusTexts)
{
    const QString bestand = QStringLiteral("MnuBestand");
    EXPECT_TRUE(Modules().Available(bestand));
    EXPECT_FALSE(Modules().Available(QStringLiteral("MnuTVBerichte"))); // its windows come later

    messages.expectQuestion(QStringLiteral("Bestandsmodul nun öffnen ?"), false);
    Modules().Click(bestand);
    EXPECT_FALSE(Modules().IsOpen(bestand));

    messages.expectQuestion(QStringLiteral("Bestandsmodul nun öffnen ?"), true);
    Modules().Click(bestand);
    EXPECT_TRUE(Modules().IsOpen(bestand));
    EXPECT_EQ(created, (QList<int>{1, 2}));
    EXPECT_EQ(messages.texts(QStringLiteral("status")),
              (QStringList{QStringLiteral("Öffne Haltungstabelle"), QStringLiteral("Öffne Schachttabelle")}));
    QPointer<QObject> haltung = Modules().Window(1);
    ASSERT_TRUE(haltung);

    // A lateral window opened on its own closes with the module.
    QPointer<QObject> leitung = Modules().OpenWindow(96);
    ASSERT_TRUE(leitung);

    messages.expectQuestion(QStringLiteral("Bestandsmodul nun schließen ?"), false);
    Modules().Click(bestand);
    EXPECT_TRUE(haltung);
    messages.clear();
    messages.expectQuestion(QStringLiteral("Bestandsmodul nun schließen ?"), true);
    Modules().Click(bestand);
    EXPECT_FALSE(Modules().IsOpen(bestand));
    EXPECT_FALSE(haltung);
    EXPECT_FALSE(leitung);
    EXPECT_EQ(Modules().Window(2), nullptr);
    EXPECT_EQ(messages.texts(QStringLiteral("status")), QStringList{QStringLiteral("Schließe Bestandsmodul")});
    EXPECT_EQ(changes, (QStringList{QStringLiteral("MnuBestand+"), QStringLiteral("MnuBestand-")}));
    EXPECT_TRUE(messages.allQuestionsAsked());

    // Without the option nothing is asked.
    Options().cbBestandsmodulSchliessen = false;
    Modules().Click(bestand);
    Modules().Click(bestand);
    EXPECT_FALSE(Modules().IsOpen(bestand));
}

TEST_F(ModuleTest, OneWindowPerModuleNumberAndAnUnavailableModuleOpensNothing)
{
    Modules().Open(QStringLiteral("MnuAdressen"));
    Modules().Open(QStringLiteral("MnuAdressen"));
    EXPECT_EQ(created, QList<int>{18});
    EXPECT_EQ(forward, QList<int>{18}); // the second opening brought it forward
    Modules().Open(QStringLiteral("MnuTVBerichte"));
    EXPECT_FALSE(Modules().IsOpen(QStringLiteral("MnuTVBerichte")));
}

TEST_F(ModuleTest, DeferredCloseWaitsForTheIdleHandler)
{
    int idleWanted = 0;
    Modules().IdleWanted = [&idleWanted] { ++idleWanted; };
    Modules().Open(QStringLiteral("MnuAdressen"));
    QPointer<QObject> adressen = Modules().Window(18);

    // The window's own close button only files the request.
    Modules().RequestClose(18);
    EXPECT_TRUE(adressen);
    EXPECT_EQ(idleWanted, 1);
    // Opened again before the idle handler ran: the old window comes
    // forward and stays.
    Modules().Open(QStringLiteral("MnuAdressen"));
    EXPECT_FALSE(Modules().CloseRequested());
    Modules().ProcessCloseRequest();
    EXPECT_TRUE(adressen);
    EXPECT_EQ(created, QList<int>{18});

    Modules().RequestClose(18);
    Modules().ProcessCloseRequest();
    EXPECT_FALSE(adressen);
    EXPECT_FALSE(Modules().IsOpen(QStringLiteral("MnuAdressen")));
    EXPECT_FALSE(Modules().CloseRequested());

    // The SICAD selection dialog and window kinds without a closing of
    // their own.
    Modules().Open(QStringLiteral("MnuBestand"));
    Modules().RequestClose(1);
    Modules().ProcessCloseRequest();
    Modules().RequestClose(200);
    Modules().ProcessCloseRequest();
    EXPECT_EQ(messages.infos(),
              (QStringList{QStringLiteral("Unbekannter Fenstertyp in Processbefehle: HALTUNG"),
                           QStringLiteral("Fehler in Processbefehle: interner Fehler 41 in GetTableName")}));
    EXPECT_TRUE(Modules().Window(1));
    Modules().IdleWanted = nullptr;
}

TEST_F(ModuleTest, ListModulesAskWithTheirCaptionWhenTheOptionSaysSo)
{
    Options().cbListenmoduleSchliessen = true;
    Modules().RegisterWindowKind(5, {[](int) { return new QObject; }, {}, {}});
    messages.expectQuestion(QStringLiteral("Listenmodul Straßenliste nun öffnen ?"), true);
    Modules().Click(QStringLiteral("MnuListe5"));
    ASSERT_TRUE(Modules().Window(5));
    messages.expectQuestion(QStringLiteral("Listenmodul Straßenliste nun schließen ?"), true);
    Modules().RequestClose(5);
    Modules().ProcessCloseRequest();
    EXPECT_EQ(Modules().Window(5), nullptr);
    EXPECT_TRUE(messages.allQuestionsAsked());
    Modules().UnregisterWindowKind(5);
}

TEST_F(ModuleTest, CloseAllClosesEveryOpenModuleWithoutAsking)
{
    Modules().Open(QStringLiteral("MnuBestand"));
    Modules().Open(QStringLiteral("MnuAdressen"));
    Modules().RequestClose(18);
    Modules().CloseAll();
    EXPECT_FALSE(Modules().IsOpen(QStringLiteral("MnuBestand")));
    EXPECT_FALSE(Modules().IsOpen(QStringLiteral("MnuAdressen")));
    EXPECT_EQ(Modules().Window(1), nullptr);
    EXPECT_FALSE(Modules().CloseRequested());
    EXPECT_TRUE(messages.texts(QStringLiteral("question")).isEmpty());
}
