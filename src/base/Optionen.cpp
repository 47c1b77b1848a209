/*
 * Keeps the program options in one process-wide TOptionen, built from defaults that depend on the
 * program folders, and loads and saves it. One visitor list of section, key and member serves both
 * reading from the options file and collecting the entries for a single write. The login choice
 * and the login credentials are kept apart, in the system file. LoadOptions builds a complete copy
 * and assigns it only at the end. SaveOptions writes both files from the options currently in use.
 */
#include "base/Optionen.h"

#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "base/LoginState.h"
#include "base/SettingsFiles.h"
#include "base/TextFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Calls visit(section, key, member) for every option kept in optionen.ini,
// in the order of the options file. One list serves loading and saving.
template <class Visitor>
void VisitOptions(TOptionen& o, Visitor&& visit)
{
    // The type of each member chooses the visitor overload: bool, int or QString.
    const QString desktop = QStringLiteral("DESKTOP");
    visit(desktop, QStringLiteral("BEFEHLSLEISTE"), o.BEFEHLSLEISTE);
    visit(desktop, QStringLiteral("MODULLEISTE"), o.MODULLEISTE);
    visit(desktop, QStringLiteral("AUSWAHLLISTE"), o.AUSWAHLLISTE);

    const QString allgemein = QStringLiteral("OPTION_ALLGEMEIN");
    visit(allgemein, QStringLiteral("cbHauptprogrammSchliessenFragen"), o.cbHauptprogrammSchliessenFragen);
    visit(allgemein, QStringLiteral("cbBestandsmodulSchliessen"), o.cbBestandsmodulSchliessen);
    visit(allgemein, QStringLiteral("cbTVmodulSchliessen"), o.cbTVmodulSchliessen);
    visit(allgemein, QStringLiteral("cbWassermodulSchliessen"), o.cbWassermodulSchliessen);
    visit(allgemein, QStringLiteral("cbListenmoduleSchliessen"), o.cbListenmoduleSchliessen);
    visit(allgemein, QStringLiteral("HintAnzeigezeit"), o.HintAnzeigezeit);
    visit(allgemein, QStringLiteral("HintBisAnzeigezeit"), o.HintBisAnzeigezeit);
    visit(allgemein, QStringLiteral("HintZwischenAnzeigezeit"), o.HintZwischenAnzeigezeit);
    visit(allgemein, QStringLiteral("HintAnzeigen"), o.HintAnzeigen);
    visit(allgemein, QStringLiteral("HintInStatusSchreiben"), o.HintInStatusSchreiben);
    visit(allgemein, QStringLiteral("HintColor"), o.HintColor);
    visit(allgemein, QStringLiteral("UbersetzungsfensterZeigen"), o.UbersetzungsfensterZeigen);
    visit(allgemein, QStringLiteral("EigeneHintLeiste"), o.EigeneHintLeiste);
    visit(allgemein, QStringLiteral("HintFont"), o.HintFont);
    visit(allgemein, QStringLiteral("HauptfensterFont"), o.HauptfensterFont);
    visit(allgemein, QStringLiteral("ViewerPfad"), o.ViewerPfad);
    visit(allgemein, QStringLiteral("ViewerTitel"), o.ViewerTitel);
    visit(allgemein, QStringLiteral("EditorPfad"), o.EditorPfad);
    visit(allgemein, QStringLiteral("EditorTitel"), o.EditorTitel);
    visit(allgemein, QStringLiteral("StdExtension"), o.StdExtension);
    visit(allgemein, QStringLiteral("Statuszeilenhohe"), o.Statuszeilenhohe);
    visit(allgemein, QStringLiteral("cbModulAssistent"), o.cbModulAssistent);
    visit(allgemein, QStringLiteral("cbStatusleisteAnzeigen"), o.cbStatusleisteAnzeigen);

    visit(QStringLiteral("OPTION_DATENBANK"), QStringLiteral("IBServerPfad"), o.IBServerPfad);

    const QString ablauf = QStringLiteral("OPTION_PROGRAMMABLAUF");
    visit(ablauf, QStringLiteral("GRIDDBLCLICK"), o.GRIDDBLCLICK);
    visit(ablauf, QStringLiteral("GridLaden"), o.GridLaden);

    const QString praefix = QStringLiteral("OPTION_IMPPRAEFIX");
    visit(praefix, QStringLiteral("IMPPRAEFIXSTELLEN"), o.IMPPRAEFIXSTELLEN);
    visit(praefix, QStringLiteral("IMPPRAEFIXERSTELLEN"), o.IMPPRAEFIXERSTELLEN);

    const QString fotos = QStringLiteral("OPTION_FOTOS");
    visit(fotos, QStringLiteral("FotoPfad"), o.FotoPfad);
    visit(fotos, QStringLiteral("SEdtVergrFaktor"), o.SEdtVergrFaktor);
    visit(fotos, QStringLiteral("rgrPlatzierung"), o.rgrPlatzierung);

    // The programs come before OPTION_MEGACAD: the default of INIPfad
    // follows from GrafikPfad.
    const QString module = QStringLiteral("OPTION_MODULE");
    // Each module program has four keys built from its prefix. For example, "Grafik" gives
    // GrafikPfad, GrafikTitel, GrafikNeuStarten and GrafikErsteKopie.
    const auto program = [&](const QString& name, TModulProgramm& p) {
        visit(module, name + QStringLiteral("Pfad"), p.Pfad);
        visit(module, name + QStringLiteral("Titel"), p.Titel);
        visit(module, name + QStringLiteral("NeuStarten"), p.NeuStarten);
        visit(module, name + QStringLiteral("ErsteKopie"), p.ErsteKopie);
    };
    program(QStringLiteral("Langsschnitt"), o.Langsschnitt);
    program(QStringLiteral("Logger"), o.Logger);
    program(QStringLiteral("Rekorder"), o.Rekorder);
    program(QStringLiteral("BildDigital"), o.BildDigital);
    program(QStringLiteral("Grafik"), o.Grafik);
    program(QStringLiteral("Vermessung"), o.Vermessung);
    program(QStringLiteral("SchachtBericht"), o.SchachtBericht);
    program(QStringLiteral("PlanErzeugen"), o.PlanErzeugen);
    visit(module, QStringLiteral("GrafikAnkopplung"), o.GrafikAnkopplung);
    visit(module, QStringLiteral("PlanBasisPfad"), o.PlanBasisPfad);

    const QString megacad = QStringLiteral("OPTION_MEGACAD");
    // When loading, this read falls back on the default computed from the default GrafikPfad.
    // LoadOptions therefore reads the key again afterwards, with the loaded GrafikPfad.
    visit(megacad, QStringLiteral("INIPfad"), o.INIPfad);
    visit(megacad, QStringLiteral("cbMegaKopplung"), o.cbMegaKopplung);
    visit(megacad, QStringLiteral("SEdtMegaReaktionszeit"), o.SEdtMegaReaktionszeit);
    visit(megacad, QStringLiteral("EdtMegaCADBefSymbolPfad"), o.EdtMegaCADBefSymbolPfad);
    visit(megacad, QStringLiteral("zoomfaktor"), o.zoomfaktor);
    visit(megacad, QStringLiteral("SEdtMegaZoomFenster"), o.SEdtMegaZoomFenster);
    visit(megacad, QStringLiteral("STDGISPLAN"), o.STDGISPLAN);

    visit(QStringLiteral("OPTION_GIS"), QStringLiteral("EPSGCode"), o.EPSGCode);

    const QString gewahr = QStringLiteral("OPTION_Gewahrleistung");
    visit(gewahr, QStringLiteral("SEdtVorFristHaltungErstellung"), o.SEdtVorFristHaltungErstellung);
    visit(gewahr, QStringLiteral("SEdtVorFristSanierungSchaden"), o.SEdtVorFristSanierungSchaden);
    visit(gewahr, QStringLiteral("SEdtVorFristHaltungSpulen"), o.SEdtVorFristHaltungSpulen);
    visit(gewahr, QStringLiteral("SEdtVorFristHaltungWartung"), o.SEdtVorFristHaltungWartung);
    visit(gewahr, QStringLiteral("SEdtVorFristHaltungTVInspektion"), o.SEdtVorFristHaltungTVInspektion);

    const QString sd = QStringLiteral("OPTION_SD");
    visit(sd, QStringLiteral("EdtGrafikSICADPfad"), o.EdtGrafikSICADPfad);
    visit(sd, QStringLiteral("EdtSDGrafikTitel"), o.EdtSDGrafikTitel);
    visit(sd, QStringLiteral("EdtSICADPrjPfad"), o.EdtSICADPrjPfad);
    visit(sd, QStringLiteral("EdtSICADC60Pfad"), o.EdtSICADC60Pfad);
    visit(sd, QStringLiteral("EdtSICADC60Name"), o.EdtSICADC60Name);
    visit(sd, QStringLiteral("rBtnSDZoomKoordinate"), o.rBtnSDZoomKoordinate);
    visit(sd, QStringLiteral("rBtnSDZoomMassstab"), o.rBtnSDZoomMassstab);
    visit(sd, QStringLiteral("rBtnSDZoomNicht"), o.rBtnSDZoomNicht);
    visit(sd, QStringLiteral("SEdtSDZoomfenster"), o.SEdtSDZoomfenster);
    visit(sd, QStringLiteral("SEdtSDZoomMassstab"), o.SEdtSDZoomMassstab);
    visit(sd, QStringLiteral("SEdtSICADBlinkenAnzahl"), o.SEdtSICADBlinkenAnzahl);
    visit(sd, QStringLiteral("SEdtSICADBlinkenDauer"), o.SEdtSICADBlinkenDauer);

    const QString sd98 = QStringLiteral("OPTION_SD98");
    visit(sd98, QStringLiteral("EdtGrafikSICAD98Pfad"), o.EdtGrafikSICAD98Pfad);
    visit(sd98, QStringLiteral("EdtSD98GrafikTitel"), o.EdtSD98GrafikTitel);
    visit(sd98, QStringLiteral("EdtSICAD98PrjPfad"), o.EdtSICAD98PrjPfad);
    visit(sd98, QStringLiteral("EdtSICAD98C60Pfad"), o.EdtSICAD98C60Pfad);
    visit(sd98, QStringLiteral("EdtSICAD98C60Name"), o.EdtSICAD98C60Name);
    visit(sd98, QStringLiteral("rBtnSD98ZoomKoordinate"), o.rBtnSD98ZoomKoordinate);
    visit(sd98, QStringLiteral("rBtnSD98ZoomMassstab"), o.rBtnSD98ZoomMassstab);
    visit(sd98, QStringLiteral("rBtnSD98ZoomNicht"), o.rBtnSD98ZoomNicht);
    visit(sd98, QStringLiteral("SEdtSD98Zoomfenster"), o.SEdtSD98Zoomfenster);
    visit(sd98, QStringLiteral("SEdtSD98ZoomMassstab"), o.SEdtSD98ZoomMassstab);
    visit(sd98, QStringLiteral("SEdtSICAD98BlinkenAnzahl"), o.SEdtSICAD98BlinkenAnzahl);
    visit(sd98, QStringLiteral("SEdtSICAD98BlinkenDauer"), o.SEdtSICAD98BlinkenDauer);

    visit(QStringLiteral("Install"), QStringLiteral("VERSION"), o.VERSION);
}

// Each overload passes the member's current value as the fallback, so a missing key leaves the
// member as it was.
struct ReadFrom {
    // Holds a reference to the caller's file name, so the visitor must not outlive it.
    const QString& file;
    void operator()(const QString& section, const QString& key, bool& value) const
    {
        value = ReadBool(section, key, file, value);
    }
    void operator()(const QString& section, const QString& key, int& value) const
    {
        value = ReadInteger(section, key, file, value);
    }
    void operator()(const QString& section, const QString& key, QString& value) const
    {
        value = ReadString(section, key, file, value);
    }
};

// Collects the values to be written, so that the file is written once.
struct CollectFor {
    // Entries are appended in visit order; nothing is written here.
    QList<IniEntry>& entries;
    void operator()(const QString& section, const QString& key, bool value) const
    {
        // A bool is stored as "1" or "0", the same form WriteBool uses.
        entries.append({section, key, value ? QStringLiteral("1") : QStringLiteral("0")});
    }
    void operator()(const QString& section, const QString& key, int value) const
    {
        entries.append({section, key, QString::number(value)});
    }
    void operator()(const QString& section, const QString& key, const QString& value) const
    {
        entries.append({section, key, value});
    }
};

// The section of the system file that holds the login switches, the user name, the password and
// the animation switch.
const QString kLogin = QStringLiteral("DBLOGIN");

// The four login switches in the order the login dialog tests them.
struct LoginKey {
    const char* key;
    TLoginVorschlag choice;
};
// Each switch maps to one TLoginVorschlag value. LoadOptions takes the first switch set in this
// order, and SaveOptions writes all four.
constexpr LoginKey kLoginKeys[] = {
    {"DBLetzterAnwender", TLoginVorschlag::LetzterAnwender},
    {"DBLetzterAnwenderPW", TLoginVorschlag::LetzterAnwenderPW},
    {"DBkeine", TLoginVorschlag::Keine},
    {"DBNameUntenVerwenden", TLoginVorschlag::NameUntenVerwenden},
};

// The folder of a program path, with its separator ("/" or "\").
QString FolderOf(const QString& path)
{
    // lastIndexOf gives -1 when there is no separator, so cut + 1 is 0 and the result is empty.
    // For example, "C:\Mega\NTMEGA.EXE" gives "C:\Mega\".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1);
}

// The root of the file system holding the program: on Windows the drive,
// here "/".
QString ProgramRoot()
{
    const QString& programDir = Dirs().ProgramDir;
    const qsizetype colon = programDir.indexOf(QLatin1Char(':'));
    // A drive letter shows as a colon at index 1, so "C:/prog/" gives "C:/". Any other folder,
    // including one with a colon further on, gives "/".
    return colon == 1 ? programDir.left(2) + QLatin1Char('/') : QStringLiteral("/");
}

} // namespace

TOptionen& Options()
{
    // Filled from DefaultOptions on first use. LoadOptions and ResetOptionsToDefaults later
    // replace it as a whole.
    static TOptionen options = DefaultOptions();
    return options;
}

TOptionen DefaultOptions()
{
    // Only the paths below are set here; every other member keeps what the declaration of
    // TOptionen gives it.
    const Directories& d = Dirs();
    TOptionen o;
    o.FotoPfad = d.ProjectDir + QStringLiteral("fotos");
    o.Langsschnitt.Pfad = d.LaengsModuleDir + QStringLiteral("Rohrwelt3_Laengs.exe");
    o.Logger.Pfad = d.LoggerModuleDir + QStringLiteral("Logger.EXE");
    // Built on ProgramRoot, so with a drive-letter program folder it lies on that same drive.
    o.Grafik.Pfad = ProgramRoot() + QStringLiteral("Programme/MegaWin.48/NTMEGA.EXE");
    o.PlanErzeugen.Pfad = d.DrawingModuleDir + QStringLiteral("Zeichenwerk.EXE");
    o.PlanBasisPfad = d.DrawingModuleDir;
    // Example: root "/" gives a Grafik path of "/Programme/MegaWin.48/NTMEGA.EXE", and so an
    // INIPfad of "/Programme/MegaWin.48/MODULE/KANAL".
    o.INIPfad = FolderOf(o.Grafik.Pfad) + QStringLiteral("MODULE/KANAL");
    return o;
}

void ResetOptionsToDefaults()
{
    // Only the options in memory are replaced; no file is written.
    Options() = DefaultOptions();
}

void LoadOptions(const QString& optionenIni, const QString& systemIni)
{
    // Starts from the defaults, so every key missing from the file keeps its default value.
    TOptionen o = DefaultOptions();
    VisitOptions(o, ReadFrom{optionenIni});
    // Read again because the visit above fell back on the default GrafikPfad. Now a missing
    // INIPfad follows the loaded path: a stored GrafikPfad of "/opt/mega/NTMEGA.EXE" gives
    // "/opt/mega/MODULE/KANAL".
    o.INIPfad = ReadString(QStringLiteral("OPTION_MEGACAD"), QStringLiteral("INIPfad"), optionenIni,
                           FolderOf(o.Grafik.Pfad) + QStringLiteral("MODULE/KANAL"));
    // The two spin boxes of the options window hold their range.
    o.IMPPRAEFIXSTELLEN = std::clamp(o.IMPPRAEFIXSTELLEN, 0, 10);
    // The reaction time is held to 1 to 10 in the same way, so a stored 0 becomes 1 and 25 becomes
    // 10.
    o.SEdtMegaReaktionszeit = std::clamp(o.SEdtMegaReaktionszeit, 1, 10);

    // The login switches are one choice: the first one set wins, and with
    // none set the design choice stays.
    bool chosen = false;
    for (const LoginKey& k : kLoginKeys) {
        // Each switch falls back on whether it matches the current choice, so a missing key keeps
        // that choice. Example: if the file sets both DBkeine and DBNameUntenVerwenden, Keine wins
        // because it comes first, and the later switch is ignored.
        const bool on = ReadBool(kLogin, QLatin1String(k.key), systemIni, o.LoginVorschlag == k.choice);
        if (on && !chosen) {
            o.LoginVorschlag = k.choice;
            chosen = true;
        }
    }
    // The user name and password are taken as the file stores them, and they keep their defaults
    // when the keys are missing.
    o.DBUserName = ReadString(kLogin, QStringLiteral("DBUserName"), systemIni, o.DBUserName);
    o.DBUserPassword = ReadString(kLogin, QStringLiteral("DBUserPassword"), systemIni, o.DBUserPassword);
    o.ANIMATION = ReadBool(kLogin, QStringLiteral("ANIMATION"), systemIni, o.ANIMATION);

    // A photo folder inside the folder of a chosen project that is gone
    // does not bring the project folder back.
    const QString projectDir = Dirs().ProjectDir;
    // EnsureDirectory runs unless all three hold: a project is confirmed, the resolved photo path
    // lies inside the project folder, and that folder no longer exists.
    if (!Login().projectOpen || !ResolveFileName(o.FotoPfad).startsWith(projectDir) || QFileInfo::exists(projectDir))
        EnsureDirectory(o.FotoPfad, false);
    // Assigned last, so the options in use change in one step, after every read and the folder
    // check.
    Options() = o;
}

void SaveOptions(const QString& optionenIni, const QString& systemIni)
{
    // Saves the options currently in use, not the defaults.
    TOptionen& o = Options();
    QList<IniEntry> options;
    VisitOptions(o, CollectFor{options});
    // Nothing here catches an exception from this write, so a failure on the first file leaves the
    // system file unwritten.
    WriteSettings(optionenIni, options);

    QList<IniEntry> login;
    const CollectFor collectLogin{login};
    for (const LoginKey& k : kLoginKeys)
        collectLogin(kLogin, QLatin1String(k.key), o.LoginVorschlag == k.choice);
    collectLogin(kLogin, QStringLiteral("DBUserName"), o.DBUserName);
    collectLogin(kLogin, QStringLiteral("DBUserPassword"), o.DBUserPassword);
    collectLogin(kLogin, QStringLiteral("ANIMATION"), o.ANIMATION);
    WriteSettings(systemIni, login);
}
