#include "cad/BeschrifungFeldAuswahl_Dlg.h"

#include "base/Messages.h"
#include "cad/PlanBeschriftung.h"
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

// The field name and its type letter are kept with each list line.
constexpr int FeldRolle = Qt::UserRole;
constexpr int TypRolle = Qt::UserRole + 1;

} // namespace

TFBeschrifungFeldAuswahl_Dlg::TFBeschrifungFeldAuswahl_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FBeschrifungFeldAuswahl_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Beschriftungsfeld ")));
    auto* layout = new QVBoxLayout(this);
    auto* listen = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(Translate(QStringLiteral("Tabelle")), this));
    lbTabellen = new QListWidget(this);
    lbTabellen->setObjectName(QStringLiteral("lbTabellen"));
    for (const TBeschriftungsTabelle& t : BeschriftungsTabellen())
        lbTabellen->addItem(t.name + QStringLiteral("  (") + t.alias + QLatin1Char(')'));
    lbTabellen->setMaximumWidth(180);
    links->addWidget(lbTabellen);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(Translate(QStringLiteral("Feld (Typ)")), this));
    lbFelder = new QListWidget(this);
    lbFelder->setObjectName(QStringLiteral("lbFelder"));
    rechts->addWidget(lbFelder);
    listen->addLayout(links);
    listen->addLayout(rechts, 1);
    layout->addLayout(listen, 1);

    auto* format = new QFormLayout;
    SEdtLange = new QSpinBox(this);
    SEdtLange->setObjectName(QStringLiteral("SEdtLange"));
    SEdtLange->setRange(0, 80);
    SEdtLange->setValue(8);
    SEdtNachkomma = new QSpinBox(this);
    SEdtNachkomma->setObjectName(QStringLiteral("SEdtNachkomma"));
    SEdtNachkomma->setRange(0, 10);
    SEdtNachkomma->setValue(2);
    cbFormatierung = new QCheckBox(Translate(QStringLiteral("Formatierung benutzen")), this);
    cbFormatierung->setObjectName(QStringLiteral("cbFormatierung"));
    cbFormatierung->setChecked(true);
    EdtReferenz = new QLineEdit(this);
    EdtReferenz->setObjectName(QStringLiteral("EdtReferenz"));
    EdtReferenz->setReadOnly(true);
    format->addRow(Translate(QStringLiteral("Länge")), SEdtLange);
    format->addRow(Translate(QStringLiteral("Nachkommastellen")), SEdtNachkomma);
    format->addRow(QString(), cbFormatierung);
    format->addRow(Translate(QStringLiteral("Beschriftungsfeld ")), EdtReferenz);
    layout->addLayout(format);

    auto* knoepfe = new QDialogButtonBox(this);
    auto* ok = knoepfe->addButton(Translate(QStringLiteral("&Ok")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtnOk"));
    auto* abbruch = knoepfe->addButton(Translate(QStringLiteral("&Abbruch")), QDialogButtonBox::RejectRole);
    abbruch->setObjectName(QStringLiteral("BitBtnAbbruch"));
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(lbTabellen, &QListWidget::currentRowChanged, this, [this] { FelderFuellen(); });
    connect(lbFelder, &QListWidget::currentRowChanged, this, [this] { Aktualisieren(); });
    connect(lbFelder, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(SEdtLange, &QSpinBox::valueChanged, this, [this] { Aktualisieren(); });
    connect(SEdtNachkomma, &QSpinBox::valueChanged, this, [this] { Aktualisieren(); });
    connect(cbFormatierung, &QCheckBox::toggled, this, [this] { Aktualisieren(); });
    lbTabellen->setCurrentRow(0);
    resize(460, 420);
}

void TFBeschrifungFeldAuswahl_Dlg::FelderFuellen()
{
    lbFelder->clear();
    const int zeile = lbTabellen->currentRow();
    if (zeile < 0)
        return;
    QStringList namen;
    QStringList typen;
    DMDatadict().GetFieldList(BeschriftungsTabellen()[zeile].tabelle, namen, typen);
    for (int i = 0; i < namen.size(); ++i) {
        const QString typ = typen.value(i).left(1).toUpper();
        auto* eintrag = new QListWidgetItem(namen[i] + QStringLiteral("  (") + typen.value(i) + QLatin1Char(')'), lbFelder);
        eintrag->setData(FeldRolle, namen[i]);
        eintrag->setData(TypRolle, typ);
    }
    Aktualisieren();
}

QString TFBeschrifungFeldAuswahl_Dlg::Referenz() const
{
    const QListWidgetItem* feld = lbFelder->currentItem();
    const int tabelle = lbTabellen->currentRow();
    if (!feld || tabelle < 0)
        return QString();
    return BeschriftungsFeldReferenz(BeschriftungsTabellen()[tabelle].alias, feld->data(FeldRolle).toString(),
                                     feld->data(TypRolle).toString(), SEdtLange->value(), SEdtNachkomma->value(),
                                     cbFormatierung->isChecked());
}

void TFBeschrifungFeldAuswahl_Dlg::Aktualisieren()
{
    const QString typ = lbFelder->currentItem() ? lbFelder->currentItem()->data(TypRolle).toString() : QString();
    SEdtNachkomma->setEnabled(typ == QLatin1String("F") || typ == QLatin1String("N"));
    EdtReferenz->setText(Referenz());
}
