#pragma once

#include "shell/SprachePo.h"

// The translators' road: the language tables of the open connection
// "DBSprache" written to and read from a PO file of one language (1 French,
// 2 English). Program texts keep their line breaks in the PO file as real
// line breaks ("\n" there); in the tables they are the two characters
// backslash and "n", as the program text lookup keys them.

// Every caption and hint with German text, the translation where the row
// is marked translated for the language, empty otherwise.
TPoDatei ExportSprache(int sprache);

struct TSprachImport {
    int uebernommen = 0; // translations taken over
    int neu = 0;         // rows added (windows and texts the tables lacked)
    int veraltet = 0;    // entries whose German text differs from the table's: left out
};

// Takes the translations of the file into the tables (entries that are
// fuzzy or have an empty msgstr change nothing) and adds the rows the
// tables lack, with the German text in all three languages. A translated
// row is marked translated for the language. Raises AppError for an
// entry whose context names no window and object.
TSprachImport ImportSprache(const TPoDatei& po, int sprache);
