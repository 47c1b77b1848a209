#pragma once

#include "inventory/DatensatzEdt.h"

#include <functional>
#include <vector>

// One field of a module's edit window: a line for the column, a list to
// choose from (liste: the SQL of ID and name), or a memo.
struct TModulFeld {
    const char* column;
    const char* caption;
    QString liste = {};
    bool memo = false;
};

// The edit window of a module's table: the fields are laid out in two
// columns (lines left, lists right, memos below). A new record starts
// with the values of Neu; Speichern writes the record (a new one under the
// largest ID + 1) with the status text StatusNeu or "Speichere
// Änderungen" and rereads Liste on it. Pruefen may refuse the record
// before anything is written (raise AppError with the message; the
// window stays open).
class TFModulEdt : public TFDatensatzEdt {
    Q_OBJECT
public:
    TFModulEdt(const QString& table, const char* objectName, const std::vector<TModulFeld>& felder,
               QWidget* parent = nullptr);

    std::function<QMap<QString, QVariant>()> Neu;
    std::function<void(TFModulEdt& edt)> Pruefen;
    TQuery* Liste = nullptr;
    QString StatusNeu = QStringLiteral("Speichere neuen Datensatz");

    // The field of the column (nullptr when the window has none).
    QWidget* Feld(const QString& column) const;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void FelderUebernehmen() override;

private:
    QMap<QString, QWidget*> m_felder;
};

// A list of a lookup table for a field: ID and NAME (or the column given).
QString ModulListe(const char* table, const char* column = "NAME");
