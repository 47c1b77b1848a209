#include "InventoryFixture.h"

#include "base/AppError.h"
#include "db/SqlFunctions.h"
#include "inventory/Datensatz.h"
#include "inventory/HaltungBearbeiten.h"
#include "inventory/HaltungVerknuepfung.h"

namespace {

// The free outlet or inlet of a manhole with the ID given.
void FreeEnd(int id, int schacht, bool inlet)
{
    TZuAblauf z;
    z.ID = QString::number(id);
    z.IDSchacht = QString::number(schacht);
    z.NR = QString::number(id);
    InsertZuAblauf(z, inlet, true);
}

std::vector<int> Ids(const std::vector<SchachtAngebot>& angebote)
{
    std::vector<int> ids;
    for (const SchachtAngebot& a : angebote)
        ids.push_back(a.id);
    return ids;
}

} // namespace

class HaltungVerknuepfungTest : public InventoryTest {
protected:
    // The IDs the list of the end shows at the manhole.
    std::vector<int> Liste(const THaltungVerknuepfung& v, HaltungsEnde ende, int schacht)
    {
        TQuery q;
        q.SQL = ZuAblaufListeSql(ende);
        EXPECT_TRUE(SetWhere(q, v.ListenFilter(ende, schacht) + QLatin1Char('\n'), true));
        std::vector<int> ids;
        for (q.First(); !q.Eof(); q.Next())
            ids.push_back(int(q.FieldByName(QStringLiteral("ID")).AsInteger()));
        return ids;
    }
    // IDSCHO, IDSCHU, IDABL, IDZUL of the section.
    QStringList Links(int haltung)
    {
        return {Value(QStringLiteral("SELECT IDSCHO FROM HALTUNG WHERE ID = %1").arg(haltung)),
                Value(QStringLiteral("SELECT IDSCHU FROM HALTUNG WHERE ID = %1").arg(haltung)),
                Value(QStringLiteral("SELECT IDABL FROM HALTUNG WHERE ID = %1").arg(haltung)),
                Value(QStringLiteral("SELECT IDZUL FROM HALTUNG WHERE ID = %1").arg(haltung))};
    }
    int Owner(HaltungsEnde ende, int id)
    {
        return Value(QStringLiteral("SELECT IDHALTUNG FROM %1 WHERE ID = %2").arg(EndeTabelle(ende)).arg(id)).toInt();
    }
};

TEST_F(HaltungVerknuepfungTest, SelectorsOfferManholesWithAFreeEndOrTheSectionsOwn)
{
    FreeEnd(4, 1, true); // a free inlet at S1
    THaltungVerknuepfung neu;
    neu.Neu();
    // Only S3 has a free outlet and only S1 a free inlet; the rows 0 of
    // the "unbekannt" manhole are free but never offered.
    EXPECT_EQ(Ids(neu.Schaechte(HaltungsEnde::Ablauf)), std::vector<int>{3});
    EXPECT_EQ(Ids(neu.Schaechte(HaltungsEnde::Zulauf)), std::vector<int>{1});

    THaltungVerknuepfung h1;
    h1.Bearbeiten(1, 1, 2, 1, 1);
    h1.Editierbar();
    EXPECT_EQ(Ids(h1.Schaechte(HaltungsEnde::Ablauf)), (std::vector<int>{1, 3}));
    EXPECT_EQ(Ids(h1.Schaechte(HaltungsEnde::Zulauf)), (std::vector<int>{1, 2}));
}

TEST_F(HaltungVerknuepfungTest, ListsShowTheOwnEndUntilEditableThenTheFreeOnesAndTheRememberedOne)
{
    FreeEnd(4, 1, false); // a second, free outlet at S1
    THaltungVerknuepfung v;
    v.Bearbeiten(1, 1, 2, 1, 1);
    EXPECT_EQ(Liste(v, HaltungsEnde::Ablauf, 1), std::vector<int>{1});
    EXPECT_EQ(Liste(v, HaltungsEnde::Zulauf, 2), std::vector<int>{1});
    v.Editierbar();
    EXPECT_EQ(Liste(v, HaltungsEnde::Ablauf, 1), (std::vector<int>{1, 4}));
    // Another manhole: only its free outlets (S2's outlet belongs to H2).
    EXPECT_EQ(Liste(v, HaltungsEnde::Ablauf, 3), std::vector<int>{3});
    EXPECT_TRUE(Liste(v, HaltungsEnde::Ablauf, 2).empty());

    THaltungVerknuepfung neu;
    neu.Neu();
    EXPECT_EQ(Liste(neu, HaltungsEnde::Ablauf, 1), std::vector<int>{4});
    EXPECT_TRUE(Liste(neu, HaltungsEnde::Ablauf, 0).empty());
}

TEST_F(HaltungVerknuepfungTest, MovingAnEndLinksTheNewPartnerAndFreesTheOldOne)
{
    FreeEnd(4, 3, true); // a free inlet at S3
    struct Case {
        const char* name;
        HaltungsEnde ende;
        QString schachtSpalte;
        int schacht;
        int alt;
        int neu;
        QStringList links; // IDSCHO, IDSCHU, IDABL, IDZUL afterwards
    };
    const Case cases[] = {
        {"upper manhole S1 -> S3", HaltungsEnde::Ablauf, QStringLiteral("IDSCHO"), 3, 1, 3,
         {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}},
        {"lower manhole S2 -> S3", HaltungsEnde::Zulauf, QStringLiteral("IDSCHU"), 3, 1, 4,
         {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDatensatz haltung(QStringLiteral("HALTUNG"));
        ASSERT_TRUE(haltung.Edit(1));
        haltung.SetValue(c.schachtSpalte, c.schacht);
        THaltungEnden enden{1, 1, 1, 1};
        (c.ende == HaltungsEnde::Ablauf ? enden.ablauf : enden.zulauf) = c.neu;
        std::vector<TDatensatz> keine;
        EXPECT_EQ(HaltungSpeichern(haltung, enden, keine), 1);
        EXPECT_EQ(Links(1), c.links);
        EXPECT_EQ(Owner(c.ende, c.neu), 1);
        EXPECT_EQ(Owner(c.ende, c.alt), 0);
        // Put the section back for the next case.
        Exec(QStringLiteral("UPDATE HALTUNG SET IDSCHO = 1, IDSCHU = 2, IDABL = 1, IDZUL = 1 WHERE ID = 1"));
        Exec(QStringLiteral("UPDATE %1 SET IDHALTUNG = 0 WHERE ID = %2").arg(EndeTabelle(c.ende)).arg(c.neu));
        Exec(QStringLiteral("UPDATE %1 SET IDHALTUNG = 1 WHERE ID = 1").arg(EndeTabelle(c.ende)));
    }
}

TEST_F(HaltungVerknuepfungTest, APartnerOfAnotherSectionStopsTheSaveBeforeAnythingIsWritten)
{
    TDatensatz haltung(QStringLiteral("HALTUNG"));
    ASSERT_TRUE(haltung.Edit(1));
    haltung.SetValue(QStringLiteral("IDSCHO"), 2);
    haltung.SetValue(QStringLiteral("BEZEICH"), QStringLiteral("geändert"));
    std::vector<TDatensatz> keine;
    EXPECT_THROW(HaltungSpeichern(haltung, {1, 2, 1, 1}, keine), AppError); // 2 is H2's outlet
    EXPECT_EQ(Links(1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(Value(QStringLiteral("SELECT BEZEICH FROM HALTUNG WHERE ID = 1")), QStringLiteral("H1"));
    EXPECT_EQ(Owner(HaltungsEnde::Ablauf, 1), 1);
    EXPECT_EQ(Owner(HaltungsEnde::Ablauf, 2), 2);
}

TEST_F(HaltungVerknuepfungTest, ANewSectionIsLinkedAtBothEndsAndKeepsTheEditedOutlet)
{
    FreeEnd(4, 1, true);
    TDatensatz haltung(QStringLiteral("HALTUNG"));
    haltung.Append({{QStringLiteral("BEZEICH"), QStringLiteral("H3")},
                    {QStringLiteral("IDSCHO"), 3},
                    {QStringLiteral("IDSCHU"), 1},
                    {QStringLiteral("IDIMPGRUPPE"), 2}});
    std::vector<TDatensatz> ablauf{TDatensatz(QStringLiteral("ABLAUF"))};
    ASSERT_TRUE(ablauf[0].Edit(3));
    ablauf[0].SetValue(QStringLiteral("GKHOEHE"), 97.25);
    const int id = HaltungSpeichern(haltung, {0, 3, 0, 4}, ablauf);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(Links(id), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(Owner(HaltungsEnde::Ablauf, 3), id);
    EXPECT_EQ(Owner(HaltungsEnde::Zulauf, 4), id);
    EXPECT_EQ(Value(QStringLiteral("SELECT GKHOEHE FROM ABLAUF WHERE ID = 3")).toDouble(), 97.25);
}
