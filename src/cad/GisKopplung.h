#pragma once

#include "cad/Sicad_util.h"
#include "cad/Trias_Util.h"
#include "records/GrafikAufrufe.h"

#include <memory>

// The couplings held for the run: the SICAD/SD or SICAD/SD 98 automation
// objects and the TRiAS coupling module, from opening the coupling until
// it is ended, the project is closed or the CAD program reports its end.
class TGisKopplung {
public:
    // The graphics program of the options is SICAD/SD or SICAD/SD 98 and its
    // coupling is open.
    bool SicadAktiv() const;
    TSicadKopplung* Sicad() { return m_sicad.get(); }
    TTriasKopplung& Trias() { return m_trias; }

    // The GIS menu for SICAD/SD, SICAD/SD 98 and TRiAS: opens the coupling
    // of the chosen program (the buttons of SICAD/SD 98 with it) or, when it
    // is open, brings the program to the front. "keine GIS Schnittstelle
    // definiert." without a graphics program. False when nothing was opened.
    bool Verbinden();
    // Ends every coupling (project closed, program end).
    void Beenden();
    // The program reported its end: the coupling flag is cleared and the
    // buttons are gone with it.
    void SicadBeendet();

    // Shows the object of the key in SICAD: "Diese Funktion ist erst
    // nutzbar, ..." without an open coupling.
    bool ObjektZeigen(const QString& objektSchluessel);

private:
    std::unique_ptr<TSicadKopplung> m_sicad;
    TTriasKopplung m_trias;
};

TGisKopplung& GisKopplung();
