#pragma once

class TImportLauf;
struct TADFDefinition;

// The routines of the ADF kinds; each creates the group "ADF Import" (the
// street list "Straßenliste Import") and logs its count at the end.
void ADFNeu(TImportLauf& lauf, const TADFDefinition& d);
void ADFAenderungen(TImportLauf& lauf, const TADFDefinition& d);
void ADFSchachtDeckel(TImportLauf& lauf, const TADFDefinition& d);
void ADFHaltungsverknuepfung(TImportLauf& lauf, const TADFDefinition& d);
void ADFNurHaltung(TImportLauf& lauf, const TADFDefinition& d);
void ADFStrassenliste(TImportLauf& lauf, const TADFDefinition& d);
