#pragma once

#include "export/ADFExport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Datenfeld hinzufügen": one column for the ADF export. Lists the table's
// fields from the data dictionary with their types; a double click on a
// reference field (name beginning with "ID") switches to the fields of the
// list it refers to, making the column a list field; "Zurück" returns. The
// last chosen field is kept in optionen.ini, section ADF_EXPORT_HINZUFUGEN.
class TFExportAdfNeu_Dlg : public QDialog {
    Q_OBJECT
public:
    TFExportAdfNeu_Dlg(const QString& tabelle, int position, bool mitTrennzeichen, QWidget* parent = nullptr);

    // The column as the grid row gets it.
    TADFExportSpalte Spalte() const;

    void LstFelderDblClick();
    void BitBtnZurueckClick();
    void BitBtnOKClick();

    QListWidget* LstFelder = nullptr;
    QPushButton* BitBtnZurueck = nullptr;
    QCheckBox* cbIDFeld = nullptr;
    QSpinBox* sEdtPosition = nullptr;
    QSpinBox* SEdtLange = nullptr;
    QCheckBox* cbFestwert = nullptr;
    QLineEdit* EdtFestwert = nullptr;
    QLineEdit* EdtPraefix = nullptr;
    QLineEdit* EdtPostfix = nullptr;
    QLineEdit* EdtUnbekannt = nullptr;
    QPushButton* BitBtnOK = nullptr;

private:
    void FelderZeigen(const QString& tabelle);
    void FeldGewaehlt();

    QString m_tabelle;
    QString m_liste;       // list table while its fields are shown
    QString m_hauptIdFeld; // the reference field of the main table
};
