#pragma once

#include <QString>

#include <functional>

// Opens a file in the internal text editor: the name is handed over in
// optionen.ini (section "RTF_EDITOR", key "RTF_FILE"), then the editor
// opener shows it. Until the editor window exists the opener hands the file
// to the desktop's program for it.
void OpenInInternalEditor(const QString& file);
using DocumentOpener = std::function<bool(const QString& file)>;
void SetDocumentOpener(DocumentOpener opener);
