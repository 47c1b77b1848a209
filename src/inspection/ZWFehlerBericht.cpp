#include "inspection/ZWFehlerBericht.h"

#include "base/AppError.h"
#include "base/ReplacementFile.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace {

const QString DB = QStringLiteral("DB");

int NextOf(const QString& column)
{
    double largest = 0;
    GetMaxValue(largest, QStringLiteral("ZWTVFEHLER"), column, DB);
    return int(std::lround(largest)) + 1;
}

QVariant IdOrNull(const QString& id)
{
    return id.trimmed().isEmpty() ? QVariant() : QVariant(id.trimmed());
}

} // namespace

void TZWFehlerBericht::Start()
{
    m_nextId = NextOf(QStringLiteral("ID"));
    m_nextNr = NextOf(QStringLiteral("NR"));
    m_fehler = 0;
    m_warnungen = 0;
    m_heading.clear();
}

void TZWFehlerBericht::Write(const QString& typ, const QString& text, const QString& idEreignis,
                             const QString& idBefahrung, const QString& idBericht)
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("INSERT INTO ZWTVFEHLER (ID, NR, TYP, TEXT, IDZWEREIGNIS, IDZWBEFAHRUNG, IDZWBERICHT) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.SetParams({m_nextId, m_nextNr, typ, text, IdOrNull(idEreignis), IdOrNull(idBefahrung), IdOrNull(idBericht)});
    q.ExecSQL();
    ++m_nextId;
    ++m_nextNr;
}

void TZWFehlerBericht::AddZWFehler(const QString& typ, const QString& text, const QString& idZWEreignis,
                                   const QString& idZWBefahrung, const QString& idZWBericht)
{
    if (!m_heading.isEmpty()) {
        const QString heading = m_heading;
        m_heading.clear();
        Write(typ, heading, QString(), idZWBefahrung, idZWBericht);
    }
    Write(typ, text, idZWEreignis, idZWBefahrung, idZWBericht);
    const QString kind = typ.trimmed().toUpper();
    if (kind == QLatin1String("F"))
        ++m_fehler;
    else if (kind == QLatin1String("W"))
        ++m_warnungen;
}

void TZWFehlerBericht::DeleteAll()
{
    ExecSql(DB, QStringLiteral("DELETE FROM ZWTVFehler "));
    m_fehler = 0;
    m_warnungen = 0;
}

QStringList TZWFehlerBericht::Texte()
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT TEXT FROM ZWTVFEHLER ORDER BY NR"));
    q.Open();
    QStringList texts;
    for (; !q.Eof(); q.Next())
        texts << q.Fields(0).AsString();
    return texts;
}

QString TZWFehlerBericht::VorgeschlagenerName(const QStringList& texte)
{
    QString name = texte.value(0).trimmed();
    name.replace(QLatin1Char(':'), QLatin1Char(' '));
    return name + QStringLiteral(".TXT");
}

void TZWFehlerBericht::Speichern(const QString& file, const QStringList& texte)
{
    ReplacementFile replacement(file);
    QFile out(replacement.name());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file);
    QTextStream stream(&out);
    for (const QString& line : texte)
        stream << line << '\n';
    stream.flush();
    out.close();
    if (out.error() != QFile::NoError)
        throw AppError(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file);
    replacement.Commit();
}

QString TZWFehlerBericht::TemporaereDatei(const QString& folder, const QStringList& texte)
{
    QString file;
    for (int n = 1;; ++n) {
        file = folder + QStringLiteral("ZWRep_") + QString::number(n) + QStringLiteral(".TXT");
        if (!QFileInfo::exists(file))
            break;
    }
    Speichern(file, texte);
    return file;
}

TZWFehlerBericht& ZWFehlerBericht()
{
    static TZWFehlerBericht report;
    return report;
}
