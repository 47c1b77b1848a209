#pragma once

class QMdiArea;

// Registers the windows of the further modules (water network, service
// plans and cleaning works, dischargers) with the module management.
void RegisterModuleWindows(QMdiArea* area);
