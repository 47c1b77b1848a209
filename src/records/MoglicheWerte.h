#pragma once

#include <QString>
#include <QStringList>

// The values a column holds, for "mögliche Werte auflisten":
// "SELECT DISTINCT" / field / "FROM" / table / "ORDER BY" / field, the
// first column of every row in the program's text form, without NULL and
// empty texts, which nobody can choose.
// Raises the engine's error.
QStringList MoglicheWerte(const QString& table, const QString& field);
// The entry equal to the text (both trimmed, case ignored); -1 for none.
int MoglicherWertIndex(const QStringList& werte, const QString& text);
