#pragma once

#include <QHash>
#include <optional>
#include <QString>
#include <QVariant>

// Field texts of the fixed-column exchange files (ISYBAU 96, TKV): texts
// left-aligned and cut, counts right-aligned, numbers in a printf form with
// "." as decimal separator, and the keys and names of list entries.

// The value followed by blanks and cut to width characters.
QString TextFeld(const QString& value, int width);
// width blanks followed by the value, of which the last width characters.
QString RechtsFeld(const QString& value, int width);
// The number with the decimals at least width characters wide,
// right-aligned; blanks of that width for NULL. With cut the text is cut
// to its last width characters.
QString ZahlFeld(const QVariant& value, int width, int decimals, bool cut = false);
// A whole number ("%4d"): rounded, at least width wide; blanks for NULL.
// With cut the last width characters.
QString GanzzahlFeld(const QVariant& value, int width, bool cut = false);

// The keys (SCHLUESSEL) and names (NAME) of the list tables, each table
// read once.
class TListenWerte {
public:
    // The key of the entry; nothing when the table has no such entry or the
    // reference is NULL, 0 ("unbekannt") or below.
    std::optional<qint64> Schluessel(const QString& tabelle, const QVariant& id);
    // The key as a field of width characters: blanks when there is none or
    // it does not fit (a negative key or one wider than the field).
    QString SchluesselFeld(const QString& tabelle, const QVariant& id, int width);
    // The name of the entry cut to width characters; blanks of that width
    // when there is none.
    QString NameFeld(const QString& tabelle, const QVariant& id, int width);
    // The name as stored; empty when there is none.
    QString Name(const QString& tabelle, const QVariant& id);

private:
    struct TEintrag {
        QVariant schluessel;
        QString name;
    };
    const TEintrag* Eintrag(const QString& tabelle, const QVariant& id);
    QHash<QString, QHash<qint64, TEintrag>> m_tabellen;
};
