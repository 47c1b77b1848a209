#pragma once

#include "inventory/DatensatzEdt.h"

class QComboBox;
class QGroupBox;

// The edit window of a code of the catalogue (KURZEL). Beside the fields
// of the row: "erwünscht" (Ja/Nein), the drawing colour ("schwarz",
// "grau", "rot", "magenta", stored as its first two letters in upper
// case), the kind ("Haltungsschaden" H, "Schachtschaden" S, "sonstiges
// Kürzel" SO, "Steuertext" ST) and the symbol macro from the folder of the
// inspection symbols ("kein Symbol" first).
class TFKurzel_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFKurzel_Edt(QWidget* parent = nullptr);

    QComboBox* cmbErwunscht = nullptr;
    QComboBox* cmbFarbe = nullptr;
    QComboBox* cmbTyp = nullptr;
    QComboBox* cmbSymbol = nullptr;
    QGroupBox* GrpSymbol = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;
    void FelderUebernehmen() override;
};

// The symbol macros ("*.MAC", file names only, sorted) of the folder; none
// when it is missing.
QStringList SymbolMakros(const QString& folder);
