#pragma once

#include "records/StdGridWin.h"

// The staged reports window (module 22, ZWBERICHT), sorted by name. Delete
// takes the report with its staged runs, observations and check lines.
class TFZWBericht_Brow : public TF {
    Q_OBJECT
public:
    explicit TFZWBericht_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;

protected:
    void Loeschen1Click() override;
};

// The staged runs window (module 23, ZWBEFAHRUNG) of the current staged
// report. "Gegenbefahrung" goes to the run that inspected the same section
// from the other end.
class TFZWBefahrung_Brow : public TF {
    Q_OBJECT
public:
    explicit TFZWBefahrung_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;
    void MnuGegenbefahrungClick();

protected:
    void Loeschen1Click() override;
};

// The staged observations window (module 24, ZWEREIGNIS): a plain grid.
// Both detail windows carry the route of the current staged run in their
// captions (ZWCaptionsZeigen).
class TFZWEreignis_Brow : public TF {
    Q_OBJECT
public:
    explicit TFZWEreignis_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;
};

// The captions of the staged run and observation windows that exist, from
// the data module.
void ZWCaptionsZeigen();
