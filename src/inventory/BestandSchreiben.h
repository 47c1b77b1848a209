#pragma once

#include <QString>

// Writing the inventory: one row per call from a record of text values, and
// the deletes that need no window. Used by the imports, by "Schacht
// einfügen" and by the windows.
//
// Every field is text. On insert an empty reference (ID...) becomes 0, an
// empty or blank measured value NULL, a text is trimmed, and a date that is
// empty or "0" becomes NULL while a bare year (2 or 4 characters) stands for
// the first of January. Values reach the engine as parameters, so quotes in
// names are stored as they are; a value the engine cannot convert raises
// AppError and nothing is inserted.
//
// Without keepId (or with an empty ID) the record's ID is set to the next
// free ID of its table before the row is written.
//
// Links: a section leaves its upper manhole through an outlet (IDABL, the
// outlet's IDHALTUNG) and enters its lower manhole through an inlet (IDZUL,
// the inlet's IDHALTUNG). The inserts keep both sides of a link: a section
// takes over the outlet and inlet it names, an inlet or outlet that names a
// section becomes that section's inlet or outlet and frees the one it had.
// A partner at the wrong manhole, or one already linked to another section,
// raises AppError before anything is written.

struct THaltung {
    QString Abschreibungsgrad, Auslastung, Baujahr, Bezeich, Bezeich2, Bezeich3, Bezeich4, DBaujahr, Gefaelle,
        GewahrlErst, HydrHaltNr, ID, IDAbl, IDAbwasserart, IDBaustatus, IDBefahrung, IDBetreiber, IDBodenart,
        IDEigentumer, IDEntwasserung, IDFirma, IDGemeinde, IDGrundw, IDImpgruppe, IDInnenschutz, IDKanalart, IDLIV,
        IDMaterial, IDOrt, IDProfil, IDSchO, IDSchU, IDStrasse, IDUberschwemmung, IDVerbauart, IDWSchutz, IDZul,
        InspektZyplus, KB, LangeDeckel, LangeHaltung, LangeSchacht, letzteInspektion, letzteSpulung, letzteWartung,
        Markierung, Profilbreite, Profilhoehe, QT, QV, Spulzyklus, Strang, Uberdeckung, WartungZyklus;
};

struct TSchacht {
    QString ID, IDFunktion, Bezeich, Bezeich2, GKR, GKH, GKHoehe, IDGKHer, Tiefe, IDImpgruppe, IDStrasse, IDOrt,
        IDMaterial, IDLIV, IDBauart, IDSchmutzfanger, Durchmesser, IDBaustatus;
};

struct TZuAblauf {
    QString GKH, GKHoehe, GKR, Haltungswinkel, ID, IDGKHer, IDHaltung, IDHoeheHer, IDImpGruppe, IDKanalart,
        IDMaterial, IDProfilart, IDSchacht, NR, Profilbreite, ProfilHoehe, VSchacht;
};

struct TDeckel {
    QString Durchmesser, GKH, GKHoehe, GKR, ID, IDBELAST, IDDeckelart, IDGKHer, IDHoeheHer, IDImpgruppe, IDSchacht,
        IDSchmutzfanger, Lange, Nr;
};

// A house lateral from its connection point (VON, IDAnschlussPkt) to a
// section (BIS, IDHaltung); IDAPHaltung is a second connection point at the
// section end.
struct TLeitung {
    QString NAME, ID, VON, BIS, IDMATERIAL, DN, IDAbwasserart, IDBaustatus, SOHLEVON, SOHLEBIS, LANGE,
        IDHoeHerSohleBis, IDHoeHerSohleVON, IDAnschlussPkt, IDAPHaltung, ANMERKUNG, DBaujahr, IDHaltung,
        IDImpGruppe;
};

// A connection point of laterals (a house connection, for example).
struct TAP {
    QString ID, Name, Name2, Kennung, GKR, GKH, IDGKHerkunft, GKHoehe, IDHoeheHerkunft, Anmerkung, DBaujahr,
        IDImpGruppe;
};

// For a section a Profilbreite that is empty or 0 takes the Profilhoehe and
// the other way round.
void InsertHaltung(THaltung& record, bool keepId);
void InsertSchacht(TSchacht& record, bool keepId);
// Into ZULAUF with inlet, otherwise into ABLAUF.
void InsertZuAblauf(TZuAblauf& record, bool inlet, bool keepId);
void InsertDeckel(TDeckel& record, bool keepId);
// The references of a lateral or connection point are taken as they are;
// nothing checks that the rows they name exist.
void InsertLeitung(TLeitung& record, bool keepId);
void InsertAP(TAP& record, bool keepId);
// A junction on a section at a distance (m) from its upper manhole and a
// clock position (0 top, 4 right, 8 bottom, 12 left, looking with the flow);
// hausanId is its house connection (0 none). Without keepId the next free ID
// is drawn. Returns the ID written. A distance that is not a finite number
// raises AppError and nothing is written.
int InsertStutzen(bool keepId, int id, int haltungId, int impGruppeId, double distance, int position, int hausanId);

// The deletes return false with the text to show in refusal when they
// refuse; rows with ID 0 or below are system entries and never deleted.
//
// A section: its inlets and outlets stay with their manholes, freed.
bool DeleteHaltung(int id, QString* refusal = nullptr);
// An inlet or outlet still linked to a section is refused.
bool DeleteZuAblauf(int id, bool inlet, QString* refusal = nullptr);
bool DeleteDeckel(int id, QString* refusal = nullptr);
// A manhole that still has covers, corners, weirs, gate valves, inlets or
// outlets is refused with their counts.
bool DeleteSchacht(int id, QString* refusal = nullptr);
// The manhole with all its details and every section linked to one of its
// inlets or outlets; the other ends of those sections are freed.
bool DeleteBauwerk(int id, QString* refusal = nullptr);
