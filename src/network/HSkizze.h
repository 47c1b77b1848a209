#pragma once

#include "network/HSkizze_Util.h"

#include <QLine>
#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QPrinter;
class QSplitter;
class QToolButton;
class QWidget;
class TDetailGrid;
class TSkizzenFlaeche;

// What the sketch draws, taken from the inventory at each refresh: the
// current section with its manholes and kind of sewer, its scale length
// (the length by covers), its junctions and the inlet and outlet rays of
// both manholes. The drawing shows this state until the next refresh.
struct TSkizzenDaten {
    struct Stutzen {
        int id = 0;
        double eos = 0;
        int pos = 0;
    };
    QString haltung, schachtOben, schachtUnten;
    int idKanalart = 0;
    double laenge = 0;
    int aktuellerStutzen = 0;
    std::vector<Stutzen> stutzen;
    std::vector<QLine> ablaeufe; // green: outlets of both manholes
    std::vector<QLine> zulaeufe; // red: inlets of both manholes
};

// The sketch's state of the current section of the sections window: reads
// the section and junction queries of the inventory and the inlets and
// outlets of the two manholes.
TSkizzenDaten SkizzenDatenLesen();

// "Haltungsskizze": the schematic drawing of the current section of the
// sections window with its junctions, and below it the junction panel with
// the junction grid, New, Edit, View and Delete. It follows the sections
// window while "automatisch aktualisieren" is on. Settings in fenster.ini,
// section HSKIZZE; the grid layout under HSKIZZESTUTZEN in dbgrid.ini.
class TFHSkizze : public QWidget {
    Q_OBJECT
public:
    explicit TFHSkizze(QWidget* parent = nullptr);
    ~TFHSkizze() override;

    // Redoes the drawing from the current section (only with automatic
    // refresh on).
    void Aktualisieren();
    const TSkizzenDaten& Daten() const { return m_daten; }
    bool Zeichnet() const { return m_zeichnet; }

    // Junction editing: "NEU" with ID 0, "EDT" and "VIEW" on the current
    // junction.
    void StutzenBearbeiten(const QString& mode);
    void StutzenDoppelklick();
    // "Löschen": the current junction after the question.
    void StutzenLoeschen();
    // "Funktionen": all junctions of the section, of the sections window's
    // filter, of the project.
    void AlleStutzenDerHaltungLoeschen();
    void AlleStutzenDerSelektionLoeschen();
    void AlleStutzenLoeschen();
    // "Info": the junction statistics in the message window.
    void InfoClick();
    void DruckenAuf(QPrinter& printer);
    // The settings of the window (fenster.ini, dbgrid.ini).
    void SaveSettings();

    QMenuBar* Menu = nullptr;
    QWidget* PanTastenleiste = nullptr;
    QToolButton* BitBtnAktualisieren = nullptr;
    QCheckBox* cbAutoAktualisieren = nullptr;
    QCheckBox* cbZuAbZeigen = nullptr;
    TSkizzenFlaeche* Flaeche = nullptr;
    QLabel* LabEntfernung = nullptr;
    QLabel* LabLaenge = nullptr;
    QLabel* LabGefaelle = nullptr;
    QLabel* LabKanalart = nullptr;
    QLabel* LabMaterial = nullptr;
    QLabel* LabProfil = nullptr;
    QLabel* LabStrasse = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* PanStutzen = nullptr;
    TDetailGrid* GridStutzen = nullptr;
    QAction* MnuTastenleiste = nullptr;
    QAction* MnuStutzen = nullptr;
    QAction* MnuHaltung = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TSkizzenFlaeche;
    void Bindung();
    void TexteZeigen();
    void MenuAufbauen();

    TSkizzenDaten m_daten;
    bool m_zeichnet = false;
    int m_haltungListener = 0;
    int m_stutzenListener = 0;
};

// The drawing area of the sketch (557 x 155 pixels).
class TSkizzenFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit TSkizzenFlaeche(TFHSkizze* skizze);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    TFHSkizze* m_skizze;
};

// The sketch as the window kind 27 of the module management, owned by the
// main window: opened from the sections window, closed with the inventory.
void RegisterHSkizze(QWidget* owner);
