/*
 * Shows a statistic as a bar chart in its own top-level window, which is deleted when it closes.
 * StatistikLesen reads the values for the chosen sum field and grouping, and they are kept whole
 * in m_werte. ChartZeigen takes the page m_seite, of SEdtProSeite values, from them and fills the
 * chart. So paging, page size and the view switches redraw without reading again. Changing the sum
 * field or the grouping rebuilds through Neuaufbau and returns to page 0. The window position is
 * restored in the constructor and saved in closeEvent.
 */
#include "inventory/Statistik.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/TextFiles.h"
#include "base/WidgetSettings.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Settings section for the window position.
const QString Section = QStringLiteral("STATISTIK");

// A combo box that sizes itself to its widest entry and shows the hint as its tool tip.
QComboBox* Box(QWidget* parent, const char* name, const QStringList& items, const QString& hint)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setToolTip(hint);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

// Opens with sum field 0 and grouping 0. A read error at this point only beeps, and the chart is
// drawn from whatever m_werte holds.
TFStatistik::TFStatistik(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FStatistik"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Translate(QStringLiteral("Statistik")));
    // Start folder for saving files. Each file saved replaces it with that file's folder.
    m_ordner = Dirs().ProgramDir;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tastenleiste = new QToolBar(this);
    Tastenleiste->setObjectName(QStringLiteral("Tastenleiste"));
    Tastenleiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(Tastenleiste);

    cmbSumme = Box(this, "cmbSumme", StatistikSummenfelder(), Translate(QStringLiteral("Feld zur Summierung")));
    cmbGruppierung =
        Box(this, "cmbGruppierung", StatistikGruppierungen(), Translate(QStringLiteral("Feld zur Gruppierung")));
    // Only one chart type is offered.
    cmbTyp = Box(this, "cmbTyp", {Translate(QStringLiteral("Balkengrafik"))}, QString());
    // The boxes and the page size in a row of their own above the buttons.
    auto* auswahl = new QToolBar(this);
    auswahl->setObjectName(QStringLiteral("Auswahlleiste"));
    // Inserted at 0, so this row sits above the button bar that was added first.
    layout->insertWidget(0, auswahl);
    auswahl->addWidget(cmbSumme);
    auswahl->addWidget(cmbGruppierung);
    auswahl->addWidget(cmbTyp);
    auswahl->addSeparator();

    // Adds a translated action to the button bar and connects it; the handler is moved into the
    // connection.
    const auto aktion = [this](const char* name, const QString& text, std::function<void()> handler) {
        QAction* a = Tastenleiste->addAction(Translate(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
        return a;
    };
    aktion("MnuDrucken", QStringLiteral("Drucken"), [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            DruckenAuf(printer);
    });
    aktion("MnuTitel", QStringLiteral("Titel ändern"), [this] {
        bool ok = false;
        const QString titel = QInputDialog::getText(this, Translate(QStringLiteral("Titel angeben")),
                                                    Translate(QStringLiteral("Titel:")), QLineEdit::Normal,
                                                    m_ansicht.titel, &ok);
        if (ok)
            SetTitel(titel);
    });
    aktion("MnuKopieren", QStringLiteral("In die Zwischenablage kopieren"),
           [this] { QApplication::clipboard()->setPixmap(ChartView->grab()); });
    aktion("MnuSpeichern", QStringLiteral("Als Datei speichern"), [this] {
        QString name;
        // When GetNewFileNumber returns false, no dialog opens and nothing is saved. Otherwise its
        // name is proposed in the dialog.
        if (!GetNewFileNumber(m_ordner, QStringLiteral("Export"), QStringLiteral("SVG"), name))
            return;
        QFileDialog dialog(this, Translate(QStringLiteral("Grafik speichern")), name,
                           Translate(QStringLiteral("SVG-Grafik (*.svg);;PNG-Bild (*.png);;alle Dateien (*.*)")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("SVG"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString datei = dialog.selectedFiles().first();
        // The next save starts in this file's folder.
        m_ordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
        Speichern(datei);
    });
    auto* proSeite = new QLabel(Translate(QStringLiteral("Anzahl Werte pro Seite ( 0 = alle )")) + QLatin1Char(' '), this);
    auswahl->addWidget(proSeite);
    SEdtProSeite = new QSpinBox(this);
    SEdtProSeite->setObjectName(QStringLiteral("SEdtProSeite"));
    // 0 means all values on one page, as the label says.
    SEdtProSeite->setRange(0, 9999);
    auswahl->addWidget(SEdtProSeite);
    for (const auto& [name, text, schritt] : {std::tuple{"MnuVorherigeSeite", "vorherige Seite", -1},
                                              std::tuple{"MnuNaechsteSeite", "nächste Seite", 1}}) {
        QAction* a = auswahl->addAction(Translate(QString::fromUtf8(text)));
        a->setObjectName(QString::fromLatin1(name));
        // Moves by one page. SetSeite clamps the result, so "vorherige Seite" on page 0 stays on
        // page 0.
        connect(a, &QAction::triggered, this, [this, schritt = schritt] { SetSeite(m_seite + schritt); });
    }
    Tastenleiste->addSeparator();
    MnuVerlauf = aktion("MnuVerlauf", QStringLiteral("Hintergrundverlauf"), [this] {
        m_ansicht.verlauf = MnuVerlauf->isChecked();
        ChartZeigen();
    });
    MnuLegende = aktion("MnuLegende", QStringLiteral("Legende ein/ausschalten"), [this] {
        m_ansicht.legende = MnuLegende->isChecked();
        ChartZeigen();
    });
    MnuHints = aktion("MnuHints", QStringLiteral("Hints ein/ausschalten"), [this] {
        m_ansicht.hints = MnuHints->isChecked();
        ChartZeigen();
    });
    // The three view switches are checkable and start from the values in m_ansicht. Each toggle
    // stores its state and redraws.
    for (QAction* a : {MnuVerlauf, MnuLegende, MnuHints})
        a->setCheckable(true);
    MnuVerlauf->setChecked(m_ansicht.verlauf);
    MnuLegende->setChecked(m_ansicht.legende);
    MnuHints->setChecked(m_ansicht.hints);
    aktion("MnuListe", QStringLiteral("Als Liste ausgeben"), [this] { AlsListeClick(); });

    auto* chart = new QChart;
    ChartView = new QChartView(chart, this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(ChartView, 1);

    // Default size; a stored position can replace it.
    resize(1120, 600);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
    // Connected only after the boxes are filled, so setting their first index does not start a
    // rebuild.
    connect(cmbSumme, &QComboBox::currentIndexChanged, this, [this] { Neuaufbau(); });
    connect(cmbGruppierung, &QComboBox::currentIndexChanged, this, [this] { Neuaufbau(); });
    // A new page size goes back to the first page.
    connect(SEdtProSeite, &QSpinBox::valueChanged, this, [this] { SetSeite(0); });
    try {
        m_ansicht.achsenTitel = StatistikAchsenTitel(0);
        m_ansicht.titel = StatistikTitel(0);
        m_werte = StatistikLesen(0, 0);
    } catch (const AppError&) {
        QApplication::beep();
    }
    ChartZeigen();
}

TFStatistik::~TFStatistik() = default;

QChart* TFStatistik::Chart() const { return ChartView->chart(); }

// The titles follow the grouping and are set before the read. After a failed read, the chart shows
// the new titles with no values, and the error is reported.
void TFStatistik::Neuaufbau()
{
    const int gruppierung = cmbGruppierung->currentIndex();
    m_ansicht.achsenTitel = StatistikAchsenTitel(gruppierung);
    m_ansicht.titel = StatistikTitel(gruppierung);
    m_seite = 0;
    try {
        m_werte = StatistikLesen(cmbSumme->currentIndex(), gruppierung);
    } catch (const AppError& e) {
        m_werte.clear();
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
    }
    ChartZeigen();
}

// Number of pages, from StatistikSeiten for the count of values and the page size.
int TFStatistik::Seiten() const { return StatistikSeiten(int(m_werte.size()), SEdtProSeite->value()); }

void TFStatistik::SetSeite(int seite)
{
    // Keeps the page between 0 and Seiten()-1. Example: with 3 pages, a request for page 5 shows
    // page 2.
    m_seite = std::clamp(seite, 0, Seiten() - 1);
    ChartZeigen();
}

void TFStatistik::ChartZeigen()
{
    // Only the current page's values go into the chart, so the click callback gets a bar index
    // within that page.
    StatistikChartFuellen(*Chart(), StatistikSeite(m_werte, SEdtProSeite->value(), m_seite), m_ansicht,
                          [this](int index) { BalkenKlick(index); });
}

// Recomputes the same page slice that ChartZeigen used, so the index maps to the value that was
// clicked. An index outside the page is ignored.
void TFStatistik::BalkenKlick(int index)
{
    const std::vector<TStatistikWert> seite = StatistikSeite(m_werte, SEdtProSeite->value(), m_seite);
    if (index >= 0 && index < int(seite.size()))
        ShowInfo(StatistikKlickText(m_ansicht.achsenTitel, seite[std::size_t(index)]));
}

// Changes only the shown title; the next Neuaufbau replaces it with StatistikTitel again.
void TFStatistik::SetTitel(const QString& titel)
{
    m_ansicht.titel = titel;
    Chart()->setTitle(titel);
}

// Writes every value, not just the current page, as lines to the log window, with the chart title
// as its caption.
void TFStatistik::AlsListeClick()
{
    ShowStatus(Translate(QStringLiteral("Erstelle Liste")), 3);
    LogOpen(Translate(QStringLiteral("bitte warten...")));
    for (const QString& line : StatistikListe(m_ansicht.achsenTitel, m_werte))
        LogAdd(line);
    LogCaption(m_ansicht.titel);
    LogFinish();
    ShowStatus(QString(), 0);
}

void TFStatistik::Speichern(const QString& datei)
{
    try {
        // The chart is saved at the view's current size. An AppError is shown to the user instead
        // of being passed on.
        StatistikBildSpeichern(*Chart(), ChartView->size(), datei);
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message());
    }
}

// Renders the chart view onto the printer chosen in the print dialog.
void TFStatistik::DruckenAuf(QPrinter& printer)
{
    QPainter painter(&printer);
    ChartView->render(&painter);
}

void TFStatistik::closeEvent(QCloseEvent* event)
{
    // Saves the position before the base close handling; because of WA_DeleteOnClose, the window
    // is deleted after it closes.
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    QWidget::closeEvent(event);
}

// Creates and shows a new window on each call. The window deletes itself when it closes, so the
// returned pointer must not be used after that.
TFStatistik* StatistikOeffnen(QWidget* parent)
{
    auto* window = new TFStatistik(parent);
    window->show();
    return window;
}
