#include "RecordsFixture.h"

#include "records/Ueberschreiben.h"

namespace {

// Five sections and a query over them as a browse window has it.
class UeberschreibenTest : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        for (int i = 1; i <= 5; ++i)
            Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, MARKIERUNG) VALUES (%1, 'H%1', 'alt')").arg(i));
        query.SQL = {QStringLiteral("SELECT H.* FROM HALTUNG H"), QStringLiteral("WHERE"), QStringLiteral("H.ID > 0 AND"),
                     QStringLiteral("1=1"), QStringLiteral("ORDER BY"), QStringLiteral("H.ID")};
        query.Open();
        query.SetRecNo(2);
    }

    TSelektFeld Feld(const char* name)
    {
        for (const TSelektFeld& f : UeberschreibFelder(QStringLiteral("haltung ")))
            if (f.name == QLatin1String(name))
                return f;
        ADD_FAILURE() << name;
        return {};
    }

    TQuery query;
};

} // namespace

TEST_F(UeberschreibenTest, FieldsOfferedAndTypedValuesChecked)
{
    const std::vector<TSelektFeld> felder = UeberschreibFelder(QStringLiteral("HALTUNG"));
    ASSERT_FALSE(felder.empty());
    EXPECT_NE(felder.front().name, QStringLiteral("ID"));
    // References with a display field are offered, the section's inspection run has none.
    EXPECT_EQ(Feld("IDMATERIAL").lookupF, QStringLiteral("NAME"));
    EXPECT_TRUE(std::none_of(felder.begin(), felder.end(), [](const TSelektFeld& f) { return f.name == "IDBEFAHRUNG"; }));
    EXPECT_THROW(UeberschreibFelder(QStringLiteral("GIBTESNICHT")), AppError);

    const struct {
        const char* field;
        QString text;
        QVariant value;
        QString refusal;
    } cases[] = {
        {"GEFAELLE", QStringLiteral("2,75"), 2.75, {}},
        {"GEFAELLE", QStringLiteral("abc"), {}, QStringLiteral("Kein gültiger Gleitkommawert: abc")},
        {"BAUJAHR", QStringLiteral("1990"), qint64(1990), {}},
        {"BAUJAHR", QStringLiteral("19,5"), {}, QStringLiteral("Kein gültiger Ganzzahlwert: 19,5")},
        {"DBAUJAHR", QStringLiteral("1.2.03"), QDateTime(QDate(2003, 2, 1), QTime(0, 0)), {}},
        {"DBAUJAHR", QStringLiteral("gestern"), {}, QStringLiteral("Kein gültiger Datumswert: gestern")},
        {"MARKIERUNG", QStringLiteral("O'Neil"), QStringLiteral("O'Neil"), {}},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(UeberschreibWert(Feld(c.field), c.text), c.value) << c.field;
            EXPECT_TRUE(c.refusal.isEmpty()) << c.field;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.refusal) << c.field;
        }
    }
    TSelektFeld blob = Feld("MARKIERUNG");
    blob.typ = QStringLiteral("B");
    EXPECT_THROW(UeberschreibWert(blob, QStringLiteral("x")), AppError);
}

TEST_F(UeberschreibenTest, EveryRecordOfTheFilterGetsTheValueAfterTwoQuestions)
{
    messages.expectQuestion(QStringLiteral("Der aktuelle Filter umfaßt 5 Haltungen ."), true);
    messages.expectQuestion(QStringLiteral("Sind Sie wirklich sicher"), true);
    ASSERT_TRUE(FelderUeberschreiben(query, QStringLiteral("HALTUNG"), QStringLiteral("Haltungen"), Feld("MARKIERUNG"),
                                     QStringLiteral("O'Neil"), QStringLiteral("O'Neil")));
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HALTUNG WHERE MARKIERUNG = 'O''Neil'")), QStringLiteral("5"));
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Die Werte wurden erfolgreich übernommen."));

    // A reference gets the chosen entry's ID; no to the second question writes nothing.
    messages.expectQuestion(QStringLiteral("Sie überschreiben nun"), true);
    messages.expectQuestion(QStringLiteral("Sind Sie wirklich sicher"), false);
    EXPECT_FALSE(FelderUeberschreiben(query, QStringLiteral("HALTUNG"), QStringLiteral("Haltungen"), Feld("IDMATERIAL"),
                                      qint64(2), QStringLiteral("Beton")));
    messages.expectQuestion(QStringLiteral("Sie überschreiben nun"), true);
    messages.expectQuestion(QStringLiteral("Sind Sie wirklich sicher"), true);
    EXPECT_TRUE(FelderUeberschreiben(query, QStringLiteral("HALTUNG"), QStringLiteral("Haltungen"), Feld("IDMATERIAL"),
                                     qint64(2), QStringLiteral("Beton")));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HALTUNG WHERE IDMATERIAL = 2")), QStringLiteral("5"));
}

TEST_F(UeberschreibenTest, AFailurePartWayLeavesNoRecordChanged)
{
    Exec(QStringLiteral("CREATE EXCEPTION GESPERRT 'Haltung gesperrt'"));
    Exec(QStringLiteral("CREATE TRIGGER HALTUNG_SPERRE FOR HALTUNG BEFORE UPDATE AS BEGIN "
                        "IF (NEW.ID = 4) THEN EXCEPTION GESPERRT; END"));
    messages.expectQuestion(QStringLiteral("Sie überschreiben nun"), true);
    messages.expectQuestion(QStringLiteral("Sind Sie wirklich sicher"), true);
    EXPECT_FALSE(FelderUeberschreiben(query, QStringLiteral("HALTUNG"), QStringLiteral("Haltungen"), Feld("MARKIERUNG"),
                                      QStringLiteral("neu"), QStringLiteral("neu")));
    ASSERT_FALSE(messages.infos().isEmpty());
    const QString info = messages.infos().last();
    EXPECT_TRUE(info.startsWith(QStringLiteral("Daten konnten nicht geändert werden: "))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Haltung gesperrt"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Es wurde keiner der 5 Datensätze im aktuellen Filter geändert."))) << info.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HALTUNG WHERE MARKIERUNG = 'alt'")), QStringLiteral("5"));
    // The connection goes on as before: the next statement commits on its own.
    Exec(QStringLiteral("UPDATE HALTUNG SET MARKIERUNG = 'danach' WHERE ID = 1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT MARKIERUNG FROM HALTUNG WHERE ID = 1")), QStringLiteral("danach"));
}
