#include "cad/notifySD98.h"

#include "base/Messages.h"
#include "cad/CadSprungziele.h"
#include "cad/GisKopplung.h"
#include "db/CadObjekt.h"

int SD98Nachricht(int nummer)
{
    const TCadSprungziele& z = CadSprungziele();
    switch (nummer) {
    case 99:
        GisKopplung().SicadBeendet();
        ShowInfo(Translate(QStringLiteral("SICAD/SD98 wurde beendet.")));
        break;
    case 41651:
        if (z.auswahlZeigen)
            z.auswahlZeigen();
        break;
    case 46100:
        if (z.hauptfensterZeigen)
            z.hauptfensterZeigen(true);
        break;
    case 46102: {
        TSicadKopplung* sicad = GisKopplung().Sicad();
        if (!sicad || !sicad->Offen())
            break;
        const QString key = sicad->GepicktesObjekt();
        if (key.isEmpty())
            break;
        const TCadSchluessel s = CadSchluesselLesen(key);
        if (!s.gueltig || !CadObjektArt(s.code)) {
            ShowInfo(Translate(QStringLiteral("Fehler: Unbekanntes Objekt. Kennung: ")) + key);
            break;
        }
        if (z.objektZeigen)
            z.objektZeigen(s.code, s.id, 3);
        break;
    }
    default:
        break;
    }
    return 0;
}
