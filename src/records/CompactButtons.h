#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Button bars in narrow windows: while the watched widget is narrower than
// the bar needs with its captions (plus what stands beside the bar), the
// bar's tool buttons show their icons alone; the captions stay in their
// hints. Wider again, the captions come back.
class TCompactButtons : public QObject {
public:
    TCompactButtons(QWidget* watched, QWidget* bar, std::function<int()> beside = {});

    bool Compact() const { return m_compact; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();
    void SetCompact(bool compact);

    QWidget* m_watched;
    QWidget* m_bar;
    std::function<int()> m_beside;
    int m_fullWidth = 0;
    bool m_compact = false;
};
