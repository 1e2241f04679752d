/*
 * Checks that one path has at most one lock holder at a time, first among FileLock objects in a
 * single process, then between a parent and a forked child that gets killed. Each test puts its
 * lock file in its own temporary folder and compares the Result that acquire returns.
 */
#include "platform/io/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace stratum {
namespace {

TEST(FileLock, OneHolderAtATimeEvenWithinOneProcess) {
    test::TempDir dir;
    const std::string path = (dir / "session.lock").string();
    FileLock first, second;
    EXPECT_EQ(first.acquire(path), FileLock::Result::locked);
    EXPECT_EQ(second.acquire(path), FileLock::Result::held_elsewhere);
    EXPECT_FALSE(second.held());
    FileLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.acquire(path), FileLock::Result::held_elsewhere);
    moved.release();
    EXPECT_EQ(second.acquire(path), FileLock::Result::locked);
    EXPECT_EQ(FileLock().acquire((dir / "no" / "folder").string()), FileLock::Result::unavailable);
}

// The kernel lets go of a killed holder's lock: a crash never leaves a world locked.
TEST(FileLock, AKilledHolderLeavesNoLockBehind) {
    test::TempDir dir;
    const std::string path = (dir / "session.lock").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        const char ok = held.acquire(path) == FileLock::Result::locked ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // The child must not return from here, or it would run on through the parent's remaining
        // tests.
        for (;;) ::pause();
    }
    char got = 0;
    // Waits until the child has tried for the lock; without this the parent could take it first.
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, 'y');
    FileLock mine;
    EXPECT_EQ(mine.acquire(path), FileLock::Result::held_elsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.acquire(path), FileLock::Result::locked);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace stratum
