#pragma once

#include "assessment/ZBReportZeilen.h"
#include "assessment/ZBTabellen.h"
#include "db/TQuery.h"

#include <QHash>
#include <QString>

#include <memory>

// What a rating did: the list entries rated, the error and warning lines
// and all lines of its report.
struct TZBErgebnis {
    int bewertet = 0;
    int fehler = 0;
    int warnungen = 0;
    int zeilen = 0;
};

// The condition assessment of one rating definition by the group method
// (whatever its ART): every entry of its list (ZBLISTE, in ID order) is
// rated from the observations of its run and the properties of the
// inspected section; the damage points and class of every observation and
// the points, condition class, priority and mean factors of every run are
// written into TVEREIGNIS and TVBEFAHRUNG, and every step into the rating
// report, which is replaced. Problems of the rating tables become error
// lines and neutral values; a database error stops the rating and raises
// AppError, leaving what was written until then. Writes in one batch.
class TZustandsbewertung {
public:
    explicit TZustandsbewertung(int idZB);
    ~TZustandsbewertung();

    // The number of entries of the list.
    static int Listenlaenge(int idZB);
    // Rates the list; step is told after every entry.
    TZBErgebnis Bewerten(const std::function<void()>& schritt = {});

    // GroupFactor: multiplies the factor by the factors of the group's
    // value rows for the current section.
    double GroupFactor(int gruppe, double faktor);

private:
    struct TEintrag {
        int idBericht = 0;
        int idBefahrung = 0;
        int idHaltung = 0;
        int befArt = 0;
        bool befahrungDa = false;
        QString bericht;
    };
    struct TReferenz {
        QVariant rbf;
        QString name;
        QString nameLang;
    };

    void RateListEntry(const TEintrag& eintrag);
    void SektionLesen(const TEintrag& eintrag);
    double FeldFaktor(const TZBFeldzuordnung& feld, QString& zeile);
    double ReferenzFaktor(const TZBFeldzuordnung& feld, QString& zeile);
    // LookupRange: the result of the first matching range, its description
    // appended; 1.0 and the error line when none matches.
    double LookupRange(const std::vector<TZBBereich>& bereiche, double x, QString& beschreibung);
    const TReferenz& Referenz(const QString& tabelle, int id);
    QVariant Sektionswert(const QString& feld, bool& vorhanden) const;
    void T(const QString& text);
    void Fehler(const QString& text);

    int m_idZB;
    TZBTabellen m_tabellen;
    std::unique_ptr<TZBReportZeilen> m_report;
    TQuery m_sektion;
    TQuery m_ereignisse;
    TQuery m_ereignisUpdate;
    TQuery m_befahrungUpdate;
    QHash<QString, TReferenz> m_referenzen;
    QHash<QString, bool> m_tabelleDa;
    int m_idBericht = 0;
    int m_idBefahrung = 0;
    int m_idEreignis = 0;
};

// "Bewertung starten" (MnuBewertungstartenClick): an empty list says "Die
// Bewertungsliste ist leer. Bitte fügen Sie dort erst die zu bewertenden
// Befahrungen ein."; otherwise the rating runs under the progress bar
// "Zustandsbewertung ...". A database error stops it with "Die
// Zustandsbewertung wurde wegen eines Datenbankfehlers abgebrochen:\n" +
// the engine's message. False when nothing was rated or it was stopped.
bool BewertungStarten(int idZB, TZBErgebnis* ergebnis = nullptr);
