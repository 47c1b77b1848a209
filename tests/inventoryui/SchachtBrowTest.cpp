#include "InventoryFixture.h"
#include "ScriptedMessages.h"
#include "UiHelpers.h"

#include "base/IniFile.h"
#include "records/ModulVerwaltung.h"
#include "inventory/InventoryWindows.h"
#include "inventory/Deckel_Edt.h"
#include "inventory/HALT_BROW.h"
#include "inventory/Schacht_Brow.h"
#include "records/DetailGrid.h"
#include "records/QueryModel.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The manholes window over the small network, beside the sections window
// that "Gehe zu" leads to. S4 has one cover and nothing else, S5 nothing
// at all.
class SchachtBrowTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        for (int i = 4; i <= 5; ++i) {
            TSchacht s;
            s.ID = QString::number(i);
            s.Bezeich = QStringLiteral("S%1").arg(i);
            InsertSchacht(s, true);
        }
        TDeckel d;
        d.ID = QStringLiteral("4");
        d.IDSchacht = QStringLiteral("4");
        d.Nr = QStringLiteral("1");
        InsertDeckel(d, true);

        area.show();
        haltungen = new TFHalt_Brow;
        area.addSubWindow(haltungen);
        haltungen->InitWindow(1);
        haltungen->show();
        schaechte = new TFSchacht_Brow;
        area.addSubWindow(schaechte);
        schaechte->InitWindow(2);
        schaechte->show();
    }

    TQuery& Schaechte() { return DMBestand().QrySchacht; }
    QString Bezeich() { return Schaechte().FieldByName(QStringLiteral("BEZEICH")).AsString(); }
    int Rows(TFSchacht_Brow::Seite seite) { return schaechte->DetailGrid(seite)->Model()->rowCount(); }

    TFHalt_Brow* haltungen = nullptr;
    TFSchacht_Brow* schaechte = nullptr;
};

TEST_F(SchachtBrowTest, TheLowerAreaFollowsTheCurrentManhole)
{
    EXPECT_EQ(schaechte->PC->currentIndex(), int(TFSchacht_Brow::Deckel));
    const QStringList tabs = {"Deckel", "Ecken", "Wehre", "Schieber", "Schachtzuläufe", "Schachtabläufe"};
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(schaechte->PC->tabText(i), tabs[i]);

    const struct {
        int schacht;
        int deckel, zulaeufe, ablaeufe;
    } cases[] = {{1, 1, 0, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}, {5, 0, 0, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(DMBestand().LocateSchacht(c.schacht));
        EXPECT_EQ(Rows(TFSchacht_Brow::Deckel), c.deckel) << c.schacht;
        EXPECT_EQ(Rows(TFSchacht_Brow::Zulaeufe), c.zulaeufe) << c.schacht;
        EXPECT_EQ(Rows(TFSchacht_Brow::Ablaeufe), c.ablaeufe) << c.schacht;
        EXPECT_EQ(schaechte->windowTitle(), QStringLiteral("Schacht:S%1").arg(c.schacht));
    }

    // The columns carry the dictionary's captions, not the field names.
    ASSERT_TRUE(DMBestand().LocateSchacht(2));
    const TQueryModel* deckel = schaechte->DetailGrid(TFSchacht_Brow::Deckel)->Model();
    const int nr = DMBestand().QryDeckel.FieldIndex(QStringLiteral("DURCHMESSER"));
    EXPECT_NE(deckel->headerData(nr, Qt::Horizontal).toString(), QStringLiteral("DURCHMESSER"));

    // The navigator of the lower area moves the query of the page shown.
    schaechte->ZeigeSeite(TFSchacht_Brow::Zulaeufe);
    TZuAblauf z;
    z.IDSchacht = QStringLiteral("2");
    z.NR = QStringLiteral("2");
    InsertZuAblauf(z, true, false);
    TDMBestand::RefreshTo(DMBestand().QrySchachtZulauf, 1);
    schaechte->DBNDetail->findChild<QToolButton*>(QStringLiteral("DBNDetailLast"))->click();
    EXPECT_EQ(DMBestand().QrySchachtZulauf.FieldByName(QStringLiteral("NR")).AsInteger(), 2);
    EXPECT_EQ(schaechte->DetailGrid(TFSchacht_Brow::Zulaeufe)->Grid()->currentIndex().row(), 1);
}

TEST_F(SchachtBrowTest, DeletingAManholeIsRefusedWhileItHasDetails)
{
    const struct {
        int schacht;
        const char* info; // refusal, empty when asked
        bool answer;
        bool deleted;
    } cases[] = {
        {0, "Dies ist ein Systemeintrag und kann daher nicht gelöscht werden.", false, false},
        {4, "Dieser Schacht hat folgende Detaills:\r\n1 Deckel\r\nLöschen Sie zuerst diese Elemente", false, false},
        {1, "1 Deckel\r\n1 Abläufe\r\n", false, false},
        {5, "", false, false},
        {5, "", true, true},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        ASSERT_TRUE(DMBestand().LocateSchacht(c.schacht));
        if (!*c.info)
            messages.expectQuestion(QStringLiteral("Der Schacht S5 wird nun gelöscht.\nSind Sie wirklich sicher?"),
                                    c.answer);
        schaechte->PopupMenu->findChild<QAction*>(QStringLiteral("Loeschen1"))->trigger();
        if (*c.info) {
            EXPECT_TRUE(messages.infos().value(0).contains(QString::fromUtf8(c.info))) << messages.infos().value(0).toStdString();
        }
        EXPECT_TRUE(messages.allQuestionsAsked());
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM SCHACHT WHERE ID = %1").arg(c.schacht)).toInt(),
                  c.deleted ? 0 : 1)
            << c.schacht;
    }
    // The record that followed the deleted one is current.
    EXPECT_EQ(Bezeich(), QStringLiteral("unbekannt"));
}

TEST_F(SchachtBrowTest, AWholeStructureGoesWithItsSectionsAfterTwoQuestions)
{
    // S4: its one cover is listed and deleted with it.
    {
        ScriptedMessages messages;
        ASSERT_TRUE(DMBestand().LocateSchacht(4));
        messages.expectQuestion(QStringLiteral("1 Deckel\r\nSind Sie sicher, daß Sie all diese Objekte mit löschen wollen?"),
                                true);
        messages.expectQuestion(QStringLiteral("1 Objekte werden nun gelöscht."), true);
        schaechte->MnuGgesamtesBauwerklschen1->trigger();
        EXPECT_TRUE(messages.allQuestionsAsked());
        EXPECT_EQ(Count(QStringLiteral("DECKEL WHERE IDSCHACHT = 4")), 0);
        EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 4")), 0);
        EXPECT_EQ(Bezeich(), QStringLiteral("S5"));
    }
    // S2 carries H1 (inlet) and H2 (outlet): answering no at the second
    // question keeps everything.
    {
        ScriptedMessages messages;
        ASSERT_TRUE(DMBestand().LocateSchacht(2));
        messages.expectQuestion(QStringLiteral("1 Deckel\r\n1 Zuläufe\r\n1 Abläufe\r\nHaltung: H1\r\nHaltung: H2\r\n"), true);
        messages.expectQuestion(QStringLiteral("5 Objekte werden nun gelöscht."), false);
        schaechte->MnuGgesamtesBauwerklschen1Click();
        EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID > 0")), 2);
        EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 2")), 1);
    }
    {
        ScriptedMessages messages;
        messages.expectQuestion(QStringLiteral("Haltung: H2"), true);
        messages.expectQuestion(QStringLiteral("5 Objekte"), true);
        schaechte->MnuGgesamtesBauwerklschen1Click();
        EXPECT_TRUE(messages.allQuestionsAsked());
    }
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID > 0")), 0);
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("ZULAUF WHERE IDSCHACHT = 2")) + Count(QStringLiteral("ABLAUF WHERE IDSCHACHT = 2")) +
                  Count(QStringLiteral("DECKEL WHERE IDSCHACHT = 2")),
              0);
    // The other ends of both sections are free again.
    EXPECT_EQ(Value(QStringLiteral("SELECT IDHALTUNG FROM ABLAUF WHERE ID = 1")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT IDHALTUNG FROM ZULAUF WHERE ID = 2")), QStringLiteral("0"));
    EXPECT_EQ(Bezeich(), QStringLiteral("S3"));
    EXPECT_EQ(DMBestand().QryHaltung.RecordCount(), Count(QStringLiteral("HALTUNG")));

    // A manhole without anything goes without a question.
    ScriptedMessages messages;
    ASSERT_TRUE(DMBestand().LocateSchacht(5));
    schaechte->MnuGgesamtesBauwerklschen1Click();
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 5")), 0);
}

TEST_F(SchachtBrowTest, TheLowerAreaDeletesCoversAndFreeInletsOnly)
{
    const struct {
        int schacht;
        TFSchacht_Brow::Seite seite;
        const char* info;     // refusal, empty when asked
        const char* question; // the record named in the question
        const char* table;
        int id;
    } cases[] = {
        {2, TFSchacht_Brow::Zulaeufe, "Zuerst muß die verknüpfte Haltung gelöscht werden.", "", "ZULAUF", 1},
        {2, TFSchacht_Brow::Ablaeufe, "Zuerst muß die verknüpfte Haltung gelöscht werden.", "", "ABLAUF", 2},
        {1, TFSchacht_Brow::Zulaeufe, "Kein Datensatz zum Löschen vorhanden.", "", "ZULAUF", 0},
        {2, TFSchacht_Brow::Ecken, "Diese Funktion ist in der aktuellen Version nicht verfügbar.", "", "ECKEN", 0},
        {3, TFSchacht_Brow::Ablaeufe, "", "Schachtablauf Nr 1", "ABLAUF", 3},
        {3, TFSchacht_Brow::Deckel, "", "Schachtdeckel Nr 1", "DECKEL", 3},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        ASSERT_TRUE(DMBestand().LocateSchacht(c.schacht));
        schaechte->ZeigeSeite(c.seite);
        if (*c.question)
            messages.expectQuestion(QStringLiteral("Nun wird der aktuelle Eintrag gelöscht:\r\n") +
                                        QString::fromUtf8(c.question) + QStringLiteral("\r\nSind Sie sicher ?"),
                                    true);
        schaechte->BitBtnDetailLoeschen->click();
        EXPECT_TRUE(messages.allQuestionsAsked());
        if (*c.info) {
            EXPECT_EQ(messages.infos().value(0), QString::fromUtf8(c.info));
        }
        if (c.id > 0) {
            EXPECT_EQ(Count(QString::fromLatin1(c.table) + QStringLiteral(" WHERE ID = %1").arg(c.id)), *c.info ? 1 : 0)
                << c.table << c.id;
        }
    }
    EXPECT_EQ(Rows(TFSchacht_Brow::Deckel), 0);
}

TEST_F(SchachtBrowTest, GeheZuListsTheSectionsEndingAndStartingHere)
{
    const struct {
        int schacht;
        QStringList items; // name = caption; a separator as "-"
    } cases[] = {
        {1, {"MnuDynAblHaltung1=abl Haltung: H1"}},
        {2, {"MnuDynZulHaltung1=zul Haltung: H1", "-", "MnuDynAblHaltung3=abl Haltung: H2"}},
        {3, {"MnuDynZulHaltung1=zul Haltung: H2"}},
        {5, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DMBestand().LocateSchacht(c.schacht));
        schaechte->PopupMenuPopup();
        QStringList items;
        for (QAction* a : schaechte->MnuGehezu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
        EXPECT_EQ(items, c.items) << c.schacht;
        EXPECT_EQ(schaechte->MnuGehezu->isEnabled(), !c.items.isEmpty());
    }

    ASSERT_TRUE(DMBestand().LocateSchacht(2));
    ASSERT_TRUE(DMBestand().LocateHaltung(1));
    schaechte->PopupMenuPopup();
    schaechte->MnuGehezu->findChild<QAction*>(QStringLiteral("MnuDynAblHaltung3"))->trigger();
    EXPECT_EQ(DMBestand().HaltungId(), 2);
    EXPECT_EQ(area.activeSubWindow()->widget(), haltungen);
}

TEST_F(SchachtBrowTest, DoubleClickOnADetailGridFollowsTheOption)
{
    ASSERT_TRUE(DMBestand().LocateSchacht(3));
    schaechte->ZeigeSeite(TFSchacht_Brow::Deckel);
    Options().GRIDDBLCLICK = 3;
    {
        ScriptedMessages messages;
        schaechte->DetailDblClick();
        EXPECT_TRUE(messages.infos().isEmpty());
    }
    Options().GRIDDBLCLICK = 7;
    {
        ScriptedMessages messages;
        schaechte->DetailDblClick();
        EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("interner Fehler 51")});
    }
    // 0 opens the view of the cover.
    Options().GRIDDBLCLICK = 0;
    QString caption;
    WhenShown<TFDeckel_Edt>([&caption](TFDeckel_Edt* edt) {
        caption = edt->windowTitle();
        edt->BitBtnAbbruch->click();
    });
    schaechte->DetailDblClick();
    EXPECT_EQ(caption, QStringLiteral("Schachtdeckel Datensatz betrachten"));
}

TEST_F(SchachtBrowTest, TheEntriesLocateManholesCoversAndInletsByTheirIds)
{
    {
        ScriptedMessages messages;
        EXPECT_TRUE(SchachtAufrufen(QStringLiteral("S3"), 0, 0, true));
        EXPECT_EQ(DMBestand().SchachtId(), 3);
        EXPECT_FALSE(SchachtAufrufen(QStringLiteral("O'Neil"), 0, 0, true));
        EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Schacht nicht gefunden: O'Neil")});
    }
    EXPECT_TRUE(DeckelAufrufen(2, 0));
    EXPECT_EQ(DMBestand().SchachtId(), 2);
    EXPECT_EQ(schaechte->AktuelleSeite(), TFSchacht_Brow::Deckel);
    EXPECT_TRUE(ZuAblaufAufrufen(3, false, 0));
    EXPECT_EQ(DMBestand().SchachtId(), 3);
    EXPECT_EQ(schaechte->AktuelleSeite(), TFSchacht_Brow::Ablaeufe);
    EXPECT_EQ(DMBestand().QrySchachtAblauf.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
}

TEST_F(SchachtBrowTest, TheDetailGridLayoutsAreKeptUnderTheirOwnNames)
{
    Options().GridLaden = true;
    ASSERT_TRUE(DMBestand().LocateSchacht(2));
    TDBGrid* grid = schaechte->DetailGrid(TFSchacht_Brow::Deckel)->Grid();
    const int nr = DMBestand().QryDeckel.FieldIndex(QStringLiteral("NR"));
    grid->horizontalHeader()->resizeSection(nr, 123);
    // Another manhole reopens the query; the width stays.
    ASSERT_TRUE(DMBestand().LocateSchacht(3));
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(nr), 123);
    schaechte->FormClose();
    const QStringList names = {"SCHACHTDECKEL", "SCHACHTECKEN", "SCHACHTWEHR", "SCHACHTSCHIEBER", "SCHACHTZULAUF",
                               "SCHACHTABLAUF"};
    for (const QString& name : names)
        EXPECT_GT(ReadInteger(name + QStringLiteral("GRID"), QStringLiteral("ColCount"), IniFiles().DBGrid, 0), 0) << name.toStdString();
    bool found = false;
    for (int i = 0; i < 40; ++i) {
        const QString key = QStringLiteral("Fieldname%1").arg(i);
        if (ReadString(QStringLiteral("SCHACHTDECKELGRID"), key, IniFiles().DBGrid, QString()) == QLatin1String("NR"))
            found = ReadInteger(QStringLiteral("SCHACHTDECKELGRID"), QStringLiteral("Width%1").arg(i), IniFiles().DBGrid, 0) == 123;
    }
    EXPECT_TRUE(found);
}

} // namespace

namespace {

TEST_F(InventoryTest, TheCommandLineOpensTheInventoryOnTheManholeNamed)
{
    RegisterInventoryWindowKinds(&area);
    Options().cbBestandsmodulSchliessen = false;
    ScriptedMessages messages;
    SchachtParameterOeffnen(QStringLiteral("S2"));
    EXPECT_TRUE(Modules().IsOpen(QStringLiteral("MnuBestand")));
    ASSERT_NE(FSchacht_Brow(), nullptr);
    EXPECT_EQ(DMBestand().SchachtId(), 2);
    EXPECT_EQ(FSchacht_Brow()->windowTitle(), QStringLiteral("Schacht:S2"));

    // A name that is not there is told; the module stays open.
    SchachtParameterOeffnen(QStringLiteral("S99"));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Schacht nicht gefunden: S99")});
    Modules().Close(QStringLiteral("MnuBestand"));
    for (int number : {1, 2, 96})
        Modules().UnregisterWindowKind(number);
}

} // namespace
