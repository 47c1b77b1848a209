#pragma once

#include "records/Selektion.h"

#include <QDialog>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TF;

// "Selektion bearbeiten": the stored filters of a browse window and the
// building of a filter's condition line from up to eleven simple
// conditions. The pages form a wizard: start (the filters) -> "Felder" ->
// "Operator" -> "Werte" -> ("und" / "oder" -> "Felder" ...) -> "speichern"
// -> start. The work is done by TSelektion; this window shows it.
class TFSelect2_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFSelect2_Dlg(QWidget* parent = nullptr);

    // Reads the fields of the module's table and the window's filters; the
    // mode is "EDT". Errors of the data dictionary are shown and leave the
    // lists empty.
    void Init(int moduleNumber, const QString& mode);
    // Stores the position and the filter list (also after Abbrechen).
    void SaveSettings();

    TSelektion& Selektion() { return m_sel; }
    int CurrentFilter() const { return m_sel.Filters().index; }

    void BitBtnNeuClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnBearbeitenClick();
    void FilterClick(int row);
    void FeldClick(int row);
    void FelderWeiterClick();
    void OperatorClick(int code);
    void OperatorWeiterClick();
    void HinzufuegenClick();
    void EntfernenClick();
    void WertClick(int row);
    void WertDoppelClick();
    bool WertVerlassen();
    void VerbindungClick(const QString& verbindung);
    void SpeichernClick();
    void AbbruchClick();

    // The pages.
    QStackedWidget* PageControl = nullptr;
    QWidget* TabStart = nullptr;
    QWidget* TabFelder = nullptr;
    QWidget* TabOperator = nullptr;
    QWidget* TabWerte = nullptr;
    // Start page.
    QListWidget* LstFilter = nullptr;
    QPushButton* BitBtnNeu = nullptr;
    QPushButton* BitBtnAendern = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
    QPushButton* BitBtnBearbeiten = nullptr;
    // "Felder".
    QListWidget* LstFelder = nullptr;
    // "Operator".
    std::array<QRadioButton*, 8> rbOperator{};
    // "Werte".
    QListWidget* LstWerte = nullptr;
    QLineEdit* EdtWert = nullptr;
    QPushButton* BitBtnMoeglicheWerte = nullptr;
    QWidget* PanAusgewaehlt = nullptr;
    QListWidget* LstAusgewaehlt = nullptr;
    QPushButton* BitBtnHinzu = nullptr;
    QPushButton* BitBtnEntfernen = nullptr;
    QPushButton* BitBtnUnd = nullptr;
    QPushButton* BitBtnOder = nullptr;
    QPushButton* BitBtnSpeichern = nullptr;
    // The description pane and the closing buttons.
    QPlainTextEdit* MemBeschreibung = nullptr;
    QPushButton* BitBtnUebernehmen = nullptr;
    QPushButton* BitBtnAbbrechen = nullptr;

private:
    void BuildStartPage();
    void BuildFelderPage();
    void BuildOperatorPage();
    void BuildWertePage();
    QPushButton* Button(QWidget* parent, const char* name, const QString& caption);
    void FillFilters();
    void Beschreibung();
    void ShowStart();
    void ShowFelder();
    void ShowWerte();
    void LoadReferenz(const TSelektFeld& feld);
    bool AskTitle(const QString& caption, QString& title);

    TSelektion m_sel;
    int m_module = 0;
    QString m_windowName;
    std::vector<TReferenzWert> m_werte; // the value list of the reference field shown
    QString m_werteFeld;                // the field they belong to
};

// The filter dialog of a browse window: opened with the window's module
// number, the filter list stored however it closes; true when it was
// closed with "Übernehmen", and the dialog's filter is then the window's
// last used one (so that LoadFilters selects it).
bool ShowFilterDialog(TF& window);
