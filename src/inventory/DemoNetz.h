#pragma once

// The network of the example project: 30 manholes S1001 .. S1030 along four
// streets with their covers, inlets and outlets, 29 sections forming a tree
// whose three side strands flow into the main line along the Hauptstraße
// (outfall S1012), a few junctions and seven house laterals with their
// connection points. Everything is written through the inventory inserts
// into the project database connected as "DB", which must have its
// structure and default lists; the streets are added to the street list.
// Afterwards the sections' lengths, slopes and cover depths and the
// manholes' depths are computed from the coordinates and heights.
// Runs inside one batch transaction; raises AppError when a row cannot be
// written (what was written until then stays).
void InsertDemoNetz();
