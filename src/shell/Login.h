#pragma once

#include "shell/LoginCheck.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The login dialog over TLoginCheck: name and password, "&Anmelden" checks
// them, then (mode "choose a project") the project list appears and OK or
// a double-click confirms the project; in the mode "check the user only" a
// successful check confirms at once.
class TFLogin : public QDialog {
public:
    explicit TFLogin(TLoginCheck::Mode mode, QWidget* parent = nullptr);

    TLoginCheck& check() { return m_check; }

    void BitBtnAnmeldenClick();
    void BitBtnOKClick();

protected:
    void done(int result) override;

private:
    void showProjects();
    void savePosition();

    TLoginCheck m_check;
    QLineEdit* EdtName;
    QLineEdit* EdtPasswort;
    QPushButton* BitBtnAnmelden;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnAbbrechen;
    QGroupBox* GrpProjekte;
    QListWidget* DBGProjekte;
    QLabel* LabAktion;
    QLabel* LabComputer;
    QProgressBar* Animate;
    bool m_positionSaved = false;
};
