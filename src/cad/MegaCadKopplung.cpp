#include "cad/MegaCadKopplung.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "cad/MegaCadBefehl.h"

#include <QFile>

namespace {

constexpr int MegaCAD = 1;

} // namespace

TRM::TRM()
{
    m_timer.setObjectName(QStringLiteral("TimerMegaCad"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { TimerMegaCadTimer(); });
}

TRM& RM()
{
    static TRM rm;
    return rm;
}

void TRM::Einstellen()
{
    const TOptionen& o = Options();
    m_timer.setInterval(std::max(1, o.SEdtMegaReaktionszeit) * 1000);
    if (m_erlaubt && o.cbMegaKopplung && o.GrafikAnkopplung == MegaCAD)
        m_timer.start();
    else
        m_timer.stop();
}

void TRM::Erlauben(bool erlaubt)
{
    m_erlaubt = erlaubt;
    Einstellen();
}

void TRM::TimerMegaCadTimer()
{
    const QString ordner = Options().INIPfad;
    if (ordner.trimmed().isEmpty() || !QFile::exists(MegaCadFertigdatei(ordner)))
        return;
    m_timer.stop();
    struct Danach {
        TRM& rm;
        ~Danach()
        {
            WaitClose();
            if (rm.nachher)
                rm.nachher();
            if (rm.panel)
                rm.panel(QString());
            rm.Einstellen();
        }
    } danach{*this};
    WaitOpen(Translate(QStringLiteral("Datenbankeintrag wird gesucht...")));
    if (vorher)
        vorher();
    if (panel)
        panel(Translate(QStringLiteral("Prüfe")));
    if (panel)
        panel(Translate(QStringLiteral("Lese")));
    ShowStatus(Translate(QStringLiteral("Aufbau der Verbindung zu MegaCAD ...")), 3);
    const QStringList meldungen = MegaCadBefehlAusfuehren(ordner);
    if (!meldungen.isEmpty())
        ShowInfo(meldungen.join(CrLf));
}
