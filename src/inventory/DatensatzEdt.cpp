/*
 * Turns one database record into an edit window: the constructor places the message line
 * LabMeldung in the button row, and InitEdit opens the record for the given mode, loads the fields
 * and sets whether they can be changed. A save click runs through the steps in a fixed order: take
 * the fields into the record, check the designation, then call the derived Speichern. Each step
 * can stop the save and leave the window open. The fields' messages reach LabMeldung through
 * MeldungZeigen, which the fields trigger whenever their message changes.
 */
#include "inventory/DatensatzEdt.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "inventory/DMDBBestand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFDatensatzEdt::TFDatensatzEdt(const QString& table, QWidget* parent) : TFStdEdt(parent), m_record(table)
{
    LabMeldung = new QLabel(this);
    LabMeldung->setObjectName(QStringLiteral("LabMeldung"));
    LabMeldung->setWordWrap(true);
    LabMeldung->setStyleSheet(QStringLiteral("QLabel { color: #b71c1c; }"));
    // The label stays hidden until MeldungZeigen finds a field with a message.
    LabMeldung->hide();
    // Beside Hilfe, in the row of the buttons, taking the room between.
    if (auto* buttons = qobject_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(1)->layout())) {
        // Index 1 puts the label right after the first button; stretch 1 with the spacers set to 0
        // lets it take the free width. If the second item is not a horizontal layout, the label is
        // never placed in any layout.
        buttons->insertWidget(1, LabMeldung, 1);
        for (int i = 0; i < buttons->count(); ++i) {
            if (buttons->itemAt(i)->spacerItem())
                buttons->setStretch(i, 0);
        }
    }
}

TFDatensatzEdt::~TFDatensatzEdt()
{
    // The fields outlive the window's members while the window goes.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        e->disconnect(this);
}

void TFDatensatzEdt::InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id)
{
    TFStdEdt::InitEdit(moduleNumber, mode, browse, flag, id);
    // Reset on each opening, so SavedId reads 0 until this record is saved.
    m_savedId = 0;
    try {
        if (mode == QLatin1String("NEU")) {
            m_record.Append(NeuWerte());
        } else if (mode == QLatin1String("EDT") || mode == QLatin1String("VIEW")) {
            // A record deleted meanwhile cannot be edited; saving it would
            // write a row that nobody asked for.
            if (!m_record.Edit(id.toInt()))
                ShowInfo(Translate(QStringLiteral("Datensatz nicht gefunden")));
        } else {
            m_record.Cancel();
            ShowInfo(QStringLiteral("interner Fehler 35"));
        }
    } catch (const AppError& e) {
        m_record.Cancel();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    // InitEdit may run again on the same window; connecting only once keeps MeldungZeigen from
    // firing several times per change.
    if (!m_meldungenVerbunden) {
        for (TDBEdit* e : findChildren<TDBEdit*>())
            connect(e, &TDBEdit::MeldungGeaendert, this, &TFDatensatzEdt::MeldungZeigen);
        m_meldungenVerbunden = true;
    }
    Felder.LoadAll();
    // A record that failed to open, or an unknown mode, also makes the window read-only, so
    // Speichern cannot post a cancelled record.
    const bool readOnly = mode == QLatin1String("VIEW") || !m_record.Active();
    Felder.SetReadOnly(readOnly);
    BitBtnSpeichern->setEnabled(!readOnly);
    if (m_record.Active())
        Geladen();
    ShowStatus(QString(), 0);
}

void TFDatensatzEdt::BitBtnSpeichernClick()
{
    // A cancelled or missing record has nothing to save.
    if (!m_record.Active())
        return;
    try {
        FelderUebernehmen();
    } catch (const AppError& e) {
        // Each failed step clears the status and returns before the base click, so the window
        // stays open with the entered values.
        ShowStatus(QString(), 0);
        ShowWarning(e.message());
        return;
    }
    // Runs after FelderUebernehmen because BezeichnungPruefen reads the stored values from
    // m_record.
    if (!BezeichnungAngenommen()) {
        ShowStatus(QString(), 0);
        return;
    }
    try {
        m_savedId = Speichern();
    } catch (const AppError& e) {
        ShowStatus(QString(), 0);
        ShowWarning(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    TFStdEdt::BitBtnSpeichernClick();
}

void TFDatensatzEdt::BezeichnungsFeld(TDBEdit* feld, BestandArt art)
{
    m_bezeichnung = feld;
    m_art = art;
    // A designation field is made mandatory, with the empty-designation text as its message.
    feld->SetPflicht(LeereBezeichnung(art));
}

bool TFDatensatzEdt::BezeichnungAngenommen()
{
    if (!m_bezeichnung)
        return true;
    switch (BezeichnungPruefen(m_art, m_record)) {
    case BezeichnungsPruefung::Ok: return true;
    case BezeichnungsPruefung::Leer:
        m_bezeichnung->Markieren(LeereBezeichnung(m_art));
        FeldZeigen(m_bezeichnung);
        ShowWarning(LeereBezeichnung(m_art));
        return false;
    // A refused designation only brings the field into view; this method issues no warning for it.
    case BezeichnungsPruefung::Abgelehnt: break;
    }
    FeldZeigen(m_bezeichnung);
    return false;
}

void TFDatensatzEdt::MeldungZeigen()
{
    QString text;
    // Uses the first field with a message, in the order findChildren returns them; if no field has
    // one, the text stays empty and the label is hidden.
    for (TDBEdit* e : findChildren<TDBEdit*>()) {
        if (!e->Meldung().isEmpty()) {
            text = e->Meldung();
            break;
        }
    }
    LabMeldung->setText(text);
    LabMeldung->setVisible(!text.isEmpty());
}

void TFDatensatzEdt::BitBtnAbbruchClick()
{
    ShowStatus(Translate(QStringLiteral("Verwerfe Änderungen")), 3);
    m_record.Cancel();
    ShowStatus(QString(), 0);
    TFStdEdt::BitBtnAbbruchClick();
}

int TFDatensatzEdt::SpeichernIn(TQuery& liste, const QString& statusNeu)
{
    // IsNew picks the status text: statusNeu for a new record, the edit text otherwise. Post
    // returns the ID, and the list is reread to that row.
    ShowStatus(Translate(m_record.IsNew() ? statusNeu : QStringLiteral("Speichere Änderungen")), 3);
    const int id = m_record.Post();
    TDMBestand::RefreshTo(liste, id);
    ShowStatus(QString(), 0);
    return id;
}

TDBEdit* TFDatensatzEdt::FeldEdit(const char* column, int decimals)
{
    // Felder takes the new field and returns it, so the caller can place it in a form.
    return Felder.Add(new TDBEdit(m_record, QString::fromLatin1(column), decimals));
}

TDBLookupComboBox* TFDatensatzEdt::FeldListe(const char* column, const char* table)
{
    return Felder.Add(new TDBLookupComboBox(m_record, QString::fromLatin1(column),
                                            TDBLookupComboBox::ListSql(QString::fromLatin1(table))));
}
