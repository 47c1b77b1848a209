#include "shell/Verwaltung.h"

#include "shell/AnwenderDlg.h"
#include "shell/Login.h"
#include "shell/ProjektVerwaltung.h"
#include "shell/ProjektVerwaltungDlg.h"

namespace {

bool UserChecked(QWidget* parent)
{
    TFLogin login(TLoginCheck::CheckUserOnly, parent);
    return login.exec() == QDialog::Accepted;
}

} // namespace

void OpenUserManagement(QWidget* parent)
{
    if (!UserChecked(parent))
        return;
    TFAnwenderDlg dialog(parent);
    dialog.exec();
}

void OpenProjectManagement(QWidget* parent)
{
    if (!ProjectManagementAllowed() || !UserChecked(parent))
        return;
    TFProjektVerwaltung dialog(parent);
    dialog.exec();
}
