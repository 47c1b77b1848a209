#include "import/ISYBAUKopf.h"

#include "base/FileLookup.h"
#include "base/TextFiles.h"

#include <QStringList>

const std::vector<TISYBAUKopfFeld>& ISYBAUKopfFelder()
{
    static const std::vector<TISYBAUKopfFeld> felder = {
        {"EdtISYDateityp", "Dateityp", 1, 1, 2},
        {"EdtISYVersion", "Version", 1, 3, 6},
        {"EdtISYLiegenschaftsbezeichnung", "Liegenschaftsbezeichnung", 1, 8, 17},
        {"EdtISYLiegenschaftsnummer", "Liegenschaftsnummer", 1, 18, 27},
        {"EdtISYAktenzeichen", "Aktenzeichen", 1, 38, 52},
        {"EdtISYZustaendigkeitsbereich", "Zuständigkeitsbereich", 1, 53, 62},
        {"EdtISYErstellungsdatum", "Erstellungsdatum", 1, 63, 72},
        {"EdtISYHausverwaltung", "hausverwaltende Dienststelle", 2, 3, 12},
        {"EdtISYLiegenschaftskennummer", "Liegenschaftskennummer", 2, 13, 22},
        {"EdtISYBearbeitung", "Bearbeitung", 2, 23, 37},
        {"EdtISYAufsichtsbehoerde", "Technische Aufsichtsbehörde", 2, 38, 52},
        {"EdtISYBearbeitendeDienststelle", "bearbeitende Dienststelle", 2, 53, 62},
        {"EdtISYBauamtsnummer", "Bauamtsnummer", 2, 63, 67},
        {"EdtISYAnmerkung", "Anmerkung", 2, 68, 80},
    };
    return felder;
}

std::map<QString, QString> ISYBAUKopfLesen(const QString& datei)
{
    std::map<QString, QString> werte;
    for (const TISYBAUKopfFeld& f : ISYBAUKopfFelder())
        werte[QLatin1String(f.name)] = QString();
    if (datei.trimmed().isEmpty() || !FileExistsNoCase(datei))
        return werte;
    TextFileReader file;
    if (!file.open(datei))
        return werte;
    QString zeilen[2];
    ReadTextLine(file, zeilen[0]);
    ReadTextLine(file, zeilen[1]);
    static const QStringList typen{"K ", "ST", "LK", "V ", "H ", "S ", "Z ", "LH", "SS", "EY"};
    if (!typen.contains(zeilen[0].left(2).leftJustified(2, QLatin1Char(' '))))
        return werte;
    for (const TISYBAUKopfFeld& f : ISYBAUKopfFelder())
        werte[QLatin1String(f.name)] = zeilen[f.zeile - 1].mid(f.von - 1, f.bis - f.von + 1).trimmed();
    return werte;
}
