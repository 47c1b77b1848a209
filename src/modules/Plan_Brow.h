#pragma once

#include "modules/DMPlan.h"
#include "modules/ModulBrow.h"

class QToolButton;

// The window of a service plan (modules 33 "Spülplan", 35
// "Inspektionsplan", 34 "Wartungsplan"): the sections of the plan. Its
// popup menu refills the plan from the sections of the section window's
// current filter; the cleaning plan also stamps its sections as cleaned
// today.
class TFPlan_Brow : public TFModulBrow {
    Q_OBJECT
public:
    TFPlan_Brow(PlanArt art, const char* objectName, QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;

    void PlanAktualisieren();
    void AlsGespueltMarkieren();

    QToolButton* BitBtnAktualisieren = nullptr;
    QToolButton* BitBtnAlsGespultMarkieren = nullptr;

private:
    PlanArt m_art;
};

class TFSpulPlan_Brow : public TFPlan_Brow {
    Q_OBJECT
public:
    explicit TFSpulPlan_Brow(QWidget* parent = nullptr) : TFPlan_Brow(PlanArt::Spuelplan, "FSpulPlan_Brow", parent) {}
};

class TFInspektPlan_Brow : public TFPlan_Brow {
    Q_OBJECT
public:
    explicit TFInspektPlan_Brow(QWidget* parent = nullptr)
        : TFPlan_Brow(PlanArt::Inspektion, "FInspektPlan_Brow", parent)
    {
    }
};

class TFWartungsPlan_Brow : public TFPlan_Brow {
    Q_OBJECT
public:
    explicit TFWartungsPlan_Brow(QWidget* parent = nullptr)
        : TFPlan_Brow(PlanArt::Wartung, "FWartungsPlan_Brow", parent)
    {
    }
};

// The windows of the cleaning works: areas (36), cleaned sections (37)
// and waste transfer notes (38), with their edit windows.
class TFModulEdt;

// A browse window over a module's table with its edit window (made by
// make) and the deletion of the current row, refused for the system's
// rows (ID 0 and below) and for rows that other tables still refer to.
TFModulBrow* NeuesModulFenster(const char* name, int module, TQuery& q, const QString& table,
                               std::vector<std::pair<QString, QString>> sorts,
                               std::function<TFModulEdt*(QWidget*)> make);

TFModulBrow* NewSpulGebiet_Brow();
TFModulBrow* NewSpulHaltungen_Brow();
TFModulBrow* NewSpulUSchein_Brow();
