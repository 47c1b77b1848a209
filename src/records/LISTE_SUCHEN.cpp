/*
 * Search dialog for lookup-list entries, built on the standard search window, with three rows for
 * key, name and long name, each a check box beside a text box. InitSearch first lets the base set
 * up the query, then restores the six criteria from the search settings file under a section built
 * from the window name. Cancelling and closing write the six criteria back. A search collects the
 * criteria into a TListeSuche and hands SucheDatensatz a test that calls ListeEintragPasst for
 * each record. The direction and the start-from-top option come from the base dialog's controls.
 */
#include "records/LISTE_SUCHEN.h"

#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "records/BrowseLogic.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// One section per window name, so each list keeps its own criteria; for example, window STRASSE
// gives section LISTESUCHEN_STRASSE.
QString Section(const QString& window) { return QStringLiteral("LISTESUCHEN_") + window; }

} // namespace

TFListe_Suchen::TFListe_Suchen(QWidget* parent) : TFStdSuchen(parent)
{
    setObjectName(QStringLiteral("FListe_Suchen"));
    setWindowTitle(Translate(QStringLiteral("Listeneintrag suchen")));
    auto* felder = new QGridLayout(GrpFelder);
    // Builds one grid row: the check box goes in column 0 and the text box in column 1, both
    // children of GrpFelder. The new widgets are returned through the reference parameters
    // straight into the member pointers.
    const auto row = [this, felder](int r, const char* caption, const char* box, const char* edit, QCheckBox*& cb,
                                    QLineEdit*& te) {
        cb = new QCheckBox(Translate(QString::fromUtf8(caption)), GrpFelder);
        cb->setObjectName(QString::fromLatin1(box));
        te = new QLineEdit(GrpFelder);
        te->setObjectName(QString::fromLatin1(edit));
        felder->addWidget(cb, r, 0);
        felder->addWidget(te, r, 1);
    };
    row(0, "Schlüssel", "cbSchluessel", "teSchluessel", cbSchluessel, teSchluessel);
    row(1, "Name", "cbName", "teName", cbName, teName);
    row(2, "Bezeichnung", "cbNameLang", "teNameLang", cbNameLang, teNameLang);
    // Only the text column stretches, so the check boxes keep their width when the dialog grows.
    felder->setColumnStretch(1, 1);
}

void TFListe_Suchen::InitSearch(int moduleNumber, TQuery* query)
{
    // The base initialisation runs first; the section read below is built from m_windowName.
    TFStdSuchen::InitSearch(moduleNumber, query);
    const QString file = IniFiles().Suchen;
    const QString section = Section(m_windowName);
    // A key that is missing from the file leaves its box unchecked and its text empty.
    cbSchluessel->setChecked(ReadBool(section, QStringLiteral("CBSCHLUESSEL"), file, false));
    cbName->setChecked(ReadBool(section, QStringLiteral("CBNAME"), file, false));
    cbNameLang->setChecked(ReadBool(section, QStringLiteral("CBNAMELANG"), file, false));
    teSchluessel->setText(ReadString(section, QStringLiteral("TESCHLUESSEL"), file, QString()));
    teName->setText(ReadString(section, QStringLiteral("TENAME"), file, QString()));
    teNameLang->setText(ReadString(section, QStringLiteral("TENAMELANG"), file, QString()));
    // Room for the three criteria besides the options.
    resize(std::max(width(), 560), std::max(height(), sizeHint().height()));
}

TListeSuche TFListe_Suchen::Kriterien() const
{
    return {cbSchluessel->isChecked(), cbName->isChecked(), cbNameLang->isChecked(),
            teSchluessel->text(),      teName->text(),      teNameLang->text()};
}

void TFListe_Suchen::SaveKriterien() const
{
    // Check states are stored as "1" or "0"; the texts are stored unchanged.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString section = Section(m_windowName);
    // All six values are written in one WriteSettings call to the same section that InitSearch
    // reads.
    WriteSettings(IniFiles().Suchen, {{section, QStringLiteral("CBSCHLUESSEL"), flag(cbSchluessel->isChecked())},
                                      {section, QStringLiteral("CBNAME"), flag(cbName->isChecked())},
                                      {section, QStringLiteral("CBNAMELANG"), flag(cbNameLang->isChecked())},
                                      {section, QStringLiteral("TESCHLUESSEL"), teSchluessel->text()},
                                      {section, QStringLiteral("TENAME"), teName->text()},
                                      {section, QStringLiteral("TENAMELANG"), teNameLang->text()}});
}

void TFListe_Suchen::BitBtnSuchenClick()
{
    // The base handler runs first. Without a query, the search stops before any status text is
    // shown.
    TFStdSuchen::BitBtnSuchenClick();
    if (!m_query)
        return;
    ShowStatus(QStringLiteral("Suche Listeneintrag ..."), 3);
    const TListeSuche suche = Kriterien();
    // The test compares only the criteria captured here, so edits made while the search runs do
    // not affect it.
    const bool gefunden =
        SucheDatensatz(*m_query, [&suche](const TQuery& q) { return ListeEintragPasst(q, suche); },
                       rbtnNachUnten->isChecked(), cbVonOben->isChecked(), false);
    ShowResult(gefunden);
    // The status line is cleared after the result is shown.
    ShowStatus(QString(), 0);
}

void TFListe_Suchen::BitBtnAbbruchClick()
{
    // The criteria are saved before the base handler runs, both on cancel here and on close below.
    SaveKriterien();
    TFStdSuchen::BitBtnAbbruchClick();
}

void TFListe_Suchen::closeEvent(QCloseEvent* event)
{
    SaveKriterien();
    TFStdSuchen::closeEvent(event);
}
