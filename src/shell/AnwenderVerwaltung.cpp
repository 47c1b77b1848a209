/*
 * Carries out the user management and profile copying behind the dialog. Names and passwords are
 * checked here before the user data module writes them, and a user is deleted only after a
 * question. Profile copying works through each user's settings folder per project: it validates
 * the chosen source, targets and groups, then checks every target before it copies any file.
 * Profile groups are identified by their index into a fixed list, so ProfilKopie::groups and the
 * list's order depend on each other. SaveUser and CopyProfile catch an AppError from the writes,
 * show it and return false.
 */
#include "shell/AnwenderVerwaltung.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "shell/Projekte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One limit for both the user name and the password: UserNameError checks the name against it, and
// SaveUser checks the password.
constexpr int MaxLength = 25;

// Joins the folder, which UserSettingsFolder ends with '/', to the file name and resolves the
// result, so the file is found as it is spelled on disk.
QString FileIn(const QString& folder, const QString& file) { return ResolveFileName(folder + file); }

// Copies a file over the target in one step, so that the target holds the
// old file or the new one, never a part.
void ReplaceWith(const QString& source, const QString& target)
{
    // The copy goes to the replacement's own name and not to the target. Only Commit puts it in
    // the target's place, so a failed copy throws before the target is touched.
    ReplacementFile replacement(target);
    if (!QFile::copy(source, replacement.name()))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + target);
    replacement.Commit();
}

} // namespace

// The list order is the stored value: GRUPPE holds the index, so 0 is Gast and 2 is Entwickler.
// Reordering or inserting entries would change what existing rows mean.
QStringList AnwenderGruppen()
{
    return {QStringLiteral("Gast"), QStringLiteral("Anwender"), QStringLiteral("Entwickler")};
}

QString UserNameError(const QString& name)
{
    // The checks run in this order and the first failure wins. A name of only spaces gets the
    // empty-name message, and a 30-character name with a leading space gets the length message,
    // not the space one.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Namen ein.");
    if (name.size() > MaxLength)
        return QStringLiteral("Der Name ist länger als %1 Zeichen.").arg(MaxLength);
    if (name != name.trimmed())
        return QStringLiteral("Der Name beginnt oder endet mit einem Leerzeichen.");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Der Name darf nicht mit einem Punkt beginnen.");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // Each character is tested first for the control and format categories and then against the
    // forbidden set. The message names the first offending character, so "a:b" reports ':'.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("Der Name enthält ein Steuerzeichen.");
        if (forbidden.contains(c))
            return QStringLiteral("Der Name enthält das unzulässige Zeichen ") + c + QLatin1Char('.');
    }
    return QString();
}

bool SaveUser(AnwenderRow& row, const QString& password, const QString& confirmation)
{
    // Compared in upper case because the password is stored upper-cased below and looked up
    // without regard to case, so "abc" and "ABC" count as equal.
    if (password.toUpper() != confirmation.toUpper()) {
        ShowInfo(QStringLiteral("Das Passwort stimmt nicht mit dem bestätigten Passwort überein. Bitte geben Sie "
                                "beide neu ein."));
        return false;
    }
    if (const QString error = UserNameError(row.name); !error.isEmpty()) {
        ShowInfo(QStringLiteral("Fehler: ") + error);
        return false;
    }
    // This check comes only after the confirmation matched, so a mismatch is reported first even
    // when the password is too long.
    if (password.size() > MaxLength) {
        ShowInfo(QStringLiteral("Fehler: Das Passwort ist länger als %1 Zeichen.").arg(MaxLength));
        return false;
    }
    try {
        RegistryConnection registry;
        // The write works on a copy, so row keeps its plain values if AddUser or UpdateUser
        // throws. Row is overwritten only after the write has succeeded.
        AnwenderRow stored = row;
        stored.passwort = Scramble(password.toUpper());
        // A negative id marks a row that is not stored yet (AnwenderRow starts at -1). AddUser
        // hands back the new ID, which reaches the caller through row.
        if (stored.id < 0)
            stored.id = DMAnwender().AddUser(stored);
        else
            DMAnwender().UpdateUser(stored);
        row = stored;
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
}

bool DeleteUserAsked(int id)
{
    // If the user declines, the function returns false without opening the registry or touching
    // the database.
    if (!AskYesNo(QStringLiteral("Sind Sie sicher, den Anwender zu löschen ?")))
        return false;
    RegistryConnection registry;
    DMAnwender().DeleteUser(id);
    return true;
}

const QList<ProfilGruppe>& ProfilGruppen()
{
    // Built once on the first call. CopyProfile indexes it with the values in ProfilKopie::groups,
    // so the order here is the index each group is known by.
    static const QList<ProfilGruppe> groups{
        {QStringLiteral("Optionseinstellungen"), QStringLiteral("OPTIONEN.INI")},
        {QStringLiteral("Fensterkoordinaten"), QStringLiteral("FENSTER.INI")},
        {QStringLiteral("Position und Breite der Datenspalten"), QStringLiteral("DBGRID.INI")},
        {QStringLiteral("letzte Suche"), QStringLiteral("SUCHEN.INI")},
        {QStringLiteral("Datensortierungen"), QStringLiteral("sortieren.ini")},
        {QStringLiteral("Datenselektion"), QStringLiteral("SELEKTIEREN.INI")},
        {QStringLiteral("letzte Pfade"), QStringLiteral("LETZTEPFADE.INI")},
    };
    return groups;
}

QString UserSettingsFolder(const QString& project, const QString& user)
{
    // Example: project "P1" and user "Bob" give ProjectsRootDir + "P1/Anwender/Bob", which is
    // resolved and then given a trailing '/' so that FileIn can append a bare file name.
    QString folder = ResolveFileName(Dirs().ProjectsRootDir + project + QStringLiteral("/Anwender/") + user);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool CopyProfile(const ProfilKopie& kopie, int userCount)
{
    // Every check runs even after one fails, so the user sees each problem in turn. The flag only
    // decides whether copying starts.
    bool failed = false;
    const auto check = [&failed](bool ok, const char* text) {
        if (!ok) {
            ShowInfo(QString::fromUtf8(text));
            failed = true;
        }
    };
    check(!kopie.groups.isEmpty(),
          "Bitte wählen Sie mindestens eine Profilgruppe an, die Sie übernehmen möchten.");
    check(userCount > 0, "Es gibt keine Anwender, deren Profil übernommen werden kann.");
    check(!kopie.targetProjects.isEmpty(),
          "Bitte wählen Sie mindestens ein Zielprojekt an, welches die Profile aufnehmen soll.");
    check(!kopie.sourceProject.isEmpty(),
          "Markieren Sie zuerst das Orginalprojekt, aus dem die Profile übernommen werden sollen.");
    check(!kopie.sourceUser.isEmpty(),
          "Markieren Sie zuerst den Anwender, von dem die Profile übernommen werden sollen.");
    if (failed)
        return false;

    const QString sourceFolder = UserSettingsFolder(kopie.sourceProject, kopie.sourceUser);
    // Every target is checked before the first file is copied, so that a
    // write-protected one (or a folder in the file's place) leaves all
    // targets as they were.
    QStringList refused;
    for (const QString& project : kopie.targetProjects) {
        const QString targetFolder = UserSettingsFolder(project, kopie.targetUser);
        const QFileInfo folder(targetFolder);
        // If an existing folder cannot be written, its files are not checked one by one. A folder
        // that does not exist yet passes, because mkpath creates it below.
        if (folder.exists() && !folder.isWritable()) {
            refused << targetFolder;
            continue;
        }
        for (const int group : kopie.groups) {
            const QFileInfo target(FileIn(targetFolder, ProfilGruppen()[group].file));
            // Only files that already exist are checked, because a missing target will be created.
            // A directory standing where the file should be is refused as well.
            if (target.exists() && (!target.isFile() || !target.isWritable()))
                refused << target.filePath();
        }
    }
    if (!refused.isEmpty()) {
        ShowInfo(QStringLiteral("Fehler: Die Anwenderprofile wurden nicht übernommen. Nicht beschreibbar:") + CrLf +
                 refused.join(CrLf));
        return false;
    }
    try {
        for (const QString& project : kopie.targetProjects) {
            const QString targetFolder = UserSettingsFolder(project, kopie.targetUser);
            QDir().mkpath(targetFolder);
            for (const int group : kopie.groups) {
                const QString& file = ProfilGruppen()[group].file;
                const QString source = FileIn(sourceFolder, file);
                // A missing source is reported and skipped while the other groups and projects go
                // on. The call still ends with the success message and returns true.
                if (!QFileInfo(source).isFile()) {
                    ShowInfo(QStringLiteral("Datei nicht gefunden: ") + sourceFolder + file);
                    continue;
                }
                // A new target file gets the name of its source.
                QString target = FileIn(targetFolder, file);
                // If the resolved name does not exist, the new file takes the spelling of the
                // source as it was found on disk, not the spelling in the group list.
                if (!QFileInfo::exists(target))
                    target = targetFolder + QFileInfo(source).fileName();
                // The same folder (same user and project) needs no copy.
                if (QFileInfo(source).canonicalFilePath() != QFileInfo(target).canonicalFilePath())
                    ReplaceWith(source, target);
            }
        }
    } catch (const AppError& e) {
        // An AppError from ReplaceWith stops the remaining copies. Files already replaced in
        // earlier projects or groups keep their new content.
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
    ShowInfo(QStringLiteral("Die Anwenderprofile wurden übernommen."));
    return true;
}
