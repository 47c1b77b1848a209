#include "db/CadObjekt.h"

#include <array>

namespace {

constexpr std::array<TCadObjektArt, 12> Arten{{
    {"01", "SCHACHT", "Schacht"},
    {"02", "DECKEL", "Deckel"},
    {"03", "ABLAUF", "Ablauf"},
    {"04", "ZULAUF", "Zulauf"},
    {"05", "ECKEN", "Ecken"},
    {"08", "HALTUNG", "Haltung"},
    {"09", "LEITUNG", "Leitung"},
    {"20", "TVEREIGNIS", "Befahrungsereignis"},
    {"21", "TVBEFAHRUNG", "TV-Befahrung"},
    {"31", "W2_STZPKT", "Wasser Stützpunkt"},
    {"90", "", "Friedhofsparzelle"},
    {"91", "", "Liegenschaft Flurstück"},
}};

bool NurZiffern(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

const TCadObjektArt* CadObjektArt(const QString& code)
{
    for (const TCadObjektArt& art : Arten) {
        if (code == QLatin1String(art.code))
            return &art;
    }
    return nullptr;
}

QString CadObjektSchluessel(const QString& code, int id)
{
    return code + QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

TCadSchluessel CadSchluesselLesen(const QString& key)
{
    TCadSchluessel s;
    const QString text = key.trimmed();
    s.code = text.left(2);
    const QString idText = text.mid(2);
    if (s.code.size() != 2 || !NurZiffern(s.code) || !NurZiffern(idText) || idText.size() > 9)
        return s;
    s.id = idText.toInt();
    s.gueltig = s.id > 0;
    return s;
}
