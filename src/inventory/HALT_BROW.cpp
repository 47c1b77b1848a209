#include "inventory/HALT_BROW.h"

#include "app/Messages.h"
#include "inventory/DMDBBestand.h"

#include <QPointer>

namespace {

QPointer<TFHalt_Brow> s_window;

} // namespace

TFHalt_Brow* FHalt_Brow() { return s_window.data(); }

TFHalt_Brow::TFHalt_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FHalt_Brow"));
    s_window = this;
}

TFHalt_Brow::~TFHalt_Brow()
{
    TDMBestand& bestand = DMBestand();
    bestand.HaltungGeaendert = nullptr;
    bestand.HaltungFilterTitel = nullptr;
}

void TFHalt_Brow::InitWindow(int moduleNumber)
{
    TDMBestand& bestand = DMBestand();
    bestand.HaltungGeaendert = [this] { HaltungGeaendert(); };
    bestand.HaltungFilterTitel = [this] { return Filters().title(); };
    InitBrowse(moduleNumber, &bestand.QryHaltung);
    if (SortCount() == 0) {
        const std::pair<const char*, const char*> sorts[] = {
            {"Haltung ", "H.BEZEICH ASCENDING"},
            {"Haltung invers", "H.BEZEICH DESCENDING"},
            {"Schacht oben  ", "SchachtOben.Bezeich ASCENDING"},
            {"Schacht oben invers", "SchachtOben.Bezeich DESCENDING"},
            {"Schacht unten", "SchachtUnten.Bezeich ASCENDING"},
            {"Schacht unten invers", "SchachtUnten.Bezeich DESCENDING"},
            {"Straße", "STR.NAME ASCENDING"},
            {"Straße invers", "STR.NAME DESCENDING"},
            {"Haltungslänge", "H.LangeHaltung ASCENDING"},
            {"Haltungslänge invers", "H.LangeHaltung DESCENDING"},
            {"Länge zwischen Schacht", "H.LangeSchacht ASCENDING"},
            {"Länge zwischen Schacht invers", "H.LangeSchacht DESCENDING"},
            {"Länge zwischen Deckel", "H.LangeDeckel ASCENDING"},
            {"Länge zwischen Deckel invers", "H.LangeDeckel DESCENDING"},
            {"Gefälle", "H.Gefaelle ASCENDING"},
            {"Gefälle invers", "H.Gefaelle DESCENDING"},
            {"Baujahr", "H.DBaujahr ASCENDING"},
            {"Baujahr invers", "H.DBaujahr DESCENDING"},
        };
        for (const auto& [title, order] : sorts)
            AddSortEntry(Translate(QString::fromUtf8(title)), QString::fromUtf8(order));
        SelectSort(0);
    }
    EnableQuickSearch(true);
    cmbSortChange();
    HaltungGeaendert();
}

QString TFHalt_Brow::SectionCaption() const
{
    static const QString haltung = Translate(QStringLiteral("Haltung:"));
    static const QString von = Translate(QStringLiteral("von:"));
    static const QString nach = Translate(QStringLiteral("nach:"));
    const TQuery& q = DMBestand().QryHaltung;
    auto field = [&q](const char* name) {
        return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(name)).AsString().trimmed() : QString();
    };
    return haltung + QLatin1Char(' ') + field("BEZEICH") + QLatin1Char(' ') + von + QLatin1Char(' ') +
           field("SCHACHTOBEN") + QLatin1Char(' ') + nach + QLatin1Char(' ') + field("SCHACHTUNTEN");
}

void TFHalt_Brow::HaltungGeaendert()
{
    setWindowTitle(SectionCaption());
}
