/*
 * Hands a file to the internal editor by storing its name in the options settings file and then
 * calling an installable opener. It also builds the editor's caption and cursor text, and converts
 * ruler indents in points to marker pixels and back at 4/3 pixels a point.
 */
#include "base/InternalEditor.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"

#include <QFileInfo>
#include <cmath>

namespace {

DocumentOpener& InstalledOpener()
{
    // Stays empty until SetDocumentOpener runs, and each call reaches this same object.
    static DocumentOpener opener;
    return opener;
}

} // namespace

void SetDocumentOpener(DocumentOpener opener) { InstalledOpener() = std::move(opener); }

void OpenInternalEditor(const QString& file)
{
    // The name is written first because the window the opener creates reads it from there.
    WriteSetting(EditorSection, QStringLiteral("RTF_FILE"), IniFiles().Optionen, file);
    // Without an installed opener, only the setting is written.
    if (InstalledOpener())
        InstalledOpener()(file);
}

QString UntitledName() { return Translate(QStringLiteral("unbekannt")); }

QString EditorCaption(const QString& title, const QString& file)
{
    if (file.isEmpty() || file == UntitledName())
        return QStringLiteral("%1 - %2 in [%3]").arg(title, UntitledName(), QString());
    const QFileInfo info(file);
    return QStringLiteral("%1 - %2 in [%3]").arg(title, info.fileName(), info.absolutePath());
}

QString EditorPosition(int line, int column)
{
    return QStringLiteral("Zeile: %1   Spalte: %2").arg(line, 3).arg(column, 3);
}

TLinealMarken RulerMarkers(const TLinealEinzuege& e, int rulerWidth)
{
    const auto px = [](double points) { return int(std::trunc(points * 4.0 / 3.0)); };
    return {px(e.ersteZeile) + 2, px(e.ersteZeile + e.links) + 2, rulerWidth - px(e.rechts + 6) - 6};
}

TLinealEinzuege IndentsFromMarker(TLinealMarke marke, int centre, int rulerWidth, const TLinealEinzuege& bisher)
{
    TLinealEinzuege e = bisher;
    // Example: a marker released at centre 38 gives (38 - 6) * 3 / 4 = 24 points.
    const double punkte = (centre - 6) * 3.0 / 4.0;
    switch (marke) {
    case TLinealMarke::ErsteZeile: {
        // The left marker stays where it is.
        const double links = bisher.ersteZeile + bisher.links;
        e.ersteZeile = punkte;
        e.links = links - punkte;
        break;
    }
    case TLinealMarke::Links: e.links = punkte - e.ersteZeile; break;
    case TLinealMarke::Rechts: e.rechts = (rulerWidth - centre - 2) * 3.0 / 4.0 - 12; break;
    }
    return e;
}
