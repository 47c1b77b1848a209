#include "export/ExportDlg.h"

#include "base/AppError.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "export/GpkgExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Sektion = QStringLiteral("EXPORT");

QLineEdit* Feld(QFormLayout* form, const QString& name, const QString& caption, int laenge)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(laenge);
    form->addRow(Translate(caption), e);
    return e;
}

QGroupBox* Hinweis(const QString& text)
{
    auto* box = new QGroupBox(Translate(QStringLiteral("Hinweis")));
    auto* l = new QVBoxLayout(box);
    auto* label = new QLabel(Translate(text), box);
    label->setWordWrap(true);
    l->addWidget(label);
    return box;
}

// The page of a format in the stack.
int SeiteDesFormats(int format)
{
    switch (format) {
    case 0:
    case 1: return 0;
    default: return format - 1;
    }
}

} // namespace

struct TFExportDlg::TKopfFelder {
    QLineEdit *liegenschaftsbezeichnung, *liegenschaftsnummer, *aktenzeichen, *zustaendigkeitsbereich,
        *erstellungsdatum, *hausverwaltendeDienststelle, *liegenschaftskennummer, *bearbeitung,
        *technischeAufsichtsbehoerde, *bearbeitendeDienststelle, *bauamtsnummer, *anmerkung;
};

TFExportDlg::~TFExportDlg() = default;

TFExportDlg::TFExportDlg(int modus, QWidget* parent)
    : QDialog(parent), m_kopfK(std::make_unique<TKopfFelder>()), m_kopfLK(std::make_unique<TKopfFelder>())
{
    if (modus != 20)
        throw AppError(QStringLiteral("interner Fehler 46"));
    setObjectName(QStringLiteral("FExportDlg"));
    setWindowTitle(Translate(QStringLiteral("Export")));
    auto* layout = new QVBoxLayout(this);

    auto* kopf = new QFormLayout;
    cmbFormat = new QComboBox(this);
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    for (const TExportFormat& f : ExportFormate())
        cmbFormat->addItem(QString::fromLatin1(f.item));
    kopf->addRow(Translate(QStringLiteral("Format")), cmbFormat);
    auto* dateiZeile = new QHBoxLayout;
    EdtDatei = new QLineEdit(this);
    EdtDatei->setObjectName(QStringLiteral("EdtDatei"));
    EdtDatei->setMinimumWidth(360);
    BitBtnDurchsuchen = new QPushButton(Translate(QStringLiteral("Durchsuchen ...")), this);
    BitBtnDurchsuchen->setObjectName(QStringLiteral("BitBtnDurchsuchen"));
    dateiZeile->addWidget(EdtDatei, 1);
    dateiZeile->addWidget(BitBtnDurchsuchen);
    kopf->addRow(Translate(QStringLiteral("Datei")), dateiZeile);
    layout->addLayout(kopf);

    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    // DXF: the options are shown; the 2D drawing does not consult them.
    auto* dxf = new QTabWidget;
    dxf->setObjectName(QStringLiteral("DXF"));
    const auto optionen = [](const QStringList& texte) {
        auto* seite = new QWidget;
        auto* l = new QVBoxLayout(seite);
        for (const QString& t : texte) {
            auto* cb = new QCheckBox(Translate(t), seite);
            cb->setChecked(true);
            l->addWidget(cb);
        }
        l->addStretch();
        return seite;
    };
    dxf->addTab(optionen({QStringLiteral("Haltungen zeichnen"), QStringLiteral("Haltungen beschriften"),
                          QStringLiteral("Schächte zeichnen"), QStringLiteral("Schächte beschriften"),
                          QStringLiteral("Deckel zeichnen")}),
                Translate(QStringLiteral("Bestand")));
    dxf->addTab(optionen({QStringLiteral("Stutzen zeichnen"), QStringLiteral("Stutzen beschriften")}),
                Translate(QStringLiteral("Stutzen")));
    dxf->addTab(optionen({QStringLiteral("Hausanschlüsse zeichnen"), QStringLiteral("Hausanschlüsse beschriften")}),
                Translate(QStringLiteral("Hausanschluß")));
    dxf->addTab(optionen({QStringLiteral("Ereignisse zeichnen"), QStringLiteral("Ereignisse beschriften")}),
                Translate(QStringLiteral("Befahrungsereignisse")));
    Seiten->addWidget(dxf);

    auto* ascii = new QWidget;
    ascii->setObjectName(QStringLiteral("ASCII"));
    auto* asciiForm = new QFormLayout(ascii);
    EdtASCIITrennzeichen = Feld(asciiForm, QStringLiteral("EdtASCIITrennzeichen"), QStringLiteral("Trennzeichen"), 5);
    cbMitListen = new QCheckBox(Translate(QStringLiteral("auch Listen exportieren")), ascii);
    cbMitListen->setObjectName(QStringLiteral("cbMitListen"));
    asciiForm->addRow(cbMitListen);
    EdtAnmerkung = Feld(asciiForm, QStringLiteral("EdtAnmerkung"), QStringLiteral("Anmerkung"), 200);
    Seiten->addWidget(ascii);

    Seiten->addWidget(KopfSeite(QStringLiteral("ISYBau 96 K"), QStringLiteral("K"), *m_kopfK));
    Seiten->addWidget(KopfSeite(QStringLiteral("ISYBau96 LK"), QStringLiteral("LK"), *m_kopfLK));

    auto* tkv = new QWidget;
    tkv->setObjectName(QStringLiteral("TKV"));
    auto* tkvLayout = new QVBoxLayout(tkv);
    auto* tkvForm = new QFormLayout;
    cmbTKVVersion = new QComboBox(tkv);
    cmbTKVVersion->setObjectName(QStringLiteral("cmbTKVVersion"));
    cmbTKVVersion->addItem(QStringLiteral("1.0"));
    tkvForm->addRow(Translate(QStringLiteral("Version")), cmbTKVVersion);
    tkvLayout->addLayout(tkvForm);
    tkvLayout->addWidget(Hinweis(QStringLiteral("Es wird der aktuelle Filter der Schachtdaten benutzt. Es werden nur die "
                                                "Schächte exportiert, die im Schachtfenster angezeigt werden")));
    tkvLayout->addStretch();
    Seiten->addWidget(tkv);

    auto* gpkg = new QWidget;
    gpkg->setObjectName(QStringLiteral("GeoPackage"));
    auto* gpkgLayout = new QVBoxLayout(gpkg);
    LabEPSGCode = new QLabel(Translate(QStringLiteral("Koordinatensystem: EPSG %1 (Optionen, Seite GIS)"))
                                 .arg(Options().EPSGCode),
                             gpkg);
    LabEPSGCode->setObjectName(QStringLiteral("LabEPSGCode"));
    gpkgLayout->addWidget(LabEPSGCode);
    gpkgLayout->addWidget(Hinweis(QStringLiteral(
        "Die Datei enthält die Schächte, Haltungen, Anschlusspunkte, Leitungen und Befahrungen mit ihren "
        "Zustandsklassen, dazu QGIS Stile (Haltungen nach Zustandsklasse gefärbt). Es wird der aktuelle Filter der "
        "Haltungs- und Schachtdaten benutzt.")));
    gpkgLayout->addStretch();
    Seiten->addWidget(gpkg);
    layout->addWidget(Seiten, 1);

    auto* tasten = new QHBoxLayout;
    tasten->addStretch();
    BitBtnExportieren = new QPushButton(Translate(QStringLiteral("Exportieren")), this);
    BitBtnExportieren->setObjectName(QStringLiteral("BitBtnExportieren"));
    BitBtnExportieren->setDefault(true);
    BitBtnBeenden = new QPushButton(Translate(QStringLiteral("&Beenden")), this);
    BitBtnBeenden->setObjectName(QStringLiteral("BitBtnBeenden"));
    tasten->addWidget(BitBtnExportieren);
    tasten->addWidget(BitBtnBeenden);
    layout->addLayout(tasten);

    const TExportEinstellung e = ExportEinstellungLaden();
    cmbFormat->setCurrentIndex(e.format);
    EdtDatei->setText(e.datei);
    EdtASCIITrennzeichen->setText(e.trennzeichen);
    cbMitListen->setChecked(e.mitListen);
    cmbFormatChange();

    connect(cmbFormat, &QComboBox::currentIndexChanged, this, [this] { cmbFormatChange(); });
    connect(BitBtnDurchsuchen, &QPushButton::clicked, this, [this] { BitBtnDurchsuchenClick(); });
    connect(BitBtnExportieren, &QPushButton::clicked, this, [this] { BitBtnExportierenClick(); });
    connect(BitBtnBeenden, &QPushButton::clicked, this, &QDialog::accept);
    adjustSize();
    RestoreWindowPosition(IniFiles().Fenster, *this, Sektion);
}

QWidget* TFExportDlg::KopfSeite(const QString& name, const QString& typ, TKopfFelder& f)
{
    auto* seite = new QWidget;
    seite->setObjectName(name);
    auto* l = new QVBoxLayout(seite);
    auto* spalten = new QHBoxLayout;
    auto* links = new QFormLayout;
    auto* rechts = new QFormLayout;
    auto* typFeld = Feld(links, QStringLiteral("EdtTyp") + typ, QStringLiteral("Typ"), 2);
    typFeld->setText(typ);
    typFeld->setReadOnly(true);
    auto* version = Feld(rechts, QStringLiteral("EdtVersion") + typ, QStringLiteral("Version"), 4);
    version->setText(QStringLiteral("9601"));
    version->setReadOnly(true);
    const QString s = typ;
    f.liegenschaftsbezeichnung = Feld(links, QStringLiteral("EdtLiegenschaftsbezeichnung") + s, QStringLiteral("Liegenschaftsbezeichnung"), 10);
    f.liegenschaftsnummer = Feld(links, QStringLiteral("EdtLiegenschaftsnummer") + s, QStringLiteral("Liegenschaftsnummer"), 10);
    f.aktenzeichen = Feld(links, QStringLiteral("EdtAktenzeichen") + s, QStringLiteral("Aktenzeichen"), 15);
    f.zustaendigkeitsbereich = Feld(links, QStringLiteral("EdtZustaendigkeitsbereich") + s, QStringLiteral("Zuständigkeitsbereich"), 10);
    f.erstellungsdatum = Feld(links, QStringLiteral("EdtErstellungsdatum") + s, QStringLiteral("Erstellungsdatum"), 10);
    f.anmerkung = Feld(links, QStringLiteral("EdtKopfAnmerkung") + s, QStringLiteral("Anmerkung"), 13);
    f.hausverwaltendeDienststelle = Feld(rechts, QStringLiteral("EdtHausverwaltendeDienststelle") + s, QStringLiteral("hausverwaltende Dienststelle"), 10);
    f.liegenschaftskennummer = Feld(rechts, QStringLiteral("EdtLiegenschaftskennummer") + s, QStringLiteral("Liegenschaftskennummer"), 10);
    f.bearbeitung = Feld(rechts, QStringLiteral("EdtBearbeitung") + s, QStringLiteral("Bearbeitung"), 15);
    f.technischeAufsichtsbehoerde = Feld(rechts, QStringLiteral("EdtTechnischeAufsichtsbehoerde") + s, QStringLiteral("Technische Aufsichtsbehörde"), 15);
    f.bearbeitendeDienststelle = Feld(rechts, QStringLiteral("EdtBearbeitendeDienststelle") + s, QStringLiteral("bearbeitende Dienststelle"), 10);
    f.bauamtsnummer = Feld(rechts, QStringLiteral("EdtBauamtsnummer") + s, QStringLiteral("Bauamtsnummer"), 5);
    auto* kopftext = new QGroupBox(Translate(QStringLiteral("Kopftext")), seite);
    spalten->addLayout(links);
    spalten->addLayout(rechts);
    kopftext->setLayout(spalten);
    l->addWidget(kopftext);
    l->addWidget(Hinweis(QStringLiteral("Es wird der aktuelle Filter der Haltungs- und Schachtdaten benutzt. Es werden "
                                        "nur die Haltungen bzw. Schächte exportiert, die im Haltungs- / Schachtfenster "
                                        "angezeigt werden .")));
    l->addStretch();
    return seite;
}

TIsybauKopf TFExportDlg::Kopf(const TKopfFelder& f)
{
    TIsybauKopf k;
    k.liegenschaftsbezeichnung = f.liegenschaftsbezeichnung->text();
    k.liegenschaftsnummer = f.liegenschaftsnummer->text();
    k.aktenzeichen = f.aktenzeichen->text();
    k.zustaendigkeitsbereich = f.zustaendigkeitsbereich->text();
    k.erstellungsdatum = f.erstellungsdatum->text();
    k.hausverwaltendeDienststelle = f.hausverwaltendeDienststelle->text();
    k.liegenschaftskennummer = f.liegenschaftskennummer->text();
    k.bearbeitung = f.bearbeitung->text();
    k.technischeAufsichtsbehoerde = f.technischeAufsichtsbehoerde->text();
    k.bearbeitendeDienststelle = f.bearbeitendeDienststelle->text();
    k.bauamtsnummer = f.bauamtsnummer->text();
    k.anmerkung = f.anmerkung->text();
    return k;
}

void TFExportDlg::cmbFormatChange() { Seiten->setCurrentIndex(SeiteDesFormats(cmbFormat->currentIndex())); }

void TFExportDlg::BitBtnDurchsuchenClick()
{
    const QString endung = QString::fromLatin1(ExportFormate()[std::size_t(cmbFormat->currentIndex())].endung);
    const QString ordner = QFileInfo(EdtDatei->text()).absolutePath();
    const QString datei = QFileDialog::getSaveFileName(
        this, Translate(QStringLiteral("Exportdatei auswählen")), ordner + QStringLiteral("/Exp.") + endung,
        Translate(QStringLiteral("Exportdateien")) + QStringLiteral(" (*.") + endung + QStringLiteral(");;") +
            Translate(QStringLiteral("alle Dateien")) + QStringLiteral(" (*.*)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!datei.isEmpty())
        EdtDatei->setText(datei);
}

TBestandExportOptionen TFExportDlg::Optionen() const
{
    TBestandExportOptionen o;
    o.format = cmbFormat->currentIndex();
    o.dump.trennzeichen = EdtASCIITrennzeichen->text();
    o.dump.mitListen = cbMitListen->isChecked();
    o.dump.anmerkung = EdtAnmerkung->text();
    o.kopfK = Kopf(*m_kopfK);
    o.kopfLK = Kopf(*m_kopfLK);
    o.projekt = Login().projectName;
    o.auswahl = TBestandAuswahl::AusFenstern();
    return o;
}

bool TFExportDlg::BitBtnExportierenClick()
{
    const TBestandExportOptionen o = Optionen();
    if (o.format == 2) {
        const QString fehler = TrennzeichenFehler(o.dump.trennzeichen);
        if (!fehler.isEmpty()) {
            ShowInfo(fehler);
            EdtASCIITrennzeichen->setFocus();
            return false;
        }
    }
    if (o.format == GeoPackageFormat) {
        const QString fehler = EpsgCodeFehler(o.epsgCode);
        if (!fehler.isEmpty()) {
            ShowInfo(fehler);
            return false;
        }
    }
    return BestandExportieren(EdtDatei->text().trimmed(), o);
}

void TFExportDlg::done(int result)
{
    TExportEinstellung e;
    e.format = cmbFormat->currentIndex();
    e.datei = EdtDatei->text();
    e.trennzeichen = EdtASCIITrennzeichen->text();
    e.mitListen = cbMitListen->isChecked();
    ExportEinstellungSpeichern(e);
    SaveWindowPosition(IniFiles().Fenster, *this, Sektion);
    QDialog::done(result);
}

void ExportBestandOeffnen(bool bestandOffen, QWidget* parent)
{
    if (!bestandOffen) {
        ShowInfo(Translate(QStringLiteral("Bitte erst das Bestandsmodul öffnen.")));
        return;
    }
    TFExportDlg dlg(20, parent);
    dlg.exec();
}
