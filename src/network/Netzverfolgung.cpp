/*
 * Loads the links, sections, manholes and junction counts into memory once, then walks from a
 * start manhole through each section to its next manhole. Branches are explored depth first, and
 * each link taken becomes one row. Verfolgen reads only the TNetz that TNetz::Lesen built, so the
 * database is not queried during the walk. The rows are then shown as cells, written as a text
 * file, or used to set MARKIERUNG on sections or manholes.
 */
#include "network/Netzverfolgung.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "base/TextFiles.h"
#include "db/TQuery.h"
#include "records/SpaltenFormat.h"


#include <algorithm>
#include <functional>

namespace {

std::optional<double> OptionalFloat(const QVariant& value)
{
    // Invalid and NULL values become nullopt, so a missing length stays distinct from a length of
    // 0.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// A NULL ID reads as 0, which the walk treats as no manhole or no section.
int IntOf(const QVariant& value) { return value.isValid() && !value.isNull() ? value.toInt() : 0; }

// Runs the statement and hands every row's values to the reader.
void ReadRows(const QString& connection, const QString& sql, const std::function<void(const TQuery&)>& reader)
{
    TQuery q(connection);
    q.SetSqlText(sql);
    q.ForEachRow([&] { reader(q); });
}

const TSpaltenFormat LaengenFormat{TAnzeigeArt::Laenge, QStringLiteral("m")};

} // namespace

double TNetzErgebnis::Gesamtlaenge() const
{
    double sum = 0;
    for (const TNetzZeile& z : zeilen)
        sum += z.laenge.value_or(0.0);
    return sum;
}

void TNetz::Ordnen()
{
    // Each manhole's links are sorted with the highest NR first and ties by ascending ID. Worked:
    // (NR 1, ID 4), (2, 5), (1, 3) sorts to (2, 5), (1, 3), (1, 4).
    for (auto it = verknuepfungen.begin(); it != verknuepfungen.end(); ++it) {
        std::sort(it->begin(), it->end(), [](const Verknuepfung& a, const Verknuepfung& b) {
            return a.nr != b.nr ? a.nr > b.nr : a.id < b.id;
        });
    }
}

TNetz TNetz::Lesen(TRichtung richtung, const QString& connection)
{
    TNetz netz;
    netz.richtung = richtung;
    // With the flow the walk follows ABLAUF, against it ZULAUF. Both tables share their columns,
    // so one reader fills the per-manhole lists and the lookup by link ID.
    const QString table = richtung == TRichtung::InFliessrichtung ? QStringLiteral("ABLAUF") : QStringLiteral("ZULAUF");
    ReadRows(connection, QStringLiteral("SELECT ID, NR, IDSCHACHT, IDHALTUNG FROM ") + table, [&netz](const TQuery& q) {
        const Verknuepfung v{IntOf(q.Value(0, 0)), IntOf(q.Value(0, 1)), IntOf(q.Value(0, 2)), IntOf(q.Value(0, 3))};
        netz.verknuepfungen[v.idSchacht].push_back(v);
        netz.verknuepfungNachId.insert(v.id, v);
    });
    ReadRows(connection, QStringLiteral("SELECT ID, BEZEICH, IDSCHO, IDSCHU, LANGEHALTUNG FROM HALTUNG"),
             [&netz](const TQuery& q) {
                 netz.haltungen.insert(IntOf(q.Value(0, 0)),
                                       Haltung{q.Value(0, 1).toString().trimmed(), IntOf(q.Value(0, 2)),
                                               IntOf(q.Value(0, 3)), OptionalFloat(q.Value(0, 4))});
             });
    ReadRows(connection, QStringLiteral("SELECT ID, BEZEICH FROM SCHACHT"), [&netz](const TQuery& q) {
        netz.schaechte.insert(IntOf(q.Value(0, 0)), q.Value(0, 1).toString().trimmed());
    });
    // Only sections with junctions get an entry; the others read as 0 in Verfolgen.
    ReadRows(connection, QStringLiteral("SELECT IDHALTUNG, COUNT(*) FROM STUTZEN GROUP BY IDHALTUNG"),
             [&netz](const TQuery& q) { netz.stutzen.insert(IntOf(q.Value(0, 0)), IntOf(q.Value(0, 1))); });
    // Sorting after loading fixes which link is the first and which is the last at every manhole.
    netz.Ordnen();
    return netz;
}

TNetzErgebnis Verfolgen(const TNetz& netz, int startSchacht, const TVerfolgungsOptionen& optionen)
{
    // A branch deferred for later, kept as its NR, manhole and link ID.
    struct Merk {
        int nr;
        int idSchacht;
        int id;
    };
    std::vector<Merk> stapel;
    TNetzErgebnis ergebnis;
    const bool mitFluss = netz.richtung == TRichtung::InFliessrichtung;
    const std::vector<TNetz::Verknuepfung> keine;
    int m = startSchacht;
    int strang = 0;
    for (;;) {
        // Manhole 0 means a branch has ended, so the lookup is skipped and the empty list is used.
        const auto found = m > 0 ? netz.verknuepfungen.constFind(m) : netz.verknuepfungen.cend();
        const std::vector<TNetz::Verknuepfung>& liste = found != netz.verknuepfungen.cend() ? *found : keine;
        TNetz::Verknuepfung genommen;
        // A single link is taken as it is. With nurHaupt only the last link, the one with the
        // lowest NR, is followed and the others are dropped. Otherwise the first is followed and
        // the rest are stacked, so they are popped back from the last one forward.
        if (m != 0 && !liste.empty()) {
            if (liste.size() == 1) {
                genommen = liste.front();
            } else if (optionen.nurHaupt) {
                genommen = liste.back();
            } else {
                for (std::size_t i = 1; i < liste.size(); ++i)
                    stapel.push_back({liste[i].nr, liste[i].idSchacht, liste[i].id});
                genommen = liste.front();
                strang = genommen.nr;
            }
        } else {
            // At a dead end the walk resumes with the most recently stacked branch; it stops when
            // none remain.
            if (stapel.empty())
                break;
            const Merk merk = stapel.back();
            stapel.pop_back();
            strang = merk.nr;
            // A link ID missing from the lookup is rebuilt from the stored values with section 0.
            genommen = netz.verknuepfungNachId.value(merk.id, TNetz::Verknuepfung{merk.id, merk.nr, merk.idSchacht, 0});
        }

        TNetzZeile zeile;
        zeile.strang = strang;
        zeile.idSchacht = genommen.idSchacht;
        zeile.schacht = netz.schaechte.value(genommen.idSchacht);
        // naechster stays 0 when the section is unknown or is 0, which ends this branch on the
        // next pass.
        int naechster = 0;
        const auto haltung = netz.haltungen.constFind(genommen.idHaltung);
        if (haltung != netz.haltungen.cend()) {
            zeile.haltung = haltung->bezeich;
            zeile.laenge = haltung->laenge;
            zeile.anzStutzen = netz.stutzen.value(genommen.idHaltung, 0);
            zeile.idHaltung = genommen.idHaltung;
            // The system row 0 "unbekannt" stands for no section: its
            // branch ends here.
            if (genommen.idHaltung > 0)
                naechster = mitFluss ? haltung->idSchU : haltung->idSchO;
        }
        ergebnis.zeilen.push_back(std::move(zeile));
        m = naechster;
        // maxAnzahl caps the rows. It stops the walk even while branches are still stacked and
        // sets maxErreicht.
        if (int(ergebnis.zeilen.size()) >= optionen.maxAnzahl) {
            ergebnis.maxErreicht = true;
            break;
        }
    }
    return ergebnis;
}

QStringList NetzSpalten()
{
    return {QStringLiteral("Strang"),      QStringLiteral("Schacht"),   QStringLiteral("Haltung"),
            QStringLiteral("Länge"),       QStringLiteral("Anz Stutzen"), QStringLiteral("IDSchacht"),
            QStringLiteral("IDHaltung")};
}

QStringList NetzZellen(const TNetzZeile& z)
{
    // A missing count or section ID gives an empty cell.
    const auto optional = [](const std::optional<int>& value) {
        return value ? QString::number(*value) : QString();
    };
    return {QString::number(z.strang),
            z.schacht,
            z.haltung,
            z.laenge ? AnzeigeText(*z.laenge, LaengenFormat) : QString(),
            optional(z.anzStutzen),
            QString::number(z.idSchacht),
            optional(z.idHaltung)};
}

QString GesamtlaengeText(double laenge) { return AnzeigeText(laenge, LaengenFormat) + QStringLiteral(" m"); }

QStringList NetzTextZeilen(const std::vector<TNetzZeile>& zeilen)
{
    // The header and each row keep only the first five columns, leaving out both IDs, joined by "
    // | ".
    QStringList result{NetzSpalten().mid(0, 5).join(QStringLiteral(" | "))};
    for (const TNetzZeile& z : zeilen)
        result << NetzZellen(z).mid(0, 5).join(QStringLiteral(" | "));
    return result;
}

void NetzDateiSchreiben(const QString& datei, const std::vector<TNetzZeile>& zeilen)
{
    // Lines go to the replacement's own name. Commit runs only after every line is written, so an
    // exception thrown earlier skips it.
    ReplacementFile replacement(datei);
    TextFileWriter writer;
    QString error;
    if (!writer.create(replacement.name(), &error))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + datei + CrLf + error);
    for (const QString& line : NetzTextZeilen(zeilen))
        writer.writeLine(line);
    writer.close();
    replacement.Commit();
}

int MarkierungSetzen(const std::vector<TNetzZeile>& zeilen, bool haltungen, const QString& text)
{
    const QString label = Translate(haltungen ? QStringLiteral("Haltungen") : QStringLiteral("Schächte"));
    const QString table = haltungen ? QStringLiteral("HALTUNG") : QStringLiteral("SCHACHT");
    TProgress progress(label + Translate(QStringLiteral("markieren: ")), int(zeilen.size()));
    WaitOpen(label + Translate(QStringLiteral(" werden markiert ...")));
    // Its destructor closes the wait window on every exit, including an exception thrown by
    // ExecSQL.
    struct WaitCloser {
        ~WaitCloser() { WaitClose(); }
    } closer;
    TQuery update;
    update.SetSqlText(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MARKIERUNG = ? WHERE ID = ?"));
    int written = 0;
    for (const TNetzZeile& z : zeilen) {
        WaitText(Translate(QStringLiteral("Haltung: ")) + (haltungen ? z.haltung : z.schacht));
        // Manholes always have an ID, but a section's ID may be absent. IDs that are absent or not
        // above 0 are skipped, so the return counts only the rows updated while the progress still
        // steps once per row.
        const std::optional<int> id = haltungen ? z.idHaltung : std::optional<int>(z.idSchacht);
        if (id && *id > 0) {
            update.SetParams({text, *id});
            update.ExecSQL();
            ++written;
        }
        StepProgress();
    }
    return written;
}

QString NetzCaption(TRichtung richtung)
{
    return Translate(richtung == TRichtung::InFliessrichtung ? QStringLiteral("Netzverfolgung in Fließrichtung")
                                                             : QStringLiteral("Netzverfolgung gegen Fließrichtung"));
}

QString NetzBereitsAktiv(TRichtung richtung)
{
    return Translate(richtung == TRichtung::InFliessrichtung ? QStringLiteral("Die Netzverfolgung ist bereits aktiv.")
                                                             : QStringLiteral("Die Netzrückverfolgung ist bereits aktiv."));
}
