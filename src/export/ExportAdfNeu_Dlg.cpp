#include "export/ExportAdfNeu_Dlg.h"

#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "db/DMDBDatadict.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString Sektion = QStringLiteral("ADF_EXPORT_HINZUFUGEN");

} // namespace

TFExportAdfNeu_Dlg::TFExportAdfNeu_Dlg(const QString& tabelle, int position, bool mitTrennzeichen, QWidget* parent)
    : QDialog(parent), m_tabelle(tabelle.toUpper())
{
    setObjectName(QStringLiteral("FExportAdfNeu_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Datenfeld hinzufügen")));
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    LstFelder = new QListWidget(this);
    LstFelder->setObjectName(QStringLiteral("LstFelder"));
    LstFelder->setMinimumSize(240, 300);
    BitBtnZurueck = new QPushButton(Translate(QStringLiteral("Zurück")), this);
    BitBtnZurueck->setObjectName(QStringLiteral("BitBtnZurueck"));
    links->addWidget(new QLabel(Translate(QStringLiteral("Felder (Doppelklick auf ID... zeigt die Auswahlliste)")), this));
    links->addWidget(LstFelder, 1);
    links->addWidget(BitBtnZurueck);
    layout->addLayout(links, 1);

    auto* form = new QFormLayout;
    cbIDFeld = new QCheckBox(Translate(QStringLiteral("Eindeutiges Feld")), this);
    cbIDFeld->setObjectName(QStringLiteral("cbIDFeld"));
    sEdtPosition = new QSpinBox(this);
    sEdtPosition->setObjectName(QStringLiteral("sEdtPosition"));
    sEdtPosition->setRange(1, 9999);
    sEdtPosition->setValue(position);
    SEdtLange = new QSpinBox(this);
    SEdtLange->setObjectName(QStringLiteral("SEdtLange"));
    SEdtLange->setRange(0, 9999);
    SEdtLange->setEnabled(!mitTrennzeichen);
    cbFestwert = new QCheckBox(Translate(QStringLiteral("Festwert")), this);
    cbFestwert->setObjectName(QStringLiteral("cbFestwert"));
    EdtFestwert = new QLineEdit(this);
    EdtFestwert->setObjectName(QStringLiteral("EdtFestwert"));
    EdtPraefix = new QLineEdit(this);
    EdtPraefix->setObjectName(QStringLiteral("EdtPraefix"));
    EdtPostfix = new QLineEdit(this);
    EdtPostfix->setObjectName(QStringLiteral("EdtPostfix"));
    EdtUnbekannt = new QLineEdit(this);
    EdtUnbekannt->setObjectName(QStringLiteral("EdtUnbekannt"));
    form->addRow(cbIDFeld);
    form->addRow(Translate(QStringLiteral("Position")), sEdtPosition);
    form->addRow(Translate(QStringLiteral("Länge")), SEdtLange);
    form->addRow(cbFestwert, EdtFestwert);
    form->addRow(Translate(QStringLiteral("Präfix")), EdtPraefix);
    form->addRow(Translate(QStringLiteral("Postfix")), EdtPostfix);
    form->addRow(Translate(QStringLiteral("Wert für unbekannt")), EdtUnbekannt);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(form);
    rechts->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    BitBtnOK = buttons->button(QDialogButtonBox::Ok);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Translate(QStringLiteral("Abbrechen")));
    rechts->addWidget(buttons);
    layout->addLayout(rechts);

    connect(LstFelder, &QListWidget::itemDoubleClicked, this, [this] { LstFelderDblClick(); });
    connect(LstFelder, &QListWidget::currentRowChanged, this, [this] { FeldGewaehlt(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { BitBtnOKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    FelderZeigen(m_tabelle);
    const int zuletzt = ReadInteger(Sektion, QStringLiteral("ITEMINDEX"), IniFiles().Optionen, 0);
    LstFelder->setCurrentRow(std::clamp(zuletzt, 0, std::max(0, LstFelder->count() - 1)));
}

void TFExportAdfNeu_Dlg::FelderZeigen(const QString& tabelle)
{
    LstFelder->clear();
    QStringList namen, typen;
    DMDatadict().GetFieldList(tabelle, namen, typen);
    for (qsizetype i = 0; i < namen.size(); ++i) {
        auto* item = new QListWidgetItem(namen[i] + QStringLiteral("  (") + typen[i] + QLatin1Char(')'), LstFelder);
        item->setData(Qt::UserRole, namen[i]);
    }
    BitBtnZurueck->setEnabled(!m_liste.isEmpty());
    if (LstFelder->count() > 0)
        LstFelder->setCurrentRow(0);
}

void TFExportAdfNeu_Dlg::FeldGewaehlt()
{
    QListWidgetItem* item = LstFelder->currentItem();
    if (!item)
        return;
    const QString tabelle = m_liste.isEmpty() ? m_tabelle : m_liste;
    SEdtLange->setValue(DMDatadict().GetFieldDisplayWidth(tabelle, item->data(Qt::UserRole).toString()));
}

void TFExportAdfNeu_Dlg::LstFelderDblClick()
{
    QListWidgetItem* item = LstFelder->currentItem();
    if (!item || !m_liste.isEmpty())
        return;
    const QString feld = item->data(Qt::UserRole).toString();
    if (!feld.startsWith(QLatin1String("ID")) || feld == QLatin1String("ID"))
        return;
    const QString liste = DMDatadict().GetLookupTable(m_tabelle, feld).trimmed().toUpper();
    if (!DMDatadict().FindTable(liste))
        return;
    m_liste = liste;
    m_hauptIdFeld = feld;
    FelderZeigen(m_liste);
}

void TFExportAdfNeu_Dlg::BitBtnZurueckClick()
{
    m_liste.clear();
    m_hauptIdFeld.clear();
    FelderZeigen(m_tabelle);
}

TADFExportSpalte TFExportAdfNeu_Dlg::Spalte() const
{
    TADFExportSpalte s;
    QListWidgetItem* item = LstFelder->currentItem();
    s.name = item ? item->data(Qt::UserRole).toString() : QString();
    s.idFeld = cbIDFeld->isChecked() ? QStringLiteral("JA") : QString();
    s.anfang = QString::number(sEdtPosition->value());
    s.laenge = SEdtLange->isEnabled() ? QString::number(SEdtLange->value()) : QString();
    s.festwert = cbFestwert->isChecked() ? EdtFestwert->text() : QString();
    s.praefix = EdtPraefix->text();
    s.postfix = EdtPostfix->text();
    s.unbekannt = EdtUnbekannt->text();
    if (!m_liste.isEmpty()) {
        s.istListe = QStringLiteral("JA");
        s.liste = m_liste;
        s.hauptIdFeld = m_hauptIdFeld;
    }
    return s;
}

void TFExportAdfNeu_Dlg::BitBtnOKClick()
{
    if (!LstFelder->currentItem())
        return;
    if (m_liste.isEmpty())
        WriteSetting(Sektion, QStringLiteral("ITEMINDEX"), IniFiles().Optionen, QString::number(LstFelder->currentRow()));
    accept();
}
