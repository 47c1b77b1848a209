#include "TestDirs.h"
#include "base/TerminationSignals.h"
#include "db/Database.h"
#include "db/TQuery.h"

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::atomic<int> g_received{0};

// The child does what the program does: signals caught first, then the
// database engine started; then it is sent SIGTERM from outside.
[[noreturn]] void RunChild(const QString& file)
{
    CatchTerminationSignals([] { ++g_received; });
    Database::CreateDatabase(file);
    Database::instance().Connect(QStringLiteral("DB"), file);
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 3000 && g_received == 0; ++i)
        usleep(10000);
    bool engineWorks = false;
    try {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        q.Open();
        engineWorks = q.Fields(0).AsInteger() == 1;
    } catch (...) {
    }
    _exit(g_received == 1 && engineWorks ? 0 : 1);
}

} // namespace

TEST(TerminationSignals, ReachTheProgramAndLeaveTheEngineWorking)
{
    TestDir dir;
    for (int run = 0; run < 5; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            RunChild(dir.file(QStringLiteral("signal%1.fdb").arg(run)));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "run " << run << " ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << run;
    }
}
