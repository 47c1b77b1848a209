#pragma once

#include <QObject>
#include <QString>

#include "records/BrowseSettings.h"

class TDBGrid;
class TQuery;
class TQueryModel;
class QWidget;

// A detail grid of a browse window's panel: a grid over a detail query of
// a data module, bound both ways to the query's current row. Its columns
// are designed from the data dictionary when the query first brings them,
// its layout is kept in dbgrid.ini under its own name (when the option
// "Datengrid Einstellungen laden/speichern" is on), and it keeps the
// layout the user gave it while the query is reopened for every new
// master record.
class TDetailGrid : public QObject {
    Q_OBJECT
public:
    // name keys the layout in dbgrid.ini ([<name>GRID]); table names the
    // dictionary table whose captions title the columns.
    TDetailGrid(TQuery& query, const QString& name, const QString& table, QWidget* parent);

    TDBGrid* Grid() const { return m_grid; }
    TQueryModel* Model() const { return m_model; }
    TQuery& Query() const { return m_query; }
    const QString& Name() const { return m_name; }

    // Writes the layout to dbgrid.ini; a grid that never showed columns
    // leaves the stored layout alone.
    void SaveLayout();

private:
    void AfterReset();

    TQuery& m_query;
    QString m_name;
    QString m_table;
    TDBGrid* m_grid = nullptr;
    TQueryModel* m_model = nullptr;
    TGridLayout m_layout;
    bool m_designed = false;
    bool m_resetting = false;
};
