#pragma once

#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// The interface language: replaces the German texts of the windows and the
// program by those of the chosen language, read from the language tables
// (DMDBSprache.h). Texts the tables lack are entered with their German
// text in all three languages, so that the tables collect themselves.
enum class TSprachArt { Deutsch = 0, Franzoesisch = 1, Englisch = 2 };

// One translatable object of a window as the window walk finds it: its
// name, its class and its German caption and hint (absent where the
// object has none to translate). TranslateObjects replaces caption and
// hint by those of the language.
struct TSprachObjekt {
    QString name;
    QString typ;
    std::optional<QString> caption;
    std::optional<QString> hint;
};

class TSprache {
public:
    bool Connected() const { return m_connected; }
    // true: opens the tables and reads them; an error leaves the component
    // unconnected, without a message. false only clears the flag.
    void SetConnected(bool connected);

    TSprachArt Sprache() const { return m_sprache; }
    void SetSprache(TSprachArt sprache) { m_sprache = sprache; }

    // The ID of the window row "FESTTEXT", -1 when there is none.
    int GetFestTextID() const { return m_festText; }

    // The program text in the current language; every backslash + "n"
    // becomes a line break. Not connected, or a text of blanks only: the
    // text itself.
    QString GetText(const QString& text);

    // Translates the objects of a window; false when not connected.
    bool TranslateObjects(const QString& windowName, std::vector<TSprachObjekt>& objects);

    // The German text that GetText translated into this text during the
    // run, or the text itself: a control whose caption came from GetText
    // is entered into the tables with its German text.
    QString GermanOf(const QString& shown) const { return m_german.value(shown, shown); }

    // The window key: the name without trailing digits and underscores, so
    // that every instance of a window kind shares one window row.
    static QString WindowKey(const QString& name);

private:
    struct Zeile {
        int id = 0;
        QString caption[3];
        QString hint[3];
    };
    int WindowId(const QString& key);
    // The program text of the German text in the current language, the
    // German text when the tables lack it (nothing is entered).
    QString FestText(const QString& german) const;
    void Insert(int windowId, const QString& name, const QString& typ, const QString& caption, const QString& hint);

    bool m_connected = false;
    TSprachArt m_sprache = TSprachArt::Deutsch;
    int m_festText = -1;
    int m_maxFenster = 0;
    int m_maxObjekt = 0;
    bool m_busy = false;
    QHash<QString, int> m_fenster;
    std::map<std::pair<int, QString>, Zeile> m_objekte;
    QHash<QString, QString> m_german;
};

// The language component of the program (the main window's "Sprache1").
TSprache& Sprache1();

// Translate of the program while a language is chosen.
QString SpracheTranslate(const QString& source);
