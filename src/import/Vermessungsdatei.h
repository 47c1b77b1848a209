#pragma once

#include "import/ImportLauf.h"
#include "import/VermessungPunkt.h"

#include <QStringList>

#include <memory>
#include <vector>

// The survey coordinate files KOO and TKV: one measured point of a manhole
// per line. Both are read in two passes: the formal check of the whole
// file, which only reads and reports, and, when it found no error and "nur
// prüfen" is off, the import pass, which creates manholes with covers,
// corners, inlets, outlets and weirs (TKV also topographic points) in one
// import group and then links the new outlets and inlets into sections.

// One line of the file, its fields trimmed.
struct TVermessungZeile {
    int nr = 0;
    QString text; // padded as the format tests it
    QString gkr, gkh, hoehe, code, name;
    QString kanalart, strasse, ortslage, durchmesser;                 // cover lines
    QString vschacht, material, profil, profilhoehe, profilbreite; // inlet and outlet lines
};

// The columns of a format (from, to; counted from 1; 0 for none) and the
// columns that must be blank on every line, on cover lines and on inlet
// and outlet lines.
struct TSpalten {
    int von = 0, bis = 0;
};
struct TVermessungSpalten {
    int breite; // lines are padded with blanks to this width
    TSpalten gkr, gkh, hoehe, code, name;
    TSpalten kanalart, strasse, ortslage, durchmesser;
    TSpalten vschacht, material, profil, profilhoehe, profilbreite;
    std::vector<int> leerStandard, leerDeckel, leerRohr;
};

// The fields of the line by the columns; an empty street key is "0", the
// material in upper case.
TVermessungZeile ZeileLesen(const QString& text, const TVermessungSpalten& s);

// What tells the two formats apart.
class TVermessungsformat {
public:
    virtual ~TVermessungsformat() = default;
    virtual QString Name() const = 0; // "KOO" or "TKV"
    // TKV: topographic points, localities, numeric keys, profiles checked
    // for outlets too, manholes found twice in the file.
    virtual bool Tkv() const = 0;
    // Called before the lines are checked; the text of an error that stops
    // the check (TKV: the version), empty when the lines may be checked.
    virtual QString Kopf(TImportLauf& lauf) = 0;
    // False for lines that hold no point (TKV: version line, comments,
    // blank lines).
    virtual bool Punktzeile(int nr, const QString& zeile) const = 0;
    virtual const TVermessungSpalten& Spaltenplan() const = 0;
    virtual bool OhneKoordinaten(const TVermessungZeile&) const { return false; }
    // The log line of a finding on a line; objekt follows the text.
    virtual QString Meldung(int nr, const QString& text, const QString& objekt) const = 0;
    virtual QString LeerspaltenMeldung(int nr, const QString& gruppe) const = 0;
    virtual QString AbbruchMeldung(int nr) const = 0;
    // The sewer kind of a cover line by the name of its KANALART row.
    virtual QString KanalartName(const TVermessungZeile& z, const TImportOptionen& o) const = 0;
    // The options of the format's page by their role.
    virtual bool Zulaufdaten(const TImportOptionen& o) const = 0;
    virtual bool StrassenAnlegen(const TImportOptionen&) const { return false; }
    virtual bool SchluesselAlsNamen(const TImportOptionen&) const { return false; }
    virtual bool OrtslagenAnlegen(const TImportOptionen&) const { return false; }
    virtual QString Deckeldurchmesser(const TVermessungZeile& z, const TImportOptionen& o) const = 0;
};

std::unique_ptr<TImportRoutine> NeuerVermessungsimport(std::unique_ptr<TVermessungsformat> format);
