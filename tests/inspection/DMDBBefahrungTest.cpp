#include "ProjectFixture.h"

#include "db/SqlFunctions.h"
#include "inventory/DemoNetz.h"
#include "inspection/BefahrungSchreiben.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/DemoBefahrung.h"

namespace {

class DMDBBefahrungTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        InsertDemoNetz();
        InsertDemoBefahrung();
    }
    void TearDown() override
    {
        for (TQuery* q : DMBefahrung().Queries())
            q->Close();
        ProjectTest::TearDown();
    }
    static QString Text(const TQuery& q, const char* field)
    {
        return q.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
    }
    // A trigger that refuses to delete from the table, so that a cascade
    // fails at that statement.
    void RefuseDeleting(const QString& table)
    {
        Exec(QStringLiteral("CREATE EXCEPTION KEIN_LOESCHEN 'Löschen gesperrt'"));
        Exec(QStringLiteral("CREATE TRIGGER SPERRE FOR ") + table +
             QStringLiteral(" BEFORE DELETE AS BEGIN EXCEPTION KEIN_LOESCHEN; END"));
    }
};

} // namespace

TEST_F(DMDBBefahrungTest, TheDemoProjectHasTwoReportsWithRunsAndObservationsAndOneStagedReport)
{
    EXPECT_EQ(Count(QStringLiteral("TVBERICHT")), 2);
    EXPECT_EQ(Count(QStringLiteral("TVBEFAHRUNG")), 5);
    EXPECT_EQ(Count(QStringLiteral("TVEREIGNIS WHERE IDKURZEL > 0")), Count(QStringLiteral("TVEREIGNIS")));
    EXPECT_EQ(Count(QStringLiteral("ZWBERICHT")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT ANMBEFAHRER FROM TVBEFAHRUNG WHERE ERFASSNR = 1 ROWS 1")),
              QStringLiteral("Wasserstand 3\" über Sohle"));
    // Every run lies on its section between the section's manholes.
    EXPECT_EQ(Count(QStringLiteral("TVBEFAHRUNG B JOIN HALTUNG H ON H.ID = B.IDHALTUNG AND H.IDSCHO = B.IDSCHO AND "
                                   "H.IDSCHU = B.IDSCHU")),
              5);
}

TEST_F(DMDBBefahrungTest, RunsAndObservationsFollowTheCurrentReportAndRun)
{
    TDMBefahrung& dm = DMBefahrung();
    dm.QryTVBericht.Open();
    ASSERT_EQ(dm.QryTVBericht.RecordCount(), 2);
    // Sorted by name: Bahnhofstraße first.
    EXPECT_EQ(Text(dm.QryTVBericht, "NAME"), QStringLiteral("TV Bahnhofstraße 2024"));
    EXPECT_EQ(Text(dm.QryTVBericht, "AUFTRAGGEBER"), QStringLiteral("unbekannt"));
    ASSERT_TRUE(dm.QryTVBefahrung.Active());
    EXPECT_EQ(dm.QryTVBefahrung.RecordCount(), 2);
    for (dm.QryTVBefahrung.First(); !dm.QryTVBefahrung.Eof(); dm.QryTVBefahrung.Next())
        EXPECT_EQ(int(dm.QryTVBefahrung.FieldByName(QStringLiteral("IDBERICHT")).AsInteger()), dm.TVBerichtId());
    dm.QryTVBefahrung.First();
    EXPECT_TRUE(Text(dm.QryTVBefahrung, "HALTUNG").startsWith(QLatin1Char('H')));
    EXPECT_FALSE(Text(dm.QryTVBefahrung, "ABSCHACHT").isEmpty());

    dm.QryTVBericht.Next();
    EXPECT_EQ(Text(dm.QryTVBericht, "NAME"), QStringLiteral("TV Hauptstraße 2023"));
    EXPECT_EQ(dm.QryTVBefahrung.RecordCount(), 3);
    // The third run went against the flow: its codes are shown as the
    // counter codes.
    ASSERT_TRUE(dm.QryTVBefahrung.Locate(QStringLiteral("ERFASSNR"), 3));
    EXPECT_EQ(Text(dm.QryTVBefahrung, "BEFRICHTUNGCALC"), QStringLiteral("gegen"));
    EXPECT_EQ(Text(dm.QryTVBefahrung, "GEREINIGTCALC"), QStringLiteral("Ja"));
    ASSERT_TRUE(dm.QryTVEreignis.Active());
    EXPECT_EQ(dm.QryTVEreignis.RecordCount(), 3);
    ASSERT_TRUE(dm.QryTVEreignis.Locate(QStringLiteral("KURZEL"), QStringLiteral("AU-R")));
    EXPECT_EQ(Text(dm.QryTVEreignis, "KURZELBER"), QStringLiteral("AU-L"));
    // Observations are in the order of their station from the upper manhole.
    double last = -1;
    for (dm.QryTVEreignis.First(); !dm.QryTVEreignis.Eof(); dm.QryTVEreignis.Next()) {
        const double station = dm.QryTVEreignis.FieldByName(QStringLiteral("ENTF_SCHO")).AsFloat();
        EXPECT_GE(station, last);
        last = station;
    }

    // A lowercase "i" counts as the flow direction.
    Exec(QStringLiteral("UPDATE TVBEFAHRUNG SET BEFRICHTUNG = 'i' WHERE ERFASSNR = 3"));
    dm.RefreshBefahrBrowse(true);
    EXPECT_EQ(Text(dm.QryTVBefahrung, "BEFRICHTUNGCALC"), QStringLiteral("in"));
    ASSERT_TRUE(dm.QryTVEreignis.Locate(QStringLiteral("KURZEL"), QStringLiteral("AU-R")));
    EXPECT_EQ(Text(dm.QryTVEreignis, "KURZELBER"), QStringLiteral("AU-R"));
}

TEST_F(DMDBBefahrungTest, AReportOfLateralsShowsLateralAndConnectionPointNames)
{
    TQuery lateral;
    lateral.SetSqlText(QStringLiteral("SELECT L.ID, L.NAME, L.IDANSCHLUSSPKT, L.IDAPHALTUNG, A.NAME FROM LEITUNG L "
                                      "JOIN ANSCHLUSSPKT A ON A.ID = L.IDANSCHLUSSPKT WHERE L.ID > 0 ROWS 1"));
    lateral.Open();
    ASSERT_FALSE(lateral.IsEmpty());
    TBerichtWerte report;
    report.NAME = QStringLiteral("AAA Anschlüsse");
    report.BEFART = QStringLiteral("1");
    InsertTVBericht(false, report);
    TTVBefahrungWerte run;
    run.IDBERICHT = report.ID;
    run.IDHALTUNG = lateral.Fields(0).AsString();
    run.IDSCHO = lateral.Fields(2).AsString();
    run.IDSCHU = lateral.Fields(3).AsString();
    run.BEFART = QStringLiteral("1");
    InsertTVBefahrung(false, run);

    TDMBefahrung& dm = DMBefahrung();
    dm.QryTVBericht.Open();
    ASSERT_EQ(Text(dm.QryTVBericht, "NAME"), QStringLiteral("AAA Anschlüsse"));
    ASSERT_EQ(dm.QryTVBefahrung.RecordCount(), 1);
    EXPECT_EQ(Text(dm.QryTVBefahrung, "HALTUNG"), lateral.Fields(1).AsString().trimmed());
    EXPECT_EQ(Text(dm.QryTVBefahrung, "ABSCHACHT"), lateral.Fields(4).AsString().trimmed());
    // Back on a report of sections the manholes come back, with the
    // window's sort order kept.
    SetOrderBy(dm.QryTVBefahrung, QStringLiteral("ABSCHACHT DESCENDING"));
    dm.QryTVBericht.Next();
    EXPECT_EQ(dm.QryTVBefahrung.SQL.last(), QStringLiteral("ABSCHACHT DESCENDING"));
    EXPECT_TRUE(Text(dm.QryTVBefahrung, "ABSCHACHT").startsWith(QLatin1Char('S')));
}

TEST_F(DMDBBefahrungTest, AChangeDuringARefreshOfTheSameLevelIsIgnored)
{
    TDMBefahrung& dm = DMBefahrung();
    dm.QryTVBericht.Open();
    const int firstReport = dm.TVBerichtId();
    dm.BerichtRefreshing = 1;
    dm.QryTVBericht.Next();
    EXPECT_NE(dm.TVBerichtId(), firstReport);
    EXPECT_EQ(int(dm.QryTVBefahrung.FieldByName(QStringLiteral("IDBERICHT")).AsInteger()), firstReport);
    dm.BerichtRefreshing = 0;
    dm.DSTVBerichtDataChange();
    EXPECT_EQ(int(dm.QryTVBefahrung.FieldByName(QStringLiteral("IDBERICHT")).AsInteger()), dm.TVBerichtId());
}

TEST_F(DMDBBefahrungTest, StagedRunsAndObservationsFollowAndNameTheirRoute)
{
    TDMBefahrung& dm = DMBefahrung();
    int told = 0;
    dm.ZWCaptionsGeaendert = [&told] { ++told; };
    dm.QryZWBericht.Open();
    EXPECT_GT(told, 0);
    ASSERT_EQ(dm.QryZWBefahrung.RecordCount(), 1);
    EXPECT_EQ(dm.QryZWEreignis.RecordCount(), 3);
    const QString route = QStringLiteral(" Ab: ") + Text(dm.QryZWBefahrung, "SCHACHTBEZ") + QStringLiteral(" Zu: ") +
                          Text(dm.QryZWBefahrung, "SCHACHTUNT");
    EXPECT_EQ(dm.ZWBefahrungCaption, QStringLiteral("ZW Befahrung aus: TV Lindenweg 2025") + route);
    EXPECT_EQ(dm.ZWEreignisCaption, QStringLiteral("ZW Ereignis aus: ") + route);
    dm.ZWCaptionsGeaendert = nullptr;
    EXPECT_EQ(Text(dm.QryZWBefahrung, "PROFILBREITE"), QStringLiteral("300"));
}

TEST_F(DMDBBefahrungTest, LocatingARunMovesToItsReportFirst)
{
    TDMBefahrung& dm = DMBefahrung();
    dm.QryTVBericht.Open();
    const int run = Value(QStringLiteral("SELECT ID FROM TVBEFAHRUNG WHERE ERFASSNR = 3")).toInt();
    ASSERT_TRUE(dm.LocateTVBefahrung(run));
    EXPECT_EQ(Text(dm.QryTVBericht, "NAME"), QStringLiteral("TV Hauptstraße 2023"));
    EXPECT_EQ(dm.TVBefahrungId(), run);
    const int observation =
        Value(QStringLiteral("SELECT MIN(ID) FROM TVEREIGNIS WHERE IDBEFAHRUNG <> ") + QString::number(run)).toInt();
    ASSERT_TRUE(dm.LocateTVEreignis(observation));
    EXPECT_EQ(dm.TVEreignisId(), observation);
    EXPECT_TRUE(messages.infos().isEmpty());

    // The report of the run is filtered out: the report's message, and the
    // report browse stays where it was.
    SetWhere(dm.QryTVBericht, QStringLiteral("TVBER.NAME = 'TV Bahnhofstraße 2024' AND\n"), true);
    const int shown = dm.TVBerichtId();
    EXPECT_FALSE(dm.LocateTVBefahrung(run));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Dieser Bericht ist nicht in diesem Filter enthalten.")});
    EXPECT_EQ(dm.TVBerichtId(), shown);
    messages.clear();
    EXPECT_FALSE(dm.LocateZWBericht(999));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Der Bericht ist nicht in diesem Filter enthalten.")});
}

TEST_F(DMDBBefahrungTest, DeletingAStagedReportTakesItsRunsObservationsAndCheckLines)
{
    TDMBefahrung& dm = DMBefahrung();
    Exec(QStringLiteral("INSERT INTO ZWTVFEHLER (ID, NR, TYP, TEXT, IDZWBERICHT) SELECT 1, 1, 'F', 'x', ID FROM "
                        "ZWBERICHT"));
    dm.QryZWBericht.Open();
    messages.expectQuestion(QStringLiteral("der Bericht \nTV Lindenweg 2025\n, die zugehörigen"), false);
    EXPECT_FALSE(dm.DeleteZWBericht());
    EXPECT_EQ(Count(QStringLiteral("ZWEREIGNIS")), 3);

    messages.expectQuestion(QStringLiteral("Sind Sie sicher ?"), true);
    EXPECT_TRUE(dm.DeleteZWBericht());
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Bericht erfolgreich aus der Zwischenablage gelöscht.")});
    for (const char* table : {"ZWTVFEHLER", "ZWEREIGNIS", "ZWBEFAHRUNG", "ZWBERICHT"})
        EXPECT_EQ(Count(QString::fromLatin1(table)), 0) << table;
    EXPECT_TRUE(dm.QryZWBericht.IsEmpty());
}

TEST_F(DMDBBefahrungTest, ACascadingDeleteThatFailsLeavesEveryRow)
{
    // Each cascade fails at its last statement, after the others ran.
    const QStringList tables{"ZWTVFEHLER", "ZWEREIGNIS", "ZWBEFAHRUNG", "ZWBERICHT", "TVBERICHT", "TVBEFAHRUNG",
                             "TVEREIGNIS"};
    std::map<QString, int> before;
    for (const QString& t : tables)
        before[t] = Count(t);

    RefuseDeleting(QStringLiteral("ZWBERICHT"));
    TDMBefahrung& dm = DMBefahrung();
    dm.QryZWBericht.Open();
    messages.expectQuestion(QStringLiteral("Sind Sie sicher ?"), true);
    EXPECT_FALSE(dm.DeleteZWBericht());
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral(
        "Fehler beim Löschen des Berichts aus der Zwischenablage.\nEventuell existiert für diesen Bericht noch der "
        "Prüfreport.")));
    EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("Löschen gesperrt")));

    Exec(QStringLiteral("DROP TRIGGER SPERRE"));
    Exec(QStringLiteral("CREATE TRIGGER SPERRE FOR TVBERICHT BEFORE DELETE AS BEGIN EXCEPTION KEIN_LOESCHEN; END"));
    const int report = Value(QStringLiteral("SELECT MIN(ID) FROM TVBERICHT")).toInt();
    EXPECT_THROW(DeleteTVBerichtRows(report), AppError);
    Exec(QStringLiteral("DROP TRIGGER SPERRE"));
    Exec(QStringLiteral("CREATE TRIGGER SPERRE FOR TVBEFAHRUNG BEFORE DELETE AS BEGIN EXCEPTION KEIN_LOESCHEN; END"));
    const int run = Value(QStringLiteral("SELECT MIN(ID) FROM TVBEFAHRUNG")).toInt();
    EXPECT_THROW(DeleteTVBefahrungRows(run), AppError);
    EXPECT_THROW(DeleteTVBerichtRows(report), AppError);
    for (const QString& t : tables)
        EXPECT_EQ(Count(t), before[t]) << t.toStdString();

    // Without the trigger the same deletes go through, and a statement
    // that follows commits on its own again.
    Exec(QStringLiteral("DROP TRIGGER SPERRE"));
    DeleteTVBefahrungRows(run);
    EXPECT_EQ(Count(QStringLiteral("TVBEFAHRUNG")), before["TVBEFAHRUNG"] - 1);
    DeleteTVBerichtRows(report);
    EXPECT_EQ(Count(QStringLiteral("TVBERICHT")), 1);
    EXPECT_EQ(Count(QStringLiteral("TVEREIGNIS WHERE IDBERICHT = ") + QString::number(report)), 0);
}
