#include "InventoryFixture.h"
#include "ScriptedMessages.h"

#include "inventory/BestandIntegritaet.h"
#include "inventory/InventoryWindows.h"

TEST_F(InventoryTest, RepairGivesSectionsTheirMissingInletsAndOutletsOnce)
{
    // H2 lost its inlet at S3, H1 its outlet at S1; a third section has no
    // lower manhole and stays as it is.
    Exec(QStringLiteral("UPDATE HALTUNG SET IDZUL = 0 WHERE ID = 2"));
    Exec(QStringLiteral("DELETE FROM ZULAUF WHERE ID = 2"));
    Exec(QStringLiteral("UPDATE HALTUNG SET IDABL = 0 WHERE ID = 1"));
    Exec(QStringLiteral("DELETE FROM ABLAUF WHERE ID = 1"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL) VALUES (3, 'H3', 3, 0, 3, 0)"));
    Exec(QStringLiteral("UPDATE ABLAUF SET IDHALTUNG = 3 WHERE ID = 3"));
    Exec(QStringLiteral("UPDATE HALTUNG SET IDPROFIL = 0, PROFILHOEHE = 400, IDMATERIAL = 0 WHERE ID = 2"));

    ScriptedMessages messages;
    TQuery& haltungen = DMBestand().QryHaltung;
    haltungen.Open();
    ASSERT_TRUE(DMBestand().LocateHaltung(2));
    EXPECT_EQ(RepairInletsOutlets(haltungen), 2);
    EXPECT_EQ(DMBestand().HaltungId(), 2);

    const QString inlet = QStringLiteral("SELECT Z.IDSCHACHT, Z.NR, Z.VSCHACHT, Z.GKR, Z.GKH, Z.GKHOEHE, Z.IDIMPGRUPPE, "
                                         "Z.PROFILHOEHE FROM ZULAUF Z JOIN HALTUNG H ON H.IDZUL = Z.ID AND "
                                         "Z.IDHALTUNG = H.ID WHERE H.ID = 2");
    EXPECT_EQ(FirstColumnValues(QStringLiteral("SELECT COUNT(*) FROM (") + inlet + QStringLiteral(")")),
              QStringList{"1"});
    TQuery q;
    q.SetSqlText(inlet);
    q.Open();
    QStringList row;
    for (int i = 0; i < q.FieldCount(); ++i)
        row << q.Fields(i).AsString().trimmed();
    EXPECT_EQ(row, (QStringList{"3", "0", "S2", "3560120", "5700090", "98.5", "3", "400"}));
    EXPECT_EQ(Count(QStringLiteral("ABLAUF A JOIN HALTUNG H ON H.IDABL = A.ID AND A.IDHALTUNG = H.ID "
                                   "WHERE H.ID = 1 AND A.IDSCHACHT = 1 AND A.VSCHACHT = 'S2'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("ZULAUF WHERE IDHALTUNG = 3")), 0);

    EXPECT_EQ(RepairInletsOutlets(haltungen), 0);
}

TEST_F(InventoryTest, RepairNeedsTheInventoryModule)
{
    ScriptedMessages messages;
    RepairInletsOutletsClick();
    EXPECT_EQ(messages.infos(), QStringList{"Bitte erst das Bestandsmodul öffnen."});
}
