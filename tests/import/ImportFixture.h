#pragma once

#include "ProjectFixture.h"

#include "import/ImportFormate.h"
#include "import/ImportLauf.h"
#include "db/TQuery.h"

#include <map>
#include <utility>
#include <vector>

// A project with the default lists; files are written into the test's
// folder and imported through the run of the import dialog.
class ImportTest : public ProjectTest {
protected:
    // Writes the text (UTF-8, lines joined with CR LF) and imports it.
    bool Importieren(const QString& format, const QString& name, const QStringList& zeilen,
                     const TImportOptionen& optionen = {})
    {
        const QString datei = dir.write(name, zeilen.join(QStringLiteral("\r\n")).toUtf8());
        return ImportAusfuehren(*ImportFormatByName(format), datei, optionen);
    }
    QStringList Log() const { return messages.logLines(); }
    QStringList Zeilen(const QString& sql) { return RowValues(sql); }
};

// A line of fixed columns: each value from its column (counted from 1) on,
// blanks between them.
inline QString Spaltenzeile(const std::vector<std::pair<int, QString>>& felder, const QString& anfang = QString())
{
    QString z = anfang;
    for (const auto& [spalte, wert] : felder) {
        if (z.size() < spalte - 1 + wert.size())
            z = z.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        z.replace(spalte - 1, wert.size(), wert);
    }
    return z;
}

// The header and field list of an ADF file for the table with the fields
// given as sections ("[FELD_X]", keys ...).
inline QStringList ADFKopf(const QString& typ, const QString& tabelle, const QStringList& felder,
                           const QString& trenn = QStringLiteral(";"))
{
    QStringList z{QStringLiteral("[HEADER]"), QStringLiteral("VERSION=1.0"), QStringLiteral("TYP=") + typ};
    if (!trenn.isEmpty())
        z << QStringLiteral("SPALTENTRENNZEICHEN=") + trenn;
    z << QStringLiteral("[FELDER]") << QStringLiteral("TABELLE=") + tabelle
      << QStringLiteral("ANZFELDER=") + QString::number(felder.size());
    for (qsizetype i = 0; i < felder.size(); ++i)
        z << QStringLiteral("Name%1=%2").arg(i + 1).arg(felder[i].section(QLatin1Char(' '), 0, 0));
    for (const QString& f : felder) {
        z << QStringLiteral("[FELD_") + f.section(QLatin1Char(' '), 0, 0) + QLatin1Char(']');
        for (const QString& key : f.section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            z << key;
    }
    return z;
}

// A line of a fixed-column file: blanks with each text put at its column
// (counted from 1).
inline QString SpaltenZeile(const std::map<int, QString>& felder)
{
    QString z;
    for (const auto& [spalte, text] : felder) {
        if (z.size() < spalte - 1)
            z = z.leftJustified(spalte - 1, QLatin1Char(' '));
        z = z.left(spalte - 1) + text + z.mid(spalte - 1 + text.size());
    }
    return z;
}
