#include "import/VermessungListen.h"

#include "base/Formatting.h"
#include "db/DMDBListe.h"
#include "db/TQuery.h"

#include <climits>
#include <optional>

namespace {

// The first column (a key or name) to the ID of every row; the first row
// of a value wins.
template <class K>
std::map<K, int> Lesen(const QString& sql, K (*schluessel)(const TField&))
{
    TQuery q;
    q.SetSqlText(sql);
    q.Open();
    std::map<K, int> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids.emplace(schluessel(q.Fields(0)), int(q.Fields(1).AsInteger()));
    return ids;
}

int Zahl(const TField& f) { return int(f.AsInteger()); }
QString Text(const TField& f) { return f.AsString(); }
// Upper-cased here, as the names looked up are: the engine's upper case
// keeps "ß", the program's makes it "SS".
QString TextGross(const TField& f) { return f.AsString().toUpper(); }

template <class K>
int Suchen(const std::map<K, int>& ids, const K& wert)
{
    const auto it = ids.find(wert);
    return it == ids.end() ? -1 : it->second;
}

// A key as the file writes it; nothing for a key that is no whole number.
std::optional<int> Schluessel(const QString& text)
{
    const std::optional<qint64> z = TypedInteger(text);
    if (!z || *z < INT_MIN || *z > INT_MAX)
        return std::nullopt;
    return int(*z);
}

int NachSchluessel(const std::map<int, int>& ids, const QString& text)
{
    const std::optional<int> k = Schluessel(text);
    return k ? Suchen(ids, *k) : -1;
}

} // namespace

TVermessungListen::TVermessungListen()
    : m_strasse(Lesen<int>(QStringLiteral("SELECT SCHLUESSEL, ID FROM STRASSE WHERE SCHLUESSEL IS NOT NULL ORDER BY ID"), Zahl)),
      m_profil(Lesen<int>(QStringLiteral("SELECT SCHLUESSEL, ID FROM PROFIL WHERE SCHLUESSEL IS NOT NULL ORDER BY ID"), Zahl)),
      m_stzPktArt(Lesen<int>(
          QStringLiteral("SELECT SCHLUESSEL, ID FROM W2_STZPKTART WHERE SCHLUESSEL IS NOT NULL ORDER BY ID"), Zahl)),
      m_material(Lesen<QString>(QStringLiteral("SELECT NAME, ID FROM MATERIAL ORDER BY ID"), TextGross)),
      m_kanalart(Lesen<QString>(QStringLiteral("SELECT NAME, ID FROM KANALART ORDER BY ID"), Text)),
      m_ortslage(Lesen<QString>(QStringLiteral("SELECT NAME, ID FROM ORTSLAGE ORDER BY ID"), Text)),
      m_schacht(Lesen<QString>(QStringLiteral("SELECT BEZEICH, ID FROM SCHACHT WHERE BEZEICH IS NOT NULL ORDER BY ID"), Text))
{
}

int TVermessungListen::Strasse(const QString& schluessel) const { return NachSchluessel(m_strasse, schluessel); }
int TVermessungListen::Material(const QString& name) const { return Suchen(m_material, name.toUpper()); }
int TVermessungListen::Profil(const QString& schluessel) const { return NachSchluessel(m_profil, schluessel); }
int TVermessungListen::Kanalart(const QString& name) const { return Suchen(m_kanalart, name); }
int TVermessungListen::Ortslage(const QString& name) const { return Suchen(m_ortslage, name); }
int TVermessungListen::StzPktArt(const QString& schluessel) const { return NachSchluessel(m_stzPktArt, schluessel); }
int TVermessungListen::Schacht(const QString& name) const { return Suchen(m_schacht, name); }

bool TVermessungListen::StrasseAnlegen(const QString& schluessel, const QString& name)
{
    const std::optional<int> k = Schluessel(schluessel);
    QString id;
    if (!k || !DMListe().InsertListRow(false, QStringLiteral("STRASSE"), id, 1, QStringLiteral("2"),
                                       QStringLiteral("3"), QString::number(*k), name, name))
        return false;
    m_strasse.emplace(*k, id.toInt());
    return true;
}

bool TVermessungListen::OrtslageAnlegen(const QString& name)
{
    QString id;
    if (!DMListe().InsertListRow(false, QStringLiteral("ORTSLAGE"), id, 1, QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("0"), name, name))
        return false;
    m_ortslage.emplace(name, id.toInt());
    return true;
}

int TVermessungListen::Vermessen(const QString& tabelle)
{
    return DMListe().FindOrCreateListEntry(QStringLiteral("DB"), tabelle, QStringLiteral("vermessen"), 101,
                                           QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("vermessen"));
}
