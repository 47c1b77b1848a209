#pragma once

#include <QString>
#include <QStringList>

// The processes of this machine that have the file open, as "name (PID n)",
// as far as this user may see them (his own processes; all for root).
QStringList ProcessesHoldingFile(const QString& file);
