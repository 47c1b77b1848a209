#pragma once

#include "inventory/DatensatzEdt.h"

class QLabel;

// The edit window of a run (TVBEFAHRUNG). By the object kind of the
// current report the run lies on a section between its manholes or on a
// lateral between its connection points: choosing it shows its upper and
// lower end, which are stored with it. The direction is chosen only for a
// new run. A new run goes "i" (with the flow), is not cleaned ("N"),
// belongs to the import group "Eingabe" and to the current report.
class TFBefahr_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFBefahr_Edt(QWidget* parent = nullptr);

    // The section (lateral) chosen: shows its two ends.
    void DBCLUHaltungClick();

    TDBLookupComboBox* DBCLUHaltung = nullptr;
    QLabel* LabSchachtOben = nullptr;
    QLabel* LabSchachtUnten = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;
    void FelderUebernehmen() override;

private:
    bool m_leitung = false;
    int m_oben = 0;
    int m_unten = 0;
    TDBEdit* m_richtung = nullptr;
};
