#pragma once

#include "base/InternalEditor.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QFontComboBox;
class QLabel;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class TLineal;

// The internal text editor ("interner Editor"): a rich-text window that
// opens, edits, formats, saves and prints RTF and text files. It is opened
// with the name of a settings file whose section "RTF_EDITOR" names the
// file (RTF_FILE) and the title (RTF_TITEL) and keeps the window's place
// (RTF_LEFT, RTF_TOP, RTF_WIDTH, RTF_HEIGHT). Every opening makes a window
// of its own, freed when it closes.
class TFRtfEdit : public QMainWindow {
public:
    TFRtfEdit(const QString& settingsFile, QWidget* parent = nullptr);

    // The file dialogs; tests replace them. Open gives the file and whether
    // the dialog's read-only box was checked; an empty name is a cancel.
    struct Dateiwahl {
        QString datei;
        bool nurLesen = false;
    };
    std::function<Dateiwahl(const QString& folder)> OpenDialog;
    std::function<QString(const QString& folder, const QString& proposed)> SaveDialog;

    QString FileName() const { return m_fileName; }
    QTextEdit* editor() const { return RichEdit1; }

    // The menu commands.
    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    void FilePrint();
    // Loads a file (after the save question when asked).
    void OpenFile(const QString& file, bool ask);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Files dropped onto the text open like files dropped onto the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void Load(const QString& file);
    bool Write(const QString& file);
    bool CheckFileSave();
    void SetFileName(const QString& file);
    void SelectionChange();
    void UpdateStatus();
    void ApplyCharFormat(const QTextCharFormat& format);
    void SetAlignment(Qt::Alignment alignment);
    void ToggleBullets(bool on);
    void ChooseFont();
    void SetIndents(const TLinealEinzuege& einzuege);

    QString m_settingsFile;
    QString m_title;
    QString m_fileName;
    QString m_folder;
    bool m_updating = false;

    QTextEdit* RichEdit1;
    TLineal* Ruler;
    QFontComboBox* FontName;
    QSpinBox* FontSize;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderlineButton;
    QToolButton* LeftAlign;
    QToolButton* CenterAlign;
    QToolButton* RightAlign;
    QToolButton* BulletsButton;
    QLabel* StatusZeile;
    QLabel* StatusGeaendert;
    QAction* EditUndo = nullptr;
    QAction* EditCut = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPaste = nullptr;
};

// Installs the internal editor as the program's opener of OpenInternalEditor.
void InstallInternalEditor(QWidget* mainWindow);
