#pragma once

#include "records/BrowseSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

// The work of the sort dialog without its widgets: the fields offered for
// sorting (those of the table and, through its reference fields, those of
// the referenced lists), the order terms, and taking a new or changed
// order into the window's sort list.

struct DDictField;

// The label of a dictionary field: its description, else its caption, else
// its name.
QString FieldLabel(const DDictField& field);

struct TSortField {
    QString title;  // table name, "->" and the field's label
    QString prefix; // the alias the order term uses
    QString field;
};

// The fields of the table in dictionary order. A table missing in the
// dictionary shows "Fehler beim Suchen der Tabelle: <table> , fordern Sie
// ein neues Datadictionary an." and gives false.
bool SortFieldList(const QString& table, std::vector<TSortField>& fields);

// "<title> aufsteigend" or "<title> absteigend"
QString SortTermTitle(const TSortField& field, bool descending);
// "<prefix>.<field> ASCENDING" or "... DESCENDING"
QString SortTerm(const TSortField& field, bool descending);
// The terms of an order text (split at ",", trimmed).
QStringList SplitOrderText(const QString& order);

// Takes title and terms into the list: a new order is appended, a changed
// one replaces the entry selected; the entry becomes the selected one.
// False (nothing changed, "Bitte erst einen Sortierungsbegriff zufügen."
// shown) without terms.
bool CommitSortEntry(TNamedList& sorts, bool isNew, const QString& title, const QStringList& terms);
