#pragma once

#include "records/BrowseSettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TQuery;

// The base of the non-modal search windows, which stay on top of the
// program: the derived window fills the group "Felder" and runs the search
// after the base's part of Suchen; the options and the position are kept
// in suchen.ini [LISTESUCHEN_<W>].
class TFStdSuchen : public QDialog {
    Q_OBJECT
public:
    explicit TFStdSuchen(QWidget* parent = nullptr);

    void InitSearch(int moduleNumber, TQuery* query);
    void SaveSearchSettings();

    // The base's part: the status "Suche läuft ..." in blue.
    virtual void BitBtnSuchenClick();
    virtual void BitBtnAbbruchClick();

    // A status text in the given colour.
    void SetStatus(const QString& text, const QColor& colour);
    // The end of a search: "gefunden." in purple with a beep, or "Status:
    // nicht gefunden." in red with two.
    void ShowResult(bool found);

    QGroupBox* GrpFelder = nullptr;
    QGroupBox* GrpOptionen = nullptr;
    QRadioButton* rbtnNachUnten = nullptr;
    QRadioButton* rbtnNachOben = nullptr;
    QCheckBox* cbVonOben = nullptr;
    QLabel* PanStatus = nullptr;
    QPushButton* BitBtnSuchen = nullptr;
    QPushButton* BitBtnAbbruch = nullptr;

protected:
    // A further button right below Suchen, as "Weitersuchen".
    QPushButton* AddButtonAfterSuchen(const QString& caption, const char* name);

    int m_module = 0;
    TQuery* m_query = nullptr;
    QString m_windowName;

private:
    QVBoxLayout* m_buttons = nullptr;
};
