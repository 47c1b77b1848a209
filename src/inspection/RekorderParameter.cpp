/*
 * Writes the GOTO instruction for the recorder program next to the program file. The write goes
 * through a replacement file that takes the old file's place only at Commit, so a failed write
 * throws before Commit and leaves the previous file as it was.
 */
#include "inspection/RekorderParameter.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/ReplacementFile.h"
#include "base/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

QString WriteRecPara(const QString& rekorderProgramm, const QString& band, const QString& bandstelle)
{
    const QString folder = QFileInfo(rekorderProgramm).absolutePath() + QLatin1Char('/');
    const QString file = ResolveFileName(folder + QStringLiteral("REC_PARA.INI"));
    // Lines end in CRLF, and the band and position are trimmed; for example, band " B12 " gives
    // BAND=B12.
    const QString text = QStringLiteral("[INIT]\r\nSTOPFIRST=1\r\nBEFEHL=GOTO\r\nBAND=") + band.trimmed() +
                         QStringLiteral("\r\nTC=") + bandstelle.trimmed() + QStringLiteral("\r\n");
    ReplacementFile replacement(file);
    QFile out(replacement.name());
    if (!out.open(QIODevice::WriteOnly) || out.write(EncodeWindows1252(text)) < 0 || !out.flush())
        throw AppError(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file);
    out.close();
    replacement.Commit();
    return file;
}
