/*
 * Builds the sortable field choices of a table from the data dictionary, formats single sort terms
 * and their titles, and stores finished orders in a named list. SortFieldList expands reference
 * fields into the fields of the table they point to. The SortTerm texts joined by commas form the
 * order text that CommitSortEntry saves, and SplitOrderText splits it back into terms.
 */
#include "records/SortDefinition.h"

#include "base/Messages.h"
#include "db/DMDBDatadict.h"

namespace {

bool IsTypeField(const DDictField& field, const QString& label)
{
    // A field is left out when either its label or its name is IDTYP.
    return label.compare(QLatin1String("IDTYP"), Qt::CaseInsensitive) == 0 ||
           field.name.compare(QLatin1String("IDTYP"), Qt::CaseInsensitive) == 0;
}

bool IsIdName(const QString& text) { return text.startsWith(QLatin1String("ID"), Qt::CaseInsensitive); }

} // namespace

QString FieldLabel(const DDictField& field)
{
    // The description wins over the caption, and the caption over the name; blank values are
    // skipped after trimming.
    if (!field.beschreib.trimmed().isEmpty())
        return field.beschreib.trimmed();
    if (!field.caption.trimmed().isEmpty())
        return field.caption.trimmed();
    return field.name;
}

bool SortFieldList(const QString& table, std::vector<TSortField>& fields)
{
    fields.clear();
    const DDictTable* own = DMDatadict().FindTable(table);
    if (!own) {
        ShowInfo(Translate(QStringLiteral("Fehler beim Suchen der Tabelle: %1 , fordern Sie ein neues Datadictionary an."))
                     .arg(table));
        return false;
    }
    for (const DDictField& field : own->fields) {
        const QString label = FieldLabel(field);
        if (IsTypeField(field, label))
            continue;
        if (!IsIdName(field.name)) {
            // A plain field is titled by the table name and label, e.g. "KUNDE->Ort", and sorted
            // under the table's prefix.
            fields.push_back({own->name + QStringLiteral("->") + label, own->praefix, field.name});
            continue;
        }
        // The label is checked here, not the name, so an ID field with a label of two or fewer
        // characters, such as the plain "ID", is skipped.
        if (label.size() <= 2)
            continue;
        // A reference: the fields of the list it points to.
        const DDictTable* target = DMDatadict().FindTable(DMDatadict().GetLookupTable(own->name, field.name));
        if (!target)
            continue;
        // A prefix given on the reference field is used for the target's columns; otherwise the
        // owning table's prefix is used.
        const QString prefix = field.praefix.trimmed().isEmpty() ? own->praefix : field.praefix.trimmed();
        for (const DDictField& other : target->fields) {
            const QString otherLabel = FieldLabel(other);
            if (IsTypeField(other, otherLabel) || IsIdName(otherLabel) || IsIdName(other.name))
                continue;
            fields.push_back({prefix + QStringLiteral("->") + otherLabel, prefix, other.name});
        }
    }
    return true;
}

QString SortTermTitle(const TSortField& field, bool descending)
{
    return field.title + (descending ? QStringLiteral(" absteigend") : QStringLiteral(" aufsteigend"));
}

QString SortTerm(const TSortField& field, bool descending)
{
    // Prefix "K" and field "NAME" give "K.NAME ASCENDING", or "K.NAME DESCENDING" when descending.
    return field.prefix + QLatin1Char('.') + field.field + (descending ? QStringLiteral(" DESCENDING") : QStringLiteral(" ASCENDING"));
}

QStringList SplitOrderText(const QString& order)
{
    QStringList terms;
    // Blank terms, as in "a,,b" or a trailing comma, are dropped and the rest trimmed.
    for (const QString& term : order.split(QLatin1Char(','))) {
        if (!term.trimmed().isEmpty())
            terms << term.trimmed();
    }
    return terms;
}

bool CommitSortEntry(TNamedList& sorts, bool isNew, const QString& title, const QStringList& terms)
{
    if (terms.isEmpty()) {
        ShowInfo(Translate(QStringLiteral("Bitte erst einen Sortierungsbegriff zufügen.")));
        return false;
    }
    const QString order = terms.join(QLatin1Char(','));
    // An index outside the list is treated like a new entry, so an invalid selection appends
    // instead of overwriting.
    if (isNew || sorts.index < 0 || sorts.index >= sorts.count()) {
        sorts.titles << title;
        sorts.texts << order;
        sorts.index = sorts.count() - 1;
    } else {
        sorts.titles[sorts.index] = title;
        sorts.texts[sorts.index] = order;
    }
    return true;
}
