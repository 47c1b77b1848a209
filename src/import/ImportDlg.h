#pragma once

#include "import/ImportSeitenBau.h"

#include <QDialog>

#include <map>
#include <memory>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class TKrahlImport;
class TRehmDatImport;
class QToolButton;

// "Import": the one dialog of every inventory import. The format box
// selects the option page, the default extension and the import routine;
// the file is chosen, its header read ("Dateiinfo auslesen") and imported
// ("&Importieren") through the run of the import subsystem. Formats without
// a routine keep their page, and the import button says why it is off.
// Options and the last file of every format are kept in letztepfade.ini,
// the position in fenster.ini section "IMPORT".
class TFImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFImportDlg(QWidget* parent = nullptr);
    ~TFImportDlg() override;

    // The open operation: selects the format of the name ("interner fehler
    // 838" for an unknown one), loads the options and the format's last
    // file (a file handed over takes precedence) and reads its header.
    void Oeffnen(const QString& formatName, const QString& uebergebeneDatei = QString());

    void cmbFormatChange();
    void BitBtnDurchsuchenClick();
    void BitBtnErneutEinlesenClick();
    void SBtnDateiInEditorLadenClick();
    void BitBtnImportClick();
    void BitBtnEndeClick();
    // The check buttons of the pages ("Kontrollieren" of MKW).
    void KnopfClick(const QString& name);

    int FormatIndex() const;
    QString Datei() const;
    void SetDatei(const QString& datei);
    // The option values of the controls.
    TImportWerte Werte() const;

    QComboBox* cmbFormat = nullptr;
    QLineEdit* EdtDatei = nullptr;
    QToolButton* BitBtnDurchsuchen = nullptr;
    QToolButton* SBtnDateiInEditorLaden = nullptr;
    QStackedWidget* Seiten = nullptr;
    QTableWidget* sgADFFelder = nullptr;
    // The grids of the Krahl, REHM and DAT files (models in the routines).
    QTableView* sgKrahl = nullptr;
    QTableView* sgREHM = nullptr;
    QTableView* sgDAT = nullptr;
    QPushButton* BitBtnErneutEinlesen = nullptr;
    QPushButton* BitBtnImport = nullptr;
    QPushButton* BitBtnEnde = nullptr;
    QLabel* LabHinweis = nullptr;

    // The control of an option or header field by its name; nullptr for none.
    QWidget* Control(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BaueSeite(const TImportSeite& seite);
    void WerteSetzen(const TImportWerte& werte);
    void AnzeigeSetzen(const QString& name, const QString& text);
    void ADFKopfLesen();
    void ISYBAUKopfZeigen();
    void KrahlLaden();
    QTableView* Gitter(QWidget* page, const char* name, QAbstractItemModel* model);
    void TKVKopfLesen();
    void ImportKnopfSetzen();
    void Speichern();

    std::unique_ptr<TKrahlImport> m_krahl;
    std::unique_ptr<TRehmDatImport> m_rehm;
    std::unique_ptr<TRehmDatImport> m_dat;
    TImportControls m_controls;
    std::map<QString, int> m_seiten; // page name -> stack index
    bool m_geoeffnet = false;
    bool m_gespeichert = false;
};
