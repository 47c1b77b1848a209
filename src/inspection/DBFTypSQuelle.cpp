#include "inspection/DBFTypSQuelle.h"

#include "base/FileLookup.h"
#include "base/Formatting.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Tabelle(const QString& dateiOderOrdner, const char* name)
{
    const QFileInfo info(dateiOderOrdner);
    const QDir ordner = info.isDir() ? QDir(dateiOderOrdner) : info.absoluteDir();
    return ResolveFileName(ordner.filePath(QString::fromLatin1(name) + QStringLiteral(".DBF")));
}

QStringList Spalten(std::initializer_list<const char*> namen)
{
    QStringList liste;
    for (const char* n : namen)
        liste << QString::fromLatin1(n);
    return liste;
}

QString Schluessel(const QString& bnummer, const QString& schachtnu) { return bnummer + QChar(0x1F) + schachtnu; }

// Sorts the rows by the text of a column, rows of equal text in file order.
void NachText(std::vector<int>& zeilen, const TDBFTabelle& t, const QString& spalte)
{
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&](int a, int b) { return t.Wert(a, spalte) < t.Wert(b, spalte); });
}

} // namespace

TDBFTypSQuelle::TDBFTypSQuelle(const QString& dateiOderOrdner)
    : m_berichte(Tabelle(dateiOderOrdner, "BACKBERI"),
                 Spalten({"BNUMMER", "BGRUND1", "BDURCHF1", "BANWESEND1", "FOTOPFAD", "BDATUM"})),
      m_befahrungen(Tabelle(dateiOderOrdner, "BACKSCHA"),
                    Spalten({"BNUMMER", "SCHACHTNU", "SBEFRICHTU", "SCHACHTBEZ", "SCHACHTUNT", "STRASSE", "STRSCHL",
                             "ORTSLAGE", "ROHRDURCHM", "PROFILHOEH", "PROFILART", "ROHRMATER", "KANALART", "BAUJAHR",
                             "SDATUM", "LIVK", "LIV", "SZUSTANDSK", "VIDEOBAND", "HALTLAENGE", "SGEREINIGT",
                             "ERFASSNR", "SBEFAHRER", "SANMERK1", "SANMERK2", "SANMERK3"})),
      m_ereignisse(Tabelle(dateiOderOrdner, "BACKEISC"),
                   Spalten({"BNUMMER", "SCHACHTNU", "KUERZEL", "BANDSTELLE", "KUERZELA2", "KUERZELA3", "ANMERK1",
                            "FOTO1", "ENTF_SCHO", "EOSVID", "K1B5", "FOTONUMMER", "BANDNUMMER"}))
{
    const QString bnummer = QStringLiteral("BNUMMER");
    for (int z = 0; z < m_berichte.Zeilen(); ++z) {
        if (!m_berichte.Wert(z, bnummer).isEmpty())
            m_berichtZeilen.push_back(z);
    }
    NachText(m_berichtZeilen, m_berichte, bnummer);
    for (int z = 0; z < m_befahrungen.Zeilen(); ++z) {
        const QString b = m_befahrungen.Wert(z, bnummer);
        if (!b.isEmpty())
            m_befahrungenJeBericht[b].push_back(z);
    }
    for (auto& zeilen : m_befahrungenJeBericht)
        NachText(zeilen, m_befahrungen, QStringLiteral("SCHACHTBEZ"));
    const QString schachtnu = QStringLiteral("SCHACHTNU");
    const QString eosvid = QStringLiteral("EOSVID");
    for (int z = 0; z < m_ereignisse.Zeilen(); ++z) {
        const QString b = m_ereignisse.Wert(z, bnummer);
        if (b.isEmpty())
            continue;
        m_ereignisseJeBefahrung[Schluessel(b, m_ereignisse.Wert(z, schachtnu))].push_back(z);
        ++m_ereignisseJeBericht[b];
    }
    std::vector<double> entfernung(std::size_t(m_ereignisse.Zeilen()));
    for (int z = 0; z < m_ereignisse.Zeilen(); ++z)
        entfernung[std::size_t(z)] = TypedFloat(m_ereignisse.Wert(z, eosvid)).value_or(0);
    for (auto& zeilen : m_ereignisseJeBefahrung) {
        std::stable_sort(zeilen.begin(), zeilen.end(),
                         [&](int a, int b) { return entfernung[std::size_t(a)] < entfernung[std::size_t(b)]; });
    }
}

int TDBFTypSQuelle::BerichtZeile(const QString& bnummer) const
{
    for (int z : m_berichtZeilen) {
        if (m_berichte.Wert(z, QStringLiteral("BNUMMER")) == bnummer)
            return z;
    }
    return -1;
}

std::vector<int> TDBFTypSQuelle::BefahrungZeilen(const QString& bnummer) const
{
    return m_befahrungenJeBericht.value(bnummer);
}

std::vector<int> TDBFTypSQuelle::EreignisZeilen(const QString& bnummer, const QString& schachtnu) const
{
    return m_ereignisseJeBefahrung.value(Schluessel(bnummer, schachtnu));
}

int TDBFTypSQuelle::EreignisZahl(const QString& bnummer) const { return m_ereignisseJeBericht.value(bnummer); }

int TDBFTypSQuelle::EreignisZahl() const
{
    int zahl = 0;
    for (int n : m_ereignisseJeBericht)
        zahl += n;
    return zahl;
}
