#include "inspection/Zustandsgrafik.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/TQuery.h"
#include "inspection/BefahrungMenue.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QValueAxis>
#include <QVBoxLayout>

std::vector<TZustandsBalken> ZustandsBalken(const TQuery& ereignisse)
{
    std::vector<TZustandsBalken> balken;
    if (!ereignisse.Active())
        return balken;
    const auto zahl = [&ereignisse](int row, const char* field) {
        const int column = ereignisse.FieldIndex(QString::fromLatin1(field));
        const QVariant& v = ereignisse.Value(row, column);
        return column < 0 || !v.isValid() || v.isNull() ? 0.0 : v.toDouble();
    };
    const int kurzel = ereignisse.FieldIndex(QStringLiteral("KURZELBER"));
    for (int row = 0; row < ereignisse.RecordCount(); ++row) {
        TZustandsBalken b;
        b.kurzel = kurzel < 0 ? QString() : ereignisse.Value(row, kurzel).toString().trimmed();
        b.station = zahl(row, "ENTF_SCHO");
        b.ausmass = zahl(row, "ZBA2PUNKTE");
        b.umwelt = zahl(row, "ZBUMWELT");
        b.funktion = zahl(row, "ZBFUNKTION");
        b.sicherheit = zahl(row, "ZBSICHERHEIT");
        balken.push_back(b);
    }
    return balken;
}

TZustandsgrafik::TZustandsgrafik(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Zustandsgrafik"));
    m_chart = new QChart;
    m_chart->setTitle(Translate(QStringLiteral("Ergebnisse der Zustandsbewertung")));
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("ChartZustand"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::RectangleRubberBand);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_menu = new QMenu(this);
    QAction* legende = MenuItem(this, m_menu, "MnuLegende", Translate(QStringLiteral("Legende")), {});
    legende->setEnabled(true);
    legende->setCheckable(true);
    legende->setChecked(true);
    connect(legende, &QAction::toggled, this, [this](bool on) { m_chart->legend()->setVisible(on); });
    QAction* verlauf = MenuItem(this, m_menu, "MnuVerlauf", Translate(QStringLiteral("Hintergrund mit Verlauf")), {});
    verlauf->setEnabled(true);
    verlauf->setCheckable(true);
    connect(verlauf, &QAction::toggled, this, [this](bool on) { Hintergrund(on); });
    m_menu->addSeparator();
    MenuItem(this, m_menu, "MnuKopieren", Translate(QStringLiteral("In die Zwischenablage kopieren")),
             [this] { QApplication::clipboard()->setPixmap(m_view->grab()); });
    MenuItem(this, m_menu, "MnuDrucken", Translate(QStringLiteral("Drucken ...")), [this] { Drucken(); });
    m_menu->addSeparator();
    MenuItem(this, m_menu, "MnuZoomPlus", Translate(QStringLiteral("Vergrößern")), [this] { m_chart->zoomIn(); });
    MenuItem(this, m_menu, "MnuZoomMinus", Translate(QStringLiteral("Verkleinern")), [this] { m_chart->zoomOut(); });
    MenuItem(this, m_menu, "MnuZoomAus", Translate(QStringLiteral("Ganze Grafik")), [this] { m_chart->zoomReset(); });
}

void TZustandsgrafik::Zeigen(const std::vector<TZustandsBalken>& balken)
{
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes())
        m_chart->removeAxis(axis);
    auto* series = new QBarSeries;
    const struct {
        const char* name;
        QColor colour;
        double TZustandsBalken::*wert;
    } reihen[] = {{"Ausmaß", QColor(0xf3, 0x9c, 0x12), &TZustandsBalken::ausmass},
                  {"Umweltbelastung", QColor(0x27, 0xae, 0x60), &TZustandsBalken::umwelt},
                  {"Funktionsfähigkeit", QColor(0x8e, 0x44, 0xad), &TZustandsBalken::funktion},
                  {"Standsicherheit", QColor(0xc0, 0x39, 0x2b), &TZustandsBalken::sicherheit}};
    QStringList kategorien;
    for (const TZustandsBalken& b : balken)
        kategorien << b.kurzel + QLatin1Char('\n') + DisplayNumber(b.station, 2, true) + QStringLiteral(" m");
    double hoechster = 0;
    for (const auto& r : reihen) {
        auto* set = new QBarSet(Translate(QString::fromUtf8(r.name)));
        set->setColor(r.colour);
        set->setBorderColor(r.colour.darker(130));
        for (const TZustandsBalken& b : balken) {
            *set << b.*(r.wert);
            hoechster = std::max(hoechster, b.*(r.wert));
        }
        series->append(set);
    }
    m_chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(kategorien);
    x->setTitleText(Translate(QStringLiteral("Kürzel und Entfernung Schacht")));
    m_chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setTitleText(Translate(QStringLiteral("Punktzahl")));
    y->setRange(0, hoechster > 0 ? hoechster * 1.1 : 10);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

void TZustandsgrafik::Hintergrund(bool verlauf)
{
    if (!verlauf) {
        m_chart->setBackgroundBrush(QBrush(Qt::white));
        return;
    }
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(0xfd, 0xfe, 0xfe));
    gradient.setColorAt(1, QColor(0xd6, 0xea, 0xf8));
    m_chart->setBackgroundBrush(gradient);
}

void TZustandsgrafik::Drucken()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = m_view->size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(m_view->rect());
    m_view->render(&painter);
}

void TZustandsgrafik::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->popup(event->globalPos());
    event->accept();
}
