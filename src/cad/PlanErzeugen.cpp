/*
 * Drives plan generation for one graphics system. It remembers the chosen schema folder and file
 * in optionen.ini, reads a schema together with the layer, group and font sections of its file,
 * and tracks edits with a modified flag. It saves and copies schema files, and at the end writes
 * the hand-over into the schema file and starts the drawing program through the installed starter.
 * Changing folder or schema, and copying, first pass through AenderungenSichern, so unsaved edits
 * are offered for saving before the schema in memory is replaced.
 */
#include "cad/PlanErzeugen.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Formatting.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/ReplacementFile.h"
#include "base/SettingsFiles.h"
#include "db/Database.h"
#include "db/DatabaseParams.h"
#include "records/GrafikAufrufe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The section of optionen.ini that holds the abbreviations of the report
// check; the schema gets them at each start.
const QString KurzelQuelle = QStringLiteral("IMPBERICHTZW_OPTIONEN");

// Schemata lists only files matching "*.PE", and SpeichernAls adds this ending to a name that has
// none.
const QString SchemaEndung = QStringLiteral(".PE");

// Only a name without any extension gets one: "Netz" becomes "Netz.prt", while "Netz.alt" stays as
// it is.
QString MitEndung(const QString& name, const QString& endung)
{
    return QFileInfo(name).suffix().isEmpty() ? name + endung : name;
}

// Both Ordner() and Kopieren() go through here; Kopieren passes the negated flag to reach the
// other folder.
QString OrdnerVon(bool lokal) { return lokal ? Dirs().LocalSchemaDir : Dirs().GlobalSchemaDir; }

// A further section's lines "key=value" as they stand in the file.
QStringList SektionsZeilen(const QString& datei, const QString& sektion)
{
    // Each key is rebuilt as "key=value", in the order ReadSectionKeys returns the keys, so that
    // the section can be shown and passed on unchanged.
    QStringList zeilen;
    for (const QString& schluessel : ReadSectionKeys(sektion, datei))
        zeilen << schluessel + QLatin1Char('=') + ReadString(sektion, schluessel, datei, QString());
    return zeilen;
}

// The prefix test ignores case, so "zeichnung\layer1" matches "Zeichnung\Layer".
bool Beginnt(const QString& sektion, const char* anfang)
{
    return sektion.startsWith(QLatin1String(anfang), Qt::CaseInsensitive);
}

// Copies a file so that the target is whole or untouched.
void DateiKopieren(const QString& von, const QString& nach)
{
    // The target folder is created first, because the copy cannot be made into a folder that is
    // missing.
    if (!QDir().mkpath(QFileInfo(nach).absolutePath()))
        throw AppError(Translate(QStringLiteral("Verzeichnis nicht erstellbar: ")) + QFileInfo(nach).absolutePath());
    ReplacementFile neu(nach);
    if (!QFile::copy(von, neu.name()))
        throw AppError(Translate(QStringLiteral("Datei nicht kopierbar: ")) + von);
    neu.Commit();
}

// A schema in the global folder is shared by every project and user: it
// never keeps a database password.
void GlobalOhnePasswort(const QString& datei)
{
    // The file is only rewritten when it actually holds a non-empty password.
    if (!ReadString(QStringLiteral("PROGRAMM"), QStringLiteral("Passwort"), datei, QString()).isEmpty())
        LoeschePlanPasswort(datei);
}

} // namespace

TPlanStarter& PlanStarter()
{
    // A single function-local instance. Its functions stay empty until the main program installs
    // them, and Starten treats a missing starten as a program that was not found.
    static TPlanStarter starter;
    return starter;
}

bool PlanErzeugenMoeglich(int grafiksystem)
{
    return grafiksystem == GrafikMegaCAD || grafiksystem == GrafikSicadSD || grafiksystem == GrafikSicadSD98;
}

QString GrafiksystemName(int grafiksystem)
{
    // The list index is the graphics system number. QStringList::value returns an empty string for
    // a number outside 0 to 5.
    static const QStringList namen{QStringLiteral("keine"),    QStringLiteral("MegaCAD"),     QStringLiteral("AutoCAD"),
                                   QStringLiteral("SICAD/SD"), QStringLiteral("SICAD/SD 98"), QStringLiteral("Trias")};
    return namen.value(grafiksystem);
}

QString WeitererPlanDatei(const QString& eingabe)
{
    // For example, " Netz " becomes "Netz.prt". A bare "." or ".." is refused along with any name
    // holding a slash or backslash, so the result always stays inside the plan folder.
    const QString name = eingabe.trimmed();
    if (name.isEmpty())
        throw AppError(Translate(QStringLiteral("Weiterer Plan: Bitte geben Sie den Dateinamen des Plans an.")));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..") ||
        name == QLatin1String("."))
        throw AppError(Translate(QStringLiteral("Weiterer Plan: nur ein Dateiname im Planverzeichnis, kein Ordner: ")) +
                       name);
    return MitEndung(name, QStringLiteral(".prt"));
}

TPlanErzeugen::TPlanErzeugen(int grafiksystem) : m_grafiksystem(grafiksystem) {}

bool TPlanErzeugen::Sicad() const
{
    return m_grafiksystem == GrafikSicadSD || m_grafiksystem == GrafikSicadSD98;
}

QString TPlanErzeugen::Sektion() const { return QStringLiteral("Plan_Erzeugen_") + GrafiksystemName(m_grafiksystem); }

QString TPlanErzeugen::Ordner() const { return OrdnerVon(m_lokal); }

QStringList TPlanErzeugen::Schemata() const
{
    return QDir(Ordner()).entryList({QStringLiteral("*") + SchemaEndung}, QDir::Files,
                                    QDir::Name | QDir::IgnoreCase);
}

QString TPlanErzeugen::SchemaDatei() const { return m_name.isEmpty() ? QString() : Ordner() + m_name; }

void TPlanErzeugen::WahlLaden()
{
    const QString& optionen = IniFiles().Optionen;
    // The folder is chosen before the schema list is built, because Schemata() lists the folder
    // given by m_lokal.
    m_lokal = ReadBool(Sektion(), QStringLiteral("rBtnLokal"), optionen, false);
    const QString letztes = ReadString(Sektion(), QStringLiteral("SchemaDATEI"), optionen, QString());
    const QStringList schemata = Schemata();
    m_name.clear();
    // The match ignores case. If the remembered file is gone, the first schema of the folder is
    // used; an empty folder leaves no schema chosen, and Lesen then loads a default schema.
    for (const QString& name : schemata) {
        if (name.compare(letztes, Qt::CaseInsensitive) == 0)
            m_name = name;
    }
    if (m_name.isEmpty() && !schemata.isEmpty())
        m_name = schemata.front();
    Lesen();
}

void TPlanErzeugen::WahlSpeichern() const
{
    // Both radio-button keys are written, always as opposites ("1"/"0").
    const auto schalter = [](bool wert) { return wert ? QStringLiteral("1") : QStringLiteral("0"); };
    WriteSettings(IniFiles().Optionen, {{Sektion(), QStringLiteral("rBtnLokal"), schalter(m_lokal)},
                                        {Sektion(), QStringLiteral("rBtnGlobal"), schalter(!m_lokal)},
                                        {Sektion(), QStringLiteral("SchemaDATEI"), m_name}});
}

bool TPlanErzeugen::OrdnerWaehlen(bool lokal)
{
    // Choosing the folder already in use changes nothing, so no save question is asked.
    if (lokal == m_lokal)
        return true;
    if (!AenderungenSichern())
        return false;
    m_lokal = lokal;
    const QStringList schemata = Schemata();
    // The new folder's first schema is chosen, or none when the folder holds no schema.
    m_name = schemata.isEmpty() ? QString() : schemata.front();
    Lesen();
    return true;
}

bool TPlanErzeugen::SchemaWaehlen(const QString& name)
{
    if (name == m_name)
        return true;
    if (!AenderungenSichern())
        return false;
    m_name = name;
    Lesen();
    return true;
}

void TPlanErzeugen::SchemaNeuEinlesen() { Lesen(); }

void TPlanErzeugen::Lesen()
{
    const QString datei = SchemaDatei();
    // LesePlanSchema may raise AppError for the file.
    WaitOpen(Translate(QStringLiteral("Lade Einstellungen ...")));
    WaitText(Translate(QStringLiteral("Lade Planzeichnungseinstellungen ...")));
    m_schema = datei.isEmpty() ? TPlanSchema() : LesePlanSchema(datei);
    m_layerGruppen.clear();
    m_schriften.clear();
    const QStringList weitere = datei.isEmpty() ? QStringList() : PlanSchemaWeitereSektionen(datei);
    // Collects each further section whose name the predicate accepts, as (section, lines). Group
    // sections are added before layer sections in the same list. A section whose name contains
    // "Schrift" goes to the fonts whatever its prefix, so it can appear in both lists.
    const auto sammeln = [&](const char* text, const auto& passt, QList<QPair<QString, QStringList>>& ziel) {
        WaitText(Translate(QString::fromUtf8(text)));
        for (const QString& sektion : weitere) {
            if (passt(sektion))
                ziel.append({sektion, SektionsZeilen(datei, sektion)});
        }
    };
    sammeln("Lade Gruppennamen ...", [](const QString& s) { return Beginnt(s, "Zeichnung\\Gruppen"); }, m_layerGruppen);
    sammeln("Lade Layernamen ...", [](const QString& s) { return Beginnt(s, "Zeichnung\\Layer"); }, m_layerGruppen);
    sammeln("Lade Schriften ...", [](const QString& s) { return s.contains(QLatin1String("Schrift"), Qt::CaseInsensitive); },
            m_schriften);
    WaitText(Translate(QStringLiteral("Lade Beschriftungen ...")));
    WaitClose();
    // A freshly read schema counts as unmodified, whether it came from a file or is the default.
    m_geaendert = false;
}

void TPlanErzeugen::Aendern(const std::function<void(TPlanSchema&)>& aenderung)
{
    // The change is applied to the schema in memory only; nothing reaches the file until
    // Speichern.
    aenderung(m_schema);
    m_geaendert = true;
}

QString TPlanErzeugen::Titel() const
{
    return Translate(QStringLiteral("Plan erzeugen, Schema: ")) + m_name +
           (m_lokal ? QStringLiteral(" [lokal]") : QStringLiteral(" [global]")) +
           Translate(m_geaendert ? QStringLiteral(" geändert") : QStringLiteral(" nicht geändert"));
}

void TPlanErzeugen::Speichern()
{
    if (m_name.isEmpty())
        throw AppError(Translate(QStringLiteral("Kein Schema gewählt: bitte \"speichern als ...\" benutzen.")));
    // Each size is kept as text in the schema. All of them are checked before the folder is
    // created or anything is written, and the first one that is not a number raises an AppError
    // naming its field.
    const struct {
        const char* feld;
        const QString& text;
    } groessen[] = {{"Ecken(m)", m_schema.eckenGroesse},           {"Anschluss(m)", m_schema.anschlussGroesse},
                    {"Durchm_Deckel(mm)", m_schema.deckelDurchmesser}, {"Doppellinie(mm)", m_schema.doppellinie},
                    {"Pfeile Groesse(m)", m_schema.pfeilGroesse}};
    for (const auto& g : groessen) {
        if (!TypedFloat(g.text.trimmed()))
            throw AppError(Translate(QStringLiteral("Kein gültiger Wert für ")) + QLatin1String(g.feld) +
                           QStringLiteral(": ") + g.text);
    }
    if (!QDir().mkpath(Ordner()))
        throw AppError(Translate(QStringLiteral("Verzeichnis nicht erstellbar: ")) + Ordner());
    // The file name is SchemaDatei(), which is the folder in use plus m_name.
    SchreibePlanSchema(SchemaDatei(), m_schema);
    m_geaendert = false;
}

void TPlanErzeugen::SpeichernAls(const QString& datei)
{
    // Only the file-name part is kept, so any folder typed is dropped. An empty entry becomes
    // ".PE", whose base name is empty, so it is refused.
    const QString name = MitEndung(QFileInfo(datei.trimmed()).fileName(), SchemaEndung);
    if (QFileInfo(name).completeBaseName().isEmpty())
        throw AppError(Translate(QStringLiteral("Kein gültiger Dateiname: ")) + datei);
    const QString ziel = Ordner() + name;
    const QString alt = SchemaDatei();
    // The old file is copied first so that the new one keeps the further sections (layers, groups,
    // fonts); Speichern then writes the settings into it. Copying is skipped when old and new name
    // the same file.
    if (!alt.isEmpty() && QFileInfo::exists(alt) && QFileInfo(alt) != QFileInfo(ziel))
        DateiKopieren(alt, ziel);
    const QString bisher = m_name;
    m_name = name;
    try {
        Speichern();
        if (!m_lokal)
            GlobalOhnePasswort(ziel);
    } catch (...) {
        m_name = bisher;
        throw;
    }
}

bool TPlanErzeugen::AenderungenSichern()
{
    if (!m_geaendert)
        return true;
    // Yes saves, No leaves the file untouched and only clears the modified mark, and Cancel leaves
    // everything as it is.
    const TAntwort antwort =
        AskYesNoCancel(QStringLiteral("Das Schema %1 wurde geändert.\\nWollen Sie es erst speichern?").arg(m_name));
    if (antwort == TAntwort::Abbrechen)
        return false;
    if (antwort == TAntwort::Nein) {
        m_geaendert = false;
        return true;
    }
    try {
        Speichern();
        return true;
    } catch (const AppError& e) {
        ShowWarning(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
}

bool TPlanErzeugen::Kopieren()
{
    const QString von = SchemaDatei();
    if (von.isEmpty() || !QFileInfo::exists(von)) {
        ShowInfo(Translate(QStringLiteral("Datei nicht gefunden: ")) + von);
        return false;
    }
    if (!AenderungenSichern())
        return false;
    // The copy keeps the schema's file name in the other folder. What is copied is the file on
    // disk, so edits declined in the save question are not in it.
    const QString nach = OrdnerVon(!m_lokal) + m_name;
    if (!AskYesNo(QStringLiteral("Nun wird die Schema Datei kopiert:\\nvon:  %1\\nnach: %2\\nSind Sie sicher ?")
                      .arg(QDir::toNativeSeparators(von), QDir::toNativeSeparators(nach))))
        return false;
    if (QFileInfo::exists(ResolveFileName(nach)) &&
        !AskYesNo(QStringLiteral("Die Schemadatei existiert dort bereits:") + CrLf +
                  QStringLiteral("Wollen Sie diese überschreiben?")))
        return false;
    try {
        DateiKopieren(von, ResolveFileName(nach));
        // When the source is local, the target is the global folder, whose copy must hold no
        // password.
        if (m_lokal)
            GlobalOhnePasswort(ResolveFileName(nach));
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
    return true;
}

QString TPlanErzeugen::Ausgabedatei(TPlanArt art, const QString& weitererPlan) const
{
    // For non-SICAD systems the name of a further plan is checked by WeitererPlanDatei, which may
    // raise AppError.
    if (!Sicad()) {
        const QString datei = art == TPlanArt::Weiterer ? WeitererPlanDatei(weitererPlan) : PlanArtInfo(art).datei;
        return Dirs().ProjectPlanDir + datei;
    }
    const TOptionen& o = Options();
    // GrafikSicadSD uses the SD options; the other SICAD system uses the SD 98 options.
    const bool sd = m_grafiksystem == GrafikSicadSD;
    QString name;
    if (art == TPlanArt::Bestand)
        name = sd ? o.EdtSICADC60Name : o.EdtSICAD98C60Name;
    else if (art == TPlanArt::Schaden)
        name = sd ? o.EdtSICADSchaden : o.EdtSICAD98Schaden;
    else if (art == TPlanArt::Stutzen)
        name = sd ? o.EdtSICADStutzen : o.EdtSICAD98Stutzen;
    // Only the kinds Bestand, Schaden and Stutzen have a SICAD file, and an empty configured name
    // also gives no file. Callers treat the empty result as "no output".
    if (name.isEmpty())
        return QString();
    return AsDirectory(sd ? o.EdtSICADC60Pfad : o.EdtSICAD98C60Pfad) + name;
}

TPlanUebergabe TPlanErzeugen::Uebergabe(TPlanArt art, const QString& weitererPlan, const QString& aktion) const
{
    const TOptionen& o = Options();
    TPlanUebergabe u;
    // The DDE path is "Ntmega" in the folder of the configured graphics program.
    u.ddePfad = AsDirectory(QFileInfo(o.Grafik.Pfad).absolutePath()) + QStringLiteral("Ntmega");
    u.ddeName = o.Grafik.Titel;
    u.aktion = aktion;
    u.datenbank = Database::instance().DatabaseName(ConnectionDB);
    const DatabaseCredentials anmeldung = CredentialsFor(u.datenbank);
    u.benutzer = anmeldung.user;
    // The hand-over is written into the schema file, so only a schema of the local folder gets the
    // password.
    u.passwort = m_lokal ? anmeldung.password : QString();
    u.dataDictionary = Dirs().DatadictDir;
    u.prtHeader = AsDirectory(QFileInfo(o.PlanErzeugen.Pfad).absolutePath()) + QStringLiteral("prt.bin");
    // For a further plan this may raise AppError on a bad name.
    u.expDatei = Ausgabedatei(art, weitererPlan);
    u.planart = PlanArtInfo(art).titel;
    return u;
}

TPlanStart TPlanErzeugen::Start() const
{
    const TModulProgramm& programm = Options().PlanErzeugen;
    TPlanStart start;
    start.titel = programm.Titel;
    start.ersteKopie = programm.ErsteKopie;
    start.einstellung = QStringLiteral("Planerzeugung");
    if (Sicad()) {
        // SICAD runs ZEICHENWERK.EXE from "_SD" below the folder of the configured plan program,
        // with the schema path as its bare argument; MegaCAD gets the configured program with
        // "/INI:" plus the schema path.
        start.programm = AsDirectory(QFileInfo(programm.Pfad).absolutePath()) + QStringLiteral("_SD/ZEICHENWERK.EXE");
        start.argumente = {SchemaDatei()};
    } else {
        start.programm = programm.Pfad;
        start.argumente = {QStringLiteral("/INI:") + SchemaDatei()};
    }
    return start;
}

void TPlanErzeugen::SchreibeUebergabe(TPlanArt art, const QString& weitererPlan, const QString& aktion)
{
    // The hand-over always goes into the chosen schema's own file.
    SchreibePlanUebergabe(SchemaDatei(), Uebergabe(art, weitererPlan, aktion), !Sicad(), Sicad());
}

bool TPlanErzeugen::Starten()
{
    const TPlanStart start = Start();
    const TPlanStarter& starter = PlanStarter();
    // The program's existence is checked with the installed finden, or else on disk. Either way,
    // starten then receives the whole start description, not the found path.
    const QString datei = starter.finden ? starter.finden(start.programm)
                                         : (QFileInfo::exists(start.programm) ? start.programm : QString());
    if (datei.isEmpty() || !starter.starten) {
        ShowInfo(Translate(QStringLiteral("Datei nicht gefunden: ")) + start.programm);
        return false;
    }
    starter.starten(start);
    return true;
}

bool TPlanErzeugen::PlanErzeugen(TPlanArt art, const QString& weitererPlan)
{
    if (m_name.isEmpty()) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie erst ein Schema.")));
        return false;
    }
    QString ausgabe;
    try {
        // Only a bad name for a further plan raises an error here, shown as a warning.
        ausgabe = Ausgabedatei(art, weitererPlan);
    } catch (const AppError& e) {
        ShowWarning(e.message());
        return false;
    }
    if (ausgabe.isEmpty()) {
        ShowInfo(Translate(QStringLiteral("Für diese Planart schreibt %1 keine Datei.")).arg(GrafiksystemName(m_grafiksystem)));
        return false;
    }
    const QString titel = PlanArtInfo(art).titel;
    QString frage = Sicad() ? QStringLiteral("Wollen Sie nun für den\\n") + titel + CrLf +
                                  QStringLiteral("in die Datei:\\n%1\\nerstellen ?").arg(QDir::toNativeSeparators(ausgabe))
                            : QStringLiteral("Wollen Sie nun für den \\n") +
                                  (art == TPlanArt::Weiterer ? QStringLiteral("Weiteren Plan\\n") : titel + CrLf) +
                                  QStringLiteral("die Zeichnung erstellen ?") + CrLf;
    // The drawing program writes the plan beside the file it is given as
    // PDF and DXF: any of them is overwritten.
    const QFileInfo info(ausgabe);
    // For example, ".../Bestand.prt" gives the stem ".../Bestand", and the checks cover
    // Bestand.prt, Bestand.pdf and Bestand.dxf. Only the first of them that exists is named in the
    // question.
    const QString stamm = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (const QString& datei : QStringList{ausgabe, stamm + QStringLiteral(".pdf"), stamm + QStringLiteral(".dxf")}) {
        if (QFileInfo::exists(ResolveFileName(datei))) {
            frage += QStringLiteral("Die Datei:\\n%1\\nexistiert bereits und wird daher überschrieben.")
                         .arg(QDir::toNativeSeparators(ResolveFileName(datei)));
            break;
        }
    }
    if (!AskYesNo(frage))
        return false;
    try {
        TPlanSchema& schema = m_schema;
        // Each abbreviation is read from the report-check options, keeping its current value when
        // the key is absent.
        for (auto& eintrag : schema.kurzelReferenz)
            eintrag.second = ReadString(KurzelQuelle, eintrag.first, IniFiles().Optionen, eintrag.second);
        // The kind flags are set for this run only; they do not set the modified mark.
        schema.zeichneSchadensplan = art == TPlanArt::Schaden;
        schema.zeichneStutzenplan = art == TPlanArt::Stutzen;
        // A modified schema is saved in full. Otherwise only the run values are written, so the
        // file's edited settings stay as they are.
        if (m_geaendert)
            Speichern();
        else
            SchreibePlanLaufwerte(SchemaDatei(), schema);
        // The hand-over is written after the schema, because both go into the same file.
        SchreibeUebergabe(art, weitererPlan, QStringLiteral("Zeichnen"));
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
    return Starten();
}

bool TPlanErzeugen::WinkelBerechnen(TPlanArt art, const QString& weitererPlan)
{
    if (m_name.isEmpty()) {
        ShowInfo(Translate(QStringLiteral("Bitte wählen Sie erst ein Schema.")));
        return false;
    }
    if (!AskYesNo(QStringLiteral("Wollen Sie nun die Textwinkel des Projektes neu berechnen ? ")))
        return false;
    try {
        // Unlike PlanErzeugen, no output file is checked and the schema is not saved; only the
        // hand-over with the action "Winkel" is written.
        SchreibeUebergabe(art, weitererPlan, QStringLiteral("Winkel"));
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
    return Starten();
}
