#pragma once

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QProgressBar;
class QWidget;
class QtMessages;

// The main window: the child window area, the menu "&Projekt" and the
// status bar with the status, user and project panels and the progress
// panel.
class TFHaupt : public QMainWindow {
public:
    explicit TFHaupt(QWidget* parent = nullptr);

    // Connects the Qt message handler to the status bar.
    void AttachMessages(QtMessages& messages);

    // The start sequence after the splash: title, command line, the start
    // pauses, then the login and project choice. splash (may be null) is
    // closed before the login.
    void StartProgram(const QStringList& parameters, QWidget* splash);

    void MnuProjektOeffnenClick();
    void MnuProjektErstellenClick();
    void MnuProjektSchliessenClick();

    // Status panels and menu items as the login state says.
    void RefreshPanels();
    void RefreshMenuEntries();

    QMdiArea* mdiArea() const { return MDI; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The question before ending and, on yes, the ending itself.
    bool QueryClose();

    QMdiArea* MDI;
    QAction* MnuProjektOeffnen;
    QAction* MnuProjektErstellen;
    QAction* MnuProjektSchliessen;
    QAction* MnuEnde;
    QLabel* PanStatus;
    QLabel* PanAnwender;
    QLabel* PanProjekt;
    QWidget* PanGGE;
    QLabel* PanGGELabel;
    QProgressBar* ProgressBar;
    bool m_ending = false;
};
