/*
 * Writes an edited section: both chosen partners are checked, the section record is posted, both
 * links are moved to the saved ID, and finally the edited outlet and inlet records are posted. The
 * second function turns a construction date and an end date into a warranty length in days.
 */
#include "inventory/HaltungBearbeiten.h"

#include "db/TQuery.h"
#include "inventory/Datensatz.h"

int HaltungSpeichern(TDatensatz& haltung, const THaltungEnden& enden, std::vector<TDatensatz>& zuAblaeufe)
{
    // A new section has no ID yet, so the partner checks get 0.
    const int id = haltung.IsNew() ? 0 : haltung.Id();
    PartnerPruefen(HaltungsEnde::Ablauf, enden.ablauf, id);
    PartnerPruefen(HaltungsEnde::Zulauf, enden.zulauf, id);
    // IDABL and IDZUL are written only when the partner changed, or always for a new record, so a
    // new record gets both values.
    if (enden.ablauf != enden.ablaufAlt || haltung.IsNew())
        haltung.SetValue(QStringLiteral("IDABL"), enden.ablauf);
    if (enden.zulauf != enden.zulaufAlt || haltung.IsNew())
        haltung.SetValue(QStringLiteral("IDZUL"), enden.zulauf);
    const int saved = haltung.Post();
    // The links use the ID returned by Post, which a new section only has once it is saved.
    VerknuepfungVerschieben(saved, HaltungsEnde::Ablauf, enden.ablaufAlt, enden.ablauf);
    VerknuepfungVerschieben(saved, HaltungsEnde::Zulauf, enden.zulaufAlt, enden.zulauf);
    for (TDatensatz& zuAblauf : zuAblaeufe)
        zuAblauf.Post();
    return saved;
}

bool GewaehrleistungTage(const QDate& baujahr, const QDate& ende, int& tage)
{
    // daysTo is negative when ende is before baujahr; 2020-01-01 to 2020-01-31 gives 30.
    const qint64 days = baujahr.daysTo(ende);
    if (days < 0)
        return false;
    tage = int(days);
    return true;
}
