#include "inspection/Foto_Dlg.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/FotoAnzeige.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("FOTODLG");
}

TFFoto_Dlg::TFFoto_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFoto_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Digitales Foto")));
    auto* layout = new QVBoxLayout(this);
    ImgFoto = new TFotoAnsicht(this);
    layout->addWidget(ImgFoto->LabFehler);
    layout->addWidget(ImgFoto, 1);
    auto* knoepfe = new QHBoxLayout;
    auto* kopieren = new QPushButton(Translate(QStringLiteral("in die Zwischenablage kopieren")), this);
    kopieren->setObjectName(QStringLiteral("BitBtnKopieren"));
    auto* schliessen = new QPushButton(Translate(QStringLiteral("&Schließen")), this);
    schliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    knoepfe->addWidget(kopieren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    connect(kopieren, &QPushButton::clicked, this, [this] { ImgFoto->Kopieren(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    setGeometry(4, 7, 560, 129);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
    ImgFoto->Zeige(DMBefahrung().QryTVEreignis);
}

void TFFoto_Dlg::done(int result)
{
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    QDialog::done(result);
}
