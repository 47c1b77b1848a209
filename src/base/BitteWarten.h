#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The wait window: a small window that stays on top, centred on the
// screen, with a caption, one line of text and a busy indicator. Also the
// splash window of the program start.
class TFBitteWarten : public QWidget {
public:
    explicit TFBitteWarten(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QString text() const;
    // Shows the text; the window grows when the text needs more room.
    void setText(const QString& text);
    // "#FINDFILE", "#DELETE", "#aviCopyFiles", "#aviFindFolder": the busy
    // indicator runs; any other name beginning with "#" stops it; a file
    // name runs it when the file exists in the animation folder.
    void setAnimation(const QString& name);
    bool animationRunning() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centre();

    QLabel* m_caption;
    QLabel* m_text;
    QProgressBar* m_busy;
};
