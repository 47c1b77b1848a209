#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The readers of the two one-record-per-section formats. Each gives one
// row of text fields per section, in the columns of its grid (the ID
// columns behind them stay empty).

// A REHM list: pages of six header lines, the first of which begins with
// the program header, and a last line ending in a form feed; four pages
// (tables A, B, C, D) form a group, every table with one line per section
// in the same order. A group after the first adds further sections. False
// when the first line is not the program header; fehler is then that line.
bool RehmLesen(const QString& datei, std::vector<QStringList>& zeilen, QString& fehler);

// A DAT file: one fixed-column line per section.
void DatLesen(const QString& datei, std::vector<QStringList>& zeilen);
