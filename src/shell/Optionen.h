#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
struct TModulProgramm;
struct TOptionen;

// The options window: one page per group of options, every control bound
// to its option in Options(). A change in a control is live at once for
// every part of the program; "An&wenden" makes the main window follow
// (OnApply), "&Speichern" also writes the options files, "&Abbrechen"
// reads them again. Lives for the whole run; hidden, not freed.
class TFOptionen : public QDialog {
public:
    enum Seite { Allgemein, Datenbank, Programmablauf, ImportExport, Zusatzmodule, Fotos, GIS, Gewaehrleistungen };

    explicit TFOptionen(QWidget* parent = nullptr);

    // Shows the window (not modal) with the page in front.
    void ShowPage(Seite page);
    // The controls from Options(): after loading, after the menu changed
    // an option; also fills the standard plan list and shows the page of
    // the graphics program.
    void ReadOptions();

    // Saving and applying refuse an EPSG code that GDAL does not know as a
    // projected system: the message names the field, the window stays on
    // the GIS page and nothing is saved.
    void SpeichernClick();
    void AbbrechenClick();
    void AnwendenClick();
    // "Installation prüfen".
    void InstallationPruefenClick();
    // Fills the standard plan list from the plan folder of the project and
    // selects the entry of that name (none when it is missing).
    void FillStandardPlans(const QString& plan);
    // The refresh button: the same with the entry selected before, or the
    // stored plan when the list was empty.
    void RefreshStandardPlans();

    // Makes the main window follow the options.
    std::function<void()> OnApply;
    // The TRiAS test buttons, connected by the coupling (argument: all,
    // not only one object); without them the buttons stay disabled.
    void SetTriasTests(std::function<void(bool)> manholes, std::function<void(bool)> sections);

    // The native dialogs; tests put their own answers in their place.
    // An empty answer is a cancelled dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& start)> chooseFile;
    std::function<QString(const QString& title, const QString& start)> chooseFolder;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    template <class T>
    using Zugriff = std::function<T&()>;

    QWidget* BuildAllgemein();
    QWidget* BuildDatenbank();
    QWidget* BuildProgrammablauf();
    QWidget* BuildImportExport();
    QWidget* BuildZusatzmodule();
    QWidget* BuildFotos();
    QWidget* BuildGIS();
    QWidget* BuildGewaehrleistungen();
    QWidget* BuildMegaCad();
    QWidget* BuildSicad(bool sd98);
    QWidget* BuildTrias();
    QWidget* BuildProgramm(const QString& key, TModulProgramm TOptionen::*program, const QString& title,
                           QFormLayout** layout = nullptr);

    QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, Zugriff<bool> option);
    QSpinBox* Spin(QWidget* parent, const QString& name, Zugriff<int> option, int minimum, int maximum,
                   const QString& suffix = QString());
    QLineEdit* Edit(QWidget* parent, const QString& name, Zugriff<QString> option);
    // A path field with its chooser button.
    QWidget* FileField(QWidget* parent, const QString& name, Zugriff<QString> option, const QString& title,
                       const QString& filter);
    QWidget* FolderField(QWidget* parent, const QString& name, Zugriff<QString> option, bool trailingSlash,
                         bool relativeToMegaCad = false);
    QPushButton* FontButton(QWidget* parent, const QString& name, const QString& caption, Zugriff<QString> option);
    void ShowGraphicsPage();
    void RefreshMegaCadLabel();
    void Apply();
    bool EingabenGueltig();

    QTabWidget* PageControl = nullptr;
    QSpinBox* EPSGCode = nullptr;
    QComboBox* cmbStandardplan = nullptr;
    QLabel* LabMegaCAD = nullptr;
    QSpinBox* IMPPRAEFIXSTELLEN = nullptr;
    QPushButton* BitBtnZeichneSchaechte = nullptr;
    QPushButton* BitBtnZeichneHaltungen = nullptr;
    std::vector<QWidget*> m_graphicsPages; // MegaCAD, SICAD/SD, SICAD/SD 98, TRiAS
    std::vector<std::function<void()>> m_readers;
    std::function<void(bool)> m_triasManholes;
    std::function<void(bool)> m_triasSections;
    bool m_reading = false;
};
