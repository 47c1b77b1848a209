#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

struct TOptionen;

// The modules of the main window: each is a group of windows (by module
// number) that one menu item opens and closes. This is the state machine
// behind the menu: which module is open, which window exists (at most one
// per module number), the confirmation questions, the status texts, the
// deferred close of a window that asked to be closed, and closing all
// modules when the project closes.
//
// Windows are built by the subsystems: each window kind registers here
// under its module number (RegisterWindowKind). A module whose windows are
// not all registered is not available, and its menu item stays disabled.

enum class Bestaetigung { Keine, Option, Immer };

struct TModulDef {
    QString key;     // object name of the menu item, e.g. "MnuBestand"
    QString caption; // menu caption, e.g. "Bestand"
    QList<int> windows;
    QStringList openTexts;  // the first before everything, the others before the window of the same index
    QStringList closeTexts; // shown one after the other while closing
    QList<int> alsoClose;   // windows opened separately that close with the module
    Bestaetigung openConfirm = Bestaetigung::Keine;
    Bestaetigung closeConfirm = Bestaetigung::Keine;
    bool TOptionen::*option = nullptr; // for Bestaetigung::Option
    QString openQuestion, closeQuestion;
    bool listModule = false; // a lookup list (closed through the list-module closing)
};

// A window kind: create makes, initialises and shows the window of the
// module number (owner: the main window) and returns it; close saves its
// settings, closes and frees it (default: delete).
struct ModuleWindowKind {
    std::function<QObject*(int moduleNumber)> create;
    std::function<void(QObject* window)> close;
    std::function<void(QObject* window)> bringForward;
};

class TModulVerwaltung {
public:
    TModulVerwaltung();

    const std::vector<TModulDef>& Definitions() const { return m_defs; }
    const TModulDef* Find(const QString& key) const;
    // The list module (or the module of its own, 18, 29, 68, 79 to 83) that
    // a deferred close of the module number closes; nullptr for none.
    const TModulDef* ModuleClosing(int moduleNumber) const;

    void RegisterWindowKind(int moduleNumber, ModuleWindowKind kind);
    void UnregisterWindowKind(int moduleNumber);
    bool Available(const TModulDef& module) const;
    bool Available(const QString& key) const;

    bool IsOpen(const QString& key) const;
    QObject* Window(int moduleNumber) const;
    // Creates the window of the number (or brings the existing one
    // forward) outside a module's opening: the windows that belong to a
    // module but are opened on their own (laterals, section sketch); they
    // are closed with their module. nullptr when the kind is not registered.
    QObject* OpenWindow(int moduleNumber);
    // Forgets a window that went away by itself.
    void WindowDestroyed(int moduleNumber);

    // The menu item: an open module is closed (after its closing question),
    // a closed one opened (after its opening question).
    void Click(const QString& key);
    void Open(const QString& key);
    void Close(const QString& key);
    // Closes all modules in the order of the program end and project close.
    void CloseAll();

    // The deferred close: a window must not free itself inside its own
    // event handler, so its close button only stores the request; the idle
    // handler processes it (ProcessCloseRequest). Opening the window again
    // before that takes the request back.
    void RequestClose(int moduleNumber);
    bool CloseRequested() const { return m_closeRequested; }
    int RequestedModule() const { return m_closeModule; }
    void ProcessCloseRequest();

    // Called when a module opens or closes (the main window checks the menu
    // item and the button).
    std::function<void(const QString& key, bool open)> StateChanged;
    // Called when there is work for the idle handler.
    std::function<void()> IdleWanted;
    // Called when the plan zoom dialog is to be closed with all modules.
    std::function<void()> ClosePlanZoom;

private:
    bool Confirm(Bestaetigung kind, const TModulDef& module, const QString& question) const;
    void CloseWindow(int moduleNumber);

    std::vector<TModulDef> m_defs;
    std::map<int, ModuleWindowKind> m_kinds;
    std::map<int, QPointer<QObject>> m_windows;
    QStringList m_open;
    bool m_closeRequested = false;
    int m_closeModule = 0;
};

// The modules of the running program.
TModulVerwaltung& Modules();

// The module numbers of the lookup lists.
bool IsListModule(int moduleNumber);
