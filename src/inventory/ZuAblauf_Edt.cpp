/*
 * Builds the edit window for one inlet or outlet row, choosing its table, captions and backing
 * list from the flag passed to the constructor. The fields are data-bound edits and lookup lists
 * laid out in two columns inside one group box, with the import group in a row below it. New
 * records get defaults from NeuWerte. After a record loads, Geladen fills the read-only manhole
 * name. Speichern saves into the list. Every override reads its query through Liste(), so the
 * constructor's flag decides which query each of them uses.
 */
#include "inventory/ZuAblauf_Edt.h"

#include "base/Messages.h"
#include "db/SqlFunctions.h"
#include "inventory/CadPunktKnopf.h"
#include "inventory/DMDBBestand.h"
#include "inventory/SchachtDetails.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The same flag picks the base-class table name here and, through m_zulauf, the query that Liste
// returns later.
TFZuAblauf_Edt::TFZuAblauf_Edt(bool zulauf, QWidget* parent)
    : TFDatensatzEdt(zulauf ? QStringLiteral("ZULAUF") : QStringLiteral("ABLAUF"), parent), m_zulauf(zulauf)
{
    setObjectName(QStringLiteral("FZuAblauf_Edt"));
    // The record reference is handed to the CAD point button together with Felder, so the button
    // works on the same row as the fields.
    TDatensatz& r = Record();

    GrpZuAblauf = new QGroupBox(Translate(zulauf ? QStringLiteral("Zulauf") : QStringLiteral("Ablauf")), ClientArea);
    GrpZuAblauf->setObjectName(QStringLiteral("GrpZuAblauf"));
    auto* spalten = new QHBoxLayout(GrpZuAblauf);

    auto* links = new QFormLayout;
    AddFormRow(links, Translate(QStringLiteral("Nummer")), FeldEdit("NR"));
    // Width and height share one form row as "width / height mm". Each edit gets stretch 1, so
    // they split the free width equally. The zero margins keep this nested row aligned with the
    // plain fields above and below.
    auto* dimension = new QWidget(GrpZuAblauf);
    auto* dim = new QHBoxLayout(dimension);
    dim->setContentsMargins(0, 0, 0, 0);
    TDBEdit* breite = FeldEdit("PROFILBREITE");
    breite->SetCaption(Translate(QStringLiteral("Profilbreite")));
    TDBEdit* hoehe = FeldEdit("PROFILHOEHE");
    hoehe->SetCaption(Translate(QStringLiteral("Profilhöhe")));
    dim->addWidget(breite, 1);
    dim->addWidget(new QLabel(QStringLiteral("/"), dimension));
    dim->addWidget(hoehe, 1);
    dim->addWidget(new QLabel(QStringLiteral("mm"), dimension));
    links->addRow(Translate(QStringLiteral("Dimension")), dimension);
    AddFormRow(links, Translate(QStringLiteral("Profilart")), FeldListe("IDPROFILART", "PROFIL"));
    AddFormRow(links, Translate(QStringLiteral("Kanalart")), FeldListe("IDKANALART", "KANALART"));
    AddFormRow(links, Translate(QStringLiteral("Material")), FeldListe("IDMATERIAL", "MATERIAL"));
    // This field is bound to no column. It is read-only, takes no focus and uses the window
    // background, and only Geladen writes to it.
    EdtAmSchacht = new QLineEdit(GrpZuAblauf);
    EdtAmSchacht->setObjectName(QStringLiteral("EdtAmSchacht"));
    EdtAmSchacht->setReadOnly(true);
    EdtAmSchacht->setFocusPolicy(Qt::NoFocus);
    EdtAmSchacht->setBackgroundRole(QPalette::Window);
    links->addRow(Translate(QStringLiteral("am Schacht")), EdtAmSchacht);
    // The caption of the VSCHACHT row changes with the direction: "von" for an inlet, "nach" for
    // an outlet.
    LabRichtung = new QLabel(Translate(zulauf ? QStringLiteral("von") : QStringLiteral("nach")), GrpZuAblauf);
    LabRichtung->setObjectName(QStringLiteral("LabRichtung"));
    links->addRow(LabRichtung, FeldEdit("VSCHACHT"));
    spalten->addLayout(links, 1);

    auto* rechts = new QFormLayout;
    AddFormRow(rechts, Translate(QStringLiteral("GK rechts")), FeldEdit("GKR", 3),
               QStringLiteral("m"));
    AddFormRow(rechts, Translate(QStringLiteral("GK hoch")), FeldEdit("GKH", 3),
               QStringLiteral("m"));
    AddFormRow(rechts, Translate(QStringLiteral("Höhe")), FeldEdit("GKHOEHE", 3),
               QStringLiteral("müNN"));
    AddFormRow(rechts, Translate(QStringLiteral("Haltungswinkel")),
               FeldEdit("HALTUNGSWINKEL"), QStringLiteral("°"));
    AddFormRow(rechts, Translate(QStringLiteral("Herkunft Koordinaten")), FeldListe("IDGKHER", "GKHERKUNFT"));
    AddFormRow(rechts, Translate(QStringLiteral("Herkunft Höhe")), FeldListe("IDHOEHEHER", "HOEHEHERKUNFT"));
    BitBtnCadPunkt = new TCadPunktKnopf(r, Felder, GrpZuAblauf);
    rechts->addRow(QString(), BitBtnCadPunkt);
    spalten->addLayout(rechts, 1);

    auto* unten = new QFormLayout;
    AddFormRow(unten, Translate(QStringLiteral("Importgruppe")),
               FeldListe("IDIMPGRUPPE", "IMPGRUPPE"));
    // The group comes first, then the import-group row, and the stretch keeps both at the top of
    // ClientArea.
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GrpZuAblauf);
    layout->addLayout(unten);
    layout->addStretch(1);
}

// Returns the inlet or outlet query of the inventory data module. NeuWerte numbers new rows from
// it and Speichern saves into it.
TQuery& TFZuAblauf_Edt::Liste() const
{
    return m_zulauf ? DMBestand().QrySchachtZulauf : DMBestand().QrySchachtAblauf;
}

// The new number comes from the same list that Speichern writes to, and the manhole id is the one
// current in DMBestand. The lookup columns start at 0.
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
    // The manhole id is read with toInt, so a null IDSCHACHT turns into 0 in the lookup instead of
    // breaking the SQL text.
    QString bezeich;
    GetString(QStringLiteral("DB"),
              QStringLiteral("SELECT BEZEICH FROM SCHACHT WHERE ID = ") +
                  QString::number(Record().Value(QStringLiteral("IDSCHACHT")).toInt()),
              QStringLiteral("BEZEICH"), bezeich);
    // The designation is trimmed before display, because the value can carry padding from the
    // database.
    EdtAmSchacht->setText(bezeich.trimmed());
}

// Saving goes through the shared list and shows the given text as the status for new rows.
int TFZuAblauf_Edt::Speichern() { return SpeichernIn(Liste(), QStringLiteral("Speichere neue Zu-Abläufe")); }
