#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QTextEdit;

// "Anmerkungen": the user's notebook, seven rich-text notes kept as files
// in the user's documents folder, one per category. The note shown is
// saved whenever the text area loses the focus and before another category
// is shown.
class TFAnmerk : public QDialog {
public:
    explicit TFAnmerk(QWidget* parent = nullptr);

    // The categories with their files ("Versionsneuigkeit" VERSIONNEU.RTF, ...).
    static const QList<std::pair<QString, QString>>& Kategorien();

    void KategorieWaehlen(int index);
    QString Datei() const { return m_datei; }
    // Saves the note into its file as rich text; a failure is shown.
    void Speichern();
    // "in Datei schreiben": the lines as plain text into the chosen file.
    void InDateiSchreiben();
    // The save dialog of "in Datei schreiben"; tests replace it.
    std::function<QString(const QString& folder)> SaveDialog;

    QTextEdit* RichEdit1;
    QComboBox* cmbAusrichtung;
    QButtonGroup* Kategorie;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Laden();
    void Schrift();
    void Drucken();

    QString m_datei;
};
