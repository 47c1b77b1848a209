#pragma once

#include <QString>
#include <QStringList>

// The options of the report check ("Berichtsprüfung"), kept in optionen.ini
// section IMPBERICHTZW_OPTIONEN under the names of their controls; the
// members start with the first-time values. Choices of the combo boxes are
// kept as their index.
struct TBerichtPruefungOptionen {
    enum Menge { AlleBerichte = 0, AktuellerBericht = 1, AktuelleBefahrung = 2 };
    enum Unerwunscht { AlsFehler = 0, AlsWarnung = 1, KeineMeldung = 2 };

    int cmbPruefmenge = AktuellerBericht;
    bool cbPruefeAbSchacht = true;
    bool cbPruefeZuSchacht = true;
    bool cbPruefeNetzverknupfung = true;
    bool cbPruefeStrasseSchlussel = true;
    bool cbPruefeStrasse = true;
    bool cbPruefeOrtslage = true;
    bool cbPruefeLIV = true;
    bool cbPruefeBefLange = true;
    bool cbPruefeAusmassWerte = true;
    bool cbPruefeAnzStutzen = true;
    bool cbPruefeLangeNachPlan = true;
    bool cbPruefeBandstelle = true;
    QString EdtHaltLenProz = QStringLiteral("2.0");
    QString EdtHaltLenMeter = QStringLiteral("0.5");
    int cmbBenutzeHaltLange = 2; // LANGEDECKEL, LANGESCHACHT, LANGEHALTUNG
    int cmbBefahreneLange = 0;   // start + end of the run, start + end of the pipe
    int cmbUnerwunscht = AlsFehler;
    int cmbHaltungBez = 0;       // BEZEICH, BEZEICH2, BEZEICH3, BEZEICH4
    int cmbSchachtBez = 0;
    bool cbStrasseAutomatischAnlegen = true;
    bool cbLoschenNachUbernahme = true;
    bool cbStrasseUbernehmen = true;
    bool cbOrtslageUbernehmen = true;
    // Not kept: every dialog starts with it off.
    bool cbImportInAnyCase = false;

    // The control codes ("Kürzelreferenz").
    QString EdtBefahrungHA = QStringLiteral("HA");
    QString EdtBefahrungPA = QStringLiteral("PA");
    QString EdtBefahrungPE = QStringLiteral("PE");
    QString EdtBefahrungEH = QStringLiteral("EH");
    QString EdtBefahrungIAB = QStringLiteral("IAB");
    QString EdtBefahrungIGN = QStringLiteral("IGN");
    QString EdtBefahrungGE = QStringLiteral("GE");
    QString EdtBefahrungGEN = QStringLiteral("GEN");

    // The two tolerances as numbers ("2,5" and "2.5" alike); AppError
    // "Kein gültiger Wert: " + text for one that is no number.
    double ProzentToleranz() const;
    double MeterToleranz() const;

    // Sets the option kept under the key (the CLI's --option KEY=VALUE;
    // switches take 1/0, ja/nein, true/false); AppError for an unknown key
    // or a value the option cannot take.
    void Setzen(const QString& key, const QString& value);

    // The lines of the option rules that "Prüfen und übernehmen" breaks;
    // empty when they hold.
    QStringList Widersprueche() const;
};

extern const QString BerichtPruefungSection; // "IMPBERICHTZW_OPTIONEN"

// The first-time values when no optionen.ini is known.
TBerichtPruefungOptionen LeseBerichtPruefungOptionen();
void SchreibeBerichtPruefungOptionen(const TBerichtPruefungOptionen& optionen);

// "Kein gültiger Wert: " + text unless the text is a number.
double ToleranzWert(const QString& text);
