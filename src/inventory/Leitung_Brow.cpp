#include "inventory/Leitung_Brow.h"

#include "base/AppError.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "inventory/AP_Edt.h"
#include "inventory/DMDBBestand.h"
#include "inventory/LeitungRegeln.h"
#include "inventory/Leitung_Edt.h"
#include "inventory/SchachtDetails.h"
#include "records/DetailGrid.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TFLeitung_Brow> s_window;

// The panel keeps at least this height while its bar is dragged.
constexpr int MinPanelHeight = 51;
constexpr int DefaultPanelHeight = 190;

// The bar at the top of the detail panel: dragging it changes the
// panel's height by the distance dragged.
class TZiehleiste : public QWidget {
public:
    explicit TZiehleiste(QWidget* panel, QWidget* parent) : QWidget(parent), m_panel(panel)
    {
        setObjectName(QStringLiteral("PanZiehleiste"));
        setFixedHeight(7);
        setCursor(Qt::SplitVCursor);
        setToolTip(Translate(QStringLiteral("Höhe der Anschlußpunkte durch Ziehen ändern")));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window().color().darker(108));
        p.setPen(palette().mid().color());
        const int x = width() / 2;
        for (int dx = -12; dx <= 12; dx += 4)
            p.drawPoint(x + dx, height() / 2);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_startY = mapToGlobal(event->position()).y();
        m_startHeight = m_panel->maximumHeight();
        ShowStatus(Translate(QStringLiteral("Verschiebe Fenster ...")), 3);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // Measured on the screen: the bar itself moves with the panel's top.
        const int height = m_startHeight - int(mapToGlobal(event->position()).y() - m_startY);
        if (height >= MinPanelHeight)
            m_panel->setFixedHeight(height);
    }
    void mouseReleaseEvent(QMouseEvent*) override { ShowStatus(QString(), 0); }

private:
    QWidget* m_panel;
    double m_startY = 0;
    int m_startHeight = 0;
};

QString FieldText(const TQuery& q, const char* field)
{
    if (!q.Active() || q.IsEmpty() || !q.HasField(QString::fromLatin1(field)))
        return QString();
    return q.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
}

} // namespace

TFLeitung_Brow* FLeitung_Brow() { return s_window.data(); }

TFLeitung_Brow::TFLeitung_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FLeitung_Brow"));
    s_window = this;
    BuildAnschlussPanel();
}

TFLeitung_Brow::~TFLeitung_Brow()
{
    TDMBestand& bestand = DMBestand();
    bestand.LeitungFolgt = false;
    bestand.LeitungGeaendert = nullptr;
    bestand.QryAnschlussPkt.RemoveDataListener(m_apListener);
    bestand.QryAnschlussPkt.Close();
}

void TFLeitung_Brow::BuildAnschlussPanel()
{
    delete PanStatusleiste->layout();
    auto* panel = new QVBoxLayout(PanStatusleiste);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    PanZiehleiste = new TZiehleiste(PanStatusleiste, PanStatusleiste);
    panel->addWidget(PanZiehleiste);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 3, 6, 3);
    bar->setSpacing(2);
    auto* title = new QLabel(Translate(QStringLiteral("Anschlußpunkte")), PanStatusleiste);
    title->setObjectName(QStringLiteral("LabAnschlusspunkte"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bar->addWidget(title);
    bar->addSpacing(12);

    DBNAnschlussPkt = new QWidget(PanStatusleiste);
    DBNAnschlussPkt->setObjectName(QStringLiteral("DBNAnschlussPkt"));
    auto* nav = new QHBoxLayout(DBNAnschlussPkt);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    TQuery& ap = DMBestand().QryAnschlussPkt;
    AddQueryNavigator(DBNAnschlussPkt, QStringLiteral("DBNAnschlussPkt"), [&ap]() -> TQuery& { return ap; });
    bar->addWidget(DBNAnschlussPkt);
    bar->addSpacing(8);
    QToolButton* neu = RecordButton(PanStatusleiste, "BitBtnAPNeu", RecordAction::Neu,
                                    Translate(QStringLiteral("Neuen Anschlußpunkt anlegen")));
    QToolButton* edt = RecordButton(PanStatusleiste, "BitBtnAPBearbeiten", RecordAction::Bearbeiten,
                                    Translate(QStringLiteral("aktuellen Anschlußpunkt bearbeiten")));
    QToolButton* view = RecordButton(PanStatusleiste, "BitBtnAPAnsehen", RecordAction::Ansehen,
                                     Translate(QStringLiteral("aktuellen Anschlußpunkt ansehen")));
    QToolButton* del = RecordButton(PanStatusleiste, "BitBtnAPLoeschen", RecordAction::Loeschen,
                                    Translate(QStringLiteral("aktuellen Anschlußpunkt löschen")));
    for (QToolButton* b : {neu, edt, view, del})
        bar->addWidget(b);
    bar->addStretch(1);
    connect(neu, &QToolButton::clicked, this, [this] { BitBtnAPNeuClick(); });
    connect(edt, &QToolButton::clicked, this, [this] { BitBtnAPBearbeitenClick(); });
    connect(view, &QToolButton::clicked, this, [this] { BitBtnAPAnsehenClick(); });
    connect(del, &QToolButton::clicked, this, [this] { BitBtnAPLoeschenClick(); });
    panel->addLayout(bar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 0, 6, 6);
    body->setSpacing(8);
    m_apGrid = new TDetailGrid(ap, QStringLiteral("AnschlussPkt"), QStringLiteral("ANSCHLUSSPKT"), PanStatusleiste);
    DBGAnschlussPkt = m_apGrid->Grid();
    connect(DBGAnschlussPkt, &QAbstractItemView::doubleClicked, this, [this] { BitBtnAPAnsehenClick(); });
    body->addWidget(DBGAnschlussPkt, 1);

    // The fields of the current connection point.
    auto* details = new QGroupBox(Translate(QStringLiteral("Anschlußpunkt")), PanStatusleiste);
    details->setObjectName(QStringLiteral("GrpAnschlusspunkt"));
    auto* columns = new QHBoxLayout(details);
    columns->setSpacing(16);
    auto field = [this, details](QFormLayout* form, const char* caption, const char* column) {
        auto* value = new QLabel(details);
        value->setObjectName(QStringLiteral("LabAP") + QString::fromLatin1(column));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(70);
        form->addRow(Translate(QString::fromUtf8(caption)) + QLatin1Char(':'), value);
        m_apFields.insert(QString::fromLatin1(column), value);
        return value;
    };
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    for (QFormLayout* f : {left, right}) {
        f->setVerticalSpacing(3);
        f->setLabelAlignment(Qt::AlignRight);
    }
    field(left, "Name", "NAME");
    field(left, "GK rechts", "GKR");
    field(left, "GK hoch", "GKH");
    field(left, "Baujahr", "DBAUJAHR");
    field(right, "Kennung", "KENNUNG");
    field(right, "Höhe", "GKHOEHE");
    field(right, "Herkunft", "GKHERKUNFT");
    field(right, "Anmerkung", "ANMERKUNG")->setWordWrap(true);
    columns->addLayout(left);
    columns->addLayout(right, 1);
    details->setMinimumWidth(440);
    body->addWidget(details, 1);
    panel->addLayout(body, 1);

    m_apListener = ap.AddDataListener([this](TQuery::DataEvent) { AnschlussPktGeaendert(); });
}

void TFLeitung_Brow::InitWindow(int moduleNumber)
{
    TDMBestand& bestand = DMBestand();
    bestand.LeitungGeaendert = [this] { LeitungGeaendert(); };
    bestand.LeitungFolgt = true;
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    InitBrowse(moduleNumber, &bestand.QryLeitung);
    if (SortCount() == 0) {
        const std::pair<const char*, const char*> sorts[] = {
            {"Leitung", "LH.VON ASCENDING"},          {"Leitung invers", "LH.VON DESCENDING"},
            {"Haltung", "LH.BIS ASCENDING"},          {"Haltung invers", "LH.BIS DESCENDING"},
            {"Baujahr", "LH.DBaujahr ASCENDING"},     {"Baujahr invers", "LH.DBaujahr DESCENDING"},
        };
        for (const auto& [title, order] : sorts)
            AddSortEntry(Translate(QString::fromUtf8(title)), QString::fromUtf8(order));
    }
    SelectSort(0);
    EnableQuickSearch(true);

    // The connection points are what this window is about: the panel is
    // shown unless the user put it away, and high enough for two points.
    const QString file = IniFiles().Fenster;
    const bool shown = ReadBool(WindowName(), QStringLiteral("STATUSLEISTE"), file, true);
    const int height = ReadInteger(WindowName(), QStringLiteral("STATUSLEISTEHOHE"), file, DefaultPanelHeight);
    PanStatusleiste->setFixedHeight(std::max(height, MinPanelHeight));
    PanStatusleiste->setVisible(shown);
    MnuStatusleiste->setChecked(shown);

    FolgeHaltung(false);
    cmbSortChange();
    LeitungGeaendert();
}

void TFLeitung_Brow::FolgeHaltung(bool reopen)
{
    TDMBestand& bestand = DMBestand();
    SetWhere(bestand.QryLeitung,
             QStringLiteral("LH.IDHaltung = ") + QString::number(bestand.HaltungId()) + QStringLiteral(" AND\n"), reopen);
}

void TFLeitung_Brow::LeitungGeaendert()
{
    setWindowTitle(Translate(QStringLiteral("Leitung: ")) + FieldText(DMBestand().QryLeitung, "VON"));
}

void TFLeitung_Brow::AnschlussPktGeaendert()
{
    const TQuery& ap = DMBestand().QryAnschlussPkt;
    for (auto it = m_apFields.begin(); it != m_apFields.end(); ++it)
        it.value()->setText(FieldText(ap, it.key().toLatin1().constData()));
}

void TFLeitung_Brow::FormClose()
{
    TF::FormClose();
    m_apGrid->SaveLayout();
}

void TFLeitung_Brow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    FormClose();
    DMBestand().LeitungFolgt = false;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    (frame ? static_cast<QWidget*>(frame) : this)->hide();
}

bool TFLeitung_Brow::eventFilter(QObject* watched, QEvent* event)
{
    TDMBestand& bestand = DMBestand();
    if (watched == parentWidget() && event->type() == QEvent::ShowToParent && !bestand.LeitungFolgt && Query()) {
        // Back from being put away: the current section may have changed.
        bestand.LeitungFolgt = true;
        FolgeHaltung(true);
    }
    return TF::eventFilter(watched, event);
}

void TFLeitung_Brow::EditLeitung(const QString& mode)
{
    TFLeitung_Edt edt(this);
    edt.EditModal(ModuleNumber(), mode, this, QString::number(DMBestand().LeitungId()));
}

void TFLeitung_Brow::Neu1Click() { EditLeitung(QStringLiteral("NEU")); }
void TFLeitung_Brow::Bearbeiten1Click() { EditLeitung(QStringLiteral("EDT")); }
void TFLeitung_Brow::Ansehen1Click() { EditLeitung(QStringLiteral("VIEW")); }

void TFLeitung_Brow::Loeschen1Click()
{
    TQuery& q = DMBestand().QryLeitung;
    if (!RecordAvailable(&q, RecordAction::Loeschen))
        return;
    const int id = DMBestand().LeitungId();
    QString refusal;
    if (id <= 0) {
        DeleteLeitung(id, &refusal);
        ShowInfo(refusal);
        return;
    }
    if (!AskYesNo(Translate(QStringLiteral("Sicherheitsabfrage")),
                  FieldText(q, "VON") + QLatin1Char(' ') +
                      Translate(QStringLiteral("Diese Leitung wird nun gelöscht.\\nSind Sie wirklich sicher?"))))
        return;
    // The lateral that followed the deleted one becomes current, or at the
    // end the one before it.
    const int nextId = FolgendeId(q);
    try {
        DeleteLeitung(id);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    TDMBestand::RefreshTo(q, nextId);
}

void TFLeitung_Brow::EditAnschlussPkt(const QString& mode)
{
    TFAP_Edt edt(this);
    edt.EditModal(97, mode, this, FieldText(DMBestand().QryAnschlussPkt, "ID"));
}

void TFLeitung_Brow::BitBtnAPNeuClick()
{
    const TDMBestand& bestand = DMBestand();
    if (bestand.QryAnschlussPkt.Active() && bestand.QryAnschlussPkt.RecordCount() > 0) {
        ShowInfo(Translate(QStringLiteral("Diese Leitung hat bereits einen Anschlußpunkt.")));
        return;
    }
    // A new point is linked to the current lateral; without one it would
    // be linked to the system entry.
    if (bestand.LeitungId() <= 0) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie zuerst eine Leitung aus.")));
        return;
    }
    EditAnschlussPkt(QStringLiteral("NEU"));
}

void TFLeitung_Brow::BitBtnAPBearbeitenClick()
{
    if (RecordAvailable(&DMBestand().QryAnschlussPkt, RecordAction::Bearbeiten))
        EditAnschlussPkt(QStringLiteral("EDT"));
}

void TFLeitung_Brow::BitBtnAPAnsehenClick()
{
    if (RecordAvailable(&DMBestand().QryAnschlussPkt, RecordAction::Ansehen))
        EditAnschlussPkt(QStringLiteral("VIEW"));
}

void TFLeitung_Brow::BitBtnAPLoeschenClick()
{
    TDMBestand& bestand = DMBestand();
    const TQuery& ap = bestand.QryAnschlussPkt;
    if (!RecordAvailable(&ap, RecordAction::Loeschen))
        return;
    const int id = FieldText(ap, "ID").toInt();
    QString refusal;
    if (id <= 0) {
        DeleteAnschlussPkt(id, &refusal);
        ShowInfo(refusal);
        return;
    }
    if (!AskYesNo(Translate(QStringLiteral("Sicherheitsabfrage")),
                  FieldText(ap, "NAME") + QLatin1Char(' ') +
                      Translate(QStringLiteral("Dieser Anschlußpunkt wird nun gelöscht.\\nSind Sie wirklich sicher?"))))
        return;
    try {
        DeleteAnschlussPkt(id);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    // Rereading the lateral rebuilds the filter of its points.
    TDMBestand::RefreshTo(bestand.QryLeitung, bestand.LeitungId());
}
