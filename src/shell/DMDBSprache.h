#pragma once

#include <QString>

#include <vector>

// The language tables: a local database "sprache.fdb" in DatadictDir with
// SPR_FENSTER (one row per window kind, "FESTTEXT" for the program texts)
// and SPR_OBJEKTE (one row per control of a window and per program text,
// with caption and hint in German, French and English). The installation
// builds it from the PO files "Sprache_*.po" beside it.

// One row of SPR_OBJEKTE.
struct TSprachZeile {
    int id = 0;
    int idFenster = 0;
    QString objName;
    QString objTyp;
    QString caption[3];
    QString hint[3];
    QString ubersetzt;
};

struct TSprachFenster {
    int id = 0;
    QString name;
};

// The window row of the program texts.
inline const QString FestTextFenster = QStringLiteral("FESTTEXT");
// Object names and texts are kept up to this length; longer program texts
// are shown in German and not entered.
constexpr int SprachTextLaenge = 1000;

// UBERSETZT: ten letters; "JJJJJJJJJJ" marks a row as fully translated.
// The translators' road keeps the state of French in the second and of
// English in the third letter ("J" translated, "N" not yet).
bool IsTranslated(const QString& ubersetzt, int sprache);
QString MarkTranslated(const QString& ubersetzt, int sprache);

class TDMSprache {
public:
    // Connects "DBSprache" to the language database; false (and no
    // message) when it is missing or cannot be opened.
    bool Open();
    void Close();
    bool IsOpen() const;

    // The number of rows, and of rows not marked "JJJJJJJJJJ"; -1 while
    // the tables are not open.
    int CountLanguageObjects() const;
    int CountUntranslatedObjects() const;

    std::vector<TSprachFenster> ReadWindows() const;
    std::vector<TSprachZeile> ReadObjects() const;
    // Raise AppError with the engine's message.
    void InsertWindow(const TSprachFenster& window) const;
    void InsertObject(const TSprachZeile& row) const;
    void UpdateObject(const TSprachZeile& row) const;

    int SourceVersion() const;
    void SetSourceVersion(int version) const;
};

TDMSprache& DMSprache();

QString SpracheDatabaseFile();
// The PO files of the installation that the database is built from.
QStringList SpracheSourceFiles();

// Creates the empty tables in a new database. Raises AppError.
void CreateSpracheTables(const QString& connection);

// Builds the language database from the sources when it is missing, and
// takes the sources into it again when their version is newer: rows are
// added and the translations of the sources taken over, rows collected
// meanwhile stay. A database that another program holds open is left for
// a later start.
void EnsureSpracheDatabase();
