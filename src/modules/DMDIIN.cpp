/*
 * Holds the discharger module's queries in one shared TDMDIIN and keeps them in a parent-child
 * chain. The current company filters its approved substances, tests and reminders, and the current
 * test filters its tested substances. Data listeners rerun that chain whenever the company or test
 * query changes. The same module offers guards that refuse new child records without a parent,
 * deletes that ask for confirmation and remove dependents, and PrufungBewerten, which writes a log
 * of each tested substance against the company's approval and limits.
 */
#include "modules/DMDIIN.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/SqlFunctions.h"
#include "modules/ModulSql.h"

#include <optional>

namespace {

// The connection name used for every statement in this module.
const QString DB = QStringLiteral("DB");

// Returns 0 for a closed or empty query and for a null ID. The guards and the WHERE filters
// therefore treat 0 as "no current row".
int CurrentId(const TQuery& q)
{
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("ID")).IsNull())
        return 0;
    return int(q.FieldByName(QStringLiteral("ID")).AsInteger());
}

// Returns an empty text when the query has no row or lacks the field. A delete question then shows
// a blank name instead of failing.
QString CurrentText(const TQuery& q, const char* field)
{
    const QString name = QString::fromLatin1(field);
    if (!q.Active() || q.IsEmpty() || !q.HasField(name))
        return QString();
    return q.FieldByName(name).AsString().trimmed();
}

// A closed query is left closed and not reopened.
void Reread(TQuery& q)
{
    if (q.Active())
        RefreshQuery(nullptr, q, true);
}

TModulJoin Imp() { return {QStringLiteral("IMPGRUPPE"), QStringLiteral("IMP"), QStringLiteral("IDIMPGRUPPE"), {QStringLiteral("NAME AS IMPORTGRUPPE")}}; }

// A null field becomes nullopt, so an empty concentration or limit stays distinct from 0.
std::optional<double> Wert(const TField& f)
{
    if (f.IsNull())
        return std::nullopt;
    return f.AsFloat();
}

QString Datum(const QDateTime& d) { return DateToText(d.date()); }

} // namespace

// One instance is shared by all windows of the module. It is created on first use.
TDMDIIN& DMDIIN()
{
    static TDMDIIN instance;
    return instance;
}

TDMDIIN::TDMDIIN()
{
    // The child queries start with "= 0" placeholders in their WHERE prefix. SetWhere replaces
    // these once a company or test is current. The lookup lists use "ID >= 0" as a filter that is
    // always true, so every list has the same form.
    QryBetrieb.SQL = ModulBrowseSql(
        "DIINBETRIEB", "DIB", "DIB.ID >= 0 AND",
        {{"ADRESSEN", "ADB", "IDADRESSEBETRIEB",
          {"NAME AS BETRIEBNAME", "NAMELANG AS BETRIEBNAMELANG", "FIRMA AS BETRIEBFIRMA", "STRASSE AS BETRIEBSTRASSE",
           "ORT AS BETRIEBORT", "TELEFON AS BETRIEBTELEFON"}},
         {"ADRESSEN", "ADE", "IDADRESSEEIGENTUMER",
          {"NAME AS EIGENTUMERNAME", "NAMELANG AS EIGENTUMERNAMELANG", "FIRMA AS EIGENTUMERFIRMA",
           "STRASSE AS EIGENTUMERSTRASSE", "ORT AS EIGENTUMERORT", "TELEFON AS EIGENTUMERTELEFON"}},
         {"SCHACHT", "SCH", "IDSCHACHT", {"BEZEICH AS SCHACHT"}},
         Imp()},
        "DIB.NAME");
    QryStoffe.SQL = ModulBrowseSql("DIINSTOFFE", "DISt", "DISt.IDBetrieb = 0 AND",
                                   {{"DIINSTOFFLISTE", "DSL", "IDSTOFFLISTE", {"NAME AS STOFFLISTENAME"}},
                                    {"DIINGENTYP", "DGT", "IDGENTYP", {"BEZEICHNUNG AS GENEHMIGUNGSTYP"}},
                                    {"DIINLAGERART", "DLA", "IDLAGERART", {"NAME AS LAGERART"}},
                                    Imp()},
                                   "DSL.NAME");
    QryPrufung.SQL = ModulBrowseSql("DIINPRUFUNG", "DIPruf", "DIPruf.IDBetrieb = 0 AND",
                                    {{"DIINPROBENAHMEART", "DPA", "IDPROBEART", {"NAME AS PROBENAHMEART"}},
                                     {"SCHACHT", "SCH", "IDSCHACHT", {"BEZEICH AS SCHACHT"}},
                                     {"HALTUNG", "HAL", "IDHALTUNG", {"BEZEICH AS HALTUNG"}},
                                     Imp()},
                                    "DIPruf.DDATUM");
    QryPrufStoffe.SQL = ModulBrowseSql(
        "DIINPRUFSTOFFE", "DIPSt", "DIPSt.IDPrufung = 0 AND",
        {{"DIINSTOFFLISTE", "DSL", "IDSTOFFLISTE",
          {"NAME AS STOFFNAME", "CODE", "FORMEL", "GEFAHRENKLASSE", "EINHEIT"}},
         Imp()},
        "DSL.NAME, DIPSt.KONZENTRATION");
    QryMahnung.SQL = ModulBrowseSql("DIINMAHNUNG", "DIMahn", "DIMahn.IDBetrieb = 0 AND",
                                    {{"DIINVERWART", "DVA", "IDMAHNART", {"BEZEICHNUNG AS MAHNART"}},
                                     {"DIINPRUFUNG", "DIPruf", "IDPRUFUNG", {"NAME AS PRUFUNG"}}},
                                    "DIMahn.DFRIST");
    QryGenTyp.SQL = ModulBrowseSql("DIINGENTYP", "DGT", "DGT.ID >= 0 AND", {Imp()}, "DGT.BEZEICHNUNG");
    QryLagerart.SQL = ModulBrowseSql("DIINLAGERART", "DLA", "DLA.ID >= 0 AND", {Imp()}, "DLA.NAME");
    QryStoffliste.SQL = ModulBrowseSql("DIINSTOFFLISTE", "DSL", "DSL.ID >= 0 AND", {Imp()}, "DSL.NAME");
    QryProbenahmeart.SQL = ModulBrowseSql("DIINPROBENAHMEART", "DPA", "DPA.ID >= 0 AND", {Imp()}, "DPA.NAME");
    QryVerwart.SQL = ModulBrowseSql("DIINVERWART", "DVA", "DVA.ID >= 0 AND", {Imp()}, "DVA.BEZEICHNUNG");
    // The Active check skips events that arrive while the company query is closed or closing, so
    // the children are not refiltered against an unset company.
    QryBetrieb.AddDataListener([this](TQuery::DataEvent) {
        if (QryBetrieb.Active())
            DSBetriebDataChange();
    });
    QryPrufung.AddDataListener([this](TQuery::DataEvent) {
        if (QryPrufung.Active())
            DSPrufungDataChange();
    });
}

int TDMDIIN::BetriebId() const { return CurrentId(QryBetrieb); }
int TDMDIIN::PrufungId() const { return CurrentId(QryPrufung); }

// The chain is run directly after opening, so the dependent queries are filtered to the company
// that is current first.
void TDMDIIN::OpenAll()
{
    QryBetrieb.Open();
    DSBetriebDataChange();
}

void TDMDIIN::CloseAll()
{
    for (TQuery* q : {&QryBetrieb, &QryStoffe, &QryPrufung, &QryPrufStoffe, &QryMahnung, &QryGenTyp, &QryLagerart,
                      &QryStoffliste, &QryProbenahmeart, &QryVerwart})
        q->Close();
}

// Filters the substances, tests and reminders by the current company. With no company, the id is 0
// and they are filtered to IDBetrieb = 0. The test query is refiltered here, which can change the
// current test, so the tested substances are refiltered at the end.
void TDMDIIN::DSBetriebDataChange()
{
    const QString id = QString::number(BetriebId());
    ShowStatus(Translate(QStringLiteral("Aktualisiere Stoffe ...")), 3);
    SetWhere(QryStoffe, QStringLiteral("DISt.IDBetrieb = ") + id + QStringLiteral(" AND\n"), true);
    ShowStatus(Translate(QStringLiteral("Aktualisiere Prüfungen ...")), 3);
    SetWhere(QryPrufung, QStringLiteral("DIPruf.IDBetrieb = ") + id + QStringLiteral(" AND\n"), true);
    ShowStatus(Translate(QStringLiteral("Aktualisiere Mahnungen ...")), 3);
    SetWhere(QryMahnung, QStringLiteral("DIMahn.IDBetrieb = ") + id + QStringLiteral(" AND\n"), true);
    DSPrufungDataChange();
}

void TDMDIIN::DSPrufungDataChange()
{
    ShowStatus(Translate(QStringLiteral("Aktualisiere Prüfstoffe ...")), 3);
    SetWhere(QryPrufStoffe, QStringLiteral("DIPSt.IDPrufung = ") + QString::number(PrufungId()) + QStringLiteral(" AND\n"),
             true);
    // Clears the status text once the chain is done.
    ShowStatus(QString(), 0);
}

void TDMDIIN::PrufungBewerten() { ::PrufungBewerten(BetriebId(), PrufungId()); }

// Writes a log that checks each tested substance of one test against the company's approvals and
// concentration limits. It throws if the test does not belong to that company.
void PrufungBewerten(int betriebId, int prufungId)
{
    LogOpen(Translate(QStringLiteral(" Bestimme Über- und Unterschreitungen ...")));
    // The destructor calls LogFinish on every exit, including the AppError thrown below.
    struct Ende {
        ~Ende() { LogFinish(); }
    } ende;
    TQuery kopf;
    // The manhole is left-joined, so a company without a manhole is still found and shows an empty
    // SCHACHT. The test must match both ids, or the result is empty.
    kopf.SQL = QStringList{QStringLiteral("SELECT B.NAME BETRIEB, S.BEZEICH SCHACHT, P.NAME PRUFUNG, P.DDATUM"),
                           QStringLiteral("FROM DIINPRUFUNG P JOIN DIINBETRIEB B ON B.ID = P.IDBETRIEB"),
                           QStringLiteral("LEFT JOIN SCHACHT S ON S.ID = B.IDSCHACHT"),
                           QStringLiteral("WHERE P.ID = ") + QString::number(prufungId) +
                               QStringLiteral(" AND B.ID = ") + QString::number(betriebId)};
    kopf.Open();
    if (kopf.IsEmpty())
        throw AppError(Translate(QStringLiteral("Die Prüfung gibt es bei diesem Betrieb nicht.")));
    const QDateTime pruefDatum = kopf.FieldByName(QStringLiteral("DDATUM")).AsDateTime();
    const QDate tag = pruefDatum.date();
    LogAdd(Translate(QStringLiteral("Es werden nun Über- bzw. Unterschreitungen überprüft.")));
    LogAdd(Translate(QStringLiteral("Betrieb:    ")) + kopf.FieldByName(QStringLiteral("BETRIEB")).AsString());
    LogAdd(Translate(QStringLiteral("Einleitung: ")) + kopf.FieldByName(QStringLiteral("SCHACHT")).AsString());
    LogAdd(Translate(QStringLiteral("Prüfung:    ")) + kopf.FieldByName(QStringLiteral("PRUFUNG")).AsString());
    // An invalid test date prints an empty date.
    LogAdd(Translate(QStringLiteral("    vom:    ")) + (pruefDatum.isValid() ? Datum(pruefDatum) : QString()));

    TQuery stoffe;
    // Each tested substance is joined to its list entry and to the company's approval with the
    // lowest ID for the same substance. A null GID therefore means the substance has no approval
    // for this company.
    stoffe.SQL = QStringList{
        QStringLiteral("SELECT PS.IDSTOFFLISTE, PS.KONZENTRATION, SL.NAME, SL.EINHEIT, SL.MAXKONZ1, SL.MAXKONZ2, SL.MAXKONZ3,"),
        QStringLiteral("G.ID GID, G.AKTIV, G.DGENAB, G.DGENBIS, G.IMABWASSER"),
        QStringLiteral("FROM DIINPRUFSTOFFE PS LEFT JOIN DIINSTOFFLISTE SL ON SL.ID = PS.IDSTOFFLISTE"),
        QStringLiteral("LEFT JOIN DIINSTOFFE G ON G.ID = (SELECT MIN(ID) FROM DIINSTOFFE WHERE IDBETRIEB = ") +
            QString::number(betriebId) + QStringLiteral(" AND IDSTOFFLISTE = PS.IDSTOFFLISTE)"),
        QStringLiteral("WHERE PS.IDPRUFUNG = ") + QString::number(prufungId),
        QStringLiteral("ORDER BY SL.NAME, PS.KONZENTRATION")};
    stoffe.Open();
    for (stoffe.First(); !stoffe.Eof(); stoffe.Next()) {
        const auto f = [&stoffe](const char* name) { return stoffe.FieldByName(QString::fromLatin1(name)); };
        LogAdd(QString());
        LogAdd(Translate(QStringLiteral("Prüfe ")) + f("NAME").AsString());
        if (f("GID").IsNull()) {
            LogAdd(Translate(QStringLiteral("Achtung: Der geprüfte Stoff wurde nicht für diesen Betrieb genehmigt.")));
            continue;
        }
        // "J" checks the approval's date window. "N" means suspended. Any other value, empty
        // included, counts as not active. In every case the checks continue with the wastewater
        // flag.
        const QString aktiv = f("AKTIV").AsString().trimmed();
        if (aktiv == QLatin1String("J")) {
            // An empty end or start date leaves the approval open on that side.
            if (!f("DGENBIS").IsNull() && f("DGENBIS").AsDateTime().date() < tag)
                LogAdd(Translate(QStringLiteral("Achtung: Die Genehmigung für diesen Stoff ist abgelaufen am %1 Datum "
                                                "der Prüfung: %2"))
                           .arg(Datum(f("DGENBIS").AsDateTime()), Datum(pruefDatum)));
            if (!f("DGENAB").IsNull() && f("DGENAB").AsDateTime().date() > tag)
                LogAdd(Translate(QStringLiteral("Achtung: Die Genehmigung für diesen Stoff wird erst gültig am %1 "
                                                "Datum der Prüfung: %2"))
                           .arg(Datum(f("DGENAB").AsDateTime()), Datum(pruefDatum)));
        } else if (aktiv == QLatin1String("N")) {
            LogAdd(Translate(QStringLiteral("Achtung: Die Genehmigung wurde ausgesetzt. (Aktiv = N)")));
        } else {
            LogAdd(Translate(QStringLiteral("Achtung: Die Genehmigung ist nicht aktiv.")));
        }
        // A substance not allowed into the wastewater is only flagged, and its concentration is
        // not checked.
        if (f("IMABWASSER").AsString().trimmed() != QLatin1String("J")) {
            LogAdd(Translate(QStringLiteral("Achtung: Dieser Stoff darf nicht ins Abwasser gelangen.")));
            continue;
        }
        const std::optional<double> c = Wert(f("KONZENTRATION"));
        if (!c) {
            LogAdd(Translate(QStringLiteral("Achtung: Für diese Probe wurde keine Konzentration angegeben.")));
            continue;
        }
        // An empty limit is no limit.
        const std::optional<double> min = Wert(f("MAXKONZ1"));
        const std::optional<double> max1 = Wert(f("MAXKONZ2"));
        const std::optional<double> max2 = Wert(f("MAXKONZ3"));
        const QString einheit = f("EINHEIT").AsString().trimmed();
        const QString wert = FloatToText(*c);
        // A concentration equal to the minimum counts as below it.
        if (min && *c <= *min)
            LogAdd(Translate(QStringLiteral("Achtung: Die minimale Konzentration wurde unterschritten %1 erlaubt:  %2 %3 "))
                       .arg(wert, FloatToText(*min), einheit));
        // The second maximum is checked first, so only the stricter message appears. With limits
        // 10 and 20, a value of 25 reports limit 2, 15 reports limit 1, and exactly 10 also
        // reports limit 1, because the comparison is >=.
        if (max2 && *c >= *max2)
            LogAdd(Translate(QStringLiteral("Achtung: Die maximale Konzentration 2 !!! wurde überschritten %1 erlaubt: %2 %3 "))
                       .arg(wert, FloatToText(*max2), einheit));
        else if (max1 && *c >= *max1)
            LogAdd(Translate(QStringLiteral("Achtung: Die maximale Konzentration wurde überschritten %1 erlaubt: %2 %3 "))
                       .arg(wert, FloatToText(*max1), einheit));
    }
    LogAdd(QString());
    LogAdd(Translate(QStringLiteral("Prüfung beendet.")));
}

// A company id of 1 or more is required. An id of 0 means no current company. When the check
// fails, a message is shown and false returned.
bool TDMDIIN::NeuerStoffMoeglich() const
{
    if (BetriebId() >= 1)
        return true;
    ShowInfo(Translate(QStringLiteral("Ohne Betrieb können keine Genehmigungsstoffe angelegt werden.")));
    return false;
}

bool TDMDIIN::NeuePrufungMoeglich() const
{
    if (BetriebId() >= 1)
        return true;
    ShowInfo(Translate(QStringLiteral("Da kein aktueller Betrieb vorliegt, kann auch keine Prüfung erstellt werden.")));
    return false;
}

bool TDMDIIN::NeuerPrufStoffMoeglich() const
{
    if (PrufungId() >= 1)
        return true;
    ShowInfo(Translate(QStringLiteral("Ohne Prüfung können keine Prüfstoffe angelegt werden.")));
    return false;
}

// Both a company and a test must be current before a reminder can be created.
bool TDMDIIN::NeueMahnungMoeglich() const
{
    if (BetriebId() >= 1 && PrufungId() >= 1)
        return true;
    ShowInfo(Translate(
        QStringLiteral("Da zum aktuellen Betrieb keine Prüfung vorliegt, kann auch keine Mahnung erstellt werden.")));
    return false;
}

namespace {

// Shared delete for a single child row. It needs a current row and the user's confirmation, which
// names the row through nameField. It then deletes by the current ID and rereads the query.
bool LoescheEintrag(TQuery& q, const QString& frage, const char* nameField, const QString& table)
{
    if (!q.Active() || q.IsEmpty()) {
        ShowInfo(Translate(QStringLiteral("Kein Datensatz zum Löschen vorhanden.")));
        return false;
    }
    if (!AskYesNo(Translate(frage).arg(CurrentText(q, nameField))))
        return false;
    ExecSql(DB, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" where ID = ") + QString::number(CurrentId(q)));
    Reread(q);
    return true;
}

} // namespace

bool TDMDIIN::LoescheStoff()
{
    return LoescheEintrag(QryStoffe,
                          QStringLiteral("Nun wird der aktuelle Eintrag gelöscht:\\nGenehmigter Stoff %1 \\nSind Sie sicher ?"),
                          "STOFFLISTENAME", QStringLiteral("DIINSTOFFE"));
}

bool TDMDIIN::LoeschePrufStoff()
{
    return LoescheEintrag(QryPrufStoffe,
                          QStringLiteral("Nun wird der aktuelle Eintrag gelöscht:\\nPrüfstoff %1\\nSind Sie sicher ?"),
                          "STOFFNAME", QStringLiteral("DIINPRUFSTOFFE"));
}

bool TDMDIIN::LoescheMahnung()
{
    return LoescheEintrag(QryMahnung,
                          QStringLiteral("Nun wird der aktuelle Eintrag gelöscht:\\nMahnungsart %1\\nSind Sie sicher ?"),
                          "MAHNART", QStringLiteral("DIINMAHNUNG"));
}

// A company id of 0 or less is refused. If DeleteWithDependents returns false, nothing further is
// deleted here. Only after it succeeds is the company row removed and the list reread.
bool TDMDIIN::LoescheBetrieb()
{
    const int id = BetriebId();
    if (id <= 0) {
        ShowInfo(Translate(QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden.")));
        return false;
    }
    if (!AskYesNo(Translate(QStringLiteral("Nun wird der aktuelle Betrieb %1 gelöscht.\\nSind Sie sicher ?"))
                      .arg(CurrentText(QryBetrieb, "NAME"))))
        return false;
    const QString n = QString::number(id);
    if (!DeleteWithDependents({DB, DB, DB, DB},
                              {QStringLiteral("DIINStoffe WHERE IDBetrieb = ") + n,
                               QStringLiteral("DIINPrufStoffe WHERE IDBetrieb = ") + n,
                               QStringLiteral("DIINPrufung WHERE IDBetrieb = ") + n,
                               QStringLiteral("DIINMahnung WHERE IDBetrieb = ") + n},
                              {Translate(QStringLiteral("Stoffliste des Betriebes")),
                               Translate(QStringLiteral("Ergebnisse der Prüfungen des Betriebes")),
                               Translate(QStringLiteral("Prüfungen des Betriebes")),
                               Translate(QStringLiteral("Mahnungen an den Betrieb"))}))
        return false;
    ExecSql(DB, QStringLiteral("DELETE FROM DIINBETRIEB where ID = ") + n);
    Reread(QryBetrieb);
    return true;
}

// After the test list is reread, the chain is run again so the tested substances follow the test
// that is now current.
bool TDMDIIN::LoeschePrufung()
{
    const int id = PrufungId();
    if (id <= 0) {
        ShowInfo(Translate(QStringLiteral("Kein Datensatz zum Löschen vorhanden.")));
        return false;
    }
    if (!AskYesNo(Translate(QStringLiteral("Nun wird die aktuelle Prüfung %1 des Betriebes %2 gelöscht.\\n Sind Sie sicher ?"))
                      .arg(CurrentText(QryPrufung, "NAME"), CurrentText(QryBetrieb, "NAME"))))
        return false;
    const QString n = QString::number(id);
    if (!DeleteWithDependents({DB, DB},
                              {QStringLiteral("DIINPrufStoffe WHERE IDPrufung = ") + n,
                               QStringLiteral("DIINMahnung WHERE IDPrufung = ") + n},
                              {Translate(QStringLiteral("Ergebnisse der Prüfungen des Betriebes")),
                               Translate(QStringLiteral("Mahnungen an den Betrieb"))}))
        return false;
    ExecSql(DB, QStringLiteral("DELETE FROM DIINPrufung where ID = ") + n);
    Reread(QryPrufung);
    DSPrufungDataChange();
    return true;
}
