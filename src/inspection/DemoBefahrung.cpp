/*
 * Writes the example inspection data into the demo project inside one batch transaction: it takes
 * the first five sections of the network by ID, writes two final reports with runs and coded
 * observations, then a staged report whose single run carries names instead of IDs. Each report is
 * written first and the ID read from it after the insert becomes the parent key of its runs, and
 * each run's ID the parent key of its observations. Sections, manholes and codes are looked up by
 * designation, and a missing one raises AppError.
 */
#include "inspection/DemoBefahrung.h"

#include "base/AppError.h"
#include "db/BatchTransaction.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inspection/BefahrungSchreiben.h"

namespace {

const QString DB = QStringLiteral("DB");

struct Haltung {
    QString id, idSchO, idSchU, oben, unten, bezeich;
    double laenge = 0;
};

Haltung HaltungNamens(const QString& bezeich)
{
    TQuery q(DB);
    // The joins to both manholes are inner joins, so a section lacking either manhole counts as
    // missing.
    q.SetSqlText(QStringLiteral("SELECT H.ID, H.IDSCHO, H.IDSCHU, O.BEZEICH, U.BEZEICH, H.LANGEHALTUNG FROM HALTUNG H "
                                "JOIN SCHACHT O ON O.ID = H.IDSCHO JOIN SCHACHT U ON U.ID = H.IDSCHU "
                                "WHERE H.BEZEICH = ?"));
    q.SetParams({bezeich});
    q.Open();
    if (q.IsEmpty())
        throw AppError(QStringLiteral("Haltung des Beispielnetzes fehlt: ") + bezeich);
    Haltung h;
    h.id = q.Fields(0).AsString();
    h.idSchO = q.Fields(1).AsString();
    h.idSchU = q.Fields(2).AsString();
    h.oben = q.Fields(3).AsString().trimmed();
    h.unten = q.Fields(4).AsString().trimmed();
    // A NULL length gives 0, which also makes end-of-section stations 0 in Befahrung.
    h.laenge = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsFloat();
    h.bezeich = bezeich;
    return h;
}

// The first sections of the demo network, by their designations.
QStringList Haltungen(int count)
{
    TQuery q(DB);
    // ID > 0 excludes rows with zero or negative IDs; the names come back in ID order, so the same
    // network always yields the same five sections.
    q.SetSqlText(QStringLiteral("SELECT BEZEICH FROM HALTUNG WHERE ID > 0 ORDER BY ID"));
    q.Open();
    QStringList names;
    for (; !q.Eof() && names.size() < count; q.Next())
        names << q.Fields(0).AsString().trimmed();
    if (names.size() < count)
        throw AppError(QStringLiteral("Das Beispielnetz hat zu wenige Haltungen."));
    return names;
}

QString KurzelId(const QString& kurzel)
{
    int id = 0;
    // Fails when the code is not found or the lookup returns a negative ID.
    if (!LookupId(id, DB, QStringLiteral("KURZEL"), false, false, true, kurzel, QStringLiteral("KURZEL")) || id < 0)
        throw AppError(QStringLiteral("Kürzel fehlt in der Kürzelliste: ") + kurzel);
    return QString::number(id);
}

// One observation: code, station from the start manhole, extent,
// remark, and the points of structural safety, environment and function
// as delivered.
struct Ereignis {
    const char* kurzel;
    double station;
    const char* a21;
    const char* anmerkung;
    double sicherheit, umwelt, funktion;
};

// Two decimals in the "f" format, e.g. 7.45 gives "7.45" and 3 gives "3.00".
QString Zahl(double value) { return QString::number(value, 'f', 2); }

void Befahrung(const QString& berichtId, const Haltung& h, bool inFliessrichtung, int erfassNr, const QString& band,
               const std::vector<Ereignis>& ereignisse)
{
    TTVBefahrungWerte b;
    b.IDBERICHT = berichtId;
    b.IDIMPGRUPPE = QStringLiteral("1");
    b.BEFAHRER = QStringLiteral("K. Weber");
    b.BEFRICHTUNG = inFliessrichtung ? QStringLiteral("I") : QStringLiteral("G");
    b.ERFASSNR = QString::number(erfassNr);
    b.GEREINIGT = QStringLiteral("J");
    b.LANGEPLAN = Zahl(h.laenge);
    b.VIDEOBAND = band;
    b.IDHALTUNG = h.id;
    b.IDSCHO = h.idSchO;
    b.IDSCHU = h.idSchU;
    b.BEFART = QStringLiteral("0");
    b.ANMBEFAHRER = QStringLiteral("Wasserstand 3\" über Sohle");
    // The run is inserted before its observations because they take b.ID as their parent key.
    InsertTVBefahrung(false, b);
    // Tape positions start at 40 s and advance 75 s per observation: "0:00:40", "0:01:55",
    // "0:03:10" and so on; minutes and seconds are zero-padded to two digits.
    int sekunden = 40;
    for (const Ereignis& e : ereignisse) {
        TTVEreignisWerte r;
        r.IDBEFAHRUNG = b.ID;
        r.IDBERICHT = berichtId;
        r.IDIMPGRUPPE = QStringLiteral("1");
        r.IDKURZEL = KurzelId(QString::fromLatin1(e.kurzel));
        r.A21 = QString::fromLatin1(e.a21);
        r.ANMERKUNG = QString::fromUtf8(e.anmerkung);
        // The station counts from the start manhole; stored is the
        // distance from the upper manhole.
        const double station = e.station < 0 ? h.laenge : e.station;
        r.EOSVID = Zahl(station);
        // Against the flow the distance is mirrored and clamped at 0, e.g. length 40 and station 9
        // give "31.00"; a station beyond the length gives "0.00".
        r.ENTF_SCHO = Zahl(inFliessrichtung ? station : std::max(0.0, h.laenge - station));
        r.VIDEOBAND = band;
        r.BANDSTELLE = QStringLiteral("0:%1:%2").arg(sekunden / 60, 2, 10, QLatin1Char('0')).arg(sekunden % 60, 2, 10,
                                                                                                QLatin1Char('0'));
        sekunden += 75;
        r.ZBSICHERHEIT = Zahl(e.sicherheit);
        r.ZBUMWELT = Zahl(e.umwelt);
        r.ZBFUNKTION = Zahl(e.funktion);
        r.K1B5 = QStringLiteral("0");
        InsertTVEreignis(false, r);
    }
}

void Bericht(TBerichtWerte& bericht, bool staged)
{
    // All demo reports share catalogue, import group 1 and object kind 0 (sections); staged
    // decides between the staged and final report tables.
    bericht.KLISTE = QStringLiteral("ATV");
    bericht.IDIMPGRUPPE = QStringLiteral("1");
    bericht.BEFART = QStringLiteral("0");
    if (staged)
        InsertZWBericht(false, bericht);
    else
        InsertTVBericht(false, bericht);
}

} // namespace

void InsertDemoBefahrung()
{
    // Created before any lookup so every insert of the demo belongs to the same batch.
    BatchTransaction batch(DB);
    // Five sections are needed below; fewer raises before any row is written.
    const QStringList namen = Haltungen(5);

    TBerichtWerte erster;
    erster.NAME = QStringLiteral("TV Hauptstraße 2023");
    erster.GRUND = QStringLiteral("Turnusmäßige Inspektion");
    erster.DURCHGEFIN = QStringLiteral("Hauptstraße");
    erster.ANWESENDE = QStringLiteral("Fr. Braun (Tiefbauamt), Hr. Weber");
    erster.DATUM = QStringLiteral("12.06.2023");
    Bericht(erster, false);
    Befahrung(erster.ID, HaltungNamens(namen[0]), true, 1, QStringLiteral("B-2023-01"),
              {{"HA", 0, "", "", 0, 0, 0},
               {"A--R", 3.1, "", "Anschluss Hausnr. 4", 0, 0, 0},
               {"AR-L", 7.45, "1.5", "", 12, 4, 2},
               {"LV-U", 11.2, "20", "", 6, 2, 14},
               {"EH", -1, "", "", 0, 0, 0}});
    Befahrung(erster.ID, HaltungNamens(namen[1]), true, 2, QStringLiteral("B-2023-01"),
              {{"HA", 0, "", "", 0, 0, 0},
               {"AP-O", 5.6, "15", "Wurzeln durch den Zulauf", 3, 2, 18},
               {"EH", -1, "", "", 0, 0, 0}});
    // This run is written against the flow, so its observation at 9.0 is stored as the mirrored
    // distance.
    Befahrung(erster.ID, HaltungNamens(namen[2]), false, 3, QStringLiteral("B-2023-02"),
              {{"HA", 0, "", "", 0, 0, 0},
               {"AU-R", 9.0, "", "", 1, 0, 4},
               {"EH", -1, "", "", 0, 0, 0}});

    TBerichtWerte zweiter;
    zweiter.NAME = QStringLiteral("TV Bahnhofstraße 2024");
    zweiter.GRUND = QStringLiteral("Nachuntersuchung nach Reparatur");
    zweiter.DURCHGEFIN = QStringLiteral("Bahnhofstraße");
    zweiter.ANWESENDE = QStringLiteral("Hr. Weber");
    zweiter.DATUM = QStringLiteral("2024");
    Bericht(zweiter, false);
    Befahrung(zweiter.ID, HaltungNamens(namen[3]), true, 1, QStringLiteral("B-2024-07"),
              {{"HA", 0, "", "", 0, 0, 0},
               {"ARFR", 4.2, "0.8", "Feuchte Stelle am Zulauf", 8, 10, 1},
               {"EH", -1, "", "", 0, 0, 0}});
    Befahrung(zweiter.ID, HaltungNamens(namen[4]), true, 2, QStringLiteral("B-2024-07"),
              {{"HA", 0, "", "", 0, 0, 0}, {"EH", -1, "", "", 0, 0, 0}});

    // A report as the import leaves it in the staging tables, not checked yet.
    TBerichtWerte abgelegt;
    abgelegt.NAME = QStringLiteral("TV Lindenweg 2025");
    abgelegt.GRUND = QStringLiteral("Abnahme");
    abgelegt.DATUM = QStringLiteral("03.03.2025");
    Bericht(abgelegt, true);
    // The staged report reuses the first section but stores its manholes and designation as text,
    // since staged runs refer to objects by name.
    const Haltung h = HaltungNamens(namen[0]);
    TZWBefahrungWerte zb;
    zb.IDBERICHT = abgelegt.ID;
    zb.IDIMPGRUPPE = QStringLiteral("1");
    zb.BEFAHRER = QStringLiteral("K. Weber");
    zb.BEFRICHTUNG = QStringLiteral("I");
    zb.ERFASSNR = QStringLiteral("1");
    zb.GEREINIGT = QStringLiteral("J");
    zb.VIDEOBAND = QStringLiteral("B-2025-01");
    zb.SCHACHTBEZ = h.oben;
    zb.SCHACHTUNT = h.unten;
    zb.HBEZAUSDATEI = h.bezeich;
    zb.PROFILHOHE = QStringLiteral("300");
    zb.MATERIAL = QStringLiteral("STZ");
    zb.KANALART = QStringLiteral("KS");
    zb.DATUM = abgelegt.DATUM;
    InsertZWBefahrung(false, zb);
    // "-" stands for the end of the section and is replaced by its length; the other stations are
    // stored as written.
    const std::pair<const char*, const char*> codes[] = {{"HA", "0"}, {"AR-L", "7.5"}, {"EH", "-"}};
    for (const auto& [kurzel, station] : codes) {
        TZWEreignisWerte e;
        e.IDBEFAHRUNG = zb.ID;
        e.IDBERICHT = abgelegt.ID;
        e.IDIMPGRUPPE = QStringLiteral("1");
        e.KURZEL = QString::fromLatin1(kurzel);
        e.EOSVID = QString::fromLatin1(station) == QLatin1String("-") ? Zahl(h.laenge) : QString::fromLatin1(station);
        // The run goes in flow direction, so the distance from the upper manhole equals the
        // station.
        e.ENTF_SCHO = e.EOSVID;
        e.VIDEOBAND = zb.VIDEOBAND;
        InsertZWEreignis(false, e);
    }
}
