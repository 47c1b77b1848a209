#include "shell/Sprache.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "shell/DMDBSprache.h"

#include <algorithm>

namespace {

QString WithLineBreaks(const QString& text) { return QString(text).replace(QLatin1String("\\n"), QLatin1String("\n")); }

// Set for a scope: texts shown meanwhile (the message of a refused insert)
// are not looked up again.
class Busy {
public:
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& m_flag;
};

} // namespace

void TSprache::SetConnected(bool connected)
{
    if (!connected) {
        m_connected = false;
        return;
    }
    m_fenster.clear();
    m_objekte.clear();
    m_maxFenster = m_maxObjekt = 0;
    m_festText = -1;
    try {
        if (!DMSprache().IsOpen() && !DMSprache().Open())
            return;
        for (const TSprachZeile& row : DMSprache().ReadObjects()) {
            Zeile z;
            z.id = row.id;
            std::copy(std::begin(row.caption), std::end(row.caption), std::begin(z.caption));
            std::copy(std::begin(row.hint), std::end(row.hint), std::begin(z.hint));
            m_objekte.insert_or_assign({row.idFenster, row.objName}, z);
            m_maxObjekt = std::max(m_maxObjekt, row.id);
        }
        for (const TSprachFenster& w : DMSprache().ReadWindows()) {
            m_fenster.insert(w.name, w.id);
            m_maxFenster = std::max(m_maxFenster, w.id);
        }
        m_festText = m_fenster.value(FestTextFenster, -1);
        m_connected = true;
    } catch (const AppError&) {
        m_connected = false;
    }
}

QString TSprache::WindowKey(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1].isDigit() || name[end - 1] == QLatin1Char('_')))
        --end;
    return name.left(end).left(50);
}

int TSprache::WindowId(const QString& key)
{
    if (const auto found = m_fenster.constFind(key); found != m_fenster.constEnd())
        return *found;
    DMSprache().InsertWindow({m_maxFenster + 1, key});
    m_fenster.insert(key, ++m_maxFenster);
    return m_maxFenster;
}

void TSprache::Insert(int windowId, const QString& name, const QString& typ, const QString& caption,
                      const QString& hint)
{
    TSprachZeile row;
    row.id = m_maxObjekt + 1;
    row.idFenster = windowId;
    row.objName = name;
    row.objTyp = typ;
    for (int n = 0; n < 3; ++n) {
        row.caption[n] = caption;
        row.hint[n] = hint;
    }
    try {
        DMSprache().InsertObject(row);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler beim Ausführen eines SQL Befehls: ") + CrLf + QStringLiteral("INSERT INTO SPR_OBJEKTE ") +
                 name + CrLf + QStringLiteral("Fehler:") + CrLf + e.message());
        return;
    }
    m_maxObjekt = row.id;
    Zeile z;
    z.id = row.id;
    std::copy(std::begin(row.caption), std::end(row.caption), std::begin(z.caption));
    std::copy(std::begin(row.hint), std::end(row.hint), std::begin(z.hint));
    m_objekte.insert_or_assign({windowId, name}, z);
}

QString TSprache::GetText(const QString& text)
{
    if (!m_connected || m_busy || text.trimmed().isEmpty())
        return WithLineBreaks(text);
    QString key = text;
    key.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    if (key.size() > SprachTextLaenge)
        return WithLineBreaks(text);
    Busy busy(m_busy);
    try {
        // Program texts need their window row; a table without one gets it.
        if (m_festText < 0)
            m_festText = WindowId(FestTextFenster);
        const auto found = m_objekte.find({m_festText, key});
        if (found != m_objekte.end()) {
            const QString result = WithLineBreaks(found->second.caption[int(m_sprache)]);
            if (result != WithLineBreaks(key))
                m_german.insert(result, WithLineBreaks(text));
            return result;
        }
        Insert(m_festText, key, QStringLiteral("USER"), key, QString());
    } catch (const AppError&) {
        // The text stays German.
    }
    return WithLineBreaks(key);
}

bool TSprache::TranslateObjects(const QString& windowName, std::vector<TSprachObjekt>& objects)
{
    if (!m_connected)
        return false;
    Busy busy(m_busy);
    try {
        const int windowId = WindowId(WindowKey(windowName));
        const int n = int(m_sprache);
        for (TSprachObjekt& o : objects) {
            if (!o.caption && !o.hint)
                continue;
            if (o.caption.value_or(QString()).isEmpty() && o.hint.value_or(QString()).isEmpty())
                continue;
            const auto found = m_objekte.find({windowId, o.name});
            if (found == m_objekte.end()) {
                Insert(windowId, o.name, o.typ, o.caption.value_or(QString()), o.hint.value_or(QString()));
                if (o.caption)
                    o.caption = FestText(*o.caption);
                if (o.hint)
                    o.hint = FestText(*o.hint);
                continue;
            }
            // A row not yet translated for the language leaves the text to
            // the program texts, where the same German text may be.
            const Zeile& z = found->second;
            if (o.caption)
                o.caption = z.caption[n] == z.caption[0] ? FestText(*o.caption) : z.caption[n];
            if (o.hint)
                o.hint = z.hint[n] == z.hint[0] ? FestText(*o.hint) : z.hint[n];
        }
    } catch (const AppError&) {
        // What was translated so far stays.
    }
    return true;
}

QString TSprache::FestText(const QString& german) const
{
    QString key = german;
    key.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    const auto found = m_objekte.find({m_festText, key});
    return found == m_objekte.end() ? german : WithLineBreaks(found->second.caption[int(m_sprache)]);
}

TSprache& Sprache1()
{
    static TSprache sprache;
    return sprache;
}

QString SpracheTranslate(const QString& source) { return Sprache1().GetText(source); }
