#include "DemoFixture.h"

#include "inventory/Statistik.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QSpinBox>
#include <QFile>

TEST_F(DemoNetzTest, StatisticsChartShowsOneBarPerGroupAndExportsPictures)
{
    TFStatistik window;
    window.show();
    const auto bars = [&window] {
        const QList<QAbstractSeries*> series = window.Chart()->series();
        return series.isEmpty() ? qsizetype(0) : static_cast<QBarSeries*>(series.first())->count();
    };
    window.cmbGruppierung->setCurrentIndex(StatistikGruppierungIndex(QStringLiteral("Material")));
    EXPECT_EQ(window.Chart()->title(), QStringLiteral("Statistische Auswertung zu Haltungslängen mit Rohrmaterial"));
    ASSERT_FALSE(window.Werte().empty());
    EXPECT_EQ(bars(), qsizetype(window.Werte().size()));
    int sections = 0;
    for (const TStatistikWert& w : window.Werte())
        sections += w.y1;
    // The 29 sections and the system row 0 under "unbekannt".
    EXPECT_EQ(sections, 30);
    Bild(window, QStringLiteral("statistik-material"));

    window.cmbGruppierung->setCurrentIndex(StatistikGruppierungIndex(QStringLiteral("Straße")));
    EXPECT_EQ(window.Werte().size(), 5u);
    window.cmbSumme->setCurrentIndex(1);
    EXPECT_EQ(window.cmbGruppierung->currentIndex(), StatistikGruppierungIndex(QStringLiteral("Straße")));
    Bild(window, QStringLiteral("statistik-strasse"));

    window.SEdtProSeite->setValue(3);
    EXPECT_EQ(window.Seiten(), 2);
    window.SetSeite(1);
    EXPECT_EQ(bars(), 2);

    window.BalkenKlick(0);
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().first().startsWith(QStringLiteral("          Straßen: ")));

    for (const char* name : {"chart.svg", "chart.PNG"}) {
        const QString file = dir.file(QString::fromLatin1(name));
        window.Speichern(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray head = f.read(8);
        EXPECT_TRUE(head.startsWith("<?xml") || head.startsWith("\x89PNG")) << name;
    }
}
