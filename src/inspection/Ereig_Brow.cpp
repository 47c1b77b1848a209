#include "inspection/Ereig_Brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "db/SqlFunctions.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/DigiFoto.h"
#include "inspection/BefahrungTexte.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/Ereig_Edt.h"
#include "inspection/RekorderParameter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QString Feld(const TQuery& q, const char* field)
{
    if (!q.Active() || q.IsEmpty())
        return QString();
    return q.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
}

} // namespace

std::function<void()>& TFEreig_Brow::RekorderStarten()
{
    static std::function<void()> starter;
    return starter;
}

TFEreig_Brow::TFEreig_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FEreig_Brow"));
    auto* kopf = new QFrame(this);
    kopf->setObjectName(QStringLiteral("PanKopf"));
    auto* grid = new QGridLayout(kopf);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(10);
    const auto label = [kopf](const char* name) {
        auto* l = new QLabel(kopf);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    LabHaltung = label("LabHaltung");
    LabSchaechte = label("LabSchaechte");
    LabRichtung = label("LabRichtung");
    LabBand = label("LabBand");
    grid->addWidget(new QLabel(Translate(QStringLiteral("Haltung:")), kopf), 0, 0);
    grid->addWidget(LabHaltung, 0, 1);
    grid->addWidget(new QLabel(Translate(QStringLiteral("Schächte:")), kopf), 0, 2);
    grid->addWidget(LabSchaechte, 0, 3);
    grid->addWidget(new QLabel(Translate(QStringLiteral("Richtung:")), kopf), 1, 0);
    grid->addWidget(LabRichtung, 1, 1);
    grid->addWidget(new QLabel(Translate(QStringLiteral("Band / Stelle:")), kopf), 1, 2);
    grid->addWidget(LabBand, 1, 3);
    grid->setColumnStretch(3, 1);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(DBG), kopf);

    MemoLangtext = new QPlainTextEdit(this);
    MemoLangtext->setObjectName(QStringLiteral("MemoLangtext"));
    MemoLangtext->setReadOnly(true);
    MemoLangtext->setMaximumHeight(52);
    layout->insertWidget(layout->indexOf(DBG) + 1, MemoLangtext);

    PopupMenu->addSeparator();
    MenuItem(this, PopupMenu, "MnuVideorekorderAnfahren", Translate(QStringLiteral("Videorekorder zum Ereignis spulen")),
             [this] { MnuVideorekorderAnfahrenClick(); });
    MenuItem(this, PopupMenu, "MnuFoto", Translate(QStringLiteral("digitale Fotos")), [this] { DigiFotoOeffnen(this); });

    TDMBefahrung& dm = DMBefahrung();
    m_befahrungListener = dm.QryTVBefahrung.AddDataListener([this](TQuery::DataEvent) { KopfAktualisieren(); });
    m_ereignisListener = dm.QryTVEreignis.AddDataListener([this](TQuery::DataEvent) { KopfAktualisieren(); });
}

TFEreig_Brow::~TFEreig_Brow()
{
    TDMBefahrung& dm = DMBefahrung();
    dm.QryTVBefahrung.RemoveDataListener(m_befahrungListener);
    dm.QryTVEreignis.RemoveDataListener(m_ereignisListener);
}

void TFEreig_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMBefahrung().QryTVEreignis);
    if (SortCount() == 0)
        AddSortEntries(*this, {{"Entfernung Schacht ", "TVEr.ENTF_SCHO"}, {"Entfernung Befahrer", "TVEr.EOSVID"}});
    SelectSort(0);
    // The window's filter gives way to the current master row.
    DMBefahrung().DSTVBefahrungDataChange();
    cmbSortChange();
    KopfAktualisieren();
}

void TFEreig_Brow::KopfAktualisieren()
{
    const TDMBefahrung& dm = DMBefahrung();
    const TQuery& b = dm.QryTVBefahrung;
    const TQuery& e = dm.QryTVEreignis;
    LabHaltung->setText(Feld(b, "HALTUNG"));
    LabSchaechte->setText(Feld(b, "ABSCHACHT") + QStringLiteral(" → ") + Feld(b, "ZUSCHACHT"));
    LabRichtung->setText(b.Active() && !b.IsEmpty() ? BefRichtungCalc(Feld(b, "BEFRICHTUNG")) : QString());
    LabBand->setText(Feld(e, "VIDEOBAND") + QStringLiteral(" / ") + Feld(e, "BANDSTELLE"));
    QString langtext;
    if (e.Active() && !e.IsEmpty()) {
        try {
            langtext = LangtextBerOf(e);
        } catch (const AppError&) {
            langtext = Translate(QStringLiteral("Fehler bei der Langtextberechnung."));
        }
    }
    MemoLangtext->setPlainText(langtext);
}

void TFEreig_Brow::MnuVideorekorderAnfahrenClick()
{
    const TQuery& e = DMBefahrung().QryTVEreignis;
    if (!e.Active() || e.IsEmpty())
        return;
    try {
        WriteRecPara(Options().Rekorder.Pfad, Feld(e, "VIDEOBAND"), Feld(e, "BANDSTELLE"));
    } catch (const AppError& error) {
        ShowInfo(QStringLiteral("Fehler: ") + error.message());
        return;
    }
    if (RekorderStarten())
        RekorderStarten()();
}

void TFEreig_Brow::Edit(const QString& mode)
{
    TFEreig_Edt edt(this);
    edt.EditModal(ModuleNumber(), mode, this, QString::number(DMBefahrung().TVEreignisId()));
}

void TFEreig_Brow::Neu1Click()
{
    if (DMBefahrung().TVBefahrungId() <= 0) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie zuerst eine Befahrung aus.")));
        return;
    }
    Edit(QStringLiteral("NEU"));
}
void TFEreig_Brow::Bearbeiten1Click() { Edit(QStringLiteral("EDT")); }
void TFEreig_Brow::Ansehen1Click() { Edit(QStringLiteral("VIEW")); }

void TFEreig_Brow::Loeschen1Click()
{
    TDMBefahrung& dm = DMBefahrung();
    if (!dm.QryTVEreignis.Active() || dm.QryTVEreignis.IsEmpty())
        return;
    if (!AskYesNo(Translate(QStringLiteral("Soll das aktuelle Befahrungsereignis gelöscht werden?"))))
        return;
    QString error;
    if (!TryExecSql(QStringLiteral("DB"),
                    QStringLiteral("DELETE FROM TVEREIGNIS WHERE ID = ") + QString::number(dm.TVEreignisId()), &error,
                    true))
        return;
    dm.RefreshEreigBrowse(false, DBG);
}
