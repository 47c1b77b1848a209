#include "network/NetzverfolgungFenster.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/Optionen.h"
#include "base/WidgetSettings.h"
#include "inventory/DMDBBestand.h"
#include "records/GrafikAufrufe.h"
#include "records/ModulVerwaltung.h"
#include "records/SpaltenFormat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("NETZVERFOLGUNG");

QPointer<TFNetzverfolgung>& Instance()
{
    static QPointer<TFNetzverfolgung> window;
    return window;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(Translate(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TFNetzverfolgung::TFNetzverfolgung(TRichtung richtung, QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FNetzverfolgung"));
    setAttribute(Qt::WA_DeleteOnClose);
    TextEingabe = [this](const QString& caption, const QString& prompt) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    // Page "Einstellung".
    auto* einstellung = new QWidget(PageControl);
    einstellung->setObjectName(QStringLiteral("TabEinstellung"));
    auto* form = new QFormLayout(einstellung);
    auto* start = new QHBoxLayout;
    EdtAnfSchacht = new QLineEdit(einstellung);
    EdtAnfSchacht->setObjectName(QStringLiteral("EdtAnfSchacht"));
    EdtAnfSchacht->setReadOnly(true);
    BitBtnUebernehmen = Button(einstellung, "BitBtnUebernehmen", QStringLiteral("ü&bernehmen"));
    BitBtnUebernehmen->setToolTip(Translate(QStringLiteral("aktuellen Schacht des Schachtfensters übernehmen")));
    start->addWidget(EdtAnfSchacht, 1);
    start->addWidget(BitBtnUebernehmen);
    form->addRow(Translate(QStringLiteral("Anfangsschacht")), start);

    auto* richtungen = new QGroupBox(Translate(QStringLiteral("Richtung")), einstellung);
    auto* richtungenLayout = new QVBoxLayout(richtungen);
    rbInFlr = new QRadioButton(Translate(QStringLiteral("in Fließrichtung")), richtungen);
    rbInFlr->setObjectName(QStringLiteral("rbInFlr"));
    rbGegenFlr = new QRadioButton(Translate(QStringLiteral("gegen Fließrichtung")), richtungen);
    rbGegenFlr->setObjectName(QStringLiteral("rbGegenFlr"));
    richtungenLayout->addWidget(rbInFlr);
    richtungenLayout->addWidget(rbGegenFlr);
    form->addRow(richtungen);

    SEDTMaxAnzahl = new QSpinBox(einstellung);
    SEDTMaxAnzahl->setObjectName(QStringLiteral("SEDTMaxAnzahl"));
    SEDTMaxAnzahl->setRange(1, 99999999);
    SEDTMaxAnzahl->setValue(50);
    form->addRow(Translate(QStringLiteral("Max Anzahl")), SEDTMaxAnzahl);
    cbNurHaupt = new QCheckBox(Translate(QStringLiteral("nur Hauptverknüpfungen")), einstellung);
    cbNurHaupt->setObjectName(QStringLiteral("cbNurHaupt"));
    cbNurHaupt->setChecked(true);
    form->addRow(cbNurHaupt);

    // The flow times need the hydraulics, which the manholes do not have.
    cbFliessZeiten = new QCheckBox(Translate(QStringLiteral("Fließzeiten angeben")), einstellung);
    cbFliessZeiten->setObjectName(QStringLiteral("cbFliessZeiten"));
    form->addRow(cbFliessZeiten);
    auto* zeiten = new QHBoxLayout;
    for (const char* label : {"Max Fließzeit", "ab", "Uhr"}) {
        auto* edit = new QLineEdit(einstellung);
        edit->setEnabled(false);
        edit->setMaximumWidth(70);
        zeiten->addWidget(new QLabel(Translate(QString::fromUtf8(label)), einstellung));
        zeiten->addWidget(edit);
    }
    zeiten->addStretch(1);
    form->addRow(zeiten);
    PageControl->addTab(einstellung, Translate(QStringLiteral("Einstellung")));

    // Page "Liste".
    auto* liste = new QWidget(PageControl);
    liste->setObjectName(QStringLiteral("TabListe"));
    auto* listeLayout = new QVBoxLayout(liste);
    sg = new QTableWidget(0, 7, liste);
    sg->setObjectName(QStringLiteral("sg"));
    QStringList heading = NetzSpalten();
    heading[3] = SpaltenTitel(heading[3], {TAnzeigeArt::Laenge, QStringLiteral("m")});
    for (QString& h : heading)
        h = Translate(h);
    sg->setHorizontalHeaderLabels(heading);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->verticalHeader()->setVisible(false);
    sg->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    sg->setContextMenuPolicy(Qt::CustomContextMenu);
    listeLayout->addWidget(sg, 1);
    LabGesamtlaenge = new QLabel(liste);
    LabGesamtlaenge->setObjectName(QStringLiteral("LabGesamtlaenge"));
    listeLayout->addWidget(LabGesamtlaenge);
    PageControl->addTab(liste, Translate(QStringLiteral("Liste")));

    auto* popup = new QMenu(sg);
    popup->setObjectName(QStringLiteral("PopupMenu"));
    QAction* geheSchacht = popup->addAction(Translate(QStringLiteral("Gehe zu Schacht")));
    geheSchacht->setObjectName(QStringLiteral("MnuGeheZuSchacht"));
    QAction* geheHaltung = popup->addAction(Translate(QStringLiteral("Gehe zu Haltung")));
    geheHaltung->setObjectName(QStringLiteral("MnuGeheZuHaltung"));
    connect(geheSchacht, &QAction::triggered, this, [this] { GeheZu(true); });
    connect(geheHaltung, &QAction::triggered, this, [this] { GeheZu(false); });
    connect(sg, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->exec(sg->viewport()->mapToGlobal(at)); });

    // The buttons.
    BitBtnStarten = Button(this, "BitBtnStarten", QStringLiteral("starten"));
    BitBtnLoeschen = Button(this, "BitBtnLoeschen", QStringLiteral("löschen"));
    BitBtnDrucken = Button(this, "BitBtnDrucken", QStringLiteral("Drucken"));
    BitBtnDatei = Button(this, "BitBtnDatei", QStringLiteral("als Datei"));
    BitBtnGrafik = Button(this, "BitBtnGrafik", QStringLiteral("als Grafik"));
    BitBtnGrafik->setEnabled(Options().GrafikAnkopplung == GrafikMegaCAD || Options().GrafikAnkopplung == GrafikSicadSD);
    BitBtnMarkHaltungen =
        Button(this, "BitBtnMarkHaltungen", QStringLiteral("In Haltungen Feld Markierung setzen"));
    BitBtnMarkSchaechte =
        Button(this, "BitBtnMarkSchaechte", QStringLiteral("In Schächten Feld Markierung setzen"));
    BitBtnAnlieger = Button(this, "BitBtnAnlieger", QStringLiteral("Anlieger ermitteln"));
    BitBtnSchliessen = Button(this, "BitBtnSchliessen", QStringLiteral("&Schließen"));
    auto* zeile1 = new QHBoxLayout;
    for (QPushButton* b : {BitBtnStarten, BitBtnLoeschen, BitBtnDrucken, BitBtnDatei, BitBtnGrafik})
        zeile1->addWidget(b);
    zeile1->addStretch(1);
    auto* zeile2 = new QHBoxLayout;
    for (QPushButton* b : {BitBtnMarkHaltungen, BitBtnMarkSchaechte, BitBtnAnlieger})
        zeile2->addWidget(b);
    zeile2->addStretch(1);
    zeile2->addWidget(BitBtnSchliessen);
    layout->addLayout(zeile1);
    layout->addLayout(zeile2);

    connect(BitBtnUebernehmen, &QPushButton::clicked, this, [this] { UebernehmenClick(); });
    connect(BitBtnStarten, &QPushButton::clicked, this, [this] { StartenClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    connect(BitBtnDrucken, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            DruckenAuf(printer);
    });
    connect(BitBtnDatei, &QPushButton::clicked, this, [this] { AlsDateiClick(); });
    connect(BitBtnGrafik, &QPushButton::clicked, this, [this] { AlsGrafikClick(); });
    connect(BitBtnMarkHaltungen, &QPushButton::clicked, this, [this] { MarkierungClick(true); });
    connect(BitBtnMarkSchaechte, &QPushButton::clicked, this, [this] { MarkierungClick(false); });
    connect(BitBtnAnlieger, &QPushButton::clicked, this, [] {
        ShowInfo(Translate(QStringLiteral("Diese Funktion ist in der aktuellen Version nicht verfügbar.")));
    });
    connect(BitBtnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(cbFliessZeiten, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        cbFliessZeiten->setChecked(false);
        ShowInfo(Translate(QStringLiteral("Für den Schachtbereich ist keine Hydraulik verfügbar.")));
    });
    connect(rbInFlr, &QRadioButton::toggled, this, [this] { setWindowTitle(NetzCaption(Richtung())); });

    SetRichtung(richtung);
    resize(640, 480);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
    ZeigeErgebnis();
    PageControl->setCurrentIndex(0);
    UebernehmenClick();
}

TFNetzverfolgung::~TFNetzverfolgung() = default;

TRichtung TFNetzverfolgung::Richtung() const
{
    return rbGegenFlr->isChecked() ? TRichtung::GegenFliessrichtung : TRichtung::InFliessrichtung;
}

void TFNetzverfolgung::SetRichtung(TRichtung richtung)
{
    (richtung == TRichtung::InFliessrichtung ? rbInFlr : rbGegenFlr)->setChecked(true);
    setWindowTitle(NetzCaption(richtung));
}

void TFNetzverfolgung::UebernehmenClick()
{
    const TQuery& schaechte = DMBestand().QrySchacht;
    const int id = DMBestand().SchachtId();
    SetStartSchacht(id, id != 0 ? schaechte.FieldByName(QStringLiteral("BEZEICH")).AsString().trimmed() : QString());
}

void TFNetzverfolgung::SetStartSchacht(int id, const QString& bezeich)
{
    m_startSchacht = id;
    EdtAnfSchacht->setText(bezeich);
}

void TFNetzverfolgung::StartenClick()
{
    if (m_startSchacht == 0) {
        ShowInfo(Translate(QStringLiteral("Bitte erst einen Anfangsschacht markieren.")));
        return;
    }
    PageControl->setCurrentIndex(1);
    m_ergebnis = {};
    ZeigeErgebnis();
    try {
        ShowStatus(Translate(QStringLiteral("Netzverfolgung ...")), 3);
        const TNetz netz = TNetz::Lesen(Richtung());
        m_ergebnis = Verfolgen(netz, m_startSchacht, {SEDTMaxAnzahl->value(), cbNurHaupt->isChecked()});
        ShowStatus(QString(), 0);
    } catch (const AppError& e) {
        ShowStatus(QString(), 0);
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
        return;
    }
    ZeigeErgebnis();
    if (m_ergebnis.maxErreicht)
        ShowInfo(Translate(QStringLiteral("Maximale Anzahl erreicht: ")) + QString::number(m_ergebnis.zeilen.size()));
    ShowInfo(Translate(QStringLiteral("Berechnung beendet.")));
}

void TFNetzverfolgung::LoeschenClick()
{
    if (!AskYesNo(Translate(
            QStringLiteral("Hiermit werden die Ergebnisse der Netzverfolgung gelöscht.\\nSind Sie sicher ?"))))
        return;
    m_ergebnis = {};
    ZeigeErgebnis();
}

void TFNetzverfolgung::ZeigeErgebnis()
{
    sg->setRowCount(int(m_ergebnis.zeilen.size()));
    for (int row = 0; row < int(m_ergebnis.zeilen.size()); ++row) {
        const QStringList cells = NetzZellen(m_ergebnis.zeilen[std::size_t(row)]);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column != 1 && column != 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sg->setItem(row, column, item);
        }
    }
    sg->resizeColumnsToContents();
    LabGesamtlaenge->setText(Translate(QStringLiteral("Gesamtlänge")) + QStringLiteral(": ") +
                             GesamtlaengeText(m_ergebnis.Gesamtlaenge()));
}

void TFNetzverfolgung::DruckenAuf(QPrinter& printer) const
{
    QPainter painter(&printer);
    const int lineHeight = painter.fontMetrics().height();
    int y = lineHeight;
    for (const QString& line : NetzTextZeilen(m_ergebnis.zeilen)) {
        if (y > painter.viewport().height()) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
}

void TFNetzverfolgung::AlsDateiClick()
{
    QFileDialog dialog(this, windowTitle() + QLatin1Char(' ') + Translate(QStringLiteral("speichern")),
                       Dirs().ProgramDir, Translate(QStringLiteral("Textdateien (*.TXT);;Alle Dateien (*.*)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("TXT"));
    dialog.selectFile(QStringLiteral("*.txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    DateiSchreiben(dialog.selectedFiles().first());
}

void TFNetzverfolgung::DateiSchreiben(const QString& datei)
{
    try {
        NetzDateiSchreiben(datei, m_ergebnis.zeilen);
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
        return;
    }
    ShowInfo(Translate(QStringLiteral("Datei erstellt: ")) + datei);
}

void TFNetzverfolgung::MarkierungClick(bool haltungen)
{
    const QString label = Translate(haltungen ? QStringLiteral("Haltungen") : QStringLiteral("Schächte"));
    const std::optional<QString> text = TextEingabe(
        Translate(QStringLiteral("Alle aufgelisteten ")) + label + Translate(QStringLiteral(" markieren")),
        Translate(QStringLiteral("markieren mit")));
    if (text)
        Markieren(haltungen, *text);
}

void TFNetzverfolgung::Markieren(bool haltungen, const QString& text)
{
    try {
        MarkierungSetzen(m_ergebnis.zeilen, haltungen, text);
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
    }
    TDMBestand& bestand = DMBestand();
    bestand.RefreshHaltung(true);
    bestand.RefreshSchacht(true);
}

int TFNetzverfolgung::GewaehlteZeile() const
{
    const int row = sg->currentRow();
    return row >= 0 && row < int(m_ergebnis.zeilen.size()) ? row : -1;
}

void TFNetzverfolgung::GeheZu(bool schacht)
{
    const int row = GewaehlteZeile();
    if (row < 0)
        return;
    const TNetzZeile& zeile = m_ergebnis.zeilen[std::size_t(row)];
    TDMBestand& bestand = DMBestand();
    if (schacht) {
        if (bestand.LocateSchacht(zeile.idSchacht))
            Modules().OpenWindow(2);
    } else if (zeile.idHaltung && bestand.LocateHaltung(*zeile.idHaltung)) {
        Modules().OpenWindow(1);
    }
}

void TFNetzverfolgung::closeEvent(QCloseEvent* event)
{
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    QWidget::closeEvent(event);
}

TFNetzverfolgung* NetzverfolgungOeffnen(TRichtung richtung, QWidget* parent)
{
    if (TFNetzverfolgung* offen = Instance()) {
        ShowInfo(NetzBereitsAktiv(richtung));
        offen->showNormal();
        offen->raise();
        offen->activateWindow();
        return offen;
    }
    auto* window = new TFNetzverfolgung(richtung, parent);
    Instance() = window;
    window->show();
    return window;
}

TFNetzverfolgung* FNetzverfolgung() { return Instance(); }

void TFNetzverfolgung::AlsGrafikClick()
{
    if (Options().GrafikAnkopplung == GrafikSicadSD) {
        ShowInfo(Translate(QStringLiteral("Diese Funktion ist in der aktuellen Version für SICAD/SD nicht verfügbar. "
                                          "Nutzen Sie die Funktion Aktuelle in Grafik zeigen.")));
        return;
    }
    const TGrafikAufrufe& g = GrafikAufrufe();
    if (Options().GrafikAnkopplung != GrafikMegaCAD || !g.zeigeIds)
        return;
    std::vector<int> haltungen;
    for (const TNetzZeile& z : m_ergebnis.zeilen) {
        if (z.idHaltung && *z.idHaltung > 0)
            haltungen.push_back(*z.idHaltung);
    }
    try {
        g.zeigeIds(6, haltungen, m_ergebnis.zeilen.empty() ? QString() : m_ergebnis.zeilen.front().schacht);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}
