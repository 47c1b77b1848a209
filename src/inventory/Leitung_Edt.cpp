/*
 * Builds the edit window of one house-lateral record on table LEITUNG. A "Leitung" group holds
 * text fields with their unit labels and a note, and a "Verknüpfung" group holds lookup choices
 * whose lists come from SQL. All fields are bound to the base window's Record(). New records get
 * their starting values from NeueLeitung for the data module's current section, and saving is
 * handed to SpeichereLeitung, whose result is returned.
 */
#include "inventory/Leitung_Edt.h"

#include "base/Messages.h"
#include "inventory/DMDBBestand.h"
#include "inventory/LeitungRegeln.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TFLeitung_Edt::TFLeitung_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("LEITUNG"), parent)
{
    setObjectName(QStringLiteral("FLeitung_Edt"));
    // Record() is taken by reference and captured by reference, so every field built below is
    // bound to the one record the base window edits.
    TDatensatz& r = Record();
    auto lookup = [this, &r](const char* column, const QString& sql) {
        // What Felder.Add returns is passed straight to the layout, so a lookup is registered with
        // the window and placed in one expression.
        return Felder.Add(new TDBLookupComboBox(r, QString::fromLatin1(column), sql));
    };
    auto label = [](const QString& text) { return new QLabel(Translate(text)); };
    // The grid has no form rows: each field is named for messages.
    auto feld = [this](const char* column, const QString& caption) {
        TDBEdit* field = FeldEdit(column);
        field->SetCaption(Translate(caption));
        return field;
    };
    // Unit labels are not passed through Translate; fromUtf8 keeps non-ASCII unit text intact.
    auto unit = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };

    auto* leitung = new QGroupBox(Translate(QStringLiteral("Leitung")), ClientArea);
    leitung->setObjectName(QStringLiteral("GrpLeitung"));
    auto* grid = new QGridLayout(leitung);
    grid->setHorizontalSpacing(8);
    grid->addWidget(label(QStringLiteral("Name")), 0, 0);
    TDBEdit* name = feld("NAME", QStringLiteral("Name"));
    BezeichnungsFeld(name, BestandArt::Leitung);
    grid->addWidget(name, 0, 1);
    grid->addWidget(label(QStringLiteral("AP")), 1, 0);
    grid->addWidget(feld("VON", QStringLiteral("AP")), 1, 1);
    grid->addWidget(label(QStringLiteral("Sohlhöhe")), 1, 2);
    // The caption differs from the grid label ("Sohlhöhe AP" against "Sohlhöhe"), so messages
    // naming this field can be told apart from those for SOHLEBIS.
    grid->addWidget(feld("SOHLEVON", QStringLiteral("Sohlhöhe AP")), 1, 3);
    grid->addWidget(unit("m"), 1, 4);
    grid->addWidget(label(QStringLiteral("Haltung")), 2, 0);
    grid->addWidget(feld("BIS", QStringLiteral("Haltung")), 2, 1);
    grid->addWidget(label(QStringLiteral("Sohlhöhe")), 2, 2);
    grid->addWidget(feld("SOHLEBIS", QStringLiteral("Sohlhöhe Haltung")), 2, 3);
    grid->addWidget(unit("m"), 2, 4);
    grid->addWidget(label(QStringLiteral("DN")), 3, 0);
    // Column 4 of this row is taken by the unit of the length, so the diameter's "mm" shares cell
    // 3,1 with its edit; stretch 1 gives the edit the spare width.
    auto* dn = new QHBoxLayout;
    dn->addWidget(feld("DN", QStringLiteral("DN")), 1);
    dn->addWidget(unit("mm"));
    grid->addLayout(dn, 3, 1);
    grid->addWidget(label(QStringLiteral("Länge")), 3, 2);
    grid->addWidget(feld("LANGE", QStringLiteral("Länge")), 3, 3);
    grid->addWidget(unit("m"), 3, 4);
    grid->addWidget(label(QStringLiteral("Baujahr")), 4, 0);
    grid->addWidget(feld("DBAUJAHR", QStringLiteral("Baujahr")), 4, 1);
    // The label is top-aligned because the memo beside it is at least 70 pixels high.
    grid->addWidget(label(QStringLiteral("Anmerkung")), 5, 0, Qt::AlignTop);
    auto* memo = Felder.Add(new TDBMemo(r, QStringLiteral("ANMERKUNG")));
    memo->SetCaption(Translate(QStringLiteral("Anmerkung")));
    memo->setMinimumHeight(70);
    // The memo spans columns 1 to 4 of row 5, under both the values and their units.
    grid->addWidget(memo, 5, 1, 1, 4);
    // Spare width goes 3:2 to the two value columns, and spare height only to the note row.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(5, 1);

    auto* links = new QGroupBox(Translate(QStringLiteral("Verknüpfung")), ClientArea);
    links->setObjectName(QStringLiteral("GrpVerknuepfung"));
    auto* form = new QFormLayout(links);
    form->addRow(Translate(QStringLiteral("Abwasserart")),
                 lookup("IDABWASSERART", TDBLookupComboBox::ListSql(QStringLiteral("ABWASSERART"))));
    form->addRow(Translate(QStringLiteral("Baustatus")),
                 lookup("IDBAUSTATUS", TDBLookupComboBox::ListSql(QStringLiteral("BAUSTATUS"))));
    form->addRow(Translate(QStringLiteral("Haltung")),
                 lookup("IDHALTUNG", QStringLiteral("SELECT ID, BEZEICH FROM HALTUNG ORDER BY BEZEICH")));
    form->addRow(Translate(QStringLiteral("Sohle AP")),
                 lookup("IDHOEHERSOHLEVON", TDBLookupComboBox::ListSql(QStringLiteral("HOEHEHERKUNFT"))));
    form->addRow(Translate(QStringLiteral("Sohle Haltung")),
                 lookup("IDHOEHERSOHLEBIS", TDBLookupComboBox::ListSql(QStringLiteral("HOEHEHERKUNFT"))));
    form->addRow(Translate(QStringLiteral("Material")),
                 lookup("IDMATERIAL", TDBLookupComboBox::ListSql(QStringLiteral("MATERIAL"))));
    form->addRow(Translate(QStringLiteral("AP")),
                 lookup("IDANSCHLUSSPKT", QStringLiteral("SELECT ID, NAME FROM ANSCHLUSSPKT ORDER BY NAME")));
    form->addRow(Translate(QStringLiteral("Importgruppe")),
                 FeldListe("IDIMPGRUPPE", "IMPGRUPPE"));

    // The two groups sit side by side in ClientArea, sharing its width 3:2.
    auto* layout = new QHBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leitung, 3);
    layout->addWidget(links, 2);
    resize(860, 330);
}

// The new lateral's defaults come from NeueLeitung with the current section's ID from the
// inventory data module.
QMap<QString, QVariant> TFLeitung_Edt::NeuWerte() { return NeueLeitung(DMBestand().HaltungId()); }

// The int from SpeichereLeitung is returned unchanged as the window's save result.
int TFLeitung_Edt::Speichern() { return SpeichereLeitung(Record()); }
