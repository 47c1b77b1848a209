#include "RecordsFixture.h"

#include "base/IniFile.h"
#include "records/BrowseSettings.h"
#include "records/Selektion.h"

namespace {

TSelektFeld Feld(const char* typ, const char* name)
{
    TSelektFeld f;
    f.name = QString::fromLatin1(name);
    f.typ = QString::fromLatin1(typ);
    f.anzeige = f.name;
    return f;
}

TBedingung Bed(int op, const QString& wert, const QStringList& gewaehlt = {})
{
    TBedingung b;
    b.Reset();
    b.op = op;
    b.wert = b.wertId = wert;
    b.gewaehlt = b.gewaehltIds = gewaehlt;
    return b;
}

QString Fehler(const TSelektFeld& feld, const TBedingung& b)
{
    try {
        BedingungText(QStringLiteral("H"), feld, b);
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(Selektion, ConditionTextForEachFieldTypeAndOperator)
{
    const int year = QDate::currentDate().year();
    const struct {
        const char* typ;
        const char* field;
        int op;
        QString value;
        QStringList chosen;
        QString expected;
    } cases[] = {
        {"C", "BEZEICH", 1, QStringLiteral("A1"), {}, QStringLiteral("(|H.BEZEICH |= |'A1'| )")},
        {"C", "BEZEICH", 2, QStringLiteral("O'Neil"), {}, QStringLiteral("(|H.BEZEICH |<> |'O''Neil'| )")},
        {"C", "BEZEICH", 8, QStringLiteral("A%"), {}, QStringLiteral("(|H.BEZEICH |LIKE |'A%'| )")},
        {"C", "BEZEICH", 7, {}, {QStringLiteral("A"), QStringLiteral("x,y"), QStringLiteral("d'Or")},
         QStringLiteral("(|H.BEZEICH |in |('A','x,y','d''Or')| )")},
        {"@", "DBAUJAHR", 6, QStringLiteral("1.2.03"), {}, QStringLiteral("(|H.DBAUJAHR |>= |'01.02.2003'| )")},
        {"@", "DBAUJAHR", 3, QStringLiteral("5.6"), {},
         QStringLiteral("(|H.DBAUJAHR |< |'05.06.%1'| )").arg(year)},
        {"D", "DATUM", 4, QStringLiteral("31.12.1999"), {}, QStringLiteral("(|H.DATUM |<= |'31.12.1999'| )")},
        {"F", "GEFAELLE", 3, QStringLiteral("2,75"), {}, QStringLiteral("(|H.GEFAELLE |< |2.75| )")},
        {"N", "WERT", 5, QStringLiteral(" -3. "), {}, QStringLiteral("(|H.WERT |> |-3| )")},
        {"I", "BAUJAHR", 5, QStringLiteral("1990"), {}, QStringLiteral("(|H.BAUJAHR |> |1990| )")},
        {"I", "BAUJAHR", 7, {}, {QStringLiteral("1990"), QStringLiteral("2001")},
         QStringLiteral("(|H.BAUJAHR |in |(1990,2001)| )")},
        {"I", "BAUJAHR", 8, QStringLiteral("19%"), {}, QStringLiteral("(|H.BAUJAHR |LIKE |'19%'| )")},
        {"S", "STEIGEISENGANGE", 1, QStringLiteral("4"), {}, QStringLiteral("(|H.STEIGEISENGANGE |= |4| )")},
        {"L", "KONUS", 1, QStringLiteral("J"), {}, QStringLiteral("(|H.KONUS |= |'J'| )")},
        {"B", "NOTIZ", 8, QStringLiteral("%Riss%"), {}, QStringLiteral("(|H.NOTIZ |LIKE |'%Riss%'| )")},
        // References: the chosen IDs, bare.
        {"I", "IDKANALART", 1, QStringLiteral("3"), {}, QStringLiteral("(|H.IDKANALART |= |3|)")},
        {"I", "IDMATERIAL", 7, {}, {QStringLiteral("1"), QStringLiteral("4")},
         QStringLiteral("(|H.IDMATERIAL |in |(1,4)| )")},
    };
    for (const auto& c : cases) {
        const TSelektFeld feld = Feld(c.typ, c.field);
        EXPECT_EQ(BedingungText(QStringLiteral("H"), feld, Bed(c.op, c.value, c.chosen)), c.expected)
            << c.field << " " << c.op;
    }
}

TEST(Selektion, ValuesThatCannotStandInAConditionAreRefused)
{
    const struct {
        const char* typ;
        const char* field;
        TBedingung b;
        QString message;
    } cases[] = {
        {"F", "GEFAELLE", Bed(1, QStringLiteral("abc")), QStringLiteral("Kein gültiger Gleitkommawert: abc")},
        {"I", "BAUJAHR", Bed(1, QStringLiteral("1 OR 1=1")), QStringLiteral("Kein gültiger Ganzzahlwert: 1 OR 1=1")},
        {"@", "DBAUJAHR", Bed(1, QStringLiteral("32.1.2000")), QStringLiteral("Der im String enthaltene Wert")},
        {"C", "BEZEICH", Bed(1, QStringLiteral("a|b")), QStringLiteral("Das Zeichen | kann")},
        {"C", "BEZEICH", Bed(7, QString()), QStringLiteral("Bitte erst einen Wert anwählen.")},
        {"I", "IDKANALART", Bed(1, QString()), QStringLiteral("Bitte erst einen Wert anwählen.")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Fehler(Feld(c.typ, c.field), c.b).startsWith(c.message)) << Fehler(Feld(c.typ, c.field), c.b).toStdString();
}

TEST(Selektion, DatesTypedWithTwoOrThreeNumbers)
{
    const int year = QDate::currentDate().year();
    EXPECT_EQ(FilterDatum(QStringLiteral("1.2.03")), QDate(2003, 2, 1));
    EXPECT_EQ(FilterDatum(QStringLiteral(" 24.12 ")), QDate(year, 12, 24));
    EXPECT_EQ(FilterDatum(QStringLiteral("29.2.1999")), QDate());
    EXPECT_EQ(FilterDatum(QStringLiteral("2000-01-01")), QDate());
    EXPECT_EQ(WertBeimVerlassen(Feld("@", "DBAUJAHR"), QStringLiteral("1.2.03")), QStringLiteral("01.02.2003"));
    EXPECT_EQ(WertBeimVerlassen(Feld("C", "BEZEICH"), QStringLiteral("O'Neil")), QStringLiteral("O'Neil"));
    EXPECT_THROW(WertBeimVerlassen(Feld("@", "DBAUJAHR"), QStringLiteral("morgen")), AppError);
}

TEST(Selektion, InListsAndValuesAreReadBack)
{
    EXPECT_EQ(InWerte(QStringLiteral("('A','x,y','d''Or')")),
              (QStringList{QStringLiteral("A"), QStringLiteral("x,y"), QStringLiteral("d'Or")}));
    EXPECT_EQ(InWerte(QStringLiteral("(1,4)")), (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_EQ(OhneQuotes(QStringLiteral("'O''Neil'")), QStringLiteral("O'Neil"));
    EXPECT_EQ(ZeilenTeile(QStringLiteral("((|H.BEZEICH |= |'A1'| )AND(|H.IDKANALART |= |3|)) AND ")),
              (QStringList{QStringLiteral("(("), QStringLiteral("H.BEZEICH"), QStringLiteral("="),
                           QStringLiteral("'A1'"), QStringLiteral(")AND("), QStringLiteral("H.IDKANALART"),
                           QStringLiteral("="), QStringLiteral("3"), QStringLiteral(")) AND")}));
}

TEST_F(RecordsTest, AnEmptySectionStartsWithAllesAndKeepsItAfterSaving)
{
    TSelektion sel;
    sel.Init(QStringLiteral("HALTUNG"), QStringLiteral("HALTUNG"));
    EXPECT_EQ(sel.Prefix(), QStringLiteral("H"));
    EXPECT_EQ(sel.Filters().titles, QStringList{QStringLiteral("alles")});
    EXPECT_EQ(sel.Filters().texts, QStringList{QStringLiteral("H.ID >=0 AND")});
    EXPECT_EQ(sel.Beschreibung(), QStringList{QStringLiteral("Filter: alles")});
    sel.SaveFilters();
    EXPECT_EQ(ReadString(QStringLiteral("HALTUNG_SELECTVALUES"), QStringLiteral("alles"), IniFiles().Selektieren, ""),
              QStringLiteral("H.ID >=0 AND"));
    // The standard filter is neither renamed nor deleted.
    EXPECT_EQ(sel.Umbenennen(QStringLiteral("x")), QStringLiteral("Der Standardfilter kann nicht bearbeitet werden."));
    EXPECT_EQ(sel.Loeschen(), QStringLiteral("Dieser Standardfilter kann nicht gelöscht werden."));
    EXPECT_EQ(sel.TitelAbgelehnt(QStringLiteral("alles")),
              QStringLiteral("Einen Filter mit der Bezeichnung [alles] gibt es bereits."));
    EXPECT_FALSE(sel.TitelAbgelehnt(QStringLiteral("a=b")).isEmpty());
}

TEST_F(RecordsTest, ConditionsJoinedByAndAndOrSelectTheirRowsAndAreReadBack)
{
    const QString kanalart = Value(QStringLiteral("SELECT ID FROM KANALART WHERE NAME = 'KS'"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDKANALART, GEFAELLE) VALUES (1, 'O''Neil', 0, 1)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDKANALART, GEFAELLE) VALUES (2, 'B', %1, 1)").arg(kanalart));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDKANALART, GEFAELLE) VALUES (3, 'C', 0, 9)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDKANALART, GEFAELLE) VALUES (4, 'D', 0, 1)"));

    TSelektion sel;
    sel.Init(QStringLiteral("HALTUNG"), QStringLiteral("HALTUNG"));
    sel.NeuerFilter(QStringLiteral("drei"));
    sel.SetFeld(sel.FeldIndex(QStringLiteral("BEZEICH")));
    sel.Current().wert = QStringLiteral("O'Neil");
    EXPECT_EQ(sel.Weiter(QStringLiteral("OR")), QString());
    sel.SetFeld(sel.FeldIndex(QStringLiteral("IDKANALART")));
    const TSelektFeld& feld = *sel.CurrentFeld();
    EXPECT_EQ(feld.lookupF, QStringLiteral("NAME"));
    for (const TReferenzWert& w : ReferenzWerte(feld)) {
        if (w.id == kanalart) {
            sel.Current().wertId = w.id;
            sel.Current().wert = w.text;
        }
    }
    sel.Weiter(QStringLiteral("OR"));
    sel.SetFeld(sel.FeldIndex(QStringLiteral("GEFAELLE")));
    sel.Current().op = 5;
    sel.Current().opText = QStringLiteral("größer");
    sel.Current().wert = QStringLiteral("2,5");
    sel.Speichern();
    const QString line = QStringLiteral("((|H.BEZEICH |= |'O''Neil'| )OR(|H.IDKANALART |= |%1|)OR(|H.GEFAELLE |> |2.5| )) AND ")
                             .arg(kanalart);
    EXPECT_EQ(sel.Filters().text(), line);
    EXPECT_EQ(Values(QStringLiteral("SELECT H.ID FROM HALTUNG H WHERE ") + FilterLineForQuery(line) +
                     QStringLiteral("1=1 ORDER BY H.ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    sel.SaveFilters();

    // Read back: each "und" / "oder" reads the next stored condition.
    TSelektion back;
    back.Init(QStringLiteral("HALTUNG"), QStringLiteral("HALTUNG"));
    ASSERT_EQ(back.Filters().titles, (QStringList{QStringLiteral("alles"), QStringLiteral("drei")}));
    back.Filters().index = 1;
    EXPECT_EQ(back.Einlesen(0), QString());
    EXPECT_EQ(back.Current().feld, QStringLiteral("BEZEICH"));
    EXPECT_EQ(back.Current().wert, QStringLiteral("O'Neil"));
    EXPECT_EQ(back.Weiter(QStringLiteral("OR")), QString());
    EXPECT_EQ(back.Current().wertId, kanalart);
    EXPECT_EQ(back.Current().wert, QStringLiteral("KS"));
    EXPECT_EQ(back.Weiter(QStringLiteral("OR")), QString());
    EXPECT_EQ(back.Current().op, 5);
    EXPECT_EQ(back.Current().wert, QStringLiteral("2.5"));
    EXPECT_EQ(back.Beschreibung().value(2), QStringLiteral("Kanalart ist = KS OR"));
    back.Speichern();
    EXPECT_EQ(back.Filters().text(), line);
}

TEST_F(RecordsTest, DefinitionsThatCannotBeReadBackAndTheEleventhCondition)
{
    WriteEntries(IniFiles().Selektieren,
                 {{"HALTUNG_SELECTVALUES", "alle", "H.ID >=0 AND"},
                  {"HALTUNG_SELECTVALUES", "alt", "((|H.GIBTESNICHT |= |'A'| )) AND "},
                  {"HALTUNG_SELECTVALUES", "op", "((|H.BEZEICH |~ |'A'| )) AND "},
                  {"HALTUNG_SELECTVALUES", "ref", "((|H.IDMATERIAL |= |999|)) AND "}});
    TSelektion sel;
    sel.Init(QStringLiteral("HALTUNG"), QStringLiteral("HALTUNG"));
    sel.Filters().index = 1;
    EXPECT_EQ(sel.Einlesen(0), QStringLiteral("Fehler: ungültige Definition."));
    sel.Filters().index = 2;
    EXPECT_EQ(sel.Einlesen(0), QStringLiteral("Interner Fehler: unbekanntes Operatorzeichen: ~"));
    EXPECT_EQ(sel.Current().feld, QStringLiteral("BEZEICH"));
    sel.Filters().index = 3;
    EXPECT_EQ(sel.Einlesen(0), QStringLiteral("Fehler: ungültige Definition."));

    sel.Neustart();
    for (int i = 0; i < TSelektion::MaxBedingungen - 1; ++i) {
        sel.SetFeld(sel.FeldIndex(QStringLiteral("BAUJAHR")));
        sel.Current().wert = QString::number(1990 + i);
        sel.Weiter(QStringLiteral("AND"));
    }
    EXPECT_EQ(sel.CurrentIndex(), 10);
    sel.SetFeld(sel.FeldIndex(QStringLiteral("BAUJAHR")));
    sel.Current().wert = QStringLiteral("2000");
    EXPECT_THROW(sel.Weiter(QStringLiteral("AND")), AppError);
    sel.Speichern();
    EXPECT_EQ(ZeilenTeile(sel.Filters().text()).size(), 4 * 11 + 1);
}
