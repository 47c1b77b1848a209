#pragma once

class QMdiArea;

// Registers the windows of the rating modules with the module management:
// the definitions, their list and report ("Zustandsbewertung") and the
// rating tables ("Zustandsbewertung Einstellung"), and hands the rating
// list to the TV report and run windows.
void RegisterAssessmentWindowKinds(QMdiArea* area);
