#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>

#include <functional>

// An item of a window's popup menu under its component name; an item whose
// command belongs to a part of the program not present stays disabled.
inline QAction* MenuItem(QObject* owner, QMenu* menu, const char* name, const QString& caption,
                         std::function<void()> handler)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (handler)
        QObject::connect(a, &QAction::triggered, owner, [handler = std::move(handler)] { handler(); });
    else
        a->setEnabled(false);
    return a;
}

// The sort entries of a window, each also as title + " invers" descending.
template <class Window, std::size_t N>
void AddSortEntries(Window& window, const std::pair<const char*, const char*> (&entries)[N])
{
    for (const auto& [title, order] : entries) {
        const QString t = QString::fromUtf8(title);
        window.AddSortEntry(t, QString::fromLatin1(order) + QStringLiteral(" ASCENDING"));
        window.AddSortEntry(t.trimmed() + QStringLiteral(" invers"), QString::fromLatin1(order) + QStringLiteral(" DESCENDING"));
    }
}

// The rating list that the report and run windows hand their runs to; the
// rating module sets it when it registers its windows.
struct TBewertungslisteUebergabe {
    std::function<QString()> bewertung;       // the name of the current rating definition
    std::function<void()> berichtZufuegen;    // every run of the current report
    std::function<void()> befahrungZufuegen;  // the current run
};

inline TBewertungslisteUebergabe& BewertungslisteUebergabe()
{
    static TBewertungslisteUebergabe uebergabe;
    return uebergabe;
}
