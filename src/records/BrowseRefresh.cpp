#include "records/BrowseRefresh.h"

#include "records/StdGridWin.h"

#include <QApplication>

void RefreshAllBrowseWindows()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* browse = qobject_cast<TF*>(top))
            browse->MnuUpdateQryClick();
        for (TF* browse : top->findChildren<TF*>())
            browse->MnuUpdateQryClick();
    }
}
