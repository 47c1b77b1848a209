#include "import/KOOImport.h"

#include "base/Messages.h"
#include "import/ImportSeiten.h"
#include "import/Vermessungsdatei.h"

namespace {

class TKOOFormat : public TVermessungsformat {
public:
    QString Name() const override { return QStringLiteral("KOO"); }
    bool Tkv() const override { return false; }
    QString Kopf(TImportLauf&) override { return QString(); }
    bool Punktzeile(int, const QString&) const override { return true; }

    const TVermessungSpalten& Spaltenplan() const override
    {
        static const TVermessungSpalten plan{
            122,
            {8, 16}, {18, 26}, {28, 36}, {38, 42}, {43, 55},
            {57, 57}, {64, 67}, {}, {},
            {57, 69}, {71, 75}, {77, 78}, {80, 83}, {85, 88},
            {7, 17, 27, 37}, {58, 63, 69, 71, 92, 113}, {70, 76, 79, 84, 89, 110},
        };
        return plan;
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
