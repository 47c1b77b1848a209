/*
 * Keeps the run-wide login state and scrambles passwords reversibly, keeping at most 255
 * characters.
 */
#include "base/LoginState.h"

LoginState& Login()
{
    static LoginState state;
    return state;
}

QString Scramble(const QString& text)
{
    constexpr char16_t Key = 0x80;
    QString result = text.left(255);
    for (QChar& c : result)
        c = QChar(char16_t(c.unicode() ^ Key));
    return result;
}
