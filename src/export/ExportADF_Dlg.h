#pragma once

#include "export/ADFExport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TQuery;

// "Export als ADF- Datei": the columns of the file for the records of a
// browse window (field, position, length, key field, list lookup, fixed
// value, prefix, postfix, unknown symbol), the kind of file (new records
// or changes) and the separator; writes the file and opens it as chosen.
// The settings are kept per table in optionen.ini, section
// "EXPORTALSADF_" + table; the position in fenster.ini under the window
// name + "_STD".
class TFExportADF_Dlg : public QDialog {
    Q_OBJECT
public:
    TFExportADF_Dlg(const QString& tabelle, const TQuery& query, QWidget* parent = nullptr);

    TADFExportEinstellung Einstellung() const;
    void SetEinstellung(const TADFExportEinstellung& e);

    void BitBtnHinzufugenClick();
    void BitBtnLoeschenClick();
    void cbSpaltentrennzeichenClick();
    void BitBtnEinstellungenspeichernClick();
    void BitBtnOKClick();
    // The export without the file dialog: the key field check, the file
    // under the wait window, opening it and saving the settings. False when
    // nothing was written.
    bool Exportieren(const QString& datei);
    // Appends a column (an empty last row is used first).
    void SpalteAnhaengen(const TADFExportSpalte& spalte);

    // Opens the written file as the editor box says (its index); set by the
    // main window, without it the file is only named.
    static std::function<void(int editor, const QString& datei)>& DokumentOeffner();

    QComboBox* cmbVersion = nullptr;
    QComboBox* cmbEditor = nullptr;
    QRadioButton* rBtnNeu = nullptr;
    QRadioButton* rBtnAendern = nullptr;
    QLineEdit* EdtKommentarzeichen = nullptr;
    QCheckBox* cbSpaltentrennzeichen = nullptr;
    QLineEdit* EdtSpaltentrennzeichen = nullptr;
    QLineEdit* EdtAnmerkung = nullptr;
    QTableWidget* sg = nullptr;
    QPushButton* BitBtnHinzufugen = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
    QPushButton* BitBtnEinstellungenspeichern = nullptr;
    QPushButton* BitBtnOK = nullptr;

protected:
    void done(int result) override;

private:
    QString m_tabelle;
    const TQuery& m_query;
    QString m_initialdir;
};

// Opens the export window for a browse window's table and query.
void ExportADFOeffnen(const QString& tabelle, const TQuery& query, QWidget* parent);
