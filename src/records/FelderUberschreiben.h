#pragma once

#include "records/Selektion.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TF;
class TQuery;

// "Felder überschreiben": one value into one field of every record of a
// browse window's current filter. A reference field offers the entries of
// its list, any other field a value box with "mögliche Werte auflisten".
// The writing itself is FelderUeberschreiben (all or nothing).
class TFFelderUberschreiben : public QDialog {
    Q_OBJECT
public:
    explicit TFFelderUberschreiben(QWidget* parent = nullptr);
    ~TFFelderUberschreiben() override;

    // The window's query (standing on its current filter), table and caption.
    void Init(TQuery* query, const QString& table, const QString& caption);

    void FeldClick(int row);
    // Checks the typed value; shows the refusal and focuses the box.
    bool WertPruefen();
    // "&Daten jetzt übernehmen"; true when the values were written.
    bool BitBtnUebernehmenClick();

    QListWidget* LstFelder = nullptr;
    QLabel* LabWert = nullptr;
    QLineEdit* EdtWert = nullptr;
    QPushButton* BitBtnMoeglicheWerte = nullptr;
    QListWidget* LstReferenz = nullptr;
    QRadioButton* rbFestwert = nullptr;
    QRadioButton* rbWertAusFeld = nullptr;
    QComboBox* cmbWertAusFeld = nullptr;
    QPushButton* BitBtnUebernehmen = nullptr;
    QPushButton* BitBtnBeenden = nullptr;

private:
    const TSelektFeld* Feld() const;

    TQuery* m_query = nullptr;
    QString m_table, m_caption;
    std::vector<TSelektFeld> m_felder;
    std::vector<TReferenzWert> m_werte;
};

// "Felder überschreiben ..." of a browse window; afterwards every open
// browse window rereads its query.
void ShowOverwriteDialog(TF& window);
