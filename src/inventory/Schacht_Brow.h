#pragma once

#include "records/StdGridWin.h"

#include <QPointer>

#include <array>
#include <functional>

class QTabWidget;
class QToolButton;
class TDetailGrid;
class TFSchacht_Suchen;
class TVerschiebeLeiste;

// The manholes window (module 2, window name "SCHACHT", prefix S) over the
// manholes query of the inventory data module. Its caption names the
// current manhole. The lower area (the detail panel, "Deckel, Zu/Abläufe
// etc.") shows the covers, corners, weirs, gate valves, inlets and outlets
// of the current manhole on the pages of PC, with a navigator and the
// buttons New, Edit, View and Delete for the record of the page shown.
class TFSchacht_Brow : public TF {
    Q_OBJECT
public:
    // The pages of the lower area in their order.
    enum Seite { Deckel, Ecken, Wehre, Schieber, Zulaeufe, Ablaeufe };

    explicit TFSchacht_Brow(QWidget* parent = nullptr);
    ~TFSchacht_Brow() override;

    void InitWindow(int moduleNumber) override;
    void FormClose() override;
    void PopupMenuPopup() override;

    // "gesamtes Bauwerk löschen".
    void MnuGgesamtesBauwerklschen1Click();

    // The lower area: the page shown, its query, and its buttons.
    Seite AktuelleSeite() const;
    void ZeigeSeite(Seite seite);
    TQuery& DetailQuery(Seite seite) const;
    TDetailGrid* DetailGrid(Seite seite) const { return m_grids[std::size_t(seite)]; }
    void DetailNeuClick();
    void DetailBearbeitenClick();
    void DetailAnsehenClick();
    void DetailLoeschenClick();
    // A double click on a detail grid, as the option "Doppelklick ruft auf"
    // says.
    void DetailDblClick();

    // The graphics items: the current manhole, or every manhole of the
    // query, shown in the coupled CAD or GIS program.
    void MnuSchachtInGrafikClick();
    void MnuAlleInGrafikClick();

    QTabWidget* PC = nullptr;
    QWidget* DBNDetail = nullptr;
    QToolButton* BitBtnDetailNeu = nullptr;
    QToolButton* BitBtnDetailBearbeiten = nullptr;
    QToolButton* BitBtnDetailAnsehen = nullptr;
    TDeleteButton* BitBtnDetailLoeschen = nullptr;
    QToolButton* SBtnGrafik = nullptr;
    TVerschiebeLeiste* Leiste = nullptr;
    QAction* MnuGgesamtesBauwerklschen1 = nullptr;
    QAction* MnuNetzverfolgung = nullptr;
    QAction* MnuNetzrueckverfolgung = nullptr;
    QAction* MnuSchachtmittelpunkte = nullptr;
    QMenu* MnuAuswahllisten = nullptr;
    QAction* MnuSchachtInGrafik = nullptr;
    QAction* MnuAlleInGrafik = nullptr;
    QPointer<TFSchacht_Suchen> Suchen;

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Suchen1Click() override;
    void Loeschen1Click() override;

private:
    void BuildLowerArea();
    void BuildMenu();
    void GeheZuAufbauen();
    void SchachtEdt(const QString& mode);
    void DetailEdt(const QString& mode);
    void SchachtGeaendert();
    void GrafikZustand();

    std::array<TDetailGrid*, 6> m_grids{};
    QList<QAction*> m_geheZu;
};

// The one manholes window while the inventory module is open.
TFSchacht_Brow* FSchacht_Brow();

// The entries of the CAD coupling and of the command line. Each makes a
// manhole current in the manholes window and then runs the action: 0
// brings the manholes window to front, 1 New, 2 Edit, 3 View.
//
// The manhole with the ID, or without one (ID 0) the manhole with the
// designation; a manhole not found is reported with melden ("Schacht nicht
// gefunden: "), otherwise the program beeps three times. True when the
// manhole was made current.
bool SchachtAufrufen(const QString& bezeich, int id, int aktion, bool melden);
// The manhole of the cover and the cover itself on the page "Deckel"; the
// action on the lower area's buttons.
bool DeckelAufrufen(int deckelId, int aktion);
// The manhole of the inlet (outlet) and the inlet (outlet) itself on its
// page; the action on the lower area's buttons.
bool ZuAblaufAufrufen(int id, bool zulauf, int aktion);
