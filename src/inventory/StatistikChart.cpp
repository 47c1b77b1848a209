#include "inventory/StatistikChart.h"

#include "base/AppError.h"
#include "base/Messages.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

namespace {

QColor BalkenFarbe(int index)
{
    // Hues spread by the golden angle, so that neighbouring bars differ.
    return QColor::fromHsv(int(index * 137.508) % 360, 170, 225);
}

} // namespace

void StatistikChartFuellen(QChart& chart, const std::vector<TStatistikWert>& werte, const TStatistikAnsicht& ansicht,
                           const std::function<void(int index)>& clicked)
{
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    chart.setTitle(ansicht.titel);

    auto* series = new QBarSeries(&chart);
    series->setBarWidth(0.9);
    double hoechster = 0;
    for (int i = 0; i < int(werte.size()); ++i) {
        const TStatistikWert& w = werte[std::size_t(i)];
        auto* set = new QBarSet(w.wert1.isEmpty() ? Translate(QStringLiteral("(leer)")) : w.wert1, series);
        *set << w.y;
        const QColor farbe = BalkenFarbe(i);
        QLinearGradient verlauf(0, 0, 1, 0);
        verlauf.setCoordinateMode(QGradient::ObjectMode);
        verlauf.setColorAt(0, farbe.lighter(140));
        verlauf.setColorAt(1, farbe.darker(120));
        set->setBrush(verlauf);
        set->setColor(farbe);
        set->setBorderColor(farbe.darker(150));
        series->append(set);
        hoechster = std::max(hoechster, w.y);
    }
    series->setLabelsVisible(ansicht.hints);
    series->setLabelsFormat(QStringLiteral("@value m"));
    series->setLabelsPrecision(12);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart.addSeries(series);
    if (clicked) {
        QObject::connect(series, &QBarSeries::clicked, &chart,
                         [series, clicked](int, QBarSet* set) { clicked(int(series->barSets().indexOf(set))); });
    }

    auto* x = new QBarCategoryAxis(&chart);
    x->append(QStringLiteral(" "));
    x->setTitleText(ansicht.achsenTitel);
    chart.addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis(&chart);
    y->setRange(0, hoechster > 0 ? hoechster * 1.1 : 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(StatistikLaengenTitel());
    chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);

    chart.legend()->setVisible(ansicht.legende);
    chart.legend()->setAlignment(Qt::AlignRight);
    if (ansicht.verlauf) {
        QLinearGradient hintergrund(0, 0, 0, 1);
        hintergrund.setCoordinateMode(QGradient::ObjectBoundingMode);
        hintergrund.setColorAt(0, QColor(0xf4, 0xf8, 0xff));
        hintergrund.setColorAt(1, QColor(0xc8, 0xd8, 0xf0));
        chart.setBackgroundBrush(hintergrund);
    } else {
        chart.setBackgroundBrush(Qt::white);
    }
}

void StatistikBildSpeichern(QChart& chart, const QSize& groesse, const QString& datei)
{
    // A chart shown in a view belongs to the view's scene; one on its own
    // is put into a scene of its own for the rendering.
    QGraphicsScene eigene;
    QGraphicsScene* scene = chart.scene();
    const QSizeF vorher = chart.size();
    if (!scene) {
        eigene.addItem(&chart);
        scene = &eigene;
    }
    chart.resize(groesse);
    const QRectF quelle = chart.sceneBoundingRect();
    bool ok = true;
    if (QFileInfo(datei).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setFileName(datei);
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        svg.setTitle(chart.title());
        QPainter painter;
        ok = painter.begin(&svg);
        if (ok)
            scene->render(&painter, QRectF(QPointF(0, 0), groesse), quelle);
    } else {
        QImage bild(groesse, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        {
            QPainter painter(&bild);
            painter.setRenderHint(QPainter::Antialiasing);
            scene->render(&painter, QRectF(QPointF(0, 0), groesse), quelle);
        }
        ok = bild.save(datei, "PNG");
    }
    if (scene == &eigene)
        eigene.removeItem(&chart);
    else
        chart.resize(vorher);
    if (!ok || !QFileInfo::exists(datei))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + datei);
}
