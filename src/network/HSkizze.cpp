/*
 * Shows a sketch of the current sewer section (Haltung in DMBestand): the two manholes with their
 * names, a flow arrow, the pipe in the colour and dash of its channel kind, and the junction
 * markers (Stutzen) placed along it. Inlet and outlet rays can be shown too. SkizzenDatenLesen
 * copies what the sketch needs from QryHaltung, QryStutzen and the ABLAUF/ZULAUF tables into a
 * TSkizzenDaten. TFHSkizze::Aktualisieren stores that copy in m_daten and repaints, and
 * TSkizzenFlaeche paints only from m_daten. Data listeners on the two queries refresh the labels
 * and the sketch. The shared m_zeichnet flag stops a refresh from starting while a paint is
 * running. The window also offers junction navigation, editing and bulk deletion, printing, and
 * settings kept per module window, and RegisterHSkizze hooks it into the module manager.
 */
#include "network/HSkizze.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inventory/DMDBBestand.h"
#include "inventory/NetzAufrufe.h"
#include "inventory/Stutzen_Edt.h"
#include "records/BrowseLogic.h"
#include "records/DetailGrid.h"
#include "records/ModulNummern.h"
#include "records/ModulVerwaltung.h"
#include "records/StdGridWin.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The module number of this window. It names the settings section and is used both for registering
// the window kind and for reporting the window as destroyed.
constexpr int Modulnummer = 27;
// Fixed rectangles in drawing-area pixels for the manhole name boxes and the flow arrow.
// Fliesspfeil is also the hit area for its tooltip.
constexpr QRect NameOben{72, 20, 97, 27};
constexpr QRect NameUnten{371, 20, 97, 27};
constexpr QRect Fliesspfeil{217, 19, 116, 28};

// All settings keys of this window, and the junction grid layout, live in this section.
QString Section() { return GetUniqueWindowname(Modulnummer); }

// Returns the trimmed text of a field, so " SO12 " becomes "SO12". A query without that field
// gives an empty string instead of an error.
QString Feld(const TQuery& q, const char* name)
{
    const QString field = QString::fromLatin1(name);
    return q.HasField(field) ? q.FieldByName(field).AsString().trimmed() : QString();
}

// Returns 0 both for a missing field and for NULL. Callers treat 0 as "none", for example Strahlen
// skips manhole 0.
int IdFeld(const TQuery& q, const char* name)
{
    const QString field = QString::fromLatin1(name);
    return q.HasField(field) && !q.FieldByName(field).IsNull() ? int(q.FieldByName(field).AsInteger()) : 0;
}

bool HatDatensatz(const TQuery& q) { return q.Active() && !q.IsEmpty(); }

// The rays of the inlets (outlets) of the manhole around the centre.
void Strahlen(std::vector<QLine>& lines, const QString& table, int schacht, const QPoint& mitte)
{
    // With no manhole id there is nothing to query, so the vector stays as it is.
    if (schacht == 0)
        return;
    TQuery q;
    // The table name is put into the SQL text; it is called only with the constants ABLAUF and
    // ZULAUF. Rows come in NR order, one ray per row, built by HSkizze::Strahl from the centre and
    // HALTUNGSWINKEL.
    q.SetSqlText(QStringLiteral("SELECT HALTUNGSWINKEL FROM ") + table + QStringLiteral(" WHERE IDSchacht = ? ORDER BY NR"));
    q.SetParams({schacht});
    q.Open();
    // Rays are appended without clearing, so the caller can collect both manholes into one vector.
    for (; !q.Eof(); q.Next())
        lines.push_back(HSkizze::Strahl(mitte, q.Fields(0).AsFloat()));
}

QColor Farbe(const HSkizze::RohrStil& stil) { return QColor(stil.rot, stil.gruen, stil.blau); }

// Durchgezogen, and any value not listed, is drawn as a solid line.
Qt::PenStyle Strich(HSkizze::Linie linie)
{
    switch (linie) {
    case HSkizze::Linie::StrichPunkt: return Qt::DashDotLine;
    case HSkizze::Linie::Gestrichelt: return Qt::DashLine;
    case HSkizze::Linie::StrichPunktPunkt: return Qt::DashDotDotLine;
    case HSkizze::Linie::Durchgezogen: break;
    }
    return Qt::SolidLine;
}

// A sunken panel label at least 120 px wide, used for each line of pipe data under the sketch.
QLabel* InfoFeld(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(120);
    return label;
}

void Fehler(const AppError& e) { ShowInfo(Translate(QStringLiteral("Fehler: ")) + e.message()); }

} // namespace

TSkizzenDaten SkizzenDatenLesen()
{
    TSkizzenDaten d;
    const TQuery& h = DMBestand().QryHaltung;
    // With no current section, the result is the default TSkizzenDaten, and the sketch shows empty
    // boxes and no markers.
    if (!HatDatensatz(h))
        return d;
    d.haltung = Feld(h, "BEZEICH");
    d.schachtOben = Feld(h, "SCHACHTOBEN");
    d.schachtUnten = Feld(h, "SCHACHTUNTEN");
    d.idKanalart = IdFeld(h, "IDKANALART");
    // A missing length field gives 0, and paintEvent then draws no junction markers at all.
    d.laenge = h.HasField(QStringLiteral("LANGEDECKEL")) ? h.FieldByName(QStringLiteral("LANGEDECKEL")).AsFloat() : 0;
    const TQuery& s = DMBestand().QryStutzen;
    if (HatDatensatz(s)) {
        // The column positions are looked up once. Every row is then read by index through
        // Value(row, col) instead of walking the query's cursor.
        const int id = s.FieldIndex(QStringLiteral("ID"));
        const int eos = s.FieldIndex(QStringLiteral("EOS"));
        const int pos = s.FieldIndex(QStringLiteral("POS"));
        for (int row = 0; row < s.RecordCount(); ++row)
            d.stutzen.push_back({s.Value(row, id).toInt(), s.Value(row, eos).toDouble(), s.Value(row, pos).toInt()});
        // The id of the junction under the cursor; paintEvent draws that marker in red.
        d.aktuellerStutzen = IdFeld(s, "ID");
    }
    // Inlets and outlets of both manholes go into the same two vectors. Each manhole's rays start
    // from the centre of its own circle, so four small queries run for each refresh.
    const int oben = IdFeld(h, "IDSCHO");
    const int unten = IdFeld(h, "IDSCHU");
    Strahlen(d.ablaeufe, QStringLiteral("ABLAUF"), oben, HSkizze::Mitte(HSkizze::SchachtOben));
    Strahlen(d.zulaeufe, QStringLiteral("ZULAUF"), oben, HSkizze::Mitte(HSkizze::SchachtOben));
    Strahlen(d.ablaeufe, QStringLiteral("ABLAUF"), unten, HSkizze::Mitte(HSkizze::SchachtUnten));
    Strahlen(d.zulaeufe, QStringLiteral("ZULAUF"), unten, HSkizze::Mitte(HSkizze::SchachtUnten));
    return d;
}

// ------------------------------------------------------------ drawing area

TSkizzenFlaeche::TSkizzenFlaeche(TFHSkizze* skizze) : QWidget(nullptr), m_skizze(skizze)
{
    // The fixed size matches the fixed drawing coordinates, so the scroll area scrolls rather than
    // scaling the sketch.
    setObjectName(QStringLiteral("Flaeche"));
    setFixedSize(HSkizze::Zeichenflaeche.size());
    // Mouse tracking makes mouseMoveEvent arrive without a button pressed, which the distance
    // label needs.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TSkizzenFlaeche::paintEvent(QPaintEvent*)
{
    // m_zeichnet is shared with TFHSkizze. While it is set, Aktualisieren and the junction
    // listener do nothing, so a data event raised while painting cannot reload m_daten under the
    // painter. Ende clears the flag again on every exit, including an exception.
    if (m_skizze->m_zeichnet)
        return;
    m_skizze->m_zeichnet = true;
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{m_skizze->m_zeichnet};

    const TSkizzenDaten& d = m_skizze->m_daten;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.drawText(17, 86, 60, 16, Qt::AlignLeft, Translate(QStringLiteral("Zulauf")));
    p.drawText(493, 86, 60, 16, Qt::AlignLeft, Translate(QStringLiteral("Ablauf")));
    // Each manhole name is centred in its framed box: the upper one at the left, the lower one at
    // the right.
    for (const auto& [box, name] : {std::pair{NameOben, d.schachtOben}, std::pair{NameUnten, d.schachtUnten}}) {
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, name);
    }
    p.drawRect(Fliesspfeil);
    // For Fliesspfeil, center().y() is (19 + 46) / 2 = 32. The shaft runs from x 229 to 320, 12 px
    // inside each side, and the head's two strokes go back 8 px and 5 px up and down from the
    // right end.
    const int pfeilY = Fliesspfeil.center().y();
    p.drawLine(Fliesspfeil.left() + 12, pfeilY, Fliesspfeil.right() - 12, pfeilY);
    p.drawLine(Fliesspfeil.right() - 12, pfeilY, Fliesspfeil.right() - 20, pfeilY - 5);
    p.drawLine(Fliesspfeil.right() - 12, pfeilY, Fliesspfeil.right() - 20, pfeilY + 5);

    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    // Each manhole is a grey circle with a second circle 12 px inside it.
    for (const QRect& kreis : {HSkizze::SchachtOben, HSkizze::SchachtUnten}) {
        p.drawEllipse(kreis);
        p.drawEllipse(kreis.adjusted(12, 12, -12, -12));
    }

    const HSkizze::RohrStil stil = HSkizze::StilDerKanalart(d.idKanalart);
    const QColor rohrFarbe = Farbe(stil);
    // The pipe is drawn only while the "Haltung" menu item is checked. Its label starts at x 172
    // and is clipped to the pipe's right edge.
    if (m_skizze->MnuHaltung->isChecked()) {
        p.setPen(QPen(rohrFarbe, 2, Strich(stil.linie)));
        p.setBrush(Qt::white);
        p.drawRect(HSkizze::Rohr);
        p.setPen(Qt::black);
        p.drawText(QRect(172, HSkizze::Rohr.top(), HSkizze::Rohr.right() - 172, HSkizze::Rohr.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, d.haltung);
    }

    // Markers need a positive length, because HSkizze::Marke places each one from its EOS against
    // that length. Each marker has a stem, a flag and a head; the current junction gets a red
    // outline and head, and the others get a head in the button colour.
    if (d.laenge > 0) {
        for (const TSkizzenDaten::Stutzen& s : d.stutzen) {
            const HSkizze::StutzenMarke m = HSkizze::Marke(s.eos, d.laenge, s.pos);
            p.setPen(QPen(rohrFarbe, 1));
            p.setBrush(rohrFarbe);
            p.drawLine(m.stiel);
            p.drawPolygon(m.fahne.data(), int(m.fahne.size()));
            const QColor kopf = s.id == d.aktuellerStutzen ? QColor(Qt::red) : palette().color(QPalette::Button);
            p.setPen(s.id == d.aktuellerStutzen ? QColor(Qt::red) : rohrFarbe);
            p.setBrush(kopf);
            p.drawEllipse(m.kopf);
        }
    }

    // Outlets are drawn green and inlets red, both 3 px wide, and only while the checkbox is on.
    if (m_skizze->cbZuAbZeigen->isChecked()) {
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLines(d.ablaeufe.data(), int(d.ablaeufe.size()));
        p.setPen(QPen(QColor(255, 0, 0), 3));
        p.drawLines(d.zulaeufe.data(), int(d.zulaeufe.size()));
    }
}

void TSkizzenFlaeche::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Inside the pipe, the pointer's x offset from the pipe's left edge and the section length go
    // to EntfernungsText. Outside the pipe, the label is cleared.
    m_skizze->LabEntfernung->setText(HSkizze::Rohr.contains(at)
                                         ? HSkizze::EntfernungsText(at.x() - HSkizze::Rohr.left(), m_skizze->m_daten.laenge)
                                         : QString());
}

void TSkizzenFlaeche::leaveEvent(QEvent*) { m_skizze->LabEntfernung->clear(); }

bool TSkizzenFlaeche::event(QEvent* event)
{
    // Only tooltip events are handled here; every other event goes to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString schacht = Translate(QStringLiteral("Schacht: "));
    QString text;
    if (HSkizze::SchachtOben.contains(help->pos()))
        text = schacht + m_skizze->m_daten.schachtOben;
    else if (HSkizze::SchachtUnten.contains(help->pos()))
        text = schacht + m_skizze->m_daten.schachtUnten;
    else if (Fliesspfeil.contains(help->pos()))
        text = Translate(QStringLiteral("Fließpfeil"));
    // An empty text hides any tooltip still showing when the pointer moves off the manholes and
    // the arrow. Returning true marks the tooltip event as handled in both cases.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}

// ------------------------------------------------------------------ window

TFHSkizze::TFHSkizze(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FHSkizze"));
    // Closing deletes the window, and the destructor then detaches the query listeners.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Translate(QStringLiteral("Haltungsskizze")));
    TQuery& haltungen = DMBestand().QryHaltung;
    TQuery& stutzen = DMBestand().QryStutzen;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    layout->setMenuBar(Menu);

    PanTastenleiste = new QWidget(this);
    PanTastenleiste->setObjectName(QStringLiteral("PanTastenleiste"));
    auto* leiste = new QHBoxLayout(PanTastenleiste);
    leiste->setContentsMargins(4, 2, 4, 2);
    BitBtnAktualisieren = new QToolButton(PanTastenleiste);
    BitBtnAktualisieren->setObjectName(QStringLiteral("BitBtnAktualisieren"));
    BitBtnAktualisieren->setText(Translate(QStringLiteral("aktualisieren")));
    cbAutoAktualisieren = new QCheckBox(Translate(QStringLiteral("automatisch aktualisieren")), PanTastenleiste);
    cbAutoAktualisieren->setObjectName(QStringLiteral("cbAutoAktualisieren"));
    cbZuAbZeigen = new QCheckBox(Translate(QStringLiteral("Zu/Abläufe zeigen")), PanTastenleiste);
    cbZuAbZeigen->setObjectName(QStringLiteral("cbZuAbZeigen"));
    leiste->addWidget(BitBtnAktualisieren);
    leiste->addWidget(cbAutoAktualisieren);
    leiste->addWidget(cbZuAbZeigen);
    leiste->addStretch(1);
    const QString vorZurueck = Translate(QStringLiteral("Haltung vor/zurück"));
    for (const auto& [name, glyph, schritt] : {std::tuple{"BitBtnHaltungZurueck", "<", -1},
                                              std::tuple{"BitBtnHaltungVor", ">", 1}}) {
        QToolButton* b = TileButton(PanTastenleiste, name, QString(), QString::fromLatin1(glyph),
                                    QColor(0x2c, 0x6e, 0xa8), vorZurueck);
        leiste->addWidget(b);
        // schritt is captured by a named copy for the lambda. Stepping is skipped while the
        // section query is closed.
        connect(b, &QToolButton::clicked, this, [&haltungen, schritt = schritt] {
            if (haltungen.Active())
                schritt < 0 ? haltungen.Prior() : haltungen.Next();
        });
    }
    layout->addWidget(PanTastenleiste);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(5);
    Splitter->setChildrenCollapsible(false);
    layout->addWidget(Splitter, 1);

    auto* oben = new QWidget(Splitter);
    auto* obenLayout = new QVBoxLayout(oben);
    obenLayout->setContentsMargins(4, 4, 4, 4);
    // The drawing area is made without a parent; setWidget below gives it to the scroll area.
    auto* scroll = new QScrollArea(oben);
    Flaeche = new TSkizzenFlaeche(this);
    LabEntfernung = new QLabel(Flaeche);
    LabEntfernung->setObjectName(QStringLiteral("LabEntfernung"));
    // The distance label is a child of the drawing area, placed above the pipe, so it scrolls with
    // the sketch.
    LabEntfernung->setGeometry(202, 50, 300, 16);
    scroll->setWidget(Flaeche);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setMinimumHeight(HSkizze::Zeichenflaeche.height() + 4);
    obenLayout->addWidget(scroll, 1);
    auto* info = new QGridLayout;
    LabLaenge = InfoFeld(oben, "LabLaenge");
    LabGefaelle = InfoFeld(oben, "LabGefaelle");
    LabKanalart = InfoFeld(oben, "LabKanalart");
    LabMaterial = InfoFeld(oben, "LabMaterial");
    LabProfil = InfoFeld(oben, "LabProfil");
    LabStrasse = InfoFeld(oben, "LabStrasse");
    info->addWidget(LabLaenge, 0, 0);
    info->addWidget(LabGefaelle, 0, 1);
    info->addWidget(LabKanalart, 0, 2);
    info->addWidget(LabMaterial, 0, 3);
    info->addWidget(LabProfil, 1, 0, 1, 2);
    info->addWidget(LabStrasse, 1, 2, 1, 2);
    obenLayout->addLayout(info);

    PanStutzen = new QWidget(Splitter);
    PanStutzen->setObjectName(QStringLiteral("PanStutzen"));
    PanStutzen->setMinimumHeight(51);
    auto* panel = new QVBoxLayout(PanStutzen);
    panel->setContentsMargins(4, 0, 4, 4);
    auto* knoepfe = new QHBoxLayout;
    const struct {
        const char* name;
        const char* glyph;
        QRgb farbe;
        const char* hint;
        bool neu;
        std::function<void()> handler;
    } navigator[] = {
        {"BitBtnErster", "|<", 0x5d6d7e, "erster Stutzen", false, [&stutzen] { stutzen.First(); }},
        {"BitBtnVorheriger", "<", 0x5d6d7e, "vorheriger", false, [&stutzen] { stutzen.Prior(); }},
        {"BitBtnNaechster", ">", 0x5d6d7e, "nächster", false, [&stutzen] { stutzen.Next(); }},
        {"BitBtnLetzter", ">|", 0x5d6d7e, "letzter Stutzen", false, [&stutzen] { stutzen.Last(); }},
        {"BitBtnNeu", "N", 0x27ae60, "Neuen Datensatz anlegen", true,
         [this] { StutzenBearbeiten(QStringLiteral("NEU")); }},
        {"BitBtnBearbeiten", "E", 0x2c6ea8, "aktuellen Datensatz bearbeiten", false,
         [this] { StutzenBearbeiten(QStringLiteral("EDT")); }},
        {"BitBtnAnsehen", "A", 0x16a085, "aktuellen Datensatz ansehen", false,
         [this] { StutzenBearbeiten(QStringLiteral("VIEW")); }},
        {"BitBtnLoeschen", "L", 0xc0392b, "aktuellen Datensatz löschen", false, [this] { StutzenLoeschen(); }},
    };
    // Every button except "new" runs its handler only while the junction query is open. A new
    // junction can be started even when no junctions are loaded.
    for (const auto& n : navigator) {
        QToolButton* b = TileButton(PanStutzen, n.name, QString(), QString::fromLatin1(n.glyph), QColor(n.farbe),
                                    Translate(QString::fromUtf8(n.hint)));
        connect(b, &QToolButton::clicked, this, [&stutzen, handler = n.handler, neu = n.neu] {
            if (neu || stutzen.Active())
                handler();
        });
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    panel->addLayout(knoepfe);
    auto* seiten = new QTabWidget(PanStutzen);
    // The grid shows QryStutzen and stores its layout under this window's section plus "STUTZEN".
    GridStutzen = new TDetailGrid(stutzen, Section() + QStringLiteral("STUTZEN"), QStringLiteral("STUTZEN"), seiten);
    seiten->addTab(GridStutzen->Grid(), Translate(QStringLiteral("Stutzen")));
    panel->addWidget(seiten, 1);
    connect(GridStutzen->Grid(), &QAbstractItemView::doubleClicked, this,
            [this] { StutzenDoppelklick(); });

    // The menu must be built before the settings are read, because MnuTastenleiste and MnuStutzen
    // are created there.
    MenuAufbauen();

    // The settings.
    const QString fenster = IniFiles().Fenster;
    MnuTastenleiste->setChecked(ReadBool(Section(), QStringLiteral("TASTENLEISTE"), fenster, true));
    MnuStutzen->setChecked(ReadBool(Section(), QStringLiteral("StutzenLEISTE"), fenster, true));
    cbAutoAktualisieren->setChecked(ReadBool(Section(), QStringLiteral("AUTOAKTUALISIEREN"), fenster, true));
    cbZuAbZeigen->setChecked(ReadBool(Section(), QStringLiteral("ZUABZEIGEN"), fenster, true));
    // The bottom panel is kept at least 51 px tall, matching its minimum height, and defaults to
    // 100.
    const int hoehe = std::max(51, ReadInteger(Section(), QStringLiteral("STATUSHOHE"), fenster, 100));
    resize(640, 600);
    RestoreWindowPosition(fenster, *this, Section());
    // The sizes are set after the saved geometry is restored, so height() is the restored height.
    // At 600 px with a 100 px panel the split is 500/100; the top never gets less than 200.
    Splitter->setSizes({std::max(200, height() - hoehe), hoehe});

    connect(BitBtnAktualisieren, &QToolButton::clicked, this, [this] { Aktualisieren(); });
    connect(cbAutoAktualisieren, &QCheckBox::toggled, this, [this] { Bindung(); });
    connect(cbZuAbZeigen, &QCheckBox::toggled, this, [this] { Flaeche->update(); });
    // A change of section only refreshes the labels. A change of junctions rebuilds the sketch,
    // except while a paint is running.
    m_haltungListener = haltungen.AddDataListener([this](TQuery::DataEvent) { TexteZeigen(); });
    m_stutzenListener = stutzen.AddDataListener([this](TQuery::DataEvent) {
        if (!m_zeichnet)
            Aktualisieren();
    });
    // Bindung applies the restored check states to the panels and labels before the first sketch
    // is read.
    Bindung();
    Aktualisieren();
}

TFHSkizze::~TFHSkizze()
{
    // Both listeners capture this, so they are removed through their stored handles before the
    // window goes away.
    DMBestand().QryHaltung.RemoveDataListener(m_haltungListener);
    DMBestand().QryStutzen.RemoveDataListener(m_stutzenListener);
}

void TFHSkizze::MenuAufbauen()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
        QAction* a = menu->addAction(Translate(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
        return a;
    };
    TQuery& haltungen = DMBestand().QryHaltung;
    TQuery& stutzen = DMBestand().QryStutzen;
    // Returns a handler that calls the given step member function of q, but only while q is open.
    const auto bewegen = [](TQuery& q, void (TQuery::*schritt)()) {
        return [&q, schritt] {
            if (q.Active())
                (q.*schritt)();
        };
    };

    QMenu* datei = Menu->addMenu(Translate(QStringLiteral("&Datei")));
    item(datei, "MnuDrucken", QStringLiteral("Drucken ..."), [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            DruckenAuf(printer);
    });
    item(datei, "MnuKopieren", QStringLiteral("Kopieren ins Clipboard"),
         [this] { QApplication::clipboard()->setPixmap(grab()); });
    item(datei, "MnuInfo", QStringLiteral("Info"), [this] { InfoClick(); });
    datei->addSeparator();
    item(datei, "MnuSchliessen", QStringLiteral("Schließen"), [this] { close(); });

    QMenu* s = Menu->addMenu(Translate(QStringLiteral("&Stutzen")));
    item(s, "MnuNeuerStutzen", QStringLiteral("Neuer Stutzen"), [this] { StutzenBearbeiten(QStringLiteral("NEU")); });
    item(s, "MnuEditieren", QStringLiteral("Editieren"), [this] { StutzenBearbeiten(QStringLiteral("EDT")); });
    item(s, "MnuAnzeigen", QStringLiteral("Anzeigen"), [this] { StutzenBearbeiten(QStringLiteral("VIEW")); });
    item(s, "MnuLoeschen", QStringLiteral("Löschen"), [this] { StutzenLoeschen(); });
    s->addSeparator();
    item(s, "MnuErsterStutzen", QStringLiteral("erster Stutzen"), bewegen(stutzen, &TQuery::First));
    item(s, "MnuVorherigerStutzen", QStringLiteral("vorheriger"), bewegen(stutzen, &TQuery::Prior));
    item(s, "MnuNaechsterStutzen", QStringLiteral("nächster"), bewegen(stutzen, &TQuery::Next));
    item(s, "MnuLetzterStutzen", QStringLiteral("letzter Stutzen"), bewegen(stutzen, &TQuery::Last));
    s->addSeparator();
    item(s, "MnuVorherigeHaltung", QStringLiteral("vorherige Haltung"), bewegen(haltungen, &TQuery::Prior));
    item(s, "MnuNaechsteHaltung", QStringLiteral("nächste Haltung"), bewegen(haltungen, &TQuery::Next));

    QMenu* f = Menu->addMenu(Translate(QStringLiteral("&Funktionen")));
    item(f, "MnuAlleStutzenHaltung", QStringLiteral("Alle Stutzen dieser Haltung löschen"),
         [this] { AlleStutzenDerHaltungLoeschen(); });
    item(f, "MnuAlleStutzenSelektion", QStringLiteral("Alle Stutzen dieser Haltungsselektion löschen"),
         [this] { AlleStutzenDerSelektionLoeschen(); });
    item(f, "MnuAlleStutzenProjekt", QStringLiteral("Alle Stutzen in diesem Projekt löschen"),
         [this] { AlleStutzenLoeschen(); });

    QMenu* ansicht = Menu->addMenu(Translate(QStringLiteral("&Ansicht")));
    MnuTastenleiste = item(ansicht, "MnuTastenleiste", QStringLiteral("Tastenleiste"), [this] { Bindung(); });
    MnuStutzen = item(ansicht, "MnuStutzenLeiste", QStringLiteral("Stutzen"), [this] { Bindung(); });
    // Hiding the pipe leaves the junction markers where it was.
    MnuHaltung = item(ansicht, "MnuHaltung", QStringLiteral("Haltung"), [this] { Flaeche->update(); });
    // All three items start checked. The constructor then overwrites two of them from the
    // settings; "Haltung" is not saved and always starts checked.
    for (QAction* a : {MnuTastenleiste, MnuStutzen, MnuHaltung}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
}

void TFHSkizze::Bindung()
{
    const bool auto_ = cbAutoAktualisieren->isChecked();
    // Without automatic refresh the grid no longer shows the junctions.
    GridStutzen->Grid()->setVisible(auto_);
    if (!auto_)
        LabEntfernung->clear();
    // TexteZeigen is called here so that the labels are emptied at once when automatic refresh is
    // switched off.
    TexteZeigen();
    PanTastenleiste->setVisible(MnuTastenleiste->isChecked());
    PanStutzen->setVisible(MnuStutzen->isChecked());
}

void TFHSkizze::TexteZeigen()
{
    const TQuery& h = DMBestand().QryHaltung;
    // All six labels stay empty when automatic refresh is off or no section is current.
    const bool zeigen = cbAutoAktualisieren->isChecked() && HatDatensatz(h);
    const auto text = [&](const char* label, const QString& value) {
        return zeigen ? Translate(QString::fromUtf8(label)) + value : QString();
    };
    // A missing or NULL number field gives an empty string instead of 0.
    const auto zahl = [&h](const char* name, int stellen) {
        const QString field = QString::fromLatin1(name);
        return h.HasField(field) && !h.FieldByName(field).IsNull()
                   ? DisplayNumber(h.FieldByName(field).AsFloat(), stellen, true)
                   : QString();
    };
    LabLaenge->setText(text("Haltungslänge: ", zahl("LANGEDECKEL", 3) + QStringLiteral(" m")));
    LabGefaelle->setText(text("Gefälle: ", zahl("GEFAELLE", 2)));
    LabKanalart->setText(text("Kanalart: ", Feld(h, "KANALART")));
    LabMaterial->setText(text("Material:", QLatin1Char(' ') + Feld(h, "MATERIAL")));
    // For example, PROFIL "DN", PROFILBREITE "300" and PROFILHOEHE "300" give "Profil/Dimension:
    // DN 300/300".
    LabProfil->setText(text("Profil/Dimension: ", Feld(h, "PROFIL") + QLatin1Char(' ') + Feld(h, "PROFILBREITE") +
                                                        QLatin1Char('/') + Feld(h, "PROFILHOEHE")));
    LabStrasse->setText(text("Strasse: ", Feld(h, "STRASSE")));
}

void TFHSkizze::Aktualisieren()
{
    // Nothing is reloaded while a paint is running or automatic refresh is off.
    if (m_zeichnet || !cbAutoAktualisieren->isChecked())
        return;
    // If reading fails, the error is shown, m_daten keeps the previous sketch and the area is
    // repainted with it.
    try {
        m_daten = SkizzenDatenLesen();
    } catch (const AppError& e) {
        Fehler(e);
    }
    Flaeche->update();
}

void TFHSkizze::StutzenBearbeiten(const QString& mode)
{
    const TQuery& stutzen = DMBestand().QryStutzen;
    // Editing and viewing need a current junction. A new junction is opened with id 0.
    if (mode != QLatin1String("NEU") && !HatDatensatz(stutzen))
        return;
    EditStutzen(mode, mode == QLatin1String("NEU") ? 0 : IdFeld(stutzen, "ID"), this);
    // The window position is saved after each edit.
    SaveWindowPosition(IniFiles().Fenster, *this, Section());
}

void TFHSkizze::StutzenDoppelklick()
{
    // The double-click setting decides between view, edit and new; an unknown setting shows an
    // internal error message.
    switch (DoubleClickAction(Options().GRIDDBLCLICK)) {
    case TDblClickAction::Ansehen: StutzenBearbeiten(QStringLiteral("VIEW")); break;
    case TDblClickAction::Bearbeiten: StutzenBearbeiten(QStringLiteral("EDT")); break;
    case TDblClickAction::Neu: StutzenBearbeiten(QStringLiteral("NEU")); break;
    case TDblClickAction::Nichts: break;
    case TDblClickAction::Unbekannt: ShowInfo(Translate(QStringLiteral("interner Fehler 50"))); break;
    }
}

void TFHSkizze::StutzenLoeschen()
{
    TQuery& stutzen = DMBestand().QryStutzen;
    if (!HatDatensatz(stutzen)) {
        ShowInfo(Translate(QStringLiteral("Kein Datensatz zum Löschen vorhanden.")));
        return;
    }
    // The confirmation shows the junction's position and EOS; answering no leaves everything
    // unchanged.
    if (!AskYesNo(HSkizze::StutzenLoeschenFrage(Feld(stutzen, "CALCPOS"), Feld(stutzen, "EOS"))))
        return;
    try {
        ExecSql(QStringLiteral("DB"), QStringLiteral("DELETE FROM STUTZEN where ID = ") + Feld(stutzen, "ID"));
        // The query is refreshed after the delete, with -1 as RefreshTo's position argument.
        TDMBestand::RefreshTo(stutzen, -1);
    } catch (const AppError& e) {
        Fehler(e);
    }
}

void TFHSkizze::AlleStutzenDerHaltungLoeschen()
{
    const QString id = QString::number(DMBestand().HaltungId());
    // The count query runs first, and a negative count stops the action before anything is asked.
    // The %d in the translated question is replaced with that count.
    const int anzahl = GetAnzahl(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM STUTZEN WHERE IDHALTUNG = ") + id);
    if (anzahl < 0 ||
        !AskYesNo(Translate(QStringLiteral("Es werden nun %d Stutzen gelöscht. Sind Sie sicher?"))
                      .replace(QStringLiteral("%d"), QString::number(anzahl))))
        return;
    try {
        ExecSql(QStringLiteral("DB"), QStringLiteral("DELETE FROM STUTZEN WHERE IDHALTUNG = ") + id);
    } catch (const AppError& e) {
        Fehler(e);
    }
    // RefreshHaltung runs whether the delete succeeded or not.
    DMBestand().RefreshHaltung(true);
}

void TFHSkizze::AlleStutzenDerSelektionLoeschen()
{
    // Two confirmations are needed, because this deletes the junctions of every section in the
    // section window's current filter.
    if (!AskYesNo(Translate(QStringLiteral(
            "Es werden nun alle Stutzen der aktuell selektierten Haltungen gelöscht. Sind Sie sicher?"))) ||
        !AskYesNo(Translate(QStringLiteral("Es werden nun alle Stutzen aller im Haltungsfenster gefilterten "
                                           "Haltungen gelöscht. Sind Sie wirklich sicher?"))))
        return;
    TQuery& haltungen = DMBestand().QryHaltung;
    WaitOpen(Translate(QStringLiteral("Lösche Stutzen ...")));
    WaitAnimation(QStringLiteral("#DELETE"));
    try {
        if (haltungen.Active()) {
            const TControlsDisabled disabled(haltungen);
            // The loop moves the section cursor through every row. The bookmark taken before it is
            // restored afterwards, but only if it is still valid.
            const TQuery::Bookmark merk = haltungen.GetBookmark();
            for (haltungen.First(); !haltungen.Eof(); haltungen.Next())
                ExecSql(QStringLiteral("DB"), QStringLiteral("DELETE FROM STUTZEN WHERE IDHALTUNG = ") +
                                                  haltungen.FieldByName(QStringLiteral("ID")).AsString());
            if (haltungen.BookmarkValid(merk))
                haltungen.GotoBookmark(merk);
        }
    } catch (const AppError& e) {
        Fehler(e);
    }
    // The refresh and the closing of the wait dialog run after both the success and the AppError
    // path.
    DMBestand().RefreshHaltung(true);
    WaitClose();
}

void TFHSkizze::AlleStutzenLoeschen()
{
    if (!AskYesNo(Translate(QStringLiteral("Es werden nun alle Stutzen des aktuellen Projektes gelöscht. Sind Sie sicher?"))))
        return;
    // The count comes after the first confirmation, and the second question shows it. A negative
    // count stops before anything is deleted.
    const int anzahl = GetAnzahl(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM STUTZEN"));
    if (anzahl < 0 ||
        !AskYesNo(Translate(QStringLiteral("Es werden nun %d Stutzen gelöscht. Sind Sie wirklich sicher?"))
                      .replace(QStringLiteral("%d"), QString::number(anzahl))))
        return;
    try {
        ExecSql(QStringLiteral("DB"), QStringLiteral("DELETE FROM STUTZEN"));
    } catch (const AppError& e) {
        Fehler(e);
    }
    DMBestand().RefreshHaltung(true);
}

void TFHSkizze::InfoClick()
{
    QStringList lines;
    // The info lines are built before the log is opened, so a failure shows the error and leaves
    // the log untouched.
    try {
        lines = BrowseInfoLines(Translate(QStringLiteral("Haltungsstutzen")), DMBestand().QryStutzen,
                                QStringLiteral("STUTZEN"));
    } catch (const AppError& e) {
        Fehler(e);
        return;
    }
    LogOpen(QStringLiteral("Info "));
    for (const QString& line : lines)
        LogAdd(line);
    LogFinish();
}

void TFHSkizze::DruckenAuf(QPrinter& printer)
{
    const QPixmap bild = grab();
    QPainter painter(&printer);
    const QRect seite = painter.viewport();
    // The window image is scaled to fit the page with its aspect ratio kept. For example, 640×600
    // on a 4000×5000 page gives 4000×3750.
    const QSize groesse = bild.size().scaled(seite.size(), Qt::KeepAspectRatio);
    // With the viewport set to the scaled size and the window set to the image's own rectangle,
    // drawing at image coordinates fills that area.
    painter.setViewport(seite.x(), seite.y(), groesse.width(), groesse.height());
    painter.setWindow(bild.rect());
    painter.drawPixmap(0, 0, bild);
}

void TFHSkizze::SaveSettings()
{
    const QString fenster = IniFiles().Fenster;
    SaveWindowPosition(fenster, *this, Section());
    WriteBool(Section(), QStringLiteral("TASTENLEISTE"), fenster, MnuTastenleiste->isChecked());
    WriteBool(Section(), QStringLiteral("StutzenLEISTE"), fenster, MnuStutzen->isChecked());
    WriteBool(Section(), QStringLiteral("AUTOAKTUALISIEREN"), fenster, cbAutoAktualisieren->isChecked());
    WriteBool(Section(), QStringLiteral("ZUABZEIGEN"), fenster, cbZuAbZeigen->isChecked());
    // The bottom panel's current height is stored so the constructor can rebuild the splitter
    // split; the other keys mirror what the constructor reads.
    WriteInteger(Section(), QStringLiteral("STATUSHOHE"), fenster, PanStutzen->height());
    GridStutzen->SaveLayout();
}

void TFHSkizze::closeEvent(QCloseEvent* event)
{
    // The settings are saved before the module manager is told that window 27 is gone.
    SaveSettings();
    Modules().WindowDestroyed(Modulnummer);
    QWidget::closeEvent(event);
}

void RegisterHSkizze(QWidget* owner)
{
    ModuleWindowKind kind;
    // The module number argument is ignored. Each call makes a new window parented to owner and
    // shows it, with a status message while it is built.
    kind.create = [owner](int) -> QObject* {
        ShowStatus(Translate(QStringLiteral("Initialisiere Haltungsskizze")), 3);
        auto* skizze = new TFHSkizze(owner);
        skizze->show();
        ShowStatus(QString(), 0);
        return skizze;
    };
    // Settings are saved before the delete, because deleting the object directly does not run
    // closeEvent.
    kind.close = [](QObject* object) {
        if (auto* skizze = qobject_cast<TFHSkizze*>(object))
            skizze->SaveSettings();
        delete object;
    };
    // Used when the window already exists: it is restored from minimised, raised and activated.
    kind.bringForward = [](QObject* object) {
        if (auto* skizze = qobject_cast<TFHSkizze*>(object)) {
            skizze->showNormal();
            skizze->raise();
            skizze->activateWindow();
        }
    };
    Modules().RegisterWindowKind(Modulnummer, std::move(kind));
}
