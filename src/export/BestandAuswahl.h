#pragma once

#include "db/TQuery.h"

#include <QHash>
#include <QStringList>

#include <functional>

// The records the inventory exports walk: the browse queries of the
// inventory data module (sections, manholes, connection points, laterals)
// with the filter and order their windows have set. The exports run
// queries of their own over the same text, so that the windows' queries
// keep their rows, current records and filters.
struct TBestandAuswahl {
    QStringList haltungSql;
    QStringList schachtSql;
    QStringList anschlussPktSql;
    QStringList leitungSql;
    // The SQL of the inventory data module's queries as they stand.
    static TBestandAuswahl AusFenstern();
};

// The browse query with its filter line (the line after "WHERE") replaced.
QStringList MitFilter(const QStringList& browseSql, const QString& filterZeile);

// The row that a query passes on (TQuery::ForEachRow), its fields by name;
// the index of each name is looked up once.
class TZeilenFelder {
public:
    explicit TZeilenFelder(const TQuery& query) : m_query(query) {}
    const QVariant& Wert(const QString& feld);
    QString Text(const QString& feld);
    qint64 Ganzzahl(const QString& feld) { return Wert(feld).toLongLong(); }

private:
    const TQuery& m_query;
    QHash<QString, int> m_index;
};

// The number of rows of a table: the maximum of a progress display over a
// filtered query of it.
int ZeilenDerTabelle(const QString& tabelle);

// Runs the query and tells each row with its fields; keeps no rows.
void JedeZeile(const QStringList& sql, const std::function<void(TZeilenFelder&)>& zeile);

// The rows of a detail table grouped by their parent: one query over the
// whole table ordered by parent and then by the order given; the rows of a
// parent are a range of that query's rows.
class TDetailZeilen {
public:
    // "SELECT " + parent + ", " + columns + " FROM " + table + " WHERE " +
    // parent + " > 0 ORDER BY " + parent + ", " + order.
    TDetailZeilen(const QString& tabelle, const QString& parent, const QString& spalten, const QString& ordnung);

    // The first row and the number of rows of the parent.
    std::pair<int, int> Bereich(qint64 parentId) const;
    int Anzahl(qint64 parentId) const { return Bereich(parentId).second; }
    // The field of a row; NULL for a row outside the table.
    const QVariant& Wert(int zeile, const QString& feld) const;
    QString Text(int zeile, const QString& feld) const;

private:
    TQuery m_query;
    QHash<qint64, std::pair<int, int>> m_bereiche;
};
