#include "export/Festspalten.h"

#include "db/TQuery.h"

#include <cmath>

namespace {

qint64 Referenz(const QVariant& id)
{
    if (!id.isValid() || id.isNull())
        return 0;
    return id.toLongLong();
}

} // namespace

QString TextFeld(const QString& value, int width) { return value.leftJustified(width, QLatin1Char(' '), true); }

QString RechtsFeld(const QString& value, int width)
{
    const QString text = QString(width, QLatin1Char(' ')) + value;
    return text.right(width);
}

QString ZahlFeld(const QVariant& value, int width, int decimals, bool cut)
{
    if (!value.isValid() || value.isNull())
        return QString(width, QLatin1Char(' '));
    const QString text = QString::number(value.toDouble(), 'f', decimals).rightJustified(width, QLatin1Char(' '));
    return cut ? text.right(width) : text;
}

QString GanzzahlFeld(const QVariant& value, int width, bool cut)
{
    if (!value.isValid() || value.isNull())
        return QString(width, QLatin1Char(' '));
    const QString text = QString::number(std::llround(value.toDouble())).rightJustified(width, QLatin1Char(' '));
    return cut ? text.right(width) : text;
}

const TListenWerte::TEintrag* TListenWerte::Eintrag(const QString& tabelle, const QVariant& id)
{
    const QString t = tabelle.toUpper();
    auto it = m_tabellen.find(t);
    if (it == m_tabellen.end()) {
        QHash<qint64, TEintrag> eintraege;
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ID, SCHLUESSEL, NAME FROM ") + t);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            eintraege.insert(q.Fields(0).AsInteger(), {q.Fields(1).Value(), q.Fields(2).AsString()});
        it = m_tabellen.insert(t, eintraege);
    }
    // The "unbekannt" entry and the system entries below it carry no key or
    // name worth exchanging.
    if (Referenz(id) <= 0)
        return nullptr;
    const auto e = it->constFind(Referenz(id));
    return e == it->constEnd() ? nullptr : &*e;
}

std::optional<qint64> TListenWerte::Schluessel(const QString& tabelle, const QVariant& id)
{
    const TEintrag* e = Eintrag(tabelle, id);
    if (!e || !e->schluessel.isValid() || e->schluessel.isNull())
        return std::nullopt;
    return e->schluessel.toLongLong();
}

QString TListenWerte::SchluesselFeld(const QString& tabelle, const QVariant& id, int width)
{
    const std::optional<qint64> key = Schluessel(tabelle, id);
    const QString text = key && *key >= 0 ? QString::number(*key) : QString();
    if (text.size() > width)
        return QString(width, QLatin1Char(' '));
    return text.rightJustified(width, QLatin1Char(' '));
}

QString TListenWerte::Name(const QString& tabelle, const QVariant& id)
{
    const TEintrag* e = Eintrag(tabelle, id);
    return e ? e->name : QString();
}

QString TListenWerte::NameFeld(const QString& tabelle, const QVariant& id, int width)
{
    return TextFeld(Name(tabelle, id), width);
}
