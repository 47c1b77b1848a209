#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QTableView;
class QToolButton;
class TDBFTypSQuelle;
class TDBFTabellenModell;

// The preview of a "DBF Typ S" delivery on the page "DBF Typ S" of "Import
// TV Berichte": a navigator over the reports ("Navigieren durch die
// Berichte") and three grids, the reports ("Bericht", "Auftraggeber", then
// every other column), the runs of the current report ("ab", "zu",
// "Richtung", "Erfassung", ...) and the observations of the current run
// ("Entf", "Ereignis", "Erläuterung", ...).
class TDBFTypSSeite : public QWidget {
    Q_OBJECT
public:
    explicit TDBFTypSSeite(QWidget* parent = nullptr);
    ~TDBFTypSSeite() override;

    // Reads the tables of the file's folder; on failure the grids are empty
    // and Fehler() says why ("Datei nicht gefunden: ", "Fehler beim
    // Öffnen: ").
    bool Oeffnen(const QString& datei);
    void Schliessen();
    const QString& Fehler() const { return m_fehler; }
    // BNUMMER of the current report ("" when none).
    QString AktuellerBericht() const;

    QToolButton* BtnErster = nullptr;
    QToolButton* BtnZurueck = nullptr;
    QToolButton* BtnVor = nullptr;
    QToolButton* BtnLetzter = nullptr;
    QTableView* GridBerichte = nullptr;
    QTableView* GridBefahrungen = nullptr;
    QTableView* GridEreignisse = nullptr;

private:
    void BerichtGewechselt();
    void BefahrungGewechselt();
    void Gehe(int zeile);

    std::unique_ptr<TDBFTypSQuelle> m_quelle;
    TDBFTabellenModell* m_berichte = nullptr;
    TDBFTabellenModell* m_befahrungen = nullptr;
    TDBFTabellenModell* m_ereignisse = nullptr;
    QString m_fehler;
};
