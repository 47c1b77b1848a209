#include "ProjectFixture.h"

#include "modules/DMWasser.h"

using WasserTest = ProjectTest;

TEST_F(WasserTest, KnotenLeereFelderWerdenNullOderNull)
{
    TW2Knoten k;
    k.NAME = QStringLiteral("  K'1  ");
    k.GKR = QStringLiteral("2,5");
    ASSERT_TRUE(DMWasser().InsertW2Knoten(false, k));
    EXPECT_EQ(k.ID, Value(QStringLiteral("SELECT MAX(ID) FROM W2_KNOTEN")));
    EXPECT_EQ(Value(QStringLiteral("SELECT NAME FROM W2_KNOTEN WHERE ID = ") + k.ID), QStringLiteral("K'1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT GKR FROM W2_KNOTEN WHERE ID = ") + k.ID), QStringLiteral("2.5"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM W2_KNOTEN WHERE GKH IS NULL AND GKHOEHE IS NULL AND "
                                   "IDGKHER = 0 AND IDHOEHEHER = 0 AND IDIMPGRUPPE = 0 AND IDTYP = 0 AND ID = ") +
                    k.ID),
              QStringLiteral("1"));
}

TEST_F(WasserTest, StuetzpunktMitBehaltenerIdUndLeerenVerweisen)
{
    TW2StzPkt p;
    p.ID = QStringLiteral("77");
    p.NAME = QStringLiteral("Hydrant");
    p.ANMERKUNG = QStringLiteral("vor Haus 3");
    p.NUMMER = QStringLiteral("4");
    ASSERT_TRUE(DMWasser().InsertW2StzPkt(true, p));
    EXPECT_EQ(Value(QStringLiteral("SELECT IDW2_LEITUNG + IDW2_STZPKTART + IDSYMBOL + IDTYP + IDGKHER FROM W2_STZPKT "
                                   "WHERE ID = 77 AND GKR IS NULL AND GKH IS NULL AND NUMMER = 4")),
              QStringLiteral("0"));
}

TEST_F(WasserTest, LeitungMitDatumUndLeerenZahlen)
{
    TW2Leitung l;
    l.NAME = QStringLiteral("WL 1");
    l.VERLEGEDATUM = QStringLiteral("03.04.2001");
    l.IDW2_QUELLE = QStringLiteral("0");
    ASSERT_TRUE(DMWasser().InsertW2Leitung(false, l));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM W2_LEITUNG WHERE NAME = 'WL 1' AND DIMENSION IS NULL AND "
                                   "VERLEGETIEFE IS NULL AND AUFMESSDATUM IS NULL AND IDKNOTEN1 = 0 AND "
                                   "VERLEGEDATUM = '03.04.2001'")),
              QStringLiteral("1"));
}

TEST_F(WasserTest, FehlgeschlageneLeitungWirdGemeldet)
{
    TW2Leitung l;
    l.NAME = QStringLiteral("WL 1");
    ASSERT_TRUE(DMWasser().InsertW2Leitung(false, l));
    // The same ID again breaks the primary key: the caller must learn it.
    EXPECT_THROW(DMWasser().InsertW2Leitung(true, l), AppError);
    l.ID.clear();
    l.DIMENSION = QStringLiteral("100); DELETE FROM W2_LEITUNG; --");
    EXPECT_THROW(DMWasser().InsertW2Leitung(false, l), AppError);
    EXPECT_EQ(Count(QStringLiteral("W2_LEITUNG WHERE ID > 0")), 1);
}

TEST_F(WasserTest, StuetzpunktNachArt)
{
    Exec(QStringLiteral("INSERT INTO W2_STZPKTART (ID, NAME, SCHLUESSEL) VALUES (500, 'Schieber', 917)"));
    TW2StzPktNachArt a;
    a.Art = QStringLiteral("917");
    a.Nummer = QStringLiteral("-1");
    a.Name = QStringLiteral("S1");
    a.GKR = QStringLiteral("100.5");
    TW2StzPktNachArt b = a;
    ASSERT_TRUE(DMWasser().InsertW2StzPktByKind(false, a));
    ASSERT_TRUE(DMWasser().InsertW2StzPktByKind(false, b));
    EXPECT_EQ(Values(QStringLiteral("SELECT NUMMER FROM W2_STZPKT WHERE IDW2_STZPKTART = 500 AND GKH IS NULL "
                                    "AND IDGKHER IS NULL ORDER BY NUMMER")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    TW2StzPktNachArt unbekannt;
    unbekannt.Art = QStringLiteral("99");
    const int vorher = Count(QStringLiteral("W2_STZPKT"));
    EXPECT_FALSE(DMWasser().InsertW2StzPktByKind(false, unbekannt));
    EXPECT_EQ(Count(QStringLiteral("W2_STZPKT")), vorher);
    EXPECT_TRUE(messages.logLines().contains(QStringLiteral("Fehler:  Stützpunktart existiert nicht: 99")));
}

TEST_F(WasserTest, KnotenFilterUndLoeschen)
{
    TW2Knoten k;
    k.NAME = QStringLiteral("K");
    DMWasser().InsertW2Knoten(false, k);
    Exec(QStringLiteral("INSERT INTO W2_PUMPE (ID, NAME, IDKNOTENEIN) VALUES (1, 'P', ") + k.ID + QLatin1Char(')'));
    Exec(QStringLiteral("INSERT INTO W2_LEITUNG (ID, NAME, IDTYP, IDKNOTEN1, IDKNOTEN2) VALUES (1, 'L', 2, ") + k.ID +
         QStringLiteral(", 0)"));
    TDMWasser& w = DMWasser();
    w.QryW2Quelle.Open();
    w.DSQuelleDataChange();
    ASSERT_EQ(w.LeitungId(), 1);
    ASSERT_EQ(w.QryW2Knoten.RecordCount(), 2); // the node and row 0
    ASSERT_TRUE(w.QryW2Knoten.Locate(QStringLiteral("ID"), k.ID.toInt()));
    EXPECT_FALSE(w.LoescheKnoten());
    EXPECT_TRUE(messages.infos().contains(
        QStringLiteral("Es existieren noch 1 Pumpen und 1 Leitungen, die mit diesem Knoten verknüpft sind.")));

    // A pipeline of the user's goes with its support points.
    Exec(QStringLiteral("INSERT INTO W2_STZPKT (ID, IDW2_LEITUNG) VALUES (1, 1)"));
    messages.expectQuestion(QStringLiteral("Alle Stützpunkte"), true);
    messages.expectQuestion(QStringLiteral("wirklich sicher"), true);
    EXPECT_TRUE(w.LoescheLeitung());
    EXPECT_EQ(Count(QStringLiteral("W2_LEITUNG WHERE ID = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("W2_STZPKT")), 0);
    w.CloseAll();
}

TEST_F(WasserTest, SystemquelleBleibt)
{
    Exec(QStringLiteral("INSERT INTO W2_LEITUNG (ID, NAME, IDTYP, IDW2_QUELLE) VALUES (1, 'L', 2, 0)"));
    Exec(QStringLiteral("INSERT INTO W2_LEITUNG (ID, NAME, IDTYP, IDW2_QUELLE) VALUES (2, 'S', 1, 0)"));
    Exec(QStringLiteral("INSERT INTO W2_STZPKT (ID, IDW2_LEITUNG) VALUES (1, 2)"));
    TDMWasser& w = DMWasser();
    w.QryW2Quelle.Open();
    ASSERT_TRUE(w.QryW2Quelle.Locate(QStringLiteral("ID"), 0));
    messages.expectQuestion(QStringLiteral("Wasserquelle"), true);
    messages.expectQuestion(QStringLiteral("wirklich sicher"), true);
    EXPECT_TRUE(w.LoescheQuelle());
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM W2_LEITUNG ORDER BY ID")), (QStringList{"0", "2"}));
    EXPECT_EQ(Count(QStringLiteral("W2_STZPKT")), 0);
    EXPECT_EQ(Count(QStringLiteral("W2_QUELLE WHERE ID = 0")), 1);
    EXPECT_TRUE(messages.infos().contains(
        QStringLiteral("Der Datensatz Wasserquelle selbst wird nicht gelöscht, da es ein Systemeintrag ist.")));
    w.CloseAll();
}
