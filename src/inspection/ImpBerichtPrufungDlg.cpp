#include "inspection/ImpBerichtPrufungDlg.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "inspection/BerichtPruefung.h"
#include "inspection/DMDBBefahrung.h"
#include "db/SqlFunctions.h"
#include "records/ModulVerwaltung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using O = TBerichtPruefungOptionen;

struct Schalter {
    const char* name;
    const char* text;
    bool O::*member;
};

const Schalter PruefSchalter[] = {
    {"cbPruefeAbSchacht", "Existenz ab Schacht", &O::cbPruefeAbSchacht},
    {"cbPruefeZuSchacht", "Existenz zu Schacht", &O::cbPruefeZuSchacht},
    {"cbPruefeNetzverknupfung", "Netzverknüpfung", &O::cbPruefeNetzverknupfung},
    {"cbPruefeStrasseSchlussel", "Straßenschlüssel", &O::cbPruefeStrasseSchlussel},
    {"cbPruefeStrasse", "Straße", &O::cbPruefeStrasse},
    {"cbPruefeOrtslage", "Ortslage", &O::cbPruefeOrtslage},
    {"cbPruefeLIV", "Lage im Verkehr", &O::cbPruefeLIV},
    {"cbPruefeBefLange", "Befahrungslänge", &O::cbPruefeBefLange},
    {"cbPruefeAusmassWerte", "Wertebereich Ausmaß", &O::cbPruefeAusmassWerte},
    {"cbPruefeAnzStutzen", "Anzahl Stutzen", &O::cbPruefeAnzStutzen},
    {"cbPruefeLangeNachPlan", "Länge nach Plan", &O::cbPruefeLangeNachPlan},
    {"cbPruefeBandstelle", "Gültige Bandstelle", &O::cbPruefeBandstelle},
    {"cbStrasseAutomatischAnlegen", "Straße automatisch anlegen", &O::cbStrasseAutomatischAnlegen}};

const Schalter UebernahmeSchalter[] = {
    {"cbLoschenNachUbernahme", "Nach Übernahme aus Zwischenablage löschen", &O::cbLoschenNachUbernahme},
    {"cbStrasseUbernehmen", "Strasse übernehmen", &O::cbStrasseUbernehmen},
    {"cbOrtslageUbernehmen", "Ortslage übernehmen", &O::cbOrtslageUbernehmen}};

struct Code {
    const char* name;
    const char* rolle;
    QString O::*member;
};

const Code Codes[] = {
    {"EdtBefahrungHA", "Befahrungsstart", &O::EdtBefahrungHA},
    {"EdtBefahrungPA", "Haltungsanfang", &O::EdtBefahrungPA},
    {"EdtBefahrungPE", "Haltungsende", &O::EdtBefahrungPE},
    {"EdtBefahrungEH", "Befahrungsende", &O::EdtBefahrungEH},
    {"EdtBefahrungIAB", "Inspektionsabbruch", &O::EdtBefahrungIAB},
    {"EdtBefahrungIGN", "Inspektionsabbruch und Inspektion von der Gegenseite nicht möglich", &O::EdtBefahrungIGN},
    {"EdtBefahrungGE", "Gegenseite erreicht", &O::EdtBefahrungGE},
    {"EdtBefahrungGEN", "Gegenseite nicht erreicht", &O::EdtBefahrungGEN}};

QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

QComboBox* Auswahl(QWidget* parent, const char* name, std::initializer_list<const char*> texte)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char* text : texte)
        box->addItem(T(text));
    return box;
}

} // namespace

TFImpBerichtPrufungDlg::TFImpBerichtPrufungDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FImpBerichtPrufungDlg"));
    setWindowTitle(T("Berichtsprüfung"));

    PageControl = new QTabWidget(this);
    auto* pruefung = new QWidget;
    auto* p = new QGridLayout(pruefung);

    auto* umfang = new QGroupBox(T("Prüfen"), pruefung);
    auto* u = new QVBoxLayout(umfang);
    cmbPruefMenge = Auswahl(umfang, "cmbPruefMenge", {"alle Berichte", "aktuellen Bericht", "aktuelle Befahrung"});
    u->addWidget(cmbPruefMenge);
    for (const Schalter& s : PruefSchalter) {
        auto* box = new QCheckBox(T(s.text), umfang);
        box->setObjectName(QString::fromLatin1(s.name));
        u->addWidget(box);
    }
    u->addStretch(1);
    p->addWidget(umfang, 0, 0, 2, 1);

    auto* laenge = new QGroupBox(T("Haltungslänge"), pruefung);
    auto* l = new QGridLayout(laenge);
    EdtHaltLenProz = new QLineEdit(laenge);
    EdtHaltLenProz->setObjectName(QStringLiteral("EdtHaltLenProz"));
    EdtHaltLenMeter = new QLineEdit(laenge);
    EdtHaltLenMeter->setObjectName(QStringLiteral("EdtHaltLenMeter"));
    l->addWidget(EdtHaltLenProz, 0, 0);
    l->addWidget(new QLabel(T("%    maximale Abweichung"), laenge), 0, 1);
    l->addWidget(EdtHaltLenMeter, 1, 0);
    l->addWidget(new QLabel(T("m    maximale Abweichung"), laenge), 1, 1);
    cmbBenutzeHaltLange = Auswahl(laenge, "cmbBenutzeHaltLange",
                                  {"benutze Entfernung zwischen Deckel", "benutze Länge nach Schachtmitte",
                                   "benutze Länge der Haltung"});
    cmbBefahreneLange =
        Auswahl(laenge, "cmbBefahreneLange", {"Befahrungsstart + Befahrungsende", "Haltungsanfang + Haltungsende"});
    l->addWidget(cmbBenutzeHaltLange, 2, 0, 1, 2);
    l->addWidget(cmbBefahreneLange, 3, 0, 1, 2);
    p->addWidget(laenge, 0, 1);

    auto* weitere = new QGroupBox(T("Bezeichnungen und Meldungen"), pruefung);
    auto* w = new QFormLayout(weitere);
    cmbUnerwunscht = Auswahl(weitere, "cmbUnerwunscht", {"Fehler", "Warnung", "keine Meldung"});
    cmbHaltungBez = Auswahl(weitere, "cmbHaltungBez",
                            {"aktuelle Haltungsbezeichnung", "historische Haltungsbezeichnung",
                             "2. historische Haltungsbezeichnung", "3. historische Haltungsbezeichnung"});
    cmbSchachtBez = Auswahl(weitere, "cmbSchachtBez",
                            {"aktuelle Schachtbezeichnung", "historische Schachtbezeichnung",
                             "2. historische Schachtbezeichnung", "3. historische Schachtbezeichnung"});
    w->addRow(T("Unerwünschte Kürzel"), cmbUnerwunscht);
    w->addRow(T("Haltung"), cmbHaltungBez);
    w->addRow(T("Schacht"), cmbSchachtBez);
    p->addWidget(weitere, 1, 1);

    auto* codes = new QGroupBox(T("Kürzelreferenz"), pruefung);
    auto* c = new QFormLayout(codes);
    for (const Code& code : Codes) {
        auto* feld = new QLineEdit(codes);
        feld->setObjectName(QString::fromLatin1(code.name));
        feld->setMaximumWidth(80);
        auto* label = new QLabel(T(code.rolle), codes);
        label->setWordWrap(true);
        label->setMinimumWidth(240);
        c->addRow(label, feld);
    }
    p->addWidget(codes, 0, 2, 2, 1);
    PageControl->addTab(pruefung, T("Prüfung"));

    auto* uebernahme = new QWidget;
    auto* ue = new QVBoxLayout(uebernahme);
    for (const Schalter& s : UebernahmeSchalter) {
        auto* box = new QCheckBox(T(s.text), uebernahme);
        box->setObjectName(QString::fromLatin1(s.name));
        ue->addWidget(box);
    }
    cbImportInAnyCase = new QCheckBox(T("Auch mit Fehler importieren"), uebernahme);
    cbImportInAnyCase->setObjectName(QStringLiteral("cbImportInAnyCase"));
    ue->addWidget(cbImportInAnyCase);
    ue->addStretch(1);
    PageControl->addTab(uebernahme, T("Übernahme"));

    auto* prufen = new QPushButton(T("Prüfen"), this);
    prufen->setObjectName(QStringLiteral("BitBtnPrufen"));
    auto* uebernehmen = new QPushButton(T("Prüfen und übernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("BitBtnPrufenUndUbernehmen"));
    auto* schliessen = new QPushButton(T("Schließen"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(prufen);
    knoepfe->addWidget(uebernehmen);
    knoepfe->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(knoepfe);

    connect(prufen, &QPushButton::clicked, this, &TFImpBerichtPrufungDlg::BitBtnPrufenClick);
    connect(uebernehmen, &QPushButton::clicked, this, &TFImpBerichtPrufungDlg::BitBtnPrufenUndUbernehmenClick);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    for (QLineEdit* feld : {EdtHaltLenProz, EdtHaltLenMeter})
        connect(feld, &QLineEdit::editingFinished, this, [this, feld] { ToleranzVerlassen(feld); });

    Zeigen(LeseBerichtPruefungOptionen());
    resize(sizeHint());
    RestoreWindowPosition(IniFiles().Fenster, *this, BerichtPruefungSection);
}

void TFImpBerichtPrufungDlg::Zeigen(const TBerichtPruefungOptionen& o)
{
    for (const Schalter& s : PruefSchalter)
        findChild<QCheckBox*>(QString::fromLatin1(s.name))->setChecked(o.*s.member);
    for (const Schalter& s : UebernahmeSchalter)
        findChild<QCheckBox*>(QString::fromLatin1(s.name))->setChecked(o.*s.member);
    for (const Code& code : Codes)
        findChild<QLineEdit*>(QString::fromLatin1(code.name))->setText(o.*code.member);
    cmbPruefMenge->setCurrentIndex(o.cmbPruefmenge);
    cmbBenutzeHaltLange->setCurrentIndex(o.cmbBenutzeHaltLange);
    cmbBefahreneLange->setCurrentIndex(o.cmbBefahreneLange);
    cmbUnerwunscht->setCurrentIndex(o.cmbUnerwunscht);
    cmbHaltungBez->setCurrentIndex(o.cmbHaltungBez);
    cmbSchachtBez->setCurrentIndex(o.cmbSchachtBez);
    EdtHaltLenProz->setText(o.EdtHaltLenProz);
    EdtHaltLenMeter->setText(o.EdtHaltLenMeter);
    cbImportInAnyCase->setChecked(o.cbImportInAnyCase);
}

TBerichtPruefungOptionen TFImpBerichtPrufungDlg::Optionen() const
{
    TBerichtPruefungOptionen o;
    for (const Schalter& s : PruefSchalter)
        o.*s.member = findChild<QCheckBox*>(QString::fromLatin1(s.name))->isChecked();
    for (const Schalter& s : UebernahmeSchalter)
        o.*s.member = findChild<QCheckBox*>(QString::fromLatin1(s.name))->isChecked();
    for (const Code& code : Codes)
        o.*code.member = findChild<QLineEdit*>(QString::fromLatin1(code.name))->text();
    o.cmbPruefmenge = cmbPruefMenge->currentIndex();
    o.cmbBenutzeHaltLange = cmbBenutzeHaltLange->currentIndex();
    o.cmbBefahreneLange = cmbBefahreneLange->currentIndex();
    o.cmbUnerwunscht = cmbUnerwunscht->currentIndex();
    o.cmbHaltungBez = cmbHaltungBez->currentIndex();
    o.cmbSchachtBez = cmbSchachtBez->currentIndex();
    o.EdtHaltLenProz = EdtHaltLenProz->text();
    o.EdtHaltLenMeter = EdtHaltLenMeter->text();
    o.cbImportInAnyCase = cbImportInAnyCase->isChecked();
    return o;
}

void TFImpBerichtPrufungDlg::ToleranzVerlassen(QLineEdit* feld)
{
    try {
        ToleranzWert(feld->text());
    } catch (const AppError& e) {
        ShowInfo(e.message());
        feld->setFocus();
    }
}

void TFImpBerichtPrufungDlg::FensterAuffrischen()
{
    TDMBefahrung& dm = DMBefahrung();
    dm.RefreshZWBerichtBrowse(true);
    dm.RefreshBerichtBrowse(true);
    if (QObject* fenster = Modules().OpenWindow(25))
        if (auto* widget = qobject_cast<QWidget*>(fenster)) {
            widget->showNormal();
            widget->raise();
        }
    if (dm.QryZWTVFehler.Active())
        RefreshQuery(nullptr, dm.QryZWTVFehler, false);
}

void TFImpBerichtPrufungDlg::BitBtnPrufenClick()
{
    const int bericht = DMBefahrung().ZWBerichtId();
    if (bericht <= 0) {
        ShowInfo(T("Kein Bericht zum Prüfen in der Zwischenablage."));
        return;
    }
    try {
        TBerichtPruefung pruefung(Optionen());
        pruefung.CheckStaged(bericht, DMBefahrung().ZWBefahrungId(), false);
        FensterAuffrischen();
        ShowInfo(pruefung.Zusammenfassung());
    } catch (const AppError& e) {
        ShowInfo(e.message());
    }
}

void TFImpBerichtPrufungDlg::BitBtnPrufenUndUbernehmenClick()
{
    try {
        TBerichtPruefung pruefung(Optionen());
        pruefung.PruefenUndUebernehmen(DMBefahrung().ZWBerichtId(), true, [](int id) {
            return DMBefahrung().LocateZWBericht(id) && DMBefahrung().DeleteZWBericht();
        });
        FensterAuffrischen();
    } catch (const AppError& e) {
        ShowInfo(e.message());
    }
}

void TFImpBerichtPrufungDlg::done(int result)
{
    SaveWindowPosition(IniFiles().Fenster, *this, BerichtPruefungSection);
    try {
        SchreibeBerichtPruefungOptionen(Optionen());
    } catch (const AppError& e) {
        ShowInfo(e.message());
    }
    QDialog::done(result);
}

void BerichtPruefungOeffnen(QWidget* parent)
{
    TFImpBerichtPrufungDlg dialog(parent);
    dialog.exec();
}
