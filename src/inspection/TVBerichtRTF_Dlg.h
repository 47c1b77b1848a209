#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

// "TV Berichtsausgabe": fills an RTF template of the global or the
// project's local template folder for the current run or for every run of
// the current report, final (run window) or staged (staged run window),
// writes it as "TV-" + number + ".RTF" into the user's documents and opens
// it with the chosen editor or prints it page by page. Its choices are kept
// in optionen.ini, section "TVBERICHTSAUSGABE" or "ZWBERICHTSAUSGABE".
class TFTVBerichtRTF_Dlg : public QDialog {
public:
    // final: 1 final data, 0 staged.
    TFTVBerichtRTF_Dlg(bool final, QWidget* parent = nullptr);

    // Opens a produced document with editor 1 to 4 of the list (supplied
    // by the main window).
    static std::function<void(int editor, const QString& file)>& DokumentOeffner();
    // The print dialog before "direkt drucken"; tests replace it.
    std::function<bool(QPrinter& printer)> PrintDialog;

    void BitBtnStartClick();
    void BitBtnSchabloneBearbeitenClick();
    void BitBtnSchabloneKopierenClick();
    void SchablonenEinlesen();
    QString Ordner(bool lokal) const;
    QString Schablone() const;

    QComboBox* cmbBereich;
    QComboBox* cmbEditor;
    QRadioButton* rBtnLokal;
    QRadioButton* rBtnGlobal;
    QListWidget* LBSchablonen;
    QLineEdit* EdtAusgabe;
    QPushButton* BitBtnStart;
    QPushButton* BitBtnSchabloneBearbeiten;
    QPushButton* BitBtnSchabloneKopieren;
    QPushButton* BitBtnSchablonenNeu;

protected:
    void done(int result) override;

private:
    void SaveSettings() const;

    bool m_final;
    QString m_section;
};
