#include "import/VermessungPunkt.h"

#include "base/Formatting.h"
#include "base/Messages.h"

namespace {

bool Zahl(const QString& text, int& zahl)
{
    if (text.isEmpty()) {
        zahl = 0;
        return true;
    }
    const std::optional<qint64> z = TypedInteger(text);
    if (!z || *z < 0 || *z > 999999)
        return false;
    zahl = int(*z);
    return true;
}

} // namespace

TPunktkennung PunktkennungLesen(const QString& code, bool mitTopographie)
{
    TPunktkennung k;
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty())
        return k;
    int prefix = 1;
    if (c.startsWith(QLatin1String("WA"))) {
        k.art = TPunktArt::WehrAnfang;
        prefix = 2;
    } else if (c.startsWith(QLatin1String("WE"))) {
        k.art = TPunktArt::WehrEnde;
        prefix = 2;
    } else {
        switch (c.at(0).unicode()) {
        case 'D': k.art = TPunktArt::Deckel; break;
        case 'Z': k.art = TPunktArt::Zulauf; break;
        case 'A': k.art = TPunktArt::Ablauf; break;
        case 'E':
        case 'B':
        case 'K': k.art = TPunktArt::Ecke; break;
        case 'S': k.art = TPunktArt::Sonderpunkt; break;
        case 'P':
            if (mitTopographie)
                k.art = TPunktArt::Topographisch;
            break;
        default: break;
        }
    }
    if (k.art == TPunktArt::Unbekannt)
        return k;
    k.buchstabe = c.left(prefix);
    k.rest = c.mid(prefix);
    k.ersterDeckel = k.art == TPunktArt::Deckel && c.size() == 1;
    // Special and topographic points carry no numbers of their own.
    if (k.art == TPunktArt::Sonderpunkt || k.art == TPunktArt::Topographisch)
        return k;
    const qsizetype punkt = k.rest.indexOf(QLatin1Char('.'));
    const bool gueltig = punkt < 0 ? Zahl(k.rest, k.zahl2)
                                   : Zahl(k.rest.left(punkt), k.zahl1) && Zahl(k.rest.mid(punkt + 1), k.zahl2);
    if (!gueltig)
        k.art = TPunktArt::Unbekannt;
    return k;
}

QString KoordinateLesen(const QString& text, QStringList& fehler)
{
    const QString t = text.trimmed();
    if (const std::optional<double> wert = TypedFloat(t))
        return FloatToText(*wert);
    fehler << Translate(QStringLiteral("Fehler: keine gültige Koordinate : ")) + t
           << (t.isEmpty() ? Translate(QStringLiteral("Koordinate ist leer."))
                           : Translate(QStringLiteral("Dezimaltrenner sollte sein: ")) + QLatin1Char('.'));
    return QString();
}

QString SpaltenWert(const QString& zeile, int von, int bis) { return zeile.mid(von - 1, bis - von + 1).trimmed(); }
