/*
 * Implements the login steps without any window. Prefill reads name and password from the system
 * settings or the options. CheckUser connects to the system database, looks up the user and loads
 * the visible projects. Confirm or Cancel then write the outcome into the shared LoginState.
 * CheckUser must succeed before Confirm does anything, and its failures are reported through
 * ShowInfo and the action callback rather than as exceptions.
 */
#include "shell/LoginCheck.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/IniFile.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "shell/haupt_Util.h"

void TLoginCheck::action(const QString& text) const
{
    // Without a callback the messages are dropped; the text is translated before it is passed on.
    if (onAction)
        onAction(Translate(text));
}

void TLoginCheck::Prefill(QString& name, QString& password) const
{
    const QString system = IniFiles().System;
    const TOptionen& o = Options();
    // Both remembered-user modes fall back to the USER environment variable when the settings file
    // holds no name. The stored password passes through Scramble on reading, just as Confirm
    // passes it through Scramble on writing.
    switch (o.LoginVorschlag) {
    case TLoginVorschlag::LetzterAnwender:
        name = ReadString(QStringLiteral("DBLOGIN"), QStringLiteral("USERNAME"), system, qEnvironmentVariable("USER"));
        password.clear();
        break;
    case TLoginVorschlag::LetzterAnwenderPW:
        name = ReadString(QStringLiteral("DBLOGIN"), QStringLiteral("USERNAME"), system, qEnvironmentVariable("USER"));
        password = Scramble(ReadString(QStringLiteral("DBLOGIN"), QStringLiteral("USERPWS"), system, QString()));
        break;
    case TLoginVorschlag::Keine:
        name.clear();
        password.clear();
        break;
    case TLoginVorschlag::NameUntenVerwenden:
        name = o.DBUserName;
        password = o.DBUserPassword;
        break;
    }
}

bool TLoginCheck::CheckUser(const QString& name, const QString& password)
{
    // State from an earlier check is cleared first, so a failed check leaves userChecked false and
    // no projects.
    m_user = AnwenderRow();
    m_projects.clear();
    m_current = -1;
    const QString systemFile = TDMAnwender::SystemDatabaseFile();
    std::optional<AnwenderRow> user;
    try {
        action(QStringLiteral("Anmeldung zur System Datenbank %1").arg(Dirs().SystemDir));
        ShowStatus(QStringLiteral("Anmeldung zur Systemdatenbank"), 3);
        // The connection is dropped and opened again, so each attempt connects afresh.
        DMAnwender().Disconnect();
        DMAnwender().Connect();
        action(QStringLiteral("Prüfung auf Zugangsberechtigung"));
        // Lookup errors and connection errors are caught separately so that each gets its own
        // message. In both cases user stays empty and the check fails.
        try {
            user = DMAnwender().FindUser(name, password);
        } catch (const AppError& e) {
            ShowInfo(QStringLiteral("Fehler beim Öffnen des Projektes: ") + e.message());
        }
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: Keine Verbindung zur Systemdatenbank : ") + systemFile + CrLf + e.message());
    }
    ShowStatus(QStringLiteral("Warte auf Eingabe"), 0);
    if (!user) {
        action(QStringLiteral("Falscher Name oder Passwort."));
        return false;
    }
    action(QStringLiteral("Anwender erfolgreich geprüft."));
    m_user = *user;
    // The user name goes into the login state already here; the id is stored only by Confirm.
    Login().userName = m_user.name;
    if (m_mode == CheckUserOnly)
        return true;
    try {
        m_projects = DMAnwender().VisibleProjects(projectsByName);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler beim Öffnen der Systemtabelle: ") + e.message());
        // A failed project read still counts as a successful user check, with an empty list and no
        // current project.
        return true;
    }
    // Example: with projects A, B, C, a stored last project B gives index 1, a stored X that is
    // not in the list gives 2 (the last row), and no stored last project gives 0.
    m_current = m_projects.isEmpty() ? -1 : 0;
    const QString last = ReadString(QStringLiteral("LASTPRJ"), m_user.name, IniFiles().System, QString());
    if (!last.isEmpty() && !m_projects.isEmpty()) {
        // The scan ends on the last row when no project carries the name.
        m_current = int(m_projects.size()) - 1;
        for (int i = 0; i < m_projects.size(); ++i) {
            if (m_projects[i].name == last) {
                m_current = i;
                break;
            }
        }
    }
    return true;
}

bool TLoginCheck::Confirm(const QString& typedName, const QString& typedPassword)
{
    if (!userChecked())
        return false;
    // With index -1 (empty list or no selection) nothing is confirmed.
    if (m_mode == ChooseProject && (m_current < 0 || m_current >= m_projects.size()))
        return false;
    LoginState& login = Login();
    login.userId = m_user.id;
    login.userName = m_user.name;
    if (m_mode == ChooseProject) {
        // The global ::ChooseProject is called, not the enum value of the same name; it receives
        // the project's name and id.
        const ProjektRow& project = m_projects[m_current];
        ::ChooseProject(project.name, project.id);
    }
    // The typed name and password are stored, not those read from the database; Prefill reads them
    // back next time.
    WriteSettings(IniFiles().System, {{QStringLiteral("DBLOGIN"), QStringLiteral("USERNAME"), typedName},
                                      {QStringLiteral("DBLOGIN"), QStringLiteral("USERPWS"), Scramble(typedPassword)}});
    return true;
}

void TLoginCheck::Cancel()
{
    LoginState& login = Login();
    // Cancel clears the login state, whatever an earlier Confirm stored.
    login.projectOpen = false;
    login.userId = -1;
    login.userName.clear();
}
