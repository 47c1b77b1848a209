#pragma once

#include "cad/SD98Auswahl.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Selektierte Tiefnetz Objekte": the objects selected in SICAD/SD 98, read
// each time the window is shown, with the buttons that name them, open
// them in the database and show them in SICAD again.
class TFSD98SelectMultiple_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFSD98SelectMultiple_Dlg(QWidget* hauptfenster);
    ~TFSD98SelectMultiple_Dlg() override;

    // Reads the selection of SICAD/SD 98 into the list.
    void Einlesen();
    void ListeZeigen();

    QListWidget* lbObjekte = nullptr;
    QLabel* LabAnzahl = nullptr;
    QCheckBox* cbTNSichtbar = nullptr;
    TSD98Auswahl Auswahl;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* Knopf(const char* name, const char* text, std::function<void()> klick);
    void Objekt(int anzeige);

    QWidget* m_haupt;
    bool m_erstesMal = true;
};
