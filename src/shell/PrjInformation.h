#pragma once

#include <QStringList>

// The information listing of "&System" → "allgemeine Informationen": the
// current state, the folders, the settings files, the row counts of the
// dictionary tables and the stored procedures, ending in "Ende".
QStringList InformationListing();
