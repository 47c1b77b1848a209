#include "inventory/CadPunktKnopf.h"

#include "app/AppError.h"
#include "app/Messages.h"
#include "app/Optionen.h"
#include "app/haupt.h"
#include "inventory/CadPunkt.h"
#include "inventory/DBFelder.h"
#include "inventory/Datensatz.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

void GisMenueAktivieren()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* haupt = dynamic_cast<TFHaupt*>(w)) {
            if (QAction* gis = haupt->Action(QStringLiteral("MnuGIS")); gis && gis->isEnabled())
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
