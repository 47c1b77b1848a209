#include "import/ImportDlg.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/InternalEditor.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "import/ADFDefinition.h"
#include "import/AsciiDump.h"
#include "import/ImportFormate.h"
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
#include <QSpinBox>
#include <QStackedWidget>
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

TFImportDlg::TFImportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FImportDlg"));
    setWindowTitle(Translate(QStringLiteral("Import")));
    auto* layout = new QVBoxLayout(this);

    auto* kopf = new QFormLayout;
    cmbFormat = new QComboBox(this);
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    for (const TImportFormat& f : ImportFormate())
        cmbFormat->addItem(f.item);
    kopf->addRow(Translate(QStringLiteral("Format:")), cmbFormat);
    auto* dateiZeile = new QHBoxLayout;
    EdtDatei = new QLineEdit(this);
    EdtDatei->setObjectName(QStringLiteral("EdtDatei"));
    EdtDatei->setMinimumWidth(420);
    BitBtnDurchsuchen = new QToolButton(this);
    BitBtnDurchsuchen->setObjectName(QStringLiteral("BitBtnDurchsuchen"));
    BitBtnDurchsuchen->setText(Translate(QStringLiteral("Datei auswählen")));
    SBtnDateiInEditorLaden = new QToolButton(this);
    SBtnDateiInEditorLaden->setObjectName(QStringLiteral("SBtnDateiInEditorLaden"));
    SBtnDateiInEditorLaden->setText(Translate(QStringLiteral("Datei bearbeiten")));
    dateiZeile->addWidget(EdtDatei, 1);
    dateiZeile->addWidget(BitBtnDurchsuchen);
    dateiZeile->addWidget(SBtnDateiInEditorLaden);
    kopf->addRow(Translate(QStringLiteral("Datei:")), dateiZeile);
    layout->addLayout(kopf);

    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    for (const TImportSeite& s : ImportSeiten())
        m_seiten[s.name] = Seiten->addWidget(BaueSeite(s));
    layout->addWidget(Seiten, 1);

    LabHinweis = new QLabel(this);
    LabHinweis->setObjectName(QStringLiteral("LabHinweis"));
    LabHinweis->setWordWrap(true);
    layout->addWidget(LabHinweis);

    auto* knoepfe = new QHBoxLayout;
    BitBtnErneutEinlesen = new QPushButton(Translate(QStringLiteral("Dateiinfo auslesen")), this);
    BitBtnErneutEinlesen->setObjectName(QStringLiteral("BitBtnErneutEinlesen"));
    BitBtnImport = new QPushButton(Translate(QStringLiteral("&Importieren")), this);
    BitBtnImport->setObjectName(QStringLiteral("BitBtnImport"));
    BitBtnEnde = new QPushButton(Translate(QStringLiteral("&Beenden")), this);
    BitBtnEnde->setObjectName(QStringLiteral("BitBtnEnde"));
    knoepfe->addWidget(BitBtnErneutEinlesen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtnImport);
    knoepfe->addWidget(BitBtnEnde);
    layout->addLayout(knoepfe);

    connect(cmbFormat, &QComboBox::activated, this, [this] { cmbFormatChange(); });
    connect(BitBtnDurchsuchen, &QToolButton::clicked, this, [this] { BitBtnDurchsuchenClick(); });
    connect(SBtnDateiInEditorLaden, &QToolButton::clicked, this, [this] { SBtnDateiInEditorLadenClick(); });
    connect(BitBtnErneutEinlesen, &QPushButton::clicked, this, [this] { BitBtnErneutEinlesenClick(); });
    connect(BitBtnImport, &QPushButton::clicked, this, [this] { BitBtnImportClick(); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { BitBtnEndeClick(); });
}

TFImportDlg::~TFImportDlg() = default;

QWidget* TFImportDlg::BaueSeite(const TImportSeite& seite)
{
    auto* page = new QWidget(this);
    page->setObjectName(seite.name);
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox(Translate(QStringLiteral("Optionen")), page);
    auto* form = new QFormLayout(box);
    for (const TImportOption& o : seite.optionen) {
        QWidget* w = nullptr;
        switch (o.art) {
        case TImportOption::Art::Schalter: {
            auto* cb = new QCheckBox(Translate(o.caption), box);
            form->addRow(cb);
            w = cb;
            break;
        }
        case TImportOption::Art::Zahl: {
            auto* sp = new QSpinBox(box);
            sp->setRange(o.min, o.max);
            form->addRow(Translate(o.caption), sp);
            w = sp;
            break;
        }
        case TImportOption::Art::Text:
        case TImportOption::Art::Anzeige: {
            auto* e = new QLineEdit(box);
            e->setReadOnly(o.art == TImportOption::Art::Anzeige);
            form->addRow(Translate(o.caption), e);
            w = e;
            break;
        }
        }
        w->setObjectName(o.name);
        m_controls[o.name] = w;
    }
    if (seite.optionen.empty())
        form->addRow(new QLabel(Translate(QStringLiteral("Dieses Format hat keine Optionen.")), box));
    layout->addWidget(box);
    if (seite.name == QLatin1String("TabADF")) {
        sgADFFelder = new QTableWidget(0, int(ADFSpalten.size()), page);
        sgADFFelder->setObjectName(QStringLiteral("sgADFFelder"));
        sgADFFelder->setHorizontalHeaderLabels(ADFSpalten);
        sgADFFelder->setEditTriggers(QAbstractItemView::NoEditTriggers);
        sgADFFelder->verticalHeader()->hide();
        sgADFFelder->setMinimumHeight(160);
        sgADFFelder->setMinimumWidth(860);
        layout->addWidget(sgADFFelder, 1);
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

void TFImportDlg::WerteSetzen(const TImportWerte& werte)
{
    for (const auto& [name, wert] : werte) {
        QWidget* w = Control(name);
        if (auto* cb = qobject_cast<QCheckBox*>(w))
            cb->setChecked(wert.toInt() != 0);
        else if (auto* sp = qobject_cast<QSpinBox*>(w))
            sp->setValue(wert.toInt());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(wert);
    }
}

TImportWerte TFImportDlg::Werte() const
{
    TImportWerte werte;
    for (const auto& [name, w] : m_controls) {
        if (auto* cb = qobject_cast<QCheckBox*>(w))
            werte[name] = cb->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* sp = qobject_cast<QSpinBox*>(w))
            werte[name] = QString::number(sp->value());
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            werte[name] = e->text();
    }
    return werte;
}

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
        case 3:
            ADFKopfLesen();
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
        if (!ImportBestaetigen(*format, Datei()))
            return;
        LetzteImportDateiSpeichern(format->index, Datei());
        ImportAusfuehren(*format, Datei(), ImportOptionenFuer(format->index, Werte()));
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler beim Import.")) + e.message());
        ShowStatus(QStringLiteral("Import beendet."), 1);
        LogFinish();
    }
    RefreshAllBrowseWindows();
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
