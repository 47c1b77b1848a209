#pragma once

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QMenu;
class TQuery;

// One bar group of the condition chart: an observation at its station with
// the points of its rating.
struct TZustandsBalken {
    QString kurzel;
    double station = 0;
    double ausmass = 0, umwelt = 0, funktion = 0, sicherheit = 0;
};

// The bars of the observations of a query (KURZELBER, ENTF_SCHO,
// ZBA2PUNKTE, ZBUMWELT, ZBFUNKTION, ZBSICHERHEIT; NULL counts 0), in the
// order of the rows.
std::vector<TZustandsBalken> ZustandsBalken(const TQuery& ereignisse);

// "Zustandsgrafik": the chart "Ergebnisse der Zustandsbewertung" of the
// current run, one group of bars per observation, labelled with its code
// and station, in the series "Ausmaß" (orange), "Umweltbelastung"
// (green), "Funktionsfähigkeit" (purple) and "Standsicherheit" (red) over
// the axis "Punktzahl". Its menu toggles legend and gradient background,
// copies the chart to the clipboard, prints it and zooms.
class TZustandsgrafik : public QWidget {
    Q_OBJECT
public:
    explicit TZustandsgrafik(QWidget* parent = nullptr);
    void Zeigen(const std::vector<TZustandsBalken>& balken);

    QChartView* ChartView() const { return m_view; }
    QMenu* Menu() const { return m_menu; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Hintergrund(bool verlauf);
    void Drucken();

    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QMenu* m_menu = nullptr;
};
