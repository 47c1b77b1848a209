#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

// The label-field dialog "Beschriftungsfeld ": a table of the plan labels,
// one of its fields with the field's dictionary type, length, decimals and
// whether the format is used; it builds the field reference that the plan
// window appends to the chosen label. A double click on a field confirms.
class TFBeschrifungFeldAuswahl_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFBeschrifungFeldAuswahl_Dlg(QWidget* parent = nullptr);

    // The reference as built from the current choice; empty without a field.
    QString Referenz() const;

    QListWidget* lbTabellen = nullptr;
    QListWidget* lbFelder = nullptr;
    QSpinBox* SEdtLange = nullptr;
    QSpinBox* SEdtNachkomma = nullptr;
    QCheckBox* cbFormatierung = nullptr;
    QLineEdit* EdtReferenz = nullptr;

private:
    void FelderFuellen();
    void Aktualisieren();
};
