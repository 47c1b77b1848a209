/*
 * Builds the non-modal options window from eight tab pages and binds each control to one option
 * through helper builders. Each builder registers a reader that copies the option into its
 * control, and connects the control's change signal to write back into the options. m_reading
 * keeps those reads from writing back, so edits change the options at once. Speichern validates
 * and saves them, Abbrechen reloads them from the files, and Anwenden only validates and applies.
 * File and folder choosers go through replaceable callbacks.
 */
#include "shell/Optionen.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FontText.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "export/GpkgExport.h"
#include "shell/OptionenPruefung.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString PositionSection = QStringLiteral("FOptionen_STD");

} // namespace

TFOptionen::TFOptionen(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FOptionen"));
    setWindowTitle(Translate(QStringLiteral("Optionen")));
    setModal(false);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    setFont(font);

    // Routing the dialogs through these members lets the file and folder choice be replaced
    // without touching the buttons.
    chooseFile = [this](const QString& title, const QString& filter, const QString& start) {
        return QFileDialog::getOpenFileName(this, title, start, filter);
    };
    chooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start);
    };

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setUsesScrollButtons(false);
    // ShowPage and EingabenGueltig use Seite values as tab indexes, so the order here decides
    // which page they open.
    const std::pair<const char*, QWidget*> pages[] = {
        {"Allgemein", BuildAllgemein()},           {"Datenbank", BuildDatenbank()},
        {"Programmablauf", BuildProgrammablauf()}, {"Import/Export", BuildImportExport()},
        {"Zusatzmodule", BuildZusatzmodule()},     {"digitale Fotos", BuildFotos()},
        {"GIS", BuildGIS()},                       {"Gewährleistungen", BuildGewaehrleistungen()},
    };
    for (const auto& [caption, page] : pages)
        PageControl->addTab(page, Translate(QString::fromUtf8(caption)));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::tuple<const char*, const char*, void (TFOptionen::*)()> actions[] = {
        {"BitBtnSpeichern", "&Speichern", &TFOptionen::SpeichernClick},
        {"BitBtnAbbrechen", "&Abbrechen", &TFOptionen::AbbrechenClick},
        {"BitBtnAnwenden", "An&wenden", &TFOptionen::AnwendenClick},
    };
    for (const auto& [name, caption, handler] : actions) {
        auto* button = new QPushButton(Translate(QString::fromUtf8(caption)), this);
        button->setObjectName(QString::fromLatin1(name));
        // Each button calls its member handler through the pointer in the table.
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);

    // The controls are filled before the first show, and adjustSize then fits the window to the
    // filled pages.
    ReadOptions();
    adjustSize();
    RestoreWindowPosition(IniFiles().Fenster, *this, PositionSection);
}

void TFOptionen::ShowPage(Seite page)
{
    PageControl->setCurrentIndex(int(page));
    // The controls are refreshed each time the window opens, since the options may have changed
    // while it was hidden.
    ReadOptions();
    show();
    raise();
    activateWindow();
}

void TFOptionen::ReadOptions()
{
    // While reading, the controls' change signals still fire but do not write back into the
    // options.
    m_reading = true;
    for (const auto& read : m_readers)
        read();
    m_reading = false;
    // This is set after the readers, so it follows the option value just read.
    IMPPRAEFIXSTELLEN->setEnabled(Options().IMPPRAEFIXERSTELLEN);
    FillStandardPlans(Options().STDGISPLAN);
    ShowGraphicsPage();
    RefreshMegaCadLabel();
}

void TFOptionen::Apply()
{
    // OnApply is optional; without it, Apply only refreshes the label.
    RefreshMegaCadLabel();
    if (OnApply)
        OnApply();
}

bool TFOptionen::EingabenGueltig()
{
    // Only the EPSG code is checked, and an empty message means it is valid. On error, the GIS
    // page and the field are brought to the front.
    const QString fehler = EpsgCodeFehler(Options().EPSGCode);
    if (fehler.isEmpty())
        return true;
    ShowInfo(fehler);
    PageControl->setCurrentIndex(GIS);
    EPSGCode->setFocus();
    return false;
}

void TFOptionen::SpeichernClick()
{
    if (!EingabenGueltig())
        return;
    // The controls have already changed the options, so this writes the options as the controls
    // left them.
    SaveOptions(IniFiles().Optionen, IniFiles().System);
    Apply();
    hide();
}

void TFOptionen::AbbrechenClick()
{
    // Cancel undoes the edits by reloading the options from the files, then refreshes the controls
    // and applies the reloaded state.
    LoadOptions(IniFiles().Optionen, IniFiles().System);
    ReadOptions();
    Apply();
    hide();
}

void TFOptionen::AnwendenClick()
{
    if (EingabenGueltig())
        Apply();
}

// Closing hides the window as well.
void TFOptionen::hideEvent(QHideEvent* event)
{
    // The position is saved on every hide, so Speichern, Abbrechen and closing all keep it.
    SaveWindowPosition(IniFiles().Fenster, *this, PositionSection);
    QDialog::hideEvent(event);
}

QCheckBox* TFOptionen::Check(QWidget* parent, const QString& name, const QString& caption, Zugriff<bool> option)
{
    auto* box = new QCheckBox(Translate(caption), parent);
    box->setObjectName(name);
    // option() yields the option as an assignable value; the reader pushes that value into the
    // box, and the toggle handler writes it back.
    m_readers.push_back([box, option] { box->setChecked(option()); });
    connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
        if (!m_reading)
            option() = on;
    });
    return box;
}

QSpinBox* TFOptionen::Spin(QWidget* parent, const QString& name, Zugriff<int> option, int minimum, int maximum,
                           const QString& suffix)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    if (!suffix.isEmpty())
        spin->setSuffix(QLatin1Char(' ') + Translate(suffix));
    m_readers.push_back([spin, option] { spin->setValue(option()); });
    // The spin box range also bounds what can be written back into the option.
    connect(spin, &QSpinBox::valueChanged, this, [this, option](int value) {
        if (!m_reading)
            option() = value;
    });
    return spin;
}

QLineEdit* TFOptionen::Edit(QWidget* parent, const QString& name, Zugriff<QString> option)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    m_readers.push_back([edit, option] { edit->setText(option()); });
    connect(edit, &QLineEdit::textChanged, this, [this, option](const QString& text) {
        if (!m_reading)
            option() = text;
    });
    return edit;
}

QWidget* TFOptionen::FileField(QWidget* parent, const QString& name, Zugriff<QString> option, const QString& title,
                               const QString& filter)
{
    auto* field = new QWidget(parent);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = Edit(field, name, option);
    edit->setMinimumWidth(320);
    auto* button = new QPushButton(Translate(QStringLiteral("&Durchsuchen")), field);
    button->setObjectName(QStringLiteral("BitBtn") + name);
    row->addWidget(edit, 1);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, edit, title, filter] {
        // A cancelled dialog returns an empty name and leaves the field unchanged. Otherwise
        // setText stores the choice through the edit's own binding.
        const QString chosen = chooseFile(Translate(title), DialogFilter(Translate(filter)), edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    return field;
}

QWidget* TFOptionen::FolderField(QWidget* parent, const QString& name, Zugriff<QString> option, bool trailingSlash,
                                 bool relativeToMegaCad)
{
    auto* field = new QWidget(parent);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = Edit(field, name, option);
    edit->setMinimumWidth(320);
    auto* button = new QPushButton(Translate(QStringLiteral("&Durchsuchen")), field);
    button->setObjectName(QStringLiteral("BitBtn") + name);
    row->addWidget(edit, 1);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, edit, trailingSlash, relativeToMegaCad] {
        // For folders relative to the one MegaCadFolder returns, the dialog starts at that base
        // plus the field, and the choice is stored relative to the base.
        const QString base = relativeToMegaCad ? MegaCadFolder(Options()) : QString();
        QString chosen = chooseFolder(Translate(QStringLiteral("Verzeichnis auswählen")), base + edit->text());
        if (chosen.isEmpty())
            return;
        if (relativeToMegaCad) {
            QString relative;
            // A folder that RelativeFolder cannot express relative to the base is refused with a
            // message.
            if (!RelativeFolder(base, chosen, relative)) {
                ShowInfo(QStringLiteral("Fehler: ungültiger Pfad."));
                return;
            }
            chosen = relative;
        }
        // Example: choosing 'Daten' with trailingSlash stores 'Daten/'.
        if (trailingSlash && !chosen.endsWith(QLatin1Char('/')))
            chosen += QLatin1Char('/');
        edit->setText(chosen);
    });
    return field;
}

QPushButton* TFOptionen::FontButton(QWidget* parent, const QString& name, const QString& caption,
                                    Zugriff<QString> option)
{
    auto* button = new QPushButton(Translate(caption), parent);
    button->setObjectName(name);
    // The button shows its font.
    m_readers.push_back([button, option] {
        FontDescription font;
        TextToFont(option(), font);
        button->setFont(ToQFont(font));
    });
    connect(button, &QPushButton::clicked, this, [this, button, option] {
        FontDescription font;
        TextToFont(option(), font);
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), this);
        if (!ok)
            return;
        // The colour is kept from the stored description, because the font dialog does not choose
        // one.
        option() = FontToText(FromQFont(chosen, font.colour));
        button->setFont(chosen);
    });
    return button;
}

void TFOptionen::RefreshMegaCadLabel()
{
    LabMegaCAD->setText(Translate(QStringLiteral("Megacad: ")) + MegaCadFolder(Options()));
}

void TFOptionen::ShowGraphicsPage()
{
    // 0 keine and 2 AutoCAD have no settings page.
    static const int pageOf[] = {-1, 0, -1, 1, 2, 3};
    const int choice = Options().GrafikAnkopplung;
    // Example: GrafikAnkopplung 3 shows m_graphicsPages[1]; 0, 2 or a value outside 0 to 5 hides
    // every page.
    const int shown = choice >= 0 && choice < 6 ? pageOf[choice] : -1;
    for (std::size_t i = 0; i < m_graphicsPages.size(); ++i)
        m_graphicsPages[i]->setVisible(int(i) == shown);
}

void TFOptionen::InstallationPruefenClick()
{
    try {
        // WaitClose runs both on success and on AppError, so the wait message does not stay open
        // after such an error.
        WaitOpen(QStringLiteral("Prüfe MegaCAD Installation ..."));
        const QString report = CheckMegaCadInstallation(Options());
        WaitClose();
        ShowInfo(report.isEmpty() ? QStringLiteral("Prüfung erfolgreich abgeschlossen. Alles Ok.") : report);
    } catch (const AppError& e) {
        WaitClose();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

void TFOptionen::FillStandardPlans(const QString& plan)
{
    // The previous flag is restored rather than cleared, because this also runs inside
    // ReadOptions. While the box is cleared and refilled, its change signals count as reading.
    const bool reading = m_reading;
    m_reading = true;
    cmbStandardplan->clear();
    cmbStandardplan->addItems(StandardPlanFiles(Dirs().ProjectPlanDir));
    // The match ignores case; a plan that is not in the folder gives index -1 and an empty
    // selection.
    cmbStandardplan->setCurrentIndex(cmbStandardplan->findText(plan, Qt::MatchFixedString));
    m_reading = reading;
}

void TFOptionen::RefreshStandardPlans()
{
    // With an empty box the plan is read from the options file, defaulting to Bestand.Prt;
    // otherwise the current selection survives the refill.
    const QString plan = cmbStandardplan->count() > 0
                             ? cmbStandardplan->currentText()
                             : ReadString(QStringLiteral("OPTION_MEGACAD"), QStringLiteral("STDGISPLAN"),
                                          IniFiles().Optionen, QStringLiteral("Bestand.Prt"));
    FillStandardPlans(plan);
}

void TFOptionen::SetTriasTests(std::function<void(bool)> manholes, std::function<void(bool)> sections)
{
    m_triasManholes = std::move(manholes);
    m_triasSections = std::move(sections);
    // Each test button is enabled only when a callback was given for it.
    BitBtnZeichneSchaechte->setEnabled(bool(m_triasManholes));
    BitBtnZeichneHaltungen->setEnabled(bool(m_triasSections));
}
