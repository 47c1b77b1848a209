/*
 * Replaces the captions and hints of a window's named objects by the texts of the connected
 * language, and keeps the German original on each object so that a later translation starts from
 * German again. TranslateWindow collects the window and the named children that belong to it. It
 * wraps each one's texts in getter and setter pairs (BindingOf, CaptionOf) and looks up their
 * German texts (German). It then hands the list to Sprache1().TranslateObjects and writes back the
 * texts it reads from that list (Show). Dynamic properties carry the state between calls: the
 * remembered German text, the text last shown, and the language of the window, which the event
 * filter checks before translating a shown window again.
 */
#include "shell/SpracheFenster.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "shell/Sprache.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace {

// Set on a translated window to the language number; TSpracheFilter skips a shown window whose
// value equals the current language.
const char* const LanguageProperty = "rwSprache";

// One text of an object: how to read and write it.
struct Text {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

// An object with its caption and hint accessors; either may be absent, and only the present ones
// are looked up and written.
struct Binding {
    QObject* object;
    std::optional<Text> caption;
    std::optional<Text> hint;
};

// True when the object lies inside the window and not inside another
// window or browse window that the window holds.
bool BelongsTo(QObject* object, const QWidget* window)
{
    // The walk starts at the object itself, so the window passed in belongs to itself even though
    // it is a window.
    for (QObject* p = object; p; p = p->parent()) {
        if (p == window)
            return true;
        // A menu is a window of its own while it is open, but part of the
        // window it belongs to.
        const auto* w = qobject_cast<QWidget*>(p);
        // An MDI subwindow is not a top-level window, so it is tested by type: a browse window in
        // the window's MDI area keeps its objects for its own translation.
        if (w && !qobject_cast<const QMenu*>(w) && (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)))
            return false;
    }
    return false;
}

std::optional<Text> CaptionOf(QWidget* w, QWidget* window)
{
    if (w == window)
        return Text{[w] { return w->windowTitle(); }, [w](const QString& t) { w->setWindowTitle(t); }};
    // Check boxes and radio buttons get no caption, only the tool-tip hint that BindingOf adds.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return std::nullopt;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return Text{[b] { return b->text(); }, [b](const QString& t) { b->setText(t); }};
    if (auto* l = qobject_cast<QLabel*>(w))
        return Text{[l] { return l->text(); }, [l](const QString& t) { l->setText(t); }};
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return Text{[g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); }};
    // A tab page lies in the tab widget's QStackedWidget; its caption is the tab text, found by
    // indexOf at each call so that it follows a moved tab.
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
        return Text{[tabs, w] { return tabs->tabText(tabs->indexOf(w)); },
                    [tabs, w](const QString& t) { tabs->setTabText(tabs->indexOf(w), t); }};
    }
    return std::nullopt;
}

std::optional<Binding> BindingOf(QObject* object, QWidget* window)
{
    if (auto* a = qobject_cast<QAction*>(object)) {
        // Separators have no text to translate.
        if (a->isSeparator())
            return std::nullopt;
        return Binding{a, Text{[a] { return a->text(); }, [a](const QString& t) { a->setText(t); }},
                       Text{[a] { return a->statusTip(); }, [a](const QString& t) { a->setStatusTip(t); }}};
    }
    auto* w = qobject_cast<QWidget*>(object);
    // Menus themselves are skipped; their actions carry the texts.
    if (!w || qobject_cast<QMenu*>(w))
        return std::nullopt;
    return Binding{w, CaptionOf(w, window),
                   Text{[w] { return w->toolTip(); }, [w](const QString& t) { w->setToolTip(t); }}};
}

// The German text of one text of an object: remembered from the first
// translation, unless the program has set another text since.
QString German(QObject* object, const char* kind, const Text& text)
{
    const QByteArray german = QByteArray("rwDeutsch_") + kind;
    const QByteArray shown = QByteArray("rwGezeigt_") + kind;
    const QString current = text.get();
    const QVariant remembered = object->property(german.constData());
    // The remembered German is trusted only while the object still shows what Show last wrote. If
    // the program has set a new text since, that text is mapped through GermanOf and remembered
    // instead.
    if (remembered.isValid() && object->property(shown.constData()).toString() == current)
        return remembered.toString();
    const QString source = Sprache1().GermanOf(current);
    object->setProperty(german.constData(), source);
    return source;
}

void Show(QObject* object, const char* kind, const Text& text, const QString& value)
{
    text.set(value);
    const QByteArray shown = QByteArray("rwGezeigt_") + kind;
    // Stores what the getter returns after setting, not value, so that the comparison in German
    // sees the same form get() yields later.
    object->setProperty(shown.constData(), text.get());
}

bool g_translating = false;

} // namespace

bool TranslateWindow(QWidget* window)
{
    if (!window || !Sprache1().Connected())
        return false;
    // A call made while one is running returns true at once, so no window is translated inside
    // another translation.
    if (g_translating)
        return true;
    g_translating = true;
    // A wait window that an operation keeps open stays its own.
    bool waiting = false;
    // No second wait window is opened while one named FBitteWarten is visible.
    for (const QWidget* top : QApplication::topLevelWidgets())
        waiting = waiting || (top->isVisible() && top->objectName() == QLatin1String("FBitteWarten"));
    const bool wait = Options().UbersetzungsfensterZeigen && !waiting;
    if (wait) {
        WaitOpen(QStringLiteral("Übersetze ..."));
        WaitAnimation(QStringLiteral("#FINDFILE"));
    }
    std::vector<Binding> bindings;
    std::vector<TSprachObjekt> objects;
    QList<QObject*> candidates{window};
    // The window itself is a candidate so that its title is translated.
    candidates += window->findChildren<QObject*>();
    for (QObject* object : candidates) {
        // Unnamed objects cannot be keyed in the tables, and objects of nested windows are left to
        // those windows.
        if (object->objectName().isEmpty() || !BelongsTo(object, window))
            continue;
        const std::optional<Binding> binding = BindingOf(object, window);
        if (!binding)
            continue;
        TSprachObjekt o;
        o.name = object->objectName();
        o.typ = QString::fromLatin1(object->metaObject()->className());
        if (binding->caption)
            o.caption = German(object, "Caption", *binding->caption);
        if (binding->hint)
            o.hint = German(object, "Hint", *binding->hint);
        bindings.push_back(*binding);
        objects.push_back(o);
    }
    // bindings and objects are filled in step, so index i names the same object in both; the texts
    // written back are read from objects after this call.
    Sprache1().TranslateObjects(window->objectName(), objects);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].caption && objects[i].caption)
            Show(bindings[i].object, "Caption", *bindings[i].caption, *objects[i].caption);
        if (bindings[i].hint && objects[i].hint)
            Show(bindings[i].object, "Hint", *bindings[i].hint, *objects[i].hint);
    }
    // Recorded even when no object had a text, so the filter does not translate the window again
    // for this language.
    window->setProperty(LanguageProperty, int(Sprache1().Sprache()));
    if (wait)
        WaitClose();
    g_translating = false;
    return true;
}

bool TSpracheFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        // Popups, tool tips and other window types are left alone by the filter; a browse window
        // is a widget whose parent is an MDI subwindow.
        const bool window = w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
        const bool browse = qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
        const QVariant done = w->property(LanguageProperty);
        if ((window || browse) && !w->objectName().isEmpty() &&
            (!done.isValid() || done.toInt() != int(Sprache1().Sprache())))
            TranslateWindow(w);
    }
    // The show event is passed on and not consumed.
    return QObject::eventFilter(watched, event);
}
