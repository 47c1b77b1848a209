#include "records/DetailGrid.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "db/TQuery.h"
#include "records/QueryModel.h"
#include "records/StdGridWin.h"

#include <QHeaderView>

TDetailGrid::TDetailGrid(TQuery& query, const QString& name, const QString& table, QWidget* parent)
    : QObject(parent), m_query(query), m_name(name), m_table(table)
{
    m_grid = new TDBGrid(parent);
    m_grid->setObjectName(QStringLiteral("DBG") + name);
    m_model = new TQueryModel(query, this);
    m_model->BindView(m_grid);
    // Reopening the query resets the header: what the user makes of the
    // columns is kept as it happens and given to the next master record.
    // While the model resets, the query already holds its new state.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { AfterReset(); });
    const auto changed = [this] {
        if (!m_resetting && m_designed && m_model->columnCount() > 0 &&
            m_grid->horizontalHeader()->count() == m_model->columnCount())
            m_layout = GridLayoutOf(*m_grid, *m_model);
    };
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, changed);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, changed);
    AfterReset();
}

void TDetailGrid::AfterReset()
{
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_resetting};
    m_resetting = true;
    if (m_model->columnCount() == 0)
        return;
    if (!m_designed) {
        m_designed = true;
        DesignGridColumns(*m_grid, *m_model, m_table);
        m_layout = GridLayoutOf(*m_grid, *m_model);
        if (Options().GridLaden) {
            try {
                m_layout = ReadGridLayout(m_name, m_layout);
            } catch (const AppError& e) {
                ShowInfo(QStringLiteral("Fehler beim Lesen der Gridinfo: ") + e.message());
            }
        }
    }
    try {
        ApplyGridLayoutTo(*m_grid, *m_model, m_layout);
    } catch (const AppError& e) {
        // A stored column the query no longer has: the designed columns stay.
        ShowInfo(QStringLiteral("Fehler beim Lesen der Gridinfo: ") + e.message());
        m_layout = GridLayoutOf(*m_grid, *m_model);
    }
}

void TDetailGrid::SaveLayout()
{
    if (!Options().GridLaden || !m_designed)
        return;
    if (m_model->columnCount() > 0 && m_grid->horizontalHeader()->count() == m_model->columnCount())
        m_layout = GridLayoutOf(*m_grid, *m_model);
    WriteGridLayout(m_name, m_layout);
}
