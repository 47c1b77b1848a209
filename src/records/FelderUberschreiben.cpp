#include "records/FelderUberschreiben.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "records/MoglicheWerte_Dlg.h"
#include "records/StdGridWin.h"
#include "records/Ueberschreiben.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

QString Section() { return QStringLiteral("FFelderUberschreiben_STD"); }

} // namespace

TFFelderUberschreiben::TFFelderUberschreiben(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFelderUberschreiben"));
    setWindowTitle(T("Felder überschreiben"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* felder = new QGroupBox(T("Feld"), this);
    auto* fl = new QVBoxLayout(felder);
    LstFelder = new QListWidget(felder);
    LstFelder->setObjectName(QStringLiteral("LstFelder"));
    fl->addWidget(LstFelder);
    top->addWidget(felder, 1);

    auto* wert = new QGroupBox(T("Wert"), this);
    auto* wl = new QVBoxLayout(wert);
    rbFestwert = new QRadioButton(T("&Festwert"), wert);
    rbFestwert->setObjectName(QStringLiteral("rbFestwert"));
    rbFestwert->setChecked(true);
    wl->addWidget(rbFestwert);
    LabWert = new QLabel(T("neuer Wert:"), wert);
    wl->addWidget(LabWert);
    EdtWert = new QLineEdit(wert);
    EdtWert->setObjectName(QStringLiteral("EdtWert"));
    wl->addWidget(EdtWert);
    BitBtnMoeglicheWerte = new QPushButton(T("mögliche Werte auflisten"), wert);
    BitBtnMoeglicheWerte->setObjectName(QStringLiteral("BitBtnMoeglicheWerte"));
    BitBtnMoeglicheWerte->setAutoDefault(false);
    wl->addWidget(BitBtnMoeglicheWerte);
    LstReferenz = new QListWidget(wert);
    LstReferenz->setObjectName(QStringLiteral("LstReferenz"));
    wl->addWidget(LstReferenz, 1);
    rbWertAusFeld = new QRadioButton(T("&Wert aus Feld"), wert);
    rbWertAusFeld->setObjectName(QStringLiteral("rbWertAusFeld"));
    rbWertAusFeld->setEnabled(false);
    cmbWertAusFeld = new QComboBox(wert);
    cmbWertAusFeld->setObjectName(QStringLiteral("cmbWertAusFeld"));
    cmbWertAusFeld->setEnabled(false);
    wl->addWidget(rbWertAusFeld);
    wl->addWidget(cmbWertAusFeld);
    wl->addStretch(1);
    top->addWidget(wert, 1);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnUebernehmen = new QPushButton(T("&Daten jetzt übernehmen"), this);
    BitBtnUebernehmen->setObjectName(QStringLiteral("BitBtnUebernehmen"));
    BitBtnUebernehmen->setAutoDefault(false);
    BitBtnBeenden = new QPushButton(T("&Beenden"), this);
    BitBtnBeenden->setObjectName(QStringLiteral("BitBtnBeenden"));
    BitBtnBeenden->setAutoDefault(false);
    buttons->addWidget(BitBtnUebernehmen);
    buttons->addWidget(BitBtnBeenden);
    layout->addLayout(buttons);

    connect(LstFelder, &QListWidget::currentRowChanged, this, &TFFelderUberschreiben::FeldClick);
    connect(EdtWert, &QLineEdit::editingFinished, this, [this] {
        if (EdtWert->isModified())
            WertPruefen();
        EdtWert->setModified(false);
    });
    connect(BitBtnMoeglicheWerte, &QPushButton::clicked, this, [this] {
        if (const TSelektFeld* feld = Feld())
            MoglicheWerteAuflisten(this, m_table, feld->name, EdtWert);
    });
    connect(BitBtnUebernehmen, &QPushButton::clicked, this, &TFFelderUberschreiben::BitBtnUebernehmenClick);
    connect(BitBtnBeenden, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 380);
}

TFFelderUberschreiben::~TFFelderUberschreiben() { SaveWindowPosition(IniFiles().Fenster, *this, Section()); }

void TFFelderUberschreiben::Init(TQuery* query, const QString& table, const QString& caption)
{
    m_query = query;
    m_table = table;
    m_caption = caption;
    setWindowTitle(T("Felder überschreiben für Objekt ") + caption);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section());
    try {
        m_felder = UeberschreibFelder(table);
    } catch (const AppError& e) {
        ShowInfo(e.message());
    }
    const QSignalBlocker block(LstFelder);
    LstFelder->clear();
    for (const TSelektFeld& f : m_felder)
        LstFelder->addItem(f.anzeige);
    LstFelder->setCurrentRow(m_felder.empty() ? -1 : 0);
    FeldClick(LstFelder->currentRow());
}

const TSelektFeld* TFFelderUberschreiben::Feld() const
{
    const int row = LstFelder->currentRow();
    return row >= 0 && row < int(m_felder.size()) ? &m_felder[std::size_t(row)] : nullptr;
}

void TFFelderUberschreiben::FeldClick(int row)
{
    Q_UNUSED(row);
    const TSelektFeld* feld = Feld();
    const bool reference = feld && feld->IsReference();
    LabWert->setVisible(!reference);
    EdtWert->setVisible(!reference);
    BitBtnMoeglicheWerte->setVisible(!reference);
    LstReferenz->setVisible(reference);
    LstReferenz->clear();
    m_werte.clear();
    if (!reference)
        return;
    try {
        m_werte = ReferenzWerte(*feld, false);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Interner Fehler mit dem Datadictionary: ") + e.message());
        return;
    }
    for (const TReferenzWert& w : m_werte)
        LstReferenz->addItem(w.text);
}

bool TFFelderUberschreiben::WertPruefen()
{
    const TSelektFeld* feld = Feld();
    if (!feld || feld->IsReference())
        return true;
    try {
        UeberschreibWert(*feld, EdtWert->text());
        return true;
    } catch (const AppError& e) {
        ShowInfo(e.message());
        EdtWert->setFocus();
        return false;
    }
}

bool TFFelderUberschreiben::BitBtnUebernehmenClick()
{
    const TSelektFeld* feld = Feld();
    if (!feld || !m_query)
        return false;
    QVariant value;
    QString valueText;
    if (feld->IsReference()) {
        const int row = LstReferenz->currentRow();
        if (row < 0) {
            ShowInfo(QStringLiteral("Bitte erst einen Wert anwählen."));
            return false;
        }
        value = m_werte[std::size_t(row)].id.trimmed().toLongLong();
        valueText = m_werte[std::size_t(row)].text;
    } else {
        if (!WertPruefen())
            return false;
        value = UeberschreibWert(*feld, EdtWert->text());
        valueText = EdtWert->text();
    }
    bool written = false;
    try {
        written = FelderUeberschreiben(*m_query, m_table, m_caption, *feld, value, valueText);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    if (written)
        RefreshAllBrowseWindows();
    return written;
}

void ShowOverwriteDialog(TF& window)
{
    TFFelderUberschreiben dlg(&window);
    dlg.Init(window.Query(), window.TableName(), window.Caption());
    dlg.exec();
}
