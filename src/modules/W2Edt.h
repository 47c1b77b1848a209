#pragma once

#include "modules/ModulEdt.h"

// The edit windows of the water network, one per table. A new row is
// entered by the user (IDTYP 2) and belongs to the current master: a pump
// or pipeline to the current source, a support point to the current
// pipeline, a house support point to the current house line.
class TFW2Quelle_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2Quelle_Edt(QWidget* parent = nullptr);
};

class TFW2Pumpen_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2Pumpen_Edt(QWidget* parent = nullptr);
};

class TFW2Knoten_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2Knoten_Edt(QWidget* parent = nullptr);
};

class TFW2Leitung_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2Leitung_Edt(QWidget* parent = nullptr);
};

class TFW2StzPkt_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2StzPkt_Edt(QWidget* parent = nullptr);
};

class TFW2LeitungHaus_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2LeitungHaus_Edt(QWidget* parent = nullptr);
};

class TFW2StzPktHaus_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFW2StzPktHaus_Edt(QWidget* parent = nullptr);
};
