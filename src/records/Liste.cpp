/*
 * Work of the lookup-list windows without their widgets. It covers the default sort orders, the
 * reference check through the data dictionary, deleting an entry with its confirmations, the next
 * free key, saving an edited entry, and the search test. Deletion runs in a fixed order: refuse
 * system entries, ask for confirmation, report references, ask again, then DELETE and reposition
 * the query. Every statement runs on the connection named "DB". Typed numbers go through
 * OptionalInteger and OptionalFloat, which turn blank text into NULL and throw AppError for text
 * they cannot parse.
 */
#include "records/Liste.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/DMDBDatadict.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "records/FormatText.h"

namespace {

const QString DB = QStringLiteral("DB");

// Reads one column of the current record as text, looked up by its Latin-1 name.
QString Text(const TQuery& query, const char* field)
{
    return query.FieldByName(QString::fromLatin1(field)).AsString();
}

// Blank or whitespace-only text becomes a null QVariant, which is stored as NULL. For example, " "
// gives NULL, while text that TypedInteger cannot read throws an error carrying that text.
QVariant OptionalInteger(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const std::optional<qint64> value = TypedInteger(text);
    if (!value)
        throw AppError(QStringLiteral("Kein gültiger Ganzzahlwert: ") + text);
    return *value;
}

// Same rule as OptionalInteger, for ZBRBF parsed with TypedFloat.
QVariant OptionalFloat(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const std::optional<double> value = TypedFloat(text);
    if (!value)
        throw AppError(QStringLiteral("Kein gültiger Gleitkommawert: ") + text);
    return *value;
}

} // namespace

std::vector<std::pair<QString, QString>> ListeSortierungen(const QString& prefix)
{
    // Each entry pairs the translated title with the prefixed order text; for example, prefix "L"
    // gives "L.NAME ASCENDING".
    const auto entry = [&prefix](const char* title, const char* order) {
        return std::pair<QString, QString>(Translate(QString::fromUtf8(title)), prefix + QString::fromLatin1(order));
    };
    return {entry("Schlüssel", ".SCHLUESSEL ASCENDING"), entry("Schlüssel invers", ".SCHLUESSEL DESCENDING"),
            entry("Name", ".NAME ASCENDING"),            entry("Name invers", ".NAME DESCENDING"),
            entry("Bezeichnung", ".NAMELANG ASCENDING"), entry("Bezeichnung invers", ".NAMELANG DESCENDING")};
}

std::vector<TListeReferenz> ListeReferenzen(const QString& table, int id)
{
    std::vector<TListeReferenz> refs;
    // One query is reused for every count; its SQL is replaced before each Open.
    TQuery count(DB);
    for (const DDictTable& t : DMDatadict().Tables()) {
        for (const DDictField& f : t.fields) {
            // A field qualifies when its lookup table equals the list table, ignoring case and
            // surrounding spaces.
            if (f.lookupS.trimmed().compare(table.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            // For example, table HALTUNG, field MATERIAL and id 5 give: SELECT COUNT(*) FROM
            // HALTUNG WHERE MATERIAL = 5.
            count.SQL = {QStringLiteral("SELECT COUNT(*) FROM ") + t.name + QStringLiteral(" WHERE ") + f.name +
                         QStringLiteral(" = ") + QString::number(id)};
            count.Open();
            const int n = int(count.Fields(0).AsInteger());
            // Fields with no referring rows are left out, so an empty result means the entry is
            // unused.
            if (n > 0)
                refs.push_back({t.name, f.name, n});
        }
    }
    return refs;
}

bool ListeReferenzenMelden(const QString& table, int id)
{
    const std::vector<TListeReferenz> refs = ListeReferenzen(table, id);
    // With no references nothing is logged, and false lets the deletion go on.
    if (refs.empty())
        return false;
    const QString title = QStringLiteral("Prüfung auf Referenzintegität:");
    LogOpen(title);
    LogAdd(title);
    LogAdd(QString());
    for (const TListeReferenz& r : refs)
        LogAdd(FormatText(QStringLiteral("Die aktuelle Liste ist mit Tabelle verknüpft: %s und es existieren "
                                         "hier noch %d Einträge."),
                          {r.table.leftJustified(15), QString::number(r.count)}));
    LogAdd(QString());
    LogAdd(QStringLiteral("Prüfung abgeschlossen."));
    LogAdd(QStringLiteral("Der Listeneintrag konnte nicht gelöscht werden."));
    LogFinish();
    return true;
}

bool ListeEintragLoeschen(TQuery& query, const QString& table, GridView* grid)
{
    try {
        // A closed or empty query has no current entry, so false is returned without any message.
        if (!query.Active() || query.IsEmpty())
            return false;
        const int id = int(query.FieldByName(QStringLiteral("ID")).AsInteger());
        // Rows with an ID of 0 or below are the system's own as well.
        if (query.FieldByName(QStringLiteral("IDTYP")).AsInteger() == 1 || id <= 0) {
            ShowInfo(QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden."));
            return false;
        }
        const QString name = Text(query, "NAME");
        // The user confirms before references are counted; answering no ends with false.
        if (!AskYesNo(FormatText(QStringLiteral("Es wird nun der Listeneintrag gelöscht:") + CrLf + QStringLiteral("%s") +
                                     CrLf + QStringLiteral("Sind Sie sicher, diesen Eintrag zu löschen ?"),
                                 {name})))
            return false;
        // A referenced entry stays, and its references are already written to the message window.
        if (ListeReferenzenMelden(table, id))
            return false;
        // The "\\n" pairs in this format are turned into line breaks by FormatText's translation
        // step.
        if (!AskYesNo(FormatText(QStringLiteral("Der Listeneintrag wird nicht benutzt. Er kann daher gelöscht "
                                                "werden.\\nWollen Sie den Listeneintrag \\nName: %s\\nBezeichnung: "
                                                "%s\\njetzt löschen ?"),
                                 {name, Text(query, "NAMELANG")})))
            return false;
        ExecSql(DB, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" where ID = ") + QString::number(id));
        // Repositions the query, and the grid when one is given, around the deleted ID.
        UpdateQryE(grid, query, id, 2);
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler beim Löschen eines Listeneintrags: ") + CrLf + QStringLiteral("Fehler:") + CrLf +
                 e.message());
        return false;
    }
}

int ListeNaechsterSchluessel(const QString& table)
{
    // Starts at 0; the largest key is truncated to an int before adding 1, so 7.0 gives 8.
    double largest = 0;
    GetMaxValue(largest, table, QStringLiteral("SCHLUESSEL"), DB);
    return int(largest) + 1;
}

int ListeEintragSpeichern(const QString& table, const QString& mode, int id, const TListeEintrag& eintrag)
{
    // Both numbers are parsed before any SQL runs, so bad input throws before an ID is drawn or a
    // row is written.
    const QVariant schluessel = OptionalInteger(eintrag.schluessel);
    const QVariant zbrbf = OptionalFloat(eintrag.zbrbf);
    TQuery write(DB);
    // Any mode other than exactly "NEU" takes the UPDATE path for the given ID.
    if (mode == QLatin1String("NEU")) {
        // The fresh ID replaces the id argument and is the value returned.
        id = GetNewId(table, DB);
        write.SQL = {QStringLiteral("INSERT INTO ") + table +
                     QStringLiteral(" (ID, SCHLUESSEL, NAME, NAMELANG, ZBRBF, IDIMPGRUPPE, IDTYP) "
                                    "VALUES (?, ?, ?, ?, ?, 2, 2)")};
        // Parameters follow the order of the placeholders. Names and long names are trimmed, and
        // null QVariants store NULL.
        write.SetParams({id, schluessel, eintrag.name.trimmed(), eintrag.nameLang.trimmed(), zbrbf});
    } else {
        write.SQL = {QStringLiteral("UPDATE ") + table +
                     QStringLiteral(" SET SCHLUESSEL = ?, NAME = ?, NAMELANG = ?, ZBRBF = ? WHERE ID = ?")};
        write.SetParams({schluessel, eintrag.name.trimmed(), eintrag.nameLang.trimmed(), zbrbf, id});
    }
    write.ExecSQL();
    return id;
}

bool ListeEintragPasst(const TQuery& query, const TListeSuche& suche)
{
    // Both the column and the criterion are trimmed. An unchecked criterion passes whatever its
    // text, so with nothing checked every record matches.
    const auto equal = [&query](const char* field, const QString& text) {
        return Text(query, field).trimmed() == text.trimmed();
    };
    return (!suche.schluessel || equal("SCHLUESSEL", suche.teSchluessel)) &&
           (!suche.name || equal("NAME", suche.teName)) && (!suche.nameLang || equal("NAMELANG", suche.teNameLang));
}
