/*
 * Manages the language database sprache.fdb in DatadictDir. It holds the window names, the
 * translatable objects with a caption and a hint per language, and the version of the PO sources
 * last imported. EnsureSpracheDatabase chooses between building the file anew and refreshing it. A
 * new file is created under a replacement name, filled from every Sprache_*.po file and only then
 * committed. An existing file is refreshed when a source carries a higher version than the stored
 * one. The read and write methods of the shared TDMSprache each run their own query on
 * ConnectionSprache.
 */
#include "shell/DMDBSprache.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "shell/SpracheAustausch.h"
#include "shell/SprachePo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// This value is tested as a whole. IsTranslated treats it as translated for every language, and
// CountUntranslatedObjects counts the rows whose flag differs from it.
const QString FullyTranslated = QStringLiteral("JJJJJJJJJJ");
// German and the reserved letters are "J"; French and English not yet.
const QString NothingTranslated = QStringLiteral("JNNJJJJJJJ");

// Runs each statement on a fresh query; the parameters bind to the '?' placeholders in order.
void Exec(const QString& sql, std::vector<QVariant> params = {})
{
    TQuery q(ConnectionSprache);
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.ExecSQL();
}

// Counted with a query of its own: the shared work query of the SQL
// functions stays on the connection its callers expect.
int CountRows(const QString& sql)
{
    TQuery q(ConnectionSprache);
    q.SetSqlText(sql);
    q.Open();
    return q.RecordCount();
}

// ReadObjects relies on this order because it reads by position. Caption n is column 4 + 2n and
// hint n is column 5 + 2n, so for n = 2 they are columns 8 and 9, and UBERSETZT is column 10.
const QString ObjectColumns = QStringLiteral(
    "ID, IDFENSTER, OBJNAME, OBJTYP, CAPTION_0, HINT_0, CAPTION_1, HINT_1, CAPTION_2, HINT_2, UBERSETZT");

} // namespace

bool IsTranslated(const QString& ubersetzt, int sprache)
{
    // Any other flag must have exactly ten letters and the language index must be 0 to 2. For
    // example, "JNJJJJJJJJ" is translated for 0 and 2 but not for 1.
    return ubersetzt == FullyTranslated ||
           (ubersetzt.size() == 10 && sprache >= 0 && sprache < 3 && ubersetzt[sprache] == QLatin1Char('J'));
}

QString MarkTranslated(const QString& ubersetzt, int sprache)
{
    // A flag of any other length starts over from NothingTranslated. Language 0, or an index
    // outside 1 to 2, leaves the letters as they are.
    QString state = ubersetzt.size() == 10 ? ubersetzt : NothingTranslated;
    if (sprache >= 1 && sprache <= 2)
        state[sprache] = QLatin1Char('J');
    // Once both positions are marked, the result becomes FullyTranslated whatever the other
    // letters held. For example, "JJNJJJJJJJ" marked for 2 becomes all J.
    if (state[1] == QLatin1Char('J') && state[2] == QLatin1Char('J'))
        return FullyTranslated;
    return state;
}

bool TDMSprache::Open()
{
    const QString file = SpracheDatabaseFile();
    // A missing file gives false without any attempt to connect, so Open never creates the
    // database; EnsureSpracheDatabase does that.
    if (!QFileInfo::exists(file))
        return false;
    try {
        Database::instance().Connect(ConnectionSprache, file);
    } catch (const AppError&) {
        // A failed connection also gives false instead of an exception. EnsureSpracheDatabase
        // turns that case into a status message.
        return false;
    }
    return true;
}

void TDMSprache::Close() { Database::instance().Disconnect(ConnectionSprache); }

bool TDMSprache::IsOpen() const { return Database::instance().IsConnected(ConnectionSprache); }

int TDMSprache::CountLanguageObjects() const
{
    // -1 marks a closed connection, which keeps it apart from an empty table that counts 0.
    return IsOpen() ? CountRows(QStringLiteral("SELECT ID FROM SPR_OBJEKTE")) : -1;
}

int TDMSprache::CountUntranslatedObjects() const
{
    return IsOpen() ? CountRows(QStringLiteral("SELECT ID FROM SPR_OBJEKTE WHERE UBERSETZT <> ") + QLatin1Char('"') +
                                FullyTranslated + QLatin1Char('"'))
                    : -1;
}

std::vector<TSprachFenster> TDMSprache::ReadWindows() const
{
    std::vector<TSprachFenster> windows;
    TQuery q(ConnectionSprache);
    // Ordered by ID, so the vector comes back in the same order on every call.
    q.SetSqlText(QStringLiteral("SELECT ID, NAME FROM SPR_FENSTER ORDER BY ID"));
    q.ForEachRow([&] {
        windows.push_back({int(q.FieldByName(QStringLiteral("ID")).AsInteger()),
                           q.FieldByName(QStringLiteral("NAME")).AsString()});
    });
    return windows;
}

std::vector<TSprachZeile> TDMSprache::ReadObjects() const
{
    std::vector<TSprachZeile> rows;
    TQuery q(ConnectionSprache);
    q.SetSqlText(QStringLiteral("SELECT ") + ObjectColumns + QStringLiteral(" FROM SPR_OBJEKTE ORDER BY ID"));
    q.ForEachRow([&] {
        TSprachZeile row;
        row.id = int(q.Fields(0).AsInteger());
        row.idFenster = int(q.Fields(1).AsInteger());
        row.objName = q.Fields(2).AsString();
        row.objTyp = q.Fields(3).AsString();
        for (int n = 0; n < 3; ++n) {
            row.caption[n] = q.Fields(4 + 2 * n).AsString();
            row.hint[n] = q.Fields(5 + 2 * n).AsString();
        }
        row.ubersetzt = q.Fields(10).AsString();
        rows.push_back(row);
    });
    return rows;
}

void TDMSprache::InsertWindow(const TSprachFenster& window) const
{
    // The unique index on NAME makes the database reject a second window with the same name.
    Exec(QStringLiteral("INSERT INTO SPR_FENSTER (ID, NAME) VALUES (?, ?)"), {window.id, window.name});
}

void TDMSprache::InsertObject(const TSprachZeile& row) const
{
    // UBERSETZT is left to its column default: the system never writes it.
    Exec(QStringLiteral("INSERT INTO SPR_OBJEKTE (ID, IDFENSTER, OBJNAME, OBJTYP, CAPTION_0, HINT_0, CAPTION_1, "
                        "HINT_1, CAPTION_2, HINT_2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {row.id, row.idFenster, row.objName, row.objTyp, row.caption[0], row.hint[0], row.caption[1], row.hint[1],
          row.caption[2], row.hint[2]});
}

void TDMSprache::UpdateObject(const TSprachZeile& row) const
{
    // Unlike InsertObject, this writes UBERSETZT, so the row must carry the flag that was read or
    // one made by MarkTranslated. IDFENSTER and OBJNAME are not changed.
    Exec(QStringLiteral("UPDATE SPR_OBJEKTE SET OBJTYP = ?, CAPTION_0 = ?, HINT_0 = ?, CAPTION_1 = ?, HINT_1 = ?, "
                        "CAPTION_2 = ?, HINT_2 = ?, UBERSETZT = ? WHERE ID = ?"),
         {row.objTyp, row.caption[0], row.hint[0], row.caption[1], row.hint[1], row.caption[2], row.hint[2],
          row.ubersetzt, row.id});
}

int TDMSprache::SourceVersion() const
{
    TQuery q(ConnectionSprache);
    q.SetSqlText(QStringLiteral("SELECT VERSION FROM SPR_VERSION"));
    q.Open();
    // An empty SPR_VERSION reads as version 0, so any source with a positive version makes
    // EnsureSpracheDatabase import again.
    return q.IsEmpty() ? 0 : int(q.Fields(0).AsInteger());
}

void TDMSprache::SetSourceVersion(int version) const
{
    // Deleting first keeps the table at a single row, which is the row SourceVersion reads.
    Exec(QStringLiteral("DELETE FROM SPR_VERSION"));
    Exec(QStringLiteral("INSERT INTO SPR_VERSION (VERSION) VALUES (?)"), {version});
}

TDMSprache& DMSprache()
{
    static TDMSprache module;
    return module;
}

QString SpracheDatabaseFile() { return ResolveFileName(Dirs().DatadictDir + QStringLiteral("sprache.fdb")); }

QStringList SpracheSourceFiles()
{
    QStringList files;
    const QDir folder(Dirs().DatadictDir);
    // Sorted by name, so the sources are always taken in the same order.
    for (const QString& name : folder.entryList({QStringLiteral("Sprache_*.po")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

void CreateSpracheTables(const QString& connection)
{
    TQuery q(connection);
    // Creates both tables, their indexes and the version table on the given connection. A table
    // that already exists makes its statement fail, so the target is expected to be empty.
    for (const QString& sql : {
             QStringLiteral("CREATE TABLE SPR_FENSTER (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), "
                            "BEZEICHNUNG VARCHAR(50))"),
             QStringLiteral("CREATE UNIQUE INDEX SPR_FENSTER_NAME ON SPR_FENSTER (NAME)"),
             QStringLiteral("CREATE TABLE SPR_OBJEKTE (ID INTEGER NOT NULL PRIMARY KEY, IDFENSTER INTEGER, "
                            "SYSTEM INTEGER, OBJNAME VARCHAR(1000), OBJTYP VARCHAR(50), "
                            "CAPTION_0 VARCHAR(1000), HINT_0 VARCHAR(1000), CAPTION_1 VARCHAR(1000), "
                            "HINT_1 VARCHAR(1000), CAPTION_2 VARCHAR(1000), HINT_2 VARCHAR(1000), "
                            "UBERSETZT VARCHAR(10) DEFAULT '')"),
             QStringLiteral("CREATE INDEX SPR_OBJEKTE_FENSTER ON SPR_OBJEKTE (IDFENSTER)"),
             QStringLiteral("CREATE TABLE SPR_VERSION (VERSION INTEGER)"),
         }) {
        q.SetSqlText(sql);
        q.ExecSQL();
    }
}

namespace {

// Takes every source into the tables of the open language connection.
void TakeSources(const QStringList& sources)
{
    // The stored version is the highest of all files. For example, files with versions 3 and 5
    // store 5, so a later SourcesVersion of 5 causes no second import.
    int version = 0;
    for (const QString& file : sources) {
        const TPoDatei po = ReadPoFile(file);
        const int sprache = SpracheOfCode(po.sprache);
        // An unknown or missing language code stops the whole import. SetSourceVersion is then
        // never reached, so the stored version stays as it was.
        if (sprache < 0)
            throw AppError(QStringLiteral("Fehler in der PO-Datei ") + file +
                           QStringLiteral(": Sprache im Kopf fehlt oder unbekannt (fr oder en)"));
        ImportSprache(po, sprache);
        version = std::max(version, po.version);
    }
    DMSprache().SetSourceVersion(version);
}

int SourcesVersion(const QStringList& sources)
{
    int version = 0;
    // Each file is parsed fully just to read its version. The maximum here matches what
    // TakeSources stores, so an unchanged set of sources does not import again.
    for (const QString& file : sources)
        version = std::max(version, ReadPoFile(file).version);
    return version;
}

} // namespace

void EnsureSpracheDatabase()
{
    const QStringList sources = SpracheSourceFiles();
    const QString target = SpracheDatabaseFile();
    ReplacementFile::RemoveLeftovers(target);
    try {
        if (!QFileInfo::exists(target)) {
            ShowStatus(QStringLiteral("Erzeuge Sprachtabellen: ") + target, 3);
            // The database is built under the replacement's name and committed only after every
            // source has been taken, so the target holds a finished database or none at all. If
            // the build fails, the target still does not exist, so the build is attempted again on
            // the next call.
            ReplacementFile building(target);
            Database::CreateDatabase(building.name());
            Database::instance().Connect(ConnectionSprache, building.name());
            CreateSpracheTables(ConnectionSprache);
            TakeSources(sources);
            // The connection is closed before Commit, so nothing stays connected to the building
            // name when it takes the target's place.
            Database::instance().Disconnect(ConnectionSprache);
            building.Commit();
            return;
        }
        // With no PO files, an existing database is kept as it is.
        if (sources.isEmpty())
            return;
        const int version = SourcesVersion(sources);
        // A database that cannot be opened is not treated as an error here: only a status message
        // is shown and the tables stay as they are.
        if (!DMSprache().Open()) {
            ShowStatus(QStringLiteral("Die Sprachtabellen werden von einem anderen Programm benutzt: ") + target, 1);
            return;
        }
        // Only a strictly higher source version causes an import; an equal version leaves the
        // tables untouched.
        if (DMSprache().SourceVersion() < version) {
            ShowStatus(QStringLiteral("Aktualisiere Sprachtabellen: ") + target, 3);
            TakeSources(sources);
        }
        DMSprache().Close();
    } catch (const AppError& e) {
        // The connection left open by a failed build or update is released before the error is
        // raised again with the target's name.
        Database::instance().Disconnect(ConnectionSprache);
        throw AppError(QStringLiteral("Die Sprachtabellen konnten nicht erzeugt werden: ") + target + CrLf +
                       e.message());
    }
}
