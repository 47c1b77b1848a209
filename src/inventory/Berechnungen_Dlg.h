#pragma once

#include "inventory/Berechnungen.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Berechnungen": the computations dialog of the inventory. Mode 1 shows
// the page "Haltung" (lengths, slope and cover depth of the current section
// or of every section in the sections window's filter), mode 2 the page
// "Schacht" (main point and depth of the current manhole or of every
// manhole in the filter). The choices are kept in optionen.ini, section
// BERECHNUNGEN, one key per control; read when the dialog opens, written
// when it closes, together with its position in fenster.ini.
class TFBerechnungen : public QDialog {
    Q_OBJECT
public:
    explicit TFBerechnungen(int mode, QWidget* parent = nullptr);
    ~TFBerechnungen() override;

    int Mode() const { return m_mode; }

    // The controls as a choice for the computations.
    BerechnungsAuswahl Auswahl() const;

    // "&Berechnen": the pass of the mode over the sections or manholes query.
    void BerechnenClick();

    QTabWidget* PageControl = nullptr;
    QCheckBox* cbLangeDeckel = nullptr;
    QCheckBox* cbLangeHaltung = nullptr;
    QCheckBox* cbLangeSchacht = nullptr;
    QRadioButton* rbAktuelleHaltung = nullptr;
    QRadioButton* rbHaltungGesamteSelektion = nullptr;
    QRadioButton* rbGefalleNichtRechnen = nullptr;
    QRadioButton* rbGefalleDeckel = nullptr;
    QRadioButton* rbGefalleHaltung = nullptr;
    QRadioButton* rbGefalleSchacht = nullptr;
    QCheckBox* cbUberdeckungshohe = nullptr;
    QRadioButton* rbAktuellerSchacht = nullptr;
    QRadioButton* rbSchachtGesamteSelektion = nullptr;
    QCheckBox* cbSchachtMitte = nullptr;
    QCheckBox* cbSchachtTiefe = nullptr;
    QPushButton* BitBtnBerechnen = nullptr;
    QPushButton* BitBtnFertig = nullptr;

protected:
    void done(int result) override;

private:
    void LoadSettings();
    void SaveSettings();

    int m_mode;
};

// Opens the dialog in the mode (1 sections, 2 manholes) and waits until it
// is closed. The inventory module must be open: without its sections
// (manholes) query the user is asked to open it first.
void ShowBerechnungen(int mode, QWidget* parent = nullptr);

// "Aktuelle Haltungslänge berechnen": the section length of the current
// section of the sections query, which is reread and stays on it.
void AktuelleHaltungslaengeBerechnen();
