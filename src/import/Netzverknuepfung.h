#pragma once

#include <QString>

#include <set>

class TIdVorrat;
class TImportLauf;

// The names of all sections, read once, to give new sections names that no
// section carries yet.
class THaltungsnamen {
public:
    THaltungsnamen();
    // The name itself when it is free, else name + "_2", "_3", ...; the
    // result counts as taken from then on.
    QString Frei(const QString& name);

private:
    std::set<QString> m_vergeben;
};

// The network linking after a survey import: every outlet of the run's
// group without a section is joined by a new section to the one inlet of
// the manhole it points to (VSCHACHT) that points back to the outlet's
// manhole. The section is named after the upper manhole (made unique) and
// tagged with the group; with zulaufdaten it takes sewer kind, material,
// profile and its size from the inlet and locality and street from the
// upper manhole. An outlet that cannot be linked is logged ("Fehler 2" to
// "Fehler 4") and stays without section; the others are linked.
void Netzverknuepfung(TImportLauf& lauf, bool zulaufdaten, TIdVorrat& ids);
