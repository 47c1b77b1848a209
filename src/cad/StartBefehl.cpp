#include "cad/StartBefehl.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "cad/CadSprungziele.h"
#include "cad/notifySD98.h"
#include "db/CadObjekt.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QStringList>

#include <unistd.h>

QString StartBefehlName(const QString& programDir)
{
    const QByteArray hash = QCryptographicHash::hash(programDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("rohrwelt3-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

QString StartBefehlZeile(const QStringList& parameter) { return parameter.join(QLatin1Char(' ')).trimmed(); }

void StartBefehlAusfuehren(const QString& zeile)
{
    const TCadSprungziele& z = CadSprungziele();
    const QString text = zeile.trimmed();
    const QString wort = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const QString rest = text.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty);
    const QString befehl = wort.toUpper();
    if (befehl.isEmpty()) {
        if (z.hauptfensterZeigen)
            z.hauptfensterZeigen(false);
    } else if (befehl == QLatin1String("START")) {
        ShowInfo(Translate(QStringLiteral("Rohrwelt gestartet.")));
    } else if ((befehl == QLatin1String("SCHACHT") || befehl == QLatin1String("HALTUNG")) && !rest.isEmpty()) {
        if (z.hauptfensterZeigen)
            z.hauptfensterZeigen(false);
        if (z.sprung)
            z.sprung(befehl == QLatin1String("HALTUNG"), rest);
    } else if (befehl == QLatin1String("OBJEKT") && CadSchluesselLesen(rest).gueltig) {
        const TCadSchluessel s = CadSchluesselLesen(rest);
        if (z.hauptfensterZeigen)
            z.hauptfensterZeigen(false);
        if (!z.objektZeigen || !z.projektOffen || !z.projektOffen())
            ShowInfo(Translate(QStringLiteral("Bitte erst das Projekt öffnen")));
        else
            z.objektZeigen(s.code, s.id, 0);
    } else if (befehl == QLatin1String("SD98NACHRICHT") && TypedInteger(rest)) {
        SD98Nachricht(int(*TypedInteger(rest)));
    } else {
        ShowInfo(Translate(QStringLiteral("ungültiger Befehl: ")) + wort + CrLf + text);
    }
}

bool StartBefehlSenden(const QString& name, const QString& zeile, int millisekunden)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(millisekunden))
        return false;
    socket.write(zeile.toUtf8() + '\n');
    const bool gesendet = socket.waitForBytesWritten(millisekunden);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(millisekunden);
    return gesendet;
}
