/*
 * Turns an action number and its source objects into the transfer files TNMC.INI and TNMC.TXT, and
 * loads and stores the dialog settings for each action. MCZeigen runs the sequence. MCAktion looks
 * up coordinates in the database and fills a TMCTransfer with keyword, titles, points, view
 * rectangle and centre. MCTransferSchreiben writes the files scaled by the zoom factor.
 * MCEinstellungSpeichern keeps the choices. Failures are raised as AppError and passed on after
 * the wait message has closed.
 */
#include "cad/ShowInCAD_MCUtil.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "base/TextFiles.h"
#include "base/TextUtil.h"
#include "db/TQuery.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// The first row of the statement with the ID as its parameter, as points of
// the columns (GKR, GKH pairs); nothing without a row or with a NULL.
std::optional<std::vector<TMCPunkt>> ErsteZeile(const QString& sql, int id)
{
    TQuery q;
    q.SetSqlText(sql);
    q.SetParams({QVariant(id)});
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    std::vector<TMCPunkt> punkte;
    // Columns are paired from the left; four columns give two points, and an odd last column is
    // ignored.
    for (int i = 0; i + 1 < q.FieldCount(); i += 2) {
        if (q.Fields(i).IsNull() || q.Fields(i + 1).IsNull())
            return std::nullopt;
        punkte.push_back({q.Fields(i).AsFloat(), q.Fields(i + 1).AsFloat()});
    }
    return punkte;
}

// A coordinate of zero or less counts as missing, so such a point is skipped.
bool Positiv(const TMCPunkt& p) { return p.gkr > 0 && p.gkh > 0; }

// Gives 0 when no section has that name; with several matches, the ID comes from the first row
// returned.
int HaltungIdZumNamen(const QString& name)
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT ID FROM HALTUNG WHERE BEZEICH = ?"));
    q.SetParams({QVariant(name)});
    q.Open();
    return q.IsEmpty() ? 0 : int(q.FieldByName(QStringLiteral("ID")).AsInteger());
}

// Needs at least one point because of front(); its callers ensure this. Example: (3,7) and (5,2)
// give the rectangle (3,2)–(5,7).
TMCRechteck Umgebend(const std::vector<TMCPunkt>& punkte)
{
    TMCRechteck r{punkte.front(), punkte.front()};
    for (const TMCPunkt& p : punkte) {
        r.linksUnten.gkr = std::min(r.linksUnten.gkr, p.gkr);
        r.linksUnten.gkh = std::min(r.linksUnten.gkh, p.gkh);
        r.rechtsOben.gkr = std::max(r.rechtsOben.gkr, p.gkr);
        r.rechtsOben.gkh = std::max(r.rechtsOben.gkh, p.gkh);
    }
    return r;
}

// Example: rectangle (3,2)–(5,7) gives the centre (4, 4.5).
TMCPunkt Mitte(const TMCRechteck& r)
{
    return {(r.linksUnten.gkr + r.rechtsOben.gkr) / 2, (r.linksUnten.gkh + r.rechtsOben.gkh) / 2};
}

const QString KeinSchachtpunkt = QStringLiteral(
    "Für diesen Schacht sind keine Schachtmittelpunkt, Schachtzulauf, Schachtablauf oder Deckelkoordinaten verfügbar.");

// Each section found adds two points, its ABLAUF point and then its ZULAUF point; sections without
// coordinates are skipped. anzahl counts pairs, so three IDs with one missing give 4 points and
// anzahl 2. The view spans only the first points. With none found, ansicht and mitte keep their
// defaults.
void Haltungen(TMCTransfer& t, const std::vector<int>& ids)
{
    std::vector<TMCPunkt> ablaeufe;
    for (int id : ids) {
        if (const auto punkte = HaltungsPunkte(id)) {
            t.punkte.push_back(punkte->first);
            t.punkte.push_back(punkte->second);
            ablaeufe.push_back(punkte->first);
        }
    }
    t.ersterIndex = 0;
    t.anzahl = int(t.punkte.size() / 2);
    if (!ablaeufe.empty()) {
        t.ansicht = Umgebend(ablaeufe);
        t.mitte = Mitte(t.ansicht);
    }
}

// Replaces any points with one point numbered from 1. The view is that point alone, widened only
// by the zoom margin when written.
void EinzelPunkt(TMCTransfer& t, const TMCPunkt& p)
{
    t.punkte = {p};
    t.ersterIndex = 1;
    t.anzahl = 1;
    t.ansicht = {p, p};
    t.mitte = p;
}

// One shaft without a point is an error. With several shafts, those without a point are skipped
// and only an all-empty result throws; an empty ID list also ends in that error.
void Schaechte(TMCTransfer& t, const std::vector<int>& ids)
{
    if (ids.size() == 1) {
        const auto p = SchachtPunkt(ids.front());
        if (!p)
            throw AppError(Translate(KeinSchachtpunkt));
        EinzelPunkt(t, *p);
        return;
    }
    for (int id : ids) {
        if (const auto p = SchachtPunkt(id))
            t.punkte.push_back(*p);
    }
    if (t.punkte.empty())
        throw AppError(Translate(KeinSchachtpunkt));
    t.ersterIndex = 1;
    t.anzahl = int(t.punkte.size());
    t.ansicht = Umgebend(t.punkte);
    t.mitte = Mitte(t.ansicht);
}

} // namespace

// Tries four sources in order and takes the first positive point: the shaft itself, the first
// inflow and the first outflow by NR then ID, and cover 1. A missing row, a NULL or a non-positive
// value moves on to the next source.
std::optional<TMCPunkt> SchachtPunkt(int schachtId)
{
    const QString quellen[] = {
        QStringLiteral("SELECT GKR, GKH FROM SCHACHT WHERE ID = ?"),
        QStringLiteral("SELECT GKR, GKH FROM ZULAUF WHERE IDSCHACHT = ? AND GKR > 0 AND GKH > 0 ORDER BY NR, ID"),
        QStringLiteral("SELECT GKR, GKH FROM ABLAUF WHERE IDSCHACHT = ? AND GKR > 0 AND GKH > 0 ORDER BY NR, ID"),
        QStringLiteral("SELECT GKR, GKH FROM DECKEL WHERE IDSCHACHT = ? AND NR = 1"),
    };
    for (const QString& sql : quellen) {
        const auto punkte = ErsteZeile(sql, schachtId);
        if (punkte && Positiv(punkte->front()))
            return punkte->front();
    }
    return std::nullopt;
}

// first is the ABLAUF point and second the ZULAUF point. Four columns always give two points once
// a row exists, so indexes 0 and 1 are present.
std::optional<std::pair<TMCPunkt, TMCPunkt>> HaltungsPunkte(int haltungId)
{
    const auto punkte = ErsteZeile(QStringLiteral("SELECT A.GKR, A.GKH, Z.GKR, Z.GKH FROM HALTUNG H "
                                                  "JOIN ABLAUF A ON A.ID = H.IDABL JOIN ZULAUF Z ON Z.ID = H.IDZUL "
                                                  "WHERE H.ID = ?"),
                                   haltungId);
    if (!punkte)
        return std::nullopt;
    return std::make_pair((*punkte)[0], (*punkte)[1]);
}

// Maps each action number to a transfer keyword and its data: 1 and 8 for sections, 2, 3 and 6 for
// sections by ID and name, 4 and 5 for shafts, 7 for a zoom rectangle and 9 for a single point.
// Any other number throws.
TMCTransfer MCAktion(int aktion, const TMCQuelle& quelle)
{
    TMCTransfer t;
    switch (aktion) {
    case 1:
    case 8:
        t.aktion = QStringLiteral("ZEIGEHALTUNG");
        t.titel = Translate(aktion == 1 ? QStringLiteral("Zeige Haltung: ") : QStringLiteral("Zeige Befahrung: ")) +
                  quelle.objekt;
        t.wartetext = Translate(aktion == 1 ? QStringLiteral("Markierung der Haltungen wird exportiert ...")
                                            : QStringLiteral("Markierung der Befahrung wird exportiert ..."));
        Haltungen(t, quelle.haltungen);
        break;
    case 2:
    case 3:
    case 6: {
        t.aktion = QStringLiteral("ZEIGEHALTUNGEN");
        // IDs found by name are appended after the given IDs; names without a match are dropped
        // and duplicates are kept.
        std::vector<int> ids = quelle.haltungen;
        for (const QString& name : quelle.haltungsnamen) {
            if (const int id = HaltungIdZumNamen(name); id > 0)
                ids.push_back(id);
        }
        Haltungen(t, ids);
        if (aktion == 6) {
            t.titel = Translate(QStringLiteral("Zeige Fließverfolgung ")) + quelle.objekt;
            t.wartetext = Translate(QStringLiteral("Fließverfolgung wird exportiert ..."));
        } else {
            t.titel = Translate(QStringLiteral("Zeige Haltung: ")) + quelle.objekt;
            // For action 3 the count is the number of IDs, including any that have no coordinates.
            t.wartetext = aktion == 2 ? Translate(QStringLiteral("Markierung der Haltungen wird exportiert ..."))
                                      : Translate(QStringLiteral("Markierungen der ")) + QString::number(ids.size()) +
                                            Translate(QStringLiteral(" Haltungen werden exportiert ..."));
        }
        break;
    }
    case 4:
    case 5:
        t.aktion = aktion == 4 ? QStringLiteral("ZEIGESCHACHT") : QStringLiteral("ZEIGESCHAECHTE");
        t.titel = Translate(QStringLiteral("Zeige Schacht: ")) + quelle.objekt;
        t.wartetext = Translate(aktion == 4 ? QStringLiteral("Markierung des Schachtes wird exportiert ...")
                                            : QStringLiteral("Markierungen der Schächte werden exportiert ..."));
        Schaechte(t, quelle.schaechte);
        break;
    case 7:
        t.aktion = QStringLiteral("ZOOM");
        t.titel = Translate(QStringLiteral("Zoom"));
        t.wartetext = Translate(QStringLiteral("Zoomkoordinaten werden exportiert ..."));
        // Without a rectangle, the view and centre stay default and anzahl stays 0.
        if (quelle.rechteck) {
            t.ansicht = *quelle.rechteck;
            t.mitte = Mitte(t.ansicht);
        }
        break;
    case 9:
        t.aktion = QStringLiteral("ZEIGESCHACHT");
        t.titel = Translate(QStringLiteral("Zeige Punkt ")) + quelle.objekt;
        t.wartetext = Translate(QStringLiteral("Markierung  wird exportiert ..."));
        // A missing point is written as a default-constructed TMCPunkt.
        EinzelPunkt(t, quelle.punkt.value_or(TMCPunkt{}));
        break;
    default:
        throw AppError(QStringLiteral("interner Fehler: ungültige CAD_AKTION: ") + QString::number(aktion));
    }
    return t;
}

// Always three decimals: 1234.5 becomes "1234.500".
QString MCKoordinate(double wert) { return QString::number(wert, 'f', 3); }

void MCTransferSchreiben(const QString& ordner, const TMCTransfer& t, const TMCEinstellung& e)
{
    const QDir dir(ordner);
    const QString ini = dir.filePath(QStringLiteral("TNMC.INI"));
    const QString fertig = dir.filePath(QStringLiteral("TNMC.TXT"));
    const auto nichtErstellbar = [&ini] {
        return AppError(Translate(QStringLiteral("Die Transferdatei ist nicht erstellbar: ")) + ini + CrLf +
                        Translate(QStringLiteral("Stellen Sie sicher, das das Verzeichnis existiert und die "
                                                 "Megacaderweiterungen installiert sind.")));
    };
    // The folder is checked before anything is deleted, so a bad path leaves old files alone.
    if (ordner.trimmed().isEmpty() || !dir.exists())
        throw nichtErstellbar();
    // TNMC.TXT is removed first and written last, so it exists again only after TNMC.INI is
    // complete.
    QFile::remove(ResolveFileName(fertig));
    QFile::remove(ResolveFileName(ini));

    // The zoom margin is applied before scaling: left edge 100, margin 10 and factor 2 give GKR1
    // "180.000".
    const auto k = [&e](double wert) { return MCKoordinate(wert * e.faktor); };
    // KILOMETERKREIS is 1 when any of the three circles is chosen; the [KILOMETERKREIS] section
    // sets each diameter separately.
    const bool kreis = e.kilometerkreis || e.kreis100 || e.kreis10;
    const double rand = e.zoomfenster;
    QStringList zeilen{
        QStringLiteral("[INIT]"),
        QStringLiteral("AKTION=") + t.aktion,
        QStringLiteral("TITEL=") + WindowsToDos(t.titel),
        QStringLiteral("TITELANSI=") + t.titel,
        QStringLiteral("FARBE=") + QString::number(e.farbe),
        QStringLiteral("KILOMETERKREIS=") + (kreis ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("BLINKEN=") + (e.blinken ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("MARKIEREN=") + (e.markieren ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("ZOOM=") + (e.zoomen ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("FAKTOR=") + QString::number(e.faktor),
        QStringLiteral("ANZAHL=") + QString::number(t.anzahl),
        QStringLiteral("[ZOOM]"),
        QStringLiteral("GKR1=") + k(t.ansicht.linksUnten.gkr - rand),
        QStringLiteral("GKH1=") + k(t.ansicht.linksUnten.gkh - rand),
        QStringLiteral("GKR2=") + k(t.ansicht.rechtsOben.gkr + rand),
        QStringLiteral("GKH2=") + k(t.ansicht.rechtsOben.gkh + rand),
        QStringLiteral("[KILOMETERKREIS]"),
        QStringLiteral("DURCHMESSER1=") + (e.kilometerkreis ? QStringLiteral("500000") : QStringLiteral("0")),
        QStringLiteral("DURCHMESSER2=") + (e.kreis100 ? QStringLiteral("50000") : QStringLiteral("0")),
        QStringLiteral("DURCHMESSER3=") + (e.kreis10 ? QStringLiteral("5000") : QStringLiteral("0")),
        QStringLiteral("GKR=") + k(t.mitte.gkr),
        QStringLiteral("GKH=") + k(t.mitte.gkh),
        QStringLiteral("[SUCHEN]"),
    };
    // Point keys are numbered from ersterIndex (0 for sections, 1 for shafts) through ZeroPad.
    for (std::size_t i = 0; i < t.punkte.size(); ++i) {
        const QString index = ZeroPad(qint64(i) + t.ersterIndex, 4);
        zeilen << QStringLiteral("GKR") + index + QLatin1Char('=') + k(t.punkte[i].gkr)
               << QStringLiteral("GKH") + index + QLatin1Char('=') + k(t.punkte[i].gkh);
    }
    // Writes through a ReplacementFile in Windows-1252 encoding and commits only after every line
    // is written and the writer is closed.
    const auto schreiben = [&](const QString& ziel, const QStringList& inhalt) {
        ReplacementFile datei(ziel);
        TextFileWriter writer(TextFileWriter::Encoding::Windows1252);
        if (!writer.create(datei.name()))
            throw nichtErstellbar();
        for (const QString& zeile : inhalt)
            writer.writeLine(zeile);
        writer.close();
        datei.Commit();
    };
    // Any AppError raised while writing becomes the same "not creatable" message that names
    // TNMC.INI.
    try {
        schreiben(ini, zeilen);
        schreiben(fertig, {QStringLiteral("[INIT]"), QStringLiteral("AKTION=ok")});
    } catch (const AppError&) {
        throw nichtErstellbar();
    }
}

namespace {

// One settings section per action, for example "CAD_0_4" for action 4.
QString EinstellungsAbschnitt(int aktion) { return QStringLiteral("CAD_0_") + QString::number(aktion); }

// Pairs a settings key with a member pointer, so loading and saving walk the same table; the keys
// equal the dialog's check box object names.
struct TMCSchalter {
    const char* key;
    bool TMCEinstellung::*feld;
};

const TMCSchalter Schalter[] = {
    {"cbMCZentrieren", &TMCEinstellung::zentrieren},   {"cbMCZoomen", &TMCEinstellung::zoomen},
    {"cbMCBlinken", &TMCEinstellung::blinken},         {"cbMCMarkieren", &TMCEinstellung::markieren},
    {"cbMCKilometerkreis1", &TMCEinstellung::kilometerkreis}, {"cbMCKilometerkreis2", &TMCEinstellung::kreis100},
    {"cbMCKilometerkreis3", &TMCEinstellung::kreis10},
};

} // namespace

// Switches default to true, the colour number to 15 and the button colour to 0xFFFFFF. The zoom
// factor and margin come from Options, not from this file. A null knopfFarbe skips the button
// colour.
TMCEinstellung MCEinstellungLaden(int aktion, int* knopfFarbe)
{
    const QString datei = IniFiles().CADEinstellung;
    const QString abschnitt = EinstellungsAbschnitt(aktion);
    TMCEinstellung e;
    for (const TMCSchalter& s : Schalter)
        e.*s.feld = ReadBool(abschnitt, QString::fromLatin1(s.key), datei, true);
    e.farbe = ReadInteger(abschnitt, QStringLiteral("SBtnMCFarbeAlsInt"), datei, 15);
    e.faktor = Options().zoomfaktor;
    e.zoomfenster = Options().SEdtMegaZoomFenster;
    if (knopfFarbe)
        *knopfFarbe = ReadInteger(abschnitt, QStringLiteral("SBtnMCFarbe"), datei, 0xFFFFFF);
    return e;
}

// Writes the switches as "1"/"0" and both colour values into the action's section in a single
// WriteEntries call.
void MCEinstellungSpeichern(int aktion, const TMCEinstellung& e, int knopfFarbe)
{
    const QString abschnitt = EinstellungsAbschnitt(aktion);
    QList<IniEntry> werte;
    for (const TMCSchalter& s : Schalter)
        werte.append({abschnitt, QString::fromLatin1(s.key), e.*s.feld ? QStringLiteral("1") : QStringLiteral("0")});
    werte.append({abschnitt, QStringLiteral("SBtnMCFarbe"), QString::number(knopfFarbe)});
    werte.append({abschnitt, QStringLiteral("SBtnMCFarbeAlsInt"), QString::number(e.farbe)});
    WriteEntries(IniFiles().CADEinstellung, werte);
}

// MCAktion runs before the wait message, so its errors appear without one. The Schliessen
// destructor closes the wait message on return and on an exception. Settings are saved only after
// the files were written.
void MCZeigen(int aktion, const TMCQuelle& quelle, const TMCEinstellung& einstellung, int knopfFarbe)
{
    const TMCTransfer transfer = MCAktion(aktion, quelle);
    WaitOpen(transfer.wartetext);
    struct Schliessen {
        ~Schliessen() { WaitClose(); }
    } schliessen;
    MCTransferSchreiben(Options().INIPfad, transfer, einstellung);
    MCEinstellungSpeichern(aktion, einstellung, knopfFarbe);
}
