#include "cad/Zoom_Dlg.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "cad/GisKopplung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("ZOOM");

QLineEdit* Ecke(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TFZoom_Dlg::TFZoom_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FZoom_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Kilometerquadrate")));
    auto* layout = new QVBoxLayout(this);

    auto* kopf = new QHBoxLayout;
    auto* optionen = new QToolButton(this);
    optionen->setObjectName(QStringLiteral("SBtnOptionen"));
    optionen->setText(Translate(QStringLiteral("Optionen")));
    optionen->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(optionen);
    const auto schalter = [this, menu](const char* name, const char* text, const char* key, bool vorgabe) {
        QAction* a = menu->addAction(Translate(QString::fromUtf8(text)));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setChecked(ReadBool(Section, QString::fromLatin1(key), IniFiles().Fenster, vorgabe));
        connect(a, &QAction::toggled, this, [this] { Darstellung(); });
        return a;
    };
    MnuGrosseKnoepfe = schalter("MnuGrosseKnoepfe", "große Knöpfe", "GROSSEKNOPFE", false);
    MnuGrenzenZeigen = schalter("MnuGrenzenZeigen", "Eingabe der Grenzen sichtbar", "MnuGrenzenZeigen", true);
    MnuKnoepfeFarbig = schalter("MnuKnoepfeFarbig", "Knöpfe farbig", "KnopfeFarbig", true);
    menu->addSeparator();
    QAction* neu = menu->addAction(Translate(QStringLiteral("Grenzen neu einlesen")));
    neu->setObjectName(QStringLiteral("MnuGrenzenNeu"));
    connect(neu, &QAction::triggered, this, [this] { GrenzenEinlesen(); });
    optionen->setMenu(menu);
    kopf->addWidget(optionen);
    kopf->addStretch(1);
    layout->addLayout(kopf);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    m_raster = new QWidget(scroll);
    m_rasterLayout = new QGridLayout(m_raster);
    m_rasterLayout->setSpacing(2);
    scroll->setWidget(m_raster);
    layout->addWidget(scroll, 1);

    auto* blaetter = new QHBoxLayout;
    blaetter->addWidget(new QLabel(Translate(QStringLiteral("Blatt")), this));
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), this);
        b->setObjectName(QStringLiteral("SBtnBlatt%1").arg(i + 1));
        b->setCheckable(true);
        b->setFixedWidth(32);
        b->setToolTip(Translate(QStringLiteral("Blatt %1: 500 m x 250 m")).arg(i + 1));
        connect(b, &QPushButton::clicked, this, [this, i] { BlattClick(i + 1); });
        Blattknoepfe[i] = b;
        blaetter->addWidget(b);
    }
    blaetter->addStretch(1);
    layout->addLayout(blaetter);

    m_grenzen = new QWidget(this);
    auto* g = new QGridLayout(m_grenzen);
    g->setContentsMargins(0, 0, 0, 0);
    EdtLinksR = Ecke(m_grenzen, "EdtLinksR");
    EdtLinksH = Ecke(m_grenzen, "EdtLinksH");
    EdtRechtsR = Ecke(m_grenzen, "EdtRechtsR");
    EdtRechtsH = Ecke(m_grenzen, "EdtRechtsH");
    g->addWidget(new QLabel(Translate(QStringLiteral("links unten")), m_grenzen), 0, 0);
    g->addWidget(EdtLinksR, 0, 1);
    g->addWidget(EdtLinksH, 0, 2);
    g->addWidget(new QLabel(Translate(QStringLiteral("rechts oben")), m_grenzen), 1, 0);
    g->addWidget(EdtRechtsR, 1, 1);
    g->addWidget(EdtRechtsH, 1, 2);
    layout->addWidget(m_grenzen);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtnZoomen = new QPushButton(Translate(QStringLiteral("Zoomen")), this);
    BitBtnZoomen->setObjectName(QStringLiteral("BitBtnZoomen"));
    auto* schliessen = new QPushButton(Translate(QStringLiteral("&Schließen")), this);
    schliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    knoepfe->addWidget(BitBtnZoomen);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    connect(BitBtnZoomen, &QPushButton::clicked, this, [this] { BitBtnZoomenClick(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);

    GrenzenEinlesen();
    resize(520, 420);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
}

void TFZoom_Dlg::GrenzenEinlesen()
{
    for (QPushButton* b : Quadratknoepfe)
        delete b;
    Quadratknoepfe.clear();
    m_quadrat = -1;
    WaitOpen(Translate(QStringLiteral("Erzeuge Blattknöpfe ...")));
    try {
        const std::optional<TMCRechteck> ausdehnung = ZoomAusdehnung();
        m_quadrate = ausdehnung ? Kilometerquadrate(*ausdehnung) : std::vector<TKilometerquadrat>{};
    } catch (const AppError& e) {
        m_quadrate.clear();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    WaitClose();
    if (m_quadrate.empty()) {
        Darstellung();
        return;
    }
    const int r0 = std::min_element(m_quadrate.begin(), m_quadrate.end(), [](auto& a, auto& b) { return a.kmR < b.kmR; })->kmR;
    const int h1 = std::max_element(m_quadrate.begin(), m_quadrate.end(), [](auto& a, auto& b) { return a.kmH < b.kmH; })->kmH;
    for (std::size_t i = 0; i < m_quadrate.size(); ++i) {
        const TKilometerquadrat& q = m_quadrate[i];
        auto* b = new QPushButton(QString::number(q.kmR) + QLatin1Char('\n') + QString::number(q.kmH), m_raster);
        b->setObjectName(QStringLiteral("SBtnQuadrat_") + QString::number(q.kmR) + QLatin1Char('_') +
                         QString::number(q.kmH));
        b->setCheckable(true);
        b->setToolTip(q.Hinweis());
        b->setProperty("rwDaten", q.kanal + q.wasser);
        connect(b, &QPushButton::clicked, this, [this, i] { QuadratClick(int(i)); });
        m_rasterLayout->addWidget(b, h1 - q.kmH, q.kmR - r0);
        Quadratknoepfe.push_back(b);
    }
    Darstellung();
}

void TFZoom_Dlg::Darstellung()
{
    const int seite = MnuGrosseKnoepfe->isChecked() ? 72 : 52;
    for (QPushButton* b : Quadratknoepfe) {
        b->setFixedSize(seite, seite);
        const bool daten = b->property("rwDaten").toInt() > 0;
        // The chosen square stands out also among coloured buttons.
        b->setStyleSheet(MnuKnoepfeFarbig->isChecked() && daten
                             ? QStringLiteral("QPushButton { background: #c8e6c9 } "
                                              "QPushButton:checked { background: #2e7d32; color: white }")
                             : QString());
    }
    m_grenzen->setVisible(MnuGrenzenZeigen->isChecked());
}

void TFZoom_Dlg::QuadratClick(int index)
{
    m_quadrat = index;
    for (std::size_t i = 0; i < Quadratknoepfe.size(); ++i)
        Quadratknoepfe[i]->setChecked(int(i) == index);
    EckenZeigen();
}

void TFZoom_Dlg::BlattClick(int blatt)
{
    m_blatt = Blattknoepfe[blatt - 1]->isChecked() ? blatt : 0;
    for (int i = 0; i < 8; ++i)
        Blattknoepfe[i]->setChecked(i + 1 == m_blatt);
    EckenZeigen();
}

void TFZoom_Dlg::EckenZeigen()
{
    if (m_quadrat < 0)
        return;
    const TMCRechteck r = ZoomBlatt(m_quadrate[std::size_t(m_quadrat)], m_blatt);
    EdtLinksR->setText(FloatToText(r.linksUnten.gkr));
    EdtLinksH->setText(FloatToText(r.linksUnten.gkh));
    EdtRechtsR->setText(FloatToText(r.rechtsOben.gkr));
    EdtRechtsH->setText(FloatToText(r.rechtsOben.gkh));
}

void TFZoom_Dlg::BitBtnZoomenClick()
{
    const int programm = Options().GrafikAnkopplung;
    if (programm == GrafikKeine) {
        ShowInfo(Translate(QStringLiteral("keine GIS Schnittstelle definiert.")));
        return;
    }
    if (m_quadrat < 0) {
        ShowInfo(Translate(QStringLiteral("kein Kilometerquadrat gedrückt.")));
        return;
    }
    double werte[4] = {};
    QLineEdit* felder[4] = {EdtLinksR, EdtLinksH, EdtRechtsR, EdtRechtsH};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> wert = TypedFloat(felder[i]->text());
        if (!wert) {
            ShowWarning(Translate(QStringLiteral("Dies ist keine gültige Koordinate: ")) + felder[i]->text());
            felder[i]->setFocus();
            return;
        }
        werte[i] = *wert;
    }
    const TMCRechteck r{{werte[0], werte[1]}, {werte[2], werte[3]}};
    if (programm == GrafikMegaCAD) {
        try {
            TMCEinstellung e = MCEinstellungLaden(7);
            e.zoomfenster = 0;
            MCZeigen(7, {.rechteck = r}, e, 0xFFFFFF);
        } catch (const AppError& e) {
            ShowInfo(e.message());
        }
        return;
    }
    if (!GisKopplung().SicadAktiv()) {
        ShowInfo(Translate(QStringLiteral("Diese Funktion ist erst nutzbar, wenn eine Kopplung mit SICAD/SD "
                                          "hergestellt wurde. Wählen Sie dazu im Menü [Module|GIS]")));
        return;
    }
    GisKopplung().Sicad()->Zentrieren({(r.linksUnten.gkr + r.rechtsOben.gkr) / 2, (r.linksUnten.gkh + r.rechtsOben.gkh) / 2},
                                      r.rechtsOben.gkr - r.linksUnten.gkr, r.rechtsOben.gkh - r.linksUnten.gkh);
}

void TFZoom_Dlg::done(int result)
{
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    QList<IniEntry> werte{
        {Section, QStringLiteral("GROSSEKNOPFE"), MnuGrosseKnoepfe->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {Section, QStringLiteral("MnuGrenzenZeigen"), MnuGrenzenZeigen->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {Section, QStringLiteral("KnopfeFarbig"), MnuKnoepfeFarbig->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
    };
    try {
        WriteEntries(IniFiles().Fenster, werte);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    QDialog::done(result);
}
