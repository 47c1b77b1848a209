#include "shell/SpracheAustausch.h"

#include "base/AppError.h"
#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "shell/DMDBSprache.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

const QString HintMarke = QStringLiteral(":Hint");

QString Kontext(const QString& window, const QString& object, bool hint)
{
    return window + (hint ? HintMarke : QString()) + QLatin1Char('|') + object;
}

// Program texts hold their line breaks as backslash + "n".
QString ToPo(const QString& text, bool festText)
{
    return festText ? QString(text).replace(QLatin1String("\\n"), QLatin1String("\n")) : text;
}

QString FromPo(const QString& text, bool festText)
{
    if (!festText)
        return text;
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

} // namespace

TPoDatei ExportSprache(int sprache)
{
    TPoDatei po;
    po.sprache = CodeOfSprache(sprache);
    QHash<int, QString> windows;
    for (const TSprachFenster& w : DMSprache().ReadWindows())
        windows.insert(w.id, w.name);
    std::vector<TSprachZeile> rows = DMSprache().ReadObjects();
    // Grouped by window, in the order the rows were added.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TSprachZeile& a, const TSprachZeile& b) { return a.idFenster < b.idFenster; });
    for (const TSprachZeile& row : rows) {
        const QString window = windows.value(row.idFenster);
        const bool festText = window == FestTextFenster;
        const bool translated = IsTranslated(row.ubersetzt, sprache);
        if (!row.caption[0].isEmpty())
            po.eintraege.append({Kontext(window, row.objName, false), ToPo(row.caption[0], festText),
                                 translated ? ToPo(row.caption[sprache], festText) : QString(), row.objTyp});
        if (!row.hint[0].isEmpty())
            po.eintraege.append({Kontext(window, row.objName, true), ToPo(row.hint[0], festText),
                                 translated ? ToPo(row.hint[sprache], festText) : QString(), row.objTyp});
    }
    return po;
}

TSprachImport ImportSprache(const TPoDatei& po, int sprache)
{
    if (sprache < 1 || sprache > 2)
        throw AppError(QStringLiteral("Unbekannte Sprache: ") + QString::number(sprache));
    TDMSprache& dm = DMSprache();
    QHash<QString, int> windowIds;
    int maxWindow = 0;
    for (const TSprachFenster& w : dm.ReadWindows()) {
        windowIds.insert(w.name, w.id);
        maxWindow = std::max(maxWindow, w.id);
    }
    std::vector<TSprachZeile> rows = dm.ReadObjects();
    std::map<std::pair<int, QString>, std::size_t> rowOf;
    int maxObject = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rowOf.emplace(std::make_pair(rows[i].idFenster, rows[i].objName), i);
        maxObject = std::max(maxObject, rows[i].id);
    }
    const std::size_t existing = rows.size();
    std::vector<bool> changed(rows.size(), false);
    std::vector<TSprachFenster> newWindows;

    TSprachImport result;
    for (const TPoEintrag& e : po.eintraege) {
        const qsizetype bar = e.kontext.indexOf(QLatin1Char('|'));
        if (bar <= 0 || bar == e.kontext.size() - 1)
            throw AppError(QStringLiteral("Fehler in der PO-Datei Zeile ") + QString::number(e.zeile) +
                           QStringLiteral(": msgctxt nennt kein Fenster und Objekt: ") + e.kontext);
        QString window = e.kontext.left(bar);
        const bool hint = window.endsWith(HintMarke);
        if (hint)
            window.chop(HintMarke.size());
        const QString object = e.kontext.mid(bar + 1);
        const bool festText = window == FestTextFenster;

        auto w = windowIds.find(window);
        if (w == windowIds.end()) {
            w = windowIds.insert(window, ++maxWindow);
            newWindows.push_back({maxWindow, window});
        }
        auto r = rowOf.find({*w, object});
        if (r == rowOf.end()) {
            TSprachZeile row;
            row.id = ++maxObject;
            row.idFenster = *w;
            row.objName = object;
            row.objTyp = e.objTyp.isEmpty() ? QStringLiteral("USER") : e.objTyp;
            rows.push_back(row);
            changed.push_back(true);
            r = rowOf.emplace(std::make_pair(*w, object), rows.size() - 1).first;
            ++result.neu;
        }
        TSprachZeile& row = rows[r->second];
        QString* column = hint ? row.hint : row.caption;
        const QString german = FromPo(e.original, festText);
        if (column[0].isEmpty() && r->second >= existing) {
            for (int n = 0; n < 3; ++n)
                column[n] = german;
        } else if (column[0] != german) {
            ++result.veraltet;
            continue;
        }
        if (e.uebersetzung.isEmpty() || e.fuzzy)
            continue;
        column[sprache] = FromPo(e.uebersetzung, festText);
        row.ubersetzt = MarkTranslated(row.ubersetzt, sprache);
        changed[r->second] = true;
        ++result.uebernommen;
    }

    BatchTransaction batch(ConnectionSprache);
    for (const TSprachFenster& w : newWindows)
        dm.InsertWindow(w);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!changed[i])
            continue;
        if (i >= existing)
            dm.InsertObject(rows[i]);
        dm.UpdateObject(rows[i]);
    }
    return result;
}
