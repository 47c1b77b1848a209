#pragma once

#include "inventory/DBFelder.h"
#include "modules/ModulEdt.h"

class TDatensatz;

// The choice of a range operator for VERGLEICH1 ("=", ">", ">=", "<=",
// "<") or, with the blank entry, for VERGLEICH2. A stored text that is
// none of them is shown as it is and kept.
class TZBVergleichBox : public QComboBox, public TDBFeld {
    Q_OBJECT
public:
    TZBVergleichBox(TDatensatz& record, const QString& column, bool mitLeer, QWidget* parent = nullptr);
    void Load() override;
    void Store() override;
    void SetReadOnly(bool readOnly) override { setEnabled(!readOnly); }
    QWidget* Widget() override { return this; }

private:
    TDatensatz& m_record;
    QString m_column;
};

// The edit window of a range table (value ranges, extent ranges, damage
// and condition classes): the table's own fields, then VON, the two
// operators and BIS. A new row starts with the operators given.
class TFZBBereich_Edt : public TFModulEdt {
    Q_OBJECT
public:
    TFZBBereich_Edt(const QString& table, const char* objectName, const std::vector<TModulFeld>& felder,
                    const QString& vergleich1, const QString& vergleich2, QWidget* parent = nullptr);

    TZBVergleichBox* cmbVergleich1 = nullptr;
    TZBVergleichBox* cmbVergleich2 = nullptr;
};
