/*
 * Builds the value-choice dialog in code and fills it either from a column query or from a
 * caller's list. A successful `Init` sets the settings file, restores the position and fills the
 * list with the matching entry chosen. OK or a double click then delivers the value according to
 * the mode. The position is saved when the dialog is destroyed. `MoglicheWerteAuflisten` runs the
 * whole sequence modally for an edit box.
 */
#include "records/MoglicheWerte_Dlg.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "records/MoglicheWerte.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Kept untranslated so the settings key stays the same, whatever translation the title gets.
const QString Caption = QStringLiteral("Mögliche Werte");

} // namespace

TFMoglicheWerte_Dlg::TFMoglicheWerte_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMoglicheWerte_Dlg"));
    setWindowTitle(Translate(Caption));
    auto* layout = new QVBoxLayout(this);
    LstWerte = new QListWidget(this);
    LstWerte->setObjectName(QStringLiteral("LstWerte"));
    layout->addWidget(LstWerte);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnOK = new QPushButton(Translate(QStringLiteral("&OK")), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnAbbruch = new QPushButton(Translate(QStringLiteral("&Abbrechen")), this);
    BitBtnAbbruch->setObjectName(QStringLiteral("BitBtnAbbruch"));
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnAbbruch);
    layout->addLayout(buttons);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFMoglicheWerte_Dlg::BitBtnOKClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(LstWerte, &QListWidget::itemDoubleClicked, this, &TFMoglicheWerte_Dlg::BitBtnOKClick);
    resize(300, 360);
}

TFMoglicheWerte_Dlg::~TFMoglicheWerte_Dlg()
{
    // An `Init` that failed returns before setting the settings file, so such a dialog saves no
    // position.
    if (!m_settingsFile.isEmpty())
        SaveWindowPosition(m_settingsFile, *this, Caption);
}

bool TFMoglicheWerte_Dlg::Init(const QString& settingsFile, const QString& table, int mode, const QString& field,
                               QLineEdit* edit, const QString& current, std::function<void(const QString&)> setField)
{
    m_mode = mode;
    m_edit = edit;
    m_setField = std::move(setField);
    QStringList werte;
    try {
        werte = MoglicheWerte(table, field);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
    if (werte.isEmpty()) {
        ShowInfo(QStringLiteral("keine Werte"));
        return false;
    }
    m_settingsFile = settingsFile;
    RestoreWindowPosition(m_settingsFile, *this, Caption);
    // In mode 1 with an edit box the edit's text is matched; otherwise `current` is. No match
    // gives -1, and no row is chosen.
    Fill(werte, MoglicherWertIndex(werte, mode == 1 && edit ? edit->text() : current));
    return true;
}

void TFMoglicheWerte_Dlg::Init(const QString& settingsFile, const QStringList& werte, int mode)
{
    m_mode = mode;
    m_settingsFile = settingsFile;
    RestoreWindowPosition(m_settingsFile, *this, Caption);
    Fill(werte, -1);
}

void TFMoglicheWerte_Dlg::Fill(const QStringList& werte, int chosen)
{
    LstWerte->clear();
    LstWerte->addItems(werte);
    // Row -1 leaves the list without a current row, so OK first asks for a choice.
    LstWerte->setCurrentRow(chosen);
    int width = 200;
    for (const QString& w : werte)
        width = std::max(width, LstWerte->fontMetrics().horizontalAdvance(w) + 60);
    resize(std::min(width, 600), height());
}

void TFMoglicheWerte_Dlg::BitBtnOKClick()
{
    QListWidgetItem* item = LstWerte->currentItem();
    // A current item that is not selected counts as no choice.
    if (!item || !item->isSelected()) {
        ShowInfo(QStringLiteral("Bitte erst einen Wert anwählen."));
        return;
    }
    m_text = item->text();
    m_index = LstWerte->currentRow();
    // Mode 2 only stores text and index; the caller reads them through `Text()` and `Index()`
    // after `exec`.
    if (m_mode == 0 && m_setField)
        m_setField(m_text);
    if (m_mode == 1 && m_edit) {
        m_edit->setText(m_text);
        m_edit->setFocus();
    }
    accept();
}

void MoglicheWerteAuflisten(QWidget* parent, const QString& table, const QString& field, QLineEdit* edit)
{
    // Lives on the stack, so its position is saved when the function returns after `exec`.
    TFMoglicheWerte_Dlg dlg(parent);
    if (dlg.Init(IniFiles().Fenster, table, 1, field, edit))
        dlg.exec();
}
