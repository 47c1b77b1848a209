/*
 * Keeps two parallel lists, the selected keys and their display lines. Every method changes both
 * together, so index i names the same entry in each. A new entry's line is the bare key until
 * NameErmitteln replaces it.
 */
#include "cad/SD98Auswahl.h"

#include "db/CadObjekt.h"
#include "db/TQuery.h"

int TSD98Auswahl::Hinzufuegen(const QStringList& keys)
{
    int neu = 0;
    for (const QString& key : keys) {
        // Empty keys and keys already listed are skipped, so adding the same keys twice adds
        // nothing the second time.
        if (key.isEmpty() || m_keys.contains(key))
            continue;
        m_keys << key;
        m_zeilen << key;
        ++neu;
    }
    return neu;
}

void TSD98Auswahl::NameErmitteln(int index)
{
    if (index < 0 || index >= m_keys.size())
        return;
    const TCadSchluessel s = CadSchluesselLesen(m_keys[index]);
    QString name;
    if (s.gueltig && (s.code == QLatin1String("01") || s.code == QLatin1String("08"))) {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT BEZEICH FROM ") +
                     (s.code == QLatin1String("01") ? QStringLiteral("SCHACHT") : QStringLiteral("HALTUNG")) +
                     QStringLiteral(" WHERE ID = ?"));
        q.SetParams({QVariant(s.id)});
        q.Open();
        if (!q.IsEmpty())
            name = q.Fields(0).AsString().trimmed();
    }
    // Example: key "0112" and name "Nord" give the key padded to 10, a space, then "Nord"
    // right-aligned in 20 columns; no name gives 20 blanks.
    m_zeilen[index] = m_keys[index].leftJustified(10) + QLatin1Char(' ') + name.rightJustified(20);
}

void TSD98Auswahl::AlleNamen()
{
    for (int i = 0; i < m_keys.size(); ++i)
        NameErmitteln(i);
}

void TSD98Auswahl::Entfernen(int index)
{
    if (index < 0 || index >= m_keys.size())
        return;
    m_keys.removeAt(index);
    m_zeilen.removeAt(index);
}

void TSD98Auswahl::Leeren()
{
    m_keys.clear();
    m_zeilen.clear();
}
