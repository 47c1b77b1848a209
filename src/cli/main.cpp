#include "base/TerminationSignals.h"
#include "cli/CliCommands.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Ctrl+C and SIGTERM end the tool at once; what was committed stays,
    // an unfinished batch is rolled back by the engine.
    CatchTerminationSignals([] { std::_Exit(130); });
    QCoreApplication app(argc, argv);
    return RunCli(app.arguments().mid(1), stdout, stderr);
}
