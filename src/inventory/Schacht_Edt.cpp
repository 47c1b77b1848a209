/*
 * Builds the manhole edit window's pages from fields bound to the record, and fills and saves them
 * through the base edit window. The constructor adds the pages built by SeiteSchacht and
 * SeiteBaudaten, adds a third page and hides it, and puts the SICAD button into the button row.
 * Bound fields come from FeldEdit, FeldListe or Felder.Add on the record returned by Record(). The
 * read-only main cover group is not bound: Hauptdeckel fills it from the cover query of the
 * inventory data module. NeuWerte supplies the start values of a new row, Geladen sets the cover
 * group and the helper buttons, and Speichern writes into the manholes query.
 */
#include "inventory/Schacht_Edt.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "db/TQuery.h"
#include "inventory/CadPunktKnopf.h"
#include "inventory/DMDBBestand.h"
#include "records/MoglicheWerte_Dlg.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A "J"/"N" column as a check box.
class TDBCheckJN : public QCheckBox, public TDBFeld {
public:
    // Holds a reference to the record, so the record must outlive the box. The object name is "cb"
    // plus the column, e.g. "cbKONUS".
    TDBCheckJN(TDatensatz& record, const QString& column, const QString& caption, QWidget* parent = nullptr)
        : QCheckBox(caption, parent), m_record(record), m_column(column)
    {
        setObjectName(QStringLiteral("cb") + column);
    }
    // Ticked only for an active record whose column, trimmed and uppercased, is "J". So " j "
    // ticks the box, while "N", an empty value or any other text leaves it unticked.
    void Load() override
    {
        setChecked(m_record.Active() && m_record.Text(m_column).trimmed().toUpper() == QLatin1String("J"));
    }
    // Writes only when the stored text would change. Column "N" and box ticked writes "J". Column
    // empty and box unticked writes nothing. Column "X" and box unticked writes "N", because the
    // column is not empty.
    void Store() override
    {
        if (!m_record.Active())
            return;
        const QString wert = isChecked() ? QStringLiteral("J") : QStringLiteral("N");
        // An empty column the user did not tick stays empty.
        if (m_record.Text(m_column).trimmed().toUpper() != wert &&
            (isChecked() || !m_record.Text(m_column).trimmed().isEmpty()))
            m_record.SetText(m_column, wert);
    }
    // Read-only is shown by disabling the box, so it can't be toggled while read-only.
    void SetReadOnly(bool readOnly) override { setEnabled(!readOnly); }
    QWidget* Widget() override { return this; }

private:
    // Bound record, held by reference and not owned.
    TDatensatz& m_record;
    QString m_column;
};

// The caption is translated, but the object name stays the name given, so the name is the same in
// every language.
QGroupBox* Gruppe(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(Translate(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

} // namespace

TFSchacht_Edt::TFSchacht_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("SCHACHT"), parent)
{
    setObjectName(QStringLiteral("FSchacht_Edt"));
    PageControl = new QTabWidget(ClientArea);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(SeiteSchacht(), Translate(QStringLiteral("Schacht")));
    PageControl->addTab(SeiteBaudaten(), Translate(QStringLiteral("Baudaten")));
    auto* sonder = new QWidget;
    sonder->setObjectName(QStringLiteral("TabSonderbauwerk"));
    PageControl->addTab(sonder, Translate(QStringLiteral("Sonderbauwerk")));
    // Index 2 is the page added just before, so the call relies on the order of the addTab calls.
    // The page stays in the tab widget but shows no tab.
    PageControl->setTabVisible(2, false);

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);

    BitBtnSICAD = new QPushButton(Translate(QStringLiteral("SICAD/SD Neuzeichnen")), this);
    BitBtnSICAD->setObjectName(QStringLiteral("BitBtnSICAD"));
    // Shown only when the option GrafikAnkopplung is 3. A click calls GisMenueAktivieren and does
    // not touch the record.
    BitBtnSICAD->setVisible(Options().GrafikAnkopplung == 3);
    connect(BitBtnSICAD, &QPushButton::clicked, this, [] { GisMenueAktivieren(); });
    // Relies on the window's own layout holding the button row as its second item; the button goes
    // to position 1 of that row. If that item is not a horizontal box layout, the button is
    // created but stays out of the row.
    if (auto* buttons = qobject_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(this->layout())->itemAt(1)->layout()))
        buttons->insertWidget(1, BitBtnSICAD);
}

// Lays out the page as a grid. Designations are at row 0, column 0, and the main point spans rows
// 0–1 in column 1. Type is at row 1, location at row 2, and the main cover at row 2, column 1.
// Sonstiges spans both columns in row 3, and row 4 takes the spare height.
QWidget* TFSchacht_Edt::SeiteSchacht()
{
    TDatensatz& r = Record();
    // Lookup boxes with their own SQL list. They are used where two boxes share one column of the
    // record.
    auto lookup = [&r](const char* column, const QString& sql) {
        return new TDBLookupComboBox(r, QString::fromLatin1(column), sql);
    };
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSchacht"));
    auto* grid = new QGridLayout(seite);

    auto* bezeichnung = Gruppe(seite, "GrpBezeichnung", QStringLiteral("Bezeichnung"));
    auto* b = new QFormLayout(bezeichnung);
    TDBEdit* bezeich = FeldEdit("BEZEICH");
    BezeichnungsFeld(bezeich, BestandArt::Schacht);
    AddFormRow(b, Translate(QStringLiteral("Schacht")), bezeich);
    AddFormRow(b, Translate(QStringLiteral("historisch")), FeldEdit("BEZEICH2"));
    AddFormRow(b, Translate(QStringLiteral("historisch 2")), FeldEdit("BEZEICH3"));
    AddFormRow(b, Translate(QStringLiteral("historisch 3")), FeldEdit("BEZEICH4"));
    grid->addWidget(bezeichnung, 0, 0);

    auto* punkt = Gruppe(seite, "GrpKoordinaten", QStringLiteral("Koordinaten Schachthauptpunkt"));
    auto* p = new QFormLayout(punkt);
    AddFormRow(p, Translate(QStringLiteral("GK hoch")), FeldEdit("GKH", 3), QStringLiteral("m"));
    AddFormRow(p, Translate(QStringLiteral("GK rechts")), FeldEdit("GKR", 3), QStringLiteral("m"));
    AddFormRow(p, Translate(QStringLiteral("Sohle")), FeldEdit("GKHOEHE", 3),
               QStringLiteral("müNN"));
    AddFormRow(p, Translate(QStringLiteral("Schachttiefe")), FeldEdit("TIEFE", 2),
               QStringLiteral("m"));
    AddFormRow(p, Translate(QStringLiteral("Herkunft Koordinaten")), FeldListe("IDGKHER", "GKHERKUNFT"));
    AddFormRow(p, Translate(QStringLiteral("Herkunft Höhe")), FeldListe("IDHOEHEHERSOHLE", "HOEHEHERKUNFT"));
    AddFormRow(p, Translate(QStringLiteral("Länge/DN")), FeldEdit("LANGE", 2),
               QStringLiteral("m"));
    AddFormRow(p, Translate(QStringLiteral("Breite")), FeldEdit("DURCHMESSER", 2),
               QStringLiteral("m"));
    grid->addWidget(punkt, 0, 1, 2, 1);

    auto* typ = Gruppe(seite, "GrpTyp", QStringLiteral("Typ"));
    auto* t = new QFormLayout(typ);
    AddFormRow(t, Translate(QStringLiteral("Funktion")), FeldListe("IDFUNKTION", "SCHACHTFUNKTION"));
    AddFormRow(t, Translate(QStringLiteral("Bauart")), FeldListe("IDBAUART", "SCHACHTBAUART"));
    // Material is bound twice to IDMATERIAL: once as the usual list box and once as a box with the
    // long list text. Koppeln couples the two. The layout gives the long box twice the width of
    // the short one.
    auto* material = FeldListe("IDMATERIAL", "MATERIAL");
    auto* materialLang = Felder.Add(lookup("IDMATERIAL", TDBLookupComboBox::ListSqlLang(QStringLiteral("MATERIAL"))));
    materialLang->setObjectName(QStringLiteral("cmbIDMATERIALLANG"));
    TDBLookupComboBox::Koppeln(material, materialLang);
    auto* mat = new QWidget(typ);
    auto* m = new QHBoxLayout(mat);
    m->setContentsMargins(0, 0, 0, 0);
    m->addWidget(material, 1);
    m->addWidget(materialLang, 2);
    t->addRow(Translate(QStringLiteral("Material")), mat);
    AddFormRow(t, Translate(QStringLiteral("Schmutzfänger")), FeldListe("IDSCHMUTZFANGER", "SCHMUTZFANGER"));
    AddFormRow(t, Translate(QStringLiteral("Baustatus")), FeldListe("IDBAUSTATUS", "BAUSTATUS"));
    grid->addWidget(typ, 1, 0);

    auto* lage = Gruppe(seite, "GrpLage", QStringLiteral("Lage"));
    auto* l = new QFormLayout(lage);
    AddFormRow(l, Translate(QStringLiteral("Ortslage")), FeldListe("IDORT", "ORTSLAGE"));
    // The street is also bound twice, to IDSTRASSE. One box lists streets by name, the other by
    // key (SCHLUESSEL). The key box is at least six characters wide, and the layout splits the
    // width 3 to 1 in favour of the name box.
    auto* strasse = Felder.Add(lookup("IDSTRASSE", QStringLiteral("SELECT ID, NAME, SCHLUESSEL FROM STRASSE ORDER BY NAME")));
    auto* strassenSchluessel =
        Felder.Add(lookup("IDSTRASSE", QStringLiteral("SELECT ID, SCHLUESSEL, NAME FROM STRASSE ORDER BY SCHLUESSEL")));
    strassenSchluessel->setObjectName(QStringLiteral("cmbIDSTRASSESCHLUESSEL"));
    strassenSchluessel->setMinimumContentsLength(6);
    TDBLookupComboBox::Koppeln(strasse, strassenSchluessel);
    auto* str = new QWidget(lage);
    auto* s = new QHBoxLayout(str);
    s->setContentsMargins(0, 0, 0, 0);
    s->addWidget(strasse, 3);
    s->addWidget(strassenSchluessel, 1);
    l->addRow(Translate(QStringLiteral("Straße")), str);
    AddFormRow(l, Translate(QStringLiteral("Lage im Verkehr")), FeldListe("IDLIV", "LIV"));
    grid->addWidget(lage, 2, 0);

    GrpHauptdeckel = Gruppe(seite, "GrpHauptdeckel", QStringLiteral("Hauptdeckel"));
    auto* d = new QFormLayout(GrpHauptdeckel);
    // The main cover's values are only shown. Each is a read-only line edit without focus, paired
    // in m_deckel with its column of the cover query so that Hauptdeckel can fill it. GKR, GKH and
    // GKHOEHE have the same names as the manhole's own columns, but here they are read from the
    // cover query.
    const std::pair<const char*, const char*> deckel[] = {
        {"GK rechts", "GKR"},
        {"GK hoch", "GKH"},
        {"Deckelhöhe", "GKHOEHE"},
        {"Herkunft Koordinaten", "GKHERKUNFT"},
        {"Herkunft Höhe", "HOEHEHERKUNFT"},
    };
    for (const auto& [caption, column] : deckel) {
        auto* e = new QLineEdit(GrpHauptdeckel);
        e->setObjectName(QStringLiteral("EdtDeckel") + QLatin1String(column));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setBackgroundRole(QPalette::Window);
        d->addRow(Translate(QString::fromUtf8(caption)), e);
        m_deckel.emplace_back(e, QString::fromLatin1(column));
    }
    grid->addWidget(GrpHauptdeckel, 2, 1);

    auto* sonstiges = Gruppe(seite, "GrpSonstiges", QStringLiteral("Sonstiges"));
    auto* so = new QGridLayout(sonstiges);
    EdtMarkierung = FeldEdit("MARKIERUNG");
    EdtMarkierung->SetCaption(Translate(QStringLiteral("Markierung")));
    BitBtnMoeglicheWerte = new QPushButton(Translate(QStringLiteral("mögliche Werte auflisten")), sonstiges);
    BitBtnMoeglicheWerte->setObjectName(QStringLiteral("BitBtnMoeglicheWerte"));
    connect(BitBtnMoeglicheWerte, &QPushButton::clicked, this, [this] { MoeglicheWerteClick(); });
    EdtBaujahr = FeldEdit("DBAUJAHR");
    EdtBaujahr->SetCaption(Translate(QStringLiteral("Baujahr")));
    // Wide enough for a date shaped like "00.00.00000", plus 16 pixels.
    EdtBaujahr->setMinimumWidth(EdtBaujahr->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    BitBtnBaujahr = new QPushButton(QStringLiteral("..."), sonstiges);
    BitBtnBaujahr->setObjectName(QStringLiteral("BitBtnBaujahr"));
    BitBtnBaujahr->setToolTip(Translate(QStringLiteral("Datum wählen")));
    BitBtnBaujahr->setFixedWidth(32);
    connect(BitBtnBaujahr, &QPushButton::clicked, this, [this] { BaujahrClick(); });
    auto* imp = FeldListe("IDIMPGRUPPE", "IMPGRUPPE");
    so->addWidget(new QLabel(Translate(QStringLiteral("Markierung")), sonstiges), 0, 0);
    so->addWidget(EdtMarkierung, 0, 1);
    so->addWidget(BitBtnMoeglicheWerte, 0, 2);
    so->addWidget(new QLabel(Translate(QStringLiteral("Baujahr")), sonstiges), 0, 3);
    so->addWidget(EdtBaujahr, 0, 4);
    so->addWidget(BitBtnBaujahr, 0, 5);
    so->addWidget(new QLabel(Translate(QStringLiteral("Erstellt durch")), sonstiges), 0, 6);
    so->addWidget(imp, 0, 7);
    so->setColumnStretch(1, 2);
    so->setColumnStretch(4, 1);
    so->setColumnStretch(7, 2);
    grid->addWidget(sonstiges, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return seite;
}

// Four groups in a 2 by 2 grid, with row 2 taking the spare height. The yes/no columns
// ABDECKPLATTE, UEGPLATTE, EINSTIEGHILFE and KONUS use TDBCheckJN and are registered through
// Felder like the other fields.
QWidget* TFSchacht_Edt::SeiteBaudaten()
{
    TDatensatz& r = Record();
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabBaudaten"));
    auto* grid = new QGridLayout(seite);

    auto* oberteil = Gruppe(seite, "GrpOberteil", QStringLiteral("Schachtoberteil"));
    auto* o = new QFormLayout(oberteil);
    AddFormRow(o, Translate(QStringLiteral("Material")), FeldListe("IDOBERTEILMATERIAL", "MATERIAL"));
    // Check boxes get an empty label, so they line up under the field column of the form.
    o->addRow(QString(), Felder.Add(new TDBCheckJN(r, QStringLiteral("ABDECKPLATTE"), Translate(QStringLiteral("Abdeckplatte")))));
    o->addRow(QString(), Felder.Add(new TDBCheckJN(r, QStringLiteral("UEGPLATTE"), Translate(QStringLiteral("Übergangsplatte")))));
    o->addRow(QString(), Felder.Add(new TDBCheckJN(r, QStringLiteral("EINSTIEGHILFE"), Translate(QStringLiteral("Einstiegshilfe")))));
    AddFormRow(o, Translate(QStringLiteral("Steigeisengänge")), FeldEdit("STEIGEISENGANGE"));
    grid->addWidget(oberteil, 0, 0);

    auto* konus = Gruppe(seite, "GrpKonus", QStringLiteral("Schachtkonus"));
    auto* k = new QFormLayout(konus);
    k->addRow(QString(), Felder.Add(new TDBCheckJN(r, QStringLiteral("KONUS"), Translate(QStringLiteral("Konus vorhanden")))));
    AddFormRow(k, Translate(QStringLiteral("Material")), FeldListe("IDKONUSMATERIAL", "MATERIAL"));
    AddFormRow(k, Translate(QStringLiteral("Innenschutz")), FeldListe("IDINNENSCHUTZ", "INNENSCHUTZ"));
    grid->addWidget(konus, 0, 1);

    auto* unterteil = Gruppe(seite, "GrpUnterteil", QStringLiteral("Schachtunterteil"));
    auto* u = new QFormLayout(unterteil);
    // The shapes of the lower part and of the channel both use the list SCHACHTBAUART, the same
    // list as Bauart on the first page.
    AddFormRow(u, Translate(QStringLiteral("Form")), FeldListe("IDUTEILFORM", "SCHACHTBAUART"));
    AddFormRow(u, Translate(QStringLiteral("Material")), FeldListe("IDUTEILMATERIAL", "MATERIAL"));
    AddFormRow(u, Translate(QStringLiteral("Durchmesser")), FeldEdit("UTEILDURCHM", 2),
               QStringLiteral("m"));
    AddFormRow(u, Translate(QStringLiteral("Höhe")), FeldEdit("UTEILHOHE", 2),
               QStringLiteral("m"));
    AddFormRow(u, Translate(QStringLiteral("Länge")), FeldEdit("UTEILLANGE", 2),
               QStringLiteral("m"));
    grid->addWidget(unterteil, 1, 0);

    auto* gerinne = Gruppe(seite, "GrpGerinne", QStringLiteral("Gerinne"));
    auto* g = new QFormLayout(gerinne);
    AddFormRow(g, Translate(QStringLiteral("Form")), FeldListe("IDGERINNEFORM", "SCHACHTBAUART"));
    AddFormRow(g, Translate(QStringLiteral("Material")), FeldListe("IDGERINNEMATERIAL", "MATERIAL"));
    AddFormRow(g, Translate(QStringLiteral("Schachtsohle")), FeldEdit("SOHLE", 3),
               QStringLiteral("müNN"));
    grid->addWidget(gerinne, 1, 1);
    grid->setRowStretch(2, 1);
    return seite;
}

// Start values of a new manhole: the eight lookup columns listed are set to 0, and IDIMPGRUPPE is
// set to 2. Columns not in the map are left to the base window.
QMap<QString, QVariant> TFSchacht_Edt::NeuWerte()
{
    QMap<QString, QVariant> werte;
    for (const char* column : {"IDBAUART", "IDFUNKTION", "IDGKHER", "IDLIV", "IDMATERIAL", "IDORT", "IDSCHMUTZFANGER",
                               "IDSTRASSE"})
        werte.insert(QString::fromLatin1(column), 0);
    werte.insert(QStringLiteral("IDIMPGRUPPE"), 2);
    return werte;
}

// The main cover is filled only for a manhole that is already stored. In mode VIEW, the marker
// list button and the date button are disabled; in every other mode they are enabled.
void TFSchacht_Edt::Geladen()
{
    Hauptdeckel(!Record().IsNew());
    const bool ansehen = Mode() == QLatin1String("VIEW");
    BitBtnMoeglicheWerte->setEnabled(!ansehen);
    BitBtnBaujahr->setEnabled(!ansehen);
}

// The cover row is used only when it belongs to this record. Example: record ID 57 with the cover
// query on a row whose IDSCHACHT is 57 fills the fields. An inactive or empty query, another
// IDSCHACHT, or zeigen false clears every field.
void TFSchacht_Edt::Hauptdeckel(bool zeigen)
{
    // The current cover of the manholes window; a new manhole has none yet.
    const TQuery& q = DMBestand().QryDeckel;
    const bool da = zeigen && q.Active() && !q.IsEmpty() &&
                    q.FieldByName(QStringLiteral("IDSCHACHT")).AsInteger() == Record().Id();
    for (const auto& [edit, column] : m_deckel) {
        QString text;
        if (da) {
            const TField f = q.FieldByName(column);
            // Float columns get three decimals, e.g. 104.5 shows as "104.500". A null float and
            // every other type show as trimmed text.
            text = f.DataType() == FieldType::Float && !f.IsNull() ? QString::number(f.AsFloat(), 'f', 3) : f.AsString().trimmed();
        }
        edit->setText(text);
    }
}

int TFSchacht_Edt::Speichern()
{
    // Saves into the manholes query QrySchacht of the inventory data module and returns what
    // SpeichernIn returns. The text is passed along as the message for saving a new manhole.
    return SpeichernIn(DMBestand().QrySchacht, QStringLiteral("Speichere neuen Schacht"));
}

// Init gets the window settings, "SCHACHT", the column MARKIERUNG and the current text. When Init
// returns false, no dialog is shown. A value picked is written to the marker field by the
// callback, which also moves the focus there.
void TFSchacht_Edt::MoeglicheWerteClick()
{
    TFMoglicheWerte_Dlg dlg(this);
    if (!dlg.Init(IniFiles().Fenster, QStringLiteral("SCHACHT"), 0, QStringLiteral("MARKIERUNG"), nullptr,
                  EdtMarkierung->text(), [this](const QString& wert) {
                      EdtMarkierung->setText(wert);
                      EdtMarkierung->setFocus();
                  }))
        return;
    dlg.exec();
}

// The calendar starts on the field's date when that text parses to a valid date. OK accepts, and
// so does the calendar's activated signal (Enter or a double click on a day). Only an accepted
// dialog writes the selected date back as text; Cancel leaves the field unchanged.
void TFSchacht_Edt::BaujahrClick()
{
    QDialog dlg(this);
    dlg.setWindowTitle(Translate(QStringLiteral("Baujahr")));
    auto* layout = new QVBoxLayout(&dlg);
    auto* kalender = new QCalendarWidget(&dlg);
    kalender->setGridVisible(true);
    const QDate vorher = TextToDateTime(EdtBaujahr->text()).date();
    if (vorher.isValid())
        kalender->setSelectedDate(vorher);
    layout->addWidget(kalender);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    connect(kalender, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    if (dlg.exec() == QDialog::Accepted)
        EdtBaujahr->setText(DateToText(kalender->selectedDate()));
}
