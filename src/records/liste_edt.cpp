/*
 * Lays out and runs the edit form for one entry of a lookup list. The constructor places four line
 * edits in a group box. InitEdit must run first, because it sets the table name and the record ID;
 * it limits field lengths from the data dictionary, fills the fields for a new entry or from the
 * stored row, and locks them in view mode. Saving hands the four texts to ListeEintragSpeichern,
 * takes back the entry's ID and moves the browse window's query and grid onto that row.
 */
#include "records/liste_edt.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/DMDBDatadict.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "records/Liste.h"
#include "records/ModulNummern.h"
#include "records/StdGridWin.h"
#include "records/liste_brow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every caption and tooltip passes through Translate, starting from a UTF-8 literal.
QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

QLineEdit* Edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TFListe_Edt::TFListe_Edt(QWidget* parent) : TFStdEdt(parent)
{
    setObjectName(QStringLiteral("FListe_Edt"));
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(T("Listeneintrag"), ClientArea);
    auto* form = new QFormLayout(group);
    EdtSchluessel = Edit(group, "EdtSchluessel");
    EdtName = Edit(group, "EdtName");
    EdtNameLang = Edit(group, "EdtNameLang");
    EdtZBRBF = Edit(group, "EdtZBRBF");
    EdtZBRBF->setToolTip(T("Randbedingungsfaktor für die Zustandsbewertung"));
    EdtNameLang->setMinimumWidth(360);
    form->addRow(T("Schlüssel"), EdtSchluessel);
    form->addRow(T("Name"), EdtName);
    form->addRow(T("Langbezeichnung"), EdtNameLang);
    form->addRow(T("Randbedingung"), EdtZBRBF);
    layout->addWidget(group);
}

void TFListe_Edt::InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id)
{
    TFStdEdt::InitEdit(moduleNumber, mode, browse, flag, id);
    m_table = GetTableName(moduleNumber);
    // A blank ID gives 0, and so does text that is not a number, since toInt returns 0 when it
    // fails.
    m_id = id.trimmed().isEmpty() ? 0 : id.trimmed().toInt();
    // Only NAME and NAMELANG get a limit. A field missing from the dictionary, or one with length
    // 0, leaves its edit unlimited.
    for (auto [edit, field] : {std::pair{EdtName, "NAME"}, std::pair{EdtNameLang, "NAMELANG"}}) {
        if (const DDictField* f = DMDatadict().FindField(m_table, QString::fromLatin1(field)); f && f->lange > 0)
            edit->setMaxLength(f->lange);
    }
    try {
        if (mode == QLatin1String("NEU")) {
            // A new entry shows the table's next key at once, and its factor starts at 1.
            EdtSchluessel->setText(QString::number(ListeNaechsterSchluessel(m_table)));
            EdtZBRBF->setText(DisplayNumber(1.0, 3, false));
        } else if (mode == QLatin1String("EDT") || mode == QLatin1String("VIEW")) {
            TQuery q(QStringLiteral("DB"));
            q.SQL = {QStringLiteral("SELECT"), QStringLiteral("*"), QStringLiteral("FROM"), m_table,
                     QStringLiteral("WHERE"), QStringLiteral("ID = ") + QString::number(m_id)};
            q.Open();
            // When no row has the ID, the fields stay empty and the form still opens.
            if (!q.IsEmpty()) {
                EdtSchluessel->setText(q.FieldByName(QStringLiteral("SCHLUESSEL")).AsString());
                EdtName->setText(q.FieldByName(QStringLiteral("NAME")).AsString());
                EdtNameLang->setText(q.FieldByName(QStringLiteral("NAMELANG")).AsString());
                const TField zbrbf = q.FieldByName(QStringLiteral("ZBRBF"));
                // A null factor stays empty instead of showing 0.
                EdtZBRBF->setText(zbrbf.IsNull() ? QString() : DisplayNumber(zbrbf.AsFloat(), 3, false));
            }
        } else {
            // Any other mode is only reported; the lines below still make the fields editable.
            ShowInfo(QStringLiteral("interner Fehler 36"));
        }
    } catch (const AppError& e) {
        // A failed key lookup or query is only shown as a message, so the form opens with whatever
        // was filled before the error.
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    // View mode locks all four fields and disables saving, and it is applied even after an error
    // above.
    const bool view = mode == QLatin1String("VIEW");
    for (QLineEdit* e : {EdtSchluessel, EdtName, EdtNameLang, EdtZBRBF})
        e->setReadOnly(view);
    BitBtnSpeichern->setEnabled(!view);
    EdtName->setFocus();
    ShowStatus(QString(), 0);
}

void TFListe_Edt::BitBtnSpeichernClick()
{
    const bool neu = Mode() == QLatin1String("NEU");
    ShowStatus(neu ? QStringLiteral("Speichere neuen Listeneintrag") : QStringLiteral("Speichere Änderungen"), 3);
    try {
        // The returned ID replaces m_id, so from here on a new entry carries the ID it got when it
        // was stored.
        m_id = ListeEintragSpeichern(m_table, Mode(),
                                     m_id, {EdtSchluessel->text(), EdtName->text(), EdtNameLang->text(), EdtZBRBF->text()});
    } catch (const AppError& e) {
        // On failure the method returns before the base class handler, so the form stays with the
        // entered values.
        ShowStatus(QString(), 0);
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    // With no browse window, or one without a query, only the refresh of the other windows and the
    // base handler follow.
    if (TF* browse = Browse(); browse && browse->Query()) {
        // The browse query is brought up to date for the saved ID before its grid is moved to that
        // row.
        UpdateQryE(browse->DBG, *browse->Query(), m_id, neu ? 3 : 1);
        ShowQueryRow(*browse);
    }
    if (!neu)
        RefreshAllBrowseWindows();
    ShowStatus(QString(), 0);
    TFStdEdt::BitBtnSpeichernClick();
}

void TFListe_Edt::BitBtnAbbruchClick()
{
    ShowStatus(QStringLiteral("Verwerfe Änderungen"), 3);
    ShowStatus(QString(), 0);
    TFStdEdt::BitBtnAbbruchClick();
}
