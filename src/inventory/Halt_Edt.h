#pragma once

#include "db/TQuery.h"
#include "inventory/DatensatzEdt.h"
#include "inventory/HaltungVerknuepfung.h"

#include <QDate>
#include <map>
#include <vector>

class QGroupBox;
class QLabel;
class QTabWidget;
class QTableView;
class QToolButton;
class TCadPunktKnopf;
class TQueryModel;

// The edit window of a section (module 1). Pages "Haltung" (construction,
// link to the manholes, location, geometry), "Zu/Ablauf" (the outlet at
// the upper and the inlet at the lower manhole, with the lists of free
// ones), "Wert", "Zustand", "Hydraulik" and "Sonstiges". An existing
// section keeps its link until "Verknüpfung wird editierbar" is pressed;
// a new one is linked to a free outlet and a free inlet. Saving a new
// section asks whether its lengths and slope are to be computed.
class TFHalt_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFHalt_Edt(QWidget* parent = nullptr);
    ~TFHalt_Edt() override;

    void BitBtnSpeichernClick() override;

    // "Verknüpfung wird editierbar".
    void VerknuepfungEditierbar();
    // A manhole chosen in the selector of the end (also by the user).
    void SchachtGewaehlt(HaltungsEnde ende);
    // The date pickers: Baujahr writes DBAUJAHR; the end of the warranty
    // becomes GEWAHRLERST in days from DBAUJAHR.
    void BaujahrGewaehlt(const QDate& datum);
    void SBtnGewaehrleistungClick();
    void GewaehrleistungGewaehlt(const QDate& ende);
    // The outlet (inlet) chosen in the list; 0 when the list is empty.
    int GewaehlterPartner(HaltungsEnde ende) const;

    QTabWidget* PC = nullptr;
    QWidget* TSHaltung = nullptr;
    QWidget* TSZuAblauf = nullptr;
    QComboBox* cmbSchachtOben = nullptr;
    QComboBox* cmbSchachtUnten = nullptr;
    QPushButton* BitBtnVerknuepfung = nullptr;
    QPushButton* BitBtnSICAD = nullptr;
    QToolButton* SBtnBaujahr = nullptr;
    QToolButton* SBtnGewaehrleistung = nullptr;
    QLabel* LabGewaehrleistungEnde = nullptr;
    QLabel* LabVerknuepfungFest = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;
    // The section's fields and those of the outlet and inlet shown.
    void FelderUebernehmen() override;

private:
    // The outlet or inlet group with its list.
    struct Ende {
        explicit Ende(HaltungsEnde e);
        HaltungsEnde ende;
        TQuery query;
        TQueryModel* model = nullptr;
        QTableView* grid = nullptr;
        QGroupBox* gruppe = nullptr; // titled with the manhole
        QGroupBox* liste = nullptr;
        QComboBox* schacht = nullptr;
        TCadPunktKnopf* cad = nullptr; // "Punkt aus CAD übernehmen"
        TDatensatz satz;
        TDBFelder felder;
        std::map<int, TDatensatz> besucht; // the rows shown so far, with their edits
        int listener = 0;
    };

    void BuildHaltungPage();
    void BuildZuAblaufPage();
    QGroupBox* BuildEndeGroup(Ende& e, const QString& title);
    void BuildWertPage();
    void BuildZustandPage();
    void BuildHydraulikPage();
    void BuildSonstigesPage();
    // A box of short names and one of long names of the same list column,
    // kept on the same row.
    QWidget* ListenPaar(const QString& column, const QString& table);
    // A date field with its calendar button; the caption names it where no
    // form row does.
    QWidget* DatumFeld(const QString& column, QToolButton** picker = nullptr, const QString& caption = QString());
    void AdresseWaehlen(const QString& column);
    void MarkierungWaehlen();
    // Firm, street and town of owner and operator below their names.
    void AdressenZeigen();

    Ende& EndeVon(HaltungsEnde ende) { return ende == HaltungsEnde::Ablauf ? m_ablauf : m_zulauf; }
    void FillSchaechte(Ende& e, bool angebot);
    void ListeNeuLaden(Ende& e);
    // The list moved: the shown row keeps its edits, the new one is shown.
    void ZeileGewechselt(Ende& e);
    // Takes the fields of the group into its record and keeps the record
    // with the others shown; raises AppError naming a field that does not
    // fit (the fields that fit are kept).
    void ZuAblaufMerken(Ende& e);
    void ZuAblaufLesbar(Ende& e);
    void GewaehrleistungEndeZeigen();
    bool NurLesen() const;

    THaltungVerknuepfung m_link;
    // The buttons that choose a value for a field: enabled once a record
    // can be edited.
    std::vector<QWidget*> m_auswahl;
    Ende m_ablauf{HaltungsEnde::Ablauf};
    Ende m_zulauf{HaltungsEnde::Zulauf};
};
