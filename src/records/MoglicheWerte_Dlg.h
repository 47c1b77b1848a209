#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// "Mögliche Werte": the distinct values of a column, or strings the caller
// gives, to choose one from. Mode 0 writes the chosen value into a field
// of a record (through setField), mode 1 into an edit box, which gets the
// focus; mode 2 keeps text and index for the caller. OK or a double click
// without a chosen value shows "Bitte erst einen Wert anwählen." and the
// dialog stays open. The position is kept in the settings file under the
// caption.
class TFMoglicheWerte_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFMoglicheWerte_Dlg(QWidget* parent = nullptr);
    ~TFMoglicheWerte_Dlg() override;

    // Modes 0 and 1: the values of table.field; the entry equal to the
    // current value (mode 0: current, mode 1: the edit box's text) is
    // chosen. False when there are no values ("keine Werte" shown) or the
    // query failed (its error shown); the dialog is then not to be shown.
    bool Init(const QString& settingsFile, const QString& table, int mode, const QString& field, QLineEdit* edit,
              const QString& current = QString(), std::function<void(const QString&)> setField = {});
    // Mode 2: the given strings.
    void Init(const QString& settingsFile, const QStringList& werte, int mode);

    void BitBtnOKClick();
    QString Text() const { return m_text; }
    int Index() const { return m_index; }

    QListWidget* LstWerte = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAbbruch = nullptr;

private:
    void Fill(const QStringList& werte, int chosen);

    QString m_settingsFile;
    int m_mode = 2;
    QLineEdit* m_edit = nullptr;
    std::function<void(const QString&)> m_setField;
    QString m_text;
    int m_index = -1;
};

// "mögliche Werte auflisten" for an edit box (mode 1): the dialog over
// table.field, shown when there are values.
void MoglicheWerteAuflisten(QWidget* parent, const QString& table, const QString& field, QLineEdit* edit);
