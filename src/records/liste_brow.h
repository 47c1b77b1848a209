#pragma once

#include "records/StdGridWin.h"

#include <QPointer>

class QMdiArea;
class TFListe_Suchen;

// The generic window of a lookup list (municipalities, streets, materials,
// ...): the module number fixes the list, its table, settings name and
// caption. Records are edited in TFListe_Edt and searched in
// TFListe_Suchen; deleting refuses system entries and entries that other
// tables refer to.
class TFListe : public TF {
    Q_OBJECT
public:
    explicit TFListe(QWidget* parent = nullptr);

    void InitWindow(int moduleNumber) override;
    void PopupMenuPopup() override;
    // "Fenster schließen und entfernen": the main window closes the list module.
    void SchliessenClick();

    QToolButton* BitBtnSchliessen = nullptr;
    QPointer<TFListe_Suchen> Suchen;

protected:
    void Neu1Click() override { ListeEdt(QStringLiteral("NEU")); }
    void Bearbeiten1Click() override { ListeEdt(QStringLiteral("EDT")); }
    void Ansehen1Click() override { ListeEdt(QStringLiteral("VIEW")); }
    void Suchen1Click() override;
    void Loeschen1Click() override;

private:
    void ListeEdt(const QString& mode);
    void StrasseMarkierenClick();
};

// The query of a list window's module number: the list query of the list
// data module (the addresses for 18); nullptr for a number that is no list.
TQuery* ListQueryOf(int moduleNumber);

// The grid shows the query as it was reopened, on the query's current row.
void ShowQueryRow(TF& window);

// Registers the windows of every lookup list (and of the addresses) with
// the module management; they open in the given MDI area.
void RegisterListWindows(QMdiArea* area);
