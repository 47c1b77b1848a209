#include "inspection/BerichtSql.h"

#include "db/TQuery.h"

#include <QDateTime>

#include <utility>

namespace BerichtSql {

namespace {

const QString DB = QStringLiteral("DB");

} // namespace

void Oeffne(TQuery& q, const QString& sql, std::vector<QVariant> params)
{
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.Open();
}

void Ausfuehren(const QString& sql, std::vector<QVariant> params)
{
    TQuery q(DB);
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.ExecSQL();
}

qint64 Zahl(const QString& sql, std::vector<QVariant> params)
{
    TQuery q(DB);
    Oeffne(q, sql, std::move(params));
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

QString Jetzt() { return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }

QString NameGleich(const QString& spalte)
{
    return QStringLiteral("UPPER(") + spalte + QStringLiteral(") = UPPER(?) AND ") + spalte + QStringLiteral(" = ?");
}

QString NameSpalte(int auswahl)
{
    static const char* const spalten[] = {"BEZEICH", "BEZEICH2", "BEZEICH3", "BEZEICH4"};
    return QLatin1String(spalten[auswahl >= 0 && auswahl < 4 ? auswahl : 0]);
}

QString LaengenSpalte(int auswahl)
{
    static const char* const spalten[] = {"LANGEDECKEL", "LANGESCHACHT", "LANGEHALTUNG"};
    return QLatin1String(spalten[auswahl >= 0 && auswahl < 3 ? auswahl : 2]);
}

QString Listenname(const QString& text) { return text.left(25).trimmed(); }

QString Schluessel(const TField& feld)
{
    if (feld.IsNull() || feld.AsString().trimmed().isEmpty() || feld.AsInteger() == -1)
        return QString();
    return QString::number(feld.AsInteger());
}

bool IstStutzen(const QString& kurzel)
{
    return kurzel.size() == 4 && (kurzel.startsWith(QLatin1Char('S')) || kurzel.startsWith(QLatin1Char('A')));
}

int StutzenPosition(const QString& kurzel, bool gegen)
{
    switch (kurzel.at(3).unicode()) {
    case 'O': return 0;
    case 'R': return gegen ? 12 : 4;
    case 'U': return 8;
    case 'L': return gegen ? 4 : 12;
    default: return 1;
    }
}

} // namespace BerichtSql
