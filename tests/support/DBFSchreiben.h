#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <shapefil.h>

#include <map>
#include <stdexcept>
#include <vector>

// Small dBase tables for tests and benchmarks, written through shapelib.
// A row names only the columns it fills; every other column stays blank.
// Values are the bytes the table holds (DOS umlauts as their code page 437
// bytes, dates as YYYYMMDD, numbers as text).

struct TDBFSpalte {
    const char* name;
    char typ; // 'C' text, 'N' number, 'D' date
    int breite;
    int dezimal;
};
using TDBFZeile = std::map<QByteArray, QByteArray>;

inline void DBFSchreiben(const QString& datei, const std::vector<TDBFSpalte>& spalten,
                         const std::vector<TDBFZeile>& zeilen)
{
    DBFHandle dbf = DBFCreate(QFile::encodeName(datei).constData());
    if (!dbf)
        throw std::runtime_error("DBFCreate");
    for (const TDBFSpalte& s : spalten)
        DBFAddNativeFieldType(dbf, s.name, s.typ, s.breite, s.dezimal);
    int nr = 0;
    for (const TDBFZeile& zeile : zeilen) {
        for (int f = 0; f < int(spalten.size()); ++f) {
            const auto it = zeile.find(QByteArray(spalten[std::size_t(f)].name));
            QByteArray wert = it == zeile.end() ? QByteArray() : it->second;
            DBFWriteAttributeDirectly(dbf, nr, f, wert.data());
        }
        ++nr;
    }
    DBFClose(dbf);
}

// The columns of the three tables of a "DBF Typ S" delivery.
inline const std::vector<TDBFSpalte>& DBFBerichtSpalten()
{
    static const std::vector<TDBFSpalte> s = {{"BNUMMER", 'C', 15, 0},   {"ANAME", 'C', 30, 0},
                                              {"BGRUND1", 'C', 60, 0},   {"BDURCHF1", 'C', 60, 0},
                                              {"BANWESEND1", 'C', 60, 0}, {"FOTOPFAD", 'C', 126, 0},
                                              {"BDATUM", 'D', 8, 0}};
    return s;
}
inline const std::vector<TDBFSpalte>& DBFBefahrungSpalten()
{
    static const std::vector<TDBFSpalte> s = {
        {"BNUMMER", 'C', 15, 0},    {"SCHACHTNU", 'C', 15, 0},  {"SBEFRICHTU", 'C', 1, 0}, {"SCHACHTBEZ", 'C', 25, 0},
        {"SCHACHTUNT", 'C', 25, 0}, {"STRASSE", 'C', 25, 0},    {"STRSCHL", 'N', 10, 0},   {"ORTSLAGE", 'C', 25, 0},
        {"ROHRDURCHM", 'N', 8, 0},  {"PROFILHOEH", 'N', 8, 0},  {"PROFILART", 'N', 4, 0},  {"ROHRMATER", 'C', 10, 0},
        {"KANALART", 'C', 3, 0},    {"BAUJAHR", 'N', 4, 0},     {"SDATUM", 'D', 8, 0},     {"LIVK", 'C', 2, 0},
        {"LIV", 'C', 30, 0},        {"SZUSTANDSK", 'C', 3, 0},  {"VIDEOBAND", 'C', 8, 0},  {"HALTLAENGE", 'N', 8, 2},
        {"SGEREINIGT", 'C', 1, 0},  {"ERFASSNR", 'N', 4, 0},    {"SBEFAHRER", 'C', 40, 0}, {"SANMERK1", 'C', 60, 0},
        {"SANMERK2", 'C', 60, 0},   {"SANMERK3", 'C', 60, 0}};
    return s;
}
inline const std::vector<TDBFSpalte>& DBFEreignisSpalten()
{
    static const std::vector<TDBFSpalte> s = {
        {"BNUMMER", 'C', 15, 0},  {"SCHACHTNU", 'C', 15, 0}, {"KUERZEL", 'C', 10, 0},   {"BANDSTELLE", 'C', 8, 0},
        {"KUERZELA2", 'N', 8, 2}, {"KUERZELA3", 'C', 3, 0},  {"ANMERK1", 'C', 40, 0},   {"FOTO1", 'C', 12, 0},
        {"ENTF_SCHO", 'N', 8, 2}, {"EOSVID", 'N', 8, 2},     {"K1B5", 'N', 2, 0},       {"FOTONUMMER", 'N', 4, 0},
        {"BANDNUMMER", 'C', 6, 0}, {"ERLAUTER", 'C', 40, 0}};
    return s;
}

// A delivery: the rows of the three tables, written into a folder.
struct TDBFTypSLieferung {
    std::vector<TDBFZeile> berichte, befahrungen, ereignisse;

    // Returns the path of the report table.
    QString Schreiben(const QString& ordner) const
    {
        QDir().mkpath(ordner);
        const QDir d(ordner);
        DBFSchreiben(d.filePath(QStringLiteral("BACKBERI.DBF")), DBFBerichtSpalten(), berichte);
        DBFSchreiben(d.filePath(QStringLiteral("BACKSCHA.DBF")), DBFBefahrungSpalten(), befahrungen);
        DBFSchreiben(d.filePath(QStringLiteral("BACKEISC.DBF")), DBFEreignisSpalten(), ereignisse);
        return d.filePath(QStringLiteral("BACKBERI.dbf")); // shapelib writes the extension in lower case
    }
};
