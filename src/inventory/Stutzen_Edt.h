#pragma once

#include "inventory/DatensatzEdt.h"

class QComboBox;
class QToolButton;
class TStutzenLageBild;

// The edit window of a junction (module 28, table STUTZEN): its distance
// from the upper manhole ("Entfernung", m, two decimals), its position
// around the pipe ("Lage", the list whose index is POS, also set by the
// eight direction buttons or a click on the pipe section) and its house
// connection. Leaving the distance checks it against the section's length
// and reports a junction beyond the section's end; the junction may still
// be saved. A new junction lies on the current section.
class TFStutzen_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFStutzen_Edt(QWidget* parent = nullptr);

    // The check when the distance is left: shows "Die Haltung ist nur
    // <length> m lang" and puts the focus back into the field when the
    // distance lies beyond the section's length.
    void EdtEOSExit();

    QComboBox* cmbLage = nullptr;
    TDBEdit* EdtEOS = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;

private:
    void SetLage(int pos);

    TStutzenLageBild* m_bild = nullptr;
    std::vector<QToolButton*> m_lageButtons;
    QString m_checkedText;
};

// Opens the junction edit window modally in the mode ("NEU", "EDT",
// "VIEW") for the junction with the ID (for NEU on the current section)
// and afterwards rereads the junctions of the section: on the edited
// junction, after a new one at the first. True when it was saved.
bool EditStutzen(const QString& mode, int id, QWidget* parent);
