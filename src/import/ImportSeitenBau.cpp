#include "import/ImportSeitenBau.h"

#include "base/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

QGroupBox* ImportOptionenBauen(const std::vector<TImportOption>& optionen, const QString& caption, QWidget* parent,
                               TImportControls& controls)
{
    auto* box = new QGroupBox(Translate(caption), parent);
    auto* form = new QFormLayout(box);
    for (const TImportOption& o : optionen) {
        QWidget* w = nullptr;
        switch (o.art) {
        case TImportOption::Art::Schalter: {
            auto* cb = new QCheckBox(Translate(o.caption), box);
            form->addRow(cb);
            w = cb;
            break;
        }
        case TImportOption::Art::Zahl: {
            auto* sp = new QSpinBox(box);
            sp->setRange(o.min, o.max);
            form->addRow(Translate(o.caption), sp);
            w = sp;
            break;
        }
        case TImportOption::Art::Text:
        case TImportOption::Art::Anzeige: {
            auto* e = new QLineEdit(box);
            e->setReadOnly(o.art == TImportOption::Art::Anzeige);
            form->addRow(o.caption.isEmpty() ? QString() : Translate(o.caption), e);
            w = e;
            break;
        }
        }
        w->setObjectName(o.name);
        controls[o.name] = w;
    }
    if (optionen.empty())
        form->addRow(new QLabel(Translate(QStringLiteral("Dieses Format hat keine Optionen.")), box));
    return box;
}

void ImportWerteSetzen(const TImportControls& controls, const TImportWerte& werte)
{
    for (const auto& [name, wert] : werte) {
        const auto it = controls.find(name);
        if (it == controls.end())
            continue;
        if (auto* cb = qobject_cast<QCheckBox*>(it->second))
            cb->setChecked(wert.toInt() != 0);
        else if (auto* sp = qobject_cast<QSpinBox*>(it->second))
            sp->setValue(wert.toInt());
        else if (auto* e = qobject_cast<QLineEdit*>(it->second))
            e->setText(wert);
    }
}

TImportWerte ImportWerteAuslesen(const TImportControls& controls)
{
    TImportWerte werte;
    for (const auto& [name, w] : controls) {
        if (auto* cb = qobject_cast<QCheckBox*>(w))
            werte[name] = cb->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* sp = qobject_cast<QSpinBox*>(w))
            werte[name] = QString::number(sp->value());
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            werte[name] = e->text();
    }
    return werte;
}

QFormLayout* ImportDateiKopfBauen(QWidget* parent, const QStringList& formate, const QString& durchsuchen,
                                  TImportDateiKopf& kopf)
{
    auto* form = new QFormLayout;
    kopf.cmbFormat = new QComboBox(parent);
    kopf.cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    for (const QString& f : formate)
        kopf.cmbFormat->addItem(Translate(f));
    form->addRow(Translate(QStringLiteral("Format:")), kopf.cmbFormat);
    auto* zeile = new QHBoxLayout;
    kopf.EdtDatei = new QLineEdit(parent);
    kopf.EdtDatei->setObjectName(QStringLiteral("EdtDatei"));
    kopf.EdtDatei->setMinimumWidth(420);
    kopf.BitBtnDurchsuchen = new QToolButton(parent);
    kopf.BitBtnDurchsuchen->setObjectName(QStringLiteral("BitBtnDurchsuchen"));
    kopf.BitBtnDurchsuchen->setText(Translate(durchsuchen));
    kopf.SBtnDateiInEditorLaden = new QToolButton(parent);
    kopf.SBtnDateiInEditorLaden->setObjectName(QStringLiteral("SBtnDateiInEditorLaden"));
    kopf.SBtnDateiInEditorLaden->setText(Translate(QStringLiteral("Datei bearbeiten")));
    zeile->addWidget(kopf.EdtDatei, 1);
    zeile->addWidget(kopf.BitBtnDurchsuchen);
    zeile->addWidget(kopf.SBtnDateiInEditorLaden);
    form->addRow(Translate(QStringLiteral("Datei:")), zeile);
    return form;
}
