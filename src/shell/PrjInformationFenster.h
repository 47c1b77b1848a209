#pragma once

#include <QWidget>

class QPlainTextEdit;
class QTabWidget;

// "Projektinformation": the pages "Status", "Pfade", "Tabellen" and
// "Datenbankerweiterung", each filled the first time it is shown, in a
// fixed-pitch text area. Not modal, stays on top; its position is kept in
// fenster.ini section "PRJINFORMATION". It frees itself when closed and
// is not refreshed while open.
class TFPrjInformation : public QWidget {
public:
    explicit TFPrjInformation(QWidget* parent = nullptr);

    QTabWidget* PageControl;
    QPlainTextEdit* MemoStatus;
    QPlainTextEdit* MemoPfade;
    QPlainTextEdit* MemoTabellen;
    QPlainTextEdit* MemoErweiterung;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillPage(int index);
};

// "&Projekt" → "Projektinformationen ...".
TFPrjInformation* ShowProjectInformation(QWidget* parent);
