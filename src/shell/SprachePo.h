#pragma once

#include <QList>
#include <QString>

// The language tables as gettext PO files, the format that translators'
// tools read and write: one file per language, one entry per caption or
// hint. The context names the window and the object ("FHaupt|MnuProjekt";
// a hint carries ":Hint" behind the window, "FHaupt:Hint|MnuProjekt"),
// msgid is the German text and msgstr the translation.
struct TPoEintrag {
    QString kontext;      // msgctxt
    QString original;     // msgid
    QString uebersetzung; // msgstr, empty while untranslated
    QString objTyp;       // the extracted comment "#. " (class of the control)
    bool fuzzy = false;   // "#, fuzzy": a draft that is not taken over
    int zeile = 0;        // line of the entry in its file
};

struct TPoDatei {
    QString sprache; // header field "Language" ("fr", "en")
    int version = 0; // header field "X-Sprachversion": the version of a source of the installation
    QList<TPoEintrag> eintraege;
};

// Reads a PO file (UTF-8). Raises AppError "Fehler in der PO-Datei " +
// file + " Zeile " + n + ": " + reason for the first line that is not
// PO syntax: an unknown keyword, a string without its closing quote, an
// unknown escape, a text outside an entry, plural forms.
TPoDatei ReadPoFile(const QString& file);
TPoDatei ParsePoText(const QString& text, const QString& file);

// Writes the PO file (UTF-8) with its header; the file appears complete
// or not at all. Raises AppError when it cannot be written.
void WritePoFile(const QString& file, const TPoDatei& po);
QString PoText(const TPoDatei& po);

// The language number (1 French, 2 English) of a language code ("fr",
// "en", also "fr_FR", "en_GB"); -1 for any other code.
int SpracheOfCode(const QString& code);
QString CodeOfSprache(int sprache);
