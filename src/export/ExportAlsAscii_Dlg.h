#pragma once

#include "export/TabellenExport_Dlg.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// "ASCII Export" of a browse window: the chosen grid columns of the
// window's rows as a fixed-width text list, with the title row and the sums
// as asked, shown afterwards as the editor box says. The options are kept
// in optionen.ini [EXPORTALSASCII], the column choice per window in
// [EXPORTALSASCII_ + name].
class TFExportAlsASCII_Dlg : public TFTabellenExport_Dlg {
    Q_OBJECT
public:
    TFExportAlsASCII_Dlg(std::vector<TExportSpalte> spalten, const TQuery& query, const QString& name,
                         const QString& startordner, QWidget* parent = nullptr);

    // Proposes "Export" + n + ".TXT", lets the file be chosen, writes it and
    // shows it; false when nothing was written.
    bool BitBtnOKClick();
    // Writes the list into the file and shows it as the editor box says.
    bool Exportieren(const QString& datei);
    TAsciiListeOptionen Optionen() const;

    // The save dialog (title, proposed file, filter) of both table exports;
    // empty for cancel. A test sets its own.
    static std::function<QString(QWidget* parent, const QString& titel, const QString& vorschlag,
                                 const QString& filter)>&
    DateiDialog();

    QCheckBox* cbMitTitelzeile = nullptr;
    QRadioButton* rbtnSpaltenweise = nullptr;
    QRadioButton* rbtnZeilenweise = nullptr;
    QCheckBox* cbMitSummenfeld = nullptr;
    QComboBox* cmbEditor = nullptr;
    QLineEdit* EdtSpaltentrenner = nullptr;
    QPushButton* BitBtnOK = nullptr;

protected:
    void OptionenSpeichern() override;

private:
    QString m_initialdir;
};
