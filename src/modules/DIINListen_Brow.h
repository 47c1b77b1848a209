#pragma once

#include "modules/ModulBrow.h"

// The lists of the discharger module, each a browse window with its edit
// window: approval types (79), storage kinds (80), the substance list with
// code, unit, formula, hazard class and the three concentration limits
// (81), sampling kinds (82) and warning kinds (83). nullptr for any other
// module number.
TFModulBrow* NewDIINListe_Brow(int module);
