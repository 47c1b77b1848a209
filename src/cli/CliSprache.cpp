#include "cli/CliSprache.h"

#include "cli/CliAusgabe.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "db/Database.h"
#include "shell/DMDBSprache.h"
#include "shell/SpracheAustausch.h"
#include "shell/SprachePo.h"
#include "shell/StartPgm.h"

#include <QFileInfo>

const char* const LanguageUsage =
    "Aufruf: rohrwelt3-cli language export DATEI [SPRACHE]\n"
    "        rohrwelt3-cli language import DATEI [SPRACHE]\n"
    "\n"
    "Schreibt die Sprachtabellen der Installation als gettext PO-Datei einer\n"
    "Sprache (fr oder en) oder liest eine solche Datei ein. msgctxt nennt Fenster\n"
    "und Objekt (\"FHaupt|MnuProjekt\", ein Hinweis \"FHaupt:Hint|MnuProjekt\"),\n"
    "msgid ist der deutsche Text, msgstr die Übersetzung.\n"
    "export: ohne SPRACHE gilt die Endung des Dateinamens (\"Sprache_en.po\");\n"
    "nur übersetzte Zeilen erhalten ein msgstr.\n"
    "import: ohne SPRACHE gilt \"Language\" im Kopf der Datei. Übernommen werden\n"
    "Einträge mit msgstr, die nicht \"fuzzy\" sind; fehlende Fenster und Texte\n"
    "werden angelegt, Einträge mit geändertem deutschem Text übergangen.\n"
    "Eine Datei mit einem Syntaxfehler wird mit seiner Zeile abgewiesen und\n"
    "ändert nichts. Ausgabe: übernommen, neu, veraltet (tabulatorgetrennt).\n";

namespace {

int LanguageArgument(const QString& text)
{
    bool number = false;
    const int value = text.toInt(&number);
    if (number && (value == 1 || value == 2))
        return value;
    const int sprache = SpracheOfCode(text);
    if (sprache < 0 || text.size() > 5)
        throw AppError(QStringLiteral("Unbekannte Sprache: ") + text + QStringLiteral(" (fr oder en)"));
    return sprache;
}

// The language a file name ends in ("Sprache_en.po", "fr.po"); -1 when none.
int LanguageOfName(const QString& file)
{
    const QString base = QFileInfo(file).completeBaseName();
    return base.size() >= 2 ? SpracheOfCode(base.right(2)) : -1;
}

void OpenTables()
{
    PrepareStart(DefaultProgramDir());
    if (!DMSprache().Open())
        throw AppError(QStringLiteral("Die Sprachtabellen können nicht geöffnet werden: ") + SpracheDatabaseFile());
}

} // namespace

int RunLanguage(const QStringList& args, std::FILE* out)
{
    const QString verb = args.value(0);
    if ((verb != QLatin1String("export") && verb != QLatin1String("import")) || args.size() < 2 || args.size() > 3)
        throw AppError(QStringLiteral("language erwartet export DATEI oder import DATEI (siehe language --help)"));
    const QString file = args[1];
    int sprache = args.size() == 3 ? LanguageArgument(args[2]) : -1;
    if (verb == QLatin1String("export")) {
        if (sprache < 0)
            sprache = LanguageOfName(file);
        if (sprache < 0)
            throw AppError(QStringLiteral("Sprache nicht erkennbar: SPRACHE angeben (fr oder en)"));
        OpenTables();
        const TPoDatei po = ExportSprache(sprache);
        DMSprache().Close();
        WritePoFile(file, po);
        Print(out, QString::number(po.eintraege.size()) + QLatin1Char('\n'));
        return 0;
    }
    // The whole file is read before the tables are touched.
    const TPoDatei po = ReadPoFile(file);
    const int header = SpracheOfCode(po.sprache);
    if (sprache < 0)
        sprache = header;
    if (sprache < 0)
        throw AppError(QStringLiteral("Sprache nicht erkennbar: \"Language\" im Kopf fehlt; SPRACHE angeben (fr oder en)"));
    if (header >= 0 && header != sprache)
        throw AppError(QStringLiteral("Die Datei ist für die Sprache ") + po.sprache + QStringLiteral(", nicht ") +
                       CodeOfSprache(sprache));
    OpenTables();
    const TSprachImport result = ImportSprache(po, sprache);
    DMSprache().Close();
    Print(out, QStringLiteral("übernommen\t%1\nneu\t%2\nveraltet\t%3\n")
                   .arg(result.uebernommen)
                   .arg(result.neu)
                   .arg(result.veraltet));
    return 0;
}
