#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// One dBase table read whole through shapelib: its column names (upper
// case) and its rows as texts. Text columns are decoded from their bytes
// (UTF-8 when valid, else Windows-1252); dates (YYYYMMDD) become
// day.month.year, numbers keep their text with the decimal point; blanks
// around a value are dropped.
class TDBFTabelle {
public:
    // Reads the file. A file that is missing or no dBase table, or that
    // lacks one of the columns pflicht, raises AppError naming the file
    // (and the column).
    TDBFTabelle(const QString& datei, const QStringList& pflicht);

    const QString& Datei() const { return m_datei; }
    const QStringList& Spalten() const { return m_spalten; }
    int Zeilen() const { return int(m_zeilen.size()); }
    const QStringList& Zeile(int zeile) const { return m_zeilen[std::size_t(zeile)]; }
    // The value of a column of a row; the column must be one of the table.
    QString Wert(int zeile, const QString& spalte) const;

private:
    QString m_datei;
    QStringList m_spalten;
    QHash<QString, int> m_index;
    std::vector<QStringList> m_zeilen;
};
