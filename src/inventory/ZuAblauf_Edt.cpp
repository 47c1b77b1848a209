#include "inventory/ZuAblauf_Edt.h"

#include "app/Messages.h"
#include "db/SqlFunctions.h"
#include "inventory/CadPunktKnopf.h"
#include "inventory/DMDBBestand.h"
#include "inventory/SchachtDetails.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFZuAblauf_Edt::TFZuAblauf_Edt(bool zulauf, QWidget* parent)
    : TFDatensatzEdt(zulauf ? QStringLiteral("ZULAUF") : QStringLiteral("ABLAUF"), parent), m_zulauf(zulauf)
{
    setObjectName(QStringLiteral("FZuAblauf_Edt"));
    TDatensatz& r = Record();
    auto lookup = [&r](const char* column, const char* table) {
        return new TDBLookupComboBox(r, QString::fromLatin1(column), TDBLookupComboBox::ListSql(QString::fromLatin1(table)));
    };

    GrpZuAblauf = new QGroupBox(Translate(zulauf ? QStringLiteral("Zulauf") : QStringLiteral("Ablauf")), ClientArea);
    GrpZuAblauf->setObjectName(QStringLiteral("GrpZuAblauf"));
    auto* spalten = new QHBoxLayout(GrpZuAblauf);

    auto* links = new QFormLayout;
    AddFormRow(links, Translate(QStringLiteral("Nummer")), Felder.Add(new TDBEdit(r, QStringLiteral("NR"))));
    auto* dimension = new QWidget(GrpZuAblauf);
    auto* dim = new QHBoxLayout(dimension);
    dim->setContentsMargins(0, 0, 0, 0);
    dim->addWidget(Felder.Add(new TDBEdit(r, QStringLiteral("PROFILBREITE"))), 1);
    dim->addWidget(new QLabel(QStringLiteral("/"), dimension));
    dim->addWidget(Felder.Add(new TDBEdit(r, QStringLiteral("PROFILHOEHE"))), 1);
    dim->addWidget(new QLabel(QStringLiteral("mm"), dimension));
    links->addRow(Translate(QStringLiteral("Dimension")), dimension);
    AddFormRow(links, Translate(QStringLiteral("Profilart")), Felder.Add(lookup("IDPROFILART", "PROFIL")));
    AddFormRow(links, Translate(QStringLiteral("Kanalart")), Felder.Add(lookup("IDKANALART", "KANALART")));
    AddFormRow(links, Translate(QStringLiteral("Material")), Felder.Add(lookup("IDMATERIAL", "MATERIAL")));
    EdtAmSchacht = new QLineEdit(GrpZuAblauf);
    EdtAmSchacht->setObjectName(QStringLiteral("EdtAmSchacht"));
    EdtAmSchacht->setReadOnly(true);
    EdtAmSchacht->setFocusPolicy(Qt::NoFocus);
    EdtAmSchacht->setBackgroundRole(QPalette::Window);
    links->addRow(Translate(QStringLiteral("am Schacht")), EdtAmSchacht);
    LabRichtung = new QLabel(Translate(zulauf ? QStringLiteral("von") : QStringLiteral("nach")), GrpZuAblauf);
    LabRichtung->setObjectName(QStringLiteral("LabRichtung"));
    links->addRow(LabRichtung, Felder.Add(new TDBEdit(r, QStringLiteral("VSCHACHT"))));
    spalten->addLayout(links, 1);

    auto* rechts = new QFormLayout;
    AddFormRow(rechts, Translate(QStringLiteral("GK rechts")), Felder.Add(new TDBEdit(r, QStringLiteral("GKR"), 3)),
               QStringLiteral("m"));
    AddFormRow(rechts, Translate(QStringLiteral("GK hoch")), Felder.Add(new TDBEdit(r, QStringLiteral("GKH"), 3)),
               QStringLiteral("m"));
    AddFormRow(rechts, Translate(QStringLiteral("Höhe")), Felder.Add(new TDBEdit(r, QStringLiteral("GKHOEHE"), 3)),
               QStringLiteral("müNN"));
    AddFormRow(rechts, Translate(QStringLiteral("Haltungswinkel")),
               Felder.Add(new TDBEdit(r, QStringLiteral("HALTUNGSWINKEL"))), QStringLiteral("°"));
    AddFormRow(rechts, Translate(QStringLiteral("Herkunft Koordinaten")), Felder.Add(lookup("IDGKHER", "GKHERKUNFT")));
    AddFormRow(rechts, Translate(QStringLiteral("Herkunft Höhe")), Felder.Add(lookup("IDHOEHEHER", "HOEHEHERKUNFT")));
    BitBtnCadPunkt = new TCadPunktKnopf(r, Felder, GrpZuAblauf);
    rechts->addRow(QString(), BitBtnCadPunkt);
    spalten->addLayout(rechts, 1);

    auto* unten = new QFormLayout;
    AddFormRow(unten, Translate(QStringLiteral("Importgruppe")),
               Felder.Add(new TDBLookupComboBox(r, QStringLiteral("IDIMPGRUPPE"),
                                                QStringLiteral("SELECT ID, NAME FROM IMPGRUPPE ORDER BY NAME"))));
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GrpZuAblauf);
    layout->addLayout(unten);
    layout->addStretch(1);
}

TQuery& TFZuAblauf_Edt::Liste() const
{
    return m_zulauf ? DMBestand().QrySchachtZulauf : DMBestand().QrySchachtAblauf;
}

QMap<QString, QVariant> TFZuAblauf_Edt::NeuWerte()
{
    // IDHALTUNG is left out: the column's default 0 makes the new one free.
    return {
        {QStringLiteral("NR"), NaechsteNr(Liste())},
        {QStringLiteral("IDSCHACHT"), DMBestand().SchachtId()},
        {QStringLiteral("IDIMPGRUPPE"), 2},
        {QStringLiteral("IDGKHER"), 0},
        {QStringLiteral("IDHOEHEHER"), 0},
        {QStringLiteral("IDPROFILART"), 0},
        {QStringLiteral("IDKANALART"), 0},
        {QStringLiteral("IDMATERIAL"), 0},
    };
}

void TFZuAblauf_Edt::Geladen()
{
    QString bezeich;
    GetString(QStringLiteral("DB"),
              QStringLiteral("SELECT BEZEICH FROM SCHACHT WHERE ID = ") +
                  QString::number(Record().Value(QStringLiteral("IDSCHACHT")).toInt()),
              QStringLiteral("BEZEICH"), bezeich);
    EdtAmSchacht->setText(bezeich.trimmed());
}

int TFZuAblauf_Edt::Speichern() { return SpeichernIn(Liste(), QStringLiteral("Speichere neue Zu-Abläufe")); }
