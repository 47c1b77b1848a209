#include "import/TKVImport.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "base/TextFiles.h"
#include "import/ImportSeiten.h"
#include "import/Vermessungsdatei.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr int Unbekannt = -10000;
constexpr int Version15 = 15000;
const QString Praefix = QStringLiteral("[TKV_VERSION ");

bool Leer(const QString& zeile, std::initializer_list<int> spalten)
{
    for (int s : spalten) {
        if (zeile.at(s - 1) != QLatin1Char(' '))
            return false;
    }
    return true;
}

int VersionAusZeile(const QString& zeile)
{
    if (!zeile.toUpper().startsWith(Praefix))
        return Unbekannt;
    QString zahl = zeile.mid(Praefix.size());
    const qsizetype ende = zahl.indexOf(QLatin1Char(']'));
    if (ende >= 0)
        zahl.truncate(ende);
    const std::optional<double> v = TypedFloat(zahl);
    if (!v)
        return Unbekannt;
    return int(std::trunc(*v * 10.0 + 1e-9)) * 1000;
}

class TTKVFormat : public TVermessungsformat {
public:
    QString Name() const override { return QStringLiteral("TKV"); }
    bool Tkv() const override { return true; }

    QString Kopf(TImportLauf& lauf) override
    {
        m_version = TKVVersion(lauf.Datei());
        lauf.Log(Translate(QStringLiteral("TKV Version ")) + FloatToText(m_version * 0.0001));
        if (TKVVersionUnterstuetzt(m_version))
            return QString();
        return m_version == Unbekannt ? QStringLiteral("Dies ist keine TKV Datei.")
                                      : QStringLiteral("Diese Version wird nicht unterstützt.");
    }

    bool Punktzeile(int nr, const QString& zeile) const override
    {
        if (nr == 1 && zeile.toUpper().startsWith(Praefix))
            return false;
        return !zeile.trimmed().isEmpty() && !zeile.startsWith(QLatin1Char('#')) && !zeile.startsWith(QLatin1Char('|'));
    }

    TVermessungZeile Lesen(const QString& text) const override
    {
        const bool v15 = m_version == Version15;
        TVermessungZeile z;
        z.text = text.leftJustified(255, QLatin1Char(' '));
        z.gkr = Spalten(z.text, 1, 12);
        z.gkh = Spalten(z.text, 13, 24);
        z.hoehe = Spalten(z.text, 25, 33);
        z.code = Spalten(z.text, 34, 40);
        z.name = Spalten(z.text, 42, 56);
        z.durchmesser = Spalten(z.text, 58, 61);
        z.kanalart = v15 ? Spalten(z.text, 75, 77) : Spalten(z.text, 72, 74);
        z.strasse = v15 ? Spalten(z.text, 84, 88) : Spalten(z.text, 81, 85);
        if (z.strasse.isEmpty())
            z.strasse = QStringLiteral("0");
        z.ortslage = v15 ? Spalten(z.text, 121, 170) : Spalten(z.text, 106, 130);
        z.vschacht = Spalten(z.text, 58, 72);
        z.material = Spalten(z.text, 76, 80).toUpper();
        z.profil = Spalten(z.text, 82, 83);
        z.profilhoehe = Spalten(z.text, 85, 89);
        z.profilbreite = Spalten(z.text, 91, 95);
        return z;
    }

    QStringList LeereSpaltenBelegt(const TVermessungZeile& z, TPunktArt art) const override
    {
        const bool v15 = m_version == Version15;
        QStringList belegt;
        if (!v15 && !Leer(z.text, {12, 24, 33, 41}))
            belegt << QStringLiteral("Standarddaten");
        if (art == TPunktArt::Deckel &&
            !(v15 ? Leer(z.text, {57, 62, 67, 72, 74, 78, 83, 89, 102, 108, 114, 120, 172})
                  : Leer(z.text, {57, 62, 67, 69, 71, 75, 80, 86, 99})))
            belegt << QStringLiteral("Deckeldaten");
        if ((art == TPunktArt::Zulauf || art == TPunktArt::Ablauf) &&
            !(v15 ? Leer(z.text, {57, 73, 75, 81, 84, 90, 96, 98}) : Leer(z.text, {57, 73, 75, 81, 84, 90, 96, 98, 99})))
            belegt << QStringLiteral("Zu/Ablaufdaten");
        return belegt;
    }

    bool OhneKoordinaten(const TVermessungZeile& z) const override
    {
        return m_version == Version15 && z.code.toUpper().startsWith(QLatin1String("SI"));
    }

    QString Meldung(int nr, const QString& text, const QString& objekt) const override
    {
        return QString::number(nr) + (text.startsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + text +
               objekt;
    }
    QString LeerspaltenMeldung(int nr, const QString& gruppe) const override
    {
        const QString text = gruppe == QLatin1String("Deckeldaten")      ? QStringLiteral(" Keine gültigen Deckeldaten in TKV")
                             : gruppe == QLatin1String("Zu/Ablaufdaten") ? QStringLiteral(" Keine gültigen Zu/Ablaufdaten in TKV")
                                                                          : QStringLiteral(" Keine gültigen Standarddaten in TKV");
        return QString::number(nr) + Translate(text);
    }
    QString AbbruchMeldung(int nr) const override
    {
        return QString::number(nr) + Translate(QStringLiteral(" Abbruch wegen zu vieler Fehler."));
    }
    QString KanalartName(const TVermessungZeile& z, const TImportOptionen&) const override { return z.kanalart; }
    bool Zulaufdaten(const TImportOptionen& o) const override { return ImportSchalter(o, 2, QStringLiteral("TKVHALTDATEN")); }
    bool StrassenAnlegen(const TImportOptionen& o) const override
    {
        return ImportSchalter(o, 2, QStringLiteral("TKVAUTOSTRSCHLUSSEL"));
    }
    bool SchluesselAlsNamen(const TImportOptionen& o) const override
    {
        return ImportSchalter(o, 2, QStringLiteral("TKVSCHLUSSELALSNAMEN"));
    }
    bool OrtslagenAnlegen(const TImportOptionen& o) const override
    {
        return ImportSchalter(o, 2, QStringLiteral("TKVAUTOOrtslage"));
    }
    QString Deckeldurchmesser(const TVermessungZeile& z, const TImportOptionen&) const override
    {
        QStringList befund;
        const QString d = KoordinateLesen(z.durchmesser, befund);
        return d.isEmpty() ? QStringLiteral("0") : d;
    }

private:
    int m_version = Unbekannt;
};

} // namespace

std::unique_ptr<TImportRoutine> NeuerTKVImport() { return NeuerVermessungsimport(std::make_unique<TTKVFormat>()); }

int TKVVersion(const QString& datei)
{
    TextFileReader f;
    QString zeile;
    if (!f.open(datei) || !ReadTextLine(f, zeile))
        return Unbekannt;
    return VersionAusZeile(zeile);
}

bool TKVVersionUnterstuetzt(int version) { return version == 10000 || version == 11000 || version == Version15; }

QString TKVVersionText(int version)
{
    return version == Unbekannt ? QStringLiteral("unbekannt") : FloatToText(version * 0.0001);
}
