#pragma once

class QMdiArea;

// Registers the windows of the inspection modules with the module
// management: the reports, runs and observations ("Eingelesene TV
// Berichte"), the staged reports, runs, observations and the check report
// ("Berichte in der Zwischenablage") and the code catalogue
// ("Kürzelliste"). The staged run and observation windows are captioned
// with the route of the current staged run.
void RegisterInspectionWindowKinds(QMdiArea* area);
