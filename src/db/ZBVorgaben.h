#pragma once

// The default contents of the rating tables: the three weighting groups,
// the section fields that weight them with their value ranges, the extent
// ranges and the class ranges of damage and condition points. Written by
// the list initialisation, each table only while it has no row with ID 1,
// so that a table the user filled or changed stays as it is. The texts
// are stored in German whatever the interface language. A failing
// statement raises AppError.
void WriteZBVorgaben();
