#pragma once

#include "inventory/DatensatzEdt.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBEdit;

// The manhole edit window (module 2) over one row of SCHACHT, with the
// pages "Schacht" (designations, main point, type, location and, read-only,
// the current cover as "Hauptdeckel"), "Baudaten" (the construction of
// upper part, cone, lower part and channel) and the hidden page
// "Sonderbauwerk". Saving refreshes the manholes query on the manhole; a
// new manhole becomes the current one. "Schacht einfügen" of the sections
// window opens it in mode NEU and reads Saved() and NewId().
class TFSchacht_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFSchacht_Edt(QWidget* parent = nullptr);

    // The ID of the manhole saved; 0 before.
    int NewId() const { return SavedId(); }

    // "mögliche Werte auflisten": the markers already given to manholes.
    void MoeglicheWerteClick();
    // The date picker of the construction date.
    void BaujahrClick();

    QTabWidget* PageControl = nullptr;
    QGroupBox* GrpHauptdeckel = nullptr;
    TDBEdit* EdtMarkierung = nullptr;
    TDBEdit* EdtBaujahr = nullptr;
    QPushButton* BitBtnMoeglicheWerte = nullptr;
    QPushButton* BitBtnBaujahr = nullptr;
    QPushButton* BitBtnSICAD = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;

private:
    QWidget* SeiteSchacht();
    QWidget* SeiteBaudaten();
    void Hauptdeckel(bool zeigen);

    std::vector<std::pair<QLineEdit*, QString>> m_deckel; // field, column of the cover query
};
