/*
 * Builds a module's edit window from a list of field descriptions and connects the module's hooks
 * to the framework's edit window. The hooks are the default values of a new record, a check after
 * the fields are taken over, and saving through the list query. Each field goes into one of three
 * form layouts according to its kind. It is also stored under its upper-cased column name so that
 * Feld can find it.
 */
#include "modules/ModulEdt.h"

#include "base/Messages.h"
#include "db/SqlFunctions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// For example, ModulListe("SPLGEBIET") gives "SELECT ID, NAME FROM SPLGEBIET ORDER BY NAME".
QString ModulListe(const char* table, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return QStringLiteral("SELECT ID, ") + c + QStringLiteral(" FROM ") + QString::fromLatin1(table) +
           QStringLiteral(" ORDER BY ") + c;
}

TFModulEdt::TFModulEdt(const QString& table, const char* objectName, const std::vector<TModulFeld>& felder,
                       QWidget* parent)
    : TFDatensatzEdt(table, parent)
{
    setObjectName(QString::fromLatin1(objectName));
    auto* links = new QFormLayout;
    auto* rechts = new QFormLayout;
    auto* unten = new QFormLayout;
    for (QFormLayout* f : {links, rechts, unten}) {
        f->setLabelAlignment(Qt::AlignRight);
        f->setVerticalSpacing(4);
    }
    for (const TModulFeld& f : felder) {
        const QString caption = Translate(QString::fromUtf8(f.caption));
        const QString column = QString::fromLatin1(f.column);
        QWidget* w = nullptr;
        // memo is tested first, so a field that has both memo and liste set becomes a memo.
        if (f.memo) {
            auto* memo = Felder.Add(new TDBMemo(Record(), column));
            memo->SetCaption(caption);
            memo->setFixedHeight(60);
            unten->addRow(caption + QLatin1Char(':'), memo);
            w = memo;
        } else if (!f.liste.isEmpty()) {
            auto* liste = Felder.Add(new TDBLookupComboBox(Record(), column, f.liste));
            liste->SetCaption(caption);
            liste->setMinimumWidth(170);
            rechts->addRow(caption + QLatin1Char(':'), liste);
            w = liste;
        } else {
            TDBEdit* edit = FeldEdit(f.column);
            edit->SetCaption(caption);
            edit->setMinimumWidth(150);
            links->addRow(caption + QLatin1Char(':'), edit);
            w = edit;
        }
        w->setObjectName(QStringLiteral("Edt") + column);
        // The keys are upper-cased, so Feld finds a column whatever its case. A column listed
        // twice keeps only its last widget in the map.
        m_felder.insert(column.toUpper(), w);
    }
    auto* spalten = new QHBoxLayout;
    spalten->setSpacing(18);
    spalten->addLayout(links, 1);
    // The right column is added only when it has rows; otherwise the left column takes the whole
    // width.
    if (rechts->rowCount() > 0)
        spalten->addLayout(rechts, 1);
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(spalten);
    layout->addLayout(unten);
    layout->addStretch(1);
}

QWidget* TFModulEdt::Feld(const QString& column) const { return m_felder.value(column.toUpper()); }

QMap<QString, QVariant> TFModulEdt::NeuWerte()
{
    // IDIMPGRUPPE 2 is inserted first, so any value from Neu, including its own IDIMPGRUPPE,
    // replaces it.
    QMap<QString, QVariant> werte{{QStringLiteral("IDIMPGRUPPE"), 2}};
    if (Neu) {
        const QMap<QString, QVariant> eigene = Neu();
        for (auto it = eigene.begin(); it != eigene.end(); ++it)
            werte.insert(it.key(), it.value());
    }
    return werte;
}

void TFModulEdt::FelderUebernehmen()
{
    // The base class takes over the fields first, so Pruefen sees the values as entered. If
    // Pruefen throws, that refuses the record.
    TFDatensatzEdt::FelderUebernehmen();
    if (Pruefen)
        Pruefen(*this);
}

int TFModulEdt::Speichern()
{
    // With a list query, SpeichernIn does the saving. Without one, the status text is shown around
    // Post, and Post's ID is returned.
    if (Liste)
        return SpeichernIn(*Liste, StatusNeu);
    ShowStatus(Translate(Record().IsNew() ? StatusNeu : QStringLiteral("Speichere Änderungen")), 3);
    const int id = Record().Post();
    ShowStatus(QString(), 0);
    return id;
}
