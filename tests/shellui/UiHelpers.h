#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action on the first visible top-level window of type Window as soon
// as the event loop of a modal dialog shows it.
template <class Window>
void WhenShown(std::function<void(Window*)> action)
{
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<Window*>(w); window && window->isVisible()) {
                action(window);
                return;
            }
        }
        WhenShown<Window>(action);
    });
}

// The child of the given object name; fails the test when missing.
template <class Child>
Child* Find(const QWidget* parent, const char* name)
{
    Child* child = parent->findChild<Child*>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no child " << name;
    return child;
}

inline void Click(const QWidget* parent, const char* button) { Find<QPushButton>(parent, button)->click(); }
