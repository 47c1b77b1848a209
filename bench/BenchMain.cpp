#include <QApplication>

#include <benchmark/benchmark.h>

// One main for every benchmark: a QApplication on the offscreen platform, so
// that benchmarks of windows and of the database layer run alike.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
