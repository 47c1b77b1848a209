#pragma once

#include "export/TabellenExport.h"

#include <QDialog>

class QFormLayout;
class QVBoxLayout;
class QListWidget;
class QPushButton;
class TQuery;

// The frame of the two table export windows of a browse window: the column
// choice (the check list clbFelder with one item per grid column, "alle
// markieren", "alle entmarkieren"), the group of options the window fills,
// its export button and "&Abbrechen". The column choice is kept per window
// in optionen.ini [sektion], the position in fenster.ini under the window
// name + "_STD". A derived window builds its options, then calls Fertig.
class TFTabellenExport_Dlg : public QDialog {
    Q_OBJECT
public:
    // The columns with the marks as the list shows them.
    std::vector<TExportSpalte> Spalten() const;
    void AlleMarkieren(bool markiert);

    QListWidget* clbFelder = nullptr;
    QPushButton* BitBtnAlleMarkieren = nullptr;
    QPushButton* BitBtnAlleEntmarkieren = nullptr;
    QPushButton* BitBtnAbbrechen = nullptr;

protected:
    TFTabellenExport_Dlg(const QString& objektname, const QString& titel, std::vector<TExportSpalte> spalten,
                         const TQuery& query, const QString& sektion, QWidget* parent);
    // The export button with its caption and object name, after the
    // options; a click that exports closes the window.
    QPushButton* Fertig(const QString& knopf, const char* knopfName, std::function<bool()> exportieren);
    // Saves the window's own options when it closes.
    virtual void OptionenSpeichern() = 0;
    void done(int result) override;

    QFormLayout* m_optionen = nullptr;
    const TQuery& m_query;

private:
    std::vector<TExportSpalte> m_spalten;
    QString m_sektion;
    QVBoxLayout* m_rechts = nullptr;
};
