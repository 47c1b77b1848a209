#include "inventory/Anmerk.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/TextFiles.h"
#include "richtext/RtfTextDocument.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

const QList<std::pair<QString, QString>>& TFAnmerk::Kategorien()
{
    static const QList<std::pair<QString, QString>> kategorien{
        {QStringLiteral("Versionsneuigkeit"), QStringLiteral("VERSIONNEU.RTF")},
        {QStringLiteral("Notitz"), QStringLiteral("NOTIZ.RTF")},
        {QStringLiteral("Verbesserung"), QStringLiteral("VERBESSERUNG.RTF")},
        {QStringLiteral("Fragen"), QStringLiteral("FRAGEN.RTF")},
        {QStringLiteral("Fehler"), QStringLiteral("FEHLER.RTF")},
        {QStringLiteral("System"), QStringLiteral("SYSTEM.RTF")},
        {QStringLiteral("sonstiges"), QStringLiteral("SONSTIGES.RTF")},
    };
    return kategorien;
}

TFAnmerk::TFAnmerk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAnmerk"));
    setWindowTitle(Translate(QStringLiteral("Anmerkungen")));
    SaveDialog = [this](const QString& folder) {
        QFileDialog dialog(this, Translate(QStringLiteral("Anmerkung speichern")), folder,
                           Translate(QStringLiteral("Textdateien (*.TXT *.txt);;alle Dateien (*)")));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("TXT"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* gruppe = new QGroupBox(Translate(QStringLiteral("Kategorie")), this);
    auto* gruppeLayout = new QVBoxLayout(gruppe);
    Kategorie = new QButtonGroup(this);
    for (int i = 0; i < Kategorien().size(); ++i) {
        auto* rb = new QRadioButton(Translate(Kategorien()[i].first), gruppe);
        rb->setObjectName(QStringLiteral("rb") + Kategorien()[i].first);
        Kategorie->addButton(rb, i);
        gruppeLayout->addWidget(rb);
    }
    Kategorie->button(0)->setChecked(true);
    links->addWidget(gruppe);
    cmbAusrichtung = new QComboBox(this);
    cmbAusrichtung->setObjectName(QStringLiteral("cmbAusrichtung"));
    cmbAusrichtung->addItems({Translate(QStringLiteral("linksbündig")), Translate(QStringLiteral("rechtsbündig")),
                              Translate(QStringLiteral("zentriert"))});
    cmbAusrichtung->setToolTip(Translate(QStringLiteral("Textausrichtung")));
    links->addWidget(cmbAusrichtung);
    const auto knopf = [&](const char* name, const char* text, const std::function<void()>& action) {
        auto* b = new QPushButton(Translate(QString::fromUtf8(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        links->addWidget(b);
        return b;
    };
    knopf("BitBtnSchrift", "Schrift", [this] { Schrift(); });
    knopf("BitBtnDrucken", "drucken", [this] { Drucken(); });
    knopf("BitBtnDatei", "in Datei schreiben", [this] { InDateiSchreiben(); });
    links->addStretch(1);
    knopf("BitBtnSchliessen", "&Schließen", [this] { accept(); });
    layout->addLayout(links);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->installEventFilter(this);
    layout->addWidget(RichEdit1, 1);

    // The box shows "rechtsbündig" without changing the text.
    cmbAusrichtung->setCurrentIndex(1);
    connect(cmbAusrichtung, &QComboBox::activated, this, [this](int index) {
        const Qt::Alignment a[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter};
        RichEdit1->setAlignment(a[index]);
    });
    connect(Kategorie, &QButtonGroup::idClicked, this, [this](int id) { KategorieWaehlen(id); });
    m_datei = Dirs().UserDocumentsDir + Kategorien()[0].second;
    Laden();
    resize(720, 460);
}

void TFAnmerk::Laden()
{
    RichEdit1->clear();
    const QString file = ResolveFileName(m_datei);
    if (FileExistsNoCase(file)) {
        try {
            LoadTextDocument(file, *RichEdit1->document());
        } catch (const AppError&) {
            // An unreadable note shows as an empty one.
            RichEdit1->clear();
        }
    }
}

void TFAnmerk::KategorieWaehlen(int index)
{
    if (index < 0 || index >= Kategorien().size())
        return;
    Speichern();
    Kategorie->button(index)->setChecked(true);
    m_datei = Dirs().UserDocumentsDir + Kategorien()[index].second;
    Laden();
    RichEdit1->setFocus();
}

void TFAnmerk::Speichern()
{
    try {
        SaveTextDocument(*RichEdit1->document(), ResolveFileName(m_datei));
        RichEdit1->document()->setModified(false);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

bool TFAnmerk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichEdit1 && event->type() == QEvent::FocusOut)
        Speichern();
    return QDialog::eventFilter(watched, event);
}

void TFAnmerk::Schrift()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, RichEdit1->currentFont(), this, Translate(QStringLiteral("Schrift")),
                                            QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    QTextCharFormat format;
    format.setFont(font);
    RichEdit1->mergeCurrentCharFormat(format);
}

void TFAnmerk::Drucken()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTextDocument(*RichEdit1->document(), printer, QStringLiteral("Info"));
}

void TFAnmerk::InDateiSchreiben()
{
    const QString file = SaveDialog(Dirs().UserDocumentsDir);
    if (file.isEmpty())
        return;
    TextFileWriter writer;
    QString error;
    if (!writer.create(file, &error)) {
        ShowInfo(QStringLiteral("Fehler: ") + error);
        return;
    }
    try {
        for (QTextBlock block = RichEdit1->document()->begin(); block.isValid(); block = block.next())
            writer.writeLine(block.text());
        writer.close();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    ShowInfo(QStringLiteral("Datei erstellt: ") + file);
}

void TFAnmerk::done(int result)
{
    Speichern();
    QDialog::done(result);
}
