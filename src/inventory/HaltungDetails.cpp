/*
 * Provides the read-only detail panel for the current section: three groups of labelled fields
 * (section data, outlet manhole, inlet manhole) and a table of the section's Stutzen, under a bar
 * that resizes the panel containing it. AddFeld records each field with its query, column and
 * number format in m_felder; ZeigeWerte fills fields from those records. Listeners on the outlet
 * and inlet queries refill their fields on every data event, while the section's fields and the
 * group titles change only through Aktualisieren. Anordnen rebuilds the layouts for side-by-side
 * or stacked arrangement without recreating any widget.
 */
#include "inventory/HaltungDetails.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/TQuery.h"
#include "inventory/DMDBBestand.h"
#include "records/QueryModel.h"
#include "records/SpaltenFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

// ------------------------------------------------------- TVerschiebeLeiste

TVerschiebeLeiste::TVerschiebeLeiste(QWidget* panel, QWidget* parent) : QFrame(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("PanVerschieben"));
    // A six-pixel bar with a vertical resize cursor.
    setFixedHeight(6);
    setCursor(Qt::SizeVerCursor);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Raised);
    setToolTip(Translate(QStringLiteral("Höhe der Zu/Abläufe verändern")));
}

void TVerschiebeLeiste::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a drag; other buttons go to QFrame. Global coordinates keep the
    // reference steady even if the bar moves with the panel.
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    m_ziehen = true;
    m_startY = int(event->globalPosition().y());
    m_startHoehe = m_panel->height();
    ShowStatus(Translate(QStringLiteral("Verschiebe Fenster ...")), 3);
}

void TVerschiebeLeiste::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_ziehen)
        return QFrame::mouseMoveEvent(event);
    // Dragging up makes the panel taller: start height 200, pressed at y 500, moved to 460 gives
    // 200 - (460 - 500) = 240. A height under MinimaleHoehe is ignored, so the panel stays at its
    // last allowed height.
    const int hoehe = m_startHoehe - (int(event->globalPosition().y()) - m_startY);
    if (hoehe >= MinimaleHoehe)
        m_panel->setFixedHeight(hoehe);
}

void TVerschiebeLeiste::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_ziehen)
        return QFrame::mouseReleaseEvent(event);
    m_ziehen = false;
    ShowStatus(QString(), 0);
}

// --------------------------------------------------------- THaltungDetails

namespace {

// A named group box without a layout; Anordnen gives it one.
QGroupBox* Gruppe(QWidget* parent, const char* name)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

} // namespace

THaltungDetails::THaltungDetails(QWidget* panel) : QWidget(panel)
{
    setObjectName(QStringLiteral("HaltungDetails"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar resizes panel, the widget passed in, not this detail widget.
    Leiste = new TVerschiebeLeiste(panel, this);
    layout->addWidget(Leiste);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the scroll area's size and scrolls when the panel is made too low for
    // it.
    m_scroll->setWidgetResizable(true);
    m_inhalt = new QWidget(m_scroll);
    m_scroll->setWidget(m_inhalt);
    layout->addWidget(m_scroll, 1);

    TDMBestand& b = DMBestand();
    PanHaltungsdaten = Gruppe(m_inhalt, "PanHaltungsdaten");
    PanSchachtablauf = Gruppe(m_inhalt, "PanSchachtablauf");
    PanSchachtzulauf = Gruppe(m_inhalt, "PanSchachtzulauf");
    PanStutzen = Gruppe(m_inhalt, "PanStutzen");
    PanStutzen->setTitle(Translate(QStringLiteral("Stutzen")));

    const QString m = QStringLiteral("m");
    const QString mm = QStringLiteral("mm");
    // Decimals of 0 or more show a number with that many places; -1 shows text, or a date when the
    // column has a date type.
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HGEFAELLE", QStringLiteral("Gefälle"), QStringLiteral("GEFAELLE"), 2,
            QStringLiteral("‰"));
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HSTRASSE", QStringLiteral("Straße"), QStringLiteral("STRASSE"), -1);
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HLANGEDECKEL", QStringLiteral("Länge Deckel"),
            QStringLiteral("LANGEDECKEL"), 3, m, QStringLiteral("Länge zwischen den Deckelmittelpunkten"));
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HKANALART", QStringLiteral("Kanalart"), QStringLiteral("KANALART"), -1);
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HMATERIAL", QStringLiteral("Material"), QStringLiteral("MATERIAL"), -1);
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HPROFIL", QStringLiteral("Profil"), QStringLiteral("PROFIL"), -1);
    // A second column makes one combined field shown as width / height.
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HDIMENSION", QStringLiteral("Dimension"), QStringLiteral("PROFILBREITE"),
            0, mm, QString(), QStringLiteral("PROFILHOEHE"));
    AddFeld(PanHaltungsdaten, b.QryHaltung, "HDBAUJAHR", QStringLiteral("Baujahr"), QStringLiteral("DBAUJAHR"), -1);

    // The height origin is spelt differently in the two queries.
    const std::pair<QGroupBox*, TQuery*> enden[] = {{PanSchachtablauf, &b.QryAblauf}, {PanSchachtzulauf, &b.QryZulauf}};
    for (const auto& [gruppe, query] : enden) {
        const bool ablauf = gruppe == PanSchachtablauf;
        // Object names get an A or Z prefix, as AGKR and ZGKR, so Wert can tell the two ends
        // apart. The temporary array lives until AddFeld has copied the name.
        const auto name = [ablauf](const char* feld) {
            return QByteArray(ablauf ? "A" : "Z").append(feld);
        };
        AddFeld(gruppe, *query, name("GKR").constData(), QStringLiteral("GK rechts"), QStringLiteral("GKR"), 3, m);
        AddFeld(gruppe, *query, name("GKH").constData(), QStringLiteral("GK hoch"), QStringLiteral("GKH"), 3, m);
        AddFeld(gruppe, *query, name("GKHOEHE").constData(), QStringLiteral("Höhe"), QStringLiteral("GKHOEHE"), 3, m);
        AddFeld(gruppe, *query, name("HOEHEHERKUNFT").constData(), QStringLiteral("Herkunft Höhe"),
                ablauf ? QStringLiteral("HOEHEHERKUNFT") : QStringLiteral("HOHEHERKUNFT"), -1);
        AddFeld(gruppe, *query, name("GKHERKUNFT").constData(), QStringLiteral("Herkunft GK"), QStringLiteral("GKHERKUNFT"), -1);
        AddFeld(gruppe, *query, name("KANALART").constData(), QStringLiteral("Kanalart"), QStringLiteral("KANALART"), -1);
        AddFeld(gruppe, *query, name("MATERIAL").constData(), QStringLiteral("Material"), QStringLiteral("MATERIAL"), -1);
        AddFeld(gruppe, *query, name("PROFILART").constData(), QStringLiteral("Profilart"), QStringLiteral("PROFILART"), -1);
        AddFeld(gruppe, *query, name("DIMENSION").constData(), QStringLiteral("Dimension"), QStringLiteral("PROFILBREITE"), 0, mm,
                QString(), QStringLiteral("PROFILHOEHE"));
    }

    auto* stutzen = new QVBoxLayout(PanStutzen);
    stutzen->setContentsMargins(4, 2, 4, 4);
    DBGStutzen = new QTableView(PanStutzen);
    DBGStutzen->setObjectName(QStringLiteral("DBGStutzen"));
    // The table is read-only and selects one whole row.
    DBGStutzen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGStutzen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGStutzen->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGStutzen->verticalHeader()->hide();
    DBGStutzen->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGStutzen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGStutzen->setMinimumWidth(150);
    stutzen->addWidget(DBGStutzen);
    // On every model reset the hiding, captions and column order are applied again, because a
    // reset rebuilds the header's sections.
    m_stutzen = new TQueryModel(b.QryStutzen, this);
    m_stutzen->BindView(DBGStutzen);
    connect(m_stutzen, &QAbstractItemModel::modelReset, this, [this] { StutzenSpalten(); });
    StutzenSpalten();

    // Each listener refreshes only the fields of its own query; the handle is kept for removal in
    // the destructor.
    for (TQuery* q : {&b.QryAblauf, &b.QryZulauf})
        m_listener.emplace_back(q, q->AddDataListener([this, q](TQuery::DataEvent) { ZeigeWerte(q); }));
    Anordnen();
    Aktualisieren();
}

THaltungDetails::~THaltungDetails()
{
    // The listeners capture this, so they must be removed before the widget is gone.
    for (const auto& [query, handle] : m_listener)
        query->RemoveDataListener(handle);
}

void THaltungDetails::AddFeld(QGroupBox* group, TQuery& query, const char* name, const QString& caption,
                              const QString& field, int decimals, const QString& unit, const QString& hint,
                              const QString& field2)
{
    // The unit stands with the caption, so that the fields stay narrow.
    auto* label = new QLabel(unit.isEmpty() ? Translate(caption) : Translate(caption) + QStringLiteral(" [") + unit +
                                                                      QLatin1Char(']'),
                             group);
    // Widgets are only created and recorded here; Anordnen places them and ZeigeWerte fills them.
    // The order of the AddFeld calls is the order of the fields in each group.
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(name));
    // Captions and values in the regular weight under the bold headings.
    QFont regular = group->font();
    regular.setBold(false);
    label->setFont(regular);
    edit->setFont(regular);
    edit->setReadOnly(true);
    // Click focus lets the text be selected while Tab skips the field.
    edit->setFocusPolicy(Qt::ClickFocus);
    // Wide enough for a Gauss-Krüger coordinate.
    const int breit = edit->fontMetrics().horizontalAdvance(QStringLiteral("5700000,000")) + 10;
    const bool datum = field == QLatin1String("DBAUJAHR");
    // Numbers and width/height pairs get the coordinate width, the construction date a date width,
    // other text 70 pixels.
    edit->setMinimumWidth(decimals >= 0 || !field2.isEmpty() ? breit
                          : datum ? edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 14
                                  : 70);
    // Numbers are right-aligned.
    if (decimals >= 0)
        edit->setAlignment(Qt::AlignRight);
    if (!hint.isEmpty()) {
        edit->setToolTip(Translate(hint));
        label->setToolTip(Translate(hint));
    }
    label->setBuddy(edit);
    m_felder.push_back({label, edit, &query, field, field2, decimals});
}

void THaltungDetails::SetUntereinander(bool untereinander)
{
    // Nothing is rebuilt when the arrangement does not change.
    if (untereinander == m_untereinander)
        return;
    m_untereinander = untereinander;
    Anordnen();
}

void THaltungDetails::Anordnen()
{
    // Side by side each panel is a column of three fields per row, each
    // caption above its field; one below the other each panel is a wide
    // strip of five fields per row with the captions beside them.
    const int proZeile = m_untereinander ? 5 : 3;
    // PanStutzen keeps its own layout; only the three field groups are rebuilt.
    for (QGroupBox* gruppe : {PanHaltungsdaten, PanSchachtablauf, PanSchachtzulauf}) {
        // A widget cannot take a new layout while it has one; deleting the layout leaves the
        // widgets as children of the group.
        delete gruppe->layout();
        auto* grid = new QGridLayout(gruppe);
        grid->setContentsMargins(6, 2, 6, 4);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(m_untereinander ? 3 : 0);
        int i = 0;
        for (const Feld& f : m_felder) {
            // Fields are picked by parent, in the order they were added.
            if (f.edit->parentWidget() != gruppe)
                continue;
            // With three per row, field i = 4 lands in row 1, column 1: side by side its caption
            // goes to grid row 2 and its field to row 3. Stacked, with five per row, it is row 0,
            // column 4, so caption column 8 and field column 9.
            const int zeile = i / proZeile;
            const int spalte = i % proZeile;
            if (m_untereinander) {
                grid->addWidget(f.label, zeile, spalte * 2);
                grid->addWidget(f.edit, zeile, spalte * 2 + 1);
            } else {
                grid->addWidget(f.label, zeile * 2, spalte);
                grid->addWidget(f.edit, zeile * 2 + 1, spalte);
            }
            ++i;
        }
        for (int c = 0; c < proZeile; ++c)
            grid->setColumnStretch(m_untereinander ? c * 2 + 1 : c, 1);
        // An empty last row takes the extra height, keeping the fields at the top.
        grid->setRowStretch(grid->rowCount(), 1);
    }
    delete m_inhalt->layout();
    auto* outer = new QHBoxLayout(m_inhalt);
    outer->setContentsMargins(2, 0, 2, 2);
    outer->setSpacing(4);
    // Stacked, the end groups come first, then the section data, with the Stutzen table at a 5:1
    // width on the right; side by side the widths are 3:3:3:2.
    if (m_untereinander) {
        auto* links = new QVBoxLayout;
        links->setSpacing(2);
        for (QGroupBox* gruppe : {PanSchachtablauf, PanSchachtzulauf, PanHaltungsdaten})
            links->addWidget(gruppe);
        links->addStretch(1);
        outer->addLayout(links, 5);
        outer->addWidget(PanStutzen, 1);
    } else {
        for (QGroupBox* gruppe : {PanHaltungsdaten, PanSchachtablauf, PanSchachtzulauf})
            outer->addWidget(gruppe, 3);
        outer->addWidget(PanStutzen, 2);
    }
}

void THaltungDetails::ZeigeWerte(const TQuery* query)
{
    for (const Feld& f : m_felder) {
        // A null query refreshes every field, a given one only its own.
        if (query && f.query != query)
            continue;
        const TQuery& q = *f.query;
        QString text;
        // A field is emptied when its query is closed, has no row or lacks the column.
        if (q.Active() && !q.IsEmpty() && q.HasField(f.field)) {
            const auto zahl = [&q, &f](const QString& name) {
                const TField v = q.FieldByName(name);
                // A null number gives empty text rather than a formatted zero.
                return v.IsNull() ? QString() : DisplayNumber(v.AsFloat(), f.decimals, true);
            };
            const TField v = q.FieldByName(f.field);
            if (!f.field2.isEmpty()) {
                const QString breite = zahl(f.field);
                const QString hoehe = zahl(f.field2);
                // The pair is shown when either part has a value, so a width without a height
                // appears as the width followed by " / ".
                if (!breite.isEmpty() || !hoehe.isEmpty())
                    text = breite + QStringLiteral(" / ") + hoehe;
            } else if (f.decimals >= 0) {
                text = zahl(f.field);
            } else if (v.DataType() == FieldType::DateTime || v.DataType() == FieldType::Date) {
                text = v.IsNull() ? QString() : DateToText(v.AsDateTime().date());
            } else {
                text = v.AsString().trimmed();
            }
        }
        f.edit->setText(text);
        // Keeps the start of a long value in view.
        f.edit->setCursorPosition(0);
    }
}

void THaltungDetails::Aktualisieren()
{
    // With no open section row the titles show only their captions.
    const TQuery& h = DMBestand().QryHaltung;
    const auto feld = [&h](const char* name) {
        return h.Active() && !h.IsEmpty() ? h.FieldByName(QString::fromLatin1(name)).AsString().trimmed() : QString();
    };
    PanHaltungsdaten->setTitle(Translate(QStringLiteral("Haltungsdaten")) + QLatin1Char(' ') + feld("BEZEICH"));
    PanSchachtablauf->setTitle(Translate(QStringLiteral("Schachtablauf")) + QLatin1Char(' ') + feld("SCHACHTOBEN"));
    PanSchachtzulauf->setTitle(Translate(QStringLiteral("Schachtzulauf")) + QLatin1Char(' ') + feld("SCHACHTUNTEN"));
    // Afterwards every field is refilled, not only those of the section query.
    ZeigeWerte(nullptr);
}

QString THaltungDetails::Wert(const QString& objectName) const
{
    // Looks up by object name, such as "AGKR"; an unknown name gives the same empty text as an
    // empty field.
    for (const Feld& f : m_felder) {
        if (f.edit->objectName() == objectName)
            return f.edit->text();
    }
    return QString();
}

void THaltungDetails::StutzenSpalten()
{
    // Only CALCPOS and EOS are shown; every other column is hidden and keeps its raw name as
    // caption.
    const TQueryModel& m = *m_stutzen;
    QStringList captions;
    // The distance in the form of a length.
    const TSpaltenFormat entfernung = SpaltenFormat(QStringLiteral("STUTZEN"), QStringLiteral("EOS"), QStringLiteral("F"),
                                                    QString(), false);
    // The same format drives the EOS cells and the EOS column title.
    m_stutzen->setColumnFormat(QStringLiteral("EOS"), entfernung);
    for (int i = 0; i < m.columnCount(); ++i) {
        const QString name = m.FieldName(i);
        const bool zeigen = name == QLatin1String("CALCPOS") || name == QLatin1String("EOS");
        captions << (name == QLatin1String("CALCPOS") ? Translate(QStringLiteral("Position"))
                     : name == QLatin1String("EOS")   ? SpaltenTitel(Translate(QStringLiteral("Entfernung")), entfernung)
                                                      : name);
        DBGStutzen->setColumnHidden(i, !zeigen);
    }
    m_stutzen->setCaptions(captions);
    const int pos = m.FieldIndex(QStringLiteral("CALCPOS"));
    const int eos = m.FieldIndex(QStringLiteral("EOS"));
    // Reordering and sizing happen only when both columns exist.
    if (pos >= 0 && eos >= 0) {
        // Position first, then the distance.
        QHeaderView* header = DBGStutzen->horizontalHeader();
        // moveSection works on visual positions, so each logical index is translated just before
        // its move, since the first move can shift the second column's position.
        header->moveSection(header->visualIndex(pos), 0);
        header->moveSection(header->visualIndex(eos), 1);
        // Resize modes take logical indices: the position column takes the spare width, the
        // distance its size hint plus 8 pixels.
        header->setSectionResizeMode(pos, QHeaderView::Stretch);
        header->resizeSection(eos, header->sectionSizeHint(eos) + 8);
    }
}
