/*
 * Computes section lengths, slopes and cover depths and manhole main points and depths from the
 * inventory tables, writing each result back with its own UPDATE. Most reads go through
 * ErsteZeile, which runs a statement on the shared WorkQuery and returns its first row or nothing;
 * Wert and LesePunkt narrow that to one value or one coordinate pair. BerechneHaltungen and
 * BerechneSchaechte combine the record functions into passes. NothingToCompute refuses a pass with
 * no work, RunPass catches its error and rereads the query on its former record, and ForAllRows
 * walks every row with progress.
 */
#include "inventory/Berechnungen.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/BatchTransaction.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inventory/DMDBBestand.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The connection name used by every statement and UPDATE here.
const QString DB = QStringLiteral("DB");

QString Id(int id) { return QString::number(id); }

// Puts the failed SQL text in front of the database message, so the shown error names the
// statement that failed.
QString ReadError(const QString& statement, const QString& message)
{
    return QStringLiteral("Fehler bei GetFloat. SQL Befehl: ") + CrLf + statement + CrLf + QStringLiteral("Fehler:") +
        CrLf + message;
}

enum class Leer { IstNull, FehltWert };

// The first row of the statement, its columns as numbers; nullopt when
// there is no row. NULL reads as 0 (an empty coordinate reads as 0), or
// makes the row count as missing for a height, which must not enter a
// slope or cover depth as 0. Unlike GetFloat, a missing row cannot be
// mistaken for the value -1, and an error is raised instead of shown, so
// that each computation decides how it ends.
std::optional<std::vector<double>> ErsteZeile(const QString& statement, Leer leer = Leer::IstNull)
{
    // WorkQuery is shared, so it is closed and its parameters are cleared before use to drop
    // whatever an earlier caller left in it. It is closed again on both the normal and the error
    // path.
    TQuery& q = WorkQuery();
    q.Close();
    q.ClearParams();
    q.SetConnectionName(DB);
    q.SetSqlText(statement);
    std::optional<std::vector<double>> row;
    try {
        q.Open();
        if (!q.IsEmpty()) {
            row.emplace();
            for (int i = 0; i < q.FieldCount(); ++i) {
                // With FehltWert, a row (101.5, NULL) gives nullopt rather than (101.5, 0), so the
                // caller treats the height as missing instead of computing with 0.
                if (leer == Leer::FehltWert && q.Fields(i).IsNull()) {
                    row.reset();
                    break;
                }
                row->push_back(q.Fields(i).AsFloat());
            }
        }
        q.Close();
    } catch (const AppError& e) {
        q.Close();
        // The database error is raised again with the statement text added; the caller decides
        // whether it ends the pass.
        throw AppError(ReadError(statement, e.message()));
    }
    return row;
}

// The first column of the statement's first row, as ErsteZeile reads it.
std::optional<double> Wert(const QString& statement, Leer leer = Leer::IstNull)
{
    const std::optional<std::vector<double>> row = ErsteZeile(statement, leer);
    if (!row)
        return std::nullopt;
    // Every statement passed to Wert selects one column, so front is that column.
    return row->front();
}

struct Punkt {
    double r = 0;
    double h = 0;
};

// GKR and GKH of the first row of the table whose column holds the ID, both
// from the same row.
std::optional<Punkt> LesePunkt(const QString& table, const QString& column, int id)
{
    const std::optional<std::vector<double>> row = ErsteZeile(QStringLiteral("SELECT GKR, GKH FROM ") + table +
        QStringLiteral(" WHERE ") + column + QStringLiteral(" =") + Id(id));
    // No matching row gives nullopt. NULL coordinates read as 0, and Strecke then refuses the
    // point as (0, 0).
    if (!row)
        return std::nullopt;
    return Punkt { (*row)[0], (*row)[1] };
}

// One length of the section: the distance of the two points, or NULL.
bool SchreibeLaenge(int haltungId, const QString& column, const std::optional<Punkt>& a, const std::optional<Punkt>& b)
{
    double length = 0;
    // Strecke runs only when both points exist. A missing point, a point at (0, 0) or a non-finite
    // distance writes NULL and returns false, so an old length does not survive a failed
    // computation.
    const bool ok = a && b && Strecke(a->r, a->h, b->r, b->h, length);
    const QString value = ok ? FloatToText(length) : QStringLiteral("NULL");
    ExecSql(DB,
        QStringLiteral("UPDATE HALTUNG SET ") + column + QStringLiteral("=") + value + QStringLiteral(" WHERE ID =") +
            Id(haltungId));
    return ok;
}

int CurrentId(const TQuery& q)
{
    // Returns -1 when there is no usable current record; callers treat any id not above 0 as none.
    if (!q.Active() || q.IsEmpty() || q.RecNo() < 0)
        return -1;
    return int(q.FieldByName(QStringLiteral("ID")).AsInteger());
}

// Rereads the query so that it shows the new values, on the record it was on.
void Reopen(TQuery& q, int id)
{
    // A closed query is left closed.
    if (!q.Active())
        return;
    try {
        TDMBestand::RefreshTo(q, id);
    } catch (const AppError& e) {
        // A failure to reread is only shown; the result of the pass is already decided.
        ShowInfo(QStringLiteral("Fehler beim Update der Tabelle: ") + e.message());
    }
}

template <typename Step> void ForAllRows(TQuery& q, const QString& label, Step step)
{
    const TProgress progress(label, q.RecordCount());
    // The windows and detail queries follow once, when the query is reread.
    const TControlsDisabled disabled(q);
    // This loop moves the query's cursor, which is why RunPass remembers the current id before the
    // pass.
    for (q.First(); !q.Eof(); q.Next()) {
        step(int(q.FieldByName(QStringLiteral("ID")).AsInteger()));
        StepProgress();
    }
}

// The message when a pass has nothing to work on: no current record (or
// only the system row 0), or an empty filter. Empty when there is work.
QString NothingToCompute(const TQuery& q, bool all, const QString& current, const QString& none)
{
    // The whole selection needs only an open, non-empty query. Current-record mode needs an ID
    // above 0, so a record with ID 0 counts as none.
    if (all)
        return q.Active() && !q.IsEmpty() ? QString() : Translate(none);
    return CurrentId(q) > 0 ? QString() : Translate(current);
}

// Runs the pass; an error ends it and is shown. The query is reread either way.
template <typename Pass> bool RunPass(TQuery& q, const QString& nothing, Pass pass)
{
    if (!nothing.isEmpty()) {
        ShowInfo(nothing);
        return false;
    }
    // Taken before the pass, because ForAllRows leaves the cursor at the end; Reopen uses it to
    // return to this record.
    const int id = CurrentId(q);
    bool ok = true;
    QString error;
    try {
        // An AppError from any record stops the pass there; records after it are not computed.
        pass(id);
    } catch (const AppError& e) {
        ok = false;
        error = e.message();
    }
    // The reread happens after success and failure alike, and before the closing message.
    Reopen(q, id);
    ShowInfo(ok ? QStringLiteral("Berechnung beendet.") : error);
    return ok;
}

} // namespace

bool Strecke(double x1, double y1, double x2, double y2, double& length)
{
    // Reset first, so a false result never leaves an old value in length.
    length = 0;
    // Only an exact (0, 0) counts as unknown; a point with just one zero coordinate is still used.
    if ((x1 == 0 && y1 == 0) || (x2 == 0 && y2 == 0))
        return false;
    // Example: (10, 20) and (13, 24) give hypot(-3, -4) = 5.
    const double value = std::hypot(x1 - x2, y1 - y2);
    if (!std::isfinite(value)) {
        ShowInfo(QStringLiteral("Fehler bei Längenberechnung."));
        return false;
    }
    length = value;
    return true;
}

bool HaltungsLaengen(int haltungId, const QString& letters)
{
    // Both manhole IDs come from one row. Without a section row, both manholes are unknown; a NULL
    // ID reads as 0.
    const std::optional<std::vector<double>> schaechte =
        ErsteZeile(QStringLiteral("SELECT IDSCHO, IDSCHU FROM HALTUNG WHERE ID =") + Id(haltungId));
    const std::optional<int> oben = schaechte ? std::optional<int>(int((*schaechte)[0])) : std::nullopt;
    const std::optional<int> unten = schaechte ? std::optional<int>(int((*schaechte)[1])) : std::nullopt;
    // Looks up a manhole's point only when its ID is known; otherwise the point counts as missing.
    const auto point = [](const std::optional<int>& schacht, const QString& table, const QString& column) {
        return schacht ? LesePunkt(table, column, *schacht) : std::nullopt;
    };
    bool result = false;
    // Each branch overwrites result, so for "DH" the H outcome is returned even when D succeeded.
    if (letters.contains(QLatin1Char('D')))
        result = SchreibeLaenge(haltungId, QStringLiteral("LANGEDECKEL"),
            point(oben, QStringLiteral("DECKEL"), QStringLiteral("IDSCHACHT")),
            point(unten, QStringLiteral("DECKEL"), QStringLiteral("IDSCHACHT")));
    if (letters.contains(QLatin1Char('S')))
        result = SchreibeLaenge(haltungId, QStringLiteral("LANGESCHACHT"),
            point(oben, QStringLiteral("SCHACHT"), QStringLiteral("ID")),
            point(unten, QStringLiteral("SCHACHT"), QStringLiteral("ID")));
    if (letters.contains(QLatin1Char('H')))
        result = SchreibeLaenge(haltungId, QStringLiteral("LANGEHALTUNG"),
            LesePunkt(QStringLiteral("ABLAUF"), QStringLiteral("IDHALTUNG"), haltungId),
            LesePunkt(QStringLiteral("ZULAUF"), QStringLiteral("IDHALTUNG"), haltungId));
    return result;
}

bool HaltungsGefaelle(int haltungId, GefaelleLaenge laenge)
{
    const QString column = laenge == GefaelleLaenge::Deckel ? QStringLiteral("LANGEDECKEL") :
        laenge == GefaelleLaenge::Schacht                   ? QStringLiteral("LANGESCHACHT") :
                                                              QStringLiteral("LANGEHALTUNG");
    // The length as it stands now, so that a slope after a length pass uses the new length.
    const std::optional<double> length =
        Wert(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM HALTUNG WHERE ID =") + Id(haltungId));
    // !(x > 0) rejects 0, negative values and NaN before the division.
    if (!length || !(*length > 0))
        return false;
    const std::optional<double> oben =
        Wert(QStringLiteral("SELECT GKHOEHE FROM ABLAUF WHERE IDHALTUNG =") + Id(haltungId), Leer::FehltWert);
    const std::optional<double> unten =
        Wert(QStringLiteral("SELECT GKHOEHE FROM ZULAUF WHERE IDHALTUNG =") + Id(haltungId), Leer::FehltWert);
    if (!oben || !unten)
        return false;
    // Example: outlet 101.5, inlet 100.0 and length 50 give (1.5 / 50) * 1000 = 30.
    const double gefaelle = (*oben - *unten) / *length * 1000;
    ExecSql(DB,
        QStringLiteral("UPDATE HALTUNG SET GEFAELLE=") + FloatToText(gefaelle) + QStringLiteral(" WHERE ID =") +
            Id(haltungId));
    return true;
}

bool HaltungsUberdeckung(int haltungId)
{
    // The catch covers every read and the UPDATE; any database error gives false.
    try {
        const QString id = Id(haltungId);
        const auto read = [&](const QString& column, const QString& table, Leer leer = Leer::IstNull) {
            return Wert(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                    QStringLiteral(" WHERE IDHALTUNG =") + id,
                leer);
        };
        const std::optional<double> ablaufHoehe =
            read(QStringLiteral("GKHOEHE"), QStringLiteral("ABLAUF"), Leer::FehltWert);
        // Profile heights are read with IstNull; a missing row or NULL counts as 0 in the formula
        // below.
        const std::optional<double> ablaufProfil = read(QStringLiteral("PROFILHOEHE"), QStringLiteral("ABLAUF"));
        const std::optional<double> zulaufHoehe =
            read(QStringLiteral("GKHOEHE"), QStringLiteral("ZULAUF"), Leer::FehltWert);
        const std::optional<double> zulaufProfil = read(QStringLiteral("PROFILHOEHE"), QStringLiteral("ZULAUF"));
        // Manhole IDs are read with IstNull, so a NULL IDSCHACHT reads as 0 and the cover of
        // manhole 0 is looked up.
        const std::optional<double> schachtOben = read(QStringLiteral("IDSCHACHT"), QStringLiteral("ABLAUF"));
        const std::optional<double> schachtUnten = read(QStringLiteral("IDSCHACHT"), QStringLiteral("ZULAUF"));
        if (!ablaufHoehe || !zulaufHoehe || !schachtOben || !schachtUnten)
            return false;
        const auto deckel = [](double schacht) {
            return Wert(
                QStringLiteral("SELECT GKHOEHE FROM DECKEL WHERE IDSCHACHT =") + Id(int(schacht)), Leer::FehltWert);
        };
        const std::optional<double> deckelOben = deckel(*schachtOben);
        const std::optional<double> deckelUnten = deckel(*schachtUnten);
        if (!deckelOben || !deckelUnten)
            return false;
        // Example: covers 105 and 104, pipe ends 102 and 101.5, profile heights 500 each: ((105 -
        // 102 - 0.5) + (104 - 101.5 - 0.5)) * 0.5 = 2.25.
        const double uberdeckung = ((*deckelOben - *ablaufHoehe - ablaufProfil.value_or(0) * 0.001) +
                                       (*deckelUnten - *zulaufHoehe - zulaufProfil.value_or(0) * 0.001)) *
            0.5;
        ExecSql(DB,
            QStringLiteral("UPDATE HALTUNG SET UBERDECKUNG=") + FloatToText(uberdeckung) +
                QStringLiteral(" WHERE ID =") + id);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void SchachtHauptpunkt(int schachtId)
{
    const QString id = Id(schachtId);
    double sumW = 0;
    double sumR = 0;
    double sumH = 0;
    int n = 0;
    for (const QString& table : { QStringLiteral("ABLAUF"), QStringLiteral("ZULAUF") }) {
        const QString statement = QStringLiteral("SELECT GKR, GKH, PROFILBREITE, PROFILHOEHE FROM ") + table +
            QStringLiteral(" WHERE IDSCHACHT = ") + id;
        // Uses its own query and walks every row, where ErsteZeile reads only the first.
        TQuery q(DB);
        q.SetSqlText(statement);
        try {
            q.Open();
        } catch (const AppError& e) {
            throw AppError(ReadError(statement, e.message()));
        }
        for (q.First(); !q.Eof(); q.Next()) {
            // n counts every row, including the (0, 0) rows skipped below, so n > 0 alone does not
            // mean a row was weighted.
            ++n;
            const double r = q.Fields(0).AsFloat();
            const double h = q.Fields(1).AsFloat();
            // A pipe end without coordinates says nothing about the position;
            // weighting it would pull the point towards the origin.
            if (r == 0 && h == 0)
                continue;
            const double breite = q.Fields(2).AsFloat();
            // A width below 1, including a NULL width read as 0, falls back to the profile height.
            // Example: ends at (100, 200) width 300 and (104, 200) width 100 give GKR = (30000 +
            // 10400) / 400 = 101.
            const double w = breite >= 1 ? breite : q.Fields(3).AsFloat();
            sumW += w;
            sumR += r * w;
            sumH += h * w;
        }
    }
    const QString tail = QStringLiteral(",IDGKHer=12 WHERE ID =") + id;
    // No rows, or only rows at the origin, write NULL. When sumW is not above 0 in any other case,
    // no UPDATE runs and the manhole keeps its values.
    if (n == 0 || (sumR == 0 && sumH == 0)) {
        ExecSql(DB, QStringLiteral("UPDATE SCHACHT SET GKR=NULL,GKH=NULL") + tail);
    } else if (sumW > 0) {
        ExecSql(DB,
            QStringLiteral("UPDATE SCHACHT SET GKR=") + FloatToText(sumR / sumW) + QStringLiteral(",GKH=") +
                FloatToText(sumH / sumW) + tail);
    }
}

bool SchachtTiefe(int schachtId)
{
    try {
        const std::optional<double> deckel =
            Wert(QStringLiteral("SELECT GKHOEHE FROM DECKEL WHERE IDSCHACHT =") + Id(schachtId));
        // Without a cover row TIEFE becomes NULL, and this counts as success. A NULL cover height
        // reads as 0 and goes on to the computation.
        if (!deckel) {
            ExecSql(DB, QStringLiteral("UPDATE SCHACHT SET TIEFE=NULL WHERE ID =") + Id(schachtId));
            return true;
        }
        return SchachtTiefe(schachtId, *deckel);
    } catch (const AppError&) {
        return false;
    }
}

bool SchachtTiefe(int schachtId, double deckelHoehe)
{
    try {
        const QString id = Id(schachtId);
        // Starting at the cover height means a depth is written only when something lower than the
        // cover is found.
        double lowest = deckelHoehe;
        const QStringList statements { QStringLiteral("SELECT MIN(GKHOEHE) FROM ABLAUF WHERE IDSCHACHT = ") + id,
            QStringLiteral("SELECT MIN(GKHOEHE) FROM ZULAUF WHERE IDSCHACHT = ") + id,
            QStringLiteral("SELECT SOHLE FROM SCHACHT WHERE ID =") + id };
        for (const QString& statement : statements) {
            // MIN over no rows yields NULL, which Wert reads as 0; it is skipped like a stored
            // height of 0.
            const std::optional<double> m = Wert(statement);
            if (m && *m != 0)
                lowest = std::min(lowest, *m);
        }
        // Example: cover 105, outlets at least 101.2, inlets at least 101.5, invert 101.0 give
        // lowest 101.0 and TIEFE 4.0.
        const QString value = deckelHoehe > lowest ? FloatToText(deckelHoehe - lowest) : QStringLiteral("NULL");
        ExecSql(DB, QStringLiteral("UPDATE SCHACHT SET TIEFE=") + value + QStringLiteral(" WHERE ID =") + id);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

QString LaengenBuchstaben(const BerechnungsAuswahl& auswahl)
{
    // HaltungsLaengen tests the letters with contains, so their order here does not change the
    // order of computation.
    QString letters;
    if (auswahl.langeDeckel)
        letters += QLatin1Char('D');
    if (auswahl.langeHaltung)
        letters += QLatin1Char('H');
    if (auswahl.langeSchacht)
        letters += QLatin1Char('S');
    return letters;
}

bool BerechneHaltungen(TQuery& haltungen, const BerechnungsAuswahl& auswahl)
{
    const QString letters = LaengenBuchstaben(auswahl);
    // Worked out before the pass; a non-empty message makes RunPass show it and return false
    // without computing.
    const QString nothing = NothingToCompute(
        haltungen, auswahl.gesamteSelektion,
        QStringLiteral("Es gibt keine aktuelle Haltung, daher wird nichts berechnet."),
        QStringLiteral("Der Filter enthält keine Haltung, daher wird nichts berechnet."));
    return RunPass(haltungen, nothing, [&](int current) {
        // For one record, lengths, cover depth and slope run in that order, so the slope reads the
        // length just written.
        if (!auswahl.gesamteSelektion) {
            HaltungsLaengen(current, letters);
            if (auswahl.uberdeckung)
                HaltungsUberdeckung(current);
            if (auswahl.gefaelle)
                HaltungsGefaelle(current, auswahl.gefaelleMit);
            return;
        }
        // The batch lives until the end of the lambda and so spans both loops below.
        BatchTransaction batch(DB);
        ForAllRows(haltungen, QStringLiteral("Haltungslängen"), [&](int id) {
            HaltungsLaengen(id, letters);
            if (auswahl.uberdeckung)
                HaltungsUberdeckung(id);
        });
        // A separate loop, so every section's length is written before any slope reads one.
        if (auswahl.gefaelle)
            ForAllRows(
                haltungen, QStringLiteral("Gefälle"), [&](int id) { HaltungsGefaelle(id, auswahl.gefaelleMit); });
    });
}

namespace {

// The height of the cover chosen in the manholes window's cover list, when
// that list shows the covers of the manhole.
std::optional<double> AktuellerDeckel(int schachtId)
{
    // Reads the shared detail query's current row without moving it.
    const TQuery& deckel = DMBestand().QryDeckel;
    if (!deckel.Active() || deckel.IsEmpty() || deckel.RecNo() < 0 ||
        deckel.FieldByName(QStringLiteral("IDSCHACHT")).AsInteger() != schachtId)
        return std::nullopt;
    return deckel.FieldByName(QStringLiteral("GKHOEHE")).AsFloat();
}

} // namespace

bool BerechneSchaechte(TQuery& schaechte, const BerechnungsAuswahl& auswahl)
{
    // Used only for the whole selection, where SchachtTiefe(id) takes each manhole's first cover.
    const auto compute = [&](int id) {
        if (auswahl.schachtMitte)
            SchachtHauptpunkt(id);
        if (auswahl.schachtTiefe)
            SchachtTiefe(id);
    };
    const QString nothing = NothingToCompute(
        schaechte, auswahl.gesamteSelektion,
        QStringLiteral("Es gibt keinen aktuellen Schacht, daher wird nichts berechnet."),
        QStringLiteral("Der Filter enthält keinen Schacht, daher wird nichts berechnet."));
    return RunPass(schaechte, nothing, [&](int current) {
        if (!auswahl.gesamteSelektion) {
            if (auswahl.schachtMitte)
                SchachtHauptpunkt(current);
            if (auswahl.schachtTiefe) {
                // The current manhole takes the cover chosen in the window when it belongs to that
                // manhole; otherwise its first cover.
                const std::optional<double> deckel = AktuellerDeckel(current);
                if (deckel)
                    SchachtTiefe(current, *deckel);
                else
                    SchachtTiefe(current);
            }
            return;
        }
        BatchTransaction batch(DB);
        ForAllRows(schaechte, QStringLiteral("Schachtmitte"), compute);
    });
}
