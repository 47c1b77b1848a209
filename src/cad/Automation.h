#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <map>
#include <memory>

// The automation objects of the coupled GIS programs (SICAD/SD
// "WinCAT.Projekt", SICAD/SD 98 "SICADSD.Document", the TRiAS coupling
// module). Methods are called by the names the servers publish; objects
// the servers hand out (frames, views, selections) come back as handles
// that later calls take as arguments.
class TAutomation {
public:
    virtual ~TAutomation() = default;
    // Raises AppError with the server's message when the call fails.
    virtual QVariant Aufruf(const QString& methode, const QVariantList& argumente = {}) = 0;
};

using TAutomationFabrik = std::function<std::unique_ptr<TAutomation>(const QString& programmName)>;

// The factory that creates the objects by program name; nullptr removes it.
void SetAutomationFabrik(TAutomationFabrik fabrik);
// Raises AppError "Das Automatisierungsobjekt %1 ist auf diesem System nicht
// verfügbar." when no factory can create it.
std::unique_ptr<TAutomation> AutomationErzeugen(const QString& programmName);

// The recording stand-in: every call is logged as
// "Programm.Methode(arg, arg)" and answered from a script. Answers are kept
// per method (without regard to case) and used in order; the last one of a
// method repeats; a method without answers returns an empty value. An
// error stated for a method raises it as the server's message.
struct TAutomationSkript {
    std::map<QString, std::deque<QVariant>> antworten;
    std::map<QString, QString> fehler;
    QStringList protokoll;
    // When set, every logged call is also appended to this file.
    QString protokollDatei;

    void Antwort(const QString& methode, const QVariant& wert) { antworten[methode.toUpper()].push_back(wert); }
    void Fehler(const QString& methode, const QString& text) { fehler[methode.toUpper()] = text; }
    // The logged calls of one method name.
    QStringList Aufrufe(const QString& methode) const;

    // A script file: one line "Methode=Wert" per answer, "Methode!=Text"
    // for an error; "#" starts a comment.
    static std::shared_ptr<TAutomationSkript> Lesen(const QString& datei);
};

std::unique_ptr<TAutomation> NeueAutomationAufzeichnung(const QString& programmName,
                                                        std::shared_ptr<TAutomationSkript> skript);

// Installs the stand-in as the factory for every program name.
void AutomationAufzeichnungInstallieren(std::shared_ptr<TAutomationSkript> skript);
