#include "inventory/SchachtSuche.h"

#include "base/IniFile.h"
#include "base/SettingsFiles.h"
#include "db/TQuery.h"


bool SchachtPasst(const TQuery& query, const TSchachtSuche& suche)
{
    const std::pair<const std::optional<QString>&, const char*> kriterien[] = {
        {suche.schacht, "BEZEICH"},
        {suche.schachtAlt, "BEZEICH2"},
    };
    for (const auto& [wert, feld] : kriterien) {
        if (wert && query.FieldByName(QString::fromLatin1(feld)).AsString().trimmed() != wert->trimmed())
            return false;
    }
    return true;
}

namespace {

const QString Abschnitt = QStringLiteral("SSUCHEN");

} // namespace

TSchachtSuche TSchachtSuchKriterien::Suche() const
{
    TSchachtSuche s;
    if (cbSchacht)
        s.schacht = teSchacht;
    if (cbSchachtAlt)
        s.schachtAlt = teSchachtAlt;
    return s;
}

TSchachtSuchKriterien ReadSchachtSuchKriterien()
{
    const QString file = IniFiles().Suchen;
    TSchachtSuchKriterien k;
    k.cbSchacht = ReadBool(Abschnitt, QStringLiteral("CBSCHACHT"), file, false);
    k.cbSchachtAlt = ReadBool(Abschnitt, QStringLiteral("CBSCHACHTALT"), file, false);
    k.teSchacht = ReadString(Abschnitt, QStringLiteral("TESCHACHT"), file, QString());
    k.teSchachtAlt = ReadString(Abschnitt, QStringLiteral("TESCHACHTALT"), file, QString());
    return k;
}

void WriteSchachtSuchKriterien(const TSchachtSuchKriterien& k)
{
    WriteEntries(IniFiles().Suchen, {
                                        {Abschnitt, QStringLiteral("CBSCHACHT"), k.cbSchacht ? QStringLiteral("1") : QStringLiteral("0")},
                                        {Abschnitt, QStringLiteral("CBSCHACHTALT"), k.cbSchachtAlt ? QStringLiteral("1") : QStringLiteral("0")},
                                        {Abschnitt, QStringLiteral("TESCHACHT"), k.teSchacht},
                                        {Abschnitt, QStringLiteral("TESCHACHTALT"), k.teSchachtAlt},
                                    });
}
