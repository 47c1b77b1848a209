#include "cli/CliImportTV.h"

#include "cli/CliAusgabe.h"
#include "inspection/ImportTVFormate.h"

int RunTVImport(const TTVImportFormat& format, const QString& datei, const TImportWerte& werte, std::FILE* out,
                std::FILE* err)
{
    const TTVImportLauf* lauf = TVImport(format.index);
    if (!lauf)
        return Fail(err, TVImportNichtVorhandenText(format));
    int bericht = 0;
    const bool gelesen = (*lauf)(datei, TVImportOptionenFuer(format.index, werte), bericht);
    if (bericht > 0)
        Print(out, QStringLiteral("Bericht in der Zwischenablage: %1\n").arg(bericht));
    if (gelesen)
        return 0;
    return Fail(err, QStringLiteral("Der Bericht wurde nicht fehlerfrei eingelesen: ") + datei);
}
