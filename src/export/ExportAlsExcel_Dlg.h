#pragma once

#include "export/TabellenExport_Dlg.h"

#include <functional>

class QCheckBox;

// "Export nach Excel" of a browse window: the chosen grid columns of the
// window's rows written as a spreadsheet file (.xlsx), each column at its
// grid position, then opened with the desktop's spreadsheet program. The
// options are kept in optionen.ini [EXPORTALSEXCEL], the column choice per
// window in [EXPORTALSEXCEL_ + name].
class TFExportAlsExcel_Dlg : public TFTabellenExport_Dlg {
    Q_OBJECT
public:
    TFExportAlsExcel_Dlg(std::vector<TExportSpalte> spalten, const TQuery& query, const QString& name,
                         const QString& startordner, QWidget* parent = nullptr);

    // Proposes "Export" + n + ".xlsx", lets the file be chosen (the save
    // dialog of the ASCII export), writes and opens it; false when nothing
    // was written.
    bool BitBtnExportClick();
    bool Exportieren(const QString& datei);
    TExcelOptionen Optionen() const;

    // Opens the written file with the desktop's program for it; false when
    // there is none. Set by the main window; without it the file is named.
    static std::function<bool(const QString& datei)>& TabellenOeffner();

    QCheckBox* cbMitTitelzeile = nullptr;
    QCheckBox* cbMitSummenfeld = nullptr;
    QPushButton* BitBtnExport = nullptr;

protected:
    void OptionenSpeichern() override;

private:
    TExcelOptionen m_einstellung;
};
