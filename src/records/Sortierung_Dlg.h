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
// works on the window's sort list directly: a deleted entry is gone even
// when the dialog is cancelled.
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

    TNamedList* m_sorts = nullptr;
    QString m_table;
    std::vector<TSortField> m_fields;
    QStringList m_terms;
    bool m_new = true;
};
