#include "import/IdVorrat.h"

#include "db/SqlFunctions.h"

QString TIdVorrat::Naechste(const QString& tabelle)
{
    auto it = m_naechste.find(tabelle);
    if (it == m_naechste.end())
        it = m_naechste.emplace(tabelle, GetNewId(tabelle)).first;
    return QString::number(it->second++);
}
