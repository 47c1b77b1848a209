#include "TestDirs.h"
#include "base/AppError.h"
#include "base/FileLock.h"

#include <gtest/gtest.h>

#include <thread>

using Mode = FileLock::Mode;
using std::chrono::milliseconds;

TEST(FileLock, SharedHoldersCoexistAndAnExclusiveOneExcludesEveryOther)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("test.lock"));
    const struct {
        Mode held;
        Mode wanted;
        bool granted;
    } cases[] = {
        {Mode::Shared, Mode::Shared, true},
        {Mode::Shared, Mode::Exclusive, false},
        {Mode::Exclusive, Mode::Shared, false},
        {Mode::Exclusive, Mode::Exclusive, false},
    };
    for (const auto& c : cases) {
        FileLock held;
        ASSERT_TRUE(held.Lock(file, c.held));
        FileLock wanted; // another opening of the file in the same process
        EXPECT_EQ(wanted.Lock(file, c.wanted, milliseconds(100)), c.granted)
            << int(c.held) << " " << int(c.wanted);
        EXPECT_EQ(wanted.IsLocked(), c.granted);
        held.Unlock();
        wanted.Unlock();
        EXPECT_TRUE(wanted.Lock(file, c.wanted)) << "free again";
    }
}

TEST(FileLock, AWaiterGetsTheLockWhenTheHolderLetsGo)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("test.lock"));
    FileLock held;
    ASSERT_TRUE(held.Lock(file, Mode::Exclusive));
    std::thread release([&held] {
        std::this_thread::sleep_for(milliseconds(300));
        held.Unlock();
    });
    FileLock waiter;
    EXPECT_TRUE(waiter.Lock(file, Mode::Exclusive, milliseconds(10000)));
    release.join();
}

TEST(FileLock, ALockFileThatCannotBeCreatedIsAnError)
{
    TestDir dir;
    FileLock lock;
    const QString file = dir.file(QStringLiteral("fehlt/test.lock"));
    try {
        lock.Lock(file, Mode::Shared);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Datei nicht zu öffnen: ") + file)) << e.what();
    }
    EXPECT_FALSE(lock.IsLocked());
}
