#include "inspection/ImportTVDBFSeite.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "inspection/DBFTypSQuelle.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Rows of one dBase table: the named columns first with their titles, then
// the others under their own names.
class TDBFTabellenModell : public QAbstractTableModel {
public:
    TDBFTabellenModell(std::vector<std::pair<QString, QString>> vorn, QObject* parent)
        : QAbstractTableModel(parent), m_vorn(std::move(vorn))
    {
    }

    void Setzen(const TDBFTabelle* tabelle, std::vector<int> zeilen)
    {
        beginResetModel();
        m_tabelle = tabelle;
        m_zeilen = std::move(zeilen);
        m_spalten.clear();
        m_titel.clear();
        if (m_tabelle) {
            for (const auto& [spalte, titel] : m_vorn) {
                if (m_tabelle->Spalten().contains(spalte)) {
                    m_spalten << m_tabelle->Spalten().indexOf(spalte);
                    m_titel << Translate(titel);
                }
            }
            for (int i = 0; i < m_tabelle->Spalten().size(); ++i) {
                if (!m_spalten.contains(i)) {
                    m_spalten << i;
                    m_titel << m_tabelle->Spalten()[i];
                }
            }
        }
        endResetModel();
    }

    int Zeile(int row) const { return row >= 0 && row < int(m_zeilen.size()) ? m_zeilen[std::size_t(row)] : -1; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_zeilen.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_spalten.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !m_tabelle)
            return {};
        return m_tabelle->Zeile(m_zeilen[std::size_t(index.row())])[m_spalten[index.column()]];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return m_titel.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<std::pair<QString, QString>> m_vorn;
    const TDBFTabelle* m_tabelle = nullptr;
    std::vector<int> m_zeilen;
    QList<int> m_spalten;
    QStringList m_titel;
};

namespace {

QTableView* Grid(const char* name, QAbstractItemModel* modell, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(modell);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    return grid;
}

QToolButton* Knopf(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(Translate(QStringLiteral("Navigieren durch die Berichte")));
    return b;
}

std::vector<std::pair<QString, QString>> Vorn(std::initializer_list<std::pair<const char*, const char*>> spalten)
{
    std::vector<std::pair<QString, QString>> v;
    for (const auto& [s, t] : spalten)
        v.emplace_back(QString::fromLatin1(s), QString::fromUtf8(t));
    return v;
}

} // namespace

TDBFTypSSeite::TDBFTypSSeite(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DBFVorschau"));
    m_berichte = new TDBFTabellenModell(Vorn({{"BNUMMER", "Bericht"}, {"ANAME", "Auftraggeber"}}), this);
    m_befahrungen = new TDBFTabellenModell(
        Vorn({{"SCHACHTBEZ", "ab"}, {"SCHACHTUNT", "zu"}, {"SBEFRICHTU", "Richtung"}, {"ERFASSNR", "Erfassung"}}), this);
    m_ereignisse =
        new TDBFTabellenModell(Vorn({{"EOSVID", "Entf"}, {"KUERZEL", "Ereignis"}, {"ERLAUTER", "Erläuterung"}}), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new QHBoxLayout;
    BtnErster = Knopf("BtnErster", "|◀", this);
    BtnZurueck = Knopf("BtnZurueck", "◀", this);
    BtnVor = Knopf("BtnVor", "▶", this);
    BtnLetzter = Knopf("BtnLetzter", "▶|", this);
    for (QToolButton* b : {BtnErster, BtnZurueck, BtnVor, BtnLetzter})
        navigator->addWidget(b);
    navigator->addStretch(1);
    layout->addLayout(navigator);

    auto* teiler = new QSplitter(Qt::Vertical, this);
    GridBerichte = Grid("GridDBFBericht", m_berichte, teiler);
    GridBefahrungen = Grid("GridDBFBefahrung", m_befahrungen, teiler);
    GridEreignisse = Grid("GridDBFEreignis", m_ereignisse, teiler);
    for (QTableView* g : {GridBerichte, GridBefahrungen, GridEreignisse})
        teiler->addWidget(g);
    layout->addWidget(teiler, 1);

    connect(BtnErster, &QToolButton::clicked, this, [this] { Gehe(0); });
    connect(BtnZurueck, &QToolButton::clicked, this, [this] { Gehe(GridBerichte->currentIndex().row() - 1); });
    connect(BtnVor, &QToolButton::clicked, this, [this] { Gehe(GridBerichte->currentIndex().row() + 1); });
    connect(BtnLetzter, &QToolButton::clicked, this, [this] { Gehe(m_berichte->rowCount() - 1); });
    connect(GridBerichte->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { BerichtGewechselt(); });
    connect(GridBefahrungen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { BefahrungGewechselt(); });
}

TDBFTypSSeite::~TDBFTypSSeite() = default;

bool TDBFTypSSeite::Oeffnen(const QString& datei)
{
    Schliessen();
    if (datei.isEmpty() || !FileExistsNoCase(datei)) {
        m_fehler = Translate(QStringLiteral("Datei nicht gefunden: ")) + datei;
        return false;
    }
    try {
        m_quelle = std::make_unique<TDBFTypSQuelle>(ResolveFileName(datei));
    } catch (const AppError& e) {
        m_fehler = Translate(QStringLiteral("Fehler beim Öffnen: ")) + e.message();
        return false;
    }
    m_berichte->Setzen(&m_quelle->Berichte(), m_quelle->BerichtZeilen());
    Gehe(0);
    return true;
}

void TDBFTypSSeite::Schliessen()
{
    m_fehler.clear();
    m_ereignisse->Setzen(nullptr, {});
    m_befahrungen->Setzen(nullptr, {});
    m_berichte->Setzen(nullptr, {});
    m_quelle.reset();
}

QString TDBFTypSSeite::AktuellerBericht() const
{
    const int zeile = m_berichte->Zeile(GridBerichte->currentIndex().row());
    return m_quelle && zeile >= 0 ? m_quelle->Berichte().Wert(zeile, QStringLiteral("BNUMMER")) : QString();
}

void TDBFTypSSeite::Gehe(int zeile)
{
    if (zeile < 0 || zeile >= m_berichte->rowCount())
        return;
    GridBerichte->setCurrentIndex(m_berichte->index(zeile, 0));
}

void TDBFTypSSeite::BerichtGewechselt()
{
    const QString bericht = AktuellerBericht();
    ShowStatus(Translate(QStringLiteral("Aktualisiere Befahrungen zum Bericht ...")), 3);
    m_ereignisse->Setzen(nullptr, {});
    m_befahrungen->Setzen(m_quelle ? &m_quelle->Befahrungen() : nullptr,
                          m_quelle ? m_quelle->BefahrungZeilen(bericht) : std::vector<int>{});
    if (m_befahrungen->rowCount() > 0)
        GridBefahrungen->setCurrentIndex(m_befahrungen->index(0, 0));
    ShowStatus(QString(), 0);
}

void TDBFTypSSeite::BefahrungGewechselt()
{
    const int zeile = m_befahrungen->Zeile(GridBefahrungen->currentIndex().row());
    if (!m_quelle || zeile < 0)
        return;
    ShowStatus(Translate(QStringLiteral("Aktualisiere Befahrungsereignisse zur Befahrung ...")), 3);
    const TDBFTabelle& t = m_quelle->Befahrungen();
    m_ereignisse->Setzen(&m_quelle->Ereignisse(), m_quelle->EreignisZeilen(t.Wert(zeile, QStringLiteral("BNUMMER")),
                                                                           t.Wert(zeile, QStringLiteral("SCHACHTNU"))));
    ShowStatus(QString(), 0);
}
