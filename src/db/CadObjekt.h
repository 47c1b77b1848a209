#pragma once

#include <QString>

// The object key by which objects cross the coupling with the CAD and GIS
// programs: a two-digit table code followed by the record ID, without
// separator ("0100000017" is manhole 17). The same codes name the tables of
// the label positions that MegaCAD hands back, so that a key picked in the
// drawing and a moved label name the same object.

struct TCadObjektArt {
    const char* code;
    const char* tabelle; // the table of the record; empty for modules this program does not hold
    const char* name;    // the kind's name, as the system shows it
};

// The kind of the code, nullptr for a code the coupling does not know.
const TCadObjektArt* CadObjektArt(const QString& code);

// The key of a record: the code and the ID left-padded with zeros to 8 digits.
QString CadObjektSchluessel(const QString& code, int id);

// A key read from the CAD side: two digits of code and a positive ID in
// digits; anything else is not valid.
struct TCadSchluessel {
    QString code;
    int id = 0;
    bool gueltig = false;
};
TCadSchluessel CadSchluesselLesen(const QString& key);
