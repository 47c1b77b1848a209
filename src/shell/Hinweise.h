#pragma once

#include <QObject>

struct TOptionen;

// The hints (tool tips) of the program as the options say: their colour
// and font, the time until a hint shows, the pause before the next one
// while a hint is showing, how long a hint stays, and whether hints show
// at all. Installed on the application by the main window.
class THinweise : public QObject {
public:
    explicit THinweise(QObject* parent);
    void Apply(const TOptionen& options);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
