/*
 * Writes a command for MegaCAD to mark one section. CDMC.INI in the given folder is deleted and
 * rewritten with the action and display settings under INIT, and the section's two end points,
 * scaled by the zoom factor, under SUCHEN. CDMC.TXT is then deleted and rewritten with INIT
 * AKTION=ok, so the completion file appears only after the command file is written.
 */
#include "inventory/MegaCadMarkieren.h"

#include "base/IniFile.h"

#include <QDir>
#include <QFile>

void MegaCadHaltungMarkieren(const QString& ordner, int zoomfaktor, const TMegaCadStrecke& strecke)
{
    const QDir dir(ordner);
    const QString ini = dir.filePath(QStringLiteral("CDMC.INI"));
    // Removing the old file first leaves only the entries written below in it.
    QFile::remove(ini);
    // Coordinates are scaled and written with three decimals, e.g. zoom 10 and 3456.1234 give
    // "34561.234".
    const auto koordinate = [zoomfaktor](double value) { return QString::number(zoomfaktor * value, 'f', 3); };
    const QString init = QStringLiteral("INIT");
    const QString suchen = QStringLiteral("SUCHEN");
    WriteEntries(ini, {
                          {init, QStringLiteral("AKTION"), QStringLiteral("ZMARK")},
                          {init, QStringLiteral("TITEL"), QStringLiteral("Haltung markieren")},
                          {init, QStringLiteral("TITELANSI"), QStringLiteral("Haltung markieren")},
                          {init, QStringLiteral("ART"), QStringLiteral("HALTUNG")},
                          {init, QStringLiteral("FARBE"), QStringLiteral("15")},
                          {init, QStringLiteral("KILOMETERKREIS"), QStringLiteral("NEIN")},
                          {init, QStringLiteral("KK1DURCHMESSER"), QString::number(zoomfaktor * 50)},
                          {init, QStringLiteral("KK2DURCHMESSER"), QString::number(zoomfaktor * 1000)},
                          {init, QStringLiteral("ANZAHL"), QStringLiteral("1")},
                          {suchen, QStringLiteral("GKR001"), koordinate(strecke.ablaufR)},
                          {suchen, QStringLiteral("GKH001"), koordinate(strecke.ablaufH)},
                          {suchen, QStringLiteral("GKR002"), koordinate(strecke.zulaufR)},
                          {suchen, QStringLiteral("GKH002"), koordinate(strecke.zulaufH)},
                      });
    // The completion file is written last, after CDMC.INI is complete.
    const QString fertig = dir.filePath(QStringLiteral("CDMC.TXT"));
    QFile::remove(fertig);
    WriteString(init, QStringLiteral("AKTION"), fertig, QStringLiteral("ok"));
}
