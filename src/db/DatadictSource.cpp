#include "db/DatadictSource.h"

#include "base/AppError.h"
#include "base/FileLock.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "base/TextFiles.h"
#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

const QString BuildConnection = QStringLiteral("DATADICTBUILD");

QString DatadictLockFile(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absolutePath() + QStringLiteral("/datadict.lock");
}

bool ParseFlag(const QString& value)
{
    const QString v = value.trimmed().toUpper();
    if (v == QLatin1String("J") || v == QLatin1String("T"))
        return true;
    if (v == QLatin1String("N") || v == QLatin1String("F"))
        return false;
    throw AppError(QStringLiteral("J oder N erwartet: ") + value);
}

int ParseInt(const QString& value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 0)
        throw AppError(QStringLiteral("Zahl erwartet: ") + value);
    return n;
}

// key=value words after the fixed ones; keys compare without regard to case.
std::map<QString, QString> Attributes(const QStringList& words, int from, const QStringList& allowed)
{
    std::map<QString, QString> result;
    for (int i = from; i < words.size(); ++i) {
        const int eq = words[i].indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? words[i].toUpper() : words[i].left(eq).toUpper();
        if (eq < 0 || !allowed.contains(key))
            throw AppError(QStringLiteral("unbekannte Angabe: ") + words[i]);
        if (result.count(key))
            throw AppError(QStringLiteral("doppelte Angabe: ") + key);
        result[key] = words[i].mid(eq + 1);
    }
    return result;
}

QString Take(std::map<QString, QString>& attributes, const char* key)
{
    const auto it = attributes.find(QString::fromLatin1(key));
    return it == attributes.end() ? QString() : it->second;
}

DDictField ParseField(const QStringList& words)
{
    if (words.size() < 3)
        throw AppError(QStringLiteral("FELD Name Typ erwartet"));
    DDictField f;
    f.name = words[1];
    const QString type = words[2].toUpper();
    f.typ = type.left(1);
    if (!IsDDictTypeLetter(f.typ))
        throw AppError(QStringLiteral("falscher Typ: ") + words[2]);
    if (f.typ == QLatin1String("C")) {
        f.lange = type.size() > 1 ? ParseInt(type.mid(1)) : 0;
        if (f.lange == 0)
            throw AppError(QStringLiteral("Länge fehlt: ") + words[2]);
    } else if (type.size() > 1) {
        throw AppError(QStringLiteral("nur Textfelder haben eine Länge: ") + words[2]);
    }
    auto a = Attributes(words, 3,
                        {"DEC", "BESCHREIB", "CAPTION", "HINT", "LOOKUPF", "LOOKUPD", "FORMAT", "UNIQUE", "LOOKUPS",
                         "PRAEFIX", "DEFAULT"});
    const QString dec = Take(a, "DEC");
    f.dec = dec.isEmpty() ? 0 : ParseInt(dec);
    f.beschreib = Take(a, "BESCHREIB");
    f.caption = Take(a, "CAPTION");
    f.hint = Take(a, "HINT");
    f.lookupF = Take(a, "LOOKUPF");
    f.lookupD = Take(a, "LOOKUPD");
    f.format = Take(a, "FORMAT");
    const QString unique = Take(a, "UNIQUE");
    f.unique = !unique.isEmpty() && ParseFlag(unique);
    f.lookupS = Take(a, "LOOKUPS");
    f.praefix = Take(a, "PRAEFIX");
    f.defaultValue = Take(a, "DEFAULT");
    return f;
}

DDictIndex ParseIndex(const QStringList& words)
{
    if (words.size() < 3)
        throw AppError(QStringLiteral("INDEX Name Felder erwartet"));
    DDictIndex x;
    x.name = words[1];
    x.felder = words[2];
    for (int i = 3; i < words.size(); ++i) {
        const QString flag = words[i].toUpper();
        if (flag == QLatin1String("PRIMARY"))
            x.primary = true;
        else if (flag == QLatin1String("UNIQUE"))
            x.unique = true;
        else if (flag == QLatin1String("CASE"))
            x.caseSensitive = true;
        else if (flag == QLatin1String("DESC"))
            x.ascend = false;
        else
            throw AppError(QStringLiteral("unbekannte Indexangabe: ") + words[i]);
    }
    return x;
}

double ParseVersion(const QStringList& words)
{
    bool ok = false;
    const double v = words.value(1).toDouble(&ok);
    if (!ok || words.size() != 2)
        throw AppError(QStringLiteral("STRUVERSION Zahl erwartet"));
    return v;
}

void Exec(TQuery& q, const QString& sql, std::vector<QVariant> params = {})
{
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.ExecSQL();
}

QVariant Flag(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

} // namespace

QStringList SourceLineWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inQuotes = false;
    bool hasWord = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                word += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            hasWord = true;
        } else if (!inQuotes && c.isSpace()) {
            if (hasWord)
                words << word;
            word.clear();
            hasWord = false;
        } else {
            word += c;
            hasWord = true;
        }
    }
    if (inQuotes)
        throw AppError(QStringLiteral("Anführungszeichen nicht geschlossen"));
    if (hasWord)
        words << word;
    return words;
}

int DDictTypeCode(const QString& letter)
{
    const QString t = letter.trimmed().toUpper();
    if (t == QLatin1String("C")) return 1;
    if (t == QLatin1String("S")) return 2;
    if (t == QLatin1String("I")) return 3;
    if (t == QLatin1String("L")) return 5;
    if (t == QLatin1String("F") || t == QLatin1String("N")) return 6;
    if (t == QLatin1String("D")) return 9;
    if (t == QLatin1String("@")) return 11;
    if (t == QLatin1String("B")) return 15;
    return 0;
}

bool IsDDictTypeLetter(const QString& letter) { return DDictTypeCode(letter) != 0; }

void ReadSourceLines(const QString& file, const QString& title,
                     const std::function<void(const QStringList& words)>& take)
{
    TextFileReader reader;
    QString errorText;
    if (!reader.open(file, &errorText))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + file + CrLf + errorText);
    int lineNumber = 0;
    QString line;
    try {
        while (reader.readLine(line)) {
            ++lineNumber;
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
                take(SourceLineWords(trimmed));
        }
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("%1 %2 Zeile %3: %4").arg(title, file).arg(lineNumber).arg(e.message()));
    }
}

DDictContents ReadDatadictSource(const QString& file)
{
    const QString title = QStringLiteral("Fehler im Datadictionary");
    DDictContents contents;
    bool hasVersion = false;
    ReadSourceLines(file, title, [&](const QStringList& words) {
        const QString keyword = words[0].toUpper();
        if (keyword == QLatin1String("STRUVERSION")) {
            contents.struVersion = ParseVersion(words);
            hasVersion = true;
        } else if (keyword == QLatin1String("BESCHREIB")) {
            contents.beschreib = words.mid(1).join(QLatin1Char(' '));
        } else if (keyword == QLatin1String("TABELLE")) {
            if (words.size() < 2)
                throw AppError(QStringLiteral("TABELLE Name erwartet"));
            DDictTable t;
            t.id = int(contents.tables.size()) + 1;
            t.name = words[1];
            for (const DDictTable& other : contents.tables) {
                if (other.name.compare(t.name, Qt::CaseInsensitive) == 0)
                    throw AppError(QStringLiteral("Tabelle doppelt: ") + t.name);
            }
            auto a = Attributes(words, 2, {"PRAEFIX", "TYP", "BESCHREIB"});
            t.praefix = Take(a, "PRAEFIX");
            t.typ = Take(a, "TYP");
            t.beschreib = Take(a, "BESCHREIB");
            contents.tables.push_back(t);
        } else if (keyword == QLatin1String("FELD") || keyword == QLatin1String("INDEX")) {
            if (contents.tables.empty())
                throw AppError(keyword + QStringLiteral(" vor der ersten TABELLE"));
            DDictTable& t = contents.tables.back();
            if (keyword == QLatin1String("INDEX")) {
                t.indexes.push_back(ParseIndex(words));
                return;
            }
            DDictField f = ParseField(words);
            for (const DDictField& other : t.fields) {
                if (other.name.compare(f.name, Qt::CaseInsensitive) == 0)
                    throw AppError(QStringLiteral("Feld doppelt: ") + f.name);
            }
            t.fields.push_back(f);
        } else {
            throw AppError(QStringLiteral("unbekannte Zeile: ") + words[0]);
        }
    });
    if (!hasVersion)
        throw AppError(QStringLiteral("%1 %2: STRUVERSION fehlt").arg(title, file));
    std::stable_sort(contents.tables.begin(), contents.tables.end(), [](const DDictTable& a, const DDictTable& b) {
        return a.name.toUpper() < b.name.toUpper();
    });
    return contents;
}

double ReadDatadictSourceVersion(const QString& file)
{
    try {
        return ReadDatadictSource(file).struVersion;
    } catch (const AppError&) {
        return -1;
    }
}

void WriteDatadictDatabase(const DDictContents& contents, const QString& databaseFile)
{
    Database::CreateDatabase(databaseFile);
    Database::instance().Connect(BuildConnection, databaseFile);
    try {
        TQuery q(BuildConnection);
        // Column names that are SQL keywords carry a trailing underscore.
        Exec(q, QStringLiteral("CREATE TABLE DATADI_D (ID INTEGER, TYP INTEGER, BESCHREIB VARCHAR(50), "
                               "USERNAME VARCHAR(25), PASSWORD_ VARCHAR(25), LASTCHANGE DATE, "
                               "STRUVERSION DOUBLE PRECISION)"));
        Exec(q, QStringLiteral("CREATE TABLE DATADI_T (ID INTEGER NOT NULL PRIMARY KEY, TABNAME VARCHAR(25), "
                               "BESCHREIB VARCHAR(25), TYP VARCHAR(3), PRAEFIX VARCHAR(25))"));
        Exec(q, QStringLiteral("CREATE UNIQUE INDEX TABNAME ON DATADI_T (TABNAME)"));
        Exec(q, QStringLiteral("CREATE TABLE DATADI_F (ID INTEGER NOT NULL PRIMARY KEY, IDTABLE INTEGER, "
                               "NAME VARCHAR(25), TYP VARCHAR(3), LANGE INTEGER, DEC_ INTEGER, BESCHREIB VARCHAR(25), "
                               "CAPTION VARCHAR(25), HINT VARCHAR(50), LOOKUPF VARCHAR(10), LOOKUPD VARCHAR(10), "
                               "FORMAT VARCHAR(25), UNIQUE_ BOOLEAN, LOOKUPS VARCHAR(25), PRAEFIX VARCHAR(25), "
                               "DEFAULT_ VARCHAR(50))"));
        Exec(q, QStringLiteral("CREATE INDEX IDXIDTABLENAME ON DATADI_F (IDTABLE)"));
        Exec(q, QStringLiteral("CREATE TABLE DATADI_I (ID INTEGER NOT NULL PRIMARY KEY, IDTABLE INTEGER, "
                               "NAME VARCHAR(31), PRIMARY_ BOOLEAN, UNIQUE_ BOOLEAN, CASE_ BOOLEAN, ASCEND BOOLEAN, "
                               "FELDER VARCHAR(250))"));
        Exec(q, QStringLiteral("CREATE INDEX IDTABLE ON DATADI_I (IDTABLE)"));

        BatchTransaction batch(BuildConnection);
        Exec(q, QStringLiteral("INSERT INTO DATADI_D (ID, TYP, BESCHREIB, LASTCHANGE, STRUVERSION) VALUES (1, 0, ?, ?, ?)"),
             {contents.beschreib, QDateTime::currentDateTime(), contents.struVersion});
        int fieldId = 0;
        int indexId = 0;
        for (const DDictTable& t : contents.tables) {
            const QString where = QStringLiteral("Tabelle ") + t.name + QStringLiteral(": ");
            try {
                Exec(q, QStringLiteral("INSERT INTO DATADI_T (ID, TABNAME, BESCHREIB, TYP, PRAEFIX) VALUES (?, ?, ?, ?, ?)"),
                     {t.id, t.name, t.beschreib, t.typ, t.praefix});
                for (const DDictField& f : t.fields) {
                    Exec(q, QStringLiteral("INSERT INTO DATADI_F (ID, IDTABLE, NAME, TYP, LANGE, DEC_, BESCHREIB, CAPTION, "
                                           "HINT, LOOKUPF, LOOKUPD, FORMAT, UNIQUE_, LOOKUPS, PRAEFIX, DEFAULT_) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {++fieldId, t.id, f.name, f.typ, f.lange, f.dec, f.beschreib, f.caption, f.hint, f.lookupF,
                          f.lookupD, f.format, Flag(f.unique), f.lookupS, f.praefix, f.defaultValue});
                }
                for (const DDictIndex& x : t.indexes) {
                    Exec(q, QStringLiteral("INSERT INTO DATADI_I (ID, IDTABLE, NAME, PRIMARY_, UNIQUE_, CASE_, ASCEND, "
                                           "FELDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {++indexId, t.id, x.name, Flag(x.primary), Flag(x.unique), Flag(x.caseSensitive),
                          Flag(x.ascend), x.felder});
                }
            } catch (const AppError& e) {
                throw AppError(where + e.message());
            }
        }
    } catch (const AppError&) {
        Database::instance().Disconnect(BuildConnection);
        throw;
    }
    Database::instance().Disconnect(BuildConnection);
}

void LockDatadictForUse(FileLock& lock, const QString& databaseFile)
{
    // A replacement holds the exclusive lock only for the rename.
    constexpr std::chrono::seconds ReplacementWait(10);
    if (!lock.Lock(DatadictLockFile(databaseFile), FileLock::Mode::Shared, ReplacementWait))
        throw AppError(QStringLiteral("Das Datadictionary wird gerade ersetzt: ") + databaseFile);
}

double ReadDatadictDatabaseVersion(const QString& databaseFile)
{
    const QString connection = QStringLiteral("DATADICTVERSION");
    FileLock inUse;
    LockDatadictForUse(inUse, databaseFile);
    double version = -1;
    try {
        Database::instance().Connect(connection, databaseFile);
        TQuery q(connection);
        q.SetSqlText(QStringLiteral("SELECT STRUVERSION FROM DATADI_D ORDER BY ID"));
        q.Open();
        if (q.IsEmpty())
            throw AppError(QStringLiteral("DATADI_D enthält keine Zeile."));
        version = q.FieldByName(QStringLiteral("STRUVERSION")).AsFloat();
    } catch (const AppError&) {
        Database::instance().Disconnect(connection);
        throw;
    }
    Database::instance().Disconnect(connection);
    return version;
}

bool BuildDatadictDatabase(const QString& sourceFile, const QString& databaseFile)
{
    // Nobody uses a dictionary that does not exist yet. Asked before the
    // work of building as well, and decisive after it.
    FileLock replacing;
    const auto inUse = [&] {
        return QFileInfo::exists(databaseFile) &&
               !replacing.Lock(DatadictLockFile(databaseFile), FileLock::Mode::Exclusive);
    };
    if (inUse())
        return false;
    replacing.Unlock();
    const DDictContents contents = ReadDatadictSource(sourceFile);
    ReplacementFile building(databaseFile);
    try {
        WriteDatadictDatabase(contents, building.name());
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Das Datadictionary konnte nicht erzeugt werden: ") + sourceFile + CrLf + e.message());
    }
    if (inUse())
        return false;
    building.Commit();
    return true;
}
