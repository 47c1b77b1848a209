#pragma once

#include <QList>
#include <QString>

// The plan kinds of the window "Plan erzeugen" (group "Art") and the files
// their plans are kept in within the project's plan folder. The main menu
// opens the same files. A further plan ("Weiterer Plan") takes the file
// name chosen in the window.
enum class TPlanArt {
    Bestand,
    Schaden,
    Schadensklassen,
    Zustandsklassen,
    Prioritaeten,
    Sanierung,
    Hydraulik,
    Vermessung,
    Stutzen,
    Spuel,
    Weiterer,
};

struct TPlanArtInfo {
    TPlanArt art;
    QString titel; // the caption of the radio button, e.g. "Bestandsplan"
    QString datei; // the MegaCAD plan file, e.g. "Bestand.prt"; empty for a further plan
};

// All kinds in the order of the window.
const QList<TPlanArtInfo>& PlanArten();

const TPlanArtInfo& PlanArtInfo(TPlanArt art);

// The kind of a caption (case-insensitive); Bestand when unknown.
TPlanArt PlanArtAusTitel(const QString& titel);
