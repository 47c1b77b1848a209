#pragma once

#include "records/BrowseSettings.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTableWidget;
class TF;

// "Spalten definieren / sortieren": one row per grid column with its title,
// width, display name, field, visibility, colour and alignment; the
// changes are written back into the grid's columns. Abbruch (also Escape
// and closing) gives the grid back the columns it had when the dialog
// opened, also after "a&ktualisieren".
class TFGridsort : public QDialog {
    Q_OBJECT
public:
    explicit TFGridsort(QWidget* parent = nullptr);
    ~TFGridsort() override;

    void Init(TF& window);
    // "a&ktualisieren" and "&Übernehmen": title, width, field name, colour
    // and alignment of every row into the grid's columns.
    void WriteBack();
    void reject() override;

    enum Col { ColNr, ColTitle, ColWidth, ColDisplay, ColField, ColVisible, ColColour, ColPosition };
    QTableWidget* sg = nullptr;
    QRadioButton* rbZentriert = nullptr;
    QRadioButton* rbLinks = nullptr;
    QRadioButton* rbRechts = nullptr;
    QPushButton* BitBtnFarbe = nullptr;
    QPushButton* BitBtnNachVorne = nullptr;
    QPushButton* BitBtnNachHinten = nullptr;

private:
    void RowSelected();
    void SetAlignment(int alignment);
    void ChooseColour();

    TF* m_window = nullptr;
    TGridLayout m_original; // the grid's columns when the dialog opened
    bool m_written = false;
};
