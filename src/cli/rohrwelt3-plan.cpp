#include "base/TerminationSignals.h"
#include "cli/PlanProgramm.h"

#include <QGuiApplication>

#include <cstdlib>

// The plan drawer: draws without a screen, the fonts of the PDF come from
// the offscreen platform.
int main(int argc, char** argv)
{
    CatchTerminationSignals([] { std::_Exit(130); });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunPlanProgramm(app.arguments().mid(1), stdout, stderr);
}
