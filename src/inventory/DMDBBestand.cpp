#include "inventory/DMDBBestand.h"

#include "base/Messages.h"
#include "db/SqlFunctions.h"

namespace {

// One joined table of a browse query: its alias, the reference column of
// the main table that points to it, and the columns it adds
// ("NAME AS MATERIAL").
struct Join {
    QString table;
    QString alias;
    QString reference;
    QStringList columns;
};

struct BrowseQuery {
    QString table;
    QString alias;
    QString filter; // ends in "AND"
    std::vector<Join> joins;
    QString order;         // empty: no ORDER BY
    QStringList extra;     // further column lines (computed columns)
    bool joinGroup = false; // the join lines as one parenthesised group
};

QStringList WithSeparator(QStringList lines, const QString& separator)
{
    for (int i = 0; i + 1 < lines.size(); ++i)
        lines[i] += separator;
    return lines;
}

QStringList BrowseSqlOf(const BrowseQuery& b)
{
    QStringList columns{b.alias + QStringLiteral(".*")};
    QStringList tables{b.table + QLatin1Char(' ') + b.alias};
    QStringList joins;
    for (const Join& j : b.joins) {
        for (const QString& c : j.columns)
            columns << j.alias + QLatin1Char('.') + c;
        tables << j.table + QLatin1Char(' ') + j.alias;
        joins << b.alias + QLatin1Char('.') + j.reference + QStringLiteral(" = ") + j.alias + QStringLiteral(".ID");
    }
    columns << b.extra;
    joins = WithSeparator(joins, QStringLiteral(" AND"));
    if (b.joinGroup && !joins.isEmpty()) {
        joins.first().prepend(QLatin1Char('('));
        joins.last().append(QLatin1Char(')'));
    }
    QStringList sql{QStringLiteral("SELECT")};
    sql << WithSeparator(columns, QStringLiteral(",")) << QString() << QStringLiteral("FROM")
        << WithSeparator(tables, QStringLiteral(",")) << QString() << QStringLiteral("WHERE") << b.filter << joins;
    if (!b.order.isEmpty())
        sql << QString() << QStringLiteral("ORDER BY") << b.order;
    return sql;
}

QStringList BrowseSql(const QString& table, const QString& alias, const QString& filter, const std::vector<Join>& joins,
                      const QString& order, const QStringList& extra = {}, bool joinGroup = false)
{
    return BrowseSqlOf(BrowseQuery{table, alias, filter, joins, order, extra, joinGroup});
}

Join Imp() { return {QStringLiteral("IMPGRUPPE"), QStringLiteral("IMP"), QStringLiteral("IDIMPGRUPPE"), {QStringLiteral("NAME AS IMPORTGRUPPE")}}; }

// The joins of inlets and outlets; the height origin's result column is
// spelt differently per query, as the windows know it.
std::vector<Join> ZuAblaufJoins(const QString& heightColumn)
{
    std::vector<Join> joins{
        {"GKHERKUNFT", "GKHER", "IDGKHER", {"NAME AS GKHERKUNFT"}},
        {"PROFIL", "PRO", "IDPROFILART", {"NAME AS PROFILART"}},
        {"KANALART", "Art", "IDKANALART", {"NAME AS KANALART"}},
        {"MATERIAL", "Mat", "IDMATERIAL", {"NAME AS MATERIAL"}},
    };
    if (!heightColumn.isEmpty())
        joins.push_back({"HOEHEHERKUNFT", "HOEHER", "IDHOEHEHER", {"NAME AS " + heightColumn}});
    return joins;
}

std::vector<Join> SchachtZuAblaufJoins()
{
    return {
        {"GKHERKUNFT", "GKHER", "IDGKHER", {"NAME AS GKHERKUNFT"}},
        {"PROFIL", "PRO", "IDPROFILART", {"NAME AS PROFILART", "SCHLUESSEL AS PROFILSCHLUESSEL"}},
        {"KANALART", "Art", "IDKANALART", {"NAME AS KANALART"}},
        {"MATERIAL", "Mat", "IDMATERIAL", {"NAME AS MATERIAL"}},
    };
}

// The position text computed by the database, with the texts of the
// interface language at the time the module is created.
QString CalcPosColumn()
{
    QString sql = QStringLiteral("CASE STZ.POS");
    for (int pos = 0; pos < 16; ++pos)
        sql += QStringLiteral(" WHEN %1 THEN ").arg(pos) + SqlString(StutzenPositionText(pos));
    return sql + QStringLiteral(" ELSE ") + SqlString(StutzenPositionText(-1)) + QStringLiteral(" END AS CALCPOS");
}

} // namespace

TDMBestand::TDMBestand()
{
    QryHaltung.SQL = BrowseSql("HALTUNG",
                                "H",
                                "H.ID >= 0 AND",
                                {
                                    {"SCHACHT", "SO", "IDSCHO", {"BEZEICH AS SCHACHTOBEN"}},
                                    {"SCHACHT", "SU", "IDSCHU", {"BEZEICH AS SCHACHTUNTEN"}},
                                    {"BAUSTATUS", "BS", "IDBAUSTATUS", {"NAME AS BAUSTATUS"}},
                                    {"ADRESSEN", "BET", "IDBETREIBER", {"NAME AS BETREIBER"}},
                                    {"ADRESSEN", "EIG", "IDEIGENTUMER", {"NAME AS EIGENTUMER"}},
                                    {"ADRESSEN", "FIR", "IDFIRMA", {"NAME AS FIRMA"}},
                                    {"ENTWGEBIET", "EWG", "IDENTWASSERUNG", {"NAME AS ENTWASSERUNGSGEBIET"}},
                                    {"GEMEINDE", "GEM", "IDGEMEINDE", {"NAME AS GEMEINDE"}},
                                    {"GRUNDWZONE", "GWZ", "IDGRUNDW", {"NAME AS GRUNDWASSER"}},
                                    Imp(),
                                    {"INNENSCHUTZ", "ISZ", "IDINNENSCHUTZ", {"NAME AS INNENSCHUTZ"}},
                                    {"KANALART", "Art", "IDKANALART", {"NAME AS KANALART", "NAMELANG AS KANALARTLANG"}},
                                    {"LIV", "LIV", "IDLIV", {"NAME AS LAGEIMVERKEHR"}},
                                    {"MATERIAL", "Mat", "IDMATERIAL", {"NAME AS MATERIAL"}},
                                    {"ORTSLAGE", "Ort", "IDORT", {"NAME AS ORTSLAGE"}},
                                    {"PROFIL", "PRO", "IDPROFIL", {"NAME AS PROFIL"}},
                                    {"STRASSE", "STR", "IDSTRASSE", {"NAME AS STRASSE", "SCHLUESSEL AS STRASSENSCHLUESSEL"}},
                                    {"UBERSCHWEMM", "UB", "IDUBERSCHWEMMUNG", {"NAME AS UBERSCHWEMMUNGSGEBIET"}},
                                    {"WSCHUTZ", "WS", "IDWSCHUTZ", {"NAME AS WASSERSCHUTZ"}},
                                    {"ABWASSERART", "ABWART", "IDABWASSERART", {"NAME AS ABWASSERART"}},
                                },
                                "H.Bezeich",
                                {},
                                true);

    // Material and construction type are joined once per reference, each
    // under its own alias.
    QrySchacht.SQL = BrowseSql("SCHACHT",
                                "S",
                                "S.ID >= 0 AND",
                                {
                                    {"SCHACHTBAUART", "SBau", "IDBAUART", {"NAME AS BAUART"}},
                                    {"BAUSTATUS", "BS", "IDBAUSTATUS", {"NAME AS BAUSTATUS"}},
                                    {"SCHACHTFUNKTION", "SFU", "IDFUNKTION", {"NAME AS SCHACHTFUNKTION"}},
                                    {"SCHACHTBAUART", "GBau", "IDGERINNEFORM", {"NAME AS GERINNEBAUART"}},
                                    {"MATERIAL", "GMat", "IDGERINNEMATERIAL", {"NAME AS GERINNEMATERIAL"}},
                                    {"GKHERKUNFT", "GKHER", "IDGKHER", {"NAME AS GKHERKUNFT"}},
                                    {"HOEHEHERKUNFT", "HOEHER", "IDHOEHEHERSOHLE", {"NAME AS HOHEHERKUNFT"}},
                                    Imp(),
                                    {"INNENSCHUTZ", "ISZ", "IDINNENSCHUTZ", {"NAME AS INNENSCHUTZ"}},
                                    {"MATERIAL", "KMat", "IDKONUSMATERIAL", {"NAME AS KONUSMATERIAL"}},
                                    {"LIV", "LIV", "IDLIV", {"NAME AS LAGEIMVERKEHR"}},
                                    {"MATERIAL", "Mat", "IDMATERIAL", {"NAME AS MATERIAL"}},
                                    {"MATERIAL", "OMat", "IDOBERTEILMATERIAL", {"NAME AS OBERTEILMATERIAL"}},
                                    {"ORTSLAGE", "Ort", "IDORT", {"NAME AS ORTSLAGE"}},
                                    {"SCHMUTZFANGER", "SF", "IDSCHMUTZFANGER", {"NAME AS SCHMUTZFANGER"}},
                                    {"STRASSE", "STR", "IDSTRASSE", {"NAME AS STRASSE"}},
                                    {"SCHACHTBAUART", "UBau", "IDUTEILFORM", {"NAME AS UTEILBAUART"}},
                                    {"MATERIAL", "UMat", "IDUTEILMATERIAL", {"NAME AS UTEILMATERIAL"}},
                                },
                                "S.BEZEICH");

    QryZulauf.SQL = BrowseSql("ZULAUF", "Z", "Z.IDHALTUNG = 0 AND", ZuAblaufJoins("HOHEHERKUNFT"), "Z.NR");
    QryAblauf.SQL = BrowseSql("ABLAUF", "A", "A.IDHALTUNG = 0 AND", ZuAblaufJoins("HOEHEHERKUNFT"), "A.NR");
    QrySchachtZulauf.SQL = BrowseSql("ZULAUF", "SZ", "SZ.IDSCHACHT = 0 AND", SchachtZuAblaufJoins(), "SZ.NR");
    QrySchachtAblauf.SQL = BrowseSql("ABLAUF", "SA", "SA.IDSchacht = 0 AND", SchachtZuAblaufJoins(), "SA.NR");
    QryDeckel.SQL = BrowseSql("DECKEL",
                               "D",
                               "D.IDSCHACHT = 0 AND",
                               {
                                   {"GKHERKUNFT", "GKHER", "IDGKHER", {"NAME AS GKHERKUNFT"}},
                                   Imp(),
                                   {"HOEHEHERKUNFT", "HOEHER", "IDHOEHEHER",
                                    {"NAME AS HOEHEHERKUNFT", "SCHLUESSEL AS HOEHEHERKUNFTSCHLUESSEL"}},
                                   {"DECKELART", "DeckArt", "IDDECKELART", {"NAME AS DECKELART"}},
                               },
                               QString());
    QryEcken.SQL = BrowseSql("ECKEN", "E", "E.IDSCHACHT = 0 AND",
                             {{"GKHERKUNFT", "GKHER", "IDGKHER", {"NAME AS GKHERKUNFT"}}, Imp()}, QString());
    QryWehr.SQL = BrowseSql("WEHR",
                             "W",
                             "W.IDSCHACHT = 0 AND",
                             {
                                 {"GKHERKUNFT", "GKHER1", "IDGKHER1", {"NAME AS GKHERKUNFTANF"}},
                                 {"GKHERKUNFT", "GKHER2", "IDGKHER2", {"NAME AS GKHERKUNFTEND"}},
                                 Imp(),
                             },
                             QString());
    QrySchieber.SQL = BrowseSql("SCHIEBER", "SI", "SI.ID>0 AND", {Imp()}, QString());
    QryStutzen.SQL = BrowseSql("STUTZEN", "STZ", "STZ.IDHALTUNG = 0 AND", {Imp()}, "STZ.EOS", {CalcPosColumn()});
    QryLeitung.SQL = BrowseSql("LEITUNG",
                                "LH",
                                "LH.ID>=0 AND",
                                {
                                    {"ABWASSERART", "ABWART", "IDABWASSERART", {"NAME AS ABWASSERART"}},
                                    {"BAUSTATUS", "BS", "IDBAUSTATUS", {"NAME AS BAUSTATUS"}},
                                    {"HALTUNG", "H", "IDHALTUNG", {"BEZEICH AS HALTUNG"}},
                                    {"HOEHEHERKUNFT", "HHBIS", "IDHOEHERSOHLEBIS", {"NAME AS SOHLEHERKUNFTBIS"}},
                                    {"HOEHEHERKUNFT", "HHVON", "IDHOEHERSOHLEVON", {"NAME AS SOHLEHERKUNFTVON"}},
                                    {"MATERIAL", "Mat", "IDMATERIAL", {"NAME AS MATERIAL"}},
                                    Imp(),
                                },
                                QString());
    QryAnschlussPkt.SQL = BrowseSql("ANSCHLUSSPKT",
                                     "AP",
                                     "AP.ID >= 0 AND",
                                     {
                                         {"GKHERKUNFT", "GKHer", "IDGKHerkunft", {"NAME AS GKHERKUNFT"}},
                                         {"HOEHEHERKUNFT", "HOEHER", "IDHOEHEHERKUNFT", {"NAME AS HOHEHERKUNFT"}},
                                         Imp(),
                                     },
                                     "AP.NAME");

    // The details follow their masters; a closed master leaves them as
    // they are until it is opened again.
    auto follow = [this](TQuery& master, void (TDMBestand::*update)()) {
        master.AddDataListener([this, &master, update](TQuery::DataEvent) {
            if (master.Active())
                (this->*update)();
        });
    };
    follow(QryHaltung, &TDMBestand::DSHaltungDataChange);
    follow(QrySchacht, &TDMBestand::DSSchachtDataChange);
    follow(QryLeitung, &TDMBestand::DSLeitungDataChange);
}

namespace {

int CurrentIdOf(const TQuery& query)
{
    if (!query.Active() || query.IsEmpty() || !query.HasField(QStringLiteral("ID")))
        return 0;
    return int(query.FieldByName(QStringLiteral("ID")).AsInteger());
}

void FilterOn(TQuery& detail, const QString& condition, int id)
{
    SetWhere(detail, condition + QString::number(id) + QStringLiteral(" AND\n"), true);
}

} // namespace

int TDMBestand::HaltungId() const { return CurrentIdOf(QryHaltung); }
int TDMBestand::SchachtId() const { return CurrentIdOf(QrySchacht); }
int TDMBestand::LeitungId() const { return CurrentIdOf(QryLeitung); }

void TDMBestand::Follow(Follower& follower, const std::function<void()>& update)
{
    if (follower.updating) {
        follower.pending = true;
        return;
    }
    follower.updating = true;
    struct Done {
        Follower& follower;
        ~Done() { follower.updating = false; }
    } done{follower};
    do {
        follower.pending = false;
        update();
    } while (follower.pending);
}

void TDMBestand::DSHaltungDataChange()
{
    Follow(m_haltung, [this] {
        ShowStatus(Translate(QStringLiteral("aktualisiere Daten der Haltung ...")), 3);
        const int id = HaltungId();
        FilterOn(QryZulauf, QStringLiteral("Z.IDHaltung = "), id);
        FilterOn(QryAblauf, QStringLiteral("A.IDHaltung = "), id);
        FilterOn(QryStutzen, QStringLiteral("STZ.IDHaltung = "), id);
        if (LeitungFolgt)
            FilterOn(QryLeitung, QStringLiteral("LH.IDHaltung = "), id);
        if (HaltungGeaendert)
            HaltungGeaendert();
        ShowStatus(QString(), 0);
    });
}

void TDMBestand::DSSchachtDataChange()
{
    Follow(m_schacht, [this] {
        ShowStatus(Translate(QStringLiteral("aktualisiere Daten des Schachtes ...")), 3);
        const int id = SchachtId();
        FilterOn(QryDeckel, QStringLiteral("D.IDSCHACHT = "), id);
        FilterOn(QryEcken, QStringLiteral("E.IDSchacht = "), id);
        FilterOn(QryWehr, QStringLiteral("W.IDSchacht = "), id);
        FilterOn(QrySchieber, QStringLiteral("SI.IDSchacht = "), id);
        FilterOn(QrySchachtZulauf, QStringLiteral("SZ.IDSchacht = "), id);
        FilterOn(QrySchachtAblauf, QStringLiteral("SA.IDSchacht = "), id);
        if (SchachtGeaendert)
            SchachtGeaendert();
        ShowStatus(QString(), 0);
    });
}

void TDMBestand::DSLeitungDataChange()
{
    Follow(m_leitung, [this] {
        const auto idText = [this](const char* field) {
            const QString text = QryLeitung.Active() && !QryLeitung.IsEmpty()
                                     ? QryLeitung.FieldByName(QString::fromLatin1(field)).AsString()
                                     : QString();
            return text.isEmpty() ? QStringLiteral("0") : text;
        };
        // A reference 0 names no point: row 0 is the system entry
        // "unbekannt", which would otherwise appear as the lateral's point
        // and refuse it a real one.
        SetWhere(QryAnschlussPkt,
                 QStringLiteral("(AP.ID = ") + idText("IDANSCHLUSSPKT") + QStringLiteral(" or AP.ID = ") +
                     idText("IDAPHALTUNG") + QStringLiteral(") AND AP.ID > 0 AND\n"),
                 true);
        if (LeitungGeaendert)
            LeitungGeaendert();
    });
}

bool TDMBestand::Locate(TQuery& query, int id, const QString& status, const QString& missText,
                        const std::function<QString()>& filterTitle)
{
    ShowStatus(Translate(status), 3);
    const bool found = query.Active() && query.Locate(QStringLiteral("ID"), id);
    ShowStatus(QString(), 0);
    if (!found)
        ShowInfo(Translate(missText) + (filterTitle ? filterTitle() : QString()));
    return found;
}

bool TDMBestand::LocateHaltung(int id)
{
    return Locate(QryHaltung, id, QStringLiteral("Suche Haltung ..."),
                  QStringLiteral("Die Haltung ist nicht in diesem Filter enthalten.\r\n\r\nAktueller Haltungsfilter: "),
                  HaltungFilterTitel);
}

bool TDMBestand::LocateSchacht(int id)
{
    return Locate(QrySchacht, id, QStringLiteral("Suche Schacht ..."),
                  QStringLiteral("Der Schacht ist nicht in diesem Filter enthalten.\r\n\r\nAktueller Schachtfilter: "),
                  SchachtFilterTitel);
}

bool TDMBestand::LocateZuAblauf(int id, bool inlet)
{
    const QString table = inlet ? QStringLiteral("ZULAUF") : QStringLiteral("ABLAUF");
    ShowStatus(Translate(inlet ? QStringLiteral("Suche Zulauf ...") : QStringLiteral("Suche Ablauf ...")), 3);
    int schacht = -1;
    GetInt(QStringLiteral("DB"), QStringLiteral("SELECT IDSCHACHT FROM ") + table + QStringLiteral(" WHERE ID = ") +
                                     QString::number(id),
           QStringLiteral("IDSCHACHT"), schacht);
    TQuery& detail = inlet ? QrySchachtZulauf : QrySchachtAblauf;
    const bool found = schacht >= 0 && QrySchacht.Active() && QrySchacht.Locate(QStringLiteral("ID"), schacht) &&
                       detail.Active() && detail.Locate(QStringLiteral("ID"), id);
    ShowStatus(QString(), 0);
    if (!found)
        ShowInfo(Translate(QStringLiteral("Der Zu/Ablauf ist nicht in diesem Filter enthalten.\r\n\r\nAktueller "
                                          "Schachtfilter: ")) +
                 (SchachtFilterTitel ? SchachtFilterTitel() : QString()));
    return found;
}

void TDMBestand::RefreshTo(TQuery& query, int id)
{
    if (!query.Active())
        return;
    const TControlsDisabled disabled(query);
    query.Close();
    query.Open();
    if (id >= 0)
        query.Locate(QStringLiteral("ID"), id);
}

void TDMBestand::RefreshHaltung(bool keepPosition)
{
    RefreshTo(QryHaltung, keepPosition ? HaltungId() : -1);
}

void TDMBestand::RefreshSchacht(bool keepPosition)
{
    RefreshTo(QrySchacht, keepPosition ? SchachtId() : -1);
}

std::vector<TQuery*> TDMBestand::Queries()
{
    return {&QryHaltung, &QrySchacht, &QryZulauf,   &QryAblauf,  &QrySchachtZulauf, &QrySchachtAblauf, &QryDeckel,
            &QryEcken,   &QryWehr,    &QrySchieber, &QryStutzen, &QryLeitung,       &QryAnschlussPkt};
}

QString TDMBestand::GetObjectKindName(const QString& objectKey)
{
    static const std::pair<const char*, const char*> kinds[] = {
        {"01", "Schacht"}, {"02", "Deckel"}, {"03", "Ablauf"},  {"04", "Zulauf"},             {"05", "Ecken"},
        {"08", "Haltung"}, {"09", "Leitung"}, {"20", "Befahrungsereignis"}, {"21", "TV-Befahrung"},
    };
    const QString code = objectKey.left(2);
    for (const auto& [kindCode, name] : kinds) {
        if (code == QLatin1String(kindCode))
            return QString::fromUtf8(name);
    }
    return QString();
}

QString StutzenPositionText(int pos)
{
    static const char* const texts[16] = {"oben",  "1 Uhr",       "rechts oben", "2 Uhr",  "rechts", "4 Uhr",
                                          "rechts unten", "5 Uhr", "unten",       "7 Uhr",  "links unten",
                                          "8 Uhr", "links",       "10 Uhr",      "links oben", "11 Uhr"};
    if (pos < 0 || pos > 15)
        return Translate(QStringLiteral("unbekannt"));
    return Translate(QString::fromUtf8(texts[pos]));
}

std::vector<std::pair<int, QString>> HaltungenAmSchacht(int schachtId, bool zulaufend)
{
    TQuery q(QStringLiteral("DB"));
    q.SetSqlText(QStringLiteral("SELECT H.ID IDHaltung, H.BEZEICH Haltung FROM HALTUNG H WHERE H.") +
                 (zulaufend ? QStringLiteral("IDSchU") : QStringLiteral("IDSchO")) +
                 QStringLiteral(" = ? ORDER BY H.BEZEICH"));
    q.SetParams({schachtId});
    q.Open();
    std::vector<std::pair<int, QString>> result;
    for (; !q.Eof(); q.Next())
        result.emplace_back(int(q.Fields(0).AsInteger()), q.Fields(1).AsString().trimmed());
    return result;
}

TDMBestand& DMBestand()
{
    static TDMBestand module;
    return module;
}

bool DeleteProjectData()
{
    if (!AskYesNo(QStringLiteral("Projektdaten wirklich löschen?")))
        return false;
    ShowStatus(QStringLiteral("Lösche Projekt ..."), 3);
    LogOpen(QStringLiteral("Lösche Projektdaten. "));
    const std::pair<const char*, const char*> steps[] = {
        {"Lösche Deckel. ", "DELETE FROM DECKEL"},
        {"Lösche Ecken. ", "DELETE FROM ECKEN "},
        {"Lösche Wehre. ", "DELETE FROM WEHR"},
        {"Lösche Schacht. ", "DELETE FROM SCHACHT WHERE ID <> 0"},
        {"Lösche Zulauf. ", "DELETE FROM ZuLAUF"},
        {"Lösche Ablauf. ", "DELETE FROM ABLAUF"},
        {"Lösche Haltung. ", "DELETE FROM Haltung Where ID <> 0"},
    };
    for (const auto& [line, statement] : steps) {
        LogAdd(QString::fromUtf8(line));
        ExecSql(QStringLiteral("DB"), QString::fromUtf8(statement));
    }
    for (TQuery* q : {&DMBestand().QryHaltung, &DMBestand().QrySchacht}) {
        if (q->Active())
            RefreshQuery(nullptr, *q, true);
    }
    LogFinish();
    return true;
}
