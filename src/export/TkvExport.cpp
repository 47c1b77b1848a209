#include "export/BestandFormate.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "base/TextFiles.h"
#include "export/Festspalten.h"

namespace {

const QString Leer1 = QStringLiteral(" ");

// The first letter of a list entry's name, upper-cased.
QString Buchstabe(TListenWerte& listen, const QString& tabelle, const QVariant& id)
{
    return listen.Name(tabelle, id).left(1).toUpper();
}

class TTkvZeilen {
public:
    TTkvZeilen(TextFileWriter& ziel, TExportZaehler& z) : m_ziel(ziel), m_z(z) {}

    // A number right-aligned in the width with the decimals given; blanks
    // for NULL and for a number wider than the column.
    QString Zahl(const QVariant& value, int width, int decimals)
    {
        const QString text = ZahlFeld(value, width, decimals);
        if (text.size() <= width)
            return text;
        ++m_z.zuBreit;
        return QString(width, QLatin1Char(' '));
    }
    // A measure in metres with as many of two decimals as the column holds.
    QString Mass(const QVariant& value, int width)
    {
        if (!value.isValid() || value.isNull())
            return QString(width, QLatin1Char(' '));
        for (int decimals = 2; decimals >= 0; --decimals) {
            const QString text = ZahlFeld(value, width, decimals);
            if (text.size() <= width)
                return text;
        }
        return Zahl(value, width, 0);
    }
    // The coordinates and the height: "%11.3f %11.3f %8.3f ".
    QString Punkt(const QVariant& gkr, const QVariant& gkh, const QVariant& hoehe)
    {
        return Zahl(gkr, 11, 3) + Leer1 + Zahl(gkh, 11, 3) + Leer1 + Zahl(hoehe, 8, 3) + Leer1;
    }
    void Schreiben(const QString& zeile) { m_ziel.writeLine(zeile); }

private:
    TextFileWriter& m_ziel;
    TExportZaehler& m_z;
};

// The letter of a point code, then the number of the row after the first.
QString Code(const QString& buchstabe, int n) { return n == 0 ? buchstabe : buchstabe + QString::number(n); }

} // namespace

QString TkvEckenCode(const QString& art, qint64 zug, qint64 nr)
{
    const QString a = art.trimmed().left(1).toUpper();
    const QString buchstabe = (a == QLatin1String("B") || a == QLatin1String("K")) ? a : QStringLiteral("E");
    if (zug == 0)
        return buchstabe + QString::number(nr);
    return buchstabe + QString::number(zug) + QLatin1Char('.') + QString::number(nr);
}

TExportZaehler TkvSchreiben(TextFileWriter& ziel, const TBestandAuswahl& auswahl, const QString& projekt)
{
    TExportZaehler z;
    TTkvZeilen tkv(ziel, z);
    TListenWerte listen;
    ziel.writeLine(QStringLiteral("[TKV_VERSION 1.0]"));
    const TDetailZeilen deckel(QStringLiteral("DECKEL"), QStringLiteral("IDSCHACHT"),
                               QStringLiteral("GKR, GKH, GKHOEHE, DURCHMESSER, LANGE, IDDECKELART, IDGKHER"),
                               QStringLiteral("NR, ID"));
    const QString zuAblaufSpalten =
        QStringLiteral("GKR, GKH, GKHOEHE, VSCHACHT, IDMATERIAL, IDPROFILART, PROFILHOEHE, PROFILBREITE, IDGKHER, "
                       "IDKANALART");
    const TDetailZeilen zulaeufe(QStringLiteral("ZULAUF"), QStringLiteral("IDSCHACHT"), zuAblaufSpalten,
                                 QStringLiteral("NR, ID"));
    const TDetailZeilen ablaeufe(QStringLiteral("ABLAUF"), QStringLiteral("IDSCHACHT"), zuAblaufSpalten,
                                 QStringLiteral("NR, ID"));
    const TDetailZeilen ecken(QStringLiteral("ECKEN"), QStringLiteral("IDSCHACHT"),
                              QStringLiteral("GKR, GKH, GKHOEHE, ZUG, NR, ART, IDGKHER"), QStringLiteral("ZUG, NR, ID"));
    const QString projektFeld = TextFeld(projekt, 12);

    TProgress progress(QStringLiteral("TKV Export "), ZeilenDerTabelle(QStringLiteral("SCHACHT")));
    JedeZeile(auswahl.schachtSql, [&](TZeilenFelder& s) {
        StepProgress();
        const qint64 id = s.Ganzzahl(QStringLiteral("ID"));
        if (id <= 0)
            return;
        const QString name = TextFeld(s.Text(QStringLiteral("BEZEICH")), 15) + Leer1;
        // The sewer kind of the manhole: that of its first outlet, else of
        // its first inlet.
        QString kanalart;
        for (const TDetailZeilen* z : {&ablaeufe, &zulaeufe}) {
            const auto [erste, anzahl] = z->Bereich(id);
            if (kanalart.isEmpty() && anzahl > 0 && z->Wert(erste, QStringLiteral("IDKANALART")).toLongLong() > 0)
                kanalart = listen.Name(QStringLiteral("KANALART"), z->Wert(erste, QStringLiteral("IDKANALART")));
        }
        const QString ort = listen.Name(QStringLiteral("ORTSLAGE"), s.Wert(QStringLiteral("IDORT")));

        const auto [ersterDeckel, deckelAnzahl] = deckel.Bereich(id);
        for (int n = 0; n < deckelAnzahl; ++n) {
            const int r = ersterDeckel + n;
            const auto w = [&](const char* feld) { return deckel.Wert(r, QString::fromLatin1(feld)); };
            QString zeile = tkv.Punkt(w("GKR"), w("GKH"), w("GKHOEHE")) + TextFeld(Code(QStringLiteral("D"), n), 7) +
                            Leer1 + name + tkv.Mass(w("DURCHMESSER"), 4) + Leer1 + tkv.Mass(w("LANGE"), 4) + Leer1 +
                            TextFeld(Buchstabe(listen, QStringLiteral("DECKELART"), w("IDDECKELART")), 1) + Leer1 +
                            TextFeld(Buchstabe(listen, QStringLiteral("GKHERKUNFT"), w("IDGKHER")), 1) + Leer1 +
                            TextFeld(kanalart.toUpper(), 3) + Leer1 + tkv.Mass(s.Wert(QStringLiteral("DURCHMESSER")), 4) +
                            Leer1 + listen.SchluesselFeld(QStringLiteral("STRASSE"), s.Wert(QStringLiteral("IDSTRASSE")), 5) +
                            Leer1 + projektFeld + Leer1;
            if (!ort.isEmpty())
                zeile += QString(6, QLatin1Char(' ')) + TextFeld(ort, 25);
            tkv.Schreiben(zeile);
        }
        for (const auto& [zeilen, buchstabe] : {std::pair{&zulaeufe, QStringLiteral("Z")}, std::pair{&ablaeufe, QStringLiteral("A")}}) {
            const auto [erste, anzahl] = zeilen->Bereich(id);
            for (int n = 0; n < anzahl; ++n) {
                const int r = erste + n;
                const auto w = [&](const char* feld) { return zeilen->Wert(r, QString::fromLatin1(feld)); };
                const std::optional<qint64> profil = listen.Schluessel(QStringLiteral("PROFIL"), w("IDPROFILART"));
                tkv.Schreiben(tkv.Punkt(w("GKR"), w("GKH"), w("GKHOEHE")) + TextFeld(Code(buchstabe, n), 7) + Leer1 + name +
                              TextFeld(VariantToText(w("VSCHACHT")), 15) + Leer1 + QStringLiteral("0 ") +
                              TextFeld(listen.Name(QStringLiteral("MATERIAL"), w("IDMATERIAL")).left(5).toUpper(), 5) + Leer1 +
                              TextFeld(profil && *profil >= 0 ? QString::number(*profil).left(2) : QString(), 2) + Leer1 +
                              tkv.Zahl(w("PROFILHOEHE"), 5, 0) + Leer1 + tkv.Zahl(w("PROFILBREITE"), 5, 0) + Leer1 +
                              TextFeld(Buchstabe(listen, QStringLiteral("GKHERKUNFT"), w("IDGKHER")), 1) + Leer1);
            }
        }
        const auto [ersteEcke, eckenAnzahl] = ecken.Bereich(id);
        for (int r = ersteEcke; r < ersteEcke + eckenAnzahl; ++r) {
            const auto w = [&](const char* feld) { return ecken.Wert(r, QString::fromLatin1(feld)); };
            tkv.Schreiben(tkv.Punkt(w("GKR"), w("GKH"), w("GKHOEHE")) +
                          TextFeld(TkvEckenCode(VariantToText(w("ART")), w("ZUG").toLongLong(), w("NR").toLongLong()), 7) +
                          Leer1 + name + TextFeld(Buchstabe(listen, QStringLiteral("GKHERKUNFT"), w("IDGKHER")), 1) + Leer1);
        }
        ++z.objekte;
    });
    return z;
}
