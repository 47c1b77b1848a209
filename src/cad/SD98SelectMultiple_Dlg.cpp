/*
 * Builds a window around a TSD98Auswahl that pulls the current SICAD selection into the list
 * through GisKopplung each time it is shown. Its buttons name, remove, open or flash the
 * highlighted entry. Every list change goes first through Auswahl and then through ListeZeigen,
 * which rebuilds the list widget from Zeilen. The window passed in is hidden on the first show,
 * follows the "TN sichtbar" box afterwards and is shown again when the dialog is destroyed.
 */
#include "cad/SD98SelectMultiple_Dlg.h"

#include "base/Messages.h"
#include "cad/CadSprungziele.h"
#include "cad/GisKopplung.h"
#include "db/CadObjekt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFSD98SelectMultiple_Dlg::TFSD98SelectMultiple_Dlg(QWidget* hauptfenster) : QDialog(nullptr), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("FSD98SelectMultiple_Dlg"));
    setWindowTitle(Translate(QStringLiteral("Selektierte Tiefnetz Objekte")));
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    lbObjekte = new QListWidget(this);
    lbObjekte->setObjectName(QStringLiteral("lbObjekte"));
    lbObjekte->setFont(QFont(QStringLiteral("Monospace")));
    links->addWidget(lbObjekte, 1);
    LabAnzahl = new QLabel(this);
    LabAnzahl->setObjectName(QStringLiteral("LabAnzahl"));
    links->addWidget(LabAnzahl);
    layout->addLayout(links, 1);

    auto* rechts = new QGridLayout;
    // Gives the key of the highlighted row, or an empty string when no row is current (currentRow
    // is -1) or the row lies beyond the key list.
    const auto key = [this] {
        const int i = lbObjekte->currentRow();
        return i >= 0 && i < Auswahl.Keys().size() ? Auswahl.Keys()[i] : QString();
    };
    // Datenbank checks "TN sichtbar" first, so its toggled handler brings the main window back
    // before the object is opened there.
    QPushButton* knoepfe[] = {
        Knopf("BitBtnNamen", "Namen ermitteln", [this] { Auswahl.NameErmitteln(lbObjekte->currentRow()); ListeZeigen(); }),
        Knopf("BitBtnAlleNamen", "Alle Namen", [this] { Auswahl.AlleNamen(); ListeZeigen(); }),
        Knopf("BitBtnEditieren", "Editieren", [this] { Objekt(2); }),
        Knopf("BitBtnDatenbank", "Datenbank", [this] { cbTNSichtbar->setChecked(true); Objekt(0); }),
        Knopf("BitBtnBlinken", "Blinken", [key] {
            // key() is read twice; ObjektZeigen runs only with a highlighted row and a successful
            // Verbinden.
            if (!key().isEmpty() && GisKopplung().Verbinden())
                GisKopplung().ObjektZeigen(key());
        }),
        Knopf("BitBtnLoeschen", "löschen", [this] { Auswahl.Entfernen(lbObjekte->currentRow()); ListeZeigen(); }),
        Knopf("BitBtnListeLoeschen", "Liste löschen", [this] { Auswahl.Leeren(); ListeZeigen(); }),
        Knopf("BitBtnSelektieren", "selektieren", [] {
            // The SICAD selection is released, when a SICAD coupling exists, before the connection
            // is made again.
            if (TSicadKopplung* s = GisKopplung().Sicad())
                s->SelektionFreigeben();
            GisKopplung().Verbinden();
        }),
        Knopf("BitBtnZuSicad", "zu SICAD/SD98", [] { GisKopplung().Verbinden(); }),
        Knopf("BitBtnZuTiefnetz", "zu Tiefnetz", [this] {
            m_haupt->show();
            m_haupt->raise();
            m_haupt->activateWindow();
        }),
        Knopf("BitBtnOptionen", "Optionen", [] {
            // hauptfensterZeigen is an optional callback; the test keeps an empty function from
            // being called.
            if (CadSprungziele().hauptfensterZeigen)
                CadSprungziele().hauptfensterZeigen(true);
        }),
        Knopf("BitBtnEnde", "Ende", [this] { close(); }),
    };
    // Button n goes to row n/2, column n%2, so the twelve buttons fill rows 0 to 5 in two columns.
    int n = 0;
    for (QPushButton* b : knoepfe) {
        rechts->addWidget(b, n / 2, n % 2);
        ++n;
    }
    cbTNSichtbar = new QCheckBox(Translate(QStringLiteral("TN sichtbar")), this);
    cbTNSichtbar->setObjectName(QStringLiteral("cbTNSichtbar"));
    // Toggling the box shows or hides the main window, so showEvent and the Datenbank button steer
    // its visibility through this box.
    connect(cbTNSichtbar, &QCheckBox::toggled, this, [this](bool an) { m_haupt->setVisible(an); });
    // With n = 12 the box spans both columns in row 7, and the stretch on row 8 keeps the grid at
    // the top.
    rechts->addWidget(cbTNSichtbar, n / 2 + 1, 0, 1, 2);
    rechts->setRowStretch(n / 2 + 2, 1);
    layout->addLayout(rechts);
    resize(560, 320);
}

// Releases the SICAD selection and shows the main window again, so it is not left hidden after the
// dialog goes.
TFSD98SelectMultiple_Dlg::~TFSD98SelectMultiple_Dlg()
{
    if (TSicadKopplung* s = GisKopplung().Sicad())
        s->SelektionFreigeben();
    if (m_haupt)
        m_haupt->show();
}

// The dialog is the connection context, so the click handler is disconnected when the dialog is
// destroyed.
QPushButton* TFSD98SelectMultiple_Dlg::Knopf(const char* name, const char* text, std::function<void()> klick)
{
    auto* b = new QPushButton(Translate(QString::fromUtf8(text)), this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, std::move(klick));
    return b;
}

// anzeige is passed unchanged to objektZeigen: 2 from Editieren, 0 from Datenbank. An unreadable
// key or unknown object kind shows the raw key in a message instead.
void TFSD98SelectMultiple_Dlg::Objekt(int anzeige)
{
    const int i = lbObjekte->currentRow();
    if (i < 0 || i >= Auswahl.Keys().size())
        return;
    const TCadSchluessel s = CadSchluesselLesen(Auswahl.Keys()[i]);
    if (!s.gueltig || !CadObjektArt(s.code)) {
        ShowInfo(Translate(QStringLiteral("Fehler: Unbekanntes Objekt. Kennung: ")) + Auswahl.Keys()[i]);
        return;
    }
    if (CadSprungziele().objektZeigen)
        CadSprungziele().objektZeigen(s.code, s.id, anzeige);
}

void TFSD98SelectMultiple_Dlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The box starts unchecked, so setChecked(false) emits no toggled signal on the first show;
    // the explicit hide() is what hides the main window.
    if (m_erstesMal) {
        m_erstesMal = false;
        cbTNSichtbar->setChecked(false);
        m_haupt->hide();
        ShowStatus(Translate(QStringLiteral("Sicad ist aktiv ...")), 3);
        ShowTimed(Translate(QStringLiteral("Bitte selektieren Sie die Objekte.")), 2000);
    }
    // Runs on every show; Hinzufuegen adds only keys not yet listed, so earlier entries and their
    // names stay.
    Einlesen();
}

void TFSD98SelectMultiple_Dlg::Einlesen()
{
    TSicadKopplung* sicad = GisKopplung().Sicad();
    // Without a coupling or an open connection, the list and the label stay as they are.
    if (!sicad || !sicad->Offen())
        return;
    // During the read the label shows progress as "i/letzter"; the count of new objects replaces
    // it afterwards.
    const QStringList keys = sicad->SelektierteObjekte([this](int i, int letzter) {
        LabAnzahl->setText(QString::number(i) + QLatin1Char('/') + QString::number(letzter));
    });
    const int neu = Auswahl.Hinzufuegen(keys);
    ListeZeigen();
    LabAnzahl->setText(QString::number(neu) + Translate(QStringLiteral(" neue Objekte")));
}

void TFSD98SelectMultiple_Dlg::ListeZeigen()
{
    // Keeps the highlighted row across the rebuild, clamped to the last row. Example: row 4 in a
    // list shrunk to 3 entries becomes row 2. No previous row (-1) or an empty list gives -1, so
    // no row is selected.
    const int zeile = lbObjekte->currentRow();
    lbObjekte->clear();
    lbObjekte->addItems(Auswahl.Zeilen());
    lbObjekte->setCurrentRow(std::min(zeile, int(lbObjekte->count()) - 1));
}
