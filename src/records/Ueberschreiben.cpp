/*
 * Provides the widget-free steps of overwriting one column for every record in a browse query's
 * current filter. UeberschreibFelder picks the columns offered, UeberschreibWert turns the typed
 * text into a value of the column's type or raises AppError, and FelderUeberschreiben asks twice,
 * then runs one parameterised UPDATE per filtered row inside a single transaction. The caller is
 * expected to validate with UeberschreibWert before calling FelderUeberschreiben with the
 * resulting value.
 */
#include "records/Ueberschreiben.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/AtomicTransaction.h"
#include "db/TQuery.h"
#include "records/FormatText.h"

std::vector<TSelektFeld> UeberschreibFelder(const QString& table)
{
    QString prefix;
    std::vector<TSelektFeld> felder;
    // Names are trimmed and uppercased first, so " adressen" and "ADRESSEN" look up the same
    // table.
    for (const TSelektFeld& f : SelektFelder(table.trimmed().toUpper(), prefix)) {
        // Drops the key itself and any ID-prefixed column with no lookup field; ID-prefixed
        // references that do have a lookup field stay selectable.
        if (f.name == QLatin1String("ID") || (f.name.startsWith(QLatin1String("ID")) && f.lookupF.isEmpty()))
            continue;
        felder.push_back(f);
    }
    return felder;
}

QVariant UeberschreibWert(const TSelektFeld& feld, const QString& text)
{
    const QString& typ = feld.typ;
    // References are tested before the type letters, so a reference column always takes an integer
    // ID whatever its letter is.
    if (feld.IsReference()) {
        const std::optional<qint64> id = TypedInteger(text);
        if (!id)
            throw AppError(QStringLiteral("Kein gültiger Ganzzahlwert: ") + text);
        return *id;
    }
    if (typ == QLatin1String("F") || typ == QLatin1String("N")) {
        const std::optional<double> value = TypedFloat(text);
        if (!value)
            throw AppError(QStringLiteral("Kein gültiger Gleitkommawert: ") + text);
        return *value;
    }
    if (typ == QLatin1String("I") || typ == QLatin1String("S")) {
        const std::optional<qint64> value = TypedInteger(text);
        if (!value)
            throw AppError(QStringLiteral("Kein gültiger Ganzzahlwert: ") + text);
        return *value;
    }
    if (typ == QLatin1String("@") || typ == QLatin1String("D")) {
        // A full date-time parse is tried first; if it fails, a date-only parse is accepted and
        // turned into midnight of that day.
        QDateTime value = TextToDateTime(text);
        if (!value.isValid()) {
            const QDate date = FilterDatum(text);
            if (date.isValid())
                value = date.startOfDay();
        }
        if (!value.isValid())
            throw AppError(QStringLiteral("Kein gültiger Datumswert: ") + text);
        return value;
    }
    if (typ == QLatin1String("C") || typ == QLatin1String("L"))
        return text;
    throw AppError(QStringLiteral("Unbekannter Feldtyp: ") + typ);
}

bool FelderUeberschreiben(TQuery& query, const QString& table, const QString& caption, const TSelektFeld& feld,
                          const QVariant& value, const QString& valueText)
{
    // An inactive query counts as zero records, so the loop below writes nothing and the commit is
    // empty.
    const int count = query.Active() ? query.RecordCount() : 0;
    const QString countText = QString::number(count);
    if (!AskYesNo(FormatText(QStringLiteral("Sie überschreiben nun für alle gefilterten %s das Feld \\n %s\\n mit dem "
                                            "Wert: %s\\n Der aktuelle Filter umfaßt %s %s .\\n\\nSind Sie sicher, die "
                                            "Werte auf die Datem im aktuellen Filter zu übernehmen ?"),
                             {caption, feld.anzeige, valueText, countText, caption})))
        return false;
    if (!AskYesNo(QStringLiteral("Sind Sie wirklich sicher, die Werte auf die Daten im aktuellen Filter zu übernehmen ?")))
        return false;
    const int idColumn = query.FieldIndex(QStringLiteral("ID"));
    if (idColumn < 0)
        throw AppError(QStringLiteral("Feld 'ID' nicht gefunden."));

    // Keeps the grid's controls disabled until this scope ends, including when an AppError is
    // caught below.
    TControlsDisabled controls(query);
    const TQuery::Bookmark current = query.GetBookmark();
    // A separate query on the same connection does the writing, so the browse query's rows and
    // cursor are read but never moved by the loop.
    TQuery update(query.ConnectionName());
    update.SQL = {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + feld.name +
                  QStringLiteral(" = ? WHERE ID = ?")};
    try {
        TProgress progress(QString(), count);
        // All or nothing: a failure part-way must not leave the filter half changed.
        AtomicTransaction transaction(query.ConnectionName());
        for (int row = 0; row < count; ++row) {
            // The parameter order matches the placeholders: the new value for SET, then this row's
            // ID for WHERE.
            update.SetParams({value, query.Value(row, idColumn)});
            update.ExecSQL();
            StepProgress();
        }
        transaction.Commit();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Daten konnten nicht geändert werden: ") + e.message() + CrLf +
                 FormatText(QStringLiteral("Es wurde keiner der %d Datensätze im aktuellen Filter geändert."),
                            {countText}));
        return false;
    }
    // The bookmark is restored only if it still points at a record after the update.
    if (query.BookmarkValid(current))
        query.GotoBookmark(current);
    ShowInfo(QStringLiteral("Die Werte wurden erfolgreich übernommen."));
    return true;
}
