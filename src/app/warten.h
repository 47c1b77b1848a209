#pragma once

#include <QWidget>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The log window: the lines of a long operation (opening a project,
// imports) in a read-only memo. It stays on top and is not modal; while
// the operation runs its button "Abbruch" is disabled and the busy
// indicator runs; at the end the button reads "&Ende" and closes it.
class TFWarten : public QWidget {
public:
    explicit TFWarten(QWidget* parent = nullptr);

    void Add(const QString& line);
    QStringList lines() const;
    // The final state: button "&Ende" enabled, indicator stopped.
    void Finish();
    bool finished() const { return m_finished; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_memo;
    QProgressBar* m_busy;
    QPushButton* m_button;
    bool m_finished = false;
};
