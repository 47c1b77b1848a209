#pragma once

#include <QString>

#include <map>

// The IDs of the rows a run inserts: the largest ID of each table plus one
// is read once, at the first row, and counted up from there, so that a bulk
// import does not read the largest ID again for every row. Only for runs
// that are the one writer of those tables while they last.
class TIdVorrat {
public:
    QString Naechste(const QString& tabelle);

private:
    std::map<QString, int> m_naechste;
};
