#include "cad/PlanDaten.h"

#include "cad/PlanBeschriftung.h"
#include "cad/PlanSchema.h"

#include <algorithm>
#include <cmath>

namespace {

const QVariant Leer;

// The first row per parent among the rows of a table, by the smallest NR
// (then ID, the order the table was read in).
QHash<qint64, int> ErsteJe(const TPlanTabelle& tabelle, const QString& parent)
{
    QHash<qint64, int> erste;
    for (int z = 0; z < tabelle.Anzahl(); ++z) {
        const qint64 id = tabelle.Ganzzahl(z, parent);
        if (id <= 0)
            continue;
        auto it = erste.find(id);
        if (it == erste.end())
            erste.insert(id, z);
        else if (tabelle.Ganzzahl(z, QStringLiteral("NR")) < tabelle.Ganzzahl(*it, QStringLiteral("NR")))
            *it = z;
    }
    return erste;
}

// The sewer kind of a KANALART row from its names: "Regenwasser ...",
// "Schmutzwasser ...", "Mischwasser ..." or the short names ending in R,
// S or M (KR, KS, KM, DR, DS, DM).
int KanalartVon(const QString& name, const QString& lang)
{
    const QString l = lang.toLower();
    if (l.contains(QLatin1String("regen")))
        return PlanKRW;
    if (l.contains(QLatin1String("schmutz")))
        return PlanKSW;
    if (l.contains(QLatin1String("misch")))
        return PlanKMW;
    const QString n = name.trimmed().toUpper();
    if (n.size() == 2 || n.size() == 3) {
        switch (n.back().toLatin1()) {
        case 'R': return PlanKRW;
        case 'S': return PlanKSW;
        case 'M': return PlanKMW;
        default: break;
        }
    }
    return -1;
}

double Laenge(const TPlanPunkt& a, const TPlanPunkt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point of the segment from a to b nearest to p.
TPlanPunkt Lotfusspunkt(const TPlanPunkt& p, const TPlanPunkt& a, const TPlanPunkt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double quadrat = dx * dx + dy * dy;
    if (quadrat <= 0)
        return a;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / quadrat, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy};
}

// A floating-point value rounded to three decimals; others as they are.
QVariant Gerundet(const QVariant& wert)
{
    if (wert.typeId() != QMetaType::Double && wert.typeId() != QMetaType::Float)
        return wert;
    return std::round(wert.toDouble() * 1000.0) / 1000.0;
}

// The share of a station (m from the upper manhole) along the section:
// its length in the inventory when known, else the drawn length.
double Anteil(double station, double laenge)
{
    if (laenge <= 0)
        return 0;
    return std::clamp(station / laenge, 0.0, 1.0);
}

} // namespace

int AuslastungsBand(double prozent)
{
    if (prozent < 50)
        return 0;
    if (prozent < 80)
        return 1;
    if (prozent <= 100)
        return 2;
    return 3;
}

void TPlanTabelle::Lesen(const QString& sql)
{
    m_query.SetSqlText(sql);
    m_query.Open();
    m_zeilen.clear();
    m_spalten.clear();
    m_zeilen.reserve(m_query.RecordCount());
    const int id = m_query.FieldIndex(QStringLiteral("ID"));
    for (int z = 0; z < m_query.RecordCount(); ++z)
        m_zeilen.insert(m_query.Value(z, id).toLongLong(), z);
}

void TPlanTabelle::Lesen(const QString& tabelle, const QStringList& spalten, const QString& rest)
{
    TQuery leer;
    leer.SetSqlText(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" WHERE 1 = 0"));
    leer.Open();
    QStringList auswahl{QStringLiteral("ID")};
    for (const QString& spalte : spalten) {
        const int index = leer.FieldIndex(spalte);
        if (index >= 0 && !auswahl.contains(leer.FieldDefinition(index).name, Qt::CaseInsensitive))
            auswahl << leer.FieldDefinition(index).name;
    }
    Lesen(QStringLiteral("SELECT ") + auswahl.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabelle +
          QLatin1Char(' ') + rest);
}

const QVariant& TPlanTabelle::Wert(int zeile, const QString& feld) const
{
    if (zeile < 0 || zeile >= m_query.RecordCount())
        return Leer;
    auto it = m_spalten.constFind(feld);
    if (it == m_spalten.constEnd())
        it = m_spalten.insert(feld, m_query.FieldIndex(feld));
    return *it < 0 ? Leer : m_query.Value(zeile, *it);
}

bool TPlanTabelle::Punkt(int zeile, TPlanPunkt& punkt, const QString& rechts, const QString& hoch) const
{
    const QVariant& r = Wert(zeile, rechts);
    const QVariant& h = Wert(zeile, hoch);
    if (!r.isValid() || r.isNull() || !h.isValid() || h.isNull())
        return false;
    punkt = {r.toDouble(), h.toDouble()};
    return punkt.x != 0 || punkt.y != 0;
}

TPlanDaten::TPlanDaten(TPlanArt planArt, const TPlanSchema& schema) : art(planArt)
{
    for (const auto& eintrag : schema.beschriftungen) {
        for (const TBeschriftungTeil& teil : ZerlegeBeschriftung(eintrag.second)) {
            if (!teil.alias.isEmpty())
                m_labelFelder[teil.alias.toUpper()] << teil.feld;
        }
    }
    LeseBestand(schema);
    if (schema.zeichneWasser)
        LeseWasser();
    switch (art) {
    case TPlanArt::Schaden:
    case TPlanArt::Schadensklassen:
    case TPlanArt::Sanierung: LeseEreignisse(schema); break;
    case TPlanArt::Zustandsklassen:
    case TPlanArt::Prioritaeten:
    case TPlanArt::Hydraulik: LeseKlassen(); break;
    case TPlanArt::Stutzen: LeseStutzen(); break;
    case TPlanArt::Spuel: LeseSpuelplan(); break;
    default: break;
    }
}

void TPlanDaten::LeseBestand(const TPlanSchema& schema)
{
    m_material.Lesen(QStringLiteral("SELECT * FROM MATERIAL WHERE ID >= 0"));
    m_kanalart.Lesen(QStringLiteral("SELECT ID, NAME, NAMELANG FROM KANALART WHERE ID >= 0"));
    m_schacht.Lesen(
        QStringLiteral("SCHACHT"),
        Spalten(QStringLiteral("S"), {QStringLiteral("BEZEICH"), QStringLiteral("GKR"), QStringLiteral("GKH"),
                                      QStringLiteral("DURCHMESSER"), QStringLiteral("IDMATERIAL")}),
        QStringLiteral("WHERE ID > 0 ORDER BY BEZEICH, ID"));
    const QStringList enden{QStringLiteral("IDSCHACHT"), QStringLiteral("IDHALTUNG"), QStringLiteral("NR"),
                            QStringLiteral("GKR"),       QStringLiteral("GKH"),       QStringLiteral("IDKANALART")};
    m_zulauf.Lesen(QStringLiteral("ZULAUF"), Spalten(QStringLiteral("ZUL"), enden),
                   QStringLiteral("WHERE ID > 0 ORDER BY ID"));
    m_ablauf.Lesen(QStringLiteral("ABLAUF"), Spalten(QStringLiteral("ABL"), enden),
                   QStringLiteral("WHERE ID > 0 ORDER BY ID"));
    m_deckel.Lesen(QStringLiteral("DECKEL"),
                   Spalten(QStringLiteral("D"), {QStringLiteral("IDSCHACHT"), QStringLiteral("NR"),
                                                 QStringLiteral("GKR"), QStringLiteral("GKH")}),
                   QStringLiteral("WHERE ID > 0 ORDER BY IDSCHACHT, NR, ID"));
    const QHash<qint64, int> zulaufJeHaltung = ErsteJe(m_zulauf, QStringLiteral("IDHALTUNG"));
    const QHash<qint64, int> ablaufJeHaltung = ErsteJe(m_ablauf, QStringLiteral("IDHALTUNG"));
    const QHash<qint64, int> zulaufJeSchacht = ErsteJe(m_zulauf, QStringLiteral("IDSCHACHT"));
    const QHash<qint64, int> ablaufJeSchacht = ErsteJe(m_ablauf, QStringLiteral("IDSCHACHT"));
    const QHash<qint64, int> deckelJeSchacht = ErsteJe(m_deckel, QStringLiteral("IDSCHACHT"));

    QHash<qint64, int> kanalarten;
    for (int z = 0; z < m_kanalart.Anzahl(); ++z) {
        kanalarten.insert(m_kanalart.Ganzzahl(z, QStringLiteral("ID")),
                          KanalartVon(m_kanalart.Wert(z, QStringLiteral("NAME")).toString(),
                                      m_kanalart.Wert(z, QStringLiteral("NAMELANG")).toString()));
    }

    schaechte.reserve(m_schacht.Anzahl());
    for (int z = 0; z < m_schacht.Anzahl(); ++z) {
        TPlanSchacht s;
        s.id = m_schacht.Ganzzahl(z, QStringLiteral("ID"));
        if (!m_schacht.Punkt(z, s.mitte)) {
            ++ohneKoordinaten;
            continue;
        }
        s.name = m_schacht.Wert(z, QStringLiteral("BEZEICH")).toString();
        s.durchmesser = m_schacht.Wert(z, QStringLiteral("DURCHMESSER")).toDouble();
        s.bezug.s = z;
        s.bezug.d = deckelJeSchacht.value(s.id, -1);
        s.bezug.zul = zulaufJeSchacht.value(s.id, -1);
        s.bezug.abl = ablaufJeSchacht.value(s.id, -1);
        s.bezug.mat = m_material.Zeile(m_schacht.Ganzzahl(z, QStringLiteral("IDMATERIAL")));
        schaechte.push_back(s);
    }
    if (schema.zeichneDeckel) {
        for (int z = 0; z < m_deckel.Anzahl(); ++z) {
            TPlanDeckel d;
            if (!m_deckel.Punkt(z, d.mitte))
                continue;
            d.bezug.d = z;
            d.bezug.s = m_schacht.Zeile(m_deckel.Ganzzahl(z, QStringLiteral("IDSCHACHT")));
            deckel.push_back(d);
        }
    }

    m_haltung.Lesen(
        QStringLiteral("HALTUNG"),
        Spalten(QStringLiteral("H"),
                {QStringLiteral("BEZEICH"), QStringLiteral("IDSCHO"), QStringLiteral("IDSCHU"), QStringLiteral("IDABL"),
                 QStringLiteral("IDZUL"), QStringLiteral("IDKANALART"), QStringLiteral("IDMATERIAL"),
                 QStringLiteral("PROFILBREITE"), QStringLiteral("LANGEHALTUNG"), QStringLiteral("IDBEFAHRUNG"),
                 QStringLiteral("AUSLASTUNG")}),
        QStringLiteral("WHERE ID > 0 ORDER BY BEZEICH, ID"));
    haltungen.reserve(m_haltung.Anzahl());
    for (int z = 0; z < m_haltung.Anzahl(); ++z) {
        TPlanHaltung h;
        h.id = m_haltung.Ganzzahl(z, QStringLiteral("ID"));
        // The pipe ends: the outlet and inlet the section names, else the
        // first of the section; without their points the manholes' points.
        int abl = m_ablauf.Zeile(m_haltung.Ganzzahl(z, QStringLiteral("IDABL")));
        if (abl < 0 || m_ablauf.Ganzzahl(abl, QStringLiteral("IDHALTUNG")) != h.id)
            abl = ablaufJeHaltung.value(h.id, -1);
        int zul = m_zulauf.Zeile(m_haltung.Ganzzahl(z, QStringLiteral("IDZUL")));
        if (zul < 0 || m_zulauf.Ganzzahl(zul, QStringLiteral("IDHALTUNG")) != h.id)
            zul = zulaufJeHaltung.value(h.id, -1);
        const int oben = m_schacht.Zeile(m_haltung.Ganzzahl(z, QStringLiteral("IDSCHO")));
        const int unten = m_schacht.Zeile(m_haltung.Ganzzahl(z, QStringLiteral("IDSCHU")));
        if ((!m_ablauf.Punkt(abl, h.von) && !m_schacht.Punkt(oben, h.von)) ||
            (!m_zulauf.Punkt(zul, h.bis) && !m_schacht.Punkt(unten, h.bis))) {
            ++ohneKoordinaten;
            continue;
        }
        h.name = m_haltung.Wert(z, QStringLiteral("BEZEICH")).toString();
        h.oben = m_haltung.Ganzzahl(z, QStringLiteral("IDSCHO"));
        h.unten = m_haltung.Ganzzahl(z, QStringLiteral("IDSCHU"));
        h.kanalart = kanalarten.value(m_haltung.Ganzzahl(z, QStringLiteral("IDKANALART")), -1);
        if (h.kanalart < 0 && abl >= 0)
            h.kanalart = kanalarten.value(m_ablauf.Ganzzahl(abl, QStringLiteral("IDKANALART")), -1);
        h.profilbreite = int(m_haltung.Ganzzahl(z, QStringLiteral("PROFILBREITE")));
        h.bezug.h = z;
        h.bezug.s = oben;
        h.bezug.abl = abl;
        h.bezug.zul = zul;
        h.bezug.mat = m_material.Zeile(m_haltung.Ganzzahl(z, QStringLiteral("IDMATERIAL")));
        m_haltungIndex.insert(h.id, int(haltungen.size()));
        haltungen.push_back(h);
    }

    if (schema.zeichneEcken || schema.zeichneBauwerke) {
        m_ecken.Lesen(QStringLiteral("ECKEN"),
                      Spalten(QStringLiteral("E"), {QStringLiteral("IDSCHACHT"), QStringLiteral("ZUG"),
                                                    QStringLiteral("GKR"), QStringLiteral("GKH")}),
                      QStringLiteral("WHERE ID > 0 ORDER BY IDSCHACHT, ZUG, NR, ID"));
        for (int z = 0; z < m_ecken.Anzahl(); ++z) {
            TPlanEcke e;
            if (!m_ecken.Punkt(z, e.punkt))
                continue;
            e.schacht = m_ecken.Ganzzahl(z, QStringLiteral("IDSCHACHT"));
            e.zug = int(m_ecken.Ganzzahl(z, QStringLiteral("ZUG")));
            e.bezug.e = z;
            e.bezug.s = m_schacht.Zeile(e.schacht);
            ecken.push_back(e);
        }
    }
    if (schema.zeichneAnschl) {
        m_anschluss.Lesen(QStringLiteral("ANSCHLUSSPKT"),
                          Spalten(QStringLiteral("AP"), {QStringLiteral("GKR"), QStringLiteral("GKH")}),
                          QStringLiteral("WHERE ID > 0 ORDER BY NAME, ID"));
        for (int z = 0; z < m_anschluss.Anzahl(); ++z) {
            TPlanAnschluss a;
            if (!m_anschluss.Punkt(z, a.punkt))
                continue;
            a.id = m_anschluss.Ganzzahl(z, QStringLiteral("ID"));
            a.bezug.ap = z;
            anschluesse.push_back(a);
        }
        m_leitung.Lesen(QStringLiteral("SELECT ID, IDANSCHLUSSPKT, IDAPHALTUNG, IDHALTUNG, IDMATERIAL FROM LEITUNG "
                                       "WHERE ID > 0 ORDER BY NAME, ID"));
        for (int z = 0; z < m_leitung.Anzahl(); ++z) {
            TPlanLeitung l;
            const int von = m_anschluss.Zeile(m_leitung.Ganzzahl(z, QStringLiteral("IDANSCHLUSSPKT")));
            const int bis = m_anschluss.Zeile(m_leitung.Ganzzahl(z, QStringLiteral("IDAPHALTUNG")));
            if (!m_anschluss.Punkt(von, l.von))
                continue;
            // Without its point at the section the lateral ends at the
            // section, at the foot of the perpendicular from its start.
            const int haltung = m_haltungIndex.value(m_leitung.Ganzzahl(z, QStringLiteral("IDHALTUNG")), -1);
            if (!m_anschluss.Punkt(bis, l.bis)) {
                if (haltung < 0)
                    continue;
                l.bis = Lotfusspunkt(l.von, haltungen[std::size_t(haltung)].von, haltungen[std::size_t(haltung)].bis);
            }
            l.id = m_leitung.Ganzzahl(z, QStringLiteral("ID"));
            l.bezug.ap = von;
            l.bezug.h = m_haltung.Zeile(m_leitung.Ganzzahl(z, QStringLiteral("IDHALTUNG")));
            l.bezug.mat = m_material.Zeile(m_leitung.Ganzzahl(z, QStringLiteral("IDMATERIAL")));
            leitungen.push_back(l);
        }
    }
}

void TPlanDaten::LeseWasser()
{
    m_stuetzpunkt.Lesen(QStringLiteral("W2_STZPKT"),
                        Spalten(QStringLiteral("W2STZ"),
                                {QStringLiteral("IDW2_LEITUNG"), QStringLiteral("GKR"), QStringLiteral("GKH")}) +
                            m_labelFelder.value(QStringLiteral("W2STZPKT")),
                        QStringLiteral("WHERE ID > 0 ORDER BY IDW2_LEITUNG, NUMMER, ID"));
    for (int z = 0; z < m_stuetzpunkt.Anzahl(); ++z) {
        TPlanStuetzpunkt p;
        if (!m_stuetzpunkt.Punkt(z, p.punkt))
            continue;
        p.leitung = m_stuetzpunkt.Ganzzahl(z, QStringLiteral("IDW2_LEITUNG"));
        p.bezug.w2stz = z;
        stuetzpunkte.push_back(p);
    }
}

QHash<int, int> TPlanDaten::LetzteBefahrungen()
{
    m_befahrung.Lesen(QStringLiteral(
        "SELECT ID, IDHALTUNG, ZBKLASSE, ZBPRIORI FROM TVBEFAHRUNG WHERE ID > 0 AND (BEFART = 0 OR BEFART IS NULL) "
        "ORDER BY ID"));
    QHash<int, int> letzte;
    for (int z = 0; z < m_befahrung.Anzahl(); ++z) {
        const int h = m_haltungIndex.value(m_befahrung.Ganzzahl(z, QStringLiteral("IDHALTUNG")), -1);
        if (h >= 0)
            letzte.insert(h, z); // read by ascending ID: the last one stays
    }
    for (int h = 0; h < int(haltungen.size()); ++h) {
        const int angehaengt =
            m_befahrung.Zeile(m_haltung.Ganzzahl(haltungen[h].bezug.h, QStringLiteral("IDBEFAHRUNG")));
        if (angehaengt >= 0 && m_befahrung.Ganzzahl(angehaengt, QStringLiteral("IDHALTUNG")) == haltungen[h].id)
            letzte.insert(h, angehaengt);
    }
    return letzte;
}

void TPlanDaten::LeseKlassen()
{
    if (art == TPlanArt::Hydraulik) {
        for (TPlanHaltung& h : haltungen) {
            const QVariant& auslastung = m_haltung.Wert(h.bezug.h, QStringLiteral("AUSLASTUNG"));
            h.klasse = auslastung.isNull() || !auslastung.isValid() ? PlanKlasse::Keine
                                                                    : AuslastungsBand(auslastung.toDouble());
        }
        return;
    }
    const QString feld = art == TPlanArt::Prioritaeten ? QStringLiteral("ZBPRIORI") : QStringLiteral("ZBKLASSE");
    const QHash<int, int> letzte = LetzteBefahrungen();
    for (auto it = letzte.cbegin(); it != letzte.cend(); ++it) {
        const QVariant& klasse = m_befahrung.Wert(it.value(), feld);
        if (klasse.isValid() && !klasse.isNull())
            haltungen[it.key()].klasse = std::clamp(klasse.toInt(), 0, 5);
    }
}

void TPlanDaten::LeseEreignisse(const TPlanSchema& schema)
{
    // The codes of the run's start, end and pipe marks are no findings.
    QStringList steuerKuerzel;
    for (const auto& referenz : schema.kurzelReferenz)
        steuerKuerzel << referenz.second.trimmed().toUpper();
    m_kurzel.Lesen(QStringLiteral("SELECT * FROM KURZEL WHERE ID > 0"));
    const QHash<int, int> letzte = LetzteBefahrungen();
    QHash<qint64, int> haltungDerBefahrung;
    for (auto it = letzte.cbegin(); it != letzte.cend(); ++it)
        haltungDerBefahrung.insert(m_befahrung.Ganzzahl(it.value(), QStringLiteral("ID")), it.key());
    m_ereignis.Lesen(QStringLiteral("TVEREIGNIS"),
                     Spalten(QStringLiteral("TVER"),
                             {QStringLiteral("IDBEFAHRUNG"), QStringLiteral("IDKURZEL"), QStringLiteral("ZBKLASSE"),
                              QStringLiteral("SANIERTAM"), QStringLiteral("ENTF_SCHO")}),
                     QStringLiteral("WHERE ID > 0 ORDER BY IDBEFAHRUNG, ENTF_SCHO, ID"));
    for (int z = 0; z < m_ereignis.Anzahl(); ++z) {
        const int h = haltungDerBefahrung.value(m_ereignis.Ganzzahl(z, QStringLiteral("IDBEFAHRUNG")), -1);
        if (h < 0)
            continue;
        TPlanEreignis e;
        e.bezug.tver = z;
        e.bezug.k = m_kurzel.Zeile(m_ereignis.Ganzzahl(z, QStringLiteral("IDKURZEL")));
        e.kurzel = m_kurzel.Wert(e.bezug.k, QStringLiteral("KURZEL")).toString().trimmed();
        const QString gruppe = m_kurzel.Wert(e.bezug.k, QStringLiteral("GRUPPENTYP")).toString().trimmed().toUpper();
        if (steuerKuerzel.contains(e.kurzel.toUpper()) || gruppe == QLatin1String("ST"))
            continue;
        const QVariant& klasse = m_ereignis.Wert(z, QStringLiteral("ZBKLASSE"));
        if (art == TPlanArt::Sanierung) {
            const QVariant& saniert = m_ereignis.Wert(z, QStringLiteral("SANIERTAM"));
            if (saniert.isValid() && !saniert.isNull())
                e.klasse = PlanKlasse::Saniert;
            else if (klasse.isValid() && !klasse.isNull() && klasse.toInt() >= 3)
                e.klasse = PlanKlasse::Offen;
            else
                continue; // neither repaired nor in need of repair
        } else if (klasse.isValid() && !klasse.isNull()) {
            e.klasse = std::clamp(klasse.toInt(), 0, 5);
        }
        const TPlanHaltung& haltung = haltungen[h];
        const double laenge = m_haltung.Wert(haltung.bezug.h, QStringLiteral("LANGEHALTUNG")).toDouble();
        e.id = m_ereignis.Ganzzahl(z, QStringLiteral("ID"));
        e.haltung = h;
        e.anteil = Anteil(m_ereignis.Wert(z, QStringLiteral("ENTF_SCHO")).toDouble(),
                          laenge > 0 ? laenge : Laenge(haltung.von, haltung.bis));
        e.bezug.h = haltung.bezug.h;
        e.bezug.mat = haltung.bezug.mat;
        ereignisse.push_back(e);
    }
}

void TPlanDaten::LeseStutzen()
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT ID, IDHALTUNG, EOS FROM STUTZEN WHERE ID > 0 ORDER BY IDHALTUNG, EOS, ID"));
    q.ForEachRow([&] {
        const int h = m_haltungIndex.value(q.Fields(1).AsInteger(), -1);
        if (h < 0)
            return;
        const TPlanHaltung& haltung = haltungen[h];
        const double laenge = m_haltung.Wert(haltung.bezug.h, QStringLiteral("LANGEHALTUNG")).toDouble();
        TPlanStutzen s;
        s.id = q.Fields(0).AsInteger();
        s.haltung = h;
        s.eos = q.Fields(2).AsFloat();
        s.anteil = Anteil(s.eos, laenge > 0 ? laenge : Laenge(haltung.von, haltung.bis));
        stutzen.push_back(s);
    });
}

void TPlanDaten::LeseSpuelplan()
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT IDHALTUNG FROM SPULPLAN"));
    q.ForEachRow([&] {
        const int h = m_haltungIndex.value(q.Fields(0).AsInteger(), -1);
        if (h >= 0)
            haltungen[h].klasse = PlanKlasse::ImSpuelplan;
    });
}

QVariant TPlanDaten::Wert(const TPlanBezug& bezug, const QString& alias, const QString& feld) const
{
    struct TAlias {
        const char* name;
        const TPlanTabelle TPlanDaten::*tabelle;
        int TPlanBezug::*zeile;
    };
    static const TAlias aliase[] = {
        {"H", &TPlanDaten::m_haltung, &TPlanBezug::h},
        {"S", &TPlanDaten::m_schacht, &TPlanBezug::s},
        {"D", &TPlanDaten::m_deckel, &TPlanBezug::d},
        {"ZUL", &TPlanDaten::m_zulauf, &TPlanBezug::zul},
        {"ABL", &TPlanDaten::m_ablauf, &TPlanBezug::abl},
        {"E", &TPlanDaten::m_ecken, &TPlanBezug::e},
        {"TVER", &TPlanDaten::m_ereignis, &TPlanBezug::tver},
        {"K", &TPlanDaten::m_kurzel, &TPlanBezug::k},
        {"MAT", &TPlanDaten::m_material, &TPlanBezug::mat},
        {"AP", &TPlanDaten::m_anschluss, &TPlanBezug::ap},
        // The templates name the support points W2STZ, the label-field dialog W2StzPkt.
        {"W2STZ", &TPlanDaten::m_stuetzpunkt, &TPlanBezug::w2stz},
        {"W2STZPKT", &TPlanDaten::m_stuetzpunkt, &TPlanBezug::w2stz},
    };
    for (const TAlias& a : aliase) {
        if (alias.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
            return Gerundet((this->*a.tabelle).Wert(bezug.*a.zeile, feld));
    }
    return {};
}
