#include "import/ImportDlg.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/InternalEditor.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "import/ADFDefinition.h"
#include "import/AsciiDump.h"
#include "import/ISYBAUKopf.h"
#include "import/ImportFormate.h"
#include "import/KrahlImport.h"
#include "import/RehmDatImport.h"
#include "import/ImportSeitenBau.h"
#include "import/MKWImport.h"
#include "import/TKVImport.h"
#include "records/StdGridWin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Sektion = QStringLiteral("IMPORT");

const QStringList ADFSpalten{QStringLiteral("Tabelle"), QStringLiteral("Feldname"), QStringLiteral("Bezugsfeld"),
                             QStringLiteral("Anfang"), QStringLiteral("Länge"), QStringLiteral("Auswahltabelle"),
                             QStringLiteral("ist Listenfeld ?"), QStringLiteral("Festwert"), QStringLiteral("Feldtyp"),
                             QStringLiteral("HauptTabelleIDFeld"), QStringLiteral("Präfix"), QStringLiteral("Postfix"),
                             QStringLiteral("Symbol für unbekannt")};

QStringList ADFZellen(const TADFFeld& f)
{
    return {f.tabelle, f.name, f.idFeld, f.anfang, f.laenge, f.tabelleListe, f.istListe, f.festwert,
            f.typ, f.hauptTabelleIDFeld, f.praefix, f.postfix, f.unbekannt};
}

} // namespace

TFImportDlg::TFImportDlg(QWidget* parent)
    : QDialog(parent), m_krahl(std::make_unique<TKrahlImport>(false)),
      m_rehm(std::make_unique<TRehmDatImport>(TRehmDatImport::Art::REHM)),
      m_dat(std::make_unique<TRehmDatImport>(TRehmDatImport::Art::DAT))
{
    setObjectName(QStringLiteral("FImportDlg"));
    setWindowTitle(Translate(QStringLiteral("Import")));
    QStringList formate;
    for (const TImportFormat& f : ImportFormate())
        formate << f.item;
    TImportRahmen rahmen = ImportRahmenBauen(this, formate, QStringLiteral("Datei auswählen"), ImportSeiten(),
                                             [this](const TImportSeite& s) { return BaueSeite(s); }, true);
    cmbFormat = rahmen.cmbFormat;
    EdtDatei = rahmen.EdtDatei;
    BitBtnDurchsuchen = rahmen.BitBtnDurchsuchen;
    SBtnDateiInEditorLaden = rahmen.SBtnDateiInEditorLaden;
    Seiten = rahmen.Seiten;
    m_seiten = std::move(rahmen.seiten);
    LabHinweis = rahmen.LabHinweis;
    BitBtnErneutEinlesen = rahmen.BitBtnErneutEinlesen;
    BitBtnImport = rahmen.BitBtnImport;
    BitBtnEnde = rahmen.BitBtnEnde;

    connect(cmbFormat, &QComboBox::activated, this, [this] { cmbFormatChange(); });
    connect(BitBtnDurchsuchen, &QToolButton::clicked, this, [this] { BitBtnDurchsuchenClick(); });
    connect(SBtnDateiInEditorLaden, &QToolButton::clicked, this, [this] { SBtnDateiInEditorLadenClick(); });
    connect(BitBtnErneutEinlesen, &QPushButton::clicked, this, [this] { BitBtnErneutEinlesenClick(); });
    connect(BitBtnImport, &QPushButton::clicked, this, [this] { BitBtnImportClick(); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { BitBtnEndeClick(); });
}

TFImportDlg::~TFImportDlg() = default;

QTableView* TFImportDlg::Gitter(QWidget* page, const char* name, QAbstractItemModel* model)
{
    auto* view = new QTableView(page);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setMinimumHeight(220);
    view->setMinimumWidth(860);
    connect(model, &QAbstractItemModel::modelReset, view, [view] { view->resizeColumnsToContents(); });
    return view;
}

QWidget* TFImportDlg::BaueSeite(const TImportSeite& seite)
{
    auto* page = new QWidget(this);
    page->setObjectName(seite.name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ImportGruppenBauen(seite.optionen, page, m_controls));
    for (const TImportOption& o : seite.optionen) {
        if (o.art == TImportOption::Art::Knopf)
            connect(qobject_cast<QPushButton*>(m_controls[o.name]), &QPushButton::clicked, this,
                    [this, name = o.name] { KnopfClick(name); });
    }
    if (seite.name == QLatin1String("TabADF")) {
        sgADFFelder = new QTableWidget(0, int(ADFSpalten.size()), page);
        sgADFFelder->setObjectName(QStringLiteral("sgADFFelder"));
        sgADFFelder->setHorizontalHeaderLabels(ADFSpalten);
        sgADFFelder->setEditTriggers(QAbstractItemView::NoEditTriggers);
        sgADFFelder->verticalHeader()->hide();
        sgADFFelder->setMinimumHeight(160);
        sgADFFelder->setMinimumWidth(860);
        layout->addWidget(sgADFFelder, 1);
    } else if (seite.name == QLatin1String("TabKrahl")) {
        sgKrahl = Gitter(page, "sgKrahl", &m_krahl->Gitter());
        layout->addWidget(sgKrahl, 1);
    } else if (seite.name == QLatin1String("TabREHM")) {
        sgREHM = Gitter(page, "sgREHM", &m_rehm->Gitter());
        layout->addWidget(sgREHM, 1);
    } else if (seite.name == QLatin1String("TabDAT")) {
        sgDAT = Gitter(page, "sgDAT", &m_dat->Gitter());
        layout->addWidget(sgDAT, 1);
    } else {
        layout->addStretch(1);
    }
    return page;
}

QWidget* TFImportDlg::Control(const QString& name) const
{
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

void TFImportDlg::WerteSetzen(const TImportWerte& werte) { ImportWerteSetzen(m_controls, werte); }

TImportWerte TFImportDlg::Werte() const { return ImportWerteAuslesen(m_controls); }

void TFImportDlg::AnzeigeSetzen(const QString& name, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(Control(name)))
        e->setText(text);
}

int TFImportDlg::FormatIndex() const { return cmbFormat->currentIndex(); }
QString TFImportDlg::Datei() const { return EdtDatei->text().trimmed(); }
void TFImportDlg::SetDatei(const QString& datei) { EdtDatei->setText(datei); }

void TFImportDlg::Oeffnen(const QString& formatName, const QString& uebergebeneDatei)
{
    const TImportFormat* format = ImportFormatByName(formatName);
    if (!format)
        ShowInfo(QStringLiteral("interner fehler 838"));
    else
        cmbFormat->setCurrentIndex(format->index);
    WerteSetzen(ImportWerteLaden());
    RestoreWindowPosition(IniFiles().Fenster, *this, Sektion);
    m_geoeffnet = true;
    cmbFormatChange();
    if (!uebergebeneDatei.isEmpty()) {
        SetDatei(uebergebeneDatei);
        BitBtnErneutEinlesenClick();
    }
}

void TFImportDlg::ImportKnopfSetzen()
{
    const TImportFormat* format = ImportFormatByIndex(FormatIndex());
    const bool vorhanden = format && ImportRoutineVorhanden(format->index);
    BitBtnImport->setEnabled(vorhanden);
    const QString grund = vorhanden || !format ? QString() : ImportNichtVorhandenText(*format);
    BitBtnImport->setToolTip(grund);
    LabHinweis->setText(grund);
    LabHinweis->setVisible(!grund.isEmpty());
}

void TFImportDlg::cmbFormatChange()
{
    Seiten->setCurrentIndex(m_seiten[ImportSeiteFuer(FormatIndex()).name]);
    ImportKnopfSetzen();
    SetDatei(LetzteImportDatei(FormatIndex()));
    BitBtnErneutEinlesenClick();
}

void TFImportDlg::BitBtnDurchsuchenClick()
{
    const TImportFormat* format = ImportFormatByIndex(FormatIndex());
    if (!format)
        return;
    const QString filter = Translate(QStringLiteral("Importdateien")) + QStringLiteral(" (*.") + format->extension +
                           QStringLiteral(" *.") + format->extension.toLower() + QStringLiteral(");;") +
                           Translate(QStringLiteral("alle Dateien")) + QStringLiteral(" (*)");
    const QString datei = QFileDialog::getOpenFileName(this, Translate(QStringLiteral("Importdatei auswählen")),
                                                       QFileInfo(Datei()).absolutePath(), filter);
    if (datei.isEmpty())
        return;
    SetDatei(datei);
    BitBtnErneutEinlesenClick();
}

void TFImportDlg::ADFKopfLesen()
{
    const TADFDefinition d = ADFDefinitionLesen(Datei());
    AnzeigeSetzen(QStringLiteral("EdtADFVersion"), d.version);
    AnzeigeSetzen(QStringLiteral("EdtADFTyp"), d.typ);
    AnzeigeSetzen(QStringLiteral("EdtADFAnmerkung"), d.anmerkung);
    AnzeigeSetzen(QStringLiteral("EdtADFSpaltenTrennzeichen"), d.trennzeichen);
    AnzeigeSetzen(QStringLiteral("EdtADFKommentarzeichen"), d.kommentar);
    sgADFFelder->setRowCount(int(d.felder.size()));
    for (int r = 0; r < int(d.felder.size()); ++r) {
        const QStringList zellen = ADFZellen(d.felder[std::size_t(r)]);
        for (int c = 0; c < zellen.size(); ++c)
            sgADFFelder->setItem(r, c, new QTableWidgetItem(zellen[c]));
    }
    sgADFFelder->resizeColumnsToContents();
    if (!FileExistsNoCase(Datei()))
        return;
    QStringList meldungen = d.meldungen;
    const QString typ = d.typ.toUpper();
    if (!d.tabelle.isEmpty() && (typ == QLatin1String("ADF_NEU") || typ == QLatin1String("ADF_AENDERUNGEN")))
        meldungen += ADFNamenPruefen(d);
    if (!meldungen.isEmpty())
        ShowInfo(meldungen.join(QLatin1Char('\n')));
}

void TFImportDlg::ISYBAUKopfZeigen()
{
    for (const auto& [name, wert] : ISYBAUKopfLesen(Datei()))
        AnzeigeSetzen(name, wert);
}

void TFImportDlg::KrahlLaden()
{
    if (!FileExistsNoCase(Datei())) {
        m_krahl->Gitter().Leeren();
        return;
    }
    const TImportWerte werte = Werte();
    WaitOpen(Translate(QStringLiteral("Lese Datei ins Datenfenster ...")));
    WaitAnimation(QStringLiteral("#FINDFILE"));
    ShowStatus(QStringLiteral("Lese Datei"), 3);
    try {
        m_krahl->Laden(Datei(), werte.at(QStringLiteral("EdtKRAHLKommentarzeichen")),
                       werte.at(QStringLiteral("SEdtKRAHLTrennzeichen")).toInt());
    } catch (...) {
        WaitClose();
        throw;
    }
    WaitClose();
    ShowInfo(KrahlGeladenText(Datei()));
}

void TFImportDlg::TKVKopfLesen()
{
    const bool vorhanden = FileExistsNoCase(Datei());
    const int version = TKVVersion(Datei());
    AnzeigeSetzen(QStringLiteral("EdtTKVVersion"), vorhanden ? TKVVersionText(version) : QStringLiteral("?"));
    if (auto* cb = qobject_cast<QCheckBox*>(Control(QStringLiteral("cbTKVVersionUnterstutzt"))))
        cb->setChecked(vorhanden && TKVVersionUnterstuetzt(version));
}

void TFImportDlg::BitBtnErneutEinlesenClick()
{
    try {
        switch (FormatIndex()) {
        case 0: {
            const TDumpKopf kopf = DumpKopfLesen(Datei());
            AnzeigeSetzen(QStringLiteral("EdtASCIIVersion"), kopf.version);
            AnzeigeSetzen(QStringLiteral("EdtASCIIAnmerkung"), kopf.anmerkung);
            break;
        }
        case 2:
            TKVKopfLesen();
            break;
        case 3:
            ADFKopfLesen();
            break;
        case 4:
        case 7:
            ISYBAUKopfZeigen();
            break;
        case 5:
        case 6: {
            TRehmDatImport& routine = FormatIndex() == 5 ? *m_rehm : *m_dat;
            if (FileExistsNoCase(Datei()))
                routine.Lesen(Datei());
            else
                routine.Gitter().Leeren();
            break;
        }
        case 8:
            KrahlLaden();
            break;
        default:
            break;
        }
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

void TFImportDlg::SBtnDateiInEditorLadenClick()
{
    if (!Datei().isEmpty())
        OpenInternalEditor(Datei());
}

void TFImportDlg::BitBtnImportClick()
{
    if (!m_geoeffnet)
        throw AppError(QStringLiteral("interner Fehler 46"));
    const TImportFormat* format = ImportFormatByIndex(FormatIndex());
    if (!format)
        return;
    try {
        if (format->index == 8 && FileExistsNoCase(Datei()) && m_krahl->Gitter().Zeilen() == 0) {
            ShowInfo(QStringLiteral("Bitte wählen Sie zuerst die Option [Dateiinfo auslesen] an."));
            return;
        }
        if (!ImportBestaetigen(*format, Datei()))
            return;
        LetzteImportDateiSpeichern(format->index, Datei());
        const TImportOptionen optionen = ImportOptionenFuer(format->index, Werte());
        // The grid formats run the routine whose grid the page shows.
        TImportRoutine* routine = format->index == 8   ? static_cast<TImportRoutine*>(m_krahl.get())
                                  : format->index == 5 ? m_rehm.get()
                                  : format->index == 6 ? m_dat.get()
                                                       : nullptr;
        if (routine)
            ImportAusfuehren(*routine, Datei(), optionen);
        else
            ImportAusfuehren(*format, Datei(), optionen);
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler beim Import.")) + e.message());
        ShowStatus(QStringLiteral("Import beendet."), 1);
        LogFinish();
    }
    RefreshAllBrowseWindows();
}

void TFImportDlg::KnopfClick(const QString& name)
{
    if (name == QLatin1String("BitBtnMKWSchachtbezKontrollieren"))
        MKWSchachtbezKontrollieren(Datei(), ImportOptionenFuer(FormatIndex(), Werte()));
}

void TFImportDlg::Speichern()
{
    if (m_gespeichert || !m_geoeffnet)
        return;
    m_gespeichert = true;
    ImportWerteSpeichern(Werte());
    SaveWindowPosition(IniFiles().Fenster, *this, Sektion);
}

void TFImportDlg::BitBtnEndeClick()
{
    Speichern();
    accept();
}

void TFImportDlg::closeEvent(QCloseEvent* event)
{
    Speichern();
    QDialog::closeEvent(event);
}
