#include "cli/CliImportTV.h"

#include "inspection/ImportTVFormate.h"

namespace {

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

} // namespace

int RunTVImport(const TTVImportFormat& format, const QString& datei, const TImportWerte& werte, std::FILE* out,
                std::FILE* err)
{
    const TTVImportLauf* lauf = TVImport(format.index);
    if (!lauf) {
        Print(err, QStringLiteral("Fehler: ") + TVImportNichtVorhandenText(format) + QLatin1Char('\n'));
        return 1;
    }
    int bericht = 0;
    const bool gelesen = (*lauf)(datei, TVImportOptionenFuer(format.index, werte), bericht);
    if (bericht > 0)
        Print(out, QStringLiteral("Bericht in der Zwischenablage: %1\n").arg(bericht));
    if (gelesen)
        return 0;
    Print(err, QStringLiteral("Fehler: Der Bericht wurde nicht fehlerfrei eingelesen: ") + datei + QLatin1Char('\n'));
    return 1;
}
