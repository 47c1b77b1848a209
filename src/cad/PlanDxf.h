#pragma once

class QIODevice;
struct TPlanZeichnung;

// Writes the plan as a DXF drawing (release 12) in world coordinates: one
// layer per object kind ("Haltungen", "Schaechte", "Deckel", ...), every
// entity with its colour number; filled symbols are written as their
// closed outline. Raises AppError when the device refuses the bytes.
void SchreibePlanDxf(QIODevice& ziel, const TPlanZeichnung& zeichnung);
