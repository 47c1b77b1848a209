#include "cad/GisKopplung.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"

TGisKopplung& GisKopplung()
{
    static TGisKopplung kopplung;
    return kopplung;
}

bool TGisKopplung::SicadAktiv() const
{
    const int programm = Options().GrafikAnkopplung;
    return m_sicad && m_sicad->Offen() && (programm == GrafikSicadSD || programm == GrafikSicadSD98) &&
           m_sicad->SD98() == (programm == GrafikSicadSD98);
}

bool TGisKopplung::Verbinden()
{
    const TOptionen& o = Options();
    switch (o.GrafikAnkopplung) {
    case GrafikSicadSD:
    case GrafikSicadSD98: {
        const bool sd98 = o.GrafikAnkopplung == GrafikSicadSD98;
        if (SicadAktiv())
            return m_sicad->Neuzeichnen();
        if (m_sicad)
            Beenden();
        m_sicad = std::make_unique<TSicadKopplung>(sd98, sd98 ? o.EdtSICAD98PrjPfad : o.EdtSICADPrjPfad);
        if (!m_sicad->Oeffnen()) {
            m_sicad.reset();
            return false;
        }
        if (sd98)
            m_sicad->ButtonsAnmelden(IniFiles().CADEinstellung);
        return true;
    }
    case GrafikTrias:
        if (!m_trias.Offen() && !m_trias.Starten())
            return false;
        return m_trias.Zeigen();
    case GrafikKeine:
        ShowInfo(Translate(QStringLiteral("keine GIS Schnittstelle definiert.")));
        return false;
    default:
        return false;
    }
}

void TGisKopplung::Beenden()
{
    if (m_sicad) {
        m_sicad->ButtonsEntfernen();
        m_sicad->Schliessen();
        m_sicad.reset();
    }
    m_trias.Beenden();
}

void TGisKopplung::SicadBeendet()
{
    if (m_sicad)
        m_sicad->Schliessen();
    m_sicad.reset();
}

bool TGisKopplung::ObjektZeigen(const QString& objektSchluessel)
{
    if (!SicadAktiv()) {
        ShowInfo(Translate(QStringLiteral("Diese Funktion ist erst nutzbar, wenn eine Kopplung mit SICAD/SD "
                                          "hergestellt wurde. Wählen Sie dazu im Menü [Module|GIS]")));
        return false;
    }
    const TOptionen& o = Options();
    return m_sicad->ObjektZeigen(objektSchluessel, m_sicad->SD98() ? o.SEdtSICAD98BlinkenAnzahl : o.SEdtSICADBlinkenAnzahl);
}
