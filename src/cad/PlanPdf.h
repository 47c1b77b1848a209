#pragma once

#include <QString>

class QIODevice;
struct TPlanZeichnung;

// Writes the plan as a PDF of one page in the sheet's format and
// orientation at the sheet's scale: the layers in their order, the network
// clipped to the drawing area, the frame, legend and title block around it.
// Needs a QGuiApplication (fonts). Raises AppError when the PDF cannot be
// written.
void SchreibePlanPdf(QIODevice& ziel, const TPlanZeichnung& zeichnung, const QString& titel);
