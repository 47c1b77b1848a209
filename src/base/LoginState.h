#pragma once

#include <QString>

// Who is logged in and which project is chosen, for the whole run.
struct LoginState {
    int languageNumber = -1; // -1 none (German source texts), 0 German, 1 French, 2 English
    int userId = -1;
    QString userName;
    bool projectOpen = false; // set when a project is confirmed, before its database opens
    int projectId = -1;
    QString projectName;
    bool developmentMode = false;
    bool startedByGis = false;
    bool idleProcessing = false;
};

LoginState& Login();

// The password scrambling of the user table and of the remembered login:
// every character code is XOR-ed with one fixed key byte, so that applying
// it twice gives the text back. The key maps printable ASCII to printable
// Latin-1 characters, so scrambled texts stay storable in settings files
// and text columns.
QString Scramble(const QString& text);

// The program version written into the settings check and the title.
inline const QString ProgramVersion = QStringLiteral("V 3.03a ");
