#include "inspection/befahr_Brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/TVBerichtRTF_Dlg.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/Zustandsgrafik.h"
#include "inspection/befahr_Edt.h"
#include "base/Optionen.h"
#include "inventory/DMDBBestand.h"
#include "records/GrafikAufrufe.h"
#include "records/ModulVerwaltung.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString Feld(const TQuery& q, const char* field)
{
    if (!q.Active() || q.IsEmpty())
        return QString();
    return q.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
}

} // namespace

TFBefahr_Brow::TFBefahr_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FBefahr_Brow"));
    // The grid and the chart share the room; the bar between them sets the
    // chart's height.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    const int at = layout->indexOf(DBG);
    Teiler = new QSplitter(Qt::Vertical, this);
    Teiler->setObjectName(QStringLiteral("Teiler"));
    layout->removeWidget(DBG);
    Teiler->addWidget(DBG);
    Zustandsgrafik = new TZustandsgrafik(Teiler);
    Teiler->addWidget(Zustandsgrafik);
    Zustandsgrafik->setMinimumHeight(150);
    Teiler->setStretchFactor(0, 1);
    Teiler->setStretchFactor(1, 1);
    layout->insertWidget(at, Teiler, 1);

    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuZustandsbewertungsliste",
             Translate(QStringLiteral("aktuelle Befahrung zur Zustandsbewertungsliste zufügen")),
             [this] { MnuZustandsbewertungslisteClick(); });
    MenuItem(this, PopupMenu, "MnuHaltungZeigen", Translate(QStringLiteral("Haltung im Bestand zeigen")),
             [this] { MnuHaltungZeigenClick(); });
    MenuItem(this, PopupMenu, "MnuGrafikZeigen", Translate(QStringLiteral("Haltung in der Grafik zeigen")), [this] {
        try {
            if (Options().GrafikAnkopplung == GrafikMegaCAD && GrafikAufrufe().zeigeAbfrage)
                GrafikAufrufe().zeigeAbfrage(8, DMBefahrung().QryTVBefahrung);
        } catch (const AppError& e) {
            ShowInfo(QStringLiteral("Fehler: ") + e.message());
        }
    });
    MenuItem(this, PopupMenu, "MnuBerichtDrucken", Translate(QStringLiteral("Befahrungsbericht drucken ...")), [this] {
        TFTVBerichtRTF_Dlg dialog(true, this);
        dialog.exec();
    });

    m_listener = DMBefahrung().QryTVEreignis.AddDataListener([this](TQuery::DataEvent event) {
        if (event == TQuery::DataEvent::Reopened)
            GrafikAktualisieren();
    });
}

TFBefahr_Brow::~TFBefahr_Brow() { DMBefahrung().QryTVEreignis.RemoveDataListener(m_listener); }

void TFBefahr_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMBefahrung().QryTVBefahrung);
    if (SortCount() == 0)
        AddSortEntries(*this, {{"Haltung ", "HALTUNG"},
                               {"Schacht oben  ", "ABSCHACHT"},
                               {"Schacht unten  ", "ZUSCHACHT"},
                               {"Videoband ", "TVBef.VIDEOBAND"}});
    SelectSort(0);
    // The window's filter gives way to the current master row.
    DMBefahrung().DSTVBerichtDataChange();
    EnableQuickSearch(true);
    cmbSortChange();
    GrafikAktualisieren();
}

void TFBefahr_Brow::GrafikAktualisieren() { Zustandsgrafik->Zeigen(ZustandsBalken(DMBefahrung().QryTVEreignis)); }

void TFBefahr_Brow::Edit(const QString& mode)
{
    TFBefahr_Edt edt(this);
    edt.EditModal(ModuleNumber(), mode, this, QString::number(DMBefahrung().TVBefahrungId()));
}

void TFBefahr_Brow::Neu1Click()
{
    if (DMBefahrung().TVBerichtId() <= 0) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie zuerst einen Bericht aus.")));
        return;
    }
    Edit(QStringLiteral("NEU"));
}
void TFBefahr_Brow::Bearbeiten1Click() { Edit(QStringLiteral("EDT")); }
void TFBefahr_Brow::Ansehen1Click() { Edit(QStringLiteral("VIEW")); }

void TFBefahr_Brow::Loeschen1Click()
{
    TDMBefahrung& dm = DMBefahrung();
    const TQuery& q = dm.QryTVBefahrung;
    if (!q.Active() || q.IsEmpty())
        return;
    QString frage = Translate(QStringLiteral("Nun wird die Befahrung der Haltung %s von Schacht %s nach Schacht "
                                             "%s\\nund alle zugehörigen Befahrungsereignisse gelöscht.\\nSind Sie "
                                             "sicher?"));
    for (const char* field : {"HALTUNG", "ABSCHACHT", "ZUSCHACHT"})
        frage.replace(frage.indexOf(QStringLiteral("%s")), 2, Feld(q, field));
    if (!AskYesNo(frage) || !AskYesNo(Translate(QStringLiteral("Sind Sie wirklich sicher ?"))))
        return;
    try {
        DeleteTVBefahrungRows(dm.TVBefahrungId());
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    dm.RefreshBefahrBrowse(false, DBG);
}

void TFBefahr_Brow::MnuZustandsbewertungslisteClick()
{
    // The run is taken over by the rating list window of the rating module.
    const TBewertungslisteUebergabe& liste = BewertungslisteUebergabe();
    if (!Modules().Window(70) || !liste.befahrungZufuegen) {
        ShowInfo(Translate(QStringLiteral("Öffnen Sie dazu erst das Modul Zustandsbewertung.")));
        return;
    }
    const TQuery& q = DMBefahrung().QryTVBefahrung;
    if (!q.Active() || q.IsEmpty())
        return;
    QString frage = Translate(QStringLiteral("Wollen Sie die Befahrung der Haltung: \\n%s\\nzur "
                                             "Zustandsbewertung\\n%s\\nübernehmen?"));
    frage.replace(frage.indexOf(QStringLiteral("%s")), 2, Feld(q, "HALTUNG"));
    frage.replace(frage.indexOf(QStringLiteral("%s")), 2, liste.bewertung ? liste.bewertung() : QString());
    if (AskYesNo(frage))
        liste.befahrungZufuegen();
}

void TFBefahr_Brow::MnuHaltungZeigenClick()
{
    if (!Modules().IsOpen(QStringLiteral("MnuBestand"))) {
        ShowInfo(Translate(QStringLiteral("Öffnen Sie dazu bitte erst das Bestandsmodul.")));
        return;
    }
    if (DMBefahrung().TVBerichtBefArt() == 1)
        return;
    const int haltung = Feld(DMBefahrung().QryTVBefahrung, "IDHALTUNG").toInt();
    if (DMBestand().LocateHaltung(haltung))
        Modules().OpenWindow(1);
}
