/*
 * Dialog for choosing an RTF template, the range and the viewer, which then hands the work to
 * BerichtErstellen. The template list shows the folder chosen by the radio buttons, and
 * SchablonenEinlesen rebuilds it while keeping the selection by name. Settings are read in the
 * constructor under the section chosen by final. They are written back after a successful report
 * and whenever the dialog closes. Documents are opened through the static DokumentOeffner hook and
 * printing goes through the replaceable PrintDialog member, so the dialog itself only produces a
 * file or printed pages.
 */
#include "inspection/TVBerichtRTF_Dlg.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "base/SettingsFiles.h"
#include "base/TextFiles.h"
#include "base/WidgetSettings.h"
#include "inspection/TVBerichtRTF_Util.h"
#include "richtext/RtfTextDocument.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Creates a button with a translated caption and the given object name.
QPushButton* Knopf(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(Translate(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// One opener shared by all dialogs. It stays empty until something assigns it, so every caller
// checks it before calling.
std::function<void(int, const QString&)>& TFTVBerichtRTF_Dlg::DokumentOeffner()
{
    static std::function<void(int, const QString&)> oeffner;
    return oeffner;
}

TFTVBerichtRTF_Dlg::TFTVBerichtRTF_Dlg(bool final, QWidget* parent)
    : QDialog(parent), m_final(final),
      m_section(final ? QStringLiteral("TVBERICHTSAUSGABE") : QStringLiteral("ZWBERICHTSAUSGABE"))
{
    setObjectName(QStringLiteral("FTVBerichtRTF_Dlg"));
    setWindowTitle(Translate(QStringLiteral("TV Berichtsausgabe")));
    // Default print dialog; the printer is set up through it before any page is produced.
    PrintDialog = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    auto* layout = new QVBoxLayout(this);

    auto* schablonen = new QGroupBox(Translate(QStringLiteral("Schablone")), this);
    auto* schablonenLayout = new QVBoxLayout(schablonen);
    auto* ordner = new QHBoxLayout;
    rBtnGlobal = new QRadioButton(Translate(QStringLiteral("globale Schablonen")), schablonen);
    rBtnGlobal->setObjectName(QStringLiteral("rBtnGlobal"));
    rBtnLokal = new QRadioButton(Translate(QStringLiteral("lokale Schablonen")), schablonen);
    rBtnLokal->setObjectName(QStringLiteral("rBtnLokal"));
    ordner->addWidget(rBtnGlobal);
    ordner->addWidget(rBtnLokal);
    ordner->addStretch(1);
    schablonenLayout->addLayout(ordner);
    LBSchablonen = new QListWidget(schablonen);
    LBSchablonen->setObjectName(QStringLiteral("LBSchablonen"));
    LBSchablonen->setMinimumHeight(120);
    schablonenLayout->addWidget(LBSchablonen);
    auto* schablonenKnoepfe = new QHBoxLayout;
    BitBtnSchablonenNeu = Knopf("BitBtnSchablonenNeu", QStringLiteral("Schablonen neu einlesen"), schablonen);
    BitBtnSchabloneBearbeiten = Knopf("BitBtnSchabloneBearbeiten", QStringLiteral("Schablone bearbeiten"), schablonen);
    BitBtnSchabloneKopieren = Knopf("BitBtnSchabloneKopieren", QStringLiteral("nach lokal kopieren"), schablonen);
    schablonenKnoepfe->addWidget(BitBtnSchablonenNeu);
    schablonenKnoepfe->addWidget(BitBtnSchabloneBearbeiten);
    schablonenKnoepfe->addWidget(BitBtnSchabloneKopieren);
    schablonenLayout->addLayout(schablonenKnoepfe);
    layout->addWidget(schablonen, 1);

    auto* form = new QFormLayout;
    cmbBereich = new QComboBox(this);
    cmbBereich->setObjectName(QStringLiteral("cmbBereich"));
    cmbBereich->addItems({Translate(QStringLiteral("aktuelle Befahrung")), Translate(QStringLiteral("ganzen Bericht"))});
    cmbEditor = new QComboBox(this);
    cmbEditor->setObjectName(QStringLiteral("cmbEditor"));
    // The index in this list is the editor number: 0 opens nothing, 1 to 4 are passed to
    // DokumentOeffner, and 5 prints directly.
    for (const char* e : {"kein Editor", "interner Editor", "WordPad", "Dokumentenviewer", "Dokumenteneditor", "direkt drucken"})
        cmbEditor->addItem(Translate(QString::fromUtf8(e)));
    cmbEditor->setToolTip(Translate(QStringLiteral("Editor, mit dem der erstellte Bericht anschließend angezeigt wird")));
    EdtAusgabe = new QLineEdit(this);
    EdtAusgabe->setObjectName(QStringLiteral("EdtAusgabe"));
    EdtAusgabe->setReadOnly(true);
    form->addRow(Translate(QStringLiteral("Bereich:")), cmbBereich);
    form->addRow(Translate(QStringLiteral("Anzeigen mit:")), cmbEditor);
    form->addRow(Translate(QStringLiteral("Ausgabe:")), EdtAusgabe);
    layout->addLayout(form);

    auto* knoepfe = new QHBoxLayout;
    BitBtnStart = Knopf("BitBtnStart", QStringLiteral("Bericht erstellen"), this);
    BitBtnStart->setDefault(true);
    auto* schliessen = Knopf("BitBtnSchliessen", QStringLiteral("&Schließen"), this);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtnStart);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);

    const QString ini = IniFiles().Optionen;
    // Stored indexes are clamped to the list range, so a stored 7 for cmbEditor becomes 5. The
    // defaults are the current run (0) and WordPad (2).
    cmbBereich->setCurrentIndex(std::clamp(ReadInteger(m_section, QStringLiteral("cmbBereich"), ini, 0), 0, 1));
    cmbEditor->setCurrentIndex(std::clamp(ReadInteger(m_section, QStringLiteral("cmbEditor"), ini, 2), 0, 5));
    // Local only when the file has rBtnLokal set and rBtnGlobal cleared; a missing entry falls
    // back to global.
    const bool lokal = ReadBool(m_section, QStringLiteral("rBtnLokal"), ini, false) &&
                       !ReadBool(m_section, QStringLiteral("rBtnGlobal"), ini, true);
    (lokal ? rBtnLokal : rBtnGlobal)->setChecked(true);
    // The toggled signal is connected only further down, so the list is filled here explicitly for
    // the folder chosen just above. It must be filled before the stored template can be found in
    // it.
    SchablonenEinlesen();
    const QList<QListWidgetItem*> letzte =
        LBSchablonen->findItems(ReadString(m_section, QStringLiteral("SCHABLONENDATEI"), ini, QString()), Qt::MatchFixedString);
    if (!letzte.isEmpty())
        LBSchablonen->setCurrentItem(letzte.first());
    else if (LBSchablonen->count() > 0)
        LBSchablonen->setCurrentRow(0);

    // Watching rBtnGlobal alone is enough: the two radio buttons share a parent and exclude each
    // other, so every switch toggles rBtnGlobal.
    connect(rBtnGlobal, &QRadioButton::toggled, this, [this] { SchablonenEinlesen(); });
    connect(BitBtnSchablonenNeu, &QPushButton::clicked, this, [this] { SchablonenEinlesen(); });
    connect(BitBtnSchabloneBearbeiten, &QPushButton::clicked, this, [this] { BitBtnSchabloneBearbeitenClick(); });
    connect(BitBtnSchabloneKopieren, &QPushButton::clicked, this, [this] { BitBtnSchabloneKopierenClick(); });
    connect(BitBtnStart, &QPushButton::clicked, this, [this] { BitBtnStartClick(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // Double-clicking a template starts the report just like the start button.
    connect(LBSchablonen, &QListWidget::itemDoubleClicked, this, [this] { BitBtnStartClick(); });
    resize(520, 420);
    // A saved position, if there is one, overrides the default size set just before.
    RestoreWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
}

QString TFTVBerichtRTF_Dlg::Ordner(bool lokal) const
{
    // Schablone appends file names straight onto these folders, so they are expected to end with a
    // separator.
    return lokal ? Dirs().LocalTemplateDir : Dirs().GlobalTemplateDir;
}

QString TFTVBerichtRTF_Dlg::Schablone() const
{
    const QListWidgetItem* item = LBSchablonen->currentItem();
    // Empty when nothing is selected, which every caller treats as having no template.
    return item ? Ordner(rBtnLokal->isChecked()) + item->text() : QString();
}

void TFTVBerichtRTF_Dlg::SchablonenEinlesen()
{
    // The selected name is remembered before clearing, so a template of the same name stays
    // selected after a reread or a folder switch.
    const QString current = LBSchablonen->currentItem() ? LBSchablonen->currentItem()->text() : QString();
    LBSchablonen->clear();
    LBSchablonen->addItems(TemplateFiles(Ordner(rBtnLokal->isChecked())));
    const QList<QListWidgetItem*> same = LBSchablonen->findItems(current, Qt::MatchFixedString);
    if (!same.isEmpty())
        LBSchablonen->setCurrentItem(same.first());
    else if (LBSchablonen->count() > 0)
        LBSchablonen->setCurrentRow(0);
    // The copy button always names the other folder as its target.
    BitBtnSchabloneKopieren->setText(Translate(rBtnLokal->isChecked() ? QStringLiteral("nach global kopieren")
                                                                      : QStringLiteral("nach lokal kopieren")));
}

void TFTVBerichtRTF_Dlg::BitBtnStartClick()
{
    const QString schablone = Schablone();
    if (schablone.isEmpty()) {
        ShowInfo(QStringLiteral("Bitte wählen Sie eine Schablone."));
        return;
    }
    QString ausgabe;
    // Picks a new numbered "TV-" RTF name in the user's documents; if none is obtained, nothing is
    // produced.
    if (!GetNewFileNumber(Dirs().UserDocumentsDir, QStringLiteral("TV-"), QStringLiteral("RTF"), ausgabe))
        return;
    // The name is shown before the report is built, so it stays visible even when building fails.
    EdtAusgabe->setText(ausgabe);
    const int editor = cmbEditor->currentIndex();
    const bool drucken = editor == 5;
    QPrinter printer;
    // The print dialog comes before any report data is read; cancelling it produces nothing.
    if (drucken && !PrintDialog(printer))
        return;
    TTVBerichtRTF bericht(m_final);
    bericht.Projekt = Login().projectName;
    try {
        // This stays empty unless printing, and BerichtErstellen then saves the file instead of
        // calling it.
        std::function<void(const TRtfDokument&, int)> seiteDrucken;
        if (drucken)
            seiteDrucken = [&printer](const TRtfDokument& page, int seite) {
                QTextDocument document;
                RtfToTextDocument(page, document);
                PrintTextDocument(document, printer, QStringLiteral("TV-Bericht Seite ") + QString::number(seite));
            };
        BerichtErstellen(bericht, schablone, cmbBereich->currentIndex() == 1, ausgabe, seiteDrucken);
    } catch (const AppError& e) {
        ShowInfo(e.message());
        return;
    }
    // Settings are stored only after a report was produced, because a failure has already returned
    // above.
    SaveSettings();
    // After printing there is no file to open. Editor 0 opens nothing, and without an opener
    // nothing happens either.
    if (!drucken && editor >= 1 && DokumentOeffner())
        DokumentOeffner()(editor, ausgabe);
}

void TFTVBerichtRTF_Dlg::BitBtnSchabloneBearbeitenClick()
{
    const QString schablone = Schablone();
    // Templates always open with editor 4, the document editor, whatever cmbEditor shows.
    if (!schablone.isEmpty() && DokumentOeffner())
        DokumentOeffner()(4, schablone);
}

void TFTVBerichtRTF_Dlg::BitBtnSchabloneKopierenClick()
{
    const QString von = Schablone();
    if (von.isEmpty())
        return;
    // The target is the other folder with the same file name.
    const QString nach = Ordner(!rBtnLokal->isChecked()) + QFileInfo(von).fileName();
    if (!AskYesNo(QStringLiteral("Nun wird die Schablonen datei kopiert:\nvon:  %1\nnach: %2\nSind Sie sicher ?")
                      .arg(von, nach)))
        return;
    // The overwrite question and the copy both use the resolved target name.
    const QString vorhanden = ResolveFileName(nach);
    if (QFileInfo::exists(vorhanden) &&
        !AskYesNo(QStringLiteral("Die Schablonendatei existiert dort bereits:\n%1\nWollen Sie diese überschreiben?").arg(vorhanden)))
        return;
    WaitOpen(QStringLiteral("Die Schablonendatei wird kopiert ..."));
    // A copy that fails leaves the template that was there.
    try {
        // The target folder is created first if it does not exist yet.
        EnsureDirectory(QFileInfo(vorhanden).absolutePath(), true);
        ReplacementFile kopie(vorhanden);
        // QFile::copy refuses an existing target, so the copy goes to the replacement's name and
        // Commit then puts it in place.
        if (!QFile::copy(ResolveFileName(von), kopie.name()))
            throw AppError(QStringLiteral("Die Schablonendatei konnte nicht kopiert werden: ") + vorhanden);
        kopie.Commit();
    } catch (const AppError& e) {
        WaitClose();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    WaitClose();
    SchablonenEinlesen();
}

void TFTVBerichtRTF_Dlg::SaveSettings() const
{
    const QListWidgetItem* item = LBSchablonen->currentItem();
    // Both radio states are written in the form the constructor reads back, and the template is
    // stored by name only, without its folder.
    WriteSettings(IniFiles().Optionen,
                  {{m_section, QStringLiteral("cmbBereich"), QString::number(cmbBereich->currentIndex())},
                   {m_section, QStringLiteral("cmbEditor"), QString::number(cmbEditor->currentIndex())},
                   {m_section, QStringLiteral("rBtnLokal"), rBtnLokal->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                   {m_section, QStringLiteral("rBtnGlobal"), rBtnGlobal->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                   {m_section, QStringLiteral("SCHABLONENDATEI"), item ? item->text() : QString()}});
}

void TFTVBerichtRTF_Dlg::done(int result)
{
    // Closing with Schließen and closing the window both pass through done, so the choices and
    // position are saved even when no report was made.
    SaveSettings();
    SaveWindowPosition(IniFiles().Fenster, *this, objectName() + QStringLiteral("_STD"));
    QDialog::done(result);
}
