#pragma once

#include "import/ImportLauf.h"

#include <memory>

// The inventory files of ISYBAU 96: "K" with manholes (KS blocks, with
// their cover) and sections (KH blocks, with an outlet at the upper and an
// inlet at the lower manhole), "LK" with connection points (AP blocks) and
// laterals (AL blocks). The two header lines are skipped; every block is
// tested and, unless "nur prüfen" is on, written under the group
// "ISYBAU96 TYP K" or "ISYBAU96 TYP LK", which is also created for a check.
std::unique_ptr<TImportRoutine> NeuerISYBAUKImport();
std::unique_ptr<TImportRoutine> NeuerISYBAULKImport();
