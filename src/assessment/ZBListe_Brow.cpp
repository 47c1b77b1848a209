/*
 * Shows the rating list of the current definition and adds or removes its entries through a popup
 * menu. The add actions check Bereit first and then insert through the ZBListe functions inside
 * ModulAktion. Every change ends in Neu, which reloads QryZBListe. The new, edit and view buttons
 * stay disabled, so entries come only from these menu actions.
 */
#include "assessment/ZBListe_Brow.h"

#include "assessment/DMZustandsbewertung.h"
#include "assessment/ZBListe.h"
#include "assessment/ZB_BROW.h"
#include "base/AppError.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/DMDBBefahrung.h"
#include "modules/ModulBrow.h"
#include "records/ModulVerwaltung.h"

TFZBListe_Brow::TFZBListe_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FZBListe_Brow"));
    BitBtnNeu->setEnabled(false);
    BitBtnBearbeiten->setEnabled(false);
    BitBtnAnsehen->setEnabled(false);
    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuBefahrungZufuegen", Translate(QStringLiteral("aktuelle Befahrung zufügen")),
             [this] { MnuBefahrungZufuegenClick(); });
    MenuItem(this, PopupMenu, "MnuBerichtZufuegen", Translate(QStringLiteral("aktuellen Bericht zufügen")),
             [this] { MnuBerichtZufuegenClick(); });
    MenuItem(this, PopupMenu, "MnuEintragLoeschen",
             Translate(QStringLiteral("löschen der aktuellen Befahrung aus der Bewertungsliste")),
             [this] { MnuEintragLoeschenClick(); });
    MenuItem(this, PopupMenu, "MnuListeLoeschen", Translate(QStringLiteral("löschen der kompletten Bewertungsliste")),
             [this] { MnuListeLoeschenClick(); });
    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuBewertungstarten", Translate(QStringLiteral("Bewertung starten")),
             [] { MnuBewertungstartenClick(); });
}

void TFZBListe_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMZustandsbewertung().QryZBListe);
    // Sort entries are added only when none exist yet.
    if (SortCount() == 0)
        AddSortEntries(*this, {{"ID", "ZBL.ID"}});
    SelectSort(0);
    DMZustandsbewertung().DSZBDataChange();
    cmbSortChange();
}

bool TFZBListe_Brow::Bereit()
{
    if (DMZustandsbewertung().ZBId() <= 0) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie zuerst eine Bewertung aus.")));
        return false;
    }
    // Windows 30 and 31 must both be open, because the report and run IDs are taken from their
    // data module.
    if (!Modules().Window(30) || !Modules().Window(31)) {
        ShowInfo(Translate(QStringLiteral("Bitte erst das TV Berichtsmodul öffnen.")));
        return false;
    }
    return true;
}

void TFZBListe_Brow::Neu()
{
    // Reloads the list query in the grid and then updates the window through QueryChanged.
    RefreshQuery(DBG, DMZustandsbewertung().QryZBListe, true);
    QueryChanged();
}

void TFZBListe_Brow::MnuBefahrungZufuegenClick()
{
    if (!Bereit())
        return;
    const TDMBefahrung& tv = DMBefahrung();
    // Without a current run (ID 0 or less) nothing is added and no message appears.
    if (tv.TVBefahrungId() <= 0)
        return;
    ModulAktion([&] { ZBListeZufuegen(DMZustandsbewertung().ZBId(), tv.TVBerichtId(), tv.TVBefahrungId()); });
    Neu();
}

void TFZBListe_Brow::MnuBerichtZufuegenClick()
{
    if (!Bereit())
        return;
    TQuery& runs = DMBefahrung().QryTVBefahrung;
    if (!runs.Active() || runs.IsEmpty())
        return;
    // The runs as the run window shows them.
    const int zb = DMZustandsbewertung().ZBId();
    // The definition and report IDs are read once, before the loop, so every entry added here
    // shares them.
    const int bericht = DMBefahrung().TVBerichtId();
    ModulAktion([&] {
        for (int row = 0; row < runs.RecordCount(); ++row)
            ZBListeZufuegen(zb, bericht, runs.Value(row, runs.FieldIndex(QStringLiteral("ID"))).toInt());
    });
    Neu();
}

void TFZBListe_Brow::MnuEintragLoeschenClick()
{
    TQuery& q = DMZustandsbewertung().QryZBListe;
    if (!q.Active() || q.IsEmpty())
        return;
    // Deletes the entry at the list query's current row.
    ModulAktion([&] { ZBListeEintragLoeschen(int(q.FieldByName(QStringLiteral("ID")).AsInteger())); });
    Neu();
}

void TFZBListe_Brow::MnuListeLoeschenClick()
{
    // Emptying needs only a current definition, not the report module, and returns silently
    // without one.
    if (DMZustandsbewertung().ZBId() <= 0)
        return;
    ModulAktion([] { ZBListeLeeren(DMZustandsbewertung().ZBId()); });
    Neu();
}
