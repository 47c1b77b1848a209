#include "import/ImportWindows.h"

#include "import/ImportDlg.h"
#include "import/ImportFormate.h"

#include <QPointer>

void ImportDialogOeffnen(const QString& formatName, QWidget* owner, const QString& uebergebeneDatei)
{
    TFImportDlg dialog(owner);
    dialog.Oeffnen(formatName, uebergebeneDatei);
    dialog.exec();
}

void RegisterImportMenuItems(const std::function<void(const QString& key, std::function<void()> handler)>& registriere,
                             const std::function<QString()>& uebergebeneDatei, QWidget* owner)
{
    QPointer<QWidget> besitzer(owner);
    for (const TImportMenuEintrag& e : ImportMenuEintraege()) {
        const QString format = QString::fromLatin1(e.format);
        registriere(QString::fromLatin1(e.key),
                    [format, uebergebeneDatei, besitzer] { ImportDialogOeffnen(format, besitzer, uebergebeneDatei()); });
    }
}
