#include "inventory/Schacht_Brow.h"

#include "app/Messages.h"
#include "inventory/DMDBBestand.h"

#include <QPointer>

namespace {

QPointer<TFSchacht_Brow> s_window;

} // namespace

TFSchacht_Brow* FSchacht_Brow() { return s_window.data(); }

TFSchacht_Brow::TFSchacht_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FSchacht_Brow"));
    s_window = this;
}

TFSchacht_Brow::~TFSchacht_Brow()
{
    TDMBestand& bestand = DMBestand();
    bestand.SchachtGeaendert = nullptr;
    bestand.SchachtFilterTitel = nullptr;
}

void TFSchacht_Brow::InitWindow(int moduleNumber)
{
    TDMBestand& bestand = DMBestand();
    bestand.SchachtGeaendert = [this] { SchachtGeaendert(); };
    bestand.SchachtFilterTitel = [this] { return Filters().title(); };
    InitBrowse(moduleNumber, &bestand.QrySchacht);
    if (SortCount() == 0) {
        const std::pair<const char*, const char*> sorts[] = {
            {"Schacht", "S.BEZEICH ASCENDING"}, {"Schacht invers", "S.BEZEICH DESCENDING"},
            {"GK rechts", "S.GKR ASCENDING"},   {"GK rechts invers", "S.GKR DESCENDING"},
            {"GK hoch", "S.GKH ASCENDING"},     {"GK hoch invers", "S.GKH DESCENDING"},
            {"Tiefe", "S.Tiefe ASCENDING"},     {"Tiefe invers", "S.Tiefe DESCENDING"},
        };
        for (const auto& [title, order] : sorts)
            AddSortEntry(Translate(QString::fromUtf8(title)), QString::fromUtf8(order));
        SelectSort(0);
    }
    EnableQuickSearch(true);
    cmbSortChange();
    SchachtGeaendert();
}

void TFSchacht_Brow::SchachtGeaendert()
{
    const TQuery& q = DMBestand().QrySchacht;
    const QString bezeich =
        q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("BEZEICH")).AsString().trimmed() : QString();
    setWindowTitle(Translate(QStringLiteral("Schacht:")) + bezeich);
}
