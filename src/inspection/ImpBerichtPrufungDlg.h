#pragma once

#include "inspection/BerichtPruefungOptionen.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Berichtsprüfung": the check of the staged reports against the inventory
// and the code catalogue ("Prüfen") and their transfer into the inspection
// tables ("Prüfen und übernehmen"), opened from the staged report window.
// The options are read from optionen.ini when the dialog opens and written
// when it closes (IMPBERICHTZW_OPTIONEN), the position in fenster.ini.
class TFImpBerichtPrufungDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFImpBerichtPrufungDlg(QWidget* parent = nullptr);

    TBerichtPruefungOptionen Optionen() const;

    void BitBtnPrufenClick();
    void BitBtnPrufenUndUbernehmenClick();

    QTabWidget* PageControl = nullptr;

protected:
    void done(int result) override;

private:
    void Zeigen(const TBerichtPruefungOptionen& o);
    // Refuses a tolerance that is no number and keeps the focus in it.
    void ToleranzVerlassen(QLineEdit* feld);
    void FensterAuffrischen();

    QComboBox* cmbPruefMenge = nullptr;
    QComboBox* cmbBenutzeHaltLange = nullptr;
    QComboBox* cmbBefahreneLange = nullptr;
    QComboBox* cmbUnerwunscht = nullptr;
    QComboBox* cmbHaltungBez = nullptr;
    QComboBox* cmbSchachtBez = nullptr;
    QLineEdit* EdtHaltLenProz = nullptr;
    QLineEdit* EdtHaltLenMeter = nullptr;
    QCheckBox* cbImportInAnyCase = nullptr;
};

// Opens the dialog modally over the window.
void BerichtPruefungOeffnen(QWidget* parent);
