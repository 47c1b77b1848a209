/*
 * Counts what belongs to a manhole and guards its deletion. SchachtDetails counts the rows of six
 * detail tables and collects the sections attached to the manhole's inlets and outlets. The three
 * delete functions follow the same order: a system-entry check, the counts, the questions, then a
 * delete call whose refusal text is shown. FolgendeId and NaechsteNr work on already open list
 * queries.
 */
#include "inventory/SchachtDetails.h"

#include "base/Messages.h"
#include "db/TQuery.h"
#include "inventory/BestandSchreiben.h"
#include "records/BrowseLogic.h"

namespace {

const QString SystemEintrag = QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden.");

// The order here is the order of TSchachtDetails::counts. The first text is the table name for
// counting, and the second is the label in Zeilen.
const std::array<std::pair<const char*, const char*>, 6> Arten = {{
    {"DECKEL", "Deckel"},
    {"ECKEN", "Ecken"},
    {"WEHR", "Wehre"},
    {"SCHIEBER", "Schieber"},
    {"ZULAUF", "Zuläufe"},
    {"ABLAUF", "Abläufe"},
}};

int Anzahl(const QString& table, int id)
{
    TQuery q;
    // Only table names from Arten are put into the SQL text; the manhole ID goes in as a
    // parameter.
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE IDSCHACHT = ?"));
    q.SetParams({QVariant(id)});
    q.Open();
    return int(q.Fields(0).AsInteger());
}

} // namespace

int TSchachtDetails::Details() const
{
    int n = 0;
    for (int c : counts)
        n += c;
    return n;
}

QString TSchachtDetails::Zeilen() const
{
    QString text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Kinds with no rows are left out, e.g. counts {1,0,0,0,2,1} give "1 Deckel", "2 Zuläufe"
        // and "1 Abläufe", one per line.
        if (counts[i] > 0)
            text += QString::number(counts[i]) + QLatin1Char(' ') + Translate(QString::fromUtf8(Arten[i].second)) + CrLf;
    }
    return text;
}

TSchachtDetails SchachtDetails(int id)
{
    TSchachtDetails d;
    for (std::size_t i = 0; i < Arten.size(); ++i)
        d.counts[i] = Anzahl(QLatin1String(Arten[i].first), id);
    // Inlets first, then outlets, each in the order of their numbers.
    for (const char* table : {"ZULAUF", "ABLAUF"}) {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT H.BEZEICH FROM ") + QLatin1String(table) +
                     QStringLiteral(" Z, HALTUNG H WHERE Z.IDSCHACHT = ? AND Z.IDHALTUNG <> 0 AND H.ID = Z.IDHALTUNG "
                                    "ORDER BY Z.NR, Z.ID"));
        q.SetParams({QVariant(id)});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            d.haltungen << q.Fields(0).AsString().trimmed();
    }
    return d;
}

bool SchachtLoeschen(int id, const QString& bezeich)
{
    // IDs below 1 are system entries and are never deleted.
    if (id < 1) {
        ShowInfo(Translate(SystemEintrag));
        return false;
    }
    const TSchachtDetails d = SchachtDetails(id);
    // Any counted detail refuses the delete, including inlets and outlets without a section.
    if (d.Details() > 0) {
        ShowInfo(Translate(QStringLiteral("Dieser Schacht hat folgende Detaills:")) + CrLf + d.Zeilen() +
                 Translate(QStringLiteral("Löschen Sie zuerst diese Elemente bevor der Schacht gelöscht werden kann.")));
        return false;
    }
    if (!AskYesNo(Translate(QStringLiteral("Sicherheitsabfrage")),
                  Translate(QStringLiteral("Der Schacht %s wird nun gelöscht.\\nSind Sie wirklich sicher?"))
                      .replace(QStringLiteral("%s"), bezeich.trimmed())))
        return false;
    QString refusal;
    // On refusal DeleteSchacht fills the text that is shown; nothing is deleted then.
    if (!DeleteSchacht(id, &refusal)) {
        ShowInfo(refusal);
        return false;
    }
    return true;
}

bool BauwerkLoeschen(int id)
{
    if (id < 1) {
        ShowInfo(Translate(SystemEintrag));
        return false;
    }
    const TSchachtDetails d = SchachtDetails(id);
    // With no details and no sections both questions are skipped. E.g. one cover and two inlets
    // with sections give 5 objects in the second question.
    if (d.Objekte() > 0) {
        QString text = Translate(QStringLiteral("Dieser Schacht hat folgende Detaills:")) + CrLf + d.Zeilen();
        for (const QString& h : d.haltungen)
            text += Translate(QStringLiteral("Haltung: ")) + h + CrLf;
        // Answering no to either question returns before anything is deleted.
        if (!AskYesNo(text + Translate(QStringLiteral("Sind Sie sicher, daß Sie all diese Objekte mit löschen wollen?"))))
            return false;
        if (!AskYesNo(QString::number(d.Objekte()) +
                      Translate(QStringLiteral(" Objekte werden nun gelöscht. Sollen diese Objekte nun mit dem Schacht "
                                               "gelöscht werden?"))))
            return false;
    }
    QString refusal;
    if (!DeleteBauwerk(id, &refusal)) {
        ShowInfo(refusal);
        return false;
    }
    return true;
}

bool SchachtDetailLoeschen(TSchachtDetail art, const TQuery& detail)
{
    if (!RecordAvailable(&detail, RecordAction::Loeschen))
        return false;
    const int id = int(detail.FieldByName(QStringLiteral("ID")).AsInteger());
    // Covers have no section link, so only inlets and outlets are checked for an attached section.
    if (art != TSchachtDetail::Deckel && detail.FieldByName(QStringLiteral("IDHALTUNG")).AsInteger() != 0) {
        ShowInfo(Translate(QStringLiteral("Zuerst muß die verknüpfte Haltung gelöscht werden.")));
        return false;
    }
    // Any kind that is neither cover nor inlet is named and deleted as an outlet.
    const QString name = art == TSchachtDetail::Deckel   ? QStringLiteral("Schachtdeckel Nr ")
                         : art == TSchachtDetail::Zulauf ? QStringLiteral("Schachtzulauf Nr ")
                                                         : QStringLiteral("Schachtablauf Nr ");
    if (!AskYesNo(Translate(QStringLiteral("Nun wird der aktuelle Eintrag gelöscht:")) + CrLf + Translate(name) +
                  detail.FieldByName(QStringLiteral("NR")).AsString() + CrLf +
                  Translate(QStringLiteral("Sind Sie sicher ?")) + CrLf))
        return false;
    QString refusal;
    const bool deleted = art == TSchachtDetail::Deckel
                             ? DeleteDeckel(id, &refusal)
                             : DeleteZuAblauf(id, art == TSchachtDetail::Zulauf, &refusal);
    if (!deleted)
        ShowInfo(refusal);
    return deleted;
}

int FolgendeId(const TQuery& query)
{
    // With fewer than two records there is nothing to stand on after the delete.
    if (!query.Active() || query.RecordCount() < 2)
        return -1;
    const int row = query.RecNo();
    // With RecNo taken as a row index of Value: 3 records and row 2 (the last) give row 1, and row
    // 0 gives row 1.
    const int other = row + 1 < query.RecordCount() ? row + 1 : row - 1;
    return query.Value(other, query.FieldIndex(QStringLiteral("ID"))).toInt();
}

int NaechsteNr(const TQuery& liste)
{
    int nr = 0;
    // An inactive query or a missing NR column leaves spalte at -1, so the loop does not run and 1
    // is returned.
    const int spalte = liste.Active() ? liste.FieldIndex(QStringLiteral("NR")) : -1;
    for (int row = 0; spalte >= 0 && row < liste.RecordCount(); ++row)
        nr = std::max(nr, liste.Value(row, spalte).toInt());
    return nr + 1;
}
