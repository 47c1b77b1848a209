#include "inspection/zwbericht.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/TVBerichtRTF_Dlg.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/ImpBerichtPrufungDlg.h"

#include <QPointer>

namespace {

QPointer<TFZWBefahrung_Brow> s_befahrungen;
QPointer<TFZWEreignis_Brow> s_ereignisse;

} // namespace

void ZWCaptionsZeigen()
{
    const TDMBefahrung& dm = DMBefahrung();
    if (s_befahrungen)
        s_befahrungen->setWindowTitle(dm.ZWBefahrungCaption);
    if (s_ereignisse)
        s_ereignisse->setWindowTitle(dm.ZWEreignisCaption);
}

TFZWBericht_Brow::TFZWBericht_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FZWBericht_Brow"));
    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuPruefen", Translate(QStringLiteral("Prüfen / Importieren zur Datenbank ...")),
             [this] { BerichtPruefungOeffnen(this); });
}

void TFZWBericht_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMBefahrung().QryZWBericht);
    if (SortCount() == 0)
        AddSortEntries(*this, {{"Name", "ZWBER.NAME"}});
    SelectSort(0);
    cmbSortChange();
}

void TFZWBericht_Brow::Loeschen1Click() { DMBefahrung().DeleteZWBericht(); }

TFZWBefahrung_Brow::TFZWBefahrung_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FZWBefahrung_Brow"));
    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuGegenbefahrung", Translate(QStringLiteral("Gegenbefahrung")),
             [this] { MnuGegenbefahrungClick(); });
    MenuItem(this, PopupMenu, "MnuPruefen", Translate(QStringLiteral("Prüfen / Importieren zur Datenbank ...")),
             [this] { BerichtPruefungOeffnen(this); });
    MenuItem(this, PopupMenu, "MnuBerichtDrucken", Translate(QStringLiteral("Befahrungsbericht drucken ...")), [this] {
        TFTVBerichtRTF_Dlg dialog(false, this);
        dialog.exec();
    });
}

void TFZWBefahrung_Brow::InitWindow(int moduleNumber)
{
    s_befahrungen = this;
    TDMBefahrung& dm = DMBefahrung();
    InitBrowse(moduleNumber, &dm.QryZWBefahrung);
    if (SortCount() == 0) {
        AddSortEntry(Translate(QStringLiteral("Erfassungsnummer")), QStringLiteral("ZWBef.ERFASSNR ASCENDING"));
        AddSortEntry(Translate(QStringLiteral("ab Schacht")), QStringLiteral("ZWBef.SCHACHTBEZ ASCENDING"));
        AddSortEntry(Translate(QStringLiteral("zu Schacht")), QStringLiteral("ZWBef.SCHACHTUNT ASCENDING"));
    }
    SelectSort(0);
    // The window's filter gives way to the current staged report.
    dm.DSZWBerichtDataChange();
    cmbSortChange();
    ZWCaptionsZeigen();
}

void TFZWBefahrung_Brow::Loeschen1Click()
{
    TDMBefahrung& dm = DMBefahrung();
    if (!dm.QryZWBefahrung.Active() || dm.QryZWBefahrung.IsEmpty())
        return;
    if (!AskYesNo(Translate(QStringLiteral("Nun wird der aktuelle Befahrungsteil mit Befahrungsereignissen "
                                           "gelöscht.\\nSind Sie sicher ?"))))
        return;
    try {
        DeleteZWBefahrungRows(dm.ZWBefahrungId());
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    RefreshQuery(DBG, dm.QryZWBefahrung, false);
}

void TFZWBefahrung_Brow::MnuGegenbefahrungClick()
{
    TQuery& q = DMBefahrung().QryZWBefahrung;
    if (!q.Active() || q.IsEmpty())
        return;
    const TField gegen = q.FieldByName(QStringLiteral("IDGEGENBEFAHR"));
    if (gegen.IsNull() || gegen.AsInteger() <= 0 || !q.Locate(QStringLiteral("ID"), gegen.AsInteger()))
        ShowInfo(Translate(QStringLiteral("Für diese Befahrung ist keine Gegenbefahrung notiert.\\nEntweder existiert "
                                          "in diesem Bericht keine Gegenbefahrung, oder es wurde noch kein Prüflauf "
                                          "durchgeführt.")));
}

TFZWEreignis_Brow::TFZWEreignis_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FZWEreignis_Brow"));
}

void TFZWEreignis_Brow::InitWindow(int moduleNumber)
{
    s_ereignisse = this;
    TDMBefahrung& dm = DMBefahrung();
    InitBrowse(moduleNumber, &dm.QryZWEreignis);
    if (SortCount() == 0)
        AddSortEntry(Translate(QStringLiteral("Entfernung Befahrer")), QStringLiteral("ZWEr.EOSVID ASCENDING"));
    SelectSort(0);
    dm.DSZWBefahrungDataChange();
    cmbSortChange();
    ZWCaptionsZeigen();
}
