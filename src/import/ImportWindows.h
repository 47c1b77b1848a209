#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opens the import dialog modally for the format name (as the main menu's
// import items do), with the file handed over for import when there is one.
void ImportDialogOeffnen(const QString& formatName, QWidget* owner, const QString& uebergebeneDatei = QString());

// The main menu items that open the import dialog, each with its handler:
// registers calls register(key, handler) for every item.
void RegisterImportMenuItems(const std::function<void(const QString& key, std::function<void()> handler)>& registriere,
                             const std::function<QString()>& uebergebeneDatei, QWidget* owner);
