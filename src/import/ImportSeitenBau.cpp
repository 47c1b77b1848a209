#include "import/ImportSeitenBau.h"

#include "base/Messages.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QDialog>
#include <QPushButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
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

TImportRahmen ImportRahmenBauen(QDialog* dialog, const QStringList& formate, const QString& durchsuchen,
                                const std::vector<TImportSeite>& seiten,
                                const std::function<QWidget*(const TImportSeite&)>& baueSeite, bool mitDateiinfo)
{
    TImportRahmen r;
    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    r.cmbFormat = new QComboBox(dialog);
    r.cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    for (const QString& f : formate)
        r.cmbFormat->addItem(Translate(f));
    form->addRow(Translate(QStringLiteral("Format:")), r.cmbFormat);
    auto* zeile = new QHBoxLayout;
    r.EdtDatei = new QLineEdit(dialog);
    r.EdtDatei->setObjectName(QStringLiteral("EdtDatei"));
    r.EdtDatei->setMinimumWidth(420);
    r.BitBtnDurchsuchen = new QToolButton(dialog);
    r.BitBtnDurchsuchen->setObjectName(QStringLiteral("BitBtnDurchsuchen"));
    r.BitBtnDurchsuchen->setText(Translate(durchsuchen));
    r.SBtnDateiInEditorLaden = new QToolButton(dialog);
    r.SBtnDateiInEditorLaden->setObjectName(QStringLiteral("SBtnDateiInEditorLaden"));
    r.SBtnDateiInEditorLaden->setText(Translate(QStringLiteral("Datei bearbeiten")));
    zeile->addWidget(r.EdtDatei, 1);
    zeile->addWidget(r.BitBtnDurchsuchen);
    zeile->addWidget(r.SBtnDateiInEditorLaden);
    form->addRow(Translate(QStringLiteral("Datei:")), zeile);
    layout->addLayout(form);

    r.Seiten = new QStackedWidget(dialog);
    r.Seiten->setObjectName(QStringLiteral("Seiten"));
    for (const TImportSeite& s : seiten)
        r.seiten[s.name] = r.Seiten->addWidget(baueSeite(s));
    layout->addWidget(r.Seiten, 1);

    r.LabHinweis = new QLabel(dialog);
    r.LabHinweis->setObjectName(QStringLiteral("LabHinweis"));
    r.LabHinweis->setWordWrap(true);
    layout->addWidget(r.LabHinweis);

    const auto knopf = [dialog](const char* name, const char* text) {
        auto* b = new QPushButton(Translate(QString::fromUtf8(text)), dialog);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* knoepfe = new QHBoxLayout;
    if (mitDateiinfo) {
        r.BitBtnErneutEinlesen = knopf("BitBtnErneutEinlesen", "Dateiinfo auslesen");
        knoepfe->addWidget(r.BitBtnErneutEinlesen);
    }
    r.BitBtnImport = knopf("BitBtnImport", "&Importieren");
    r.BitBtnEnde = knopf("BitBtnEnde", "&Beenden");
    knoepfe->addStretch(1);
    knoepfe->addWidget(r.BitBtnImport);
    knoepfe->addWidget(r.BitBtnEnde);
    layout->addLayout(knoepfe);
    return r;
}
