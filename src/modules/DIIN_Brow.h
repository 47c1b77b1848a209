#pragma once

#include "modules/ModulBrow.h"

// The windows of the discharger module: the companies with their approved
// substances (78), the tests of the current company with their tested
// substances (84) and its reminders (85).
TFModulBrow* NewDIINBetrieb_Brow();
TFModulBrow* NewDIINPrufung_Brow();
TFModulBrow* NewDIINMahnung_Brow();
// The approval's edit window; it refuses an end before the start.
class TFModulEdt;
TFModulEdt* NewDIINStoffe_Edt(QWidget* parent);
