#include "inspection/FotoDatei.h"

#include "base/FileLookup.h"
#include "db/TQuery.h"

#include <QFileInfo>
#include <QtMath>

QString FotoDateiname(const QString& folder, const QString& digifoto)
{
    QString name = digifoto.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = folder;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return ResolveFileName(name.startsWith(QLatin1Char('/')) ? name : base + name);
}

QString FotoDateiFehler(const QString& file)
{
    if (!FileExistsNoCase(file))
        return QStringLiteral("Bilddatei nicht gefunden: ") + file;
    const QString suffix = QFileInfo(file).suffix().toUpper();
    if (suffix != QLatin1String("BMP") && suffix != QLatin1String("JPG"))
        return QStringLiteral("Dateiformat wird nicht unterstützt: ") +
               (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return QString();
}

QString FotoTitel(const QString& kurzel, double station, const QString& langtext)
{
    QString text = langtext;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return QStringLiteral("Foto: von %1 bei %2 m  %3").arg(kurzel, QString::asprintf("%6.1f", station), text);
}

QString FotoInfo(const QString& file, qint64 size)
{
    return QStringLiteral("Info zum Schadensfoto:\nBilddatei:  %1\nDateigröße: %2 Byte\n").arg(file).arg(size);
}

double FotoDruckFaktor(int k, int pageWidth, int pictureWidth)
{
    if (pictureWidth <= 0 || pageWidth <= 0)
        return 1;
    const int f = qRound(double(k) * pageWidth / (double(pictureWidth) * 100.0));
    if (f >= 1)
        return f;
    return double(pageWidth) / pictureWidth;
}

int FotoDruckLinks(int placement, int pageWidth, int printedWidth)
{
    switch (placement) {
    case 1: return (pageWidth - printedWidth) / 2;
    case 2: return pageWidth - printedWidth;
    default: return 0;
    }
}

bool FotoSchritt(TQuery& ereignisse, TFotoSchritt schritt)
{
    if (!ereignisse.Active() || ereignisse.IsEmpty())
        return false;
    const int bisher = ereignisse.RecNo();
    const auto hatFoto = [&] { return !ereignisse.FieldByName(QStringLiteral("DIGIFOTO")).AsString().trimmed().isEmpty(); };
    ereignisse.DisableControls();
    bool gefunden = false;
    const int schrittweite = schritt == TFotoSchritt::Vorheriges ? -1 : 1;
    const int start = schritt == TFotoSchritt::Erstes ? 0 : bisher + schrittweite;
    for (int row = start; row >= 0 && row < ereignisse.RecordCount() && !gefunden; row += schrittweite) {
        ereignisse.SetRecNo(row);
        gefunden = hatFoto();
    }
    if (!gefunden)
        ereignisse.SetRecNo(bisher);
    ereignisse.EnableControls();
    return gefunden;
}
