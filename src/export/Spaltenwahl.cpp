/*
 * A widget that lets the user check the columns of an export. The list shows one checkable item
 * per column, in the order given and preset from markiert. Spalten returns the columns with
 * markiert read back from the check boxes, and the two buttons check or clear every item at once.
 */
#include "export/Spaltenwahl.h"

#include "base/Messages.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSpaltenwahl::TSpaltenwahl(std::vector<TExportSpalte> spalten, QWidget* parent)
    : QWidget(parent), m_spalten(std::move(spalten))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    clbFelder = new QListWidget(this);
    clbFelder->setObjectName(QStringLiteral("clbFelder"));
    clbFelder->setMinimumSize(240, 240);
    // Items are added in the order of m_spalten and the list is never sorted, so row i always
    // stays column i.
    for (const TExportSpalte& s : m_spalten) {
        auto* item = new QListWidgetItem(s.titel, clbFelder);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.markiert ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(clbFelder, 1);
    auto* tasten = new QHBoxLayout;
    BitBtnAlleMarkieren = new QPushButton(Translate(QStringLiteral("alle markieren")), this);
    BitBtnAlleMarkieren->setObjectName(QStringLiteral("BitBtnAlleMarkieren"));
    BitBtnAlleEntmarkieren = new QPushButton(Translate(QStringLiteral("alle entmarkieren")), this);
    BitBtnAlleEntmarkieren->setObjectName(QStringLiteral("BitBtnAlleEntmarkieren"));
    tasten->addWidget(BitBtnAlleMarkieren);
    tasten->addWidget(BitBtnAlleEntmarkieren);
    layout->addLayout(tasten);
    // The lambdas are connected with this as context, so the connections end when the widget is
    // destroyed.
    connect(BitBtnAlleMarkieren, &QPushButton::clicked, this, [this] { AlleMarkieren(true); });
    connect(BitBtnAlleEntmarkieren, &QPushButton::clicked, this, [this] { AlleMarkieren(false); });
}

std::vector<TExportSpalte> TSpaltenwahl::Spalten() const
{
    // Copies the columns given at construction and overwrites only markiert, matching items to
    // columns by index.
    std::vector<TExportSpalte> spalten = m_spalten;
    for (int i = 0; i < clbFelder->count(); ++i)
        spalten[std::size_t(i)].markiert = clbFelder->item(i)->checkState() == Qt::Checked;
    return spalten;
}

void TSpaltenwahl::AlleMarkieren(bool markiert)
{
    for (int i = 0; i < clbFelder->count(); ++i)
        clbFelder->item(i)->setCheckState(markiert ? Qt::Checked : Qt::Unchecked);
}
