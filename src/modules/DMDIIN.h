#pragma once

#include "db/TQuery.h"

#include <functional>

// The data module of the indirect dischargers: the companies with their
// approved substances, tests with the tested substances, and reminders.
// The approvals, tests and reminders follow the current company, the
// tested substances the current test.
class TDMDIIN {
public:
    TDMDIIN();

    TQuery QryBetrieb;
    TQuery QryStoffe;
    TQuery QryPrufung;
    TQuery QryPrufStoffe;
    TQuery QryMahnung;
    // The lists of the module: approval types, storage kinds, substances
    // with their limits, sampling kinds and warning kinds.
    TQuery QryGenTyp;
    TQuery QryLagerart;
    TQuery QryStoffliste;
    TQuery QryProbenahmeart;
    TQuery QryVerwart;

    int BetriebId() const;
    int PrufungId() const;

    void DSBetriebDataChange();
    void DSPrufungDataChange();
    void OpenAll();
    void CloseAll();

    // "Über/Unterschreitungen bestimmen" for the current test of the
    // current company: every finding goes to the log window.
    void PrufungBewerten();

    // The checks before a new approval, test, tested substance or
    // reminder (the message shown when there is no master).
    bool NeuerStoffMoeglich() const;
    bool NeuePrufungMoeglich() const;
    bool NeuerPrufStoffMoeglich() const;
    bool NeueMahnungMoeglich() const;

    // The deletions with their questions; true when deleted (the query is
    // reread).
    bool LoescheStoff();
    bool LoeschePrufStoff();
    bool LoescheMahnung();
    bool LoescheBetrieb();
    bool LoeschePrufung();
};

// The evaluation of the test with the ID (of the company with the ID),
// written line by line to the log window.
void PrufungBewerten(int betriebId, int prufungId);

TDMDIIN& DMDIIN();
