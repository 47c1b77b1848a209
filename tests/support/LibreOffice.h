#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// LibreOffice Writer as the reader of the RTF files we write: the file is
// converted to PDF with "soffice --headless --convert-to pdf" and the PDF
// read back as text with pdftotext (pages end with a form feed). Tests skip
// where either program is missing.
inline bool LibreOfficeAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The printed text of folder + name (folder ends in "/"); empty when the
// conversion failed.
inline QString PdfTextOfRtf(const QString& folder, const QString& name)
{
    QProcess convert;
    convert.setWorkingDirectory(folder);
    convert.start(QStringLiteral("soffice"),
                  {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("profil"),
                   QStringLiteral("--convert-to"), QStringLiteral("pdf"), name});
    if (!convert.waitForFinished(120000))
        return QString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {folder + QString(name).replace(QStringLiteral(".rtf"), QStringLiteral(".pdf")),
                                             QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}
