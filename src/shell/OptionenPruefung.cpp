/*
 * Helpers the options window needs without any widgets. MegaCadFolder cuts the MegaCAD program
 * path down to its folder, and CheckMegaCadInstallation builds on it to find the CIP files and
 * reports each missing item as a block of text. RelativeFolder compares two folders only after the
 * local WithSlash has brought both to forward slashes with one trailing slash. DialogFilter
 * rewrites '|'-separated description and pattern pairs into the ';;' form that Qt file dialogs
 * take.
 */
#include "shell/OptionenPruefung.h"

#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/Optionen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Backslashes become forward slashes and one trailing slash is added unless the string is empty,
// so "C:\Mega" becomes "C:/Mega/". An empty folder stays empty, which lets RelativeFolder reject
// it.
QString WithSlash(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString MegaCadFolder(const TOptionen& options)
{
    const QString& path = options.Grafik.Pfad;
    // The later of the two separators wins, so paths that mix separators still work:
    // "C:\Mega\NTMega.exe" gives "C:\Mega\". With no separator both indexes are -1, cut + 1 is 0
    // and the result is empty.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1);
}

QString CheckMegaCadInstallation(const TOptionen& options)
{
    QString report;
    // Each missing item adds its translated heading, the path and a translated hint, then two
    // CrLf, so consecutive items stay apart.
    const auto missing = [&report](const char* heading, const QString& path, const char* what) {
        report += Translate(QString::fromUtf8(heading)) + CrLf + path + CrLf + Translate(QString::fromUtf8(what)) +
                  CrLf + CrLf;
    };
    if (!QFileInfo(ResolveFileName(options.Grafik.Pfad)).isFile())
        missing("Datei nicht gefunden: ", options.Grafik.Pfad,
                "Bitte tragen Sie den Pfad und Namen in Optionen|Zusatzmodule|Grafik|Programm ein.");
    if (!QFileInfo(ResolveFileName(options.INIPfad)).isDir())
        missing("Ankopplungspfad für MegaCAD nicht gefunden: ", options.INIPfad,
                "Bitte tragen Sie den Pfad in Optionen|GIS ein.");
    // The CIP folder is derived from the program path, not from the coupling folder, so a wrong
    // program path also makes both CIP checks below fail.
    const QString cip = MegaCadFolder(options) + QStringLiteral("MODULE/KANAL/CIP/");
    if (!QFileInfo(ResolveFileName(cip + QStringLiteral("KANAL.CIP"))).isFile())
        missing("Datei nicht gefunden: ", cip + QStringLiteral("KANAL.CIP"),
                "Diese Datei ist notwendig, um die Anzeige|Editier und Datenbank-Funktion aus dem MegaCAD zu "
                "realisieren.");
    if (!QFileInfo(ResolveFileName(cip + QStringLiteral("MARK.CIP"))).isFile())
        missing("Datei nicht gefunden: ", cip + QStringLiteral("MARK.CIP"),
                "Diese Datei ist notwendig, um die Fließverfolgung aus dem MegaCAD zu realisieren.");
    return report;
}

QStringList StandardPlanFiles(const QString& folder)
{
    // QDir::CaseSensitive is not among the filters, so the pattern matches "x.prt" as well as
    // "X.PRT".
    QStringList files = QDir(folder).entryList({QStringLiteral("*.PRT")}, QDir::Files);
    // Sorting ignores case, so "a.PRT" comes before "B.PRT" even though the uppercase letter is
    // smaller as a code point.
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

// The integer division comes first and drops the remainder: 24 / 3 = 8, times 2 gives 16; 25 and
// 26 also give 16.
int StatusFontHeight(int height) { return height / 3 * 2; }

bool RelativeFolder(const QString& base, const QString& chosen, QString& relative)
{
    const QString b = WithSlash(base);
    const QString c = WithSlash(chosen);
    // Both folders are in slash-terminated form, so base "C:/Mega" does not match "C:/MegaOld/x".
    // The comparison ignores case, and an empty base is refused.
    if (b.isEmpty() || !c.startsWith(b, Qt::CaseInsensitive))
        return false;
    // Base "C:/Mega" and chosen "c:\mega\Sym" give "Sym". Choosing the base itself gives an empty
    // relative path and still returns true.
    relative = c.mid(b.size());
    if (relative.endsWith(QLatin1Char('/')))
        relative.chop(1);
    return true;
}

QString DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // The loop walks the parts in description and pattern pairs; an odd last part without a
    // pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString pattern = parts[i + 1];
        // Several patterns such as "*.A;*.B" become "*.A *.B", the space-separated list Qt reads
        // inside the brackets.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString brackets = QStringLiteral(" (") + pattern + QLatin1Char(')');
        // A description that already ends in " (*.EXE)" is kept as it is, so "Programme (*.EXE)"
        // does not get its brackets twice.
        entries << (description.endsWith(brackets, Qt::CaseInsensitive) ? description : description + brackets);
    }
    return entries.join(QStringLiteral(";;"));
}
