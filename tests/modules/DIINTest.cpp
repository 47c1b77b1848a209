#include "ProjectFixture.h"

#include "modules/DMDIIN.h"

// A company with one test of 10.05.2023 on one substance whose limits and
// approval each case sets.
class DIINTest : public ProjectTest {
protected:
    void Leeren()
    {
        for (const char* t : {"DIINBETRIEB", "DIINSTOFFLISTE", "DIINSTOFFE", "DIINPRUFUNG", "DIINPRUFSTOFFE"})
            Exec(QStringLiteral("DELETE FROM %1 WHERE ID > 0").arg(QString::fromLatin1(t)));
        messages.clear();
    }

    QStringList Bewerte(const QString& grenzen, const QString& genehmigung, const QString& konzentration)
    {
        Exec(QStringLiteral("INSERT INTO DIINBETRIEB (ID, NAME) VALUES (1, 'Galvanik')"));
        Exec(QStringLiteral("INSERT INTO DIINSTOFFLISTE (ID, NAME, EINHEIT, MAXKONZ1, MAXKONZ2, MAXKONZ3) VALUES (1, 'Zink', 'mg/l', ") +
             grenzen + QLatin1Char(')'));
        if (!genehmigung.isEmpty())
            Exec(QStringLiteral("INSERT INTO DIINSTOFFE (ID, IDBETRIEB, IDSTOFFLISTE, AKTIV, IMABWASSER, DGENAB, DGENBIS) "
                                "VALUES (1, 1, 1, ") + genehmigung + QLatin1Char(')'));
        Exec(QStringLiteral("INSERT INTO DIINPRUFUNG (ID, IDBETRIEB, NAME, DDATUM) VALUES (1, 1, 'P1', '10.05.2023')"));
        Exec(QStringLiteral("INSERT INTO DIINPRUFSTOFFE (ID, IDPRUFUNG, IDBETRIEB, IDSTOFFLISTE, KONZENTRATION) VALUES (1, 1, 1, 1, ") +
             konzentration + QLatin1Char(')'));
        PrufungBewerten(1, 1);
        QStringList befunde;
        for (const QString& l : messages.logLines())
            if (l.startsWith(QLatin1String("Achtung")))
                befunde << l;
        return befunde;
    }
};

TEST_F(DIINTest, Grenzwerte)
{
    const QString offen = QStringLiteral("'J', 'J', NULL, NULL");
    const QString min = QStringLiteral("Achtung: Die minimale Konzentration wurde unterschritten %1 erlaubt:  1 mg/l ");
    const QString max = QStringLiteral("Achtung: Die maximale Konzentration wurde überschritten %1 erlaubt: 5 mg/l ");
    const QString max2 = QStringLiteral("Achtung: Die maximale Konzentration 2 !!! wurde überschritten %1 erlaubt: 9 mg/l ");
    struct Fall {
        const char* grenzen;
        const char* c;
        QStringList befunde;
    } faelle[] = {
        {"1, 5, 9", "0.5", {min.arg("0.5")}},
        {"1, 5, 9", "1", {min.arg("1")}},
        {"1, 5, 9", "3", {}},
        {"1, 5, 9", "5", {max.arg("5")}},
        {"1, 5, 9", "9", {max2.arg("9")}},
        {"1, 5, 9", "12", {max2.arg("12")}},
        {"NULL, NULL, NULL", "0", {}},        // no limits: nothing to report
        {"NULL, 5, NULL", "7", {max.arg("7")}},
        {"1, 5, 9", "NULL", {"Achtung: Für diese Probe wurde keine Konzentration angegeben."}},
    };
    for (const Fall& f : faelle) {
        Leeren();
        EXPECT_EQ(Bewerte(QString::fromLatin1(f.grenzen), offen, QString::fromLatin1(f.c)), f.befunde)
            << f.grenzen << " / " << f.c;
    }
}

TEST_F(DIINTest, Genehmigung)
{
    // 3 lies between the limits, 6 above the first maximum.
    struct Fall {
        const char* genehmigung;
        QStringList befunde;
        const char* c = "3";
    } faelle[] = {
        {"'J', 'J', '01.01.2020', '10.05.2023'", {}}, // ends on the test's day
        {"'J', 'J', '10.05.2023', NULL", {}},         // no end date: no end
        {"'J', 'J', NULL, '09.05.2023'",
         {"Achtung: Die Genehmigung für diesen Stoff ist abgelaufen am 09.05.2023 Datum der Prüfung: 10.05.2023"}},
        {"'J', 'J', '11.05.2023', NULL",
         {"Achtung: Die Genehmigung für diesen Stoff wird erst gültig am 11.05.2023 Datum der Prüfung: 10.05.2023"}},
        {"'N', 'J', NULL, NULL",
         {"Achtung: Die Genehmigung wurde ausgesetzt. (Aktiv = N)",
          "Achtung: Die maximale Konzentration wurde überschritten 6 erlaubt: 5 mg/l "},
         "6"},
        {"'J', 'N', NULL, NULL", {"Achtung: Dieser Stoff darf nicht ins Abwasser gelangen."}},
        {"", {"Achtung: Der geprüfte Stoff wurde nicht für diesen Betrieb genehmigt."}},
    };
    for (const Fall& f : faelle) {
        Leeren();
        EXPECT_EQ(Bewerte(QStringLiteral("1, 5, 9"), QString::fromLatin1(f.genehmigung), QString::fromLatin1(f.c)), f.befunde)
            << f.genehmigung;
        EXPECT_EQ(messages.logLines().last(), QStringLiteral("Prüfung beendet."));
    }
}

TEST_F(DIINTest, PruefungLoeschenNimmtNurIhreErgebnisse)
{
    Exec(QStringLiteral("INSERT INTO DIINBETRIEB (ID, NAME) VALUES (1, 'Galvanik')"));
    Exec(QStringLiteral("INSERT INTO DIINPRUFUNG (ID, IDBETRIEB, NAME) VALUES (1, 1, 'P1')"));
    Exec(QStringLiteral("INSERT INTO DIINPRUFUNG (ID, IDBETRIEB, NAME) VALUES (2, 1, 'P2')"));
    Exec(QStringLiteral("INSERT INTO DIINPRUFSTOFFE (ID, IDPRUFUNG, IDBETRIEB) VALUES (1, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO DIINPRUFSTOFFE (ID, IDPRUFUNG, IDBETRIEB) VALUES (2, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO DIINMAHNUNG (ID, IDPRUFUNG, IDBETRIEB) VALUES (1, 1, 1)"));
    TDMDIIN& d = DMDIIN();
    d.OpenAll();
    ASSERT_TRUE(d.QryBetrieb.Locate(QStringLiteral("ID"), 1));
    ASSERT_TRUE(d.QryPrufung.Locate(QStringLiteral("ID"), 1));
    messages.expectQuestion(QStringLiteral("Prüfung P1 des Betriebes Galvanik"), true);
    messages.expectQuestion(QString(), true);
    EXPECT_TRUE(d.LoeschePrufung());
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM DIINPRUFSTOFFE")), (QStringList{"2"}));
    EXPECT_EQ(Count(QStringLiteral("DIINMAHNUNG")), 0);
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM DIINPRUFUNG")), (QStringList{"2"}));
    d.CloseAll();
}
