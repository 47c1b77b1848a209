#pragma once

// Rereads every open browse window of the program, keeping its current
// row: after an import or a deletion that touched many tables.
void RefreshAllBrowseWindows();
