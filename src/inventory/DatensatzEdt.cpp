#include "inventory/DatensatzEdt.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "inventory/DMDBBestand.h"

#include <QPushButton>

TFDatensatzEdt::TFDatensatzEdt(const QString& table, QWidget* parent) : TFStdEdt(parent), m_record(table) {}

void TFDatensatzEdt::InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id)
{
    TFStdEdt::InitEdit(moduleNumber, mode, browse, flag, id);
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
    Felder.LoadAll();
    const bool readOnly = mode == QLatin1String("VIEW") || !m_record.Active();
    Felder.SetReadOnly(readOnly);
    BitBtnSpeichern->setEnabled(!readOnly);
    if (m_record.Active())
        Geladen();
    ShowStatus(QString(), 0);
}

void TFDatensatzEdt::BitBtnSpeichernClick()
{
    if (!m_record.Active())
        return;
    try {
        Felder.StoreAll();
        m_savedId = Speichern();
    } catch (const AppError& e) {
        ShowStatus(QString(), 0);
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    TFStdEdt::BitBtnSpeichernClick();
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
    ShowStatus(Translate(m_record.IsNew() ? statusNeu : QStringLiteral("Speichere Änderungen")), 3);
    const int id = m_record.Post();
    TDMBestand::RefreshTo(liste, id);
    ShowStatus(QString(), 0);
    return id;
}

TDBEdit* TFDatensatzEdt::FeldEdit(const char* column, int decimals)
{
    return Felder.Add(new TDBEdit(m_record, QString::fromLatin1(column), decimals));
}

TDBLookupComboBox* TFDatensatzEdt::FeldListe(const char* column, const char* table)
{
    return Felder.Add(new TDBLookupComboBox(m_record, QString::fromLatin1(column),
                                            TDBLookupComboBox::ListSql(QString::fromLatin1(table))));
}
