#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

// A two-dimensional drawing in the DXF exchange format of release 12
// (AC1009), as CAD programs read it: a header naming the release and the
// code page (Windows-1252), the tables of line types (CONTINUOUS), layers
// and text styles (STANDARD), an empty block section and the entities.
// Every group code and every value stands on its own line (CR LF);
// numbers are written in the general form with up to 15 significant
// digits and "." as decimal separator; circles and texts carry their
// height (30) only when it is not 0. The plan drawings and the inventory
// export write through it.
struct TDxfLayer {
    QString name;
    int farbe = 7; // colour number of the layer
};

struct TDxfPunkt {
    double x = 0;
    double y = 0;
    double z = 0;
};

class TDxfWriter {
public:
    // Writes the header and the tables with the layers given (layer "0" is
    // always there) and opens the entity section.
    TDxfWriter(QIODevice& ziel, const std::vector<TDxfLayer>& layer);
    ~TDxfWriter();
    TDxfWriter(const TDxfWriter&) = delete;
    TDxfWriter& operator=(const TDxfWriter&) = delete;

    void Linie(const QString& layer, const TDxfPunkt& von, const TDxfPunkt& bis, int farbe,
               const QString& linientyp = QStringLiteral("CONTINUOUS"));
    void Kreis(const QString& layer, const TDxfPunkt& mitte, double radius, int farbe,
               const QString& linientyp = QStringLiteral("CONTINUOUS"));
    // An arc counter-clockwise from the start to the end angle (degrees).
    void Bogen(const QString& layer, const TDxfPunkt& mitte, double radius, double startWinkel, double endWinkel,
               int farbe);
    // A text with its insertion point, height, rotation (degrees) and
    // horizontal alignment (0 left, 1 centre, 2 right); with an alignment
    // other than 0 the point is the alignment point.
    void Text(const QString& layer, const QString& text, const TDxfPunkt& punkt, double hoehe, double drehung,
              int farbe, int ausrichtung = 0);
    // A polyline through the points, closed when asked.
    void Polylinie(const QString& layer, const std::vector<TDxfPunkt>& punkte, bool geschlossen, int farbe);

    // Closes the entity section and writes the end of the file. Raises
    // AppError when the device refuses the bytes.
    void Beenden();

    // A number as the file writes it.
    static QByteArray Zahl(double value);

private:
    void Gruppe(int code, const QByteArray& value);
    void Gruppe(int code, const QString& value);
    void Gruppe(int code, double value) { Gruppe(code, Zahl(value)); }
    void Gruppe(int code, int value) { Gruppe(code, QByteArray::number(value)); }
    void Punkt(int code, const TDxfPunkt& p);
    void Leeren();

    QIODevice& m_ziel;
    QByteArray m_puffer;
    bool m_beendet = false;
};
