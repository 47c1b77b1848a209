#pragma once

class TFModulBrow;

// The rating definitions window (module 69, "FZB_BROW"): the definitions
// with their method ("Berechnungsart"), edited in TFZB_Edt, and the button
// and menu item "Bewertung starten".
TFModulBrow* NewZB_Brow();

// "Bewertung starten" (MnuBewertungstartenClick, SBtnBewertenClick): rates
// the list of the current definition, then rereads the list and the
// report windows and brings the report to the front, restored.
void MnuBewertungstartenClick();
