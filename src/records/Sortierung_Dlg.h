#pragma once

#include "records/BrowseSettings.h"
#include "records/SortDefinition.h"

#include <QDialog>

class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Sortierung definieren": the sort orders of a browse window. Page
// "Allgemein" lists them (Neu, Ändern, Löschen); page "Änderung" builds one
// order from the fields of the table and its referenced lists. The dialog
// works on a copy of the window's sort list: Übernehmen takes the order
// being built (when Neu or Ändern was pressed) and gives the list with
// its deletions back; Abbruch leaves the window's list as it was.
class TFSortierung_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFSortierung_Dlg(QWidget* parent = nullptr);
    ~TFSortierung_Dlg() override;

    void Init(TNamedList& sorts, const QString& table);

    void BitBtnNeuClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnHinzufuegenClick();
    void BitBtnTermLoeschenClick();
    void BitBtnUebernehmenClick();

    QTabWidget* PageControl = nullptr;
    QListWidget* LstSortierungen = nullptr;
    QListWidget* LstFelder = nullptr;
    QListWidget* LstErgebnis = nullptr;
    QRadioButton* rbAufsteigend = nullptr;
    QRadioButton* rbAbsteigend = nullptr;
    QLineEdit* EdtBezeichnung = nullptr;

private:
    void FillFields();
    void FillList();

    TNamedList* m_sorts = nullptr; // the window's list
    TNamedList m_work;             // the list the dialog changes
    QString m_table;
    std::vector<TSortField> m_fields;
    QStringList m_terms;
    bool m_editing = false; // Neu or Ändern pressed: Übernehmen takes the order built
    bool m_new = true;
};
