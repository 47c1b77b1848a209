#include "DbFixture.h"

#include "db/EngineSignals.h"
#include "db/TQuery.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <csignal>

namespace {
std::atomic<int> g_signals{0};
}

TEST_F(DbTest, ATerminationSignalReachesTheProgramAndTheEngineKeepsWorking)
{
    OnTerminationSignal([] { ++g_signals; });
    std::raise(SIGTERM);
    // The engine hands the signal on from a thread of its own.
    for (QDeadlineTimer deadline(20000); g_signals == 0 && !deadline.hasExpired();)
        QThread::msleep(10);
    EXPECT_EQ(g_signals, 1);

    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM HALTUNG"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
}
