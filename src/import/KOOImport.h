#pragma once

#include "import/ImportLauf.h"

#include <memory>

// The KOO survey file (format 1 of the import dialog): fixed columns,
// every line padded to 122 columns; options of the page "TabKOO".
std::unique_ptr<TImportRoutine> NeuerKOOImport();
