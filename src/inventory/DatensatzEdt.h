#pragma once

#include "inventory/BestandBezeichnung.h"
#include "inventory/DBFelder.h"
#include "inventory/Datensatz.h"
#include "records/StdEdtWin.h"

#include <QMap>
#include <QVariant>

class QLabel;
class TQuery;

// An edit window over one record of its table. InitEdit takes the mode:
// "EDT" reads the record with the given ID, "VIEW" reads it read-only with
// Speichern disabled, "NEU" appends a record with the window's start
// values; any other mode shows "interner Fehler 35" and leaves the window
// empty. Speichern takes the fields into the record and lets the derived
// window save it. A field whose text does not fit its column stops the
// save before anything is written: it is marked, brought into view with
// the cursor in it and named in a warning; the window stays open. So does
// a refused designation and a database error ("Fehler: " + text). The line
// beside the buttons (LabMeldung) names the first field still marked.
// Abbrechen shows "Verwerfe Änderungen" and drops the record.
class TFDatensatzEdt : public TFStdEdt {
    Q_OBJECT
public:
    TFDatensatzEdt(const QString& table, QWidget* parent = nullptr);
    ~TFDatensatzEdt() override;

    void InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id) override;
    void BitBtnSpeichernClick() override;
    void BitBtnAbbruchClick() override;

    TDatensatz& Record() { return m_record; }
    // The ID the record was saved under; 0 before.
    int SavedId() const { return m_savedId; }

    QLabel* LabMeldung = nullptr;

protected:
    // The start values of a new record.
    virtual QMap<QString, QVariant> NeuWerte() = 0;
    // Writes the record (whose fields are stored) and returns its ID.
    virtual int Speichern() = 0;
    // Called after the fields were loaded.
    virtual void Geladen() {}
    // Takes the fields into the record; raises AppError naming the first
    // field that does not fit.
    virtual void FelderUebernehmen() { Felder.StoreAll(); }
    // The field of the designation of a manhole, section or lateral: it
    // must not be empty, and a designation already given asks first
    // (BezeichnungPruefen).
    void BezeichnungsFeld(TDBEdit* feld, BestandArt art);
    // A field of the record, added to Felder: a line for the column (a
    // number with that many decimals when decimals >= 0), or the choice
    // from a list table (ID, NAME, NAMELANG).
    TDBEdit* FeldEdit(const char* column, int decimals = -1);
    TDBLookupComboBox* FeldListe(const char* column, const char* table);
    // The plain Speichern: posts the record with the status text shown
    // meanwhile ("Speichere Änderungen" for a record edited) and rereads the
    // list it is shown in on the saved record. Returns its ID.
    int SpeichernIn(TQuery& liste, const QString& statusNeu);

    TDBFelder Felder;

private:
    bool BezeichnungAngenommen();
    // LabMeldung: the message of the first field marked.
    void MeldungZeigen();

    TDatensatz m_record;
    int m_savedId = 0;
    TDBEdit* m_bezeichnung = nullptr;
    BestandArt m_art = BestandArt::Schacht;
    bool m_meldungenVerbunden = false;
};
