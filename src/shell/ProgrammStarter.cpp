#include "shell/ProgrammStarter.h"

#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>

namespace {

struct StartedProgram {
    qint64 pid;
    QString title;
};

QList<StartedProgram>& Started()
{
    static QList<StartedProgram> started;
    return started;
}

StarterWindow& InstalledStarter()
{
    static StarterWindow window;
    return window;
}

ProgramActivator& InstalledActivator()
{
    static ProgramActivator activator;
    return activator;
}

// A detached process is reaped by the system once it ends; a zombie that
// nobody reaped yet has ended as well.
bool IsRunning(qint64 pid)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() || text.at(close + 2) != 'Z';
}

void Forget(qint64 pid)
{
    Started().removeIf([pid](const StartedProgram& p) { return p.pid == pid; });
}

// The plan-drawing program of this installation, beside the program.
QString DrawingProgram()
{
    const QString beside = Dirs().ProgramDir + QStringLiteral("rohrwelt3-plan");
    if (QFileInfo(beside).isExecutable() || !QCoreApplication::instance())
        return beside;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rohrwelt3-plan");
}

const QStringList LibreOffice{QStringLiteral("libreoffice"), QStringLiteral("soffice")};

// The desktop's programs for the Windows programs the system starts by name.
QStringList Counterparts(const QString& program)
{
    QString base = QFileInfo(QString(program).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().toLower();
    if (base.endsWith(QLatin1String(".exe")))
        base.chop(4);
    if (base == QLatin1String("notepad") || base == QLatin1String("wordpad") || base == QLatin1String("write"))
        return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
                QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"),
                QStringLiteral("featherpad"), QStringLiteral("leafpad")};
    if (base == QLatin1String("pbrush") || base == QLatin1String("mspaint"))
        return {QStringLiteral("pinta"), QStringLiteral("kolourpaint"), QStringLiteral("gimp"),
                QStringLiteral("mtpaint")};
    if (base == QLatin1String("zeichenwerk"))
        return {DrawingProgram()};
    if (base == QLatin1String("word") || base == QLatin1String("winword") || base == QLatin1String("wordview") ||
        base == QLatin1String("excel"))
        return LibreOffice;
    return {};
}

QString FirstExecutable(const QStringList& names)
{
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// The configured program as it stands: a path to an existing file, or a
// bare name on the search path.
QString OwnProgram(const QString& program)
{
    const QString trimmed = program.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.contains(QLatin1Char('/'))) {
        const QString file = ResolveFileName(trimmed);
        return QFileInfo::exists(file) ? file : QString();
    }
    return QStandardPaths::findExecutable(trimmed);
}

bool IsOfficeDocument(const QString& document)
{
    static const QStringList extensions{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("rtf"),
                                        QStringLiteral("odt"), QStringLiteral("xls"),  QStringLiteral("xlsx"),
                                        QStringLiteral("ods")};
    return extensions.contains(QFileInfo(document).suffix().toLower());
}

} // namespace

bool TitleMatches(const QString& title, const QString& titleBegin, const QString& titleEnd)
{
    return title.startsWith(titleBegin, Qt::CaseSensitive) &&
           (titleEnd.isEmpty() || title.endsWith(titleEnd, Qt::CaseInsensitive));
}

QString StartedTitle(const QString& titleBegin, const QString& titleEnd, const QString& document)
{
    QString title = titleBegin;
    if (!document.isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(document).fileName();
    if (!titleEnd.isEmpty() && !title.endsWith(titleEnd, Qt::CaseInsensitive))
        title += QLatin1Char(' ') + titleEnd;
    return title;
}

QList<RunningCopy> RunningCopies(const QString& titleBegin, const QString& titleEnd)
{
    Started().removeIf([](const StartedProgram& p) { return !IsRunning(p.pid); });
    QList<RunningCopy> copies;
    for (const StartedProgram& p : Started()) {
        if (TitleMatches(p.title, titleBegin, titleEnd))
            copies.append({p.pid, p.title});
    }
    return copies;
}

void EndStartedPrograms()
{
    for (const StartedProgram& p : Started()) {
        if (IsRunning(p.pid))
            ::kill(static_cast<pid_t>(p.pid), SIGTERM);
    }
    Started().clear();
}

void SetStarterWindow(StarterWindow window) { InstalledStarter() = std::move(window); }
void SetProgramActivator(ProgramActivator activator) { InstalledActivator() = std::move(activator); }

QString StartErrorText(int result, bool withLinkError)
{
    switch (result) {
    case 0: return QStringLiteral("Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
    case 1:
        return withLinkError ? QStringLiteral("Verknüpftes Programm wurde von NT nicht freigegeben.") : QString();
    case 3: return QStringLiteral("Verzeichnis wurde nicht gefunden.");
    case 5:
        return QStringLiteral("Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf "
                              "eine gesperrte Datei im Netz.");
    case 6: return QStringLiteral("Bibliothek forderte separate Datensegmente für jede Task an.");
    case 8: return QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten.");
    case 10: return QStringLiteral("Falsche Windows-Version.");
    case 11:
        return QStringLiteral(
            "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei.");
    case 12: return QStringLiteral("Anwendung für ein anderes Betriebssystem.");
    case 13: return QStringLiteral("Anwendung für MS-DOS 4.0.");
    case 14: return QStringLiteral("Typ der ausführbaren Datei unbekannt.");
    case 15:
        return QStringLiteral("Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
    case 16:
        return QStringLiteral("Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten die "
                              "nicht als nur lesbar gekennzeichnet waren, zu laden.");
    case 19:
        return QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert "
                              "werden, bevor sie geladen werden kann.");
    case 20:
        return QStringLiteral("Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die "
                              "Anwendung auszuführen, war beschädigt.");
    case 21: return QStringLiteral("Anwendung benötigt Windows-32-Bit-Erweiterungen.");
    default: return QString();
    }
}

QString ResolveProgram(const QString& program)
{
    const QString own = OwnProgram(program);
    return own.isEmpty() ? FirstExecutable(Counterparts(program.trimmed())) : own;
}

QString ProgramForDocument(const QString& program, const QString& document)
{
    if (document.isEmpty())
        return ResolveProgram(program);
    const QString own = OwnProgram(program);
    if (!own.isEmpty())
        return own;
    if (IsOfficeDocument(document)) {
        const QString office = FirstExecutable(LibreOffice);
        if (!office.isEmpty())
            return office;
    }
    const QString counterpart = FirstExecutable(Counterparts(program.trimmed()));
    return counterpart.isEmpty() ? FirstExecutable({QStringLiteral("xdg-open")}) : counterpart;
}

void ReportStartFailure(int result, const QString& program, const QString& setting)
{
    const QString where = setting.isEmpty() ? QStringLiteral("Optionen") : setting;
    if (result == 2) {
        const QString name = program.trimmed().isEmpty() ? QStringLiteral("(kein Programm eingetragen)") : program;
        ShowInfo(QStringLiteral("Programm nicht gefunden:") + CrLf + name + CrLf +
                 QStringLiteral("Ändern Sie die Einstellungen in ") + where + QLatin1Char('.'));
        return;
    }
    QString text = QStringLiteral("Fehler bei Programmstart: ") + QString::number(result) + CrLf + StartErrorText(result);
    if (!setting.isEmpty())
        text += CrLf + QStringLiteral("Prüfen Sie die Einstellungen in ") + setting + QLatin1Char('.');
    ShowInfo(text);
}

int StartProgramFile(const QString& program, const QStringList& arguments, const QString& workingDir, qint64* pid)
{
    const QString file = ResolveProgram(program);
    if (file.isEmpty())
        return 2;
    const QFileInfo info(file);
    if (!info.isFile() || !info.isExecutable())
        return 11;
    if (!workingDir.isEmpty() && !QFileInfo(workingDir).isDir())
        return 3;
    qint64 started = 0;
    if (!QProcess::startDetached(file, arguments, workingDir, &started))
        return 0;
    if (pid)
        *pid = started;
    return 33;
}

namespace {

// The starter's look at running copies: true when it is settled without a
// new copy (a copy reactivated, or the starter window cancelled).
bool RunningCopyChosen(const QString& titleBegin, const QString& titleEnd, bool firstCopy)
{
    const QList<RunningCopy> copies = RunningCopies(titleBegin, titleEnd);
    if (copies.isEmpty())
        return false;
    StarterChoice choice{StarterChoice::StartNew, 0};
    if (copies.size() == 1 && firstCopy)
        choice = {StarterChoice::Reactivate, 0};
    else if (InstalledStarter())
        choice = InstalledStarter()(copies);
    if (choice.kind == StarterChoice::Reactivate) {
        const RunningCopy& copy = copies.value(choice.index, copies.first());
        if (InstalledActivator())
            InstalledActivator()(copy);
    }
    return choice.kind != StarterChoice::StartNew;
}

// A new copy of the program file, in its own folder, recorded under the
// title; a failed start is reported with the setting.
void StartNewCopy(const QString& program, const QString& file, const QStringList& arguments, const QString& title,
                  const QString& setting)
{
    ShowStatus(QStringLiteral("starte externes Programm: ") + program, 3);
    qint64 pid = 0;
    const int result =
        StartProgramFile(file.isEmpty() ? program : file, arguments, QFileInfo(file).absolutePath(), &pid);
    if (result <= 32) {
        ReportStartFailure(result, program, setting);
        return;
    }
    Forget(pid);
    Started().append({pid, title});
}

} // namespace

bool StartExternalProgram(const QString& program, const QString& document, const QString& titleBegin,
                          const QString& titleEnd, bool /*restart*/, bool firstCopy, const QString& setting)
{
    if (RunningCopyChosen(titleBegin, titleEnd, firstCopy))
        return true;
    const QString documentFile = document.isEmpty() ? QString() : ResolveFileName(document);
    if (!document.isEmpty() && !QFileInfo::exists(documentFile)) {
        ShowInfo(QStringLiteral("Die Datei existiert nicht:") + CrLf + document);
        return true;
    }
    StartNewCopy(program, ProgramForDocument(program, documentFile),
                 document.isEmpty() ? QStringList() : QStringList{documentFile},
                 StartedTitle(titleBegin, titleEnd, document), setting);
    return true;
}

bool StartExternalProgramWithArguments(const QString& program, const QStringList& arguments,
                                       const QString& titleBegin, const QString& titleEnd, bool /*restart*/,
                                       bool firstCopy, const QString& setting)
{
    if (!RunningCopyChosen(titleBegin, titleEnd, firstCopy))
        StartNewCopy(program, ResolveProgram(program), arguments, StartedTitle(titleBegin, titleEnd, QString()), setting);
    return true;
}

bool RunProgram(const QString& program, const QStringList& parameters)
{
    QString file = ResolveProgram(program);
    QStringList arguments = parameters;
    const QFileInfo info(file.isEmpty() ? ResolveFileName(program) : file);
    if (info.exists() && (info.isDir() || !info.isExecutable())) {
        // A folder or a document: the desktop's program for it.
        arguments = QStringList{info.absoluteFilePath()} + parameters;
        file = QStringLiteral("xdg-open");
    }
    const QString folder = QFileInfo(file).isAbsolute() ? QFileInfo(file).absolutePath() : QDir::currentPath();
    const int result = StartProgramFile(file.isEmpty() ? program : file, arguments, folder);
    if (result > 32)
        return true;
    if (result == 2)
        ShowInfo(QStringLiteral("Programm nicht gefunden:\r\nName: ") + program + CrLf +
                 QStringLiteral("Verzeichnis: ") + QFileInfo(program).absolutePath() + CrLf +
                 QStringLiteral("Ändern Sie die Einstellungen in Optionen."));
    else
        ShowInfo(QStringLiteral("Fehler bei Programmstart: ") + QString::number(result) + CrLf +
                 StartErrorText(result, true));
    return false;
}
