#include "export/ExportAlsAscii_Dlg.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "export/ExportADF_Dlg.h"
#include "export/Spaltenwahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<QString(QWidget*, const QString&, const QString&, const QString&)>& TFExportAlsASCII_Dlg::DateiDialog()
{
    static std::function<QString(QWidget*, const QString&, const QString&, const QString&)> dialog =
        [](QWidget* parent, const QString& titel, const QString& vorschlag, const QString& filter) {
            return QFileDialog::getSaveFileName(parent, titel, vorschlag, filter);
        };
    return dialog;
}

TFExportAlsASCII_Dlg::TFExportAlsASCII_Dlg(std::vector<TExportSpalte> spalten, const TQuery& query,
                                           const QString& name, const QString& startordner, QWidget* parent)
    : QDialog(parent), m_query(query), m_sektion(QStringLiteral("EXPORTALSASCII_") + name)
{
    setObjectName(QStringLiteral("FExportAlsASCII_Dlg"));
    setWindowTitle(Translate(QStringLiteral("ASCII Export")));
    SpaltenwahlLaden(spalten, m_sektion);
    const TAsciiListeOptionen o = AsciiListeOptionenLaden(startordner);
    m_initialdir = o.initialdir;

    auto* layout = new QHBoxLayout(this);
    auto* felder = new QGroupBox(Translate(QStringLiteral("Felder")), this);
    auto* felderLayout = new QVBoxLayout(felder);
    Spaltenwahl = new TSpaltenwahl(std::move(spalten), felder);
    felderLayout->addWidget(Spaltenwahl);
    layout->addWidget(felder, 1);

    auto* rechts = new QVBoxLayout;
    auto* form = new QGroupBox(Translate(QStringLiteral("Optionen")), this);
    auto* formLayout = new QFormLayout(form);
    cbMitTitelzeile = new QCheckBox(Translate(QStringLiteral("mit Titelzeile")), form);
    cbMitTitelzeile->setObjectName(QStringLiteral("cbMitTitelzeile"));
    cbMitTitelzeile->setChecked(o.mitTitelzeile);
    formLayout->addRow(cbMitTitelzeile);
    rbtnSpaltenweise = new QRadioButton(Translate(QStringLiteral("Spaltenweise")), form);
    rbtnSpaltenweise->setObjectName(QStringLiteral("rbtnSpaltenweise"));
    rbtnZeilenweise = new QRadioButton(Translate(QStringLiteral("Zeilenweise")), form);
    rbtnZeilenweise->setObjectName(QStringLiteral("rbtnZeilenweise"));
    (o.spaltenweise ? rbtnSpaltenweise : rbtnZeilenweise)->setChecked(true);
    formLayout->addRow(rbtnSpaltenweise);
    formLayout->addRow(rbtnZeilenweise);
    cbMitSummenfeld = new QCheckBox(Translate(QStringLiteral("mit Summe")), form);
    cbMitSummenfeld->setObjectName(QStringLiteral("cbMitSummenfeld"));
    cbMitSummenfeld->setChecked(o.mitSumme);
    formLayout->addRow(cbMitSummenfeld);
    EdtSpaltentrenner = new QLineEdit(o.trenner, form);
    EdtSpaltentrenner->setObjectName(QStringLiteral("EdtSpaltentrenner"));
    formLayout->addRow(Translate(QStringLiteral("Spaltentrennzeichen")), EdtSpaltentrenner);
    cmbEditor = new QComboBox(form);
    cmbEditor->setObjectName(QStringLiteral("cmbEditor"));
    for (const char* e : {"kein Editor", "interner Editor", "WordPad", "Dokumentenviewer", "Dokumenteneditor",
                          "direkt drucken"})
        cmbEditor->addItem(Translate(QString::fromUtf8(e)));
    cmbEditor->setCurrentIndex(std::clamp(o.editor, 0, cmbEditor->count() - 1));
    formLayout->addRow(Translate(QStringLiteral("direkt Editor starten")), cmbEditor);
    rechts->addWidget(form);
    rechts->addStretch();
    BitBtnOK = new QPushButton(Translate(QStringLiteral("&Exportieren")), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnAbbrechen = new QPushButton(Translate(QStringLiteral("&Abbrechen")), this);
    BitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    rechts->addWidget(BitBtnOK);
    rechts->addWidget(BitBtnAbbrechen);
    layout->addLayout(rechts);

    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        if (BitBtnOKClick())
            accept();
    });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    RestoreWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
}

TAsciiListeOptionen TFExportAlsASCII_Dlg::Optionen() const
{
    TAsciiListeOptionen o;
    o.mitTitelzeile = cbMitTitelzeile->isChecked();
    o.spaltenweise = rbtnSpaltenweise->isChecked();
    o.mitSumme = cbMitSummenfeld->isChecked();
    o.editor = cmbEditor->currentIndex();
    o.trenner = EdtSpaltentrenner->text();
    o.initialdir = m_initialdir;
    return o;
}

bool TFExportAlsASCII_Dlg::BitBtnOKClick()
{
    const QString datei = DateiDialog()(this, Translate(QStringLiteral("Tabelle exportieren")),
                                        ExportVorschlag(m_initialdir, QStringLiteral("TXT")),
                                        Translate(QStringLiteral("Texte")) + QStringLiteral(" (*.TXT);;") +
                                            Translate(QStringLiteral("alle Dateien")) + QStringLiteral(" (*.*)"));
    if (datei.isEmpty())
        return false;
    m_initialdir = QFileInfo(datei).absolutePath() + QLatin1Char('/');
    return Exportieren(datei);
}

bool TFExportAlsASCII_Dlg::Exportieren(const QString& datei)
{
    try {
        AsciiListeSchreiben(datei, m_query, Spaltenwahl->Spalten(), Optionen());
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
        return false;
    }
    const int editor = cmbEditor->currentIndex();
    if (editor >= 1 && editor <= 4 && TFExportADF_Dlg::DokumentOeffner())
        TFExportADF_Dlg::DokumentOeffner()(editor, datei);
    else
        ShowInfo(Translate(QStringLiteral("Datei erstellt: ")) + datei);
    return true;
}

void TFExportAlsASCII_Dlg::done(int result)
{
    AsciiListeOptionenSpeichern(Optionen());
    SpaltenwahlSpeichern(Spaltenwahl->Spalten(), m_sektion);
    SaveWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
    QDialog::done(result);
}
