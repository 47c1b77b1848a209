#pragma once

#include <QStringList>

// The list of the multiple-selection window of SICAD/SD 98: the object keys
// selected in the drawing and, beside them, their display lines.
class TSD98Auswahl {
public:
    // Adds the keys not yet in the list; returns how many were added.
    int Hinzufuegen(const QStringList& keys);
    // The display line of the entry becomes "%-10s %20s": the key and the
    // name of its manhole (key "01") or section (key "08").
    void NameErmitteln(int index);
    void AlleNamen();
    void Entfernen(int index);
    void Leeren();

    const QStringList& Keys() const { return m_keys; }
    const QStringList& Zeilen() const { return m_zeilen; }

private:
    QStringList m_keys;
    QStringList m_zeilen;
};
