#pragma once

class QWidget;

// The menu items of the user and project management: the login dialog in
// its check-only mode first, then the management window, modally.

// "&System" → "Verwaltung" → "Anwender".
void OpenUserManagement(QWidget* parent);
// "&System" → "Verwaltung" → "Projekt" and "&Projekt" → "Projekt
// erstellen": refused while a project is open, without a login.
void OpenProjectManagement(QWidget* parent);
