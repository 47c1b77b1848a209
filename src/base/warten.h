#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

// The activity indicator of the log window: a pie that grows by one of ten
// steps per second and then swaps its two colours (black and white).
class TActivityIndicator : public QWidget {
public:
    explicit TActivityIndicator(QWidget* parent = nullptr);
    void start();
    void stop();
    bool running() const;
    int step() const { return m_step; }
    bool swapped() const { return m_swapped; }
    // One second of the indicator (public for the tests).
    void advance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    int m_step = 0;
    bool m_swapped = false;
};

// The log window: the lines of a long operation (opening a project,
// imports, the information listing) in a read-only memo. It stays on top
// and is not modal; while the operation runs its button "Abbruch" is
// disabled and the activity indicator runs; in the final state the button
// reads "&Ende". Closing it (button or frame) saves its position (section
// "WARTEFENSTER") and its lines into "LstSys.TXT" beside fenster.ini, when
// fenster.ini exists. The lines can be printed, saved as a file or opened
// in the internal editor.
class TFWarten : public QWidget {
public:
    explicit TFWarten(QWidget* parent = nullptr);

    void Add(const QString& line);
    QStringList lines() const;
    // The final state: button "&Ende" enabled, indicator stopped and hidden.
    void Finish();
    bool finished() const { return m_finished; }

    // "drucken" without the print dialog: the lines, one per printer line.
    void Print(QPrinter& printer) const;
    // "als interner Editor": the lines into a new "Liste_" + number + ".TXT"
    // of UserDocumentsDir, opened in the internal editor; the window closes.
    // Returns the file written (empty on failure).
    QString OpenInEditor();
    // Writes the lines into the file; false with a message on failure.
    bool SaveLines(const QString& file) const;

    // Called once when the window closes (the message handler restores the
    // main window).
    std::function<void()> OnClosed;

    // The message log of the current user.
    static QString MessageLogFile();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PrintClick();
    void SaveClick();

    QPlainTextEdit* m_memo;
    TActivityIndicator* m_busy;
    QPushButton* m_button;
    bool m_finished = false;
    bool m_closed = false;
};
