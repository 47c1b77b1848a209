#pragma once

#include "import/ImportGitter.h"
#include "import/ImportLauf.h"

#include <memory>

// The REHM list and the DAT file: one record per section, read into the
// grid (sgREHM, sgDAT), tested against the lists, and turned into manholes
// with a cover, sections, outlets and inlets under the group "REHM Import"
// or "DAT Import". Each step ends the run when it fails.
class TRehmDatImport : public TImportRoutine {
public:
    enum class Art { REHM, DAT };
    explicit TRehmDatImport(Art art);

    Art Format() const { return m_art; }
    TImportGitter& Gitter() { return m_gitter; }

    // Reads the file into the grid, which is first reset to its captions;
    // a REHM file without the program header logs "Fehler Falscher Header
    // für eine REHM Datei: " + its first line and gives false.
    bool Lesen(const QString& datei);

    void Importieren(TImportLauf& lauf) override;

private:
    Art m_art;
    TImportGitter m_gitter;
};

std::unique_ptr<TImportRoutine> NeuerREHMImport();
std::unique_ptr<TImportRoutine> NeuerDATImport();
