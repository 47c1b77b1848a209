/*
 * Builds the section search window: one checkbox row per criterion, a street list filled from the
 * STRASSE table, and a second button that continues the search. Each search reads the checked
 * criteria into a THaltungSuche and passes them, with the direction and from-top options, to
 * SucheHaltung on the query given to InitSearch. The criteria are restored from the HSUCHEN
 * section of the search ini file at construction and written back there when the window is
 * cancelled, with the same keys on both sides.
 */
#include "inventory/Halt_Suchen.h"

#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "db/TQuery.h"
#include "inventory/HaltungSuche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shared by LadeKriterien and SpeichereKriterien; both must use this name or saved criteria are
// not found again.
const QString Section = QStringLiteral("HSUCHEN");

} // namespace

TFHalt_Suchen::TFHalt_Suchen(TQuery& query, QWidget* parent) : TFStdSuchen(parent)
{
    setObjectName(QStringLiteral("FHalt_Suchen"));
    setWindowTitle(Translate(QStringLiteral("Haltung suchen")));

    auto* grid = new QGridLayout(GrpFelder);
    // Column 1 holds the input fields, so only they take the extra width.
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(6);
    // Adds a row after those already in the grid, so the call order below fixes the row order,
    // Haltung first and Markierung last; returns the checkbox that switches the criterion on.
    const auto zeile = [this, grid](const char* cbName, const QString& caption, QWidget* field) {
        auto* cb = new QCheckBox(Translate(caption), GrpFelder);
        cb->setObjectName(QString::fromLatin1(cbName));
        const int row = grid->rowCount();
        grid->addWidget(cb, row, 0);
        grid->addWidget(field, row, 1);
        field->setMinimumWidth(180);
        return cb;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(GrpFelder);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // The fields exist before the rows are built, because each row takes its field.
    teHaltung = edit("teHaltung");
    teSchO = edit("teSchO");
    teSchU = edit("teSchU");
    teMarkierung = edit("teMarkierung");
    cmbStrasse = new QComboBox(GrpFelder);
    cmbStrasse->setObjectName(QStringLiteral("cmbStrasse"));
    cbHaltung = zeile("cbHaltung", QStringLiteral("Haltung"), teHaltung);
    cbSchO = zeile("cbSchO", QStringLiteral("Schacht oben"), teSchO);
    cbSchU = zeile("cbSchU", QStringLiteral("Schacht unten"), teSchU);
    cbStrasse = zeile("cbStrasse", QStringLiteral("Straße"), cmbStrasse);
    cbMarkierung = zeile("cbMarkierung", QStringLiteral("Markierung"), teMarkierung);

    // A separate query on the same connection, so filling the street list does not move the
    // searched query's record.
    TQuery strassen(query.ConnectionName());
    strassen.SetSqlText(QStringLiteral("SELECT NAME FROM STRASSE ORDER BY NAME"));
    strassen.Open();
    for (strassen.First(); !strassen.Eof(); strassen.Next())
        cmbStrasse->addItem(strassen.Fields(0).AsString().trimmed());
    // The first street is selected, or none when the STRASSE table is empty.
    cmbStrasse->setCurrentIndex(cmbStrasse->count() > 0 ? 0 : -1);

    BitBtnWeiter = AddButtonAfterSuchen(Translate(QStringLiteral("Weitersuchen")), "BitBtnWeiter");
    connect(BitBtnWeiter, &QPushButton::clicked, this, [this] { BitBtnWeiterClick(); });

    // LadeKriterien runs after the street list is filled, since it restores the street by finding
    // its text in the list.
    InitSearch(1, &query);
    LadeKriterien();
}

THaltungSuche TFHalt_Suchen::Kriterien() const
{
    // Unchecked criteria keep THaltungSuche's defaults; a checked criterion with empty text is
    // still passed on as empty text.
    THaltungSuche s;
    if (cbHaltung->isChecked())
        s.haltung = teHaltung->text();
    if (cbSchO->isChecked())
        s.schachtOben = teSchO->text();
    if (cbSchU->isChecked())
        s.schachtUnten = teSchU->text();
    if (cbStrasse->isChecked())
        s.strasse = cmbStrasse->currentText();
    if (cbMarkierung->isChecked())
        s.markierung = teMarkierung->text();
    return s;
}

void TFHalt_Suchen::BitBtnSuchenClick() { Suche(false); }

void TFHalt_Suchen::BitBtnWeiterClick() { Suche(true); }

// Shared by both buttons. With weiter the search continues, so cbVonOben is ignored; a fresh
// search starts from the top only when cbVonOben is checked. The status text is cleared before the
// result is shown.
void TFHalt_Suchen::Suche(bool weiter)
{
    TFStdSuchen::BitBtnSuchenClick();
    ShowStatus(Translate(QStringLiteral("Suche Haltung ...")), 3);
    // Arguments: the criteria, downward when rbtnNachUnten is checked, the from-top flag derived
    // above, and whether to continue.
    const bool gefunden = SucheHaltung(*m_query, Kriterien(), rbtnNachUnten->isChecked(),
                                       !weiter && cbVonOben->isChecked(), weiter);
    ShowStatus(QString(), 0);
    ShowResult(gefunden);
}

void TFHalt_Suchen::BitBtnAbbruchClick()
{
    // Criteria are saved only on cancel, before the base handler runs.
    SpeichereKriterien();
    TFStdSuchen::BitBtnAbbruchClick();
}

void TFHalt_Suchen::LadeKriterien()
{
    // Missing keys give unchecked boxes and empty fields.
    const QString file = IniFiles().Suchen;
    // The markers' keys are in mixed case and must match SpeichereKriterien exactly.
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {cbHaltung, "CBHALTUNG"}, {cbSchO, "CBSCHO"}, {cbSchU, "CBSCHU"},
        {cbStrasse, "CBSTRASSE"}, {cbMarkierung, "CBMarkierung"},
    };
    for (const auto& [box, key] : boxes)
        box->setChecked(ReadBool(Section, QString::fromLatin1(key), file, false));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {teHaltung, "TEHALTUNG"}, {teSchO, "TESCHO"}, {teSchU, "TESCHU"}, {teMarkierung, "TEMarkierung"}};
    for (const auto& [edit, key] : edits)
        edit->setText(ReadString(Section, QString::fromLatin1(key), file, QString()));
    // The street is restored only if the saved name is still in the list; otherwise the selection
    // set in the constructor stays.
    const int strasse = cmbStrasse->findText(ReadString(Section, QStringLiteral("TESTRASSE"), file, QString()));
    if (strasse >= 0)
        cmbStrasse->setCurrentIndex(strasse);
}

// Writes all ten entries in one call, including the text of unchecked criteria, so it reappears
// next time.
void TFHalt_Suchen::SpeichereKriterien()
{
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    WriteEntries(IniFiles().Suchen, {
                                        {Section, QStringLiteral("CBHALTUNG"), flag(cbHaltung)},
                                        {Section, QStringLiteral("CBSCHO"), flag(cbSchO)},
                                        {Section, QStringLiteral("CBSCHU"), flag(cbSchU)},
                                        {Section, QStringLiteral("CBSTRASSE"), flag(cbStrasse)},
                                        {Section, QStringLiteral("CBMarkierung"), flag(cbMarkierung)},
                                        {Section, QStringLiteral("TEHALTUNG"), teHaltung->text()},
                                        {Section, QStringLiteral("TESCHO"), teSchO->text()},
                                        {Section, QStringLiteral("TESCHU"), teSchU->text()},
                                        {Section, QStringLiteral("TESTRASSE"), cmbStrasse->currentText()},
                                        {Section, QStringLiteral("TEMarkierung"), teMarkierung->text()},
                                    });
}
