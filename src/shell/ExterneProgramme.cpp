#include "shell/ExterneProgramme.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "shell/FehlerLog.h"
#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "shell/ProgrammStarter.h"
#include "shell/haupt_Util.h"
#include "db/DatabaseParams.h"
#include "base/SettingsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString ModuleProgramSetting(const QString& page)
{
    return QStringLiteral("Optionen|Zusatzmodule|") + page + QStringLiteral("|Programm");
}

void StartModulProgramm(const TModulProgramm& program, const QString& page)
{
    StartExternalProgram(program.Pfad, QString(), program.Titel, QString(), program.NeuStarten, program.ErsteKopie,
                         ModuleProgramSetting(page));
}

void StartDocumentViewer(bool withFile)
{
    const QString file = withFile ? Dirs().UserDocumentsDir + QStringLiteral("ausgabe.txt") : QString();
    StartExternalProgram(Options().ViewerPfad, file, Options().ViewerTitel, QString(), true, false, ViewerSetting);
}

void StartDocumentEditor()
{
    StartExternalProgram(Options().EditorPfad, QString(), Options().EditorTitel, QString(), true, false,
                         EditorSetting);
}

QString LaengsSettingsFile(const QString& folder)
{
    return ResolveFileName(AsDirectory(folder) + QStringLiteral("rohrwelt3_laengs.ini"));
}

bool StartLaengsschnitt()
{
    const QString setting = ModuleProgramSetting(QStringLiteral("Längsschnitt"));
    const QString program = ResolveFileName(Options().Langsschnitt.Pfad);
    // Without the program there is no folder for its settings file.
    if (!QFileInfo(program).isFile()) {
        ReportStartFailure(2, Options().Langsschnitt.Pfad, setting);
        return false;
    }
    const QString folder = QFileInfo(program).absolutePath();
    const QString settingsFile = LaengsSettingsFile(folder);
    try {
        // The other program reads the names as they are on disk and logs in
        // as this program does.
        const QString database = ProjectDatabaseFile();
        const DatabaseCredentials credentials = CredentialsFor(database);
        WriteEntries(settingsFile,
                     {{QStringLiteral("Programm"), QStringLiteral("Datenbank"), database},
                      {QStringLiteral("Programm"), QStringLiteral("Benutzer"), credentials.user},
                      {QStringLiteral("Programm"), QStringLiteral("Passwort"), credentials.password},
                      {QStringLiteral("Programm"), QStringLiteral("Laengs_DB_Pfad"),
                       ResolveFileName(Dirs().ModulesDir + QStringLiteral("laengs/laengs/daten"))}});
    } catch (const AppError&) {
        ShowInfo(QStringLiteral("Die Einstellungsdatei für die Längsschnitte kann nicht geschrieben werden:") + CrLf +
                 settingsFile + CrLf + QStringLiteral("Prüfen Sie, ob der Ordner des Programms schreibgeschützt ist, "
                                                      "oder ändern Sie die Einstellungen in ") +
                 setting + QLatin1Char('.'));
        return false;
    }
    const int result = StartProgramFile(program, {}, folder);
    if (result > 32)
        return true;
    ReportStartFailure(result, program, setting);
    return false;
}

void OpenDocument(int mode, int defaultMode, const QString& file)
{
    switch (mode == -1 ? defaultMode : mode) {
    case 0: ShowInfo(QStringLiteral("Datei erstellt: ") + file); break;
    case 1: OpenInternalEditor(file); break;
    case 2: StartExternalProgram(QStringLiteral("Wordpad.exe"), file, QFileInfo(file).fileName(), QString(), true, false); break;
    case 3:
        StartExternalProgram(Options().ViewerPfad, file, Options().ViewerTitel, QString(), true, false, ViewerSetting);
        break;
    case 4:
        StartExternalProgram(Options().EditorPfad, file, Options().EditorTitel, QString(), true, false, EditorSetting);
        break;
    default: break;
    }
}

void ShowErrorLog()
{
    StartExternalProgram(QStringLiteral("Notepad.exe"), ErrorLogFile(), QStringLiteral("Editor"), QString(), true,
                         false);
}
