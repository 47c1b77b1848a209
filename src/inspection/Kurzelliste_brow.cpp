/*
 * Browse window over the shared catalogue query. The standard list actions open the code editor or
 * a search dialog, or delete the current row. The popup menu's algorithms run the bulk commands of
 * Kurzelliste. The current row is always read from QryKurzel, so the editor, the delete and
 * OEM->ANSI act on the row current in that query. Every algorithm runs through Befehl, which turns
 * an AppError into a message and then rereads the query, so rows written before a failure still
 * appear.
 */
#include "inspection/Kurzelliste_brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/KurzelSuchen.h"
#include "inspection/Kurzel_Edt.h"
#include "inspection/Kurzelliste.h"
#include "records/ModulVerwaltung.h"

#include <QComboBox>

TFKurzelliste_brow::TFKurzelliste_brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FKurzelliste_brow"));
    PopupMenu->addSeparator();
    QMenu* algorithmen = PopupMenu->addMenu(Translate(QStringLiteral("Algorithmen")));
    algorithmen->setObjectName(QStringLiteral("MnuAlgorithmen"));
    // OEM->ANSI and KurzelGegenErzeugen keep untranslated labels; the other menu items go through
    // Translate.
    MenuItem(this, algorithmen, "MnuOemAnsi", QStringLiteral("OEM->ANSI"), [this] { MnuOemAnsiClick(); });
    MenuItem(this, algorithmen, "MnuKurzelGegenErzeugen", QStringLiteral("KurzelGegenErzeugen"),
             [this] { MnuKurzelGegenErzeugenClick(); });
    MenuItem(this, algorithmen, "MnuGruppentypFuellen", Translate(QStringLiteral("Gruppentyp füllen")),
             [this] { MnuGruppentypFuellenClick(); });
    MenuItem(this, PopupMenu, "MnuSchliessen", Translate(QStringLiteral("Schließen")), [this] { close(); });
    // This handler only shows a status message.
    connect(cmbSort, &QComboBox::activated, this,
            [] { ShowStatus(Translate(QStringLiteral("Sortiere Liste ...")), 3); });
}

void TFKurzelliste_brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &QryKurzel());
    // Sort entries are added only once, so calling InitWindow again does not duplicate them.
    if (SortCount() == 0)
        AddSortEntries(*this, {{"Kürzel", "KUR.KURZEL"},
                               {"Langtext", "KUR.LANGTEXT"},
                               {"A21Min", "KUR.A21MIN"},
                               {"A21Max", "KUR.A21MAX"},
                               {"A21 Einheit", "KUR.A21EINH"},
                               {"A22Min", "KUR.A22MIN"},
                               {"A22Max", "KUR.A22MAX"},
                               {"A22 Einheit", "KUR.A22EINH"},
                               {"Sicherheit", "KUR.SICHERHEIT"},
                               {"Funktion", "KUR.FUNKTION"},
                               {"Umwelt", "KUR.UMWELT"}});
    // Starts on entry 0, the code column, and applies that sort at once with cmbSortChange.
    SelectSort(0);
    EnableQuickSearch(true);
    cmbSortChange();
}

int TFKurzelliste_brow::CurrentId() const
{
    const TQuery& q = QryKurzel();
    // Returns 0 when the query is closed or has no rows.
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QStringLiteral("ID")).AsInteger()) : 0;
}

void TFKurzelliste_brow::Edit(const QString& mode)
{
    TFKurzel_Edt edt(this);
    // The editor receives the current ID as text, even for "NEU". It runs modally, so it is gone
    // again when this returns.
    edt.EditModal(ModuleNumber(), mode, this, QString::number(CurrentId()));
}

void TFKurzelliste_brow::Neu1Click() { Edit(QStringLiteral("NEU")); }
void TFKurzelliste_brow::Bearbeiten1Click() { Edit(QStringLiteral("EDT")); }
void TFKurzelliste_brow::Ansehen1Click() { Edit(QStringLiteral("VIEW")); }

void TFKurzelliste_brow::Suchen1Click()
{
    TFKurzelSuchen suchen(this);
    suchen.InitSearch(ModuleNumber(), &QryKurzel());
    suchen.exec();
}

void TFKurzelliste_brow::Loeschen1Click()
{
    const TQuery& q = QryKurzel();
    // A closed or empty list has nothing to delete.
    if (!q.Active() || q.IsEmpty())
        return;
    if (!AskYesNo(q.FieldByName(QStringLiteral("KURZEL")).AsString().trimmed() + QLatin1Char(' ') +
                  Translate(QStringLiteral("Dieses Kürzel wird nun gelöscht.\\nSind Sie wirklich sicher?"))))
        return;
    QString error;
    // The ID is read from the current row after the question. The list is reread only when the
    // DELETE succeeds, so after a failure it stays as it was.
    if (TryExecSql(QStringLiteral("DB"), QStringLiteral("DELETE FROM KURZEL WHERE ID = ") + QString::number(CurrentId()),
                   &error, true))
        RefreshQuery(DBG, QryKurzel(), false);
}

void TFKurzelliste_brow::Befehl(const std::function<void()>& command)
{
    try {
        command();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    // The list is reread even after a failure, because the bulk commands write row by row and the
    // rows written before the error stay.
    RefreshQuery(DBG, QryKurzel(), true);
}

void TFKurzelliste_brow::MnuOemAnsiClick()
{
    // The ID is captured by value, so the command converts the row that was current at the click.
    const int id = CurrentId();
    Befehl([id] { OemNachAnsi(id); });
}

void TFKurzelliste_brow::MnuKurzelGegenErzeugenClick()
{
    Befehl([] { KurzelGegenErzeugen(); });
}

void TFKurzelliste_brow::MnuGruppentypFuellenClick()
{
    Befehl([] { GruppentypFuellen(); });
}
