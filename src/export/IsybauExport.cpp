/*
 * Writes the existing network as fixed-column ISYBAU text. IsybauKSchreiben writes the manholes
 * and the sections, and IsybauLKSchreiben writes the connection points and the laterals; each
 * first writes the two header lines of IsybauKopfzeilen. Every object line is built field by field
 * with TZeile, which appends fixed-width fields and counts two things into the shared
 * TExportZaehler: numbers that do not fit their column and names that are cut. Both writers walk
 * the rows of the selection's SQL with JedeZeile, step the progress once per row and raise objekte
 * once per object written, however many lines it takes.
 */
#include "export/BestandFormate.h"

#include "base/Messages.h"
#include "base/TextFiles.h"
#include "export/Festspalten.h"

namespace {

// The fields of one fixed-column line, counting the numbers that did not
// fit their columns and the names cut to theirs.
class TZeile {
public:
    // Starts with the record prefix, for example "KS 1". m_z is a reference, so a TZeile must not
    // outlive the counter it reports to.
    TZeile(QString anfang, TExportZaehler& z) : m_text(std::move(anfang)), m_z(z) {}
    TZeile& Text(const QString& value, int width)
    {
        m_text += TextFeld(value, width);
        return *this;
    }
    // The name of the line's object: cut to the column like any text, but
    // counted, since two names cut alike become one object when the file
    // is read again.
    TZeile& Name(const QString& value, int width)
    {
        // The name is trimmed first, so blanks around it do not count as a cut. A 12-character
        // name in a 10-column field is counted once.
        if (value.trimmed().size() > width)
            ++m_z.namenGekuerzt;
        return Text(value, width);
    }
    TZeile& Leer(int width)
    {
        m_text += QString(width, QLatin1Char(' '));
        return *this;
    }
    // A number of the width; blanks when it is NULL, wider than the column
    // or (with nurPositiv) not above 0.
    TZeile& Zahl(const QVariant& value, int width, int decimals, bool nurPositiv = false)
    {
        // With nurPositiv, a value that is invalid, NULL, zero or negative gives blanks and is not
        // counted as too wide. A diameter of 0, for example, leaves five blanks.
        if (nurPositiv && !(value.isValid() && !value.isNull() && value.toDouble() > 0))
            return Leer(width);
        // A negative decimals selects the integer form, as in Zahl(v, 4, -1) for a profile height.
        QString text = decimals < 0 ? GanzzahlFeld(value, width) : ZahlFeld(value, width, decimals);
        // A number longer than its column is replaced by blanks rather than cut into a different
        // value. Ten characters in an 8-column field give 8 blanks and raise zuBreit by one.
        if (text.size() > width) {
            ++m_z.zuBreit;
            text = QString(width, QLatin1Char(' '));
        }
        m_text += text;
        return *this;
    }
    // Appends the text unchanged. It is used for the list fields, whose width is passed to
    // TListenWerte when they are made.
    TZeile& Roh(const QString& text)
    {
        m_text += text;
        return *this;
    }
    const QString& Ergebnis() const { return m_text; }

private:
    QString m_text;
    TExportZaehler& m_z;
};

// The year of a construction: the year column when it is set, else the
// year of the date.
QString Baujahr(const QVariant& jahr, const QVariant& datum)
{
    // A year of 0 or less counts as unset. So BAUJAHR 0 with a valid date falls back to the year
    // of the date, and if neither is usable the field stays empty.
    if (jahr.isValid() && !jahr.isNull() && jahr.toInt() > 0)
        return QString::number(jahr.toInt());
    if (datum.isValid() && !datum.isNull() && datum.toDateTime().isValid())
        return QString::number(datum.toDateTime().date().year());
    return QString();
}

// The name column shared by manholes and sections.
const QString S_BEZEICH = QStringLiteral("BEZEICH");

} // namespace

// Both lines are built from fixed widths. The first holds the prefix "K 0196" or "LK0196", a
// blank, then fields of 10, 10, 10 blanks, 15, 10 and 10 columns, 72 in all. The second starts
// with "K " or "LK" and adds up to 80 columns.
QStringList IsybauKopfzeilen(const TIsybauKopf& k, bool lk)
{
    const QString eins = (lk ? QStringLiteral("LK0196") : QStringLiteral("K 0196")) + QLatin1Char(' ') +
                         TextFeld(k.liegenschaftsbezeichnung, 10) + TextFeld(k.liegenschaftsnummer, 10) +
                         QString(10, QLatin1Char(' ')) + TextFeld(k.aktenzeichen, 15) +
                         TextFeld(k.zustaendigkeitsbereich, 10) + TextFeld(k.erstellungsdatum, 10);
    const QString zwei = (lk ? QStringLiteral("LK") : QStringLiteral("K ")) + TextFeld(k.hausverwaltendeDienststelle, 10) +
                         TextFeld(k.liegenschaftskennummer, 10) + TextFeld(k.bearbeitung, 15) +
                         TextFeld(k.technischeAufsichtsbehoerde, 15) + TextFeld(k.bearbeitendeDienststelle, 10) +
                         TextFeld(k.bauamtsnummer, 5) + TextFeld(k.anmerkung, 13);
    return {eins, zwei};
}

TExportZaehler IsybauKSchreiben(TextFileWriter& ziel, const TBestandAuswahl& auswahl, const TIsybauKopf& kopf)
{
    TExportZaehler z;
    for (const QString& zeile : IsybauKopfzeilen(kopf, false))
        ziel.writeLine(zeile);
    // One TListenWerte serves both the manhole pass and the section pass.
    TListenWerte listen;
    {
        // The detail tables are set up before the pass and looked up per manhole by its ID. This
        // block limits their life and that of the manhole progress, which ends before the section
        // pass sets up its own.
        const TDetailZeilen deckel(QStringLiteral("DECKEL"), QStringLiteral("IDSCHACHT"),
                                   QStringLiteral("GKR, GKH, GKHOEHE, IDGKHER, IDHOEHEHER, IDDECKELART, IDBELAST, "
                                                  "LANGE, DURCHMESSER"),
                                   QStringLiteral("NR, ID"));
        const TDetailZeilen zulaeufe(QStringLiteral("ZULAUF"), QStringLiteral("IDSCHACHT"), QStringLiteral("ID"),
                                     QStringLiteral("ID"));
        const TDetailZeilen ablaeufe(QStringLiteral("ABLAUF"), QStringLiteral("IDSCHACHT"), QStringLiteral("ID"),
                                     QStringLiteral("ID"));
        TProgress progress(QStringLiteral("ISYBAU Export "), ZeilenDerTabelle(QStringLiteral("SCHACHT")));
        JedeZeile(auswahl.schachtSql, [&](TZeilenFelder& s) {
            StepProgress();
            const qint64 id = s.Ganzzahl(QStringLiteral("ID"));
            // Rows with an ID of 0 or less are skipped and not counted as objects.
            if (id <= 0)
                return;
            // Only the first cover row of the manhole is used; dw reads one field of that row, for
            // example dw("GKR").
            const int d = deckel.Bereich(id).first;
            const auto dw = [&](const char* feld) { return deckel.Wert(d, QString::fromLatin1(feld)); };
            // Only KS 1 counts a cut name, through Name. KS 2 and KS 3 repeat the name with Text,
            // so each manhole is counted at most once.
            const QString name = s.Text(S_BEZEICH);
            ziel.writeLine(TZeile(QStringLiteral("KS 1"), z)
                               .Name(name, 10)
                               .Text(s.Text(QStringLiteral("BEZEICH2")), 10)
                               .Zahl(dw("GKR"), 11, 3)
                               .Zahl(dw("GKH"), 11, 3)
                               .Roh(listen.SchluesselFeld(QStringLiteral("GKHERKUNFT"), dw("IDGKHER"), 1))
                               .Leer(1)
                               .Zahl(dw("GKHOEHE"), 8, 3)
                               .Roh(listen.SchluesselFeld(QStringLiteral("HOEHEHERKUNFT"), dw("IDHOEHEHER"), 1))
                               .Leer(1)
                               .Roh(listen.SchluesselFeld(QStringLiteral("BAUSTATUS"), s.Wert(QStringLiteral("IDBAUSTATUS")), 1))
                               .Leer(21)
                               .Ergebnis());
            // The number of connections is the count of inlets plus outlets of the manhole; 3
            // inlets and 2 outlets give 5, written into two columns.
            const int anschluesse = zulaeufe.Anzahl(id) + ablaeufe.Anzahl(id);
            // The diameters of the cover, the manhole and the lower part use nurPositiv, so a
            // diameter of 0 is left blank.
            ziel.writeLine(TZeile(QStringLiteral("KS 2"), z)
                               .Text(name, 10)
                               .Roh(listen.NameFeld(QStringLiteral("DECKELART"), dw("IDDECKELART"), 2))
                               .Roh(listen.NameFeld(QStringLiteral("BELAST"), dw("IDBELAST"), 1))
                               .Zahl(dw("LANGE"), 5, 2)
                               .Zahl(dw("DURCHMESSER"), 5, 2, true)
                               .Roh(listen.NameFeld(QStringLiteral("SCHACHTBAUART"), s.Wert(QStringLiteral("IDBAUART")), 1))
                               .Zahl(s.Wert(QStringLiteral("LANGE")), 5, 2)
                               .Zahl(s.Wert(QStringLiteral("DURCHMESSER")), 5, 2, true)
                               .Text(s.Text(QStringLiteral("KONUS")), 1)
                               .Roh(listen.NameFeld(QStringLiteral("SCHACHTBAUART"), s.Wert(QStringLiteral("IDUTEILFORM")), 1))
                               .Zahl(s.Wert(QStringLiteral("UTEILLANGE")), 5, 2)
                               .Zahl(s.Wert(QStringLiteral("UTEILDURCHM")), 5, 2, true)
                               .Zahl(s.Wert(QStringLiteral("UTEILHOHE")), 5, 2)
                               .Zahl(s.Wert(QStringLiteral("GKHOEHE")), 8, 3)
                               .Roh(listen.SchluesselFeld(QStringLiteral("SCHACHTBAUART"), s.Wert(QStringLiteral("IDGERINNEFORM")), 1))
                               .Roh(RechtsFeld(QString::number(anschluesse), 2))
                               .Leer(14)
                               .Ergebnis());
            // STEIGEISENGANGE is written as an integer into one column, so a value with two digits
            // is blanked and counted as too wide.
            ziel.writeLine(TZeile(QStringLiteral("KS 3"), z)
                               .Text(name, 10)
                               .Roh(listen.NameFeld(QStringLiteral("MATERIAL"), s.Wert(QStringLiteral("IDKONUSMATERIAL")), 4))
                               .Leer(1)
                               .Roh(listen.NameFeld(QStringLiteral("MATERIAL"), s.Wert(QStringLiteral("IDOBERTEILMATERIAL")), 4))
                               .Leer(1)
                               .Roh(listen.NameFeld(QStringLiteral("MATERIAL"), s.Wert(QStringLiteral("IDUTEILMATERIAL")), 4))
                               .Leer(1)
                               .Roh(listen.NameFeld(QStringLiteral("MATERIAL"), s.Wert(QStringLiteral("IDGERINNEMATERIAL")), 4))
                               .Leer(1)
                               .Zahl(s.Wert(QStringLiteral("STEIGEISENGANGE")), 1, -1)
                               .Text(s.Text(QStringLiteral("EINSTIEGHILFE")), 1)
                               .Leer(1)
                               .Roh(listen.NameFeld(QStringLiteral("INNENSCHUTZ"), s.Wert(QStringLiteral("IDINNENSCHUTZ")), 7))
                               .Leer(1)
                               .Text(s.Text(QStringLiteral("UEGPLATTE")), 1)
                               .Text(s.Text(QStringLiteral("ABDECKPLATTE")), 1)
                               .Roh(listen.SchluesselFeld(QStringLiteral("HOEHEHERKUNFT"), s.Wert(QStringLiteral("IDHOEHEHERSOHLE")), 1))
                               .Ergebnis());
            // One object per manhole, however many lines it takes.
            ++z.objekte;
        });
    }
    // The outlet and inlet rows of a section are found by IDHALTUNG; the first row of each gives
    // one of the two heights of KH 1.
    const TDetailZeilen zulaeufe(QStringLiteral("ZULAUF"), QStringLiteral("IDHALTUNG"),
                                 QStringLiteral("GKHOEHE, IDHOEHEHER"), QStringLiteral("NR, ID"));
    const TDetailZeilen ablaeufe(QStringLiteral("ABLAUF"), QStringLiteral("IDHALTUNG"),
                                 QStringLiteral("GKHOEHE, IDHOEHEHER"), QStringLiteral("NR, ID"));
    TProgress progress(QStringLiteral("ISYBAU Export "), ZeilenDerTabelle(QStringLiteral("HALTUNG")));
    JedeZeile(auswahl.haltungSql, [&](TZeilenFelder& h) {
        StepProgress();
        const qint64 id = h.Ganzzahl(QStringLiteral("ID"));
        if (id <= 0)
            return;
        // ab, the first outlet row, supplies the first height and its source; zu, the first inlet
        // row, supplies the second.
        const int ab = ablaeufe.Bereich(id).first;
        const int zu = zulaeufe.Bereich(id).first;
        const QString name = h.Text(S_BEZEICH);
        ziel.writeLine(TZeile(QStringLiteral("KH 1"), z)
                           .Name(name, 10)
                           .Text(h.Text(QStringLiteral("BEZEICH2")), 10)
                           .Text(h.Text(QStringLiteral("SCHACHTOBEN")), 10)
                           .Text(h.Text(QStringLiteral("SCHACHTUNTEN")), 10)
                           .Zahl(ablaeufe.Wert(ab, QStringLiteral("GKHOEHE")), 8, 3)
                           .Zahl(zulaeufe.Wert(zu, QStringLiteral("GKHOEHE")), 8, 3)
                           .Roh(listen.SchluesselFeld(QStringLiteral("HOEHEHERKUNFT"), ablaeufe.Wert(ab, QStringLiteral("IDHOEHEHER")), 1))
                           .Roh(listen.SchluesselFeld(QStringLiteral("HOEHEHERKUNFT"), zulaeufe.Wert(zu, QStringLiteral("IDHOEHEHER")), 1))
                           .Roh(listen.SchluesselFeld(QStringLiteral("PROFIL"), h.Wert(QStringLiteral("IDPROFIL")), 2))
                           .Zahl(h.Wert(QStringLiteral("PROFILHOEHE")), 4, -1)
                           .Zahl(h.Wert(QStringLiteral("PROFILBREITE")), 4, -1)
                           .Leer(1)
                           .Zahl(h.Wert(QStringLiteral("LANGEDECKEL")), 7, 2)
                           .Ergebnis());
        // KH 2 takes the year from BAUJAHR, or else from the year of DBAUJAHR, through Baujahr.
        ziel.writeLine(TZeile(QStringLiteral("KH 2"), z)
                           .Text(name, 10)
                           .Roh(listen.SchluesselFeld(QStringLiteral("BAUSTATUS"), h.Wert(QStringLiteral("IDBAUSTATUS")), 1))
                           .Roh(listen.NameFeld(QStringLiteral("KANALART"), h.Wert(QStringLiteral("IDKANALART")), 2))
                           .Roh(listen.SchluesselFeld(QStringLiteral("ABWASSERART"), h.Wert(QStringLiteral("IDABWASSERART")), 2))
                           .Leer(1)
                           .Roh(listen.NameFeld(QStringLiteral("MATERIAL"), h.Wert(QStringLiteral("IDMATERIAL")), 4))
                           .Leer(1)
                           .Text(Baujahr(h.Wert(QStringLiteral("BAUJAHR")), h.Wert(QStringLiteral("DBAUJAHR"))), 4)
                           .Leer(1)
                           .Roh(listen.NameFeld(QStringLiteral("STRASSE"), h.Wert(QStringLiteral("IDSTRASSE")), 30))
                           .Roh(listen.SchluesselFeld(QStringLiteral("WSCHUTZ"), h.Wert(QStringLiteral("IDWSCHUTZ")), 1))
                           .Roh(listen.SchluesselFeld(QStringLiteral("BODENART"), h.Wert(QStringLiteral("IDBODENART")), 1))
                           .Roh(listen.SchluesselFeld(QStringLiteral("GRUNDWZONE"), h.Wert(QStringLiteral("IDGRUNDW")), 1))
                           .Ergebnis());
        // KH 3 carries only the name.
        ziel.writeLine(QStringLiteral("KH 3") + TextFeld(name, 10));
        ++z.objekte;
    });
    return z;
}

TExportZaehler IsybauLKSchreiben(TextFileWriter& ziel, const TBestandAuswahl& auswahl, const TIsybauKopf& kopf)
{
    TExportZaehler z;
    for (const QString& zeile : IsybauKopfzeilen(kopf, true))
        ziel.writeLine(zeile);
    TListenWerte listen;
    // The progress total is the sum over both tables, because both passes step the same bar.
    TProgress progress(QStringLiteral("ISYBAU Export "), ZeilenDerTabelle(QStringLiteral("ANSCHLUSSPKT")) +
                                                              ZeilenDerTabelle(QStringLiteral("LEITUNG")));
    // punkte maps the ID of each connection point written to its name, for the lateral pass. This
    // is why the points must be written first.
    QHash<qint64, QString> punkte;
    // The added condition keeps only rows with a positive ID, in place of the ID check used in the
    // manhole pass.
    JedeZeile(MitFilter(auswahl.anschlussPktSql, QStringLiteral("AP.ID > 0 AND")), [&](TZeilenFelder& a) {
        StepProgress();
        const QString name = a.Text(QStringLiteral("NAME"));
        punkte.insert(a.Ganzzahl(QStringLiteral("ID")), name);
        // Connection points have no year column, so Baujahr gets an invalid jahr. It takes the
        // year of DBAUJAHR or leaves the field blank.
        ziel.writeLine(TZeile(QStringLiteral("AP 1"), z)
                           .Name(name, 14)
                           .Text(a.Text(QStringLiteral("NAME2")), 14)
                           .Leer(7)
                           .Zahl(a.Wert(QStringLiteral("GKR")), 11, 3)
                           .Leer(1)
                           .Zahl(a.Wert(QStringLiteral("GKH")), 11, 3)
                           .Leer(1)
                           .Zahl(a.Wert(QStringLiteral("GKHOEHE")), 8, 3)
                           .Leer(1)
                           .Roh(listen.SchluesselFeld(QStringLiteral("GKHERKUNFT"), a.Wert(QStringLiteral("IDGKHERKUNFT")), 1))
                           .Leer(1)
                           .Roh(listen.SchluesselFeld(QStringLiteral("HOEHEHERKUNFT"), a.Wert(QStringLiteral("IDHOEHEHERKUNFT")), 1))
                           .Leer(1)
                           .Text(Baujahr(QVariant(), a.Wert(QStringLiteral("DBAUJAHR"))), 4)
                           .Ergebnis());
        // AP 2 repeats the name without counting it, followed by KENNUNG in 2 columns and
        // ANMERKUNG in 60.
        ziel.writeLine(QStringLiteral("AP 2") + TextFeld(name, 14) + TextFeld(a.Text(QStringLiteral("KENNUNG")), 2) +
                       TextFeld(a.Text(QStringLiteral("ANMERKUNG")), 60));
        ++z.objekte;
    });
    JedeZeile(MitFilter(auswahl.leitungSql, QStringLiteral("LH.ID > 0 AND")), [&](TZeilenFelder& l) {
        StepProgress();
        const QString name = l.Text(QStringLiteral("NAME"));
        // The connection point and the section by the names the import
        // looks them up with; without a reference the texts VON and BIS.
        QString von = l.Text(QStringLiteral("VON"));
        QString bis = l.Text(QStringLiteral("BIS"));
        // A referenced point that is not among those written above gives an empty name, because
        // QHash::value returns a default QString for a missing key.
        if (l.Ganzzahl(QStringLiteral("IDANSCHLUSSPKT")) > 0)
            von = punkte.value(l.Ganzzahl(QStringLiteral("IDANSCHLUSSPKT")));
        // When IDHALTUNG is set, the section's name comes from the HALTUNG column of the row.
        if (l.Ganzzahl(QStringLiteral("IDHALTUNG")) > 0)
            bis = l.Text(QStringLiteral("HALTUNG"));
        // Only AL 1 counts a cut name; AL 2 writes the name with TextFeld.
        ziel.writeLine(TZeile(QStringLiteral("AL 1"), z)
                           .Name(name, 14)
                           .Text(von, 14)
                           .Text(bis, 14)
                           .Zahl(l.Wert(QStringLiteral("SOHLEVON")), 8, 3)
                           .Zahl(l.Wert(QStringLiteral("SOHLEBIS")), 8, 3)
                           .Zahl(l.Wert(QStringLiteral("DN")), 4, -1)
                           .Zahl(l.Wert(QStringLiteral("LANGE")), 5, 2)
                           .Leer(2)
                           .Roh(listen.SchluesselFeld(QStringLiteral("BAUSTATUS"), l.Wert(QStringLiteral("IDBAUSTATUS")), 1))
                           .Roh(listen.NameFeld(QStringLiteral("MATERIAL"), l.Wert(QStringLiteral("IDMATERIAL")), 4))
                           .Roh(listen.SchluesselFeld(QStringLiteral("ABWASSERART"), l.Wert(QStringLiteral("IDABWASSERART")), 2))
                           .Ergebnis());
        // AL 2 also takes its year from DBAUJAHR alone; three blanks separate it from the
        // 55-column remark.
        ziel.writeLine(QStringLiteral("AL 2") + TextFeld(name, 14) +
                       TextFeld(Baujahr(QVariant(), l.Wert(QStringLiteral("DBAUJAHR"))), 4) + QString(3, QLatin1Char(' ')) +
                       TextFeld(l.Text(QStringLiteral("ANMERKUNG")), 55));
        ++z.objekte;
    });
    return z;
}
