#pragma once

#include <QString>
#include <QStringList>

// A message format with "%s" and "%d" placeholders, as the program's texts
// give them: the format is translated first (its two characters "\n"
// become line breaks), then each placeholder in turn takes the next value.
QString FormatText(const QString& format, const QStringList& values);
