#include "base/TerminationSignals.h"
#include "cli/CliCommands.h"

#include "cli/CliNetz.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    // Ctrl+C and SIGTERM end the tool at once; what was committed stays,
    // an unfinished batch is rolled back by the engine.
    CatchTerminationSignals([] { std::_Exit(130); });
    // Only the drawing of a chart needs the GUI, and then no screen.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> app;
    if (CliNeedsPainting(arguments)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return RunCli(app->arguments().mid(1), stdout, stderr);
}
