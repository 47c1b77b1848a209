#include "export/ExportAlsExcel_Dlg.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "export/ExportAlsAscii_Dlg.h"
#include "export/Spaltenwahl.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

std::function<bool(const QString&)>& TFExportAlsExcel_Dlg::TabellenOeffner()
{
    static std::function<bool(const QString&)> oeffner;
    return oeffner;
}

TFExportAlsExcel_Dlg::TFExportAlsExcel_Dlg(std::vector<TExportSpalte> spalten, const TQuery& query,
                                           const QString& name, const QString& startordner, QWidget* parent)
    : QDialog(parent), m_query(query), m_sektion(QStringLiteral("EXPORTALSEXCEL_") + name),
      m_optionen(ExcelOptionenLaden(startordner))
{
    setObjectName(QStringLiteral("FExportAlsExcel_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Export nach Excel")));
    SpaltenwahlLaden(spalten, m_sektion);

    auto* layout = new QHBoxLayout(this);
    auto* felder = new QGroupBox(Translate(QStringLiteral("Felder")), this);
    auto* felderLayout = new QVBoxLayout(felder);
    Spaltenwahl = new TSpaltenwahl(std::move(spalten), felder);
    felderLayout->addWidget(Spaltenwahl);
    layout->addWidget(felder, 1);

    auto* rechts = new QVBoxLayout;
    auto* optionen = new QGroupBox(Translate(QStringLiteral("Optionen")), this);
    auto* optionenLayout = new QVBoxLayout(optionen);
    cbMitTitelzeile = new QCheckBox(Translate(QStringLiteral("mit Titelzeile")), optionen);
    cbMitTitelzeile->setObjectName(QStringLiteral("cbMitTitelzeile"));
    cbMitTitelzeile->setChecked(m_optionen.mitTitelzeile);
    cbMitSummenfeld = new QCheckBox(Translate(QStringLiteral("mit Summe")), optionen);
    cbMitSummenfeld->setObjectName(QStringLiteral("cbMitSummenfeld"));
    cbMitSummenfeld->setChecked(m_optionen.mitSumme);
    optionenLayout->addWidget(cbMitTitelzeile);
    optionenLayout->addWidget(cbMitSummenfeld);
    rechts->addWidget(optionen);
    rechts->addStretch();
    BitBtnExport = new QPushButton(Translate(QStringLiteral("&Export")), this);
    BitBtnExport->setObjectName(QStringLiteral("BitBtnExport"));
    BitBtnExport->setDefault(true);
    BitBtnAbbrechen = new QPushButton(Translate(QStringLiteral("&Abbrechen")), this);
    BitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    rechts->addWidget(BitBtnExport);
    rechts->addWidget(BitBtnAbbrechen);
    layout->addLayout(rechts);

    connect(BitBtnExport, &QPushButton::clicked, this, [this] {
        if (BitBtnExportClick())
            accept();
    });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    RestoreWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
}

TExcelOptionen TFExportAlsExcel_Dlg::Optionen() const
{
    TExcelOptionen o = m_optionen;
    o.mitTitelzeile = cbMitTitelzeile->isChecked();
    o.mitSumme = cbMitSummenfeld->isChecked();
    return o;
}

bool TFExportAlsExcel_Dlg::BitBtnExportClick()
{
    const QString datei = TFExportAlsASCII_Dlg::DateiDialog()(
        this, Translate(QStringLiteral("Tabelle exportieren")), ExportVorschlag(m_optionen.initialdir, QStringLiteral("xlsx")),
        Translate(QStringLiteral("Tabellenkalkulation")) + QStringLiteral(" (*.xlsx);;") +
            Translate(QStringLiteral("alle Dateien")) + QStringLiteral(" (*.*)"));
    if (datei.isEmpty())
        return false;
    m_optionen.initialdir = QFileInfo(datei).absolutePath() + QLatin1Char('/');
    return Exportieren(datei);
}

bool TFExportAlsExcel_Dlg::Exportieren(const QString& datei)
{
    WaitOpen(Translate(QStringLiteral("Übertrage Zeilen ...")));
    try {
        XlsxSchreiben(datei, m_query, Spaltenwahl->Spalten(), Optionen());
    } catch (const AppError& e) {
        WaitClose();
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
        return false;
    }
    WaitClose();
    if (!TabellenOeffner() || !TabellenOeffner()(datei))
        ShowInfo(Translate(QStringLiteral("Datei erstellt: ")) + datei);
    return true;
}

void TFExportAlsExcel_Dlg::done(int result)
{
    ExcelOptionenSpeichern(Optionen());
    SpaltenwahlSpeichern(Spaltenwahl->Spalten(), m_sektion);
    SaveWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
    QDialog::done(result);
}
