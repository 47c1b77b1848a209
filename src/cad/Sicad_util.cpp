#include "cad/Sicad_util.h"

#include "base/AppError.h"
#include "base/IniFile.h"
#include "base/Messages.h"

TSicadKopplung::TSicadKopplung(bool sd98, QString projektdatei) : m_sd98(sd98), m_projektdatei(std::move(projektdatei))
{
}

QVariant TSicadKopplung::Ruf(const QString& methode, const QVariantList& argumente)
{
    if (!m_objekt)
        throw AppError(Translate(QStringLiteral("Diese Funktion ist erst nutzbar, wenn eine Kopplung mit SICAD/SD "
                                                "hergestellt wurde. Wählen Sie dazu im Menü [Module|GIS]")));
    return m_objekt->Aufruf(methode, argumente);
}

bool TSicadKopplung::Schritt(const std::function<void()>& schritt)
{
    try {
        schritt();
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
}

bool TSicadKopplung::Oeffnen()
{
    try {
        m_objekt = AutomationErzeugen(m_sd98 ? QStringLiteral("SICADSD.Document") : QStringLiteral("WinCAT.Projekt"));
        if (!m_projektdatei.isEmpty()) {
            Ruf(QStringLiteral("WCAPILoadProject"), {m_projektdatei});
        } else {
            Ruf(QStringLiteral("WCAPIGetMainFrame"));
            Ruf(QStringLiteral("WCAPIGetActiveDocument"));
        }
        m_frame = Ruf(QStringLiteral("WCAPIGetMainFrame"));
        Ruf(QStringLiteral("WCAPIRegisterCBMessage"), {m_frame, QStringLiteral("TKlasseSD98")});
        Ruf(QStringLiteral("WCAPIShowWindow"), {m_frame});
    } catch (const AppError& e) {
        m_objekt.reset();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return false;
    }
    try {
        m_view = Ruf(QStringLiteral("WCAPIGetActiveView"));
    } catch (const AppError& e) {
        m_objekt.reset();
        ShowInfo(QStringLiteral("Fehler: ") + e.message() + CrLf + CrLf +
                 Translate(QStringLiteral("Vermutlich sollte das aktuelle Projekt übernommen werden, aber es ist gar "
                                          "kein Projekt geöffnet.")));
        return false;
    }
    return Schritt([this] {
        Ruf(QStringLiteral("WCAPISetMouseCB"), {m_view, 1});
        Ruf(QStringLiteral("WCAPIShowWindow"), {m_frame});
    });
}

void TSicadKopplung::Schliessen()
{
    m_objekt.reset();
    m_buttons.clear();
    m_selektion.reset();
}

bool TSicadKopplung::Neuzeichnen()
{
    return Schritt([this] { Ruf(QStringLiteral("WCAPIViewDraw"), {m_view}); });
}

QString TSicadKopplung::GepicktesObjekt()
{
    QString key;
    Schritt([&] {
        const QVariant view = Ruf(QStringLiteral("WCAPIGetActiveView"));
        const QVariant vektor = Ruf(QStringLiteral("WCAPIGetVectorObjects"), {view});
        const QVariant auswahl = Ruf(QStringLiteral("WCAPIGetSelectedObjects"), {vektor});
        if (Ruf(QStringLiteral("WCAPIGetNumberOfObjects"), {auswahl}).toInt() > 0) {
            Ruf(QStringLiteral("WCAPISetCurrentIndex"), {auswahl, 0});
            key = Ruf(QStringLiteral("WCAPIGetIdentification"), {auswahl}).toString().trimmed();
            Ruf(QStringLiteral("WCAPIDestroy"), {auswahl});
        } else {
            ShowInfo(Translate(m_sd98 ? QStringLiteral("kein Objekt gefunden. Bitte erneut selektieren.")
                                      : QStringLiteral("kein Objekt gefunden.")));
        }
    });
    return key;
}

QStringList TSicadKopplung::SelektierteObjekte(const std::function<void(int, int)>& fortschritt)
{
    QStringList keys;
    Schritt([&] {
        const QVariant view = Ruf(QStringLiteral("WCAPIGetActiveView"));
        const QVariant vektor = Ruf(QStringLiteral("WCAPIGetVectorObjects"), {view});
        m_selektion = Ruf(QStringLiteral("WCAPIGetSelectedObjects"), {vektor});
        const int anzahl = Ruf(QStringLiteral("WCAPIGetNumberOfObjects"), {*m_selektion}).toInt();
        for (int i = 0; i < anzahl; ++i) {
            if (fortschritt)
                fortschritt(i, anzahl - 1);
            Ruf(QStringLiteral("WCAPISetCurrentIndex"), {*m_selektion, i});
            keys << Ruf(QStringLiteral("WCAPIGetIdentification"), {*m_selektion}).toString().trimmed();
        }
    });
    return keys;
}

void TSicadKopplung::SelektionFreigeben()
{
    if (!m_selektion || !m_objekt)
        return;
    Schritt([this] { Ruf(QStringLiteral("WCAPIDestroy"), {*m_selektion}); });
    m_selektion.reset();
}

QString TSicadKopplung::Datenquellentyp(QStringList* dateien)
{
    QString typ;
    Schritt([&] {
        const QVariant quelle = Ruf(QStringLiteral("WCAPIGetActiveDataSource"));
        typ = Ruf(QStringLiteral("WCAPIGetType"), {quelle}).toString().trimmed();
        if (dateien && typ.compare(QLatin1String("COLEDATASOURCE.VEKTOR"), Qt::CaseInsensitive) == 0) {
            const int anzahl = Ruf(QStringLiteral("WCAPIGetNumberOfFiles"), {quelle}).toInt();
            for (int i = 0; i < anzahl; ++i)
                *dateien << Ruf(QStringLiteral("WCAPIGetZVSString1"), {quelle, 60, i}).toString().trimmed();
        }
        Ruf(QStringLiteral("WCAPIFree"), {quelle});
    });
    return typ;
}

bool TSicadKopplung::Zentrieren(const TMCPunkt& mitte, double breite, double hoehe)
{
    return Schritt([&] {
        Ruf(QStringLiteral("WCAPISetViewCoords"), {m_view, mitte.gkr - breite / 2, mitte.gkh - hoehe / 2,
                                                   mitte.gkr + breite / 2, mitte.gkh + hoehe / 2});
        Ruf(QStringLiteral("WCAPIViewDraw"), {m_view});
    });
}

bool TSicadKopplung::EbeneAktivieren(const QString& name, bool melden)
{
    bool gefunden = false;
    const bool ok = Schritt([&] {
        const int anzahl = Ruf(QStringLiteral("wcapigetnumberofdatasources")).toInt();
        for (int i = 0; i < anzahl && !gefunden; ++i) {
            const QVariant quelle = Ruf(QStringLiteral("WCAPIGetDataSourceAtIndex"), {i});
            if (Ruf(QStringLiteral("wcapigetvirtualname"), {quelle}).toString().trimmed().toUpper() == name.toUpper()) {
                Ruf(QStringLiteral("WCAPIActivate"), {quelle});
                gefunden = true;
            }
        }
    });
    if (ok && !gefunden && melden)
        ShowInfo(Translate(QStringLiteral("Thematische Ebene %s ist nicht im aktuellenProjekt enthalten."))
                     .replace(QLatin1String("%s"), name));
    return gefunden;
}

std::optional<TMCRechteck> TSicadKopplung::Ansicht()
{
    TMCRechteck r;
    if (!Schritt([&] {
            r.linksUnten.gkr = Ruf(QStringLiteral("WCAPIGetViewCoordLLX"), {m_view}).toDouble();
            r.linksUnten.gkh = Ruf(QStringLiteral("WCAPIGetViewCoordLLY"), {m_view}).toDouble();
            r.rechtsOben.gkr = Ruf(QStringLiteral("WCAPIGetViewCoordURX"), {m_view}).toDouble();
            r.rechtsOben.gkh = Ruf(QStringLiteral("WCAPIGetViewCoordURY"), {m_view}).toDouble();
        }))
        return std::nullopt;
    return r;
}

bool TSicadKopplung::Einpassen(int massstab)
{
    return Schritt([&] {
        const double llx = Ruf(QStringLiteral("WCAPIGetBoundingLowerLeftX"), {m_view}).toDouble();
        const double lly = Ruf(QStringLiteral("WCAPIGetBoundingLowerLeftY"), {m_view}).toDouble();
        const double urx = Ruf(QStringLiteral("WCAPIGetBoundingUpperRightX"), {m_view}).toDouble();
        const double ury = Ruf(QStringLiteral("WCAPIGetBoundingUpperRightY"), {m_view}).toDouble();
        Ruf(QStringLiteral("WCAPISetScale"), {m_view, massstab});
        Ruf(QStringLiteral("WCAPISetViewCoords"), {m_view, llx, lly, urx, ury});
        Ruf(QStringLiteral("WCAPIViewDraw"), {m_view});
    });
}

bool TSicadKopplung::Markieren(bool zeichnen)
{
    if (!m_selektion)
        return false;
    return Schritt([&] {
        const QVariant index = Ruf(QStringLiteral("WCAPIGetActiveViewIndex"));
        const int anzahl = Ruf(QStringLiteral("WCAPIGetNumberOfObjects"), {*m_selektion}).toInt();
        for (int i = 0; i < anzahl; ++i) {
            Ruf(QStringLiteral("WCAPISetCurrentIndex"), {*m_selektion, i});
            Ruf(zeichnen ? QStringLiteral("WCAPIDrawObject") : QStringLiteral("WCAPIUnDrawObject"),
                {*m_selektion, index});
        }
    });
}

int TSicadKopplung::NachNamenSelektieren(const QString& name)
{
    int anzahl = 0;
    Schritt([&] {
        const QVariant quelle = Ruf(QStringLiteral("WCAPIGetDataSourceAtIndex"), {0});
        const QVariant objekte = Ruf(QStringLiteral("WCAPIGetVectorObjectsByName"), {quelle, name});
        const QVariant auswahl = Ruf(QStringLiteral("WCAPIGetSelectedObjects"), {objekte});
        anzahl = Ruf(QStringLiteral("WCAPIGetNumberOfObjects"), {auswahl}).toInt();
        if (anzahl > 0)
            Ruf(QStringLiteral("WCAPISetCurrentIndex"), {auswahl, 0});
        if (m_selektion)
            Ruf(QStringLiteral("WCAPIDestroy"), {*m_selektion});
        m_selektion = auswahl;
        Ruf(QStringLiteral("WCAPIFree"), {quelle});
    });
    return anzahl;
}

bool TSicadKopplung::ObjektZeigen(const QString& objektSchluessel, int blinken)
{
    if (NachNamenSelektieren(objektSchluessel) == 0) {
        ShowInfo(Translate(QStringLiteral("kein Objekt gefunden.")) + QLatin1Char(' ') + objektSchluessel);
        return false;
    }
    for (int i = 0; i < blinken; ++i) {
        if (!Markieren(i % 2 == 0))
            return false;
    }
    return Markieren(true);
}

bool TSicadKopplung::ButtonsAnmelden(const QString& einstellungsdatei)
{
    const QString abschnitt = QStringLiteral("SD98_Buttons");
    const int anzahl = ReadInteger(abschnitt, QStringLiteral("Anzahl"), einstellungsdatei, 0);
    return Schritt([&] {
        Ruf(QStringLiteral("WCAPIToolbarGetItemCount"), {m_frame});
        for (int i = 1; i <= anzahl; ++i) {
            const QStringList f = ReadString(abschnitt, QStringLiteral("Button_") + QString::number(i),
                                             einstellungsdatei, SD98ButtonVorgabe)
                                      .split(QLatin1Char('|'));
            bool zahl = false;
            const int nummer = f.value(0).toInt(&zahl);
            if (!zahl || f.size() < 6)
                continue;
            Ruf(QStringLiteral("WCAPISetUserDefAction"), {m_frame, nummer, f.value(1).toInt(), f.value(2), f.value(3),
                                                          f.value(4), f.value(5)});
            Ruf(QStringLiteral("WCAPIGetUserDefActionName"), {m_frame, nummer});
            m_buttons.push_back(nummer);
        }
    });
}

void TSicadKopplung::ButtonsEntfernen()
{
    if (!m_objekt)
        return;
    const std::vector<int> buttons = std::exchange(m_buttons, {});
    Schritt([&] {
        for (int nummer : buttons)
            Ruf(QStringLiteral("WCAPIDelUserDefAction"), {m_frame, nummer});
    });
}
