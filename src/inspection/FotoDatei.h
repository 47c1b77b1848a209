#pragma once

#include <QString>

// The digital photos of observations: DIGIFOTO names a file relative to
// the photo folder (option "FotoPfad").

// The full name: the folder, joined with "/", and the name (a "\" of a
// Windows name counts as "/"), found without regard to case; where no
// file matches, the name as it is spelled.
QString FotoDateiname(const QString& folder, const QString& digifoto);

// Empty when the file can be shown, otherwise why not: a missing file
// "Bilddatei nicht gefunden: " + name, an extension other than ".BMP" or
// ".JPG" (compared in upper case) "Dateiformat wird nicht unterstützt: " +
// the upper-cased extension.
QString FotoDateiFehler(const QString& file);

// The line above the photo: "Foto: von <code> bei <station, %6.1f> m  <long text>".
QString FotoTitel(const QString& kurzel, double station, const QString& langtext);
// The text of a double click on the photo.
QString FotoInfo(const QString& file, qint64 size);

// The scale of a printed photo: k (option "SEdtVergrFaktor") in hundredths
// of the page width per picture width, rounded to a whole number; a photo
// wider than that allows (the whole number would be 0) is fitted to the
// page width instead.
double FotoDruckFaktor(int k, int pageWidth, int pictureWidth);
// The left edge of the printed photo: 0 left, 1 centred, 2 right
// (option "rgrPlatzierung").
int FotoDruckLinks(int placement, int pageWidth, int printedWidth);

class TQuery;
// Steps the observations to the next (previous, first of the run)
// observation with a photo name. Without one before the end (the
// beginning) the observation that was current becomes current again and
// the result is false. The query's controls are disabled meanwhile, so
// that its followers hear of the step once.
enum class TFotoSchritt { Naechstes, Vorheriges, Erstes };
bool FotoSchritt(TQuery& ereignisse, TFotoSchritt schritt);
