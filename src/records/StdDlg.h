#pragma once

#include "base/FontText.h"
#include "records/StdDlgSettings.h"

#include <QDialog>

#include <optional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The message dialogs of the program: the text in a memo, an OK button
// (TFStdDlg, "Information") or Ja/Nein (TFStdDlgJN, "Frage"). Position,
// font and reminder sound are kept in optionen.ini; nested dialogs are
// shifted so that the one below stays visible. After the waiting time a
// reminder beeps until the dialog is answered.
class TFStdDlgBase : public QDialog {
    Q_OBJECT
public:
    TFStdDlgBase(bool question, QWidget* parent);
    ~TFStdDlgBase() override;

    void SetText(const QString& text);
    QString Text() const;

    // The popup items.
    void Schriftart();
    void InZwischenablage();
    void SpeichernUnter();
    // Writes the text into the file; shows "Datei erstellt: " + name or
    // "Fehler beim Schreiben: " + message.
    void SaveTo(const QString& file);
    void Drucken();
    void Wartezeit();
    void Intervall();

    const TStdDlgSettings& Settings() const { return m_settings; }
    QTimer* ReminderTimer() const { return m_timer; }
    // The number of message dialogs open at the moment.
    static int Depth();

    QPlainTextEdit* Memo = nullptr;
    QLabel* Image1 = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFont();
    void UpdateScrollBar();
    // Sizes the dialog to its text (within the screen) and places it at its
    // saved place, shifted by its nesting level, or centred on its owner.
    void FitToText();
    void StartReminder();
    void Remind();

    bool m_question;
    TStdDlgSettings m_settings;
    FontDescription m_font;
    QTimer* m_timer = nullptr;
    int m_level = 0;
    std::optional<QPoint> m_savedPlace;
};

class TFStdDlg : public TFStdDlgBase {
    Q_OBJECT
public:
    explicit TFStdDlg(QWidget* parent = nullptr);
    QPushButton* BitBtnOK = nullptr;
};

class TFStdDlgJN : public TFStdDlgBase {
    Q_OBJECT
public:
    explicit TFStdDlgJN(QWidget* parent = nullptr);
    QPushButton* BitBtnJa = nullptr;
    QPushButton* BitBtnNein = nullptr;
};

// ShowInfo and AskYesNo of the windowed program: the dialogs above, or
// when they fail a plain message box with "Fehler in StdDlg: " or
// "Fehler in StdDlgJN: " + the error (the question then counts as no).
void StdDlgShowInfo(const QString& text);
bool StdDlgAskYesNo(const QString& caption, const QString& text);
