#include "import/KOOImport.h"

#include "base/Messages.h"
#include "import/ImportSeiten.h"
#include "import/Vermessungsdatei.h"

#include <initializer_list>

namespace {

constexpr int Breite = 122;

bool Leer(const QString& zeile, std::initializer_list<int> spalten)
{
    for (int s : spalten) {
        if (zeile.at(s - 1) != QLatin1Char(' '))
            return false;
    }
    return true;
}

class TKOOFormat : public TVermessungsformat {
public:
    QString Name() const override { return QStringLiteral("KOO"); }
    bool Tkv() const override { return false; }
    QString Kopf(TImportLauf&) override { return QString(); }
    bool Punktzeile(int, const QString&) const override { return true; }

    TVermessungZeile Lesen(const QString& text) const override
    {
        TVermessungZeile z;
        z.text = text.leftJustified(Breite, QLatin1Char(' '));
        z.gkr = Spalten(z.text, 8, 16);
        z.gkh = Spalten(z.text, 18, 26);
        z.hoehe = Spalten(z.text, 28, 36);
        z.code = Spalten(z.text, 38, 42);
        z.name = Spalten(z.text, 43, 55);
        z.kanalart = Spalten(z.text, 57, 57);
        z.strasse = Spalten(z.text, 64, 67);
        if (z.strasse.isEmpty())
            z.strasse = QStringLiteral("0");
        z.vschacht = Spalten(z.text, 57, 69);
        z.material = Spalten(z.text, 71, 75).toUpper();
        z.profil = Spalten(z.text, 77, 78);
        z.profilhoehe = Spalten(z.text, 80, 83);
        z.profilbreite = Spalten(z.text, 85, 88);
        return z;
    }

    QStringList LeereSpaltenBelegt(const TVermessungZeile& z, TPunktArt art) const override
    {
        QStringList belegt;
        if (!Leer(z.text, {7, 17, 27, 37}))
            belegt << QStringLiteral("Standarddaten");
        if (art == TPunktArt::Deckel && !Leer(z.text, {58, 63, 69, 71, 92, 113}))
            belegt << QStringLiteral("Deckeldaten");
        if ((art == TPunktArt::Zulauf || art == TPunktArt::Ablauf) && !Leer(z.text, {70, 76, 79, 84, 89, 110}))
            belegt << QStringLiteral("Zu/Ablaufdaten");
        return belegt;
    }

    QString Meldung(int nr, const QString& text, const QString& objekt) const override
    {
        return text + objekt + QStringLiteral(" KOO Zeile: ") + QString::number(nr);
    }
    QString LeerspaltenMeldung(int nr, const QString& gruppe) const override
    {
        const QString text = gruppe == QLatin1String("Deckeldaten")      ? QStringLiteral("Keine gültigen Deckeldaten in KOO Zeile Nr.:")
                             : gruppe == QLatin1String("Zu/Ablaufdaten") ? QStringLiteral("Keine gültigen Zu/Ablaufdaten in KOO Zeile Nr.:")
                                                                          : QStringLiteral("Keine gültigen Standarddaten in KOO Zeile Nr.:");
        return Translate(text) + QString::number(nr);
    }
    QString AbbruchMeldung(int nr) const override
    {
        return Translate(QStringLiteral("Abbruch wegen zu vieler Fehler in Zeile:    ")) + QString::number(nr);
    }
    QString KanalartName(const TVermessungZeile& z, const TImportOptionen& o) const override
    {
        return ImportOption(o, 1, QStringLiteral("EdtKanalartPraefix")).trimmed() + z.kanalart;
    }
    bool Zulaufdaten(const TImportOptionen& o) const override
    {
        return ImportSchalter(o, 1, QStringLiteral("cbKOOHaltDaten"));
    }
    QString Deckeldurchmesser(const TVermessungZeile&, const TImportOptionen& o) const override
    {
        QStringList befund;
        return KoordinateLesen(ImportOption(o, 1, QStringLiteral("EdtKOODeckelDurchmesser")), befund);
    }
};

} // namespace

std::unique_ptr<TImportRoutine> NeuerKOOImport() { return NeuerVermessungsimport(std::make_unique<TKOOFormat>()); }
