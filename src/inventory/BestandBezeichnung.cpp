#include "inventory/BestandBezeichnung.h"

#include "base/Messages.h"
#include "db/TQuery.h"
#include "inventory/Datensatz.h"

namespace {

QString Tabelle(BestandArt art)
{
    switch (art) {
    case BestandArt::Schacht: return QStringLiteral("SCHACHT");
    case BestandArt::Haltung: return QStringLiteral("HALTUNG");
    case BestandArt::Leitung: break;
    }
    return QStringLiteral("LEITUNG");
}

// Whether a row other than the record's own has the designation.
bool Vergeben(BestandArt art, const QString& bezeich, int eigeneId)
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ") + Tabelle(art) + QStringLiteral(" WHERE ") +
                 BezeichnungsSpalte(art) + QStringLiteral(" = ? AND ID <> ?"));
    q.SetParams({QVariant(bezeich), QVariant(eigeneId)});
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

QString DoppeltFrage(BestandArt art, const QString& bezeich)
{
    QString text;
    switch (art) {
    case BestandArt::Schacht: text = QStringLiteral("Es gibt bereits einen Schacht mit der Bezeichnung „%1“."); break;
    case BestandArt::Haltung: text = QStringLiteral("Es gibt bereits eine Haltung mit der Bezeichnung „%1“."); break;
    case BestandArt::Leitung: text = QStringLiteral("Es gibt bereits eine Leitung mit dem Namen „%1“."); break;
    }
    return Translate(text).arg(bezeich) + CrLf + Translate(QStringLiteral("Trotzdem speichern ?"));
}

} // namespace

QString BezeichnungsSpalte(BestandArt art)
{
    return art == BestandArt::Leitung ? QStringLiteral("NAME") : QStringLiteral("BEZEICH");
}

QString LeereBezeichnung(BestandArt art)
{
    switch (art) {
    case BestandArt::Schacht: return Translate(QStringLiteral("Bitte geben Sie eine Bezeichnung für den Schacht ein."));
    case BestandArt::Haltung: return Translate(QStringLiteral("Bitte geben Sie eine Bezeichnung für die Haltung ein."));
    case BestandArt::Leitung: break;
    }
    return Translate(QStringLiteral("Bitte geben Sie einen Namen für die Leitung ein."));
}

BezeichnungsPruefung BezeichnungPruefen(BestandArt art, const TDatensatz& record)
{
    const QString spalte = BezeichnungsSpalte(art);
    const QString bezeich = record.Value(spalte).toString().trimmed();
    if (bezeich.isEmpty())
        return BezeichnungsPruefung::Leer;
    // A designation that was already there before is not asked about again.
    if (!record.IsNew() && !record.Modified(spalte))
        return BezeichnungsPruefung::Ok;
    if (Vergeben(art, bezeich, record.Id()) && !AskYesNo(DoppeltFrage(art, bezeich)))
        return BezeichnungsPruefung::Abgelehnt;
    return BezeichnungsPruefung::Ok;
}
