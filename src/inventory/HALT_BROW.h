#pragma once

#include "records/StdGridWin.h"

#include <QPointer>

class QToolButton;
class TFHalt_Suchen;
class THaltungDetails;

// The sections window (module 1, window name "HALTUNG", prefix H) over the
// sections query of the inventory data module. Its caption names the
// current section and its two manholes; its detail panel ("Zu/Abläufe")
// shows the section with its outlet, inlet and junctions.
class TFHalt_Brow : public TF {
    Q_OBJECT
public:
    explicit TFHalt_Brow(QWidget* parent = nullptr);
    ~TFHalt_Brow() override;

    void InitWindow(int moduleNumber) override;
    void FormClose() override;
    void PopupMenuPopup() override;

    // "Haltung: <BEZEICH> von: <SCHACHTOBEN> nach: <SCHACHTUNTEN>".
    QString SectionCaption() const;

    // "Zu/Abläufe untereinander".
    void SetZuAblUntereinander(bool untereinander);

    // The items of the popup menu.
    void MnuGeheSchachtClick(bool oben);
    void MnuGeheTVBefahrungClick();
    void MnuGewahrleistungClick();
    void MnuSchachtEinfuegenClick();
    void MnuGrafikZeigenClick();
    void MnuGrafikAlleMarkierenClick();
    void MnuGrafikMarkierenClick();

    // Creates the manhole that "Schacht einfügen" inserts and returns its
    // ID, or 0 when the user cancelled; the item is enabled once it is set.
    std::function<int()> NeuerSchacht;

    // While an edit window of sections is open (the CAD entries refuse).
    static bool EditOffen();

    THaltungDetails* Details = nullptr;
    QAction* MnuZuAblUntereinander = nullptr;
    QToolButton* SBtnGrafik = nullptr;
    QPointer<TFHalt_Suchen> Suchen;

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Suchen1Click() override;
    void Loeschen1Click() override;

private:
    // The section edit window in the mode, on the current section.
    void OpenEdit(const QString& mode);
    void BuildMenu();
    void HaltungGeaendert();
    void MenuStates();

    QAction* m_geheOben = nullptr;
    QAction* m_geheUnten = nullptr;
    QAction* m_geheTV = nullptr;
};

// The one sections window while the inventory module is open.
TFHalt_Brow* FHalt_Brow();

// The entry of the CAD coupling: the section with the ID, or without one
// the section with the designation, is made current in the sections window
// and then the action runs: 0 brings the main window and the sections
// window to front, 1 New, 2 Edit, 3 View. With an edit window open nothing
// happens but a message. A section not found is reported with melden,
// otherwise the program beeps three times. True when the section was made
// current.
bool HaltungAufrufen(const QString& bezeich, int id, int aktion, bool melden);

// The view of the section with the ID (action 3); any other action is an
// error of the caller and is shown.
void HaltungDoEdit(int id, int aktion);
