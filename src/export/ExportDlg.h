#pragma once

#include "export/BestandExport.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "Export" (Export -> Bestand): writes the inventory shown in the sections
// and manholes windows as DXF, as a dump of all project tables, as ISYBAU
// 96 K or LK, as TKV, or as a GeoPackage for GIS programs. Choosing a format shows its page; the format, the
// file and the dump's separator and list switch are kept in
// letztepfade.ini [EXPORT], the position in fenster.ini [EXPORT].
class TFExportDlg : public QDialog {
    Q_OBJECT
public:
    // The mode given by the menu is 20; another raises "interner Fehler 46".
    explicit TFExportDlg(int modus, QWidget* parent = nullptr);
    ~TFExportDlg() override;

    void cmbFormatChange();
    void BitBtnDurchsuchenClick();
    // The export of the file named in EdtDatei; true when it was written.
    bool BitBtnExportierenClick();
    TBestandExportOptionen Optionen() const;

    QComboBox* cmbFormat = nullptr;
    QLineEdit* EdtDatei = nullptr;
    QPushButton* BitBtnDurchsuchen = nullptr;
    QStackedWidget* Seiten = nullptr;
    QLineEdit* EdtASCIITrennzeichen = nullptr;
    QCheckBox* cbMitListen = nullptr;
    QLineEdit* EdtAnmerkung = nullptr;
    QComboBox* cmbTKVVersion = nullptr;
    QLabel* LabEPSGCode = nullptr;
    QPushButton* BitBtnExportieren = nullptr;
    QPushButton* BitBtnBeenden = nullptr;

protected:
    void done(int result) override;

private:
    struct TKopfFelder;
    QWidget* KopfSeite(const QString& name, const QString& typ, TKopfFelder& felder);
    static TIsybauKopf Kopf(const TKopfFelder& felder);

    std::unique_ptr<TKopfFelder> m_kopfK;
    std::unique_ptr<TKopfFelder> m_kopfLK;
};

// The menu item: without the inventory module "Bitte erst das Bestandsmodul
// öffnen.", else the window.
void ExportBestandOeffnen(bool bestandOffen, QWidget* parent);
