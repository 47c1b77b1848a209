#include "cad/Trias_Util.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/TQuery.h"

bool TTriasKopplung::Starten()
{
    try {
        if (!m_modul)
            m_modul = AutomationErzeugen(TriasProgramm);
        m_modul->Aufruf(QStringLiteral("StarteKopplung"));
        return true;
    } catch (const AppError& e) {
        m_modul.reset();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
}

void TTriasKopplung::Beenden()
{
    if (!m_modul)
        return;
    try {
        m_modul->Aufruf(QStringLiteral("Beendekopplung"));
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    m_modul.reset();
}

bool TTriasKopplung::Zeigen()
{
    if (!m_modul) {
        ShowInfo(Translate(QStringLiteral("Bitte erst eine Kopplung zu Trias erstellen.")));
        return false;
    }
    try {
        m_modul->Aufruf(QStringLiteral("ZeigeTrias"), {-1});
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
}

bool TTriasKopplung::Geometrie(const QString& art, const QString& sql, const std::vector<int>& ids,
                               const QString& kreisName, const QString& textName)
{
    if (!m_modul) {
        ShowInfo(Translate(QStringLiteral("Bitte erst eine Kopplung zu Trias erstellen.")));
        return false;
    }
    try {
        m_modul->Aufruf(QStringLiteral("StartGeometryTransaction"), {10});
        int n = 0;
        for (int id : ids) {
            TQuery q;
            q.SetSqlText(sql);
            q.SetParams({QVariant(id)});
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                const QString name = q.FieldByName(QStringLiteral("BEZEICH")).AsString().trimmed();
                const QString objekt = q.FieldByName(QStringLiteral("OBJEKT")).AsString();
                const double gkr = q.FieldByName(QStringLiteral("GKR")).AsFloat();
                const double gkh = q.FieldByName(QStringLiteral("GKH")).AsFloat();
                const double hoehe = q.FieldByName(QStringLiteral("GKHOEHE")).AsFloat();
                WaitText(QStringLiteral("Vorher:  ") + art + name);
                m_modul->Aufruf(QStringLiteral("ErzeugeKreis"),
                                QVariantList{gkr, gkh, hoehe, 6250, 0, QString(kreisName + objekt), QStringLiteral("klasse")});
                m_modul->Aufruf(QStringLiteral("ErzeugeText"),
                                QVariantList{gkr + 1, gkh + 1, hoehe, 0, 0, name, QString(textName + objekt), QStringLiteral("klasse")});
                ++n;
                WaitText(QStringLiteral("Nachher: ") + art + name + QStringLiteral(" n: ") + QString::number(n));
            }
        }
        m_modul->Aufruf(QStringLiteral("EndGeometryTransaction"));
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
}

bool TTriasKopplung::SchaechteZeichnen(const std::vector<int>& schaechte)
{
    return Geometrie(QStringLiteral("Schacht: "),
                     QStringLiteral("SELECT S.BEZEICH, D.ID AS OBJEKT, D.GKR, D.GKH, D.GKHOEHE FROM DECKEL D "
                                    "JOIN SCHACHT S ON S.ID = D.IDSCHACHT WHERE S.ID = ? ORDER BY D.NR, D.ID"),
                     schaechte, QStringLiteral("SchachtDeckel"), QStringLiteral("DeckelText"));
}

bool TTriasKopplung::HaltungenZeichnen(const std::vector<int>& haltungen)
{
    return Geometrie(QStringLiteral("Haltung: "),
                     QStringLiteral("SELECT H.BEZEICH, H.ID AS OBJEKT, A.GKR, A.GKH, A.GKHOEHE FROM HALTUNG H "
                                    "JOIN ABLAUF A ON A.ID = H.IDABL WHERE H.ID = ?"),
                     haltungen, QStringLiteral("Haltung"), QStringLiteral("Haltungstext1"));
}
