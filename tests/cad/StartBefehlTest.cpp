#include "CadFixture.h"

#include "cad/StartBefehl.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <thread>

namespace {

class StartBefehlTest : public CadTest {
protected:
    void SetUp() override
    {
        CadTest::SetUp();
        CadSprungziele().sprung = [this](bool haltung, const QString& name) {
            spruenge << (haltung ? QStringLiteral("HALTUNG ") : QStringLiteral("SCHACHT ")) + name;
        };
        CadSprungziele().hauptfensterZeigen = [this](bool) { spruenge << QStringLiteral("vorn"); };
    }
};

TEST_F(StartBefehlTest, LinesStartJumpOrAreRefused)
{
    StartBefehlAusfuehren("START");
    StartBefehlAusfuehren("Schacht  S 12");
    StartBefehlAusfuehren("HALTUNG H1");
    StartBefehlAusfuehren("OBJEKT 0100000005");
    StartBefehlAusfuehren("");
    StartBefehlAusfuehren("Zeichne alles");
    StartBefehlAusfuehren("OBJEKT 01abc");
    EXPECT_EQ(spruenge, (QStringList{"vorn", "SCHACHT S 12", "vorn", "HALTUNG H1", "vorn", "Objekt 01 5 0", "vorn"}));
    EXPECT_EQ(messages.infos(), (QStringList{"Rohrwelt gestartet.", "ungültiger Befehl: Zeichne\r\nZeichne alles",
                                             "ungültiger Befehl: OBJEKT\r\nOBJEKT 01abc"}));
    EXPECT_EQ(StartBefehlZeile({"SCHACHT", "S", "12"}), "SCHACHT S 12");
}

TEST_F(StartBefehlTest, TheLineArrivesOverTheLocalSocketOfTheUser)
{
    const QString name = StartBefehlName(ordner.path());
    EXPECT_NE(name, StartBefehlName(ordner.path() + "x"));
    EXPECT_FALSE(StartBefehlSenden(name, "START", 200));
    QLocalServer server;
    QLocalServer::removeServer(name);
    ASSERT_TRUE(server.listen(name));
    QString empfangen;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { empfangen += QString::fromUtf8(s->readAll()); });
    });
    bool gesendet = false;
    std::thread sender([&] { gesendet = StartBefehlSenden(name, "SCHACHT S 1"); });
    for (int i = 0; i < 200 && !empfangen.endsWith('\n'); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    sender.join();
    EXPECT_TRUE(gesendet);
    EXPECT_EQ(empfangen, "SCHACHT S 1\n");
}

} // namespace
