#include "db/StandardListen.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "db/DMDBDatadict.h"
#include "db/DatadictSource.h"
#include "db/DMDBListe.h"
#include "db/KurzelVorgaben.h"
#include "db/SqlFunctions.h"
#include "db/ZBVorgaben.h"

namespace {

const QString DB = QStringLiteral("DB");


double Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw AppError(QStringLiteral("Zahl erwartet: ") + text);
    return value;
}

// No row with this ID (0, or 1 for the rating tables) in the table.
bool Missing(const QString& table, int id = 0)
{
    return GetAnzahl(DB, QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE ID = ") +
                             QString::number(id)) == 0;
}

QString Unbekannt() { return SqlString(Translate(QStringLiteral("unbekannt"))); }

void InsertRows(const TStandardList& list)
{
    for (const TStandardListRow& row : list.rows) {
        QString id = row.id;
        DMListe().InsertListRow(true, list.table, id, row.factor, QStringLiteral("1"), QStringLiteral("1"), row.key,
                                Translate(row.nameLang), Translate(row.name));
    }
}

// Rows 0 of the inventory: a reference left at 0 points to them.
void InventoryRowsZero()
{
    if (Missing(QStringLiteral("SCHACHT")))
        ExecSql(DB, QStringLiteral("INSERT INTO SCHACHT (ID,BEZEICH,BEZEICH2,IDIMPGRUPPE,IDFUNKTION,IDGKHER,IDSTRASSE,"
                                   "IDORT,IDMATERIAL,IDLIV,IDBAUART,IDSCHMUTZFANGER,GKR,GKH,GKHOEHE,TIEFE) VALUES (0,") +
                        Unbekannt() + QStringLiteral(",'',1,0,0,0,0,0,0,0,0,0.0,0.0,0.0,0.0)"));
    if (Missing(QStringLiteral("HALTUNG")))
        ExecSql(DB, QStringLiteral("INSERT INTO HALTUNG (ID,BEZEICH,BEZEICH2,DBAUJAHR,IDIMPGRUPPE,IDSCHO,IDSCHU,IDZUL,"
                                   "IDABL,IDMATERIAL,IDPROFIL,IDKANALART,IDABWASSERART,IDBAUSTATUS,IDINNENSCHUTZ,"
                                   "IDGEMEINDE,IDORT,IDSTRASSE,IDLIV,IDGRUNDW,IDWSCHUTZ,IDUBERSCHWEMMUNG,IDENTWASSERUNG,"
                                   "IDBODENART,IDVERBAUART,IDBETREIBER,IDEIGENTUMER,IDFIRMA,IDBEFAHRUNG,BAUJAHR,"
                                   "PROFILBREITE,PROFILHOEHE,GEFAELLE,LANGEDECKEL,LANGEHALTUNG,LANGESCHACHT,"
                                   "ABSCHREIBUNGSGRAD) VALUES (0,") +
                        Unbekannt() +
                        QStringLiteral(",'','1.1.1880',1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                                       "0.0,0.0,0.0,0.0)"));
    for (const QString& table : {QStringLiteral("ZULAUF"), QStringLiteral("ABLAUF")}) {
        if (Missing(table))
            ExecSql(DB, QStringLiteral("INSERT INTO ") + table +
                            QStringLiteral(" (ID,IDSCHACHT,IDHALTUNG,NR,IDPROFILART,PROFILBREITE,PROFILHOEHE,IDKANALART,"
                                           "IDMATERIAL,GKR,GKH,GKHOEHE,IDGKHER,IDHOEHEHER,HALTUNGSWINKEL,VSCHACHT,"
                                           "IDIMPGRUPPE) VALUES (0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,'',1)"));
    }
}

// Rows 0 of the tables of the further modules (dischargers, house
// connections, water network).
void FurtherRowsZero()
{
    if (Missing(QStringLiteral("DIINSTOFFLISTE"))) {
        for (const QString& table : {QStringLiteral("DIINSTOFFLISTE"), QStringLiteral("DIINLAGERART"),
                                    QStringLiteral("DIINPROBENAHMEART")})
            ExecSql(DB, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID,IDIMPGRUPPE,NAME) VALUES(0,1,") +
                            Unbekannt() + QLatin1Char(')'));
        for (const QString& table : {QStringLiteral("DIINGENTYP"), QStringLiteral("DIINVERWART")})
            ExecSql(DB, QStringLiteral("INSERT INTO ") + table +
                            QStringLiteral(" (ID,IDIMPGRUPPE,BEZEICHNUNG) VALUES(0,1,") + Unbekannt() + QLatin1Char(')'));
    }
    if (Missing(QStringLiteral("HAUSAN")))
        ExecSql(DB, QStringLiteral("INSERT INTO HAUSAN (ID,IDIMPGRUPPE,IDEIGENTUEMER,IDBEWOHNER,IDUG_GKHER,IDRV_GKHER,"
                                   "IDEL_GKHER) VALUES(0,1,0,0,0,0,0)"));
    for (const QString& table : {QStringLiteral("TEINZUG"), QStringLiteral("ANSCHLUSSPKT")}) {
        if (Missing(table))
            ExecSql(DB, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID,IDIMPGRUPPE) VALUES(0,1)"));
    }
    if (Missing(QStringLiteral("W2_QUELLE")))
        ExecSql(DB, QStringLiteral("INSERT INTO W2_QUELLE (ID,IDTYP,IDIMPGRUPPE,NAME) VALUES(0,1,1,") + Unbekannt() +
                        QLatin1Char(')'));
    if (Missing(QStringLiteral("W2_PUMPE")))
        ExecSql(DB, QStringLiteral("INSERT INTO W2_PUMPE (ID,IDTYP,IDIMPGRUPPE,NAME,IDW2_QUELLE) VALUES(0,1,1,") +
                        Unbekannt() + QStringLiteral(",0)"));
    for (const QString& table : {QStringLiteral("W2_LEITUNG"), QStringLiteral("W2_LEITUNGHAUS"), QStringLiteral("W2_KNOTEN")}) {
        if (Missing(table))
            ExecSql(DB, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID,IDTYP,IDIMPGRUPPE,NAME) VALUES(0,1,1,") +
                            Unbekannt() + QLatin1Char(')'));
    }
}

void RunSteps()
{
    // 1 to 3: the entry types and the system import groups.
    const bool typMissing = Missing(QStringLiteral("TYP"));
    if (typMissing) {
        for (int id = 0; id < 3; ++id)
            ExecSql(DB, QStringLiteral("INSERT INTO TYP (ID,IDIMPGRUPPE) VALUES (%1,NULL)").arg(id));
    }
    if (Missing(QStringLiteral("IMPGRUPPE"))) {
        const char* const names[4] = {"unbekannt", "Standard", "Eingabe", "automatisch"};
        for (int id = 0; id < 4; ++id) {
            int newId = 0;
            DMListe().CreateImportGroup(true, QString::number(id), Translate(QString::fromUtf8(names[id])),
                                        QStringLiteral("1"), newId, QString());
        }
    }
    if (typMissing) {
        for (int id = 0; id < 3; ++id)
            ExecSql(DB, QStringLiteral("UPDATE TYP SET IDIMPGRUPPE = 1 WHERE ID = %1").arg(id));
    }
    // 4 to 6: addresses and inventory.
    if (Missing(QStringLiteral("ADRESSEN"))) {
        QString id = QStringLiteral("0");
        DMListe().InsertListRow(true, QStringLiteral("ADRESSEN"), id, 1, QStringLiteral("1"), QStringLiteral("1"),
                                QStringLiteral("-1"), Translate(QStringLiteral("unbekannt")),
                                Translate(QStringLiteral("unbekannt")));
    }
    InventoryRowsZero();
    if (Missing(QStringLiteral("ADRESSEN")))
        EnsureRowZero(QStringLiteral("ADRESSEN"));
    // 7: the lists of the further modules, each as a block.
    const std::vector<TStandardList> lists = ReadStandardLists(StandardListsFile());
    for (const TStandardList& list : lists) {
        if (list.onlyWithoutRowZero && Missing(list.table))
            InsertRows(list);
    }
    // 8: row 0 of every list.
    for (const DDictTable& t : DMDatadict().Tables()) {
        if (t.typ.trimmed().toUpper() == QLatin1String("NL"))
            EnsureRowZero(t.name.trimmed());
    }
    // 9: the sewer lists row by row.
    for (const TStandardList& list : lists) {
        if (!list.onlyWithoutRowZero)
            InsertRows(list);
    }
    // 10: the rating tables.
    WriteZBVorgaben();
    // 11: further modules.
    FurtherRowsZero();
    // 12: the observation code catalogue.
    WriteKurzelVorgaben();
}

} // namespace

QString StandardListsFile() { return ResolveFileName(Dirs().DatadictDir + QStringLiteral("Standardlisten.txt")); }

std::vector<TStandardList> ReadStandardLists(const QString& file)
{
    std::vector<TStandardList> lists;
    ReadSourceLines(file, QStringLiteral("Fehler in"), [&](const QStringList& words) {
        if (words[0].toUpper() == QLatin1String("LISTE")) {
            if (words.size() < 2)
                throw AppError(QStringLiteral("LISTE Tabelle erwartet"));
            TStandardList list;
            list.table = words[1];
            for (const QString& option : words.mid(2)) {
                if (option.startsWith(QLatin1String("Faktor="), Qt::CaseInsensitive)) {
                    list.factor = Number(option.mid(7));
                } else if (option.compare(QLatin1String("NurOhneZeile0"), Qt::CaseInsensitive) == 0) {
                    list.onlyWithoutRowZero = true;
                } else {
                    throw AppError(QStringLiteral("unbekannte Angabe: ") + option);
                }
            }
            lists.push_back(list);
            return;
        }
        if (lists.empty())
            throw AppError(QStringLiteral("Zeile vor der ersten LISTE"));
        if (words.size() < 4 || words.size() > 5)
            throw AppError(QStringLiteral("ID Name Langname Schlüssel [Faktor] erwartet"));
        TStandardList& list = lists.back();
        TStandardListRow row;
        row.id = QString::number(int(Number(words[0])));
        row.name = words[1];
        row.nameLang = words[2] == QLatin1String("=") ? words[1] : words[2];
        row.key = words[3].compare(QLatin1String("next"), Qt::CaseInsensitive) == 0
                      ? QString()
                      : QString::number(int(Number(words[3])));
        row.factor = words.size() == 5 ? Number(words[4]) : list.factor;
        list.rows.push_back(row);
    });
    return lists;
}

bool EnsureRowZero(const QString& table)
{
    if (GetAnzahl(DB, QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE ID = 0")) != 0)
        return false;
    QString id = QStringLiteral("0");
    DMListe().InsertListRow(true, table, id, 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("-1"),
                            QStringLiteral("unbekannt"), QStringLiteral("unbekannt"));
    return true;
}

void InitLists()
{
    ShowStatus(QStringLiteral("initialisiere Listen"), 3);
    try {
        RunSteps();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}
