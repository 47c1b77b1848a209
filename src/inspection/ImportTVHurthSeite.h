#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QTreeView;

// The page "Stadt Hürth" of "Import TV Berichte": the drive box, the folder
// list DLBHuerth, the files of the chosen folder FLBHurth (mask "*.DAT",
// several may be selected), the file type box ("Daten (*.DAT)", "Alle
// Dateien (*.*)") and the file name field preset "*.DAT".
class THurthSeite : public QWidget {
    Q_OBJECT
public:
    explicit THurthSeite(QWidget* parent = nullptr);

    void SetOrdner(const QString& ordner);
    QString Ordner() const { return m_ordner; }
    // Full paths of the selected files in list order.
    QStringList Ausgewaehlte() const;

    QComboBox* cmbLaufwerk = nullptr;
    QTreeView* DLBHuerth = nullptr;
    QListWidget* FLBHurth = nullptr;
    QComboBox* cmbDateityp = nullptr;
    QLineEdit* EdtMaske = nullptr;

Q_SIGNALS:
    void AuswahlGeaendert();
    void DateiDoppelklick();

private:
    void DateienLaden();

    QFileSystemModel* m_ordnerModell = nullptr;
    QString m_ordner;
};
