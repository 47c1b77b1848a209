#include "assessment/ZB_Edt.h"

#include "base/AppError.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "db/SqlFunctions.h"

#include <QDateTime>

TFZB_Edt::TFZB_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("ZB"), "FZB_Edt",
                 {{"NAME", "Name"},
                  {"ART", "Berechnungsart",
                   QStringLiteral("SELECT 1, 'Gruppen' FROM RDB$DATABASE UNION ALL SELECT 2, 'ATV' FROM RDB$DATABASE "
                                  "UNION ALL SELECT 3, 'ISYBAU' FROM RDB$DATABASE")}},
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Zustandsbewertung")));
    StatusNeu = QStringLiteral("Speichere neue Zustandsbewertung");
    Neu = [] {
        return QMap<QString, QVariant>{{QStringLiteral("ART"), 1},
                                       {QStringLiteral("DERSTELLT"), QDateTime::currentDateTime()},
                                       {QStringLiteral("ERSTELLTVON"), Login().userName}};
    };
    Pruefen = [](TFModulEdt& edt) {
        const QString name = edt.Record().Value(QStringLiteral("NAME")).toString().trimmed();
        if (name.isEmpty())
            throw AppError(Translate(QStringLiteral("Bitte geben Sie einen Namen ein.")));
        if (CountSameName(1, QStringLiteral("DB"), QStringLiteral("ZB"), QString(),
                          QString::number(edt.Record().Id()), QString(), QStringLiteral("NAME"), name) > 0)
            throw AppError(Translate(QStringLiteral("Diesen Namen trägt schon eine andere Bewertung.")));
    };
}

void TFZB_Edt::Geladen()
{
    if (QWidget* art = Feld(QStringLiteral("ART")))
        art->setEnabled(Mode() == QLatin1String("NEU"));
}
