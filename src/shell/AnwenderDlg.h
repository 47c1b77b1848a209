#pragma once

#include "shell/DMDBAnwender.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "Anwenderverwaltung": the users with their masked upper-case passwords
// and groups, and the page "Anwenderprofil übernehmen" that copies one
// user's settings files to the current user in other projects. Only one
// page shows at a time; the window opens on the users.
class TFAnwenderDlg : public QDialog {
public:
    explicit TFAnwenderDlg(QWidget* parent = nullptr);

    void BitBtnNeuClick();
    void BitBtnAendernClick();
    void BitBtnUebernehmenClick();
    void BitBtnVerwerfenClick();
    void BitBtnLoeschenClick();
    void BitBtnProfilClick();
    void BitBtnProfilUebernehmenClick();
    void BitBtnProfilAbbrechenClick();

    // Page "Anwenderverwaltung".
    QStackedWidget* Seiten;
    QTableWidget* DBGAnwender;
    QLineEdit* EdtName;
    QLineEdit* EdtPasswort;
    QLineEdit* EdtBestaetigen;
    QComboBox* cmbGruppe;
    QPushButton* BitBtnNeu;
    QPushButton* BitBtnAendern;
    QPushButton* BitBtnUebernehmen;
    QPushButton* BitBtnVerwerfen;
    QPushButton* BitBtnLoeschen;
    QPushButton* BitBtnProfil;
    QPushButton* BitBtnEnde;

    // Page "Anwenderprofil übernehmen".
    QLabel* LabNach;
    QListWidget* LstVonAnwender;
    QListWidget* LstAusProjekt;
    QListWidget* clbProjekte;
    QListWidget* clbProfilgruppen;
    QPushButton* BitBtnAlleGruppen;
    QPushButton* BitBtnAlleProjekte;
    QPushButton* BitBtnProfilUebernehmen;
    QPushButton* BitBtnProfilAbbrechen;

private:
    QWidget* BuildUserPage();
    QWidget* BuildProfilePage();
    void LoadUsers(int selectId);
    void ShowCurrent();
    void SetEditing(bool editing);

    QList<AnwenderRow> m_users;
    bool m_editing = false;
    bool m_appending = false;
};
