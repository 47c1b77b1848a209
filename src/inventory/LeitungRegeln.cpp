#include "inventory/LeitungRegeln.h"

#include "base/Messages.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inventory/DMDBBestand.h"
#include "inventory/Datensatz.h"

namespace {

const QString DB = QStringLiteral("DB");

void Exec(const QString& sql, std::vector<QVariant> params)
{
    TQuery q(DB);
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.ExecSQL();
}

bool RefuseSystemEntry(int id, QString* refusal)
{
    if (id > 0)
        return false;
    if (refusal)
        *refusal = Translate(QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden."));
    return true;
}

// Posts the record between its status texts.
int Post(TDatensatz& record, const char* newText)
{
    ShowStatus(Translate(record.IsNew() ? QString::fromUtf8(newText) : QStringLiteral("Speichere Änderungen")), 3);
    const int id = record.Post();
    ShowStatus(QString(), 0);
    return id;
}

} // namespace

QMap<QString, QVariant> NeueLeitung(int haltungId)
{
    return {{QStringLiteral("IDHALTUNG"), haltungId},       {QStringLiteral("IDABWASSERART"), 0},
            {QStringLiteral("IDBAUSTATUS"), 0},             {QStringLiteral("IDHOEHERSOHLEBIS"), 0},
            {QStringLiteral("IDHOEHERSOHLEVON"), 0},        {QStringLiteral("IDMATERIAL"), 0},
            {QStringLiteral("IDANSCHLUSSPKT"), 0},          {QStringLiteral("IDAPHALTUNG"), 0},
            {QStringLiteral("IDIMPGRUPPE"), 2}};
}

QMap<QString, QVariant> NeuerAnschlussPkt()
{
    return {{QStringLiteral("IDIMPGRUPPE"), 2}, {QStringLiteral("IDGKHERKUNFT"), 0},
            {QStringLiteral("IDHOEHEHERKUNFT"), 0}};
}

QMap<QString, QVariant> NeuerStutzen(int haltungId)
{
    return {{QStringLiteral("IDHAAN"), 0},
            {QStringLiteral("IDIMPGRUPPE"), 2},
            {QStringLiteral("IDHALTUNG"), haltungId},
            {QStringLiteral("IDSCHACHT"), 0},
            {QStringLiteral("POS"), 0}};
}

int SpeichereLeitung(TDatensatz& record)
{
    const int id = Post(record, "Speichere neue Leitung");
    TDMBestand::RefreshTo(DMBestand().QryLeitung, id);
    return id;
}

int SpeichereAnschlussPkt(TDatensatz& record, int leitungId)
{
    const bool isNew = record.IsNew();
    const int id = Post(record, "Speichere neuen AP");
    if (isNew && leitungId > 0)
        ExecSql(DB, QStringLiteral("UPDATE Leitung SET IDAnschlussPkt = ") + QString::number(id) +
                        QStringLiteral(" where id = ") + QString::number(leitungId));
    TDMBestand& bestand = DMBestand();
    // Rereading the lateral rebuilds the filter of its connection points.
    TDMBestand::RefreshTo(bestand.QryLeitung, leitungId);
    if (bestand.QryAnschlussPkt.Active())
        bestand.QryAnschlussPkt.Locate(QStringLiteral("ID"), id);
    return id;
}

int SpeichereStutzen(TDatensatz& record, int pos)
{
    record.SetValue(QStringLiteral("POS"), pos);
    return Post(record, "Speichere neuen Stutzen");
}

bool DeleteLeitung(int id, QString* refusal)
{
    if (RefuseSystemEntry(id, refusal))
        return false;
    Exec(QStringLiteral("DELETE FROM LEITUNG WHERE ID = ?"), {QVariant(id)});
    return true;
}

bool DeleteAnschlussPkt(int id, QString* refusal)
{
    if (RefuseSystemEntry(id, refusal))
        return false;
    Exec(QStringLiteral("UPDATE LEITUNG SET IDANSCHLUSSPKT = 0 WHERE IDANSCHLUSSPKT = ?"), {QVariant(id)});
    Exec(QStringLiteral("UPDATE LEITUNG SET IDAPHALTUNG = 0 WHERE IDAPHALTUNG = ?"), {QVariant(id)});
    Exec(QStringLiteral("DELETE FROM ANSCHLUSSPKT WHERE ID = ?"), {QVariant(id)});
    return true;
}

QStringList StutzenLagen()
{
    static const char* const entries[16] = {
        "12 Uhr oben",   "1 Uhr", "rechts oben",  "2 Uhr",  "3 Uhr  rechts", "4 Uhr",  "rechts unten", "5 Uhr",
        "6 Uhr  unten", "7 Uhr", "links unten", "8 Uhr", "9 Uhr  links",   "10 Uhr", "links oben",   "11 Uhr"};
    QStringList list;
    for (const char* entry : entries)
        list << Translate(QString::fromUtf8(entry));
    return list;
}

double HaltungsLaenge(int haltungId)
{
    double laenge = 0.0;
    GetFloat(DB, QStringLiteral("SELECT LANGEHALTUNG FROM HALTUNG WHERE ID = ") + QString::number(haltungId),
             QStringLiteral("LANGEHALTUNG"), laenge);
    return laenge > 0.0 ? laenge : 0.0;
}

QString StutzenEntfernungMeldung(double laenge, double entfernung)
{
    if (!(laenge < entfernung))
        return QString();
    return QString::asprintf(Translate(QStringLiteral("Die Haltung ist nur %6.3f m lang")).toUtf8().constData(),
                             laenge);
}
