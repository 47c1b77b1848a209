#pragma once

// The callback of SICAD/SD 98 (the automation class TKlasseSD98 that the
// coupling registers): one message number per call. 99 the program was
// closed, 41651 show the object selected in CAD, 46100 the main window with
// the options page "GIS", 46102 find the picked object by its key. Other
// numbers are ignored; every call returns 0.
int SD98Nachricht(int nummer);
