/*
 * Holds the start steps that need no window. ParseCommandLine turns the parameters into a
 * CommandLineAction. PrepareStart resets the login state and builds directories, settings file
 * names and options, each step after the values it reads. The splash texts come from the system
 * settings file, in a section chosen by the language.
 */
#include "shell/StartPgm.h"

#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "shell/InstallationFiles.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "shell/haupt_Util.h"

namespace {

QString SystemIni(const QString& programDir) { return ResolveFileName(programDir + QStringLiteral("system.ini")); }

QString SplashSection()
{
    // The section is "SPRACHE" followed by the [START] SPRACHE value; with no value it is
    // "SPRACHE-1".
    return QStringLiteral("SPRACHE") +
           ReadString(QStringLiteral("START"), QStringLiteral("SPRACHE"), IniFiles().System, QStringLiteral("-1"));
}

} // namespace

CommandLineAction ParseCommandLine(const QStringList& parameters)
{
    CommandLineAction action;
    if (parameters.isEmpty())
        return action;
    // Matching uses the upper-cased first parameter, so "schacht" is accepted; the argument keeps
    // its original case.
    const QString first = parameters.first().toUpper();
    if (first == QLatin1String("/?")) {
        action.kind = CommandLineAction::Help;
    } else if (first == QLatin1String("/STARTBYSICAD")) {
        action.kind = CommandLineAction::StartByGis;
        Login().startedByGis = true;
    } else if (first == QLatin1String("SCHACHT") || first == QLatin1String("HALTUNG")) {
        // A name with blanks may come as one parameter or as several.
        action.kind = first == QLatin1String("SCHACHT") ? CommandLineAction::Schacht : CommandLineAction::Haltung;
        // For SCHACHT A 12 the name is "A 12"; with no further parameter it is empty.
        action.argument = parameters.mid(1).join(QLatin1Char(' '));
    } else {
        action.kind = CommandLineAction::Unknown;
        action.argument = parameters.first();
        ShowInfo(QStringLiteral("Unbekannter Parameter: ") + parameters.first());
    }
    return action;
}

void PrepareStart(const QString& programDir)
{
    LoginState& login = Login();
    login = LoginState();
    // Read from system.ini in the program directory, as IniFiles() is built only later by
    // BuildIniFileNames.
    const QString dataRoot = ReadString(QStringLiteral("NETZ"), QStringLiteral("DATENROOT"),
                                        SystemIni(AsDirectory(programDir)), QString());
    ComputeStartDirectories(programDir, dataRoot);
    EnsureDirectories(true);
    BuildIniFileNames();
    // -1 when the system file names no language.
    login.languageNumber = ReadInteger(QStringLiteral("START"), QStringLiteral("Sprache"), IniFiles().System, -1);
    login.developmentMode = ReadBool(QStringLiteral("Entwicklung"), QStringLiteral("Showmenu"), IniFiles().System, false);
    EnsureInstallationFiles();
    // Reset first, so the options loaded next start from their defaults.
    ResetOptionsToDefaults();
    LoadOptions(IniFiles().Optionen, IniFiles().System);
}

QString SplashText()
{
    return ReadString(SplashSection(), QStringLiteral("DBINIT"), IniFiles().System,
                      QStringLiteral("Die Rohrwelt wird initialisiert ..."));
}

QString SplashCaption()
{
    return ReadString(SplashSection(), QStringLiteral("BitteWarten"), IniFiles().System, QStringLiteral("Bitte warten ..."));
}
