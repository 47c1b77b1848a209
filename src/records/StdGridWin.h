#pragma once

#include "base/FontText.h"
#include "db/SqlFunctions.h"
#include "records/BrowseLogic.h"
#include "records/BrowseSettings.h"

#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class TQuery;
class TQueryModel;
struct ModuleWindowKind;

// The grid of a browse window: a table view over the query's model that
// lends its selected column and repainting to the query operations, and
// whose rows can be dragged onto the delete button.
class TDBGrid : public QTableView, public GridView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    int selectedColumn() const override;
    void setSelectedColumn(int column) override;
    void setUpdatesEnabled(bool enabled) override { QWidget::setUpdatesEnabled(enabled); }

    // The colour of the data rows as a Windows colour number.
    int Color() const { return m_color; }
    void SetColor(int colour);

private:
    int m_color = DefaultGridColor;
};

// The delete button of a browse window: a record dragged from the grid and
// dropped on it is deleted like a click.
class TDeleteButton : public QToolButton {
    Q_OBJECT
public:
    explicit TDeleteButton(QWidget* parent = nullptr);
Q_SIGNALS:
    void recordDropped();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// A flat tool button without focus: the glyph on a coloured tile, the text
// beside it (the tile alone without a text), the hint as tool tip.
QToolButton* TileButton(QWidget* parent, const char* name, const QString& text, const QString& glyph,
                        const QColor& colour, const QString& hint, int iconSize = 16);

// The record buttons (RecordAction): a kind has the same caption, glyph and
// colour wherever it stands.
// A tile button with the kind's caption, glyph and colour. The icon is 20
// pixels in a window's toolbar and 16 in the smaller panels.
QToolButton* RecordButton(QWidget* parent, const char* name, RecordAction action, const QString& hint,
                          int iconSize = 16);
// The delete button in the same look; a record dropped on it is deleted too.
TDeleteButton* DeleteButton(QWidget* parent, const char* name, const QString& hint, int iconSize = 16);

// The buttons of a navigator, to the first, prior, next and last record in
// this order, named namePrefix + "First", "Prior", "Next", "Last" and added
// to the navigator's layout. An icon size of 0 keeps the style's.
std::array<QToolButton*, 4> AddNavigatorButtons(QWidget* navigator, const QString& namePrefix, int iconSize = 0);
// The navigator of a detail query: the buttons move the query that query()
// names at the click, when it is open.
void AddQueryNavigator(QWidget* navigator, const QString& namePrefix, const std::function<TQuery&()>& query,
                       int iconSize = 0);

// The base of every browse window: an MDI child with the grid DBG over one
// query of a data module, the toolbar PanTastenleiste (navigator DBN, the
// record buttons, the sort box cmbSort and the filter box cmbStdSelect),
// the detail panel PanStatusleiste and the popup menu. The window keeps
// its layout, filters and sort orders under its window name in the
// settings files.
//
// A derived window builds itself in its constructor and implements
// InitWindow: bind to the query, call InitBrowse, add its default sort
// entries when the sort box is still empty (AddSortEntry, then select the
// first) and call cmbSortChange. It overrides the record handlers
// (Neu1Click, Bearbeiten1Click, Ansehen1Click, Suchen1Click,
// Loeschen1Click) and may override PopupMenuPopup and FormClose, calling
// the base first.
class TF : public QWidget {
    Q_OBJECT
public:
    explicit TF(QWidget* parent = nullptr);
    ~TF() override;

    // The derived window's initialisation.
    virtual void InitWindow(int moduleNumber) { Q_UNUSED(moduleNumber); }

    void InitBrowse(int moduleNumber, TQuery* query);
    void SaveBrowseSettings();
    void LoadFilters();
    virtual void FormClose();
    void cmbSortChange();
    void cmbStdSelectChange();

    // A sort entry: title in the box, order text in the list.
    void AddSortEntry(const QString& title, const QString& order);
    int SortCount() const { return m_sorts.count(); }
    void SelectSort(int index);
    void SelectFilter(int index);
    const TNamedList& Sorts() const { return m_sorts; }
    const TNamedList& Filters() const { return m_filters; }

    int ModuleNumber() const { return m_module; }
    TQuery* Query() const { return m_query; }
    TQueryModel* Model() const { return m_model; }
    const QString& WindowName() const { return m_windowName; }
    const QString& TableName() const { return m_tableName; }
    const QString& Praefix() const { return m_praefix; }
    const QString& Caption() const { return m_caption; }
    const QString& ShortCaption() const { return m_shortCaption; }
    bool Saving() const { return m_saving; }

    // Navigation (the navigator, the menu "Navigieren").
    void First();
    void Prior();
    void Next();
    void Last();
    void MoveBy(int distance);

    // The buttons: Edit and View only with an open query holding a record.
    void BitBtnNeuClick() { Neu1Click(); }
    void BitBtnBearbeitenClick();
    void BitBtnAnsehenClick();
    void BitBtnSuchenClick() { Suchen1Click(); }
    void BitBtnLoeschenClick() { Loeschen1Click(); }
    void DBGDblClick();
    void MnuInfoClick();
    void MnuUpdateQryClick();
    // Shows the window again when it was put away or minimised, rereads its
    // query keeping the current row (MnuUpdateQryClick) and makes it the
    // active window.
    void BringBrowseWindowForward();
    void MnuSortierreihenfolgeDefinierenClick();
    void MnuSpaltenClick();
    virtual void PopupMenuPopup();
    // A generated item of "Sortierung" or "Filter" was chosen.
    void PopupItemClick(const QString& itemName, int tag);

    // The derived window's switches.
    void EnableQuickSearch(bool enabled);
    void EnableStatistics(bool enabled);

    // The grid layout as it stands, and a layout applied to the grid.
    TGridLayout CurrentGridLayout() const;
    void ApplyGridLayout(const TGridLayout& layout);
    void LoadGridLayout();

    // Tells the grid that the query was reopened or moved.
    void QueryChanged();
    // Puts the grid on the query's current row.
    void SyncGrid();

    // Set by the module management: closing the window then asks it to
    // close the module; without it the window closes by itself.
    void SetManagedByModules(bool managed) { m_managed = managed; }
    // Closing by the module management (after SaveBrowseSettings).
    void CloseFromModules();

    // The dialogs that other parts of the program supply; their menu items
    // are enabled once they are set.
    struct Dialogs {
        std::function<bool(TF& window)> filter;     // true when closed with OK
        std::function<void(TF& window)> overwrite;  // "Felder überschreiben ..."
        std::function<void(TF& window)> exportAdf;
        std::function<void(TF& window)> exportAscii;
        std::function<void(TF& window)> exportExcel;
        std::function<void(TF& window)> statistics;
        std::function<void(TF& window)> notes;      // Shift+F1 in edit windows
        std::function<void(QWidget& window)> help;  // the window's help page ("Hilfe" in edit windows)
    };
    static Dialogs& ExternalDialogs();

    // Components (object names as the settings and tests know them).
    TDBGrid* DBG = nullptr;
    QFrame* PanTastenleiste = nullptr;
    QWidget* DBN = nullptr;
    QToolButton* BitBtnNeu = nullptr;
    QToolButton* BitBtnBearbeiten = nullptr;
    QToolButton* BitBtnAnsehen = nullptr;
    TDeleteButton* BitBtnLoeschen = nullptr;
    QToolButton* BitBtnSuchen = nullptr;
    QComboBox* cmbSort = nullptr;
    QComboBox* cmbStdSelect = nullptr;
    QLineEdit* EdtSchnellsuche = nullptr;
    QFrame* PanStatusleiste = nullptr;
    QMenu* PopupMenu = nullptr;
    QMenu* MnuGehezu = nullptr;
    QMenu* MnuFilter = nullptr;
    QMenu* MnuSortieren = nullptr;
    QAction* MnuSchnellsuche = nullptr;
    QAction* MnuStatistik = nullptr;
    QAction* MnuTastenleiste = nullptr;
    QAction* MnuStatusleiste = nullptr;

protected:
    // The record handlers of the derived window; the base does nothing.
    virtual void Neu1Click() {}
    virtual void Bearbeiten1Click() {}
    virtual void Ansehen1Click() {}
    virtual void Suchen1Click() {}
    virtual void Loeschen1Click() {}

    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The panel's designed height.
    static constexpr int DesignedStatusHeight = 41;

private:
    void BuildToolbar();
    void BuildPopupMenu();
    void DesignColumns();
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                       std::function<void()> handler);
    void FillBoxes();
    void ApplyFonts();
    void BringToFront();
    void QuickSearch(const QString& text);
    void ChooseFont(FontDescription& font);
    void SetGridColour();

    int m_module = 0;
    TQuery* m_query = nullptr;
    TQueryModel* m_model = nullptr;
    int m_listener = 0;
    QString m_windowName, m_tableName, m_praefix, m_caption, m_shortCaption;
    TNamedList m_sorts;
    TNamedList m_filters;
    int m_appliedSort = -1;
    int m_appliedFilter = -1;
    TBrowsePanels m_panels;
    FontDescription m_fensterFont, m_gridFont, m_gridTitelFont;
    TGridLayout m_designedLayout;
    bool m_layoutPending = false;
    bool m_saving = false;
    bool m_managed = false;
    bool m_closing = false;
    bool m_syncing = false;
};

// The layout of a grid over a query model as it stands (columns in their
// order on screen), a layout applied to it, and the columns designed from
// the data dictionary: titled with the table's field captions and as wide
// as its display widths ask. Browse windows and the detail grids of their
// panels share them.
TGridLayout GridLayoutOf(const TDBGrid& grid, const TQueryModel& model);
void ApplyGridLayoutTo(TDBGrid& grid, TQueryModel& model, const TGridLayout& layout);
void DesignGridColumns(TDBGrid& grid, TQueryModel& model, const QString& table);

// Registers a browse window kind under its module number: the window made
// by make is put into the MDI area, initialised (InitWindow) and shown;
// closing the module saves its settings and frees it.
void RegisterBrowseWindow(int moduleNumber, QMdiArea* area, std::function<TF*()> make);

// Every open browse window rereads its query and keeps its current row
// (after changes that the lookup names or values of other windows show).
void RefreshAllBrowseWindows();
