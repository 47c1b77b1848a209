#pragma once

#include <QString>

#include <map>

// The list rows a survey import refers to, read once per run: streets and
// profiles by key, materials by upper-case name, sewer kinds and
// localities by name, support point kinds by key, and the manholes by
// name. A lookup gives -1 when there is no such row.
class TVermessungListen {
public:
    TVermessungListen();

    int Strasse(const QString& schluessel) const;
    int Material(const QString& name) const;
    int Profil(const QString& schluessel) const;
    int Kanalart(const QString& name) const;
    int Ortslage(const QString& name) const;
    int StzPktArt(const QString& schluessel) const;
    int Schacht(const QString& name) const;

    void SchachtMerken(const QString& name, int id) { m_schacht.emplace(name, id); }
    // Inserted with type 2 into the group "automatisch"; false when the
    // insert failed.
    bool StrasseAnlegen(const QString& schluessel, const QString& name);
    bool OrtslageAnlegen(const QString& name);

    // The row "vermessen" of GKHERKUNFT or HOEHEHERKUNFT (by upper-case
    // name), created with type 2 in the group "automatisch" when missing.
    static int Vermessen(const QString& tabelle);

private:
    std::map<int, int> m_strasse, m_profil, m_stzPktArt;
    std::map<QString, int> m_material, m_kanalart, m_ortslage, m_schacht;
};
