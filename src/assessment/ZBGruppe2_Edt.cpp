/*
 * Edits a value row of a weighting group by picking a table and one of its fields from the data
 * dictionary. A change of table refills the field list, and a change of field shows the field's
 * type and lookup table. Geladen sets both boxes from the record. FelderUebernehmen writes the
 * table, field, type and lookup table back and refuses to save without a known field. New rows
 * take the current group and the table HALTUNG.
 */
#include "assessment/ZBGruppe2_Edt.h"

#include "assessment/DMZustandsbewertung.h"
#include "base/AppError.h"
#include "base/Messages.h"
#include "db/DMDBDatadict.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

TFZBGruppe2_Edt::TFZBGruppe2_Edt(QWidget* parent) : TFModulEdt(QStringLiteral("ZBGRUPPE2"), "FZBGruppe2_Edt", {}, parent)
{
    setWindowTitle(Translate(QStringLiteral("Feldzuordnung")));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    cmbTabelle = new QComboBox(ClientArea);
    cmbTabelle->setObjectName(QStringLiteral("cmbTabelle"));
    // The table list is filled once, when the window is built.
    for (const DDictTable& t : DMDatadict().Tables())
        cmbTabelle->addItem(t.name.trimmed());
    cmbFeld = new QComboBox(ClientArea);
    cmbFeld->setObjectName(QStringLiteral("cmbFeld"));
    cmbFeld->setMinimumWidth(260);
    LabFeldtyp = new QLabel(ClientArea);
    LabFeldtyp->setObjectName(QStringLiteral("LabFeldtyp"));
    LabFeldtyp->setMinimumWidth(260);
    form->addRow(Translate(QStringLiteral("Tabelle")) + QLatin1Char(':'), cmbTabelle);
    form->addRow(Translate(QStringLiteral("Feld")) + QLatin1Char(':'), cmbFeld);
    form->addRow(QString(), LabFeldtyp);
    if (auto* layout = qobject_cast<QBoxLayout*>(ClientArea->layout()))
        layout->insertLayout(0, form);
    // Both handlers run on every text change, including those caused by Geladen and by clearing
    // the field list.
    connect(cmbTabelle, &QComboBox::currentTextChanged, this, [this] { TabelleGewaehlt(); });
    connect(cmbFeld, &QComboBox::currentTextChanged, this, [this] { FeldGewaehlt(); });
    Neu = [] {
        return QMap<QString, QVariant>{{QStringLiteral("IDGRUPPE1"), DMZustandsbewertung().Gruppe1Id()},
                                       {QStringLiteral("TABELLE"), QStringLiteral("HALTUNG")}};
    };
}

void TFZBGruppe2_Edt::TabelleGewaehlt()
{
    QStringList namen, typen;
    DMDatadict().GetFieldList(cmbTabelle->currentText(), namen, typen);
    // Clearing empties the field text and so triggers FeldGewaehlt, which blanks the label until
    // the first field is added and selected.
    cmbFeld->clear();
    for (const QString& n : namen)
        cmbFeld->addItem(n.trimmed());
}

void TFZBGruppe2_Edt::FeldGewaehlt()
{
    const DDictField* f = DMDatadict().FindField(cmbTabelle->currentText(), cmbFeld->currentText());
    // The lookup part appears only when the field has a lookup table; an unknown field leaves the
    // label empty.
    LabFeldtyp->setText(f ? Translate(QStringLiteral("Feldtyp: ")) + f->typ +
                                (f->lookupS.trimmed().isEmpty()
                                     ? QString()
                                     : Translate(QStringLiteral("  Verweistabelle: ")) + f->lookupS.trimmed())
                          : QString());
}

void TFZBGruppe2_Edt::Geladen()
{
    const QString tabelle = Record().Value(QStringLiteral("TABELLE")).toString().trimmed();
    // A blank stored table falls back to HALTUNG, and MatchFixedString makes the search
    // case-insensitive. A table not in the list gives -1, so no table is selected.
    const int t = cmbTabelle->findText(tabelle.isEmpty() ? QStringLiteral("HALTUNG") : tabelle, Qt::MatchFixedString);
    cmbTabelle->setCurrentIndex(t);
    // Called directly because setCurrentIndex signals nothing when the index stays the same, which
    // would leave the field list from before.
    TabelleGewaehlt();
    const int f = cmbFeld->findText(Record().Value(QStringLiteral("FELD")).toString().trimmed(), Qt::MatchFixedString);
    // An unknown stored field keeps the first field that the refill selected.
    if (f >= 0)
        cmbFeld->setCurrentIndex(f);
    FeldGewaehlt();
    // Only VIEW mode locks the two boxes.
    const bool readOnly = Mode() == QLatin1String("VIEW");
    cmbTabelle->setEnabled(!readOnly);
    cmbFeld->setEnabled(!readOnly);
}

void TFZBGruppe2_Edt::FelderUebernehmen()
{
    // The base fields are taken over first. Throwing then aborts the save, and focus goes to the
    // field box.
    TFModulEdt::FelderUebernehmen();
    const DDictField* f = DMDatadict().FindField(cmbTabelle->currentText(), cmbFeld->currentText());
    if (!f) {
        cmbFeld->setFocus();
        throw AppError(Translate(QStringLiteral("Bitte wählen Sie ein Feld aus.")));
    }
    // FELD is the field itself, also for a new row: the rating recognises a
    // reference by its "ID" prefix and reads the section's value under it.
    TDatensatz& r = Record();
    r.SetValue(QStringLiteral("TABELLE"), cmbTabelle->currentText());
    r.SetValue(QStringLiteral("FELD"), f->name.trimmed());
    r.SetValue(QStringLiteral("FELDTYP"), f->typ);
    r.SetValue(QStringLiteral("VERWTABELLE"), f->lookupS.trimmed());
}
