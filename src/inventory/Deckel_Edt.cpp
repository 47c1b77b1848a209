/*
 * Builds the cover form over DECKEL. The Deckel and Koordinaten group boxes sit side by side, with
 * the import group row below them, and every input is bound to a column through FeldEdit or
 * FeldListe. The CAD point button works on the same record and field set as the form. NeuWerte
 * supplies the start values of a new cover, and Speichern posts it through SpeichernIn into
 * QryDeckel.
 */
#include "inventory/Deckel_Edt.h"

#include "base/Messages.h"
#include "inventory/CadPunktKnopf.h"
#include "inventory/DMDBBestand.h"
#include "inventory/SchachtDetails.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFDeckel_Edt::TFDeckel_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("DECKEL"), parent)
{
    setObjectName(QStringLiteral("FDeckel_Edt"));
    // The record is passed to the CAD point button together with Felder.
    TDatensatz& r = Record();
    auto* spalten = new QHBoxLayout;

    auto* deckel = new QGroupBox(Translate(QStringLiteral("Deckel")), ClientArea);
    deckel->setObjectName(QStringLiteral("GrpDeckel"));
    auto* form = new QFormLayout(deckel);
    AddFormRow(form, Translate(QStringLiteral("Nummer")), FeldEdit("NR"));
    // Two decimals for the sizes in metres; the coordinates and heights below use three.
    AddFormRow(form, Translate(QStringLiteral("Durchmesser")), FeldEdit("DURCHMESSER", 2),
               QStringLiteral("m"));
    AddFormRow(form, Translate(QStringLiteral("Länge")), FeldEdit("LANGE", 2),
               QStringLiteral("m"));
    AddFormRow(form, Translate(QStringLiteral("Belastungsklasse")),
               FeldListe("IDBELAST", "BELAST"));
    AddFormRow(form, Translate(QStringLiteral("Deckelart")),
               FeldListe("IDDECKELART", "DECKELART"));
    AddFormRow(form, Translate(QStringLiteral("Schmutzfänger")),
               FeldListe("IDSCHMUTZFANGER", "SCHMUTZFANGER"));
    spalten->addWidget(deckel);

    auto* koordinaten = new QGroupBox(Translate(QStringLiteral("Koordinaten")), ClientArea);
    koordinaten->setObjectName(QStringLiteral("GrpKoordinaten"));
    auto* k = new QFormLayout(koordinaten);
    AddFormRow(k, Translate(QStringLiteral("GK hoch")), FeldEdit("GKH", 3), QStringLiteral("m"));
    AddFormRow(k, Translate(QStringLiteral("GK rechts")), FeldEdit("GKR", 3), QStringLiteral("m"));
    AddFormRow(k, Translate(QStringLiteral("Höhe")), FeldEdit("GKHOEHE", 3),
               QStringLiteral("müNN"));
    AddFormRow(k, Translate(QStringLiteral("Herkunft Koordinaten")),
               FeldListe("IDGKHER", "GKHERKUNFT"));
    AddFormRow(k, Translate(QStringLiteral("Herkunft Höhe")),
               FeldListe("IDHOEHEHER", "HOEHEHERKUNFT"));
    // The button sits in the Koordinaten box, under the coordinate fields it can fill.
    BitBtnCadPunkt = new TCadPunktKnopf(r, Felder, koordinaten);
    k->addRow(QString(), BitBtnCadPunkt);
    spalten->addWidget(koordinaten);

    auto* unten = new QFormLayout;
    AddFormRow(unten, Translate(QStringLiteral("Importgruppe")),
               FeldListe("IDIMPGRUPPE", "IMPGRUPPE"));
    // The client area gets no margins, and the closing stretch keeps the rows at the top when the
    // window grows.
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(spalten);
    layout->addLayout(unten);
    layout->addStretch(1);
}

QMap<QString, QVariant> TFDeckel_Edt::NeuWerte()
{
    // NR is the next number from QryDeckel, and IDSCHACHT is the manhole currently selected in
    // DMBestand. The list columns start at 0, the import group at 2, and the diameter at 0.62.
    return {
        {QStringLiteral("NR"), NaechsteNr(DMBestand().QryDeckel)},
        {QStringLiteral("IDSCHACHT"), DMBestand().SchachtId()},
        {QStringLiteral("IDIMPGRUPPE"), 2},
        {QStringLiteral("IDGKHER"), 0},
        {QStringLiteral("IDHOEHEHER"), 0},
        {QStringLiteral("IDBELAST"), 0},
        {QStringLiteral("IDDECKELART"), 0},
        {QStringLiteral("IDSCHMUTZFANGER"), 0},
        {QStringLiteral("DURCHMESSER"), 0.62},
    };
}

// The list reread after posting is QryDeckel, so the saved cover appears there.
int TFDeckel_Edt::Speichern() { return SpeichernIn(DMBestand().QryDeckel, QStringLiteral("Speichere neuen Deckel")); }
