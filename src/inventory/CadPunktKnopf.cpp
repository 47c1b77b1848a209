#include "inventory/CadPunktKnopf.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "inventory/CadPunkt.h"
#include "inventory/DBFelder.h"
#include "inventory/Datensatz.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

void GisMenueAktivieren()
{
    // The main window's item "MnuGIS", found by its name: the inventory
    // does not know the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (QAction* gis = w->findChild<QAction*>(QStringLiteral("MnuGIS"))) {
            if (gis->isEnabled())
                gis->trigger();
            return;
        }
    }
}

TCadPunktKnopf::TCadPunktKnopf(TDatensatz& record, TDBFelder& felder, QWidget* parent)
    : QPushButton(Translate(QStringLiteral("Punkt aus CAD übernehmen")), parent), m_record(record), m_felder(felder)
{
    setObjectName(QStringLiteral("BitBtnCadPunkt"));
    setEnabled(Options().GrafikAnkopplung == 1);
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, [this] { Pruefen(); });
    connect(this, &QPushButton::clicked, this, [this] {
        CadPunkt().Zuruecksetzen();
        GisMenueAktivieren();
        m_timer->start();
    });
}

void TCadPunktKnopf::Pruefen()
{
    if (!CadPunkt().Geliefert())
        return;
    m_timer->stop();
    if (!m_record.Active())
        return;
    // What the user typed meanwhile is kept; a field that does not fit
    // stays as it was.
    try {
        m_felder.StoreAll();
    } catch (const AppError&) {
    }
    m_record.SetValue(QStringLiteral("GKR"), CadPunkt().gkr);
    m_record.SetValue(QStringLiteral("GKH"), CadPunkt().gkh);
    m_record.SetValue(QStringLiteral("IDGKHER"), 11);
    m_felder.LoadAll();
}
