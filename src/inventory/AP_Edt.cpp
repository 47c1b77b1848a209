#include "inventory/AP_Edt.h"

#include "base/Messages.h"
#include "inventory/DMDBBestand.h"
#include "inventory/LeitungRegeln.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFAP_Edt::TFAP_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("ANSCHLUSSPKT"), parent)
{
    setObjectName(QStringLiteral("FAP_Edt"));
    TDatensatz& r = Record();
    auto label = [](const char* text) { return new QLabel(Translate(QString::fromUtf8(text))); };
    // The grid has no form rows: each field is named for messages.
    auto feld = [this](const char* column, const char* caption) {
        TDBEdit* field = FeldEdit(column);
        field->SetCaption(Translate(QString::fromUtf8(caption)));
        return field;
    };

    auto* group = new QGroupBox(Translate(QStringLiteral("Anschlusspunkt")), ClientArea);
    group->setObjectName(QStringLiteral("GrpAnschlusspunkt"));
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(8);
    grid->addWidget(label("Name"), 0, 0);
    grid->addWidget(feld("NAME", "Name"), 0, 1);
    grid->addWidget(label("Kennung"), 0, 2);
    auto* kennung = feld("KENNUNG", "Kennung");
    kennung->setMaximumWidth(60);
    grid->addWidget(kennung, 0, 3, Qt::AlignLeft);
    grid->addWidget(label("historisch"), 1, 0);
    grid->addWidget(feld("NAME2", "historisch"), 1, 1);
    grid->addWidget(label("GK rechts"), 2, 0);
    grid->addWidget(feld("GKR", "GK rechts"), 2, 1);
    grid->addWidget(label("Herkunft"), 2, 2);
    grid->addWidget(FeldListe("IDGKHERKUNFT", "GKHERKUNFT"), 2, 3);
    grid->addWidget(label("GK hoch"), 3, 0);
    grid->addWidget(feld("GKH", "GK hoch"), 3, 1);
    grid->addWidget(label("Höhe"), 4, 0);
    grid->addWidget(feld("GKHOEHE", "Höhe"), 4, 1);
    grid->addWidget(label("Herkunft"), 4, 2);
    grid->addWidget(FeldListe("IDHOEHEHERKUNFT", "HOEHEHERKUNFT"), 4, 3);
    grid->addWidget(label("Baujahr"), 5, 0);
    grid->addWidget(feld("DBAUJAHR", "Baujahr"), 5, 1);
    grid->addWidget(label("Importgruppe"), 5, 2);
    grid->addWidget(feld("IDIMPGRUPPE", "Importgruppe"), 5, 3);
    grid->addWidget(label("Anmerkung"), 6, 0, Qt::AlignTop);
    auto* memo = Felder.Add(new TDBMemo(r, QStringLiteral("ANMERKUNG")));
    memo->SetCaption(Translate(QStringLiteral("Anmerkung")));
    memo->setMinimumHeight(60);
    grid->addWidget(memo, 6, 1, 1, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    resize(620, 330);
}

QMap<QString, QVariant> TFAP_Edt::NeuWerte() { return NeuerAnschlussPkt(); }

void TFAP_Edt::Geladen() { m_leitungId = DMBestand().LeitungId(); }

int TFAP_Edt::Speichern() { return SpeichereAnschlussPkt(Record(), m_leitungId); }
