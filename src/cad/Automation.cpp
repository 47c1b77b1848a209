#include "cad/Automation.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/TextFiles.h"

#include <QFile>

namespace {

TAutomationFabrik& Fabrik()
{
    static TAutomationFabrik fabrik;
    return fabrik;
}

class TAufzeichnung final : public TAutomation {
public:
    TAufzeichnung(QString programm, std::shared_ptr<TAutomationSkript> skript)
        : m_programm(std::move(programm)), m_skript(std::move(skript))
    {
    }

    QVariant Aufruf(const QString& methode, const QVariantList& argumente) override
    {
        QStringList args;
        for (const QVariant& a : argumente)
            args << a.toString();
        const QString zeile = m_programm + QLatin1Char('.') + methode + QLatin1Char('(') +
                              args.join(QStringLiteral(", ")) + QLatin1Char(')');
        m_skript->protokoll << zeile;
        if (!m_skript->protokollDatei.isEmpty()) {
            QFile datei(m_skript->protokollDatei);
            if (datei.open(QIODevice::Append))
                datei.write(zeile.toUtf8() + '\n');
        }
        const QString key = methode.toUpper();
        if (const auto f = m_skript->fehler.find(key); f != m_skript->fehler.end())
            throw AppError(f->second);
        auto a = m_skript->antworten.find(key);
        if (a == m_skript->antworten.end() || a->second.empty())
            return {};
        const QVariant wert = a->second.front();
        if (a->second.size() > 1)
            a->second.pop_front();
        return wert;
    }

private:
    QString m_programm;
    std::shared_ptr<TAutomationSkript> m_skript;
};

} // namespace

void SetAutomationFabrik(TAutomationFabrik fabrik) { Fabrik() = std::move(fabrik); }

std::unique_ptr<TAutomation> AutomationErzeugen(const QString& programmName)
{
    std::unique_ptr<TAutomation> objekt = Fabrik() ? Fabrik()(programmName) : nullptr;
    if (!objekt)
        throw AppError(Translate(QStringLiteral("Das Automatisierungsobjekt %1 ist auf diesem System nicht verfügbar."))
                           .arg(programmName));
    return objekt;
}

QStringList TAutomationSkript::Aufrufe(const QString& methode) const
{
    QStringList result;
    for (const QString& zeile : protokoll) {
        const QString name = zeile.section(QLatin1Char('('), 0, 0).section(QLatin1Char('.'), -1);
        if (name.compare(methode, Qt::CaseInsensitive) == 0)
            result << zeile;
    }
    return result;
}

std::shared_ptr<TAutomationSkript> TAutomationSkript::Lesen(const QString& datei)
{
    auto skript = std::make_shared<TAutomationSkript>();
    TextFileReader file;
    if (!file.open(datei))
        throw AppError(Translate(QStringLiteral("Datei nicht zu öffnen: ")) + datei);
    QString line;
    while (file.readLine(line)) {
        const QString text = line.trimmed();
        const qsizetype gleich = text.indexOf(QLatin1Char('='));
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')) || gleich <= 0)
            continue;
        const QString wert = text.mid(gleich + 1);
        if (text.at(gleich - 1) == QLatin1Char('!'))
            skript->Fehler(text.left(gleich - 1).trimmed(), wert);
        else
            skript->Antwort(text.left(gleich).trimmed(), wert);
    }
    return skript;
}

std::unique_ptr<TAutomation> NeueAutomationAufzeichnung(const QString& programmName,
                                                        std::shared_ptr<TAutomationSkript> skript)
{
    return std::make_unique<TAufzeichnung>(programmName, std::move(skript));
}

void AutomationAufzeichnungInstallieren(std::shared_ptr<TAutomationSkript> skript)
{
    SetAutomationFabrik([skript](const QString& programm) { return NeueAutomationAufzeichnung(programm, skript); });
}
