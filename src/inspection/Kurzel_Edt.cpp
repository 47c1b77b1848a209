#include "inspection/Kurzel_Edt.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "db/SqlFunctions.h"
#include "inspection/Kurzelliste.h"
#include "inventory/DMDBBestand.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const char* const Farben[] = {"schwarz", "grau", "rot", "magenta"};
const std::pair<const char*, const char*> Typen[] = {
    {"Haltungsschaden", "H"}, {"Schachtschaden", "S"}, {"sonstiges Kürzel", "SO"}, {"Steuertext", "ST"}};

QString Text(const TDatensatz& r, const char* column) { return r.Text(QString::fromLatin1(column)).trimmed(); }

} // namespace

QStringList SymbolMakros(const QString& folder)
{
    QDir dir(folder);
    QStringList files = dir.entryList(QDir::Files);
    files = files.filter(QRegularExpression(QStringLiteral("\\.MAC$"), QRegularExpression::CaseInsensitiveOption));
    files.sort(Qt::CaseInsensitive);
    return files;
}

TFKurzel_Edt::TFKurzel_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("KURZEL"), parent)
{
    setObjectName(QStringLiteral("FKurzel_Edt"));
    setWindowTitle(Translate(QStringLiteral("Kürzel")));
    auto* kurzel = new QGroupBox(Translate(QStringLiteral("Kürzel")), ClientArea);
    auto* k = new QFormLayout(kurzel);
    AddFormRow(k, Translate(QStringLiteral("Kürzel")), FeldEdit("KURZEL"));
    AddFormRow(k, Translate(QStringLiteral("gegen Fließrichtung")), FeldEdit("KURZELGEGEN"));
    auto* langtext = Felder.Add(new TDBMemo(Record(), QStringLiteral("LANGTEXT")));
    langtext->SetCaption(Translate(QStringLiteral("Langtext")));
    langtext->setMaximumHeight(60);
    k->addRow(Translate(QStringLiteral("Langtext")), langtext);
    cmbErwunscht = new QComboBox(kurzel);
    cmbErwunscht->setObjectName(QStringLiteral("cmbErwunscht"));
    cmbErwunscht->addItems({Translate(QStringLiteral("Ja")), Translate(QStringLiteral("Nein"))});
    k->addRow(Translate(QStringLiteral("erwünscht")), cmbErwunscht);
    cmbTyp = new QComboBox(kurzel);
    cmbTyp->setObjectName(QStringLiteral("cmbTyp"));
    for (const auto& [caption, code] : Typen)
        cmbTyp->addItem(Translate(QString::fromUtf8(caption)), QString::fromLatin1(code));
    k->addRow(Translate(QStringLiteral("Typ")), cmbTyp);
    AddFormRow(k, Translate(QStringLiteral("Funktion")), FeldEdit("FUNKTIONSTYP"));
    AddFormRow(k, Translate(QStringLiteral("A3")), FeldEdit("A3"), Translate(QStringLiteral("Strecken")));
    AddFormRow(k, Translate(QStringLiteral("Import")), FeldListe("IDIMPGRUPPE", "IMPGRUPPE"));

    auto* ausmass = new QGroupBox(Translate(QStringLiteral("Ausmaß")), ClientArea);
    auto* a = new QFormLayout(ausmass);
    for (const char* n : {"1", "2"}) {
        const QString suffix = QString::fromLatin1(n);
        const QByteArray p = "A2" + QByteArray(n);
        AddFormRow(a, Translate(suffix == QLatin1String("1") ? QStringLiteral("Ausmaß erlaubt")
                                                              : QStringLiteral("Ausmaß 2 erlaubt")),
                   FeldEdit(p.constData()), QStringLiteral("J/N"));
        AddFormRow(a, Translate(QStringLiteral("Minimum")), FeldEdit(QByteArray(p + "MIN").constData()));
        AddFormRow(a, Translate(QStringLiteral("Maximum")), FeldEdit(QByteArray(p + "MAX").constData()));
        AddFormRow(a, Translate(QStringLiteral("Einheit")), FeldEdit(QByteArray(p + "EINH").constData()));
        AddFormRow(a, Translate(QStringLiteral("Format")), FeldEdit(QByteArray(p + "FORMAT").constData()));
    }

    auto* bewertung = new QGroupBox(Translate(QStringLiteral("Bewertung")), ClientArea);
    auto* b = new QFormLayout(bewertung);
    AddFormRow(b, Translate(QStringLiteral("Grundpunkte")), FeldEdit("GRUNDPUNKTE"));
    AddFormRow(b, Translate(QStringLiteral("A21 Gruppe")), FeldEdit("A21GRUPPE"));
    AddFormRow(b, Translate(QStringLiteral("Standsicherheit")), FeldEdit("SICHERHEIT"), QStringLiteral("J/N"));
    AddFormRow(b, Translate(QStringLiteral("Umweltbelastung")), FeldEdit("UMWELT"), QStringLiteral("J/N"));
    AddFormRow(b, Translate(QStringLiteral("Funktionsfähigkeit")), FeldEdit("FUNKTION"), QStringLiteral("J/N"));

    const QString folder = Options().EdtMegaCADBefSymbolPfad;
    GrpSymbol = new QGroupBox(Translate(QStringLiteral("Symbole aus: ")) + folder, ClientArea);
    GrpSymbol->setObjectName(QStringLiteral("GrpSymbol"));
    auto* s = new QFormLayout(GrpSymbol);
    cmbSymbol = new QComboBox(GrpSymbol);
    cmbSymbol->setObjectName(QStringLiteral("cmbSymbol"));
    cmbSymbol->addItem(Translate(QStringLiteral("kein Symbol")));
    cmbSymbol->addItems(SymbolMakros(folder));
    s->addRow(Translate(QStringLiteral("Symbol")), cmbSymbol);
    cmbFarbe = new QComboBox(GrpSymbol);
    cmbFarbe->setObjectName(QStringLiteral("cmbFarbe"));
    for (const char* f : Farben)
        cmbFarbe->addItem(Translate(QString::fromLatin1(f)), QString::fromLatin1(f).left(2).toUpper());
    s->addRow(Translate(QStringLiteral("Farbe")), cmbFarbe);
    AddFormRow(s, Translate(QStringLiteral("Symbol im Schadenplan ")), FeldEdit("IMSCHADENPLAN"), QStringLiteral("J/N"));
    AddFormRow(s, Translate(QStringLiteral("Symbol im Stutzenplan ")), FeldEdit("IMSTUTZENPLAN"), QStringLiteral("J/N"));

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(bewertung);
    rechts->addWidget(GrpSymbol);
    auto* layout = new QHBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kurzel, 3);
    layout->addWidget(ausmass, 2);
    layout->addLayout(rechts, 2);
    resize(980, 420);
}

void TFKurzel_Edt::Geladen()
{
    const TDatensatz& r = Record();
    const QString symbol = Text(r, "MCMAKRO");
    const int s = symbol.isEmpty() ? 0 : cmbSymbol->findText(symbol, Qt::MatchFixedString);
    cmbSymbol->setCurrentIndex(s < 0 ? 0 : s);
    cmbErwunscht->setCurrentIndex(Text(r, "ERWUNSCHT").compare(QLatin1String("J"), Qt::CaseInsensitive) == 0 ? 0 : 1);
    const int f = cmbFarbe->findData(Text(r, "FARBE").toUpper());
    cmbFarbe->setCurrentIndex(f < 0 ? 0 : f);
    const int t = cmbTyp->findData(Text(r, "GRUPPENTYP").toUpper());
    cmbTyp->setCurrentIndex(t < 0 ? 0 : t);
    const bool readOnly = Mode() == QLatin1String("VIEW");
    for (QComboBox* c : {cmbSymbol, cmbErwunscht, cmbFarbe, cmbTyp})
        c->setEnabled(!readOnly);
}

void TFKurzel_Edt::FelderUebernehmen()
{
    TFDatensatzEdt::FelderUebernehmen();
    TDatensatz& r = Record();
    r.SetValue(QStringLiteral("ERWUNSCHT"), cmbErwunscht->currentIndex() == 0 ? QStringLiteral("J") : QStringLiteral("N"));
    r.SetValue(QStringLiteral("FARBE"), cmbFarbe->currentData().toString());
    r.SetValue(QStringLiteral("GRUPPENTYP"), cmbTyp->currentData().toString());
    r.SetValue(QStringLiteral("MCMAKRO"), cmbSymbol->currentIndex() == 0 ? QString() : cmbSymbol->currentText());
}

QMap<QString, QVariant> TFKurzel_Edt::NeuWerte()
{
    return {{QStringLiteral("IDIMPGRUPPE"), 2}, {QStringLiteral("ERWUNSCHT"), QStringLiteral("J")},
            {QStringLiteral("A21"), QStringLiteral("N")},  {QStringLiteral("A22"), QStringLiteral("N")},
            {QStringLiteral("FARBE"), QStringLiteral("SC")}, {QStringLiteral("GRUPPENTYP"), QStringLiteral("H")}};
}

int TFKurzel_Edt::Speichern()
{
    return SpeichernIn(QryKurzel(), QStringLiteral("Speichere neues Kürzel"));
}
