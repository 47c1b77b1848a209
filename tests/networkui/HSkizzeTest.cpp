#include "DemoFixture.h"

#include "inventory/BestandSchreiben.h"
#include "network/HSkizze.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QApplication>

TEST_F(DemoNetzTest, SketchFollowsTheCurrentSectionWithItsJunctionsAndRays)
{
    TQuery& haltungen = DMBestand().QryHaltung;
    ASSERT_TRUE(haltungen.Locate(QStringLiteral("BEZEICH"), QStringLiteral("H1004-1005")));
    // A junction beyond the section's end and one above the pipe.
    const int id = DMBestand().HaltungId();
    const double laenge = haltungen.FieldByName(QStringLiteral("LANGEDECKEL")).AsFloat();
    ASSERT_GT(laenge, 0);
    InsertStutzen(false, 0, id, 0, laenge + 10, 8, 0);
    InsertStutzen(false, 0, id, 0, laenge / 2, 3, 0);
    TDMBestand::RefreshTo(haltungen, id);

    TFHSkizze skizze;
    skizze.show();
    const TSkizzenDaten& d = skizze.Daten();
    EXPECT_EQ(d.haltung, haltungen.FieldByName(QStringLiteral("BEZEICH")).AsString().trimmed());
    EXPECT_DOUBLE_EQ(d.laenge, laenge);
    EXPECT_GE(d.stutzen.size(), 2u);
    EXPECT_FALSE(d.ablaeufe.empty());
    EXPECT_FALSE(d.zulaeufe.empty());
    const auto beyond = std::find_if(d.stutzen.begin(), d.stutzen.end(),
                                     [&](const TSkizzenDaten::Stutzen& s) { return s.eos > laenge; });
    ASSERT_NE(beyond, d.stutzen.end());
    EXPECT_GT(HSkizze::Marke(beyond->eos, d.laenge, beyond->pos).x, HSkizze::Rohr.right());
    Bild(skizze, QStringLiteral("haltungsskizze-1"));

    // The mouse over the pipe tells the distance from the upper manhole.
    QMouseEvent move(QEvent::MouseMove, QPointF(HSkizze::Rohr.left() + 10, HSkizze::Rohr.top() + 5),
                     QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(skizze.Flaeche, &move);
    EXPECT_TRUE(skizze.LabEntfernung->text().startsWith(QStringLiteral("Entfernung vom Schacht oben: ")));

    // Two more sections through the sketch's own navigation.
    for (const char* name : {"haltungsskizze-2", "haltungsskizze-3"}) {
        const QString vorher = skizze.Daten().haltung;
        haltungen.Next();
        haltungen.Next();
        EXPECT_NE(skizze.Daten().haltung, vorher);
        Bild(skizze, QString::fromLatin1(name));
    }

    // Without automatic refresh the drawing keeps its section.
    skizze.cbAutoAktualisieren->setChecked(false);
    const QString fest = skizze.Daten().haltung;
    haltungen.Prior();
    EXPECT_EQ(skizze.Daten().haltung, fest);
    EXPECT_TRUE(skizze.LabLaenge->text().isEmpty());
    skizze.close();
}

TEST_F(DemoNetzTest, SketchDeletesTheCurrentJunctionAfterTheQuestion)
{
    TQuery& haltungen = DMBestand().QryHaltung;
    const int id = DMBestand().HaltungId();
    InsertStutzen(false, 0, id, 0, 1.5, 8, 0);
    TDMBestand::RefreshTo(haltungen, id);
    TFHSkizze skizze;
    const int vorher = Count(QStringLiteral("STUTZEN WHERE IDHALTUNG = ") + QString::number(id));
    ASSERT_GT(vorher, 0);
    messages.expectQuestion(QStringLiteral("Nun wird der aktuelle Stutzen gelöscht"), true);
    skizze.StutzenLoeschen();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(Count(QStringLiteral("STUTZEN WHERE IDHALTUNG = ") + QString::number(id)), vorher - 1);

    messages.expectQuestion(QStringLiteral("Stutzen gelöscht. Sind Sie sicher?"), true);
    skizze.AlleStutzenDerHaltungLoeschen();
    EXPECT_EQ(Count(QStringLiteral("STUTZEN WHERE IDHALTUNG = ") + QString::number(id)), 0);
    messages.clear();
    skizze.StutzenLoeschen();
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Kein Datensatz zum Löschen vorhanden.")});
}
