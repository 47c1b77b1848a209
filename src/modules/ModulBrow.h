#pragma once

#include "records/StdGridWin.h"

#include <QTabWidget>

#include <functional>
#include <vector>

class TDetailGrid;

// A page of the lower panel of a module's browse window: a grid over a
// detail query with its navigator and the buttons new, edit, view and
// delete. edit gets the mode ("NEU", "EDT", "VIEW").
struct TModulSeite {
    QString titel;
    TQuery* query;
    QString name;  // object names and the grid's layout key
    QString table; // the dictionary table titling the columns
    std::function<void(const QString& mode)> edit;
    std::function<void()> loeschen;
};

// The browse window of a module: the framework's window over the main
// query, with the record handlers given as functions, and below it the
// detail pages (a page control when there are several).
class TFModulBrow : public TF {
    Q_OBJECT
public:
    explicit TFModulBrow(const char* objectName, QWidget* parent = nullptr);
    ~TFModulBrow() override;

    void AddSeite(const TModulSeite& seite);
    // The window's initialisation over the query with its sort entries
    // (title, order), the first selected.
    void InitModul(int moduleNumber, TQuery* query, const std::vector<std::pair<QString, QString>>& sorts);
    void FormClose() override;
    // Without a derived initialisation: InitModul over the query and sort
    // entries given here.
    void SetInit(TQuery* query, std::vector<std::pair<QString, QString>> sorts);
    void InitWindow(int moduleNumber) override;

    std::function<void(const QString& mode)> Edit;
    std::function<void()> Loeschen;
    // Called when the window is initialised, before its query is opened: a
    // detail window restricts the query to its master's current row.
    std::function<void()> Koppeln;
    // Called when the window goes (closing its queries).
    std::function<void()> Schliessen;

    QTabWidget* PageControl = nullptr;
    // The edit handler of the page shown, for the tests.
    void SeiteBearbeiten(int page, const QString& mode);
    void SeiteLoeschen(int page);

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Loeschen1Click() override;

private:
    std::vector<TModulSeite> m_seiten;
    std::vector<TDetailGrid*> m_grids;
    TQuery* m_initQuery = nullptr;
    std::vector<std::pair<QString, QString>> m_initSorts;
};

// Runs a deletion or another database action of a window: its AppError
// is shown as "Fehler: " + message.
void ModulAktion(const std::function<void()>& action);
