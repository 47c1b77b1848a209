#pragma once

#include "shell/DMDBAnwender.h"

#include <QList>
#include <QString>
#include <QStringList>

// The user management without its window: saving a user with the
// confirmed password, deleting after the question, and copying a user's
// settings profile to another user in other projects.

// The groups a user can be put in, stored in GRUPPE as their index.
QStringList AnwenderGruppen();

// Why a name cannot be a user's, empty when it can: the name becomes the
// user's settings folder in every project, so it is a plain folder name
// of at most 25 characters (the column's width).
QString UserNameError(const QString& name);

// "üb&ernehmen": the password and its confirmation (both upper case, as
// the fields take them) must be equal; then the password is stored
// scrambled and the row is appended (row.id < 0) or written. False, with
// the message shown and nothing saved, when they differ or name or
// password do not fit. Returns the row's ID through row.
bool SaveUser(AnwenderRow& row, const QString& password, const QString& confirmation);

// "Anwender &löschen": after "Sind Sie sicher, den Anwender zu löschen ?".
bool DeleteUserAsked(int id);

// One profile group: its caption and the settings file it stands for.
struct ProfilGruppe {
    QString caption;
    QString file;
};
// The seven groups in the order they are offered.
const QList<ProfilGruppe>& ProfilGruppen();

// What "Anwenderprofil übernehmen" copies: the checked groups (indexes
// into ProfilGruppen), from the source user in the source project to the
// target user in each target project. Empty names mean "not chosen".
struct ProfilKopie {
    QString sourceUser;
    QString sourceProject;
    QString targetUser;
    QStringList targetProjects;
    QList<int> groups;
};

// The settings folder of a user in a project, found regardless of case.
QString UserSettingsFolder(const QString& project, const QString& user);

// "übernehmen": runs the five checks (each failure shown; userCount is the
// number of users in the list); copies only when none failed. Before
// anything is copied every target file is checked: a target that exists
// and cannot be replaced stops the whole copy with its message. A source
// file that is missing is reported ("Datei nicht gefunden: ") and skipped.
// Ends with "Die Anwenderprofile wurden übernommen.". False when a check
// failed or nothing could be copied.
bool CopyProfile(const ProfilKopie& kopie, int userCount);
