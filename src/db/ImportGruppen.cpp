#include "db/ImportGruppen.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/BatchTransaction.h"
#include "db/DMDBDatadict.h"
#include "db/TQuery.h"

#include <QVariant>

namespace {

const QString DB = QStringLiteral("DB");

int CountRows(const QString& tabelle, int gruppe)
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle + QStringLiteral(" WHERE IDIMPGRUPPE = ?"));
    q.SetParams({QVariant(gruppe)});
    q.Open();
    return int(q.Fields(0).AsInteger());
}

void Delete(const QString& sql, int gruppe)
{
    TQuery q(DB);
    q.SetSqlText(sql);
    q.SetParams({QVariant(gruppe)});
    q.ExecSQL();
}

QString SystemRefusal() { return QStringLiteral("Systemeinträge können nicht gelöscht werden."); }

} // namespace

bool IstSystemImportGruppe(int gruppe) { return gruppe < 4; }

std::vector<TImpGruppeTabelle> ImportGruppenTabellen()
{
    std::vector<TImpGruppeTabelle> listen, datenlisten, daten;
    for (const DDictTable& t : DMDatadict().Tables()) {
        const QString name = t.name.trimmed().toUpper();
        if (name == QLatin1String("IMPGRUPPE") || !DMDatadict().FindField(name, QStringLiteral("IDIMPGRUPPE")))
            continue;
        const QString typ = t.typ.trimmed().toUpper();
        if (typ == QLatin1String("NL"))
            listen.push_back({name, QStringLiteral("Auswahllisten:")});
        else if (typ == QLatin1String("LST"))
            datenlisten.push_back({name, QStringLiteral("Datenauswahllisten:")});
        else
            daten.push_back({name, QStringLiteral("Daten:")});
    }
    listen.insert(listen.end(), datenlisten.begin(), datenlisten.end());
    listen.insert(listen.end(), daten.begin(), daten.end());
    return listen;
}

std::vector<TImpGruppeAnteil> ImportGruppeZaehlen(int gruppe)
{
    std::vector<TImpGruppeAnteil> anteile;
    for (const TImpGruppeTabelle& t : ImportGruppenTabellen()) {
        try {
            const int n = CountRows(t.tabelle, gruppe);
            if (n > 0)
                anteile.push_back({t.tabelle, t.art, n});
        } catch (const AppError&) {
            // A table of the dictionary that this project does not have yet.
        }
    }
    return anteile;
}

int ImportGruppeSumme(const std::vector<TImpGruppeAnteil>& anteile)
{
    int summe = 0;
    for (const TImpGruppeAnteil& a : anteile)
        summe += a.anzahl;
    return summe;
}

int ImportGruppeEntfernen(int gruppe)
{
    if (IstSystemImportGruppe(gruppe))
        throw AppError(Translate(SystemRefusal()));
    const std::vector<TImpGruppeAnteil> anteile = ImportGruppeZaehlen(gruppe);
    BatchTransaction batch(DB);
    for (const TImpGruppeAnteil& a : anteile)
        Delete(QStringLiteral("DELETE FROM ") + a.tabelle + QStringLiteral(" WHERE IDIMPGRUPPE = ?"), gruppe);
    Delete(QStringLiteral("DELETE FROM IMPGRUPPE WHERE ID = ?"), gruppe);
    return ImportGruppeSumme(anteile);
}

bool ImportGruppeLoeschen(int gruppe)
{
    ShowStatus(QStringLiteral("Bereite Löschen vor ..."), 3);
    if (IstSystemImportGruppe(gruppe)) {
        ShowInfo(SystemRefusal());
        return false;
    }
    const int summe = ImportGruppeSumme(ImportGruppeZaehlen(gruppe));
    if (summe > 0) {
        if (!AskYesNo(Translate(QStringLiteral(
                          "Es werden nun %d Einträge unwiderruflich gelöscht. \\nWenn Sie sich nicht sicher sind "
                          "wählen Sie jetzt NEIN.\\nFür eine genauere Auflistung können Sie das Löschen auch "
                          "simulieren.\\nWählen Sie dazu jetzt NEIN und dann [Löschen simulieren]."))
                          .replace(QLatin1String("%d"), QString::number(summe))))
            return false;
        if (!AskYesNo(Translate(QStringLiteral("Sind Sie sich wirklich sicher %d Datensätze unwiderruflich zu löschen?"))
                          .replace(QLatin1String("%d"), QString::number(summe))))
            return false;
    } else if (!AskYesNo(QStringLiteral("Sind Sie sicher diesen Datensatz zu löschen ?"))) {
        return false;
    }
    WaitOpen(QStringLiteral("lösche Importgruppe ..."));
    try {
        ImportGruppeEntfernen(gruppe);
    } catch (...) {
        WaitClose();
        throw;
    }
    WaitClose();
    ShowStatus(QString(), 0);
    return true;
}

void ImportGruppeSimulieren(int gruppe)
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT NAME, NAMELANG FROM IMPGRUPPE WHERE ID = ?"));
    q.SetParams({QVariant(gruppe)});
    q.Open();
    const QString name = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NAME")).AsString();
    const QString lang = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NAMELANG")).AsString();
    LogOpen(QStringLiteral("Löschen simulieren"));
    LogAdd(Translate(QStringLiteral("Simuliere das Löschen der Importgruppe ")) + name);
    LogAdd(Translate(QStringLiteral("Beschreibung:")));
    LogAdd(lang);
    const std::vector<TImpGruppeAnteil> anteile = ImportGruppeZaehlen(gruppe);
    for (const QString& art : {QStringLiteral("Auswahllisten:"), QStringLiteral("Datenauswahllisten:"),
                              QStringLiteral("Daten:")}) {
        LogAdd(Translate(art));
        for (const TImpGruppeAnteil& a : anteile) {
            if (a.art == art)
                LogAdd(Translate(QStringLiteral("Aus Listentabelle %s würden  %d Einträge gelöscht."))
                           .replace(QLatin1String("%s"), a.tabelle)
                           .replace(QLatin1String("%d"), QString::number(a.anzahl)));
        }
    }
    LogAdd(Translate(QStringLiteral("Insgesamt würden %d Einträge gelöscht."))
               .replace(QLatin1String("%d"), QString::number(ImportGruppeSumme(anteile))));
    if (IstSystemImportGruppe(gruppe))
        LogAdd(Translate(QStringLiteral("Jedoch können Systemeinträge nicht gelöscht werden.")));
    LogAdd(Translate(QStringLiteral("Simulation beendet.")));
    LogFinish();
}

int LeereImportGruppenLoeschen(bool ask)
{
    if (ask && !AskYesNo(QStringLiteral("Wollen Sie wirklich alle leeren Importgruppen nun löschen ?")))
        return 0;
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT ID FROM IMPGRUPPE WHERE IDTYP = 2 AND ID >= 4 ORDER BY ID"));
    q.Open();
    std::vector<int> gruppen;
    for (q.First(); !q.Eof(); q.Next())
        gruppen.push_back(int(q.Fields(0).AsInteger()));
    q.Close();
    int geloescht = 0;
    for (int gruppe : gruppen) {
        if (ImportGruppeZaehlen(gruppe).empty()) {
            Delete(QStringLiteral("DELETE FROM IMPGRUPPE WHERE ID = ?"), gruppe);
            ++geloescht;
        }
    }
    return geloescht;
}
