#include "inspection/ImportTVHurthSeite.h"

#include "base/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>

THurthSeite::THurthSeite(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HurthDateien"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    EdtMaske = new QLineEdit(QStringLiteral("*.DAT"), this);
    EdtMaske->setObjectName(QStringLiteral("EdtMaske"));
    FLBHurth = new QListWidget(this);
    FLBHurth->setObjectName(QStringLiteral("FLBHurth"));
    FLBHurth->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmbDateityp = new QComboBox(this);
    cmbDateityp->setObjectName(QStringLiteral("cmbDateityp"));
    cmbDateityp->addItem(Translate(QStringLiteral("Daten (*.DAT)")), QStringLiteral("*.DAT"));
    cmbDateityp->addItem(Translate(QStringLiteral("Alle Dateien (*.*)")), QStringLiteral("*"));

    m_ordnerModell = new QFileSystemModel(this);
    m_ordnerModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_ordnerModell->setRootPath(QString());
    DLBHuerth = new QTreeView(this);
    DLBHuerth->setObjectName(QStringLiteral("DLBHuerth"));
    DLBHuerth->setModel(m_ordnerModell);
    for (int c = 1; c < m_ordnerModell->columnCount(); ++c)
        DLBHuerth->hideColumn(c);
    DLBHuerth->header()->hide();
    cmbLaufwerk = new QComboBox(this);
    cmbLaufwerk->setObjectName(QStringLiteral("cmbLaufwerk"));
    for (const QFileInfo& laufwerk : QDir::drives())
        cmbLaufwerk->addItem(laufwerk.absoluteFilePath());

    layout->addWidget(new QLabel(Translate(QStringLiteral("Dateiname:")), this), 0, 0);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Verzeichnisse:")), this), 0, 1);
    layout->addWidget(EdtMaske, 1, 0);
    layout->addWidget(FLBHurth, 2, 0);
    layout->addWidget(DLBHuerth, 1, 1, 2, 1);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Dateityp:")), this), 3, 0);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Laufwerk:")), this), 3, 1);
    layout->addWidget(cmbDateityp, 4, 0);
    layout->addWidget(cmbLaufwerk, 4, 1);

    connect(DLBHuerth->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { SetOrdner(m_ordnerModell->filePath(index)); });
    connect(cmbLaufwerk, &QComboBox::activated, this, [this] { SetOrdner(cmbLaufwerk->currentText()); });
    connect(cmbDateityp, &QComboBox::activated, this, [this] {
        EdtMaske->setText(cmbDateityp->currentData().toString());
        DateienLaden();
    });
    connect(EdtMaske, &QLineEdit::editingFinished, this, [this] { DateienLaden(); });
    connect(FLBHurth, &QListWidget::itemSelectionChanged, this, &THurthSeite::AuswahlGeaendert);
    connect(FLBHurth, &QListWidget::itemDoubleClicked, this, &THurthSeite::DateiDoppelklick);
}

void THurthSeite::SetOrdner(const QString& ordner)
{
    if (ordner.isEmpty() || QDir(ordner).absolutePath() == m_ordner)
        return;
    m_ordner = QDir(ordner).absolutePath();
    const QModelIndex index = m_ordnerModell->index(m_ordner);
    if (DLBHuerth->currentIndex() != index) {
        DLBHuerth->setCurrentIndex(index);
        DLBHuerth->scrollTo(index);
    }
    DateienLaden();
}

void THurthSeite::DateienLaden()
{
    FLBHurth->clear();
    if (m_ordner.isEmpty())
        return;
    const QStringList muster = EdtMaske->text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QDir ordner(m_ordner);
    ordner.setNameFilters(muster);
    for (const QString& name : ordner.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        FLBHurth->addItem(name);
    Q_EMIT AuswahlGeaendert();
}

QStringList THurthSeite::Ausgewaehlte() const
{
    QStringList dateien;
    for (int i = 0; i < FLBHurth->count(); ++i) {
        if (FLBHurth->item(i)->isSelected())
            dateien << QDir(m_ordner).filePath(FLBHurth->item(i)->text());
    }
    return dateien;
}
