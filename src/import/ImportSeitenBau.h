#pragma once

#include "import/ImportSeiten.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

// The controls of the options of an import dialog's page, by the option's
// name: a check box per switch, a spin box per number, a line edit per text,
// a read-only line edit per display field, a check box the user cannot
// change per mark and a push button per check of the page.
using TImportControls = std::map<QString, QWidget*>;

// A group box with the caption holding the controls of the options (with
// "Dieses Format hat keine Optionen." when there are none); each control
// is named as its option and entered into controls.
QGroupBox* ImportOptionenBauen(const std::vector<TImportOption>& optionen, const QString& caption, QWidget* parent,
                               TImportControls& controls);

// The frames of a page's options, two to a row in the order of their first
// option: an option's own group, else "Dateiinfo" for what the file's
// header says and "Optionen" for the rest (always shown).
QWidget* ImportGruppenBauen(const std::vector<TImportOption>& optionen, QWidget* parent, TImportControls& controls);

// The values into the controls and back (only the options of the run are
// read back).
void ImportWerteSetzen(const TImportControls& controls, const TImportWerte& werte);
TImportWerte ImportWerteAuslesen(const TImportControls& controls);

// The frame of an import dialog: the head ("Format:" with the format box
// of the items given, "Datei:" with the file field, the button that
// chooses the file (captioned durchsuchen) and "Datei bearbeiten"), the
// stacked pages (each built by baueSeite, its stack index by page name),
// the hint line and the button row: "Dateiinfo auslesen" (only with
// mitDateiinfo), "&Importieren" and "&Beenden".
struct TImportRahmen {
    QComboBox* cmbFormat = nullptr;
    QLineEdit* EdtDatei = nullptr;
    QToolButton* BitBtnDurchsuchen = nullptr;
    QToolButton* SBtnDateiInEditorLaden = nullptr;
    QStackedWidget* Seiten = nullptr;
    QLabel* LabHinweis = nullptr;
    QPushButton* BitBtnErneutEinlesen = nullptr;
    QPushButton* BitBtnImport = nullptr;
    QPushButton* BitBtnEnde = nullptr;
    std::map<QString, int> seiten;
};
TImportRahmen ImportRahmenBauen(QDialog* dialog, const QStringList& formate, const QString& durchsuchen,
                                const std::vector<TImportSeite>& seiten,
                                const std::function<QWidget*(const TImportSeite&)>& baueSeite, bool mitDateiinfo);
