#pragma once

#include <QObject>

class QWidget;

// The window side of the interface language: the captions and hints of a
// window's named objects (labels, buttons, menu items, group boxes, tab
// pages, the window title; check boxes, radio buttons and input fields
// only their hint) replaced by those of the chosen language.

// Translates the window; false when no language is connected. Shows the
// wait window "Übersetze ..." meanwhile when the option
// "Übersetzungsfenster" is on. Each object remembers its German texts, so
// that the window can be translated again into another language.
bool TranslateWindow(QWidget* window);

// Translates every window (dialog, tool window, browse window in the MDI
// area) when it is shown and was not yet translated into the current
// language. Installed on the application while a language is connected.
class TSpracheFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
