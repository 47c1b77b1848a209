/*
 * Runs the SQL that creates and finds rating definitions and fills or empties their rating lists.
 * Each insert takes a fresh ID from GetNewId for its table and sets IDIMPGRUPPE to 2.
 * ZBListeBerichtZufuegen reads the report's runs and adds one entry per run through
 * ZBListeZufuegen.
 */
#include "assessment/ZBListe.h"

#include "db/SqlFunctions.h"
#include "db/TQuery.h"

#include <QDateTime>

namespace {

const QString DB = QStringLiteral("DB");

void Ausfuehren(const QString& sql, std::vector<QVariant> params)
{
    TQuery q(DB);
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.ExecSQL();
}

} // namespace

int ZBAnlegen(const QString& name, int art, const QString& erstelltVon)
{
    const int id = GetNewId(QStringLiteral("ZB"));
    Ausfuehren(QStringLiteral("INSERT INTO ZB (ID,NAME,DERSTELLT,ERSTELLTVON,ART,IDIMPGRUPPE) VALUES (?,?,?,?,?,2)"),
               {id, name.trimmed(), QDateTime::currentDateTime(), erstelltVon, art});
    return id;
}

int ZBSuchen(const QString& definition)
{
    TQuery q(DB);
    bool zahl = false;
    // Any text that parses as a whole number is taken as an ID, so a definition named "12" is
    // found only as ID 12.
    const int id = definition.trimmed().toInt(&zahl);
    if (zahl) {
        q.SetSqlText(QStringLiteral("SELECT ID FROM ZB WHERE ID = ?"));
        q.SetParams({id});
    } else {
        // When several names match, ORDER BY ID makes the lowest ID the result.
        q.SetSqlText(QStringLiteral("SELECT ID FROM ZB WHERE UPPER(NAME) = UPPER(?) ORDER BY ID"));
        q.SetParams({definition.trimmed()});
    }
    q.Open();
    return q.IsEmpty() ? -1 : int(q.Fields(0).AsInteger());
}

void ZBListeZufuegen(int idZB, int idBericht, int idBefahrung)
{
    Ausfuehren(QStringLiteral("INSERT INTO ZBLISTE (ID,IDBERICHT,IDBEFAHRUNG,IDZB,IDIMPGRUPPE) VALUES (?,?,?,?,2)"),
               {GetNewId(QStringLiteral("ZBLISTE")), idBericht, idBefahrung, idZB});
}

int ZBListeBerichtZufuegen(int idZB, int idBericht)
{
    TQuery runs(DB);
    // ID >= 0 leaves out runs with negative IDs.
    runs.SetSqlText(QStringLiteral("SELECT ID FROM TVBEFAHRUNG WHERE IDBERICHT = ? AND ID >= 0 ORDER BY ERFASSNR, ID"));
    runs.SetParams({idBericht});
    runs.Open();
    int anzahl = 0;
    // The counter advances with each Next, so it equals the number of entries inserted.
    for (; !runs.Eof(); runs.Next(), ++anzahl)
        ZBListeZufuegen(idZB, idBericht, int(runs.Fields(0).AsInteger()));
    return anzahl;
}

void ZBListeEintragLoeschen(int idEintrag)
{
    ExecSql(DB, QStringLiteral("DELETE FROM ZBListe where ID = ") + QString::number(idEintrag));
}

void ZBListeLeeren(int idZB)
{
    ExecSql(DB, QStringLiteral("DELETE FROM ZBListe where IDZB = ") + QString::number(idZB));
}
