#include "base/InternalEditor.h"

#include "base/AppError.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"

namespace {

DocumentOpener& InstalledOpener()
{
    static DocumentOpener opener;
    return opener;
}

} // namespace

void SetDocumentOpener(DocumentOpener opener) { InstalledOpener() = std::move(opener); }

void OpenInInternalEditor(const QString& file)
{
    try {
        WriteString(QStringLiteral("RTF_EDITOR"), QStringLiteral("RTF_FILE"), IniFiles().Optionen, file);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    if (InstalledOpener())
        InstalledOpener()(file);
}
