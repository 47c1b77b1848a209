#pragma once

#include "network/Netzverfolgung.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// "Netzverfolgung": the window of the network tracing. The page
// "Einstellung" holds the start manhole (taken from the manholes window),
// the direction, "Max Anzahl" and "nur Hauptverknüpfungen"; the page
// "Liste" the result rows with their total length. The results can be
// printed, written to a text file and used to mark the listed sections or
// manholes. The window floats above the main window; only its position is
// kept (fenster.ini, section NETZVERFOLGUNG).
class TFNetzverfolgung : public QWidget {
    Q_OBJECT
public:
    explicit TFNetzverfolgung(TRichtung richtung, QWidget* parent = nullptr);
    ~TFNetzverfolgung() override;

    TRichtung Richtung() const;
    void SetRichtung(TRichtung richtung);

    // "übernehmen": the current manhole of the manholes window becomes the
    // start manhole (none when the window is closed or empty).
    void UebernehmenClick();
    void SetStartSchacht(int id, const QString& bezeich);
    // "starten": traces from the start manhole and lists the rows.
    void StartenClick();
    // "löschen": after the question the result is emptied.
    void LoeschenClick();
    // Prints the result lines on the printer (after the print dialog for
    // "Drucken").
    void DruckenAuf(QPrinter& printer) const;
    // "als Datei": the result lines into a file chosen in the save dialog.
    void AlsDateiClick();
    void DateiSchreiben(const QString& datei);
    // "In Haltungen/Schächten Feld Markierung setzen": asks for the text,
    // then marks every listed section or manhole with it.
    void MarkierungClick(bool haltungen);
    void Markieren(bool haltungen, const QString& text);
    // "Gehe zu Schacht" / "Gehe zu Haltung" on the selected row.
    void GeheZu(bool schacht);

    const TNetzErgebnis& Ergebnis() const { return m_ergebnis; }

    // The input of the marker text; replaceable for tests. nullopt on
    // cancel.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt)> TextEingabe;

    QTabWidget* PageControl = nullptr;
    QSpinBox* SEDTMaxAnzahl = nullptr;
    QCheckBox* cbNurHaupt = nullptr;
    QRadioButton* rbInFlr = nullptr;
    QRadioButton* rbGegenFlr = nullptr;
    QCheckBox* cbFliessZeiten = nullptr;
    QLineEdit* EdtAnfSchacht = nullptr;
    QPushButton* BitBtnUebernehmen = nullptr;
    QTableWidget* sg = nullptr;
    QLabel* LabGesamtlaenge = nullptr;
    QPushButton* BitBtnStarten = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
    QPushButton* BitBtnDrucken = nullptr;
    QPushButton* BitBtnDatei = nullptr;
    QPushButton* BitBtnGrafik = nullptr;
    QPushButton* BitBtnMarkHaltungen = nullptr;
    QPushButton* BitBtnMarkSchaechte = nullptr;
    QPushButton* BitBtnAnlieger = nullptr;
    QPushButton* BitBtnSchliessen = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ZeigeErgebnis();
    // "als Grafik": the result's sections in the coupled graphics.
    void AlsGrafikClick();
    int GewaehlteZeile() const;

    TNetzErgebnis m_ergebnis;
    int m_startSchacht = 0;
};

// Opens the tracing window in the direction, owned by parent, or, when it
// is already open, says so and brings it forward.
TFNetzverfolgung* NetzverfolgungOeffnen(TRichtung richtung, QWidget* parent);
// The open tracing window; nullptr when there is none.
TFNetzverfolgung* FNetzverfolgung();
