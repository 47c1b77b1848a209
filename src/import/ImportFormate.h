#pragma once

#include <QString>

#include <vector>

// The formats of the import dialog in the order of its format box: the item
// index selects the option page, the default extension and the import
// routine; the main menu opens the dialog with the format's name.
struct TImportFormat {
    int index;
    QString item;      // text in the format box
    QString name;      // name passed by the main menu and the command line
    QString extension; // default extension, upper case, without dot
};

const std::vector<TImportFormat>& ImportFormate();

// The format of the name (compared in upper case); nullptr for any other.
const TImportFormat* ImportFormatByName(const QString& name);
const TImportFormat* ImportFormatByIndex(int index);

// The main menu items that open the dialog, with the format name each passes.
struct TImportMenuEintrag {
    const char* key;
    const char* format;
};
const std::vector<TImportMenuEintrag>& ImportMenuEintraege();
