#pragma once

#include "inventory/StatistikChart.h"

#include <QWidget>

class QAction;
class QChart;
class QChartView;
class QComboBox;
class QPrinter;
class QSpinBox;
class QToolBar;

// "Statistik": the lengths of all sections summed per value of a grouping
// as a bar chart, with a text listing, paging, print, clipboard and export
// as SVG or PNG. Opened non-modally, one new window per call; frees itself
// when closed. Its position is kept in fenster.ini, section STATISTIK.
class TFStatistik : public QWidget {
    Q_OBJECT
public:
    explicit TFStatistik(QWidget* parent = nullptr);
    ~TFStatistik() override;

    // Builds and runs the query of the chosen sum field and grouping and
    // draws the chart; an error is shown.
    void Neuaufbau();
    // Draws the current page of the values.
    void ChartZeigen();
    void SetSeite(int seite);
    int Seite() const { return m_seite; }
    int Seiten() const;
    // A click on the bar with the index of the current page.
    void BalkenKlick(int index);
    // "Titel ändern" with the new title.
    void SetTitel(const QString& titel);
    // "Als Liste ausgeben".
    void AlsListeClick();
    // "Als Datei speichern" into the file (SVG or PNG by its name).
    void Speichern(const QString& datei);
    void DruckenAuf(QPrinter& printer);

    const std::vector<TStatistikWert>& Werte() const { return m_werte; }
    const TStatistikAnsicht& Ansicht() const { return m_ansicht; }
    QChart* Chart() const;

    QToolBar* Tastenleiste = nullptr;
    QComboBox* cmbSumme = nullptr;
    QComboBox* cmbGruppierung = nullptr;
    QComboBox* cmbTyp = nullptr;
    QSpinBox* SEdtProSeite = nullptr;
    QChartView* ChartView = nullptr;
    QAction* MnuVerlauf = nullptr;
    QAction* MnuLegende = nullptr;
    QAction* MnuHints = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<TStatistikWert> m_werte;
    TStatistikAnsicht m_ansicht;
    int m_seite = 0;
    QString m_ordner;
};

// Opens a new statistics window owned by parent.
TFStatistik* StatistikOeffnen(QWidget* parent);
