#include "ProjectFixture.h"

#include "inspection/ZWFehlerBericht.h"

namespace {

class ZWFehlerBerichtTest : public ProjectTest {};

} // namespace

TEST_F(ZWFehlerBerichtTest, ThePendingHeadingIsWrittenOnlyBeforeAFollowingLine)
{
    Exec(QStringLiteral("INSERT INTO ZWTVFEHLER (ID, NR, TYP, TEXT) VALUES (7, 20, 'T', 'alt')"));
    TZWFehlerBericht report;
    report.Start();
    report.SetHeading(QStringLiteral("Befahrung [S1] -> [S2] [I] "));
    // A run without findings: its heading is replaced by the next one.
    report.SetHeading(QStringLiteral("Befahrung [S2] -> [S3] [I] "));
    report.AddZWFehler(QStringLiteral("F"), QStringLiteral("Fehler:  Kürzel unbekannt"), QStringLiteral("5"),
                       QStringLiteral("2"), QStringLiteral("1"));
    report.AddZWFehler(QStringLiteral("W"), QStringLiteral("Warnung: Länge"), QString(), QStringLiteral("2"),
                       QStringLiteral("1"));
    report.AddZWFehler(QStringLiteral("FC"), QStringLiteral("         weiter"));
    report.SetHeading(QStringLiteral("Befahrung [S3] -> [S4] [G] "));
    EXPECT_EQ(report.Fehler(), 1);
    EXPECT_EQ(report.Warnungen(), 1);

    EXPECT_EQ(Values(QStringLiteral("SELECT ID || '|' || NR || '|' || TRIM(TYP) || '|' || TEXT || '|' || "
                                    "COALESCE(IDZWEREIGNIS, -1) || '|' || COALESCE(IDZWBEFAHRUNG, -1) || '|' || "
                                    "COALESCE(IDZWBERICHT, -1) FROM ZWTVFEHLER ORDER BY NR")),
              (QStringList{"7|20|T|alt|0|0|0", "8|21|F|Befahrung [S2] -> [S3] [I] |-1|2|1",
                           "9|22|F|Fehler:  Kürzel unbekannt|5|2|1", "10|23|W|Warnung: Länge|-1|2|1",
                           "11|24|FC|         weiter|-1|-1|-1"}));
    EXPECT_EQ(TZWFehlerBericht::Texte().size(), 5);

    report.DeleteAll();
    EXPECT_EQ(Count(QStringLiteral("ZWTVFEHLER")), 0);
    EXPECT_EQ(report.Fehler(), 0);
    EXPECT_EQ(report.Warnungen(), 0);
}

TEST_F(ZWFehlerBerichtTest, TheReportIsSavedLineByLineUnderTheNameOfItsFirstLine)
{
    const QStringList texts{QStringLiteral("Prüfung: Bericht A"), QStringLiteral("Fehler:  x")};
    EXPECT_EQ(TZWFehlerBericht::VorgeschlagenerName(texts), QStringLiteral("Prüfung  Bericht A.TXT"));
    const QString file = dir.file(QStringLiteral("bericht.txt"));
    TZWFehlerBericht::Speichern(file, texts);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()), QStringLiteral("Prüfung: Bericht A\nFehler:  x\n"));
    const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    const QString first = TZWFehlerBericht::TemporaereDatei(folder, texts);
    const QString second = TZWFehlerBericht::TemporaereDatei(folder, texts);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("ZWRep_")));
    EXPECT_NE(first, second);
    EXPECT_THROW(TZWFehlerBericht::Speichern(folder + QStringLiteral("fehlt/x.txt"), texts), AppError);
}
