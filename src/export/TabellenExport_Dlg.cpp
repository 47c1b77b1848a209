#include "export/TabellenExport_Dlg.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFTabellenExport_Dlg::TFTabellenExport_Dlg(const QString& objektname, const QString& titel,
                                           std::vector<TExportSpalte> spalten, const TQuery& query,
                                           const QString& sektion, QWidget* parent)
    : QDialog(parent), m_query(query), m_spalten(std::move(spalten)), m_sektion(sektion)
{
    setObjectName(objektname);
    setWindowTitle(Translate(titel));
    SpaltenwahlLaden(m_spalten, m_sektion);

    auto* layout = new QHBoxLayout(this);
    auto* felder = new QGroupBox(Translate(QStringLiteral("Felder")), this);
    auto* felderLayout = new QVBoxLayout(felder);
    clbFelder = new QListWidget(felder);
    clbFelder->setObjectName(QStringLiteral("clbFelder"));
    clbFelder->setMinimumSize(240, 240);
    for (const TExportSpalte& s : m_spalten) {
        auto* item = new QListWidgetItem(s.titel, clbFelder);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.markiert ? Qt::Checked : Qt::Unchecked);
    }
    felderLayout->addWidget(clbFelder, 1);
    auto* markieren = new QHBoxLayout;
    BitBtnAlleMarkieren = new QPushButton(Translate(QStringLiteral("alle markieren")), felder);
    BitBtnAlleMarkieren->setObjectName(QStringLiteral("BitBtnAlleMarkieren"));
    BitBtnAlleEntmarkieren = new QPushButton(Translate(QStringLiteral("alle entmarkieren")), felder);
    BitBtnAlleEntmarkieren->setObjectName(QStringLiteral("BitBtnAlleEntmarkieren"));
    markieren->addWidget(BitBtnAlleMarkieren);
    markieren->addWidget(BitBtnAlleEntmarkieren);
    felderLayout->addLayout(markieren);
    layout->addWidget(felder, 1);

    m_rechts = new QVBoxLayout;
    auto* optionen = new QGroupBox(Translate(QStringLiteral("Optionen")), this);
    m_optionen = new QFormLayout(optionen);
    m_rechts->addWidget(optionen);
    m_rechts->addStretch();
    layout->addLayout(m_rechts);
    connect(BitBtnAlleMarkieren, &QPushButton::clicked, this, [this] { AlleMarkieren(true); });
    connect(BitBtnAlleEntmarkieren, &QPushButton::clicked, this, [this] { AlleMarkieren(false); });
}

QPushButton* TFTabellenExport_Dlg::Fertig(const QString& knopf, const char* knopfName, std::function<bool()> exportieren)
{
    auto* export_ = new QPushButton(Translate(knopf), this);
    export_->setObjectName(QString::fromLatin1(knopfName));
    export_->setDefault(true);
    BitBtnAbbrechen = new QPushButton(Translate(QStringLiteral("&Abbrechen")), this);
    BitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    m_rechts->addWidget(export_);
    m_rechts->addWidget(BitBtnAbbrechen);
    connect(export_, &QPushButton::clicked, this, [this, exportieren = std::move(exportieren)] {
        if (exportieren())
            accept();
    });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    RestoreWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
    return export_;
}

std::vector<TExportSpalte> TFTabellenExport_Dlg::Spalten() const
{
    std::vector<TExportSpalte> spalten = m_spalten;
    for (int i = 0; i < clbFelder->count(); ++i)
        spalten[std::size_t(i)].markiert = clbFelder->item(i)->checkState() == Qt::Checked;
    return spalten;
}

void TFTabellenExport_Dlg::AlleMarkieren(bool markiert)
{
    for (int i = 0; i < clbFelder->count(); ++i)
        clbFelder->item(i)->setCheckState(markiert ? Qt::Checked : Qt::Unchecked);
}

void TFTabellenExport_Dlg::done(int result)
{
    OptionenSpeichern();
    SpaltenwahlSpeichern(Spalten(), m_sektion);
    SaveWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
    QDialog::done(result);
}
