#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;
class TF;

// The base of the modal edit windows: a derived window puts its fields into
// ClientArea and is opened by its browse window with the module number,
// the edit mode ("NEU", "EDT", "VIEW"), the browse window and the current
// record's ID. Speichern sets the saved flag and closes, Abbrechen clears
// it; EditModal runs the whole round and tells whether it was saved.
// Hilfe shows the window's help page where the program has a help.
class TFStdEdt : public QDialog {
    Q_OBJECT
public:
    explicit TFStdEdt(QWidget* parent = nullptr);

    virtual void InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id);
    void SaveEditPosition();
    // InitEdit, the window shown modally until it is closed, and its
    // position kept. True when it was closed with Speichern.
    bool EditModal(int moduleNumber, const QString& mode, TF* browse, const QString& id);

    bool Saved() const { return m_saved; }
    int ModuleNumber() const { return m_module; }
    const QString& Mode() const { return m_mode; }
    TF* Browse() const { return m_browse; }

    virtual void BitBtnSpeichernClick();
    virtual void BitBtnAbbruchClick();
    void reject() override;

    QWidget* ClientArea = nullptr;
    QPushButton* BitBtnSpeichern = nullptr;
    QPushButton* BitBtnAbbruch = nullptr;
    QPushButton* BitBtnHilfe = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString Section() const;

    bool m_saved = false;
    int m_module = 0;
    QString m_mode;
    TF* m_browse = nullptr;
};
