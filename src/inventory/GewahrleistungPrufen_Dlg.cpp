/*
 * Offers the warranty check as a dialog with one tab for sections and one for repairs, each
 * holding a checkbox and a hint. A further checkbox asks for expired periods as well. Prüfen hands
 * the three checkboxes, today's date and the sections' advance to GewahrleistungPruefen, working
 * on the sections query. Every way the dialog ends saves its position under the same ini section
 * that the constructor restores from.
 */
#include "inventory/GewahrleistungPrufen_Dlg.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "inventory/DMDBBestand.h"
#include "inventory/Gewahrleistung.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The ini section under which the window position is both restored in the constructor and saved in
// done.
const QString Section = QStringLiteral("FGewahrleistungPrufen_Dlg_STD");

} // namespace

TFGewahrleistungPrufen_Dlg::TFGewahrleistungPrufen_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FGewahrleistungPrufen_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Gewährleistung prüfen")));
    auto* layout = new QVBoxLayout(this);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Builds one tab and returns its checkbox. The caption is translated here, but info comes in
    // already translated so that .arg fills the %1 of the translated text.
    const auto seite = [this](const QString& title, const char* name, const QString& caption, const QString& info) {
        auto* page = new QWidget(PageControl);
        auto* v = new QVBoxLayout(page);
        auto* cb = new QCheckBox(Translate(caption), page);
        cb->setObjectName(QString::fromLatin1(name));
        v->addWidget(cb);
        auto* hinweis = new QLabel(info, page);
        hinweis->setWordWrap(true);
        // Indents the hint to the right of the checkbox's left edge.
        hinweis->setContentsMargins(22, 0, 0, 0);
        hinweis->setForegroundRole(QPalette::PlaceholderText);
        v->addWidget(hinweis);
        v->addStretch(1);
        PageControl->addTab(page, Translate(title));
        return cb;
    };
    cbHaltung = seite(QStringLiteral("Haltung"), "cbHaltung",
                      QStringLiteral("Ablauf der Gewährleistungsfrist ab Bau der Haltung"),
                      Translate(QStringLiteral("Baujahr + Gewährleistung (Tage) jeder Haltung im aktuellen Filter; "
                                               "informiert wird %1 Tage vor Ablauf."))
                          .arg(Options().SEdtVorFristHaltungErstellung));
    // Sections are checked by default; repairs start unchecked.
    cbHaltung->setChecked(true);
    cbSanierung = seite(QStringLiteral("Sanierungen"), "cbSanierung",
                        QStringLiteral("Ablauf der Gewährleistungsfrist ab Sanierungsdurchführung"),
                        Translate(QStringLiteral("Informiert wird %1 Tage vor Ablauf."))
                            .arg(Options().SEdtVorFristSanierungSchaden));
    layout->addWidget(PageControl, 1);

    cbAbgelaufen = new QCheckBox(Translate(QStringLiteral("auch abgelaufene Fristen auflisten")), this);
    cbAbgelaufen->setObjectName(QStringLiteral("cbAbgelaufen"));
    layout->addWidget(cbAbgelaufen);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnPruefen = new QPushButton(Translate(QStringLiteral("&Prüfen")), this);
    BitBtnPruefen->setObjectName(QStringLiteral("BitBtnPruefen"));
    BitBtnPruefen->setDefault(true);
    BitBtnSchliessen = new QPushButton(Translate(QStringLiteral("&Schließen")), this);
    BitBtnSchliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    buttons->addWidget(BitBtnPruefen);
    buttons->addWidget(BitBtnSchliessen);
    layout->addLayout(buttons);
    // Prüfen leaves the dialog open, so the check can be run again with other settings.
    connect(BitBtnPruefen, &QPushButton::clicked, this, [this] { BitBtnPruefenClick(); });
    // Closing goes through accept and thus through done, which saves the position.
    connect(BitBtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);

    // The default size is set before the stored geometry is applied.
    resize(440, 230);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
}

void TFGewahrleistungPrufen_Dlg::BitBtnPruefenClick()
{
    // Today's date is taken at each click, and the sections query is passed with its current
    // filter and record.
    GewahrleistungPruefen(DMBestand().QryHaltung, cbHaltung->isChecked(), cbSanierung->isChecked(),
                          cbAbgelaufen->isChecked(), QDate::currentDate(), Options().SEdtVorFristHaltungErstellung);
}

// Accept, Esc (reject) and closing the window all end in done, so the position is saved in every
// case.
void TFGewahrleistungPrufen_Dlg::done(int result)
{
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    QDialog::done(result);
}
