#include "inspection/Bericht_Edt.h"

#include "base/Messages.h"
#include "inspection/DMDBBefahrung.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

TFBericht_Edt::TFBericht_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("TVBERICHT"), parent)
{
    setObjectName(QStringLiteral("FBericht_Edt"));
    setWindowTitle(Translate(QStringLiteral("Bericht")));
    auto* bericht = new QGroupBox(Translate(QStringLiteral("Bericht")), ClientArea);
    auto* links = new QFormLayout(bericht);
    AddFormRow(links, Translate(QStringLiteral("Bericht")), FeldEdit("NAME"));
    AddFormRow(links, Translate(QStringLiteral("Kürzelliste")), FeldEdit("KLISTE"));
    AddFormRow(links, Translate(QStringLiteral("Datum")), FeldEdit("DATUM"));
    AddFormRow(links, Translate(QStringLiteral("Fahrzeug")), FeldEdit("FAHRZEUG"));
    AddFormRow(links, Translate(QStringLiteral("Objektart")), FeldEdit("BEFART"),
               Translate(QStringLiteral("0 Haltungen, 1 Leitungen")));
    AddFormRow(links, Translate(QStringLiteral("Auftraggeber")),
               Felder.Add(new TDBLookupComboBox(Record(), QStringLiteral("IDAUFTRAGGEBER"),
                                                TDBLookupComboBox::ListSql(QStringLiteral("ADRESSEN")))));
    AddFormRow(links, Translate(QStringLiteral("Auftragnehmer")),
               Felder.Add(new TDBLookupComboBox(Record(), QStringLiteral("IDAUFTRAGNEHMER"),
                                                TDBLookupComboBox::ListSql(QStringLiteral("ADRESSEN")))));
    AddFormRow(links, Translate(QStringLiteral("Importgruppe")), FeldListe("IDIMPGRUPPE", "IMPGRUPPE"));

    auto* angaben = new QGroupBox(Translate(QStringLiteral("Angaben")), ClientArea);
    auto* rechts = new QFormLayout(angaben);
    const auto memo = [this, rechts](const char* column, const char* caption) {
        auto* m = Felder.Add(new TDBMemo(Record(), QString::fromLatin1(column)));
        m->setMinimumHeight(54);
        m->SetCaption(Translate(QString::fromUtf8(caption)));
        rechts->addRow(Translate(QString::fromUtf8(caption)), m);
    };
    memo("GRUND", "Grund der Untersuchung");
    memo("DURCHGEFIN", "Durchgeführt in");
    memo("ANWESENDE", "Anwesende");
    AddFormRow(rechts, Translate(QStringLiteral("Fotopfad")), FeldEdit("FOTOPFAD"));

    auto* layout = new QHBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bericht, 1);
    layout->addWidget(angaben, 1);
    resize(820, 340);
}

QMap<QString, QVariant> TFBericht_Edt::NeuWerte()
{
    return {{QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime())},
            {QStringLiteral("KLISTE"), QStringLiteral("ATV")},
            {QStringLiteral("IDIMPGRUPPE"), 2},
            {QStringLiteral("IDAUFTRAGGEBER"), 0},
            {QStringLiteral("IDAUFTRAGNEHMER"), 0},
            {QStringLiteral("BEFART"), 0}};
}

int TFBericht_Edt::Speichern()
{
    return SpeichernIn(DMBefahrung().QryTVBericht, QStringLiteral("Speichere neuen Bericht"));
}
