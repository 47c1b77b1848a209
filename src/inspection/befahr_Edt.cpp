#include "inspection/befahr_Edt.h"

#include "base/Messages.h"
#include "db/TQuery.h"
#include "inspection/DMDBBefahrung.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TFBefahr_Edt::TFBefahr_Edt(QWidget* parent)
    : TFDatensatzEdt(QStringLiteral("TVBEFAHRUNG"), parent), m_leitung(DMBefahrung().TVBerichtBefArt() == 1)
{
    setObjectName(QStringLiteral("FBefahr_Edt"));
    setWindowTitle(Translate(QStringLiteral("Befahrung")));
    auto* lage = new QGroupBox(Translate(m_leitung ? QStringLiteral("Leitung") : QStringLiteral("Haltung")), ClientArea);
    auto* links = new QFormLayout(lage);
    DBCLUHaltung = Felder.Add(new TDBLookupComboBox(
        Record(), QStringLiteral("IDHALTUNG"),
        m_leitung ? QStringLiteral("SELECT ID, NAME FROM LEITUNG WHERE ID > 0 ORDER BY NAME")
                  : QStringLiteral("SELECT ID, BEZEICH FROM HALTUNG WHERE ID > 0 ORDER BY BEZEICH")));
    DBCLUHaltung->setObjectName(QStringLiteral("DBCLUHaltung"));
    connect(DBCLUHaltung, &QComboBox::activated, this, [this] { DBCLUHaltungClick(); });
    links->addRow(Translate(m_leitung ? QStringLiteral("Leitung") : QStringLiteral("Haltung")), DBCLUHaltung);
    LabSchachtOben = new QLabel(lage);
    LabSchachtOben->setObjectName(QStringLiteral("LabSchachtOben"));
    LabSchachtUnten = new QLabel(lage);
    LabSchachtUnten->setObjectName(QStringLiteral("LabSchachtUnten"));
    links->addRow(Translate(m_leitung ? QStringLiteral("Anschlußpunkt") : QStringLiteral("Schacht oben")),
                  LabSchachtOben);
    links->addRow(Translate(m_leitung ? QStringLiteral("AP an der Haltung") : QStringLiteral("Schacht unten")),
                  LabSchachtUnten);
    m_richtung = FeldEdit("BEFRICHTUNG");
    AddFormRow(links, Translate(QStringLiteral("Richtung")), m_richtung,
               Translate(QStringLiteral("I in, G gegen die Fließrichtung")));
    AddFormRow(links, Translate(QStringLiteral("gereinigt")), FeldEdit("GEREINIGT"), QStringLiteral("J/N"));
    AddFormRow(links, Translate(QStringLiteral("Erfassungsnummer")), FeldEdit("ERFASSNR"));
    AddFormRow(links, Translate(QStringLiteral("Videoband")), FeldEdit("VIDEOBAND"));
    AddFormRow(links, Translate(QStringLiteral("Befahrer")), FeldEdit("BEFAHRER"));
    AddFormRow(links, Translate(QStringLiteral("Länge nach Plan")), FeldEdit("LANGEPLAN", 3), QStringLiteral("m"));
    AddFormRow(links, Translate(QStringLiteral("Zustand")), FeldEdit("ZUSTAND"));
    AddFormRow(links, Translate(QStringLiteral("Importgruppe")), FeldListe("IDIMPGRUPPE", "IMPGRUPPE"));

    auto* anmerkungen = new QGroupBox(Translate(QStringLiteral("Anmerkungen")), ClientArea);
    auto* rechts = new QFormLayout(anmerkungen);
    for (const auto& [column, caption] : {std::pair{"ANMABSCHACHT", "Startschacht"}, std::pair{"ANMZUSCHACHT", "Zielschacht"},
                                          std::pair{"ANMBEFAHRER", "Befahrer"}}) {
        auto* m = Felder.Add(new TDBMemo(Record(), QString::fromLatin1(column)));
        m->SetCaption(Translate(QString::fromUtf8(caption)));
        m->setMinimumHeight(54);
        rechts->addRow(Translate(QString::fromUtf8(caption)), m);
    }
    auto* layout = new QHBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lage, 1);
    layout->addWidget(anmerkungen, 1);
    resize(820, 380);
}

void TFBefahr_Edt::DBCLUHaltungClick()
{
    m_oben = m_unten = 0;
    const int id = DBCLUHaltung->CurrentId();
    TQuery q(QStringLiteral("DB"));
    q.SetSqlText(m_leitung ? QStringLiteral("SELECT L.IDANSCHLUSSPKT, L.IDAPHALTUNG, O.NAME, U.NAME FROM LEITUNG L "
                                            "LEFT JOIN ANSCHLUSSPKT O ON O.ID = L.IDANSCHLUSSPKT "
                                            "LEFT JOIN ANSCHLUSSPKT U ON U.ID = L.IDAPHALTUNG WHERE L.ID = ?")
                           : QStringLiteral("SELECT H.IDSCHO, H.IDSCHU, O.BEZEICH, U.BEZEICH FROM HALTUNG H "
                                            "LEFT JOIN SCHACHT O ON O.ID = H.IDSCHO "
                                            "LEFT JOIN SCHACHT U ON U.ID = H.IDSCHU WHERE H.ID = ?"));
    q.SetParams({id});
    q.Open();
    if (!q.IsEmpty()) {
        m_oben = int(q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger());
        m_unten = int(q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger());
    }
    LabSchachtOben->setText(q.IsEmpty() ? QString() : q.Fields(2).AsString().trimmed());
    LabSchachtUnten->setText(q.IsEmpty() ? QString() : q.Fields(3).AsString().trimmed());
}

void TFBefahr_Edt::Geladen()
{
    DBCLUHaltungClick();
    if (Mode() == QLatin1String("EDT"))
        m_richtung->setReadOnly(true);
}

void TFBefahr_Edt::FelderUebernehmen()
{
    TFDatensatzEdt::FelderUebernehmen();
    Record().SetValue(QStringLiteral("IDSCHO"), m_oben);
    Record().SetValue(QStringLiteral("IDSCHU"), m_unten);
}

QMap<QString, QVariant> TFBefahr_Edt::NeuWerte()
{
    const TDMBefahrung& dm = DMBefahrung();
    return {{QStringLiteral("BEFRICHTUNG"), QStringLiteral("i")}, {QStringLiteral("GEREINIGT"), QStringLiteral("N")},
            {QStringLiteral("IDIMPGRUPPE"), 2},
            {QStringLiteral("IDBERICHT"), dm.TVBerichtId()},
            {QStringLiteral("BEFART"), dm.TVBerichtBefArt()},
            {QStringLiteral("IDHALTUNG"), 0},
            {QStringLiteral("IDSCHO"), 0},
            {QStringLiteral("IDSCHU"), 0}};
}

int TFBefahr_Edt::Speichern()
{
    return SpeichernIn(DMBefahrung().QryTVBefahrung, QStringLiteral("Speichere neue Befahrung"));
}
