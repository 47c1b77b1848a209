#include "inspection/Bericht_Brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/Bericht_Edt.h"
#include "inspection/DMDBBefahrung.h"
#include "records/ModulVerwaltung.h"

TFBericht_Brow::TFBericht_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FBericht_Brow"));
    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuZustandsbewertungsliste",
             Translate(QStringLiteral("aktuellen Bericht zur Zustandsbewertungsliste zufügen")),
             [this] { MnuZustandsbewertungslisteClick(); });
    MenuItem(this, PopupMenu, "MnuBerichtDrucken", Translate(QStringLiteral("Bericht drucken ...")), {});
}

void TFBericht_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMBefahrung().QryTVBericht);
    if (SortCount() == 0)
        AddSortEntries(*this, {{"Bericht", "TVBER.NAME"}, {"Datum", "TVBER.DATUM"}});
    SelectSort(0);
    EnableQuickSearch(true);
    cmbSortChange();
}

void TFBericht_Brow::Edit(const QString& mode)
{
    TFBericht_Edt edt(this);
    edt.EditModal(ModuleNumber(), mode, this, QString::number(DMBefahrung().TVBerichtId()));
}

void TFBericht_Brow::Neu1Click() { Edit(QStringLiteral("NEU")); }
void TFBericht_Brow::Bearbeiten1Click() { Edit(QStringLiteral("EDT")); }
void TFBericht_Brow::Ansehen1Click() { Edit(QStringLiteral("VIEW")); }

void TFBericht_Brow::Loeschen1Click()
{
    TDMBefahrung& dm = DMBefahrung();
    if (!dm.QryTVBericht.Active() || dm.QryTVBericht.IsEmpty())
        return;
    const QString name = dm.QryTVBericht.FieldByName(QStringLiteral("NAME")).AsString().trimmed();
    if (!AskYesNo(Translate(QStringLiteral("Nun wird der Bericht \\n%s\\nmit allen Befahrungen und "
                                           "Befahrungsereignissen gelöscht.\\nSind Sie sicher ?"))
                      .replace(QStringLiteral("%s"), name)))
        return;
    if (!AskYesNo(Translate(QStringLiteral("Sind Sie wirklich sicher ?\\nDer Bericht kann nicht wiederhergestellt "
                                           "werden."))))
        return;
    try {
        DeleteTVBerichtRows(dm.TVBerichtId());
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler beim Löschen des Berichts aus dem Berichtsmodul.\\nEventuell "
                                          "existieren noch Einträge in der Zustandsbewertungsliste. Löschen Sie diese "
                                          "zuerst.")) +
                 QStringLiteral("\n\n") + e.message());
        return;
    }
    ShowInfo(Translate(QStringLiteral("Bericht erfolgreich aus dem Berichtsmodul gelöscht.")));
    dm.RefreshBerichtBrowse(false, DBG);
}

void TFBericht_Brow::MnuZustandsbewertungslisteClick()
{
    // The runs are taken over by the rating list window of the rating
    // module; while that window is not open there is nothing to take them.
    const TBewertungslisteUebergabe& liste = BewertungslisteUebergabe();
    if (!Modules().Window(70) || !liste.berichtZufuegen) {
        ShowInfo(Translate(QStringLiteral("Öffnen Sie dazu erst das Modul Zustandsbewertung.")));
        return;
    }
    const TQuery& q = DMBefahrung().QryTVBericht;
    if (!q.Active() || q.IsEmpty())
        return;
    QString frage = Translate(QStringLiteral("Wollen Sie alle Befahrungen des Berichtes: \\n%s\\nzur "
                                             "Zustandsbewertung\\n%s\\nübernehmen?"));
    frage.replace(frage.indexOf(QStringLiteral("%s")), 2, q.FieldByName(QStringLiteral("NAME")).AsString().trimmed());
    frage.replace(frage.indexOf(QStringLiteral("%s")), 2, liste.bewertung ? liste.bewertung() : QString());
    if (AskYesNo(frage))
        liste.berichtZufuegen();
}
