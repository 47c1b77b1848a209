#pragma once

#include <QFrame>
#include <QWidget>

#include <vector>

class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTableView;
class TQuery;
class TQueryModel;

// The bar at the top of a detail panel: dragging it up makes the panel
// higher, dragging it down lower, never below 51 pixels.
class TVerschiebeLeiste : public QFrame {
    Q_OBJECT
public:
    TVerschiebeLeiste(QWidget* panel, QWidget* parent);

    static constexpr int MinimaleHoehe = 51;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_panel;
    int m_startY = 0;
    int m_startHoehe = 0;
    bool m_ziehen = false;
};

// The detail panel of the sections window: the data of the current section
// ("Haltungsdaten"), of the outlet where it leaves its upper manhole
// ("Schachtablauf") and of the inlet where it enters its lower manhole
// ("Schachtzulauf"), each heading followed by the designation it belongs
// to, and the junctions of the section with their position and distance.
// Side by side the panels read section, outlet, inlet; one below the
// other (untereinander) outlet, inlet, section.
class THaltungDetails : public QWidget {
    Q_OBJECT
public:
    explicit THaltungDetails(QWidget* panel);
    ~THaltungDetails() override;

    void SetUntereinander(bool untereinander);
    bool Untereinander() const { return m_untereinander; }

    // Values and headings from the current rows of the queries.
    void Aktualisieren();

    // The text shown for a field of the panels (for the tests).
    QString Wert(const QString& objectName) const;

    TVerschiebeLeiste* Leiste = nullptr;
    QGroupBox* PanHaltungsdaten = nullptr;
    QGroupBox* PanSchachtablauf = nullptr;
    QGroupBox* PanSchachtzulauf = nullptr;
    QGroupBox* PanStutzen = nullptr;
    QTableView* DBGStutzen = nullptr;

private:
    struct Feld {
        QLabel* label;
        QLineEdit* edit;
        TQuery* query;
        QString field;
        QString field2; // the height of a dimension "width / height"
        int decimals;   // -1 text or date
    };
    void AddFeld(QGroupBox* group, TQuery& query, const char* name, const QString& caption, const QString& field,
                 int decimals, const QString& unit = QString(), const QString& hint = QString(),
                 const QString& field2 = QString());
    void Anordnen();
    void ZeigeWerte(const TQuery* query);
    void StutzenSpalten();

    std::vector<Feld> m_felder;
    std::vector<std::pair<TQuery*, int>> m_listener;
    QWidget* m_inhalt = nullptr;
    QScrollArea* m_scroll = nullptr;
    TQueryModel* m_stutzen = nullptr;
    bool m_untereinander = false;
};
