#pragma once

#include "export/TabellenExport.h"

#include <QWidget>

class QListWidget;
class QPushButton;

// The column choice of the table exports: the check list clbFelder with one
// item per grid column (the caption), and "alle markieren" and "alle
// entmarkieren".
class TSpaltenwahl : public QWidget {
    Q_OBJECT
public:
    TSpaltenwahl(std::vector<TExportSpalte> spalten, QWidget* parent = nullptr);

    // The columns with the marks as the list shows them.
    std::vector<TExportSpalte> Spalten() const;
    void AlleMarkieren(bool markiert);

    QListWidget* clbFelder = nullptr;
    QPushButton* BitBtnAlleMarkieren = nullptr;
    QPushButton* BitBtnAlleEntmarkieren = nullptr;

private:
    std::vector<TExportSpalte> m_spalten;
};
