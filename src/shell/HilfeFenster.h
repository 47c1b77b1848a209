#pragma once

#include <QWidget>

class QListWidget;
class QTextBrowser;
class QToolButton;

// The help window "Hilfe": a page of the help in a browser, the contents
// (the entries of the contents page) beside it, and the buttons
// "Zurück", "Vorwärts" and "Inhalt". One window serves the whole program
// (ShowHelp); its position is kept in fenster.ini, section "FHilfe_STD".
class TFHilfe : public QWidget {
public:
    explicit TFHilfe(QWidget* parent = nullptr);

    // Shows the page ("schaechte.html#deckel"); false with a message when
    // its file is missing.
    bool ShowPage(const QString& page);
    QTextBrowser* browser() const { return TBHilfe; }

protected:
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillContents();

    QTextBrowser* TBHilfe;
    QListWidget* LBInhalt;
    QToolButton* BtnZurueck;
    QToolButton* BtnVorwaerts;
    QToolButton* BtnInhalt;
};

// Shows the page in the help window, made when needed and brought to the
// front. The window belongs to the main window, and while a modal dialog
// is open to that dialog, so that it can be used beside it. A missing page
// is reported ("Die Hilfeseite wurde nicht gefunden: " + file).
void ShowHelp(const QString& page);
// The help window while it exists.
TFHilfe* HelpWindow();

// Makes the main window the owner of the help window, and F1 anywhere in
// the program and the "Hilfe" buttons of the edit windows show the page of
// the window in front (HelpPageFor); Shift+F1 stays with the windows. The
// key lasts as long as the main window.
void InstallHelp(QWidget* mainWindow);
