#pragma once

#include "cad/Automation.h"

#include <memory>
#include <vector>

// The TRiAS coupling: the coupling module "CoKoppelmodul", started, shown
// and filled with the geometry of manholes and sections. Automation errors
// show "Fehler: " + message.
class TTriasKopplung {
public:
    bool Offen() const { return bool(m_modul); }
    bool Starten();
    void Beenden();
    bool Zeigen();
    // The manholes with the given IDs: a circle at each cover and the
    // manhole's name beside it.
    bool SchaechteZeichnen(const std::vector<int>& schaechte);
    // The sections with the given IDs: a circle at the outlet and the name.
    bool HaltungenZeichnen(const std::vector<int>& haltungen);

private:
    bool Geometrie(const QString& art, const QString& sql, const std::vector<int>& ids, const QString& kreisName,
                   const QString& textName);

    std::unique_ptr<TAutomation> m_modul;
};

// The program name under which the coupling module is created.
inline const QString TriasProgramm = QStringLiteral("TRiAS.CoKoppelmodul");
