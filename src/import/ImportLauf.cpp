#include "import/ImportLauf.h"

#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/TextFiles.h"
#include "db/BatchTransaction.h"
#include "db/DMDBListe.h"
#include "import/ADFImport.h"
#include "import/AsciiDump.h"
#include "import/ISYBAUBestand.h"
#include "import/KrahlImport.h"
#include "import/RehmDatImport.h"
#include "import/ImportFormate.h"
#include "import/KOOImport.h"
#include "import/MKWImport.h"
#include "import/TKVImport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace {

std::map<int, TImportFabrik>& Routinen()
{
    static std::map<int, TImportFabrik> routinen = {
        {0, [] { return NeuerAsciiDumpImport(); }},
        {1, [] { return NeuerKOOImport(); }},
        {2, [] { return NeuerTKVImport(); }},
        {3, [] { return NeuerADFImport(); }},
        {4, [] { return NeuerISYBAUKImport(); }},
        {5, [] { return NeuerREHMImport(); }},
        {6, [] { return NeuerDATImport(); }},
        {7, [] { return NeuerISYBAULKImport(); }},
        {8, [] { return NeuerKrahlImport(); }},
        {9, [] { return NeuerMKWImport(); }},
    };
    return routinen;
}

} // namespace

TImportLauf::TImportLauf(QString datei, TImportOptionen optionen)
    : m_datei(std::move(datei)), m_optionen(std::move(optionen))
{
}

int TImportLauf::Gruppe(const QString& art)
{
    if (m_gruppe >= 0)
        return m_gruppe;
    const QString beschreibung = QStringLiteral("Am: ") +
                                 QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                                 QStringLiteral(" Datei: ") + QFileInfo(m_datei).absoluteFilePath();
    int id = -1;
    DMListe().CreateImportGroup(false, QString(), art, QStringLiteral("2"), id, beschreibung);
    m_gruppe = id;
    return m_gruppe;
}

void TImportLauf::Log(const QString& line) { LogAdd(line); }

void TImportLauf::Fehler(int zeile, const QString& text)
{
    ++m_fehler;
    LogAdd(zeile > 0 ? QStringLiteral("Zeile ") + QString::number(zeile) + QStringLiteral(": ") + text : text);
    if (m_optionen.stopNachFehlern && m_optionen.maxFehler > 0 && m_fehler >= m_optionen.maxFehler)
        throw TImportAbbruch(Translate(QStringLiteral("Import nach %1 Fehlern abgebrochen.")).arg(m_fehler));
}

void TImportLauf::Schritt()
{
    StepProgress();
    QCoreApplication::processEvents();
}

void RegisterImportRoutine(int formatIndex, TImportFabrik fabrik) { Routinen()[formatIndex] = std::move(fabrik); }

bool ImportRoutineVorhanden(int formatIndex) { return Routinen().count(formatIndex) > 0; }

QString ImportNichtVorhandenText(const TImportFormat& format)
{
    return Translate(QStringLiteral("Das Format %1 kann in dieser Version noch nicht importiert werden.")).arg(format.item);
}

bool ImportBestaetigen(const TImportFormat& format, const QString& datei)
{
    if (datei.trimmed().isEmpty() || !FileExistsNoCase(datei)) {
        ShowInfo(QStringLiteral("Bitte geben Sie zuerst die zu importierende Datei an."));
        return false;
    }
    const QString suffix = QFileInfo(datei).suffix();
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toUpper();
    if (extension != QLatin1Char('.') + format.extension &&
        !AskYesNo(Translate(QStringLiteral("Die angegebene Datei hat nicht die Standardextension ")) + extension +
                  CrLf + Translate(QStringLiteral(" für das ")) + format.item + Translate(QStringLiteral(" Format. ")) +
                  CrLf + Translate(QStringLiteral("Trotzdem weitermachen ?"))))
        return false;
    return AskYesNo(Translate(QStringLiteral("Wollen Sie nun die Datei\\n%s\\n einlesen? "))
                        .replace(QLatin1String("%s"), datei));
}

bool ImportAusfuehren(const TImportFormat& format, const QString& datei, const TImportOptionen& optionen)
{
    if (!ImportRoutineVorhanden(format.index)) {
        ShowInfo(ImportNichtVorhandenText(format));
        return false;
    }
    const std::unique_ptr<TImportRoutine> routine = Routinen()[format.index]();
    return ImportAusfuehren(*routine, datei, optionen);
}

bool ImportAusfuehren(TImportRoutine& routine, const QString& datei, const TImportOptionen& optionen)
{
    {
        TextFileReader probe;
        QString error;
        if (!probe.open(datei, &error))
            throw AppError(Translate(QStringLiteral("Datei nicht zu öffnen: ")) + datei);
    }
    ShowStatus(QStringLiteral("Importiere ..."), 3);
    LogOpen(Translate(QStringLiteral("Import von ")) + datei);
    LogAdd(Translate(QStringLiteral("Dateiname: ")) + datei);
    bool durch = false;
    TImportLauf lauf(ResolveFileName(datei), optionen);
    try {
        BatchTransaction batch(QStringLiteral("DB"));
        routine.Importieren(lauf);
        durch = true;
    } catch (const TImportAbbruch& e) {
        LogAdd(e.message());
    } catch (const AppError& e) {
        LogAdd(Translate(QStringLiteral("Fehler bei Import: ")) + e.message());
        ShowInfo(Translate(QStringLiteral("Fehler bei Import: ")) + e.message());
    }
    ShowStatus(QStringLiteral("Import beendet."), 1);
    LogFinish();
    return durch;
}
