#pragma once

#include "inspection/DBFTabelle.h"

#include <QHash>
#include <QString>

#include <vector>

// The three dBase tables of a "DBF Typ S" delivery lying in one folder:
// BACKBERI (reports), BACKSCHA (runs of a report by BNUMMER and SCHACHTNU)
// and BACKEISC (observations of a run). Only rows with a report number
// count; reports come in the order of BNUMMER, the runs of a report in
// the order of SCHACHTBEZ, the observations of a run in the order of
// EOSVID.
class TDBFTypSQuelle {
public:
    // dateiOderOrdner: the folder or one file in it (names compared without
    // regard to case). A table that is missing, no dBase table or without a
    // column the import reads raises AppError naming file and column.
    explicit TDBFTypSQuelle(const QString& dateiOderOrdner);

    const TDBFTabelle& Berichte() const { return m_berichte; }
    const TDBFTabelle& Befahrungen() const { return m_befahrungen; }
    const TDBFTabelle& Ereignisse() const { return m_ereignisse; }

    // Rows of BACKBERI in report order.
    const std::vector<int>& BerichtZeilen() const { return m_berichtZeilen; }
    // The report row of a report number; -1 when there is none.
    int BerichtZeile(const QString& bnummer) const;
    // Rows of BACKSCHA of a report, rows of BACKEISC of a run.
    std::vector<int> BefahrungZeilen(const QString& bnummer) const;
    std::vector<int> EreignisZeilen(const QString& bnummer, const QString& schachtnu) const;
    // Observations of a report, of all reports.
    int EreignisZahl(const QString& bnummer) const;
    int EreignisZahl() const;

private:
    TDBFTabelle m_berichte;
    TDBFTabelle m_befahrungen;
    TDBFTabelle m_ereignisse;
    std::vector<int> m_berichtZeilen;
    QHash<QString, std::vector<int>> m_befahrungenJeBericht;
    QHash<QString, std::vector<int>> m_ereignisseJeBefahrung;
    QHash<QString, int> m_ereignisseJeBericht;
};
