#include "cad/CadWindows.h"

#include "base/LoginState.h"
#include "base/Messages.h"
#include "cad/CadSprungziele.h"
#include "cad/GisKopplung.h"
#include "cad/PlanErzeugenFenster.h"
#include "cad/WeiterePlane.h"
#include "base/Optionen.h"
#include "cad/SD98SelectMultiple_Dlg.h"
#include "cad/ShowInCAD_Dlg.h"
#include "cad/Zoom_Dlg.h"
#include "db/TQuery.h"
#include "inspection/DMDBBefahrung.h"
#include "inventory/HALT_BROW.h"
#include "inventory/InventoryWindows.h"
#include "inventory/Schacht_Brow.h"
#include "modules/DMWasser.h"
#include "db/SqlFunctions.h"
#include "records/GrafikAufrufe.h"
#include "records/ModulVerwaltung.h"
#include "records/StdGridWin.h"

#include <QPointer>

namespace {

QPointer<TFSD98SelectMultiple_Dlg> s_auswahl;
QPointer<TFZoom_Dlg> s_zoom;
QPointer<TFPlanErzeugen> s_plan;

int Wert(const TQuery& q, int zeile, const char* feld)
{
    const int spalte = q.FieldIndex(QString::fromLatin1(feld));
    return spalte < 0 ? 0 : q.Value(zeile, spalte).toInt();
}

QString Text(const TQuery& q, const char* feld)
{
    return q.Active() && !q.IsEmpty() && q.HasField(QString::fromLatin1(feld))
               ? q.FieldByName(QString::fromLatin1(feld)).AsString().trimmed()
               : QString();
}

// The data of an action from the query of a browse window: its current
// record (1, 4, 8) or every record (2, 5).
TMCQuelle QuelleAusAbfrage(int aktion, const TQuery& q)
{
    TMCQuelle quelle;
    if (!q.Active() || q.IsEmpty())
        return quelle;
    const bool alle = aktion == 2 || aktion == 5;
    const char* feld = aktion == 8 ? "IDHALTUNG" : "ID";
    std::vector<int> ids;
    for (int zeile = alle ? 0 : q.RecNo(); zeile < (alle ? q.RecordCount() : q.RecNo() + 1); ++zeile)
        ids.push_back(Wert(q, zeile, feld));
    if (aktion == 4 || aktion == 5)
        quelle.schaechte = ids;
    else
        quelle.haltungen = ids;
    quelle.objekt = alle ? QString() : Text(q, aktion == 8 ? "HALTUNG" : "BEZEICH");
    return quelle;
}

void ShowInCad(int aktion, TMCQuelle quelle, QWidget* hauptfenster)
{
    TFShowInCAD_Dlg dlg(aktion, std::move(quelle), hauptfenster);
    dlg.exec();
}

int Aktion(int anzeigetyp) { return anzeigetyp >= 0 && anzeigetyp <= 3 ? anzeigetyp : 0; }

bool ObjektZeigen(const QString& code, int id, int anzeigetyp)
{
    const int aktion = Aktion(anzeigetyp);
    if (code == QLatin1String("01"))
        return SchachtAufrufen(QString(), id, aktion, true);
    if (code == QLatin1String("02"))
        return DeckelAufrufen(id, aktion);
    if (code == QLatin1String("03") || code == QLatin1String("04"))
        return ZuAblaufAufrufen(id, code == QLatin1String("04"), aktion);
    if (code == QLatin1String("08"))
        return HaltungAufrufen(QString(), id, aktion, true);
    if (code == QLatin1String("20")) {
        Modules().OpenWindow(32);
        return DMBefahrung().LocateTVEreignis(id);
    }
    if (code == QLatin1String("31")) {
        int leitung = -1;
        GetInt(QStringLiteral("DB"), QStringLiteral("SELECT IDW2_LEITUNG FROM W2_STZPKT WHERE ID = ") + QString::number(id),
               QStringLiteral("IDW2_LEITUNG"), leitung);
        Modules().OpenWindow(102);
        return leitung >= 0 && LocateId(DMWasser().QryW2Leitung, leitung, true);
    }
    ShowInfo(Translate(QStringLiteral("Fehler: Unbekanntes Objekt. Kennung: ")) + code + QString::number(id));
    return false;
}

} // namespace

void SchliessePlanFenster()
{
    if (s_zoom)
        s_zoom->close();
    if (!s_plan)
        return;
    s_plan->close();
    // The project's plan window goes with the project, also when the
    // question about its modified schema was cancelled.
    if (s_plan && s_plan->isVisible()) {
        s_plan->Daten().SchemaNeuEinlesen();
        s_plan->close();
    }
}

void RegisterCadWindows(QWidget* hauptfenster)
{
    TGrafikAufrufe& g = GrafikAufrufe();
    g.zeigeAbfrage = [hauptfenster](int aktion, TQuery& q) { ShowInCad(aktion, QuelleAusAbfrage(aktion, q), hauptfenster); };
    g.zeigeIds = [hauptfenster](int aktion, const std::vector<int>& haltungen, const QString& objekt) {
        ShowInCad(aktion, {.haltungen = haltungen, .objekt = objekt}, hauptfenster);
    };
    g.gisAktiv = [] { return GisKopplung().SicadAktiv(); };
    g.gisZeigen = [](const QString& key) { GisKopplung().ObjektZeigen(key); };

    TCadSprungziele& z = CadSprungziele();
    z.projektOffen = [] { return Login().projectOpen; };
    z.modulOffen = [](TCadModul modul) {
        switch (modul) {
        case TCadModul::Bestand: return Modules().IsOpen(QStringLiteral("MnuBestand"));
        case TCadModul::TV: return Modules().IsOpen(QStringLiteral("MnuTVBerichte"));
        case TCadModul::Wasser: return Modules().IsOpen(QStringLiteral("MnuWasser"));
        default: return false;
        }
    };
    z.nameZeigen = [](const QString& name, bool haltung, int anzeigetyp) {
        return haltung ? HaltungAufrufen(name, 0, Aktion(anzeigetyp), true)
                       : SchachtAufrufen(name, 0, Aktion(anzeigetyp), true);
    };
    z.objektZeigen = ObjektZeigen;
    z.sprung = [](bool haltung, const QString& name) {
        if (haltung)
            HaltungParameterOeffnen(name);
        else
            SchachtParameterOeffnen(name);
    };
    z.fensterAktualisieren = RefreshAllBrowseWindows;
    z.auswahlZeigen = [hauptfenster] { SD98AuswahlZeigen(hauptfenster); };
    Modules().ClosePlanZoom = SchliessePlanFenster;
}

namespace {

// The one window of its kind: made on the first call, freed when closed,
// brought to the front on every call.
template <typename Fenster>
void EinFensterZeigen(QPointer<Fenster>& fenster, QWidget* hauptfenster)
{
    if (!fenster) {
        fenster = new Fenster(hauptfenster);
        fenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

} // namespace

void SD98AuswahlZeigen(QWidget* hauptfenster) { EinFensterZeigen(s_auswahl, hauptfenster); }

void ZoomFensterZeigen(QWidget* hauptfenster) { EinFensterZeigen(s_zoom, hauptfenster); }

TFPlanErzeugen* PlanErzeugenZeigen(QWidget* hauptfenster)
{
    const int grafiksystem = Options().GrafikAnkopplung;
    if (!PlanErzeugenMoeglich(grafiksystem)) {
        ShowInfo(Translate(QStringLiteral("Bitte stellen Sie in Optionen|GIS erst das Grafiksystem ein.")));
        if (CadSprungziele().hauptfensterZeigen)
            CadSprungziele().hauptfensterZeigen(true);
        return nullptr;
    }
    if (s_plan && s_plan->Daten().Grafiksystem() != grafiksystem)
        s_plan->close();
    if (!s_plan) {
        s_plan = new TFPlanErzeugen(grafiksystem, hauptfenster);
        s_plan->setAttribute(Qt::WA_DeleteOnClose);
    }
    s_plan->show();
    s_plan->raise();
    s_plan->activateWindow();
    return s_plan;
}

void WeiterePlaeneZeigen(QWidget* hauptfenster)
{
    TFWeiterePlane fenster(hauptfenster);
    fenster.exec();
}
