#include "import/ImportSeitenBau.h"

#include "base/Messages.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Marks the controls whose value is an option of the run.
const char* const WertEigenschaft = "importWert";

} // namespace

QGroupBox* ImportOptionenBauen(const std::vector<TImportOption>& optionen, const QString& caption, QWidget* parent,
                               TImportControls& controls)
{
    auto* box = new QGroupBox(Translate(caption), parent);
    auto* form = new QFormLayout(box);
    for (const TImportOption& o : optionen) {
        QWidget* w = nullptr;
        switch (o.art) {
        case TImportOption::Art::Schalter:
        case TImportOption::Art::Kennzeichen: {
            auto* cb = new QCheckBox(Translate(o.caption), box);
            if (o.art == TImportOption::Art::Kennzeichen) {
                cb->setAttribute(Qt::WA_TransparentForMouseEvents);
                cb->setFocusPolicy(Qt::NoFocus);
            }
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
        case TImportOption::Art::Knopf: {
            auto* b = new QPushButton(Translate(o.caption), box);
            form->addRow(QString(), b);
            w = b;
            break;
        }
        }
        w->setObjectName(o.name);
        w->setProperty(WertEigenschaft, o.IstWert());
        controls[o.name] = w;
    }
    if (optionen.empty())
        form->addRow(new QLabel(Translate(QStringLiteral("Dieses Format hat keine Optionen.")), box));
    return box;
}

QWidget* ImportGruppenBauen(const std::vector<TImportOption>& optionen, QWidget* parent, TImportControls& controls)
{
    std::vector<std::pair<QString, std::vector<TImportOption>>> gruppen;
    const auto gruppeVon = [](const TImportOption& o) {
        if (!o.gruppe.isEmpty())
            return o.gruppe;
        const bool dateiinfo = o.art == TImportOption::Art::Anzeige || o.art == TImportOption::Art::Kennzeichen;
        return dateiinfo ? QStringLiteral("Dateiinfo") : QStringLiteral("Optionen");
    };
    for (const TImportOption& o : optionen) {
        const QString titel = gruppeVon(o);
        auto it = std::find_if(gruppen.begin(), gruppen.end(), [&](const auto& g) { return g.first == titel; });
        if (it == gruppen.end())
            it = gruppen.insert(gruppen.end(), {titel, {}});
        it->second.push_back(o);
    }
    if (std::none_of(gruppen.begin(), gruppen.end(), [](const auto& g) { return g.first == QLatin1String("Optionen"); }))
        gruppen.push_back({QStringLiteral("Optionen"), {}});
    auto* rahmen = new QWidget(parent);
    auto* grid = new QGridLayout(rahmen);
    grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < gruppen.size(); ++i) {
        QGroupBox* box = ImportOptionenBauen(gruppen[i].second, gruppen[i].first, rahmen, controls);
        grid->addWidget(box, int(i / 2), int(i % 2));
    }
    return rahmen;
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
        if (!w->property(WertEigenschaft).toBool())
            continue;
        if (auto* cb = qobject_cast<QCheckBox*>(w))
            werte[name] = cb->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* sp = qobject_cast<QSpinBox*>(w))
            werte[name] = QString::number(sp->value());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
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
