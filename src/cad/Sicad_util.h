#pragma once

#include "cad/Automation.h"
#include "cad/ShowInCAD_MCUtil.h"

#include <functional>
#include <memory>

// The coupling with SICAD/SD ("WinCAT.Projekt") and SICAD/SD 98
// ("SICADSD.Document") through their automation methods. Every operation
// that fails shows "Fehler: " + the server's message and returns false (or
// nothing); the coupling stays as it was.
class TSicadKopplung {
public:
    // sd98 selects SICAD/SD 98; the project file is loaded when one is given.
    TSicadKopplung(bool sd98, QString projektdatei);

    bool SD98() const { return m_sd98; }
    bool Offen() const { return bool(m_objekt); }

    // Creates the automation object and runs the opening sequence; the
    // callback object is registered with WCAPIRegisterCBMessage.
    bool Oeffnen();
    // Drops the objects (also when the program reported its end).
    void Schliessen();

    bool Neuzeichnen();
    // The object key of the object picked in CAD; empty (and "kein Objekt
    // gefunden." shown) without one.
    QString GepicktesObjekt();
    // The keys of every selected object; fortschritt gets index and last index.
    QStringList SelektierteObjekte(const std::function<void(int, int)>& fortschritt = {});
    // Drops the selection object of the multiple selection.
    void SelektionFreigeben();
    // The type of the active data source; its file names for a vector source.
    QString Datenquellentyp(QStringList* dateien = nullptr);
    bool Zentrieren(const TMCPunkt& mitte, double breite, double hoehe);
    bool EbeneAktivieren(const QString& name, bool melden);
    std::optional<TMCRechteck> Ansicht();
    bool Einpassen(int massstab);
    bool Markieren(bool zeichnen);
    // Selects the objects of the name (an object key); their number.
    int NachNamenSelektieren(const QString& name);
    // Shows the object of the key: selects it by name and lets it blink.
    bool ObjektZeigen(const QString& objektSchluessel, int blinken);

    // The user-defined buttons of SICAD/SD 98 from the section
    // "SD98_Buttons" of the settings file; removed again by ButtonsEntfernen.
    bool ButtonsAnmelden(const QString& einstellungsdatei);
    void ButtonsEntfernen();

private:
    QVariant Ruf(const QString& methode, const QVariantList& argumente = {});
    bool Schritt(const std::function<void()>& schritt);

    bool m_sd98;
    QString m_projektdatei;
    std::unique_ptr<TAutomation> m_objekt;
    QVariant m_frame;
    QVariant m_view;
    // The selection object of the last selection, while it lives.
    std::optional<QVariant> m_selektion;
    std::vector<int> m_buttons;
};

// The default entry of a button of SICAD/SD 98.
inline const QString SD98ButtonVorgabe = QStringLiteral("41651|244|Name|Tooltip|Statustext|Command");
