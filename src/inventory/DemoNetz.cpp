#include "inventory/DemoNetz.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/BatchTransaction.h"
#include "db/DMDBListe.h"
#include "db/TQuery.h"
#include "inventory/Berechnungen.h"
#include "inventory/BestandSchreiben.h"

#include <QDate>
#include <QVariant>

#include <cmath>
#include <map>
#include <vector>

namespace {

const QString DB = QStringLiteral("DB");

// Rows the system creates on its own belong to the import group
// "automatisch"; so do the streets it adds.
const QString Automatisch = QStringLiteral("3");

// The drawing below is in metres from this point (Gauss-Krüger).
constexpr double OriginR = 3560250.0;
constexpr double OriginH = 5700300.0;

// The manholes are 1 m wide inside: a pipe ends half a metre from the
// centre, where the outlet and inlet points lie.
constexpr double Wall = 0.5;

// Heights of the outfall and the drops into a manhole: a strand running on
// enters 3 cm above the outlet, a side strand 40 cm, above the flow of the
// main line.
constexpr double OutfallInvert = 104.6;
constexpr double DropOnLine = 0.03;
constexpr double DropFromSide = 0.4;

struct Strasse {
    const char* name;
    int schluessel;
    const char* liv; // short name in the list "Lage im Verkehrsraum"
};

const Strasse Strassen[] = {
    {"Hauptstraße", 1, "HV"},
    {"Bahnhofstraße", 2, "NS"},
    {"Kirchweg", 3, "NS"},
    {"Schulstraße", 4, "GS"},
};

struct SchachtLage {
    int nr;
    int strasse; // index into Strassen
    double r, h; // east and north from the origin
};

// The main line runs east along the Hauptstraße to the outfall S1012; the
// Bahnhofstraße comes down from the north into S1005, the Kirchweg from
// the south into S1008, the Schulstraße from the north-east into S1010.
const SchachtLage Schaechte[] = {
    {1001, 0, 0.0, 0.0},      {1002, 0, 46.2, 3.1},     {1003, 0, 92.8, 5.0},     {1004, 0, 139.5, 4.2},
    {1005, 0, 185.9, 1.0},    {1006, 0, 231.7, -4.3},   {1007, 0, 277.0, -11.5},  {1008, 0, 322.1, -20.2},
    {1009, 0, 366.4, -30.6},  {1010, 0, 410.3, -42.0},  {1011, 0, 453.6, -54.8},  {1012, 0, 496.2, -68.9},
    {1013, 1, 190.4, 247.5},  {1014, 1, 189.2, 206.1},  {1015, 1, 188.6, 164.8},  {1016, 1, 187.9, 123.0},
    {1017, 1, 187.1, 82.4},   {1018, 1, 186.5, 41.7},   {1019, 2, 318.0, -258.3}, {1020, 2, 318.9, -218.6},
    {1021, 2, 319.6, -179.0}, {1022, 2, 320.4, -139.2}, {1023, 2, 321.0, -99.7},  {1024, 2, 321.6, -60.0},
    {1025, 3, 560.3, 138.0},  {1026, 3, 535.1, 108.4},  {1027, 3, 510.6, 77.9},   {1028, 3, 485.0, 48.3},
    {1029, 3, 460.2, 17.6},   {1030, 3, 435.5, -12.2},
};

struct HaltungDaten {
    int oben, unten; // manhole numbers; a manhole is the upper end of one section at most
    int dn;
    const char* material; // short name in the material list
    const char* baujahr;  // a bare year or a date; none: finished recently (see Neubaudatum)
    int gewaehrleistung;  // warranty in days from the construction date, 0: none
};

// Five years of warranty (BGB) for new work, four (VOB/B) for older contracts.
constexpr int FuenfJahre = 1826;
constexpr int VierJahre = 1461;

// The Schulstraße strand was finished shortly before the installation: its
// warranty ends six weeks after the installation day, so that the warranty
// check of a fresh demo project has something to report.
QString Neubaudatum()
{
    return DateToText(QDate::currentDate().addDays(42 - FuenfJahre));
}

const HaltungDaten Haltungen[] = {
    // Hauptstraße
    {1001, 1002, 400, "B", "1966", 0},
    {1002, 1003, 400, "B", "1966", 0},
    {1003, 1004, 400, "B", "1966", 0},
    {1004, 1005, 400, "B", "1966", 0},
    {1005, 1006, 500, "B", "14.09.1971", 0},
    {1006, 1007, 500, "B", "14.09.1971", 0},
    {1007, 1008, 500, "B", "14.09.1971", 0},
    {1008, 1009, 500, "B", "14.09.1971", 0},
    {1009, 1010, 500, "SB", "23.06.2005", FuenfJahre},
    {1010, 1011, 500, "B", "14.09.1971", 0},
    {1011, 1012, 500, "B", "1965", 0},
    // Bahnhofstraße
    {1013, 1014, 250, "Stz", "1978", 0},
    {1014, 1015, 250, "Stz", "1978", 0},
    {1015, 1016, 250, "Stz", "1978", 0},
    {1016, 1017, 300, "Stz", "1978", 0},
    {1017, 1018, 300, "Stz", "1978", 0},
    {1018, 1005, 300, "Stz", "1978", 0},
    // Kirchweg
    {1019, 1020, 250, "Stz", "03.05.1986", VierJahre},
    {1020, 1021, 250, "Stz", "03.05.1986", VierJahre},
    {1021, 1022, 250, "Stz", "03.05.1986", VierJahre},
    {1022, 1023, 300, "Stz", "03.05.1986", VierJahre},
    {1023, 1024, 300, "Stz", "03.05.1986", VierJahre},
    {1024, 1008, 300, "Stz", "03.05.1986", VierJahre},
    // Schulstraße
    {1025, 1026, 250, "PVCU", nullptr, FuenfJahre},
    {1026, 1027, 250, "PVCU", nullptr, FuenfJahre},
    {1027, 1028, 250, "PVCU", nullptr, FuenfJahre},
    {1028, 1029, 300, "PVCU", nullptr, FuenfJahre},
    {1029, 1030, 300, "PVCU", nullptr, FuenfJahre},
    {1030, 1010, 300, "PVCU", nullptr, FuenfJahre},
};

// A junction on a section, with a lateral from a house when it has an address.
struct Anschluss {
    int oben;        // the section, by its upper manhole
    double anteil;   // station as a share of the pipe length
    int pos;         // clock position; 2 "rechts oben", 14 "links oben" ...
    double abstand;  // m from the pipe axis to the connection point, to the right (negative: left)
    const char* adresse;
    const char* baujahr;
};

const Anschluss Anschluesse[] = {
    {1002, 0.35, 14, -9.5, "Hauptstraße 7", "1968"},
    {1003, 0.60, 2, 11.0, "Hauptstraße 12", "1972"},
    {1006, 0.50, 14, -12.5, "Hauptstraße 31", "1975"},
    {1014, 0.40, 2, 8.0, "Bahnhofstraße 4", "1979"},
    {1016, 0.55, 14, -10.0, "Bahnhofstraße 11", "1981"},
    {1021, 0.30, 2, 9.0, "Kirchweg 2", "1988"},
    {1027, 0.50, 14, -13.0, "Schulstraße 9", "2004"},
    // Junctions kept for later connections.
    {1001, 0.50, 2, 0, nullptr, nullptr},
    {1009, 0.25, 12, 0, nullptr, nullptr},
    {1023, 0.70, 14, 0, nullptr, nullptr},
};

QString Meter(double value) { return QString::number(value, 'f', 2); }
QString Hoehe(double value) { return QString::number(value, 'f', 3); }
QString Id(int id) { return QString::number(id); }
double Millimetre(double value) { return std::round(value * 1000) / 1000; }

// Slope in per mille and depth in m, varied a little from manhole to
// manhole; the side strands are shallower and steeper than the main line.
double Gefaelle(int nr, bool hauptstrang)
{
    return (hauptstrang ? 4.0 : 7.0) + (nr * 13 % 5) * (hauptstrang ? 0.5 : 1.0);
}
double Tiefe(int nr, bool hauptstrang) { return (hauptstrang ? 2.9 : 2.5) + (nr * 7 % 3) * 0.05; }

// The ID of the list row with exactly this name; a list that lacks it gets
// it as an automatic entry.
int ListenId(const QString& table, const QString& name, const QString& key = QString())
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE NAME = ? AND ID > 0 ORDER BY ID"));
    q.SetParams({QVariant(name)});
    q.Open();
    if (!q.IsEmpty())
        return int(q.Fields(0).AsInteger());
    QString id;
    if (!DMListe().InsertListRow(false, table, id, 1, QStringLiteral("2"), Automatisch, key, name, name))
        throw AppError(
            Translate(QStringLiteral("Der Eintrag %1 der Liste %2 kann nicht angelegt werden.")).arg(name, table));
    return id.toInt();
}

// A default list row, written under its translated name.
int StandardId(const char* table, const char* name)
{
    return ListenId(QLatin1String(table), Translate(QString::fromUtf8(name)));
}

struct Punkt {
    double r = 0, h = 0;
};

struct Schacht {
    int id = 0;
    int strasse = 0;
    Punkt mitte;
    double sohle = 0;  // invert of its outlet (of its lowest inlet at the outfall)
    double deckel = 0; // cover height
    int zulaeufe = 0;  // inlets numbered so far
};

struct Haltung {
    const HaltungDaten* daten = nullptr;
    int id = 0;
    Punkt anfang, ende; // outlet and inlet points
    double laenge = 0;  // between them
    double sohleOben = 0, sohleUnten = 0;
};

class Netz {
public:
    Netz()
    {
        for (const SchachtLage& s : Schaechte) {
            Schacht& schacht = m_schaechte[s.nr];
            schacht.strasse = s.strasse;
            schacht.mitte = {OriginR + s.r, OriginH + s.h};
        }
        for (const HaltungDaten& d : Haltungen) {
            Haltung& h = m_haltungen[d.oben];
            h.daten = &d;
            const Punkt a = m_schaechte.at(d.oben).mitte;
            const Punkt b = m_schaechte.at(d.unten).mitte;
            const double strecke = std::hypot(b.r - a.r, b.h - a.h);
            const double ur = (b.r - a.r) / strecke;
            const double uh = (b.h - a.h) / strecke;
            h.anfang = {a.r + Wall * ur, a.h + Wall * uh};
            h.ende = {b.r - Wall * ur, b.h - Wall * uh};
            h.laenge = strecke - 2 * Wall;
        }
        Hoehen();
    }

    void Schreiben()
    {
        for (const Strasse& s : Strassen)
            m_strassen.push_back(ListenId(QStringLiteral("STRASSE"), QString::fromUtf8(s.name), Id(s.schluessel)));
        SchaechteSchreiben();
        HaltungenSchreiben();
        AnschluesseSchreiben();
        Berechnen();
    }

private:
    // Inverts from the outfall upwards: a section's inlet lies a drop above
    // the invert of its lower manhole, its outlet higher by its slope over
    // its length, and that is the invert of its upper manhole. The cover
    // lies a manhole depth above the invert, so the covers fall gently
    // along the flow.
    void Hoehen()
    {
        std::map<int, bool> bekannt{{1012, true}};
        m_schaechte.at(1012).sohle = OutfallInvert;
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (auto& [oben, h] : m_haltungen) {
                if (bekannt.count(oben) || !bekannt.count(h.daten->unten))
                    continue;
                const Schacht& unten = m_schaechte.at(h.daten->unten);
                Schacht& schacht = m_schaechte.at(oben);
                const bool hauptstrang = schacht.strasse == 0;
                h.sohleUnten = Millimetre(unten.sohle + (unten.strasse == schacht.strasse ? DropOnLine : DropFromSide));
                h.sohleOben = Millimetre(h.sohleUnten + Gefaelle(oben, hauptstrang) / 1000 * h.laenge);
                schacht.sohle = h.sohleOben;
                bekannt[oben] = true;
                weiter = true;
            }
        }
        for (auto& [nr, s] : m_schaechte)
            s.deckel = Millimetre(s.sohle + Tiefe(nr, s.strasse == 0));
    }

    void SchaechteSchreiben()
    {
        const QString normal = Id(StandardId("SCHACHTFUNKTION", "normal"));
        const QString rund = Id(StandardId("SCHACHTBAUART", "R"));
        const QString beton = Id(StandardId("MATERIAL", "B"));
        const QString vermessen = Id(StandardId("GKHERKUNFT", "vermessen"));
        const QString nivelliert = Id(StandardId("HOEHEHERKUNFT", "nivellitisch"));
        const QString deckelRund = Id(StandardId("DECKELART", "R"));
        const QString klasseD = Id(StandardId("BELAST", "D"));
        for (auto& [nr, s] : m_schaechte) {
            TSchacht schacht;
            schacht.Bezeich = QStringLiteral("S") + Id(nr);
            schacht.IDFunktion = normal;
            schacht.IDBauart = rund;
            schacht.IDMaterial = beton;
            schacht.GKR = Meter(s.mitte.r);
            schacht.GKH = Meter(s.mitte.h);
            schacht.GKHoehe = Hoehe(s.sohle);
            schacht.IDGKHer = vermessen;
            schacht.IDStrasse = Id(m_strassen[s.strasse]);
            schacht.IDLIV = Id(Liv(s.strasse));
            schacht.IDImpgruppe = Automatisch;
            InsertSchacht(schacht, false);
            s.id = schacht.ID.toInt();

            TDeckel deckel;
            deckel.IDSchacht = schacht.ID;
            deckel.Nr = QStringLiteral("1");
            deckel.Durchmesser = QStringLiteral("0.62");
            deckel.GKR = schacht.GKR;
            deckel.GKH = schacht.GKH;
            deckel.GKHoehe = Hoehe(s.deckel);
            deckel.IDGKHer = vermessen;
            deckel.IDHoeheHer = nivelliert;
            deckel.IDDeckelart = deckelRund;
            deckel.IDBELAST = klasseD;
            deckel.IDImpgruppe = Automatisch;
            InsertDeckel(deckel, false);
        }
    }

    void HaltungenSchreiben()
    {
        const QString kreis = Id(StandardId("PROFIL", "Kreis"));
        const QString mischwasser = Id(StandardId("KANALART", "KM"));
        const QString vermessen = Id(StandardId("GKHERKUNFT", "vermessen"));
        const QString messlatte = Id(StandardId("HOEHEHERKUNFT", "Meßl. nivell."));
        const QString haeuslich = Id(StandardId("ABWASSERART", "häuslich"));
        const QString vorhanden = Id(StandardId("BAUSTATUS", "vorhanden"));
        const QString oberhalb = Id(StandardId("GRUNDWZONE", "oberhalb"));
        const QString ausserhalbSchutz = Id(StandardId("WSCHUTZ", "außerhalb"));
        const QString ausserhalbUeberschwemmung = Id(StandardId("UBERSCHWEMM", "außerhalb"));
        // In the order of the table, so that the sections' IDs follow their strands.
        for (const HaltungDaten& d : Haltungen) {
            Haltung& h = m_haltungen.at(d.oben);
            Schacht& oben = m_schaechte.at(d.oben);
            Schacht& unten = m_schaechte.at(d.unten);
            const QString material = Id(ListenId(QStringLiteral("MATERIAL"), Translate(QString::fromUtf8(d.material))));
            const QString dn = Id(d.dn);
            const auto ende = [&](const Punkt& p, double sohle, const Schacht& an, const Schacht& gegenueber) {
                TZuAblauf z;
                z.IDSchacht = Id(an.id);
                z.VSchacht = QStringLiteral("S") + Id(&gegenueber == &oben ? d.oben : d.unten);
                z.GKR = Meter(p.r);
                z.GKH = Meter(p.h);
                z.GKHoehe = Hoehe(sohle);
                z.IDGKHer = vermessen;
                z.IDHoeheHer = messlatte;
                // The direction to the other manhole, as an angle on the screen (y downwards).
                z.Haltungswinkel = QString::number(
                    std::atan2(-(gegenueber.mitte.h - an.mitte.h), gegenueber.mitte.r - an.mitte.r), 'f', 4);
                z.IDProfilart = kreis;
                z.Profilbreite = dn;
                z.ProfilHoehe = dn;
                z.IDKanalart = mischwasser;
                z.IDMaterial = material;
                z.IDImpGruppe = Automatisch;
                return z;
            };
            TZuAblauf ablauf = ende(h.anfang, h.sohleOben, oben, unten);
            ablauf.NR = QStringLiteral("1");
            InsertZuAblauf(ablauf, false, false);
            TZuAblauf zulauf = ende(h.ende, h.sohleUnten, unten, oben);
            zulauf.NR = Id(++unten.zulaeufe);
            InsertZuAblauf(zulauf, true, false);

            THaltung haltung;
            haltung.Bezeich = QStringLiteral("H%1-%2").arg(d.oben).arg(d.unten);
            haltung.IDSchO = Id(oben.id);
            haltung.IDSchU = Id(unten.id);
            haltung.IDAbl = ablauf.ID;
            haltung.IDZul = zulauf.ID;
            haltung.IDMaterial = material;
            haltung.IDProfil = kreis;
            haltung.Profilbreite = dn;
            haltung.Profilhoehe = dn;
            haltung.IDKanalart = mischwasser;
            haltung.IDAbwasserart = haeuslich;
            haltung.IDBaustatus = vorhanden;
            haltung.IDStrasse = Id(m_strassen[oben.strasse]);
            haltung.IDLIV = Id(Liv(oben.strasse));
            haltung.IDGrundw = oberhalb;
            haltung.IDWSchutz = ausserhalbSchutz;
            haltung.IDUberschwemmung = ausserhalbUeberschwemmung;
            // Utilisation in per cent, spread over the network so that the
            // example rating finds every default range.
            haltung.Auslastung = QString::number(35 + (d.oben * 17) % 90);
            haltung.DBaujahr = d.baujahr ? QString::fromLatin1(d.baujahr) : Neubaudatum();
            haltung.Baujahr = haltung.DBaujahr.right(4);
            if (d.gewaehrleistung > 0)
                haltung.GewahrlErst = Id(d.gewaehrleistung);
            haltung.IDImpgruppe = Automatisch;
            InsertHaltung(haltung, false);
            h.id = haltung.ID.toInt();
        }
    }

    void AnschluesseSchreiben()
    {
        const QString digitalisiert = Id(StandardId("GKHERKUNFT", "digitalisiert"));
        const QString unterlagen = Id(StandardId("HOEHEHERKUNFT", "Bestandsunterlagen"));
        const QString haeuslich = Id(StandardId("ABWASSERART", "häuslich"));
        const QString vorhanden = Id(StandardId("BAUSTATUS", "vorhanden"));
        const QString steinzeug = Id(StandardId("MATERIAL", "Stz"));
        const QString pvc = Id(StandardId("MATERIAL", "PVCU"));
        for (const Anschluss& a : Anschluesse) {
            const Haltung& h = m_haltungen.at(a.oben);
            const double station = std::round(a.anteil * h.laenge * 100) / 100;
            InsertStutzen(false, 0, h.id, Automatisch.toInt(), station, a.pos, 0);
            if (!a.adresse)
                continue;
            // The point beside the pipe, at right angles to the flow.
            const double ur = (h.ende.r - h.anfang.r) / h.laenge;
            const double uh = (h.ende.h - h.anfang.h) / h.laenge;
            const Punkt amRohr{h.anfang.r + ur * station, h.anfang.h + uh * station};
            const Punkt punkt{amRohr.r + uh * a.abstand, amRohr.h - ur * a.abstand};
            const double anteil = station / h.laenge;
            const double deckel = m_schaechte.at(a.oben).deckel +
                                  (m_schaechte.at(h.daten->unten).deckel - m_schaechte.at(a.oben).deckel) * anteil;
            const double sohle = h.sohleOben + (h.sohleUnten - h.sohleOben) * anteil;
            const double gelaende = deckel + 0.25;

            TAP ap;
            ap.Name = QString::fromUtf8(a.adresse);
            ap.Kennung = QStringLiteral("HA");
            ap.GKR = Meter(punkt.r);
            ap.GKH = Meter(punkt.h);
            ap.IDGKHerkunft = digitalisiert;
            ap.GKHoehe = Hoehe(gelaende);
            ap.IDHoeheHerkunft = unterlagen;
            ap.DBaujahr = QString::fromLatin1(a.baujahr);
            ap.IDImpGruppe = Automatisch;
            InsertAP(ap, false);

            TLeitung l;
            l.NAME = QStringLiteral("HA ") + ap.Name;
            l.VON = ap.Name;
            l.BIS = QStringLiteral("H%1-%2").arg(h.daten->oben).arg(h.daten->unten);
            l.IDHaltung = Id(h.id);
            l.IDAnschlussPkt = ap.ID;
            l.DN = QStringLiteral("150");
            l.LANGE = Meter(std::abs(a.abstand));
            // Laid 1.2 m deep at the house, entering the upper half of the pipe.
            l.SOHLEVON = Hoehe(gelaende - 1.2);
            l.SOHLEBIS = Hoehe(sohle + h.daten->dn * 0.0007);
            l.IDHoeHerSohleVON = unterlagen;
            l.IDHoeHerSohleBis = unterlagen;
            l.IDMATERIAL = QString::fromLatin1(a.baujahr) < QLatin1String("1990") ? steinzeug : pvc;
            l.IDAbwasserart = haeuslich;
            l.IDBaustatus = vorhanden;
            l.DBaujahr = ap.DBaujahr;
            l.IDImpGruppe = Automatisch;
            InsertLeitung(l, false);
        }
    }

    // The lengths, slopes and cover depths of the sections and the depths
    // of the manholes, as the computations dialog writes them.
    void Berechnen()
    {
        for (const auto& [oben, h] : m_haltungen) {
            HaltungsLaengen(h.id, QStringLiteral("DHS"));
            HaltungsGefaelle(h.id, GefaelleLaenge::Haltung);
            HaltungsUberdeckung(h.id);
        }
        for (const auto& [nr, s] : m_schaechte)
            SchachtTiefe(s.id);
    }

    int Liv(int strasse)
    {
        return StandardId("LIV", Strassen[strasse].liv);
    }

    std::map<int, Schacht> m_schaechte; // by number
    std::map<int, Haltung> m_haltungen; // by the number of the upper manhole
    std::vector<int> m_strassen;        // IDs in the order of Strassen
};

} // namespace

void InsertDemoNetz()
{
    BatchTransaction batch(DB);
    Netz netz;
    netz.Schreiben();
}
