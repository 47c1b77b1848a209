#pragma once

#include <QString>

// The settings of the message dialogs in optionen.ini: the information
// dialog keeps them in DLGFENSTER, DLGFENSTERTEXT and DLGFENSTERSOUND, the
// question dialog in DLGJNFENSTER, DLGJNFENSTERTEXT and DLGJNFENSTERSOUND.

QString StdDlgSection(bool question);

struct TStdDlgSettings {
    QString font = QStringLiteral("Arial,10,0,1,0,0,0,");
    int wartezeit = 0; // minutes until the reminder sound; 0 none
    int intervall = 0; // milliseconds between reminders
};

// Read only when optionen.ini exists (otherwise the defaults). INTERVALL
// above 1000 is taken as 1000.
TStdDlgSettings ReadStdDlgSettings(bool question);
void WriteStdDlgSettings(bool question, const TStdDlgSettings& settings);

// The first reminder: the smaller of WARTEZEIT minutes and 65 seconds;
// 0 for none (WARTEZEIT below 1).
int FirstReminderMs(int wartezeit);
// The repetition of the reminder; an interval of 0 (never set) would make
// the timer fire without pause, so it becomes one second.
int ReminderIntervalMs(int intervall);
// The interval the user enters in "Sekunden": values below 1000 become 1000.
int EnteredIntervalMs(int value);
// Nested dialogs are shifted by 10 pixels right and down per level above
// the first.
int NestingOffset(int depth);
