#include "assessment/Zustandsbewertung.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/BatchTransaction.h"
#include "db/DMDBDatadict.h"
#include "db/SqlFunctions.h"
#include "inspection/BefahrungTexte.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString DB = QStringLiteral("DB");

bool Gleich(const QString& text, const char* wert)
{
    return text.trimmed().compare(QLatin1String(wert), Qt::CaseInsensitive) == 0;
}

// Halves to the even neighbour, as the rating rounds base points and classes.
int Runden(double value) { return int(std::nearbyint(value)); }

bool Bezeichner(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return muster.match(name).hasMatch();
}

QString Text(const TQuery& q, const char* feld) { return q.FieldByName(QString::fromLatin1(feld)).AsString().trimmed(); }

} // namespace

TZustandsbewertung::TZustandsbewertung(int idZB) : m_idZB(idZB)
{
    m_ereignisse.SetSqlText(QStringLiteral(
        "SELECT E.ID, E.ENTF_SCHO, E.A21, E.A3, K.KURZEL, K.LANGTEXT, K.A21FORMAT, K.GRUPPENTYP, K.GRUNDPUNKTE, "
        "K.SICHERHEIT, K.UMWELT, K.FUNKTION, K.A21 AS KA21, K.A21GRUPPE FROM TVEREIGNIS E LEFT JOIN KURZEL K ON "
        "K.ID = E.IDKURZEL WHERE E.IDBEFAHRUNG = ? ORDER BY E.ENTF_SCHO, E.ID"));
    m_ereignisUpdate.SetSqlText(QStringLiteral("UPDATE TVEREIGNIS SET ZBPUNKTE = ?, ZBKLASSE = ?, ZBSICHERHEIT = ?, "
                                               "ZBUMWELT = ?, ZBFUNKTION = ?, ZBA2PUNKTE = ? WHERE ID = ?"));
    m_befahrungUpdate.SetSqlText(QStringLiteral("UPDATE TVBEFAHRUNG SET ZBPUNKTE = ?, ZBKLASSE = ?, ZBPRIORI = ?, "
                                                "ZBSICHERHEIT = ?, ZBUMWELT = ?, ZBFUNKTION = ?, ZBA2PUNKTE = 0 "
                                                "WHERE ID = ?"));
}

TZustandsbewertung::~TZustandsbewertung() = default;

int TZustandsbewertung::Listenlaenge(int idZB)
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ZBLISTE WHERE IDZB = ?"));
    q.SetParams({idZB});
    q.Open();
    return int(q.Fields(0).AsInteger());
}

TZBErgebnis TZustandsbewertung::Bewerten(const std::function<void()>& schritt)
{
    // A rating writes far more report lines than results: committing
    // seldom keeps it from waiting for the disk.
    const BatchTransaction batch(DB, 50000);
    m_tabellen = TZBTabellen::Lesen();
    ZBReportLoeschen(m_idZB);
    m_report = std::make_unique<TZBReportZeilen>(m_idZB);
    m_referenzen.clear();

    std::vector<TEintrag> eintraege;
    TQuery liste(DB);
    liste.SetSqlText(QStringLiteral("SELECT L.IDBERICHT, L.IDBEFAHRUNG, B.ID, B.IDHALTUNG, B.BEFART, R.NAME FROM "
                                    "ZBLISTE L LEFT JOIN TVBEFAHRUNG B ON B.ID = L.IDBEFAHRUNG LEFT JOIN TVBERICHT R "
                                    "ON R.ID = L.IDBERICHT WHERE L.IDZB = ? ORDER BY L.ID"));
    liste.SetParams({m_idZB});
    liste.Open();
    for (; !liste.Eof(); liste.Next()) {
        TEintrag e;
        e.idBericht = int(liste.Fields(0).AsInteger());
        e.idBefahrung = int(liste.Fields(1).AsInteger());
        e.befahrungDa = !liste.Fields(2).IsNull();
        e.idHaltung = int(liste.Fields(3).AsInteger());
        e.befArt = int(liste.Fields(4).AsInteger());
        e.bericht = liste.Fields(5).AsString().trimmed();
        eintraege.push_back(e);
    }

    TZBErgebnis ergebnis;
    bool ersterEintrag = true;
    int vorherigerBericht = 0;
    for (const TEintrag& e : eintraege) {
        m_idBericht = e.idBericht;
        m_idBefahrung = e.idBefahrung;
        m_idEreignis = 0;
        if (ersterEintrag || e.idBericht != vorherigerBericht)
            T(QStringLiteral("Bewerte Bericht ") + e.bericht);
        ersterEintrag = false;
        vorherigerBericht = e.idBericht;
        RateListEntry(e);
        ++ergebnis.bewertet;
        if (schritt)
            schritt();
    }
    m_idBericht = m_idBefahrung = m_idEreignis = 0;
    T(QStringLiteral("Aufgetretene Fehler   : ") + QString::number(m_report->Fehlerzahl()));
    T(QStringLiteral("Aufgetretene Warnungen: ") + QString::number(m_report->Warnungen()));
    T(QStringLiteral("Ende der Bewertung "));
    ergebnis.fehler = m_report->Fehlerzahl();
    ergebnis.warnungen = m_report->Warnungen();
    ergebnis.zeilen = m_report->Zeilen();
    return ergebnis;
}

void TZustandsbewertung::SektionLesen(const TEintrag& eintrag)
{
    m_sektion.Close();
    m_sektion.SetSqlText(eintrag.befArt == 1 ? QStringLiteral("SELECT * FROM LEITUNG WHERE ID = ?")
                                             : QStringLiteral("SELECT * FROM HALTUNG WHERE ID = ?"));
    m_sektion.SetParams({eintrag.idHaltung});
    m_sektion.Open();
}

QVariant TZustandsbewertung::Sektionswert(const QString& feld, bool& vorhanden) const
{
    vorhanden = m_sektion.HasField(feld);
    if (!vorhanden || m_sektion.IsEmpty())
        return QVariant();
    return m_sektion.FieldByName(feld).Value();
}

void TZustandsbewertung::RateListEntry(const TEintrag& eintrag)
{
    if (!eintrag.befahrungDa) {
        Fehler(QStringLiteral("Befahrung nicht gefunden: ") + QString::number(eintrag.idBefahrung));
        return;
    }
    SektionLesen(eintrag);
    const QString name = eintrag.befArt == 1 ? QStringLiteral("NAME") : QStringLiteral("BEZEICH");
    bool vorhanden = false;
    T(QStringLiteral("Bewerte Befahrung der Haltung ") + Sektionswert(name, vorhanden).toString().trimmed());

    double summeS = 0, summeU = 0, summeF = 0, summeP = 0;
    int hoechsteKlasse = 0;
    int n = 0;
    m_ereignisse.SetParams({eintrag.idBefahrung});
    m_ereignisse.Open();
    for (; !m_ereignisse.Eof(); m_ereignisse.Next()) {
        const TQuery& q = m_ereignisse;
        m_idEreignis = int(q.Fields(0).AsInteger());
        double s = 1.0, u = 1.0, f = 1.0, a = 1.0;
        const int b = Runden(q.FieldByName(QStringLiteral("GRUNDPUNKTE")).AsFloat());
        const QString kurzel = Text(q, "KURZEL");
        const QString typ = Text(q, "GRUPPENTYP").toUpper();
        const QString station = Zahl2(q.FieldByName(QStringLiteral("ENTF_SCHO")).AsFloat());
        const QString langtext = LangtextBer(q.FieldByName(QStringLiteral("LANGTEXT")).AsString(),
                                             q.FieldByName(QStringLiteral("A21")).Value(), Text(q, "A21FORMAT"));
        bool steuertext = false;
        if (typ == QLatin1String("H") && !Gleich(Text(q, "A3"), "E")) {
            T(QStringLiteral("Bewerte Haltungsschaden ") + kurzel + QStringLiteral(" bei ") + station +
              QStringLiteral(" m"));
            T(langtext);
            if (Gleich(Text(q, "KA21"), "J")) {
                const QString gruppe = Text(q, "A21GRUPPE");
                const double ausmass = q.FieldByName(QStringLiteral("A21")).AsFloat();
                QString beschreibung;
                a = LookupRange(m_tabellen.ausmass.value(gruppe.toUpper()), ausmass, beschreibung);
                T(QStringLiteral("Ausmaßgruppe: ") + gruppe + QStringLiteral(" Ausmaß: ") + ZahlKurz(ausmass) +
                  QStringLiteral(" Punktzahl: ") + ZahlKurz(a));
            }
            if (Gleich(Text(q, "SICHERHEIT"), "J"))
                s = GroupFactor(1, s);
            if (Gleich(Text(q, "UMWELT"), "J"))
                u = GroupFactor(2, u);
            if (Gleich(Text(q, "FUNKTION"), "J"))
                f = GroupFactor(3, f);
        } else if (typ == QLatin1String("H")) {
            T(QStringLiteral("Streckenschadenende ") + kurzel + QStringLiteral(" bei ") + station + QStringLiteral(" m"));
            T(langtext);
        } else if (typ == QLatin1String("S")) {
            T(QStringLiteral("Bewerte Schachtschaden ") + kurzel + QStringLiteral(" bei ") + station +
              QStringLiteral(" m"));
            T(q.FieldByName(QStringLiteral("LANGTEXT")).AsString());
        } else if (typ == QLatin1String("ST")) {
            T(QStringLiteral("Anmerkung Steuertext ") + kurzel + QLatin1Char(' ') + langtext + QStringLiteral(" bei ") +
              station + QStringLiteral(" m"));
            steuertext = true;
        } else {
            m_report->Zeile(QStringLiteral("F"), QStringLiteral("Schwerer Fehler:  Unbekannter Gruppentyp: ") + typ,
                            m_idEreignis, m_idBefahrung, m_idBericht);
        }
        if (!steuertext) {
            ++n;
            const double p = (s + u + f) * b * a;
            QString beschreibung;
            const int klasse = Runden(LookupRange(m_tabellen.schadenpunkte, p, beschreibung));
            hoechsteKlasse = std::max(hoechsteKlasse, klasse);
            summeP += p;
            summeS += s;
            summeU += u;
            summeF += f;
            T(QStringLiteral("SchadenPunkte Schadenklasse Grundpunkte Sicherh  Umwelt Funktion"));
            T(QString::asprintf("%13.2f %13d %11d %7.2f %7.2f %8.2f", p, klasse, b, s, u, f));
            const bool punkte = b != 0;
            m_ereignisUpdate.SetParams({p, klasse, punkte ? s : 0.0, punkte ? u : 0.0, punkte ? f : 0.0,
                                        punkte ? a : 0.0, m_idEreignis});
            m_ereignisUpdate.ExecSQL();
        }
        const bool letztes = m_ereignisse.RecNo() == m_ereignisse.RecordCount() - 1;
        T(letztes ? QStringLiteral("Ende der Befahrung") : QStringLiteral("--"));
    }
    m_ereignisse.Close();
    m_idEreignis = 0;

    QString beschreibung;
    const int zustand = Runden(LookupRange(m_tabellen.zustandpunkte, summeP, beschreibung));
    const int prioritaet = std::max(zustand, hoechsteKlasse);
    const double s = n > 0 ? summeS / n : 1.0;
    const double u = n > 0 ? summeU / n : 1.0;
    const double f = n > 0 ? summeF / n : 1.0;
    T(QStringLiteral("Zustandspunkte Zustandsklasse Priorität Sicherh  Umwelt Funktion"));
    T(QString::asprintf("%13.2f %15d %10d %7.2f %7.2f %7.2f", summeP, zustand, prioritaet, s, u, f));
    T(QStringLiteral("----"));
    m_befahrungUpdate.SetParams({summeP, zustand, prioritaet, s, u, f, m_idBefahrung});
    m_befahrungUpdate.ExecSQL();
}

double TZustandsbewertung::GroupFactor(int gruppe, double faktor)
{
    const auto it = m_tabellen.gruppen.constFind(gruppe);
    if (it == m_tabellen.gruppen.constEnd()) {
        Fehler(QStringLiteral("Bewertungsgruppe nicht gefunden: ") + QString::number(gruppe));
        return faktor;
    }
    if (!it->benutzen)
        return faktor;
    T(QStringLiteral("Bewertung der ") + it->name + QLatin1Char(':'));
    for (const TZBFeldzuordnung& feld : it->felder) {
        QString zeile = QStringLiteral("  ") + feld.feld.leftJustified(15, QLatin1Char(' '), true);
        const double f = FeldFaktor(feld, zeile);
        T(zeile);
        faktor *= f;
    }
    return faktor;
}

double TZustandsbewertung::FeldFaktor(const TZBFeldzuordnung& feld, QString& zeile)
{
    if (feld.tabelle.toUpper() != QLatin1String("HALTUNG")) {
        Fehler(QStringLiteral("Verweistabelle nicht erlaubt: ") + feld.tabelle);
        return 1.0;
    }
    if (feld.feld.startsWith(QLatin1String("ID"), Qt::CaseInsensitive))
        return ReferenzFaktor(feld, zeile);
    const QString typ = feld.feldtyp.toUpper();
    if (typ != QLatin1String("I") && typ != QLatin1String("F") && typ != QLatin1String("N")) {
        Fehler(QStringLiteral("Feldtyp nicht erlaubt: ") + feld.feldtyp);
        return 1.0;
    }
    bool vorhanden = false;
    const QVariant wert = Sektionswert(feld.feld, vorhanden);
    if (!vorhanden) {
        Fehler(QStringLiteral("Feld nicht vorhanden: ") + feld.feld);
        return 1.0;
    }
    const double x = typ == QLatin1String("I") ? double(wert.toLongLong()) : wert.toDouble();
    const double f = LookupRange(feld.bereiche, x, zeile);
    zeile += QStringLiteral(" => RBF: ") + Zahl2(f);
    return f;
}

double TZustandsbewertung::ReferenzFaktor(const TZBFeldzuordnung& feld, QString& zeile)
{
    QString tabelle = feld.verwtabelle;
    if (tabelle.isEmpty()) {
        if (const DDictField* d = DMDatadict().FindField(QStringLiteral("HALTUNG"), feld.feld))
            tabelle = d->lookupS.trimmed();
    }
    if (tabelle.isEmpty())
        tabelle = feld.feld.mid(2);
    bool vorhanden = false;
    const QVariant wert = Sektionswert(feld.feld, vorhanden);
    if (!vorhanden) {
        Fehler(QStringLiteral("Feld nicht vorhanden: ") + feld.feld);
        return 1.0;
    }
    const QString schluessel = tabelle.toUpper();
    if (Bezeichner(tabelle) && !m_tabelleDa.contains(schluessel))
        m_tabelleDa.insert(schluessel, TableExists(DB, tabelle));
    if (!Bezeichner(tabelle) || !m_tabelleDa.value(schluessel)) {
        Fehler(QStringLiteral("Verweistabelle nicht erlaubt: ") + tabelle);
        return 1.0;
    }
    const TReferenz& r = Referenz(tabelle, int(wert.toLongLong()));
    double f = 1.0;
    if (r.rbf.isNull() || r.rbf.toString().trimmed().isEmpty())
        Fehler(QStringLiteral("RBF ist undefiniert in ") + tabelle + QStringLiteral(" für Wert: ") + r.name);
    else
        f = r.rbf.toDouble();
    zeile += QStringLiteral("  für Wert: ") + r.name + QStringLiteral(" | ") + r.nameLang + QStringLiteral(" => RBF: ") +
             Zahl2(f);
    return f;
}

const TZustandsbewertung::TReferenz& TZustandsbewertung::Referenz(const QString& tabelle, int id)
{
    const QString schluessel = tabelle.toUpper() + QLatin1Char('\t') + QString::number(id);
    auto it = m_referenzen.find(schluessel);
    if (it != m_referenzen.end())
        return *it;
    TReferenz r;
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT ZBRBF, NAME, NAMELANG FROM ") + tabelle + QStringLiteral(" WHERE ID = ?"));
    q.SetParams({id});
    q.Open();
    if (!q.IsEmpty()) {
        r.rbf = q.Fields(0).Value();
        r.name = q.Fields(1).AsString().trimmed();
        r.nameLang = q.Fields(2).AsString().trimmed();
    }
    return *m_referenzen.insert(schluessel, r);
}

double TZustandsbewertung::LookupRange(const std::vector<TZBBereich>& bereiche, double x, QString& beschreibung)
{
    if (const TZBBereich* b = BereichSuchen(bereiche, x)) {
        beschreibung += BereichBeschreibung(*b, x);
        return b->wert;
    }
    Fehler(QStringLiteral("FEHLER kein Wert zutreffend für Ausmaß: ") + Zahl2(x));
    return 1.0;
}

void TZustandsbewertung::T(const QString& text)
{
    m_report->Zeile(QStringLiteral("T"), text, m_idEreignis, m_idBefahrung, m_idBericht);
}

void TZustandsbewertung::Fehler(const QString& text) { m_report->Fehler(text, m_idEreignis, m_idBefahrung, m_idBericht); }

bool BewertungStarten(int idZB, TZBErgebnis* ergebnis)
{
    try {
        const int anzahl = TZustandsbewertung::Listenlaenge(idZB);
        if (anzahl == 0) {
            ShowInfo(Translate(QStringLiteral("Die Bewertungsliste ist leer. Bitte fügen Sie dort erst die zu "
                                              "bewertenden Befahrungen ein.")));
            return false;
        }
        StartProgress(Translate(QStringLiteral("Zustandsbewertung ...")), anzahl);
        TZustandsbewertung bewertung(idZB);
        const TZBErgebnis e = bewertung.Bewerten([] {
            StepProgress();
            QCoreApplication::processEvents();
        });
        EndProgress();
        if (ergebnis)
            *ergebnis = e;
        return true;
    } catch (const AppError& e) {
        EndProgress();
        ShowInfo(Translate(QStringLiteral("Die Zustandsbewertung wurde wegen eines Datenbankfehlers "
                                          "abgebrochen:\\n")) +
                 e.message());
        return false;
    }
}
