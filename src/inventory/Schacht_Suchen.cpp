/*
 * Builds the manhole search dialog on the standard search window and searches the query that
 * window provides. Two check boxes, each with a text field, form the criteria; Kriterien reads
 * them back into a TSchachtSuchKriterien. The constructor fills the fields from the stored
 * criteria, and Abbrechen stores them again before the base handles the click. Suchen and
 * Weitersuchen both run Suche, which tests each row with SchachtPasst.
 */
#include "inventory/Schacht_Suchen.h"

#include "base/Messages.h"
#include "inventory/SchachtSuche.h"
#include "records/BrowseLogic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFSchacht_Suchen::TFSchacht_Suchen(QWidget* parent) : TFStdSuchen(parent)
{
    setObjectName(QStringLiteral("FSchacht_Suchen"));
    setWindowTitle(Translate(QStringLiteral("Schacht suchen")));
    auto* felder = new QGridLayout(GrpFelder);
    cbSchacht = new QCheckBox(Translate(QStringLiteral("Schacht")), GrpFelder);
    cbSchacht->setObjectName(QStringLiteral("cbSchacht"));
    teSchacht = new QLineEdit(GrpFelder);
    teSchacht->setObjectName(QStringLiteral("teSchacht"));
    cbSchachtAlt = new QCheckBox(Translate(QStringLiteral("historisch")), GrpFelder);
    cbSchachtAlt->setObjectName(QStringLiteral("cbSchachtAlt"));
    teSchachtAlt = new QLineEdit(GrpFelder);
    teSchachtAlt->setObjectName(QStringLiteral("teSchachtAlt"));
    felder->addWidget(cbSchacht, 0, 0);
    felder->addWidget(teSchacht, 0, 1);
    felder->addWidget(cbSchachtAlt, 1, 0);
    felder->addWidget(teSchachtAlt, 1, 1);
    felder->setColumnStretch(1, 1);
    felder->setRowStretch(2, 1);

    BitBtnWeitersuchen = AddButtonAfterSuchen(Translate(QStringLiteral("Weitersuchen")), "BitBtnWeitersuchen");
    connect(BitBtnWeitersuchen, &QPushButton::clicked, this, [this] { BitBtnWeitersuchenClick(); });

    // Starts with the criteria stored by the last Abbrechen.
    const TSchachtSuchKriterien k = ReadSchachtSuchKriterien();
    cbSchacht->setChecked(k.cbSchacht);
    cbSchachtAlt->setChecked(k.cbSchachtAlt);
    teSchacht->setText(k.teSchacht);
    teSchachtAlt->setText(k.teSchachtAlt);
}

TSchachtSuchKriterien TFSchacht_Suchen::Kriterien() const
{
    TSchachtSuchKriterien k;
    k.cbSchacht = cbSchacht->isChecked();
    k.cbSchachtAlt = cbSchachtAlt->isChecked();
    k.teSchacht = teSchacht->text();
    k.teSchachtAlt = teSchachtAlt->text();
    return k;
}

void TFSchacht_Suchen::BitBtnSuchenClick() { Suche(false); }

void TFSchacht_Suchen::BitBtnWeitersuchenClick() { Suche(true); }

// The base click runs first. If it leaves no query in m_query, nothing is searched. The direction
// comes from rbtnNachUnten. The from-the-top flag is passed only for a first search with cbVonOben
// ticked; Weitersuchen passes it as false and sets the last flag instead.
void TFSchacht_Suchen::Suche(bool weiter)
{
    TFStdSuchen::BitBtnSuchenClick();
    if (!m_query)
        return;
    ShowStatus(Translate(QStringLiteral("Suche Schacht ...")), 3);
    // The criteria are turned into a TSchachtSuche once, before the per-row test.
    const TSchachtSuche suche = Kriterien().Suche();
    const bool gefunden =
        SucheDatensatz(*m_query, [&suche](const TQuery& q) { return SchachtPasst(q, suche); },
                       rbtnNachUnten->isChecked(), !weiter && cbVonOben->isChecked(), weiter);
    ShowResult(gefunden);
    ShowStatus(QString(), 0);
}

// Stores the criteria before the base handles the click, so the next opening starts with them.
void TFSchacht_Suchen::BitBtnAbbruchClick()
{
    WriteSchachtSuchKriterien(Kriterien());
    TFStdSuchen::BitBtnAbbruchClick();
}
