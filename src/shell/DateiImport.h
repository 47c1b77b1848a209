#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Files dropped onto the main window go to the import of their extension.

struct ImportItem {
    const char* extension; // upper case, without dot
    const char* key;       // object name of the import menu item
    const char* caption;   // its caption
};

// The import menu items by extension, in menu order.
const std::vector<ImportItem>& ImportItems();

// The menu item for the file's extension (compared in upper case); nullptr
// for an unknown extension.
const ImportItem* ImportItemForFile(const QString& fileName);

// The file handed over for import: the import dialogs take it in place of
// their remembered file and clear it.
QString& ImportFileHandedOver();

// Routes the dropped files: only the first counts. Without an open project
// shows "Bitte öffnen Sie erst ein Projekt." and imports nothing. Otherwise
// the name is handed over and the import menu item of its extension is
// clicked (clickItem gets its object name); another extension shows "Keine
// bekannte Dateiextension: " + file name and clears the handed-over name.
void RouteDroppedFiles(const QStringList& files, bool projectOpen,
                       const std::function<void(const QString& key)>& clickItem);
