#pragma once

#include "shell/DMDBAnwender.h"

#include <QList>
#include <QString>

#include <functional>

// What the login dialog does, without its window: the pre-fill of name and
// password, the check of the user against the system database, the project
// list positioned on the user's last project, and what OK and Cancel store.
class TLoginCheck {
public:
    enum Mode { ChooseProject = 1, CheckUserOnly = 2 };

    explicit TLoginCheck(Mode mode) : m_mode(mode) {}

    Mode mode() const { return m_mode; }

    // Name and password as the login option of the system settings says.
    void Prefill(QString& name, QString& password) const;

    // The dialog's action line; the window shows it, the command-line tool prints it.
    std::function<void(const QString&)> onAction;

    // Checks the typed user; on success (mode 1) reads the visible projects
    // and positions on the user's last project. False shows
    // "Falscher Name oder Passwort." in the action line.
    bool CheckUser(const QString& name, const QString& password);

    bool userChecked() const { return m_user.id >= 0; }
    const QList<ProjektRow>& projects() const { return m_projects; }
    int currentProject() const { return m_current; }
    void setCurrentProject(int index) { m_current = index; }

    // OK: stores user (and in mode 1 the current project) in the login
    // state, sets the project's directories and options, and remembers
    // name and scrambled password in the system settings file. False when
    // there is nothing to confirm.
    bool Confirm(const QString& typedName, const QString& typedPassword);
    // Cancel: no user is logged in and no project is open.
    void Cancel();

    // The projects in name order (index PROJEKTE_NAME) or in storage order.
    bool projectsByName = true;

private:
    void action(const QString& text) const;

    Mode m_mode;
    AnwenderRow m_user;
    QList<ProjektRow> m_projects;
    int m_current = -1;
};
