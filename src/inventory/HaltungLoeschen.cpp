#include "inventory/HaltungLoeschen.h"

#include "base/Messages.h"
#include "inventory/BestandSchreiben.h"
#include "inventory/DMDBBestand.h"
#include "inventory/SchachtDetails.h"
#include "records/BrowseLogic.h"

bool AktuelleHaltungLoeschen()
{
    TDMBestand& bestand = DMBestand();
    TQuery& q = bestand.QryHaltung;
    if (!RecordAvailable(&q, RecordAction::Loeschen))
        return false;
    const int id = bestand.HaltungId();
    QString refusal;
    if (id <= 0) {
        DeleteHaltung(id, &refusal);
        ShowInfo(refusal);
        return false;
    }
    const QString bezeich = q.FieldByName(QStringLiteral("BEZEICH")).AsString().trimmed();
    if (!AskYesNo(Translate(QStringLiteral("Sicherheitsabfrage")),
                  bezeich + QLatin1Char(' ') +
                      Translate(QStringLiteral("Diese Haltung wird nun gelöscht.\\nSind Sie wirklich sicher?"))))
        return false;
    // The record to show afterwards: the next one, or at the end the one before.
    const int folgeId = FolgendeId(q);
    DeleteHaltung(id);
    TDMBestand::RefreshTo(q, folgeId);
    return true;
}
