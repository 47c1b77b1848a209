#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The link of a section to its manholes as the section edit window edits
// it. A section leaves its upper manhole through an outlet (HALTUNG.IDABL,
// ABLAUF.IDHALTUNG) and enters its lower manhole through an inlet
// (HALTUNG.IDZUL, ZULAUF.IDHALTUNG); an outlet or inlet with IDHALTUNG = 0
// is free. Rows with ID 0 are the "unbekannt" entries: they are never
// offered and never linked.

enum class HaltungsEnde { Ablauf, Zulauf };

// "ABLAUF" or "ZULAUF".
QString EndeTabelle(HaltungsEnde ende);

struct SchachtAngebot {
    int id = 0;
    QString bezeich;
};

// The state of the link while the window is open. A new section offers
// only free outlets and inlets; an existing one shows its own until the
// link is made editable, then the free ones and those it had.
class THaltungVerknuepfung {
public:
    void Neu();
    void Bearbeiten(int haltungId, int schachtOben, int schachtUnten, int ablauf, int zulauf);
    // "Verknüpfung wird editierbar": remembers the outlet and inlet the
    // section has now; they stay offered until the window closes.
    void Editierbar();

    bool IstNeu() const { return m_neu; }
    bool IstEditierbar() const { return m_neu || m_editierbar; }
    int Schacht(HaltungsEnde ende) const { return ende == HaltungsEnde::Ablauf ? m_schachtOben : m_schachtUnten; }
    int Gemerkt(HaltungsEnde ende) const { return ende == HaltungsEnde::Ablauf ? m_ablauf : m_zulauf; }

    // The manholes the selector of the end offers, ordered by designation:
    // those owning an outlet (inlet) that is free or, for an existing
    // section, linked to it.
    std::vector<SchachtAngebot> Schaechte(HaltungsEnde ende) const;

    // The filter line ("... AND") of the list of outlets (inlets) at the
    // manhole: while the link is fixed the section's own; at the manhole
    // the section had, the free ones and the remembered one; elsewhere the
    // free ones.
    QString ListenFilter(HaltungsEnde ende, int schachtId) const;

private:
    bool m_neu = true;
    bool m_editierbar = false;
    int m_haltung = 0;
    int m_schachtOben = 0;
    int m_schachtUnten = 0;
    int m_ablauf = 0;
    int m_zulauf = 0;
};

// The SQL of the list of outlets (inlets) in the browse layout: the filter
// line after WHERE, ordered by number. The shown columns NR, VSCHACHT,
// PROFILART (name), PROFILBREITE, PROFILHOEHE, MATERIAL (name) and GKHOEHE
// come first, then ID, IDSCHACHT, IDHALTUNG, the coordinates and the
// references.
QStringList ZuAblaufListeSql(HaltungsEnde ende);
// The number of leading columns a list shows.
int ZuAblaufListeSichtbar();

// Raises AppError when the outlet (inlet) does not exist or belongs to a
// section other than haltungId (0 for a section not yet written); 0 passes.
void PartnerPruefen(HaltungsEnde ende, int partner, int haltungId);

// Moves the end of an existing section from the outlet (inlet) alt to neu:
// the new partner takes the section, the old one is freed (while it still
// belongs to the section). Nothing happens when both are the same. The
// section's own IDABL/IDZUL is written with the section. The new partner
// is checked first (PartnerPruefen).
void VerknuepfungVerschieben(int haltungId, HaltungsEnde ende, int alt, int neu);
