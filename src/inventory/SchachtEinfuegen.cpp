#include "inventory/SchachtEinfuegen.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inventory/Berechnungen.h"
#include "inventory/BestandSchreiben.h"

#include <cmath>

namespace {

const QString DB = QStringLiteral("DB");

using Wert = std::optional<double>;

Wert WertOf(const TField& field)
{
    if (field.IsNull())
        return std::nullopt;
    return field.AsFloat();
}

// Opens a one-row statement with one ID parameter; false without a row.
bool OpenRow(TQuery& q, const QString& sql, int id)
{
    q.SetSqlText(sql);
    q.SetParams({QVariant(id)});
    q.Open();
    return !q.IsEmpty();
}

struct Punkt {
    Wert r, h, hoehe;
};

Punkt PunktOf(const QString& table, int id)
{
    Punkt p;
    if (id == 0)
        return p;
    TQuery q(DB);
    if (OpenRow(q, QStringLiteral("SELECT GKR, GKH, GKHOEHE FROM ") + table + QStringLiteral(" WHERE ID = ?"), id)) {
        p.r = WertOf(q.FieldByName(QStringLiteral("GKR")));
        p.h = WertOf(q.FieldByName(QStringLiteral("GKH")));
        p.hoehe = WertOf(q.FieldByName(QStringLiteral("GKHOEHE")));
    }
    return p;
}

// The lowest known cover height of the manhole; a cover without height
// does not count.
Wert DeckelHoehe(int schacht)
{
    TQuery q(DB);
    if (!OpenRow(q, QStringLiteral("SELECT DISTINCT GKHOEHE FROM DECKEL WHERE IDSCHACHT = ? AND GKHOEHE IS NOT NULL"),
                 schacht))
        return std::nullopt;
    return q.Fields(0).AsFloat();
}

QString SchachtBezeichnung(int schacht)
{
    TQuery q(DB);
    return OpenRow(q, QStringLiteral("SELECT BEZEICH FROM SCHACHT WHERE ID = ?"), schacht)
               ? q.Fields(0).AsString().trimmed()
               : QString();
}

// A point between a and b; unknown when either end is unknown.
Wert Zwischen(Wert a, Wert b, double anteil)
{
    if (!a || !b)
        return std::nullopt;
    return *a + (*b - *a) * anteil;
}

// Tenths of a millimetre are enough for coordinates and heights and keep
// the stored texts free of binary noise.
QString Text(Wert value)
{
    return value ? FloatToText(std::round(*value * 10000.0) / 10000.0) : QString();
}

// What the new section takes over from the section it was split from: the
// properties of the pipe and its surroundings. Designations, links, lengths,
// slope, cover depth, hydraulic results, markers and inspections stay its own.
const char* const RohrDaten[] = {
    "ABSCHREIBUNGSGRAD", "BAUJAHR",        "DBAUJAHR",         "GEWAHRLERST",   "IDABWASSERART", "IDBAUSTATUS",
    "IDBETREIBER",       "IDBODENART",     "IDEIGENTUMER",     "IDENTWASSERUNG", "IDFIRMA",      "IDGEMEINDE",
    "IDGRUNDW",          "IDINNENSCHUTZ",  "IDKANALART",       "IDLIV",         "IDMATERIAL",    "IDORT",
    "IDPROFIL",          "IDSTRASSE",      "IDUBERSCHWEMMUNG", "IDVERBAUART",   "IDWSCHUTZ",     "KB",
    "PROFILBREITE",      "PROFILHOEHE",    "SPULZYKLUS",       "WARTUNGZYKLUS", "INSPEKTZYPLUS", "STRANG",
    "LETZTESPULUNG",     "LETZTEWARTUNG",
};

void RohrDatenUebernehmen(int von, int nach)
{
    QStringList sets;
    for (const char* column : RohrDaten)
        sets << QStringLiteral("%1 = (SELECT %1 FROM HALTUNG WHERE ID = %2)").arg(QLatin1String(column)).arg(von);
    ExecSql(DB, QStringLiteral("UPDATE HALTUNG SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE ID = ") + QString::number(nach));
}

// Fills what the user left empty in the new manhole: its main point where
// its cover lies, its invert at the lower of its two pipe ends (origin 12
// like the interpolated pipe ends), street, locality and position in the
// road of the section it lies on.
void SchachtVervollstaendigen(int schacht, int haltung, Wert r, Wert h, Wert sohle)
{
    const QString id = QString::number(schacht);
    const auto leer = [](const char* column) {
        return QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(QLatin1String(column));
    };
    if (r && h)
        ExecSql(DB, QStringLiteral("UPDATE SCHACHT SET GKR = %1, GKH = %2 WHERE ID = %3 AND %4 AND %5")
                        .arg(Text(r), Text(h), id, leer("GKR"), leer("GKH")));
    if (sohle)
        ExecSql(DB, QStringLiteral("UPDATE SCHACHT SET SOHLE = %1, IDHOEHEHERSOHLE = 12 WHERE ID = %2 AND %3")
                        .arg(Text(sohle), id, leer("SOHLE")));
    for (const char* column : {"IDSTRASSE", "IDORT", "IDLIV"})
        ExecSql(DB, QStringLiteral("UPDATE SCHACHT SET %1 = (SELECT %1 FROM HALTUNG WHERE ID = %2) WHERE ID = %3 AND %4")
                        .arg(QLatin1String(column), QString::number(haltung), id, leer(column)));
}

} // namespace

std::optional<double> HaltungslaengeZumEinfuegen(int haltungId)
{
    TQuery q(DB);
    if (OpenRow(q, QStringLiteral("SELECT LANGEHALTUNG, LANGEDECKEL FROM HALTUNG WHERE ID = ?"), haltungId)) {
        if (const Wert l = WertOf(q.FieldByName(QStringLiteral("LANGEHALTUNG"))))
            return l;
        if (const Wert l = WertOf(q.FieldByName(QStringLiteral("LANGEDECKEL"))))
            return l;
    }
    ShowInfo(Translate(QStringLiteral("Die Haltungslänge dieser Haltung ist unbekannt. Daher kann kein Schacht "
                                      "eingefügt werden.")));
    return std::nullopt;
}

QString PruefeEinfuegeEntfernung(const QString& text, double laenge, double& distance)
{
    QString normal = text.trimmed();
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return Translate(QStringLiteral("Bitte geben Sie eine gültige Entfernung an."));
    if (value > laenge)
        return Translate(QStringLiteral("Die Haltungslänge ist nur: ")) + FloatToText(laenge);
    if (value <= 0.0)
        return Translate(QStringLiteral("Nur positive Längen größer 0.0 sind erlaubt"));
    distance = value;
    return QString();
}

std::optional<TEingefuegterSchacht> SchachtEinfuegen(int haltungId, double distance,
                                                      const std::function<int()>& neuerSchacht)
{
    TQuery h(DB);
    if (!OpenRow(h,
                 QStringLiteral("SELECT BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, LANGEHALTUNG, LANGEDECKEL, IDKANALART, "
                                "IDMATERIAL, IDPROFIL, PROFILBREITE, PROFILHOEHE FROM HALTUNG WHERE ID = ?"),
                 haltungId))
        throw AppError(Translate(QStringLiteral("Die Haltung %1 existiert nicht.")).arg(haltungId));
    const auto field = [&h](const char* name) { return h.FieldByName(QString::fromLatin1(name)); };
    Wert laenge = WertOf(field("LANGEHALTUNG"));
    if (!laenge)
        laenge = WertOf(field("LANGEDECKEL"));
    if (!laenge || *laenge <= 0.0)
        throw AppError(Translate(QStringLiteral("Die Haltungslänge dieser Haltung ist unbekannt. Daher kann kein "
                                                "Schacht eingefügt werden.")));
    const QString bezeich = field("BEZEICH").AsString().trimmed();
    const int oben = int(field("IDSCHO").AsInteger());
    const int unten = int(field("IDSCHU").AsInteger());
    const int ablauf = int(field("IDABL").AsInteger());
    const int zulauf = int(field("IDZUL").AsInteger());
    const QString kanalart = field("IDKANALART").AsString();
    const QString material = field("IDMATERIAL").AsString();
    const QString profil = field("IDPROFIL").AsString();
    const QString breite = field("PROFILBREITE").AsString();
    const QString hoehe = field("PROFILHOEHE").AsString();

    // The new section's designation must fit its column; found out only at
    // its insert, the network would be left split halfway.
    const QString neueBezeichnung = bezeich + QStringLiteral(".1");
    const int groesse = field("BEZEICH").Size();
    if (groesse > 0 && neueBezeichnung.size() > groesse)
        throw AppError(Translate(QStringLiteral("Die Bezeichnung der neuen Haltung ist zu lang: %1")).arg(neueBezeichnung));

    TEingefuegterSchacht neu;
    neu.schacht = neuerSchacht();
    if (neu.schacht == 0) {
        ShowInfo(Translate(QStringLiteral("Das Einfügen des Schachtes wurde abgebrochen.")));
        return std::nullopt;
    }

    const Punkt a = PunktOf(QStringLiteral("ABLAUF"), ablauf);
    const Punkt z = PunktOf(QStringLiteral("ZULAUF"), zulauf);
    const Wert deckelOben = DeckelHoehe(oben);
    const Wert deckelUnten = DeckelHoehe(unten);
    const QString schacht = QString::number(neu.schacht);

    const auto rohrende = [&](double d, const QString& vSchacht) {
        const double anteil = d / *laenge;
        TZuAblauf r;
        r.GKR = Text(Zwischen(a.r, z.r, anteil));
        r.GKH = Text(Zwischen(a.h, z.h, anteil));
        r.GKHoehe = Text(Zwischen(a.hoehe, z.hoehe, anteil));
        r.IDGKHer = QStringLiteral("11");
        r.IDHoeheHer = QStringLiteral("12");
        r.IDImpGruppe = QStringLiteral("3");
        r.IDKanalart = kanalart;
        r.IDMaterial = material;
        r.IDProfilart = profil;
        r.Profilbreite = breite;
        r.ProfilHoehe = hoehe;
        r.NR = QStringLiteral("1");
        r.IDSchacht = schacht;
        r.VSchacht = vSchacht;
        return r;
    };

    // The outlet of the new manhole and its cover.
    TZuAblauf neuerAblauf = rohrende(distance + 1.0, SchachtBezeichnung(unten));
    InsertZuAblauf(neuerAblauf, false, false);
    neu.ablauf = neuerAblauf.ID.toInt();

    const double deckelAnteil = (distance + 0.5) / *laenge;
    TDeckel deckel;
    deckel.Durchmesser = QStringLiteral("0.62");
    deckel.GKR = Text(Zwischen(a.r, z.r, deckelAnteil));
    deckel.GKH = Text(Zwischen(a.h, z.h, deckelAnteil));
    deckel.GKHoehe = Text(Zwischen(deckelOben, deckelUnten, deckelAnteil));
    deckel.IDImpgruppe = QStringLiteral("3");
    deckel.IDSchacht = schacht;
    deckel.Nr = QStringLiteral("1");
    InsertDeckel(deckel, false);
    neu.deckel = deckel.ID.toInt();

    // The old section now ends at the new manhole: the new inlet becomes
    // its inlet, and the insert frees the old inlet for the new section.
    ExecSql(DB, QStringLiteral("UPDATE HALTUNG SET IDSCHU = %1 WHERE ID = %2").arg(neu.schacht).arg(haltungId));
    TZuAblauf neuerZulauf = rohrende(distance, SchachtBezeichnung(oben));
    neuerZulauf.IDHaltung = QString::number(haltungId);
    InsertZuAblauf(neuerZulauf, true, false);
    neu.zulauf = neuerZulauf.ID.toInt();

    // The new section from the new outlet to the old inlet.
    THaltung n;
    n.Bezeich = neueBezeichnung;
    n.IDSchO = schacht;
    n.IDSchU = QString::number(unten);
    n.IDAbl = QString::number(neu.ablauf);
    n.IDZul = QString::number(zulauf);
    n.IDImpgruppe = QStringLiteral("3");
    InsertHaltung(n, false);
    neu.haltung = n.ID.toInt();
    RohrDatenUebernehmen(haltungId, neu.haltung);

    // The pipe ends at the old manholes now face the new one.
    const QString neuerName = SchachtBezeichnung(neu.schacht);
    ExecSql(DB, QStringLiteral("UPDATE ABLAUF SET VSCHACHT = %1 WHERE ID = %2").arg(SqlString(neuerName)).arg(ablauf));
    ExecSql(DB, QStringLiteral("UPDATE ZULAUF SET VSCHACHT = %1 WHERE ID = %2").arg(SqlString(neuerName)).arg(zulauf));

    const Wert zulaufHoehe = Zwischen(a.hoehe, z.hoehe, distance / *laenge);
    const Wert ablaufHoehe = Zwischen(a.hoehe, z.hoehe, (distance + 1.0) / *laenge);
    const Wert sohle = zulaufHoehe && ablaufHoehe ? Wert(std::min(*zulaufHoehe, *ablaufHoehe))
                                                  : (zulaufHoehe ? zulaufHoehe : ablaufHoehe);
    SchachtVervollstaendigen(neu.schacht, haltungId, Zwischen(a.r, z.r, deckelAnteil), Zwischen(a.h, z.h, deckelAnteil),
                             sohle);

    // Both parts get their own lengths, slopes and cover depths, the new
    // manhole its depth.
    for (const int id : {haltungId, neu.haltung}) {
        HaltungsLaengen(id, QStringLiteral("DHS"));
        HaltungsGefaelle(id, GefaelleLaenge::Haltung);
        HaltungsUberdeckung(id);
    }
    SchachtTiefe(neu.schacht);
    return neu;
}
