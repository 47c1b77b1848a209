#pragma once

#include "cad/PlanArt.h"
#include "db/TQuery.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct TPlanSchema;

// The objects a plan draws, read from the project database connected as
// "DB": the sections, manholes, covers, corners, connection points and
// laterals of the inventory, and per kind of plan the inspection events,
// junctions or classes it shows. Every object keeps the rows of the tables
// its labels may name, so that a label template finds the fields of the
// object (TPlanDaten::Wert).

struct TPlanPunkt {
    double x = 0; // east (GKR)
    double y = 0; // north (GKH)
};

// A table of the project read whole (rows with ID above 0): its rows by ID,
// its fields by name.
class TPlanTabelle {
public:
    // Reads the rows of the statement, which selects the column ID.
    void Lesen(const QString& sql);
    // Reads the columns of the table among those named (and ID), with the
    // rest of the statement ("WHERE ... ORDER BY ..."); names that are no
    // column of the table are left out, so that they read as NULL.
    void Lesen(const QString& tabelle, const QStringList& spalten, const QString& rest);
    int Anzahl() const { return m_query.RecordCount(); }
    // The row of the ID; -1 when there is none.
    int Zeile(qint64 id) const { return m_zeilen.value(id, -1); }
    // The field of a row; an invalid QVariant for row -1, an unknown field
    // or NULL.
    const QVariant& Wert(int zeile, const QString& feld) const;
    qint64 Ganzzahl(int zeile, const QString& feld) const { return Wert(zeile, feld).toLongLong(); }
    // The coordinates GKR and GKH of a row; false when one is missing or
    // both are 0.
    bool Punkt(int zeile, TPlanPunkt& punkt, const QString& rechts = QStringLiteral("GKR"),
               const QString& hoch = QStringLiteral("GKH")) const;

private:
    TQuery m_query;
    QHash<qint64, int> m_zeilen;
    mutable QHash<QString, int> m_spalten;
};

// The rows of the tables a label of an object can name; -1 for none.
struct TPlanBezug {
    int h = -1;     // HALTUNG
    int s = -1;     // SCHACHT
    int d = -1;     // DECKEL
    int zul = -1;   // ZULAUF
    int abl = -1;   // ABLAUF
    int e = -1;     // ECKEN
    int tver = -1;  // TVEREIGNIS
    int k = -1;     // KURZEL
    int mat = -1;   // MATERIAL
    int ap = -1;    // ANSCHLUSSPKT
    int w2stz = -1; // W2_STZPKT
};

struct TPlanHaltung {
    qint64 id = 0;
    QString name;
    qint64 oben = 0;  // the upper manhole (IDSCHO)
    qint64 unten = 0; // the lower manhole (IDSCHU)
    TPlanPunkt von;   // the outlet of the upper manhole
    TPlanPunkt bis;   // the inlet of the lower manhole
    // The sewer kind for colour and arrow: storm, foul or combined water
    // (the order of TPlanKanalart), -1 when unknown.
    int kanalart = -1;
    int profilbreite = 0; // mm
    // The class the plan colours the section by (condition class, priority,
    // planned for cleaning, utilisation band); -1 for none.
    int klasse = -1;
    TPlanBezug bezug;
};

struct TPlanSchacht {
    qint64 id = 0;
    QString name;
    TPlanPunkt mitte;
    double durchmesser = 0; // m; 0 when not known
    TPlanBezug bezug;
};

struct TPlanDeckel {
    TPlanPunkt mitte;
    TPlanBezug bezug;
};

// A point of a manhole's outline; the points of one polyline (ZUG) of a
// manhole follow each other in the order of NR.
struct TPlanEcke {
    qint64 schacht = 0;
    int zug = 0;
    TPlanPunkt punkt;
    TPlanBezug bezug;
};

struct TPlanAnschluss {
    qint64 id = 0;
    TPlanPunkt punkt;
    TPlanBezug bezug;
};

struct TPlanLeitung {
    qint64 id = 0;
    TPlanPunkt von;
    TPlanPunkt bis;
    TPlanBezug bezug;
};

// A support point of a water line; the points of a line follow each other
// in the order of their numbers.
struct TPlanStuetzpunkt {
    qint64 leitung = 0;
    TPlanPunkt punkt;
    TPlanBezug bezug;
};

// An observation of the latest run of a section, at its station.
struct TPlanEreignis {
    qint64 id = 0;
    int haltung = 0;   // index into TPlanDaten::haltungen
    double anteil = 0; // station as a share of the section, 0 at the upper manhole
    QString kurzel;
    int klasse = -1; // damage class, or for the renovation plan 1 repaired, 0 open
    TPlanBezug bezug;
};

// A junction on a section.
struct TPlanStutzen {
    qint64 id = 0;
    int haltung = 0;
    double anteil = 0;
    double eos = 0; // m from the upper manhole
};

// The classes besides condition class and priority (0 to 5): none, a
// section of the cleaning plan, a repaired and a still open observation of
// the renovation plan.
namespace PlanKlasse {
constexpr int Keine = -1;
constexpr int ImSpuelplan = 1;
constexpr int Saniert = 1;
constexpr int Offen = 0;
} // namespace PlanKlasse

// The bands of the utilisation (AUSLASTUNG, percent) in the hydraulic plan.
int AuslastungsBand(double prozent);

class TPlanDaten {
public:
    // Reads what the plan of the kind draws with the schema's switches.
    // Raises AppError with the database's message.
    TPlanDaten(TPlanArt art, const TPlanSchema& schema);
    TPlanDaten(const TPlanDaten&) = delete;
    TPlanDaten& operator=(const TPlanDaten&) = delete;

    TPlanArt art;
    std::vector<TPlanHaltung> haltungen;
    std::vector<TPlanSchacht> schaechte;
    std::vector<TPlanDeckel> deckel;
    std::vector<TPlanEcke> ecken;
    std::vector<TPlanAnschluss> anschluesse;
    std::vector<TPlanLeitung> leitungen;
    std::vector<TPlanEreignis> ereignisse;
    std::vector<TPlanStutzen> stutzen;
    std::vector<TPlanStuetzpunkt> stuetzpunkte;
    int ohneKoordinaten = 0; // sections and manholes left out for want of a point

    // The value of a label reference "$ALIAS.FELD@" for an object; invalid
    // for an unknown alias or field. Floating-point values come rounded to
    // millimetres (three decimals), so that a reference without a format
    // shows no digits of the binary representation.
    QVariant Wert(const TPlanBezug& bezug, const QString& alias, const QString& feld) const;

private:
    void LeseBestand(const TPlanSchema& schema);
    void LeseKlassen();
    void LeseEreignisse(const TPlanSchema& schema);
    void LeseStutzen();
    void LeseSpuelplan();
    void LeseWasser();
    // The latest run of each section (its IDBEFAHRUNG when that is a run of
    // it, else the run with the highest ID): run row by section index.
    QHash<int, int> LetzteBefahrungen();

    TPlanTabelle m_haltung, m_schacht, m_deckel, m_zulauf, m_ablauf, m_ecken, m_material, m_anschluss, m_leitung,
        m_kanalart, m_befahrung, m_ereignis, m_kurzel, m_stuetzpunkt;
    QHash<qint64, int> m_haltungIndex; // section ID -> index into haltungen
    // The fields the label templates name, by alias in upper case.
    QHash<QString, QStringList> m_labelFelder;
    QStringList Spalten(const QString& alias, QStringList grund) const { return grund + m_labelFelder.value(alias); }
};
