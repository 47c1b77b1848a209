#include "assessment/ZB_BROW.h"

#include "assessment/DMZustandsbewertung.h"
#include "assessment/ZB_Edt.h"
#include "assessment/Zustandsbewertung.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "modules/Plan_Brow.h"
#include "records/ModulVerwaltung.h"

#include <QHBoxLayout>
#include <QToolButton>

void MnuBewertungstartenClick()
{
    TDMZustandsbewertung& dm = DMZustandsbewertung();
    if (dm.ZBId() <= 0) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie zuerst eine Bewertung aus.")));
        return;
    }
    BewertungStarten(dm.ZBId());
    for (int window : {70, 77}) {
        if (auto* w = qobject_cast<TF*>(Modules().Window(window)))
            w->MnuUpdateQryClick();
    }
    if (auto* report = qobject_cast<TF*>(Modules().Window(77)))
        report->BringBrowseWindowForward();
}

TFModulBrow* NewZB_Brow()
{
    TFModulBrow* w = NeuesModulFenster("FZB_BROW", 69, DMZustandsbewertung().QryZB, QStringLiteral("ZB"),
                                       {{QStringLiteral("Name"), QStringLiteral("ZB.NAME ASCENDING")},
                                        {QStringLiteral("Name invers"), QStringLiteral("ZB.NAME DESCENDING")},
                                        {QStringLiteral("Datum"), QStringLiteral("ZB.DERSTELLT ASCENDING")},
                                        {QStringLiteral("Datum invers"), QStringLiteral("ZB.DERSTELLT DESCENDING")}},
                                       [](QWidget* p) { return new TFZB_Edt(p); });
    w->PopupMenu->addSeparator();
    QAction* starten = MenuItem(w, w->PopupMenu, "MnuBewertungstarten",
                                Translate(QStringLiteral("Bewertung starten")), [] { MnuBewertungstartenClick(); });
    QToolButton* bewerten = TileButton(w->PanTastenleiste, "SBtnBewerten", Translate(QStringLiteral("Bewertung starten")),
                                       QStringLiteral("▶"), QColor(0xd3, 0x54, 0x00),
                                       Translate(QStringLiteral("Bewertung starten")), 20);
    QObject::connect(bewerten, &QToolButton::clicked, starten, &QAction::trigger);
    if (auto* toolbar = qobject_cast<QHBoxLayout*>(w->PanTastenleiste->layout()))
        toolbar->insertWidget(toolbar->count() - 1, bewerten);
    return w;
}
