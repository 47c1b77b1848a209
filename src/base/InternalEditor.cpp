#include "base/InternalEditor.h"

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
    WriteSetting(QStringLiteral("RTF_EDITOR"), QStringLiteral("RTF_FILE"), IniFiles().Optionen, file);
    if (InstalledOpener())
        InstalledOpener()(file);
}
