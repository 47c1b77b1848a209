/*
 * Builds the edit window for range-table rows and the combo boxes that tie the two operator
 * columns to the record. Each TZBVergleichBox reads its column in Load and writes it back in Store
 * only when the text differs. The editor puts VON, both boxes and BIS into a form layout in the
 * client area. It also sets Neu, so that a new row starts with the two operators passed in.
 */
#include "assessment/ZBBereich_Edt.h"

#include "base/Messages.h"
#include "inventory/Datensatz.h"

#include <QFormLayout>
#include <QLayout>

TZBVergleichBox::TZBVergleichBox(TDatensatz& record, const QString& column, bool mitLeer, QWidget* parent)
    : QComboBox(parent), m_record(record), m_column(column)
{
    setObjectName(QStringLiteral("cmb") + column);
    // Only the VERGLEICH2 box gets the blank first entry, and a blank second operator means
    // BereichPasst skips the upper test.
    if (mitLeer)
        addItem(QString());
    addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<")});
}

void TZBVergleichBox::Load()
{
    // An inactive record reads as an empty text. The VERGLEICH1 box has no blank entry, so that
    // empty text is appended below.
    const QString text = m_record.Active() ? m_record.Value(m_column).toString().trimmed() : QString();
    int index = findText(text);
    if (index < 0) {
        addItem(text);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TZBVergleichBox::Store()
{
    // Both sides are compared after trimming, so padding in the stored value alone does not cause
    // a write.
    if (m_record.Active() && m_record.Value(m_column).toString().trimmed() != currentText())
        m_record.SetValue(m_column, currentText());
}

TFZBBereich_Edt::TFZBBereich_Edt(const QString& table, const char* objectName, const std::vector<TModulFeld>& felder,
                                 const QString& vergleich1, const QString& vergleich2, QWidget* parent)
    : TFModulEdt(table, objectName, felder, parent)
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    TDBEdit* von = FeldEdit("VON");
    von->setObjectName(QStringLiteral("EdtVON"));
    von->SetCaption(Translate(QStringLiteral("von")));
    cmbVergleich1 = Felder.Add(new TZBVergleichBox(Record(), QStringLiteral("VERGLEICH1"), false));
    cmbVergleich1->SetCaption(Translate(QStringLiteral("Vergleich 1")));
    cmbVergleich2 = Felder.Add(new TZBVergleichBox(Record(), QStringLiteral("VERGLEICH2"), true));
    cmbVergleich2->SetCaption(Translate(QStringLiteral("Vergleich 2")));
    TDBEdit* bis = FeldEdit("BIS");
    bis->setObjectName(QStringLiteral("EdtBIS"));
    bis->SetCaption(Translate(QStringLiteral("bis")));
    for (QWidget* w : std::initializer_list<QWidget*>{von, cmbVergleich1, cmbVergleich2, bis})
        w->setMaximumWidth(150);
    form->addRow(Translate(QStringLiteral("von")) + QLatin1Char(':'), von);
    form->addRow(Translate(QStringLiteral("Vergleich 1")) + QLatin1Char(':'), cmbVergleich1);
    form->addRow(Translate(QStringLiteral("Vergleich 2")) + QLatin1Char(':'), cmbVergleich2);
    form->addRow(Translate(QStringLiteral("bis")) + QLatin1Char(':'), bis);
    // The form is inserted before the last item of the client area's box layout, so it follows the
    // table's own fields. If that layout is not a QBoxLayout, the widgets are created but never
    // placed.
    if (auto* layout = qobject_cast<QBoxLayout*>(ClientArea->layout()))
        layout->insertLayout(layout->count() - 1, form);
    const QMap<QString, QVariant> vorgaben{{QStringLiteral("VERGLEICH1"), vergleich1},
                                           {QStringLiteral("VERGLEICH2"), vergleich2}};
    // The defaults are captured by value, so every new row gets the operators given at
    // construction.
    Neu = [vorgaben] { return vorgaben; };
}
