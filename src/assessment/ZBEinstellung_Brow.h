#pragma once

class TFModulBrow;

// The windows of the rating tables ("Zustandsbewertung Einstellung"): the
// weighting groups (71), their value rows (72, following the current group),
// the value ranges (73, following the current value row), the extent
// ranges (74) and the damage (75) and condition (76) classes. New ranges
// start with the operators of their table; the system's rows cannot be
// deleted, nor rows that others still refer to.
TFModulBrow* NewZBEinstellung_Brow(int moduleNumber);
