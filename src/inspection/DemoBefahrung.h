#pragma once

// The inspection data of the example project: two reports of a CCTV
// campaign on sections of the demo network, with their runs (one of them
// against the flow) and observations coded from the default catalogue,
// and one staged report as an import leaves it. Written through the
// record-writing operations into the project database connected as "DB",
// which must hold the demo network and the catalogue. Raises AppError when
// a row cannot be written.
void InsertDemoBefahrung();
