#pragma once

#include <QImage>
#include <QString>

class QPrinter;

// Loads an observation photo: false with the error text when the file is
// missing or has another extension than ".BMP" or ".JPG" (FotoDateiFehler),
// or when the picture cannot be decoded (the reader's message).
bool LoadPicture(const QString& file, QImage& picture, QString& error);

// The printed photo: scaled by FotoDruckFaktor from the options, placed
// left, centred or right; below it in the photo font the station with the
// code, the long text and the first line of the remark.
struct TFotoDruck {
    QString station;
    QString kurzel;
    QString langtext;
    QString anmerkung;
};
void PrintPhoto(QPrinter& printer, const QImage& picture, const TFotoDruck& texte);

#include <QWidget>

class QLabel;
class TQuery;

// The photo of the current observation as the two photo windows show it:
// the error label above, the picture scaled into the space below (the
// full file name as its hint); a double click tells file and size.
class TFotoAnsicht : public QWidget {
public:
    explicit TFotoAnsicht(QWidget* parent = nullptr);

    // Shows the photo named by DIGIFOTO of the query's current row, or the
    // reason why not: "Foto nicht gefunden: " + name for a missing file,
    // the loader's text for another failure.
    void Zeige(const TQuery& ereignisse);
    const QImage& Bild() const { return m_bild; }
    // "in die Zwischenablage kopieren": the picture as a bitmap.
    void Kopieren() const;
    QString Datei() const { return m_datei; }
    QLabel* LabFehler;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_bild;
    QString m_datei;
};
