// The two-copy limit: instance 1, then 2, then refusal, within one process and across
// processes, and a lock that a crashed copy held is free again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "shell/instance_lock.h"
#include "shell/support/shell_fixture.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Runs acquire in a child process; its exit code is the instance number it got, 0 for none.
int instance_in_child(const std::string& folder) {
    // The child starts as a copy of this process, including any InstanceLock objects the test
    // holds at that moment, but calls acquire on its own.
    const pid_t child = fork();
    if (child == 0) {
        const std::optional<InstanceLock> lock = InstanceLock::acquire(folder);
        // _exit ends the child at once: no destructors run, neither for its own lock nor for its
        // copies of the parent's, and the child does not go on into the remaining tests. Its own
        // lock is released by the end of the process.
        _exit(lock ? std::stoi(lock->instance_number()) : 0);
    }
    int status = 0;
    // Waits until the child has ended, so its lock is free again when this function returns.
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no expected instance number.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The number is filled up to three digits, and a folder with or without a slash at its end gives
// just one slash before the file name.
TEST(InstanceLock, LockFilesAreNamedAfterTheInstance) {
    EXPECT_EQ(InstanceLock::lock_file_path("/data/Brelvan-Sim", 1), "/data/Brelvan-Sim/Tesmor.001");
    EXPECT_EQ(InstanceLock::lock_file_path("/data/Brelvan-Sim/", 2),
              "/data/Brelvan-Sim/Tesmor.002");
}

TEST(InstanceLock, OneProcessGetsOneThenTwoThenNothing) {
    TempFolder folder;
    // The locks must stay in named variables: a temporary would be destroyed at the end of its
    // statement and free its number for the next call.
    std::optional<InstanceLock> first = InstanceLock::acquire(folder.str());
    std::optional<InstanceLock> second = InstanceLock::acquire(folder.str());
    const std::optional<InstanceLock> third = InstanceLock::acquire(folder.str());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->instance_number(), "1");
    EXPECT_EQ(second->instance_number(), "2");
    EXPECT_FALSE(third);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "Tesmor.001"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "Tesmor.002"));
    // The file stays empty: what counts is the lock on it, not its existence or content.
    EXPECT_EQ(fs::file_size(folder.path() / "Tesmor.001"), 0u);
}

TEST(InstanceLock, TheLowerFreeNumberComesFirst) {
    TempFolder folder;
    std::optional<InstanceLock> first = InstanceLock::acquire(folder.str());
    std::optional<InstanceLock> second = InstanceLock::acquire(folder.str());
    // Frees number 1 while 2 is still held, so the next copy has to fill the gap instead of being
    // refused.
    first.reset();
    const std::optional<InstanceLock> again = InstanceLock::acquire(folder.str());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->instance_number(), "1");
}

TEST(InstanceLock, AMovedLockStaysHeld) {
    TempFolder folder;
    std::optional<InstanceLock> first = InstanceLock::acquire(folder.str());
    ASSERT_TRUE(first);
    // Moving out of the optional leaves it engaged, with a moved-from lock inside, so the reset
    // below really runs that lock's destructor. If this released the file, the next acquire would
    // get "1" instead of "2".
    InstanceLock moved = std::move(*first);
    first.reset();  // the moved-from lock has nothing left to release
    EXPECT_EQ(moved.instance_number(), "1");
    const std::optional<InstanceLock> next = InstanceLock::acquire(folder.str());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->instance_number(), "2");
}

TEST(InstanceLock, LockFilesLeftBehindWithContentDoNotBlock) {
    TempFolder folder;
    // Each stream is a temporary that closes at the end of its statement, leaving a file with
    // content that nobody has locked.
    std::ofstream(folder.path() / "Tesmor.001") << "left over";
    std::ofstream(folder.path() / "Tesmor.002") << "left over";
    const std::optional<InstanceLock> lock = InstanceLock::acquire(folder.str());
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->instance_number(), "1");
}

TEST(InstanceLock, OnlyLocksHeldByOtherCopiesMeanTwoCopiesRun) {
    TempFolder folder;
    // Starts with a text of its own, so the empty string after the first acquire proves that a
    // success clears it.
    std::string failure = "not cleared";
    std::optional<InstanceLock> first = InstanceLock::acquire(folder.str(), failure);
    EXPECT_TRUE(first);
    EXPECT_EQ(failure, "");
    std::optional<InstanceLock> second = InstanceLock::acquire(folder.str(), failure);
    EXPECT_TRUE(second);
    // No lock and an empty failure together mean that two copies run; a text in failure means that
    // a lock file could not be used.
    EXPECT_FALSE(InstanceLock::acquire(folder.str(), failure));
    EXPECT_EQ(failure, "") << "both are held: that is two running copies";

    second.reset();
    fs::remove(InstanceLock::lock_file_path(folder.str(), 2));
    // A directory in place of the lock file cannot be opened for writing, which gives EISDIR even
    // to a user with all rights. Number 1 is still held, so acquire gets as far as this one.
    fs::create_directory(InstanceLock::lock_file_path(folder.str(), 2));
    EXPECT_FALSE(InstanceLock::acquire(folder.str(), failure));
    EXPECT_EQ(failure, std::generic_category().message(EISDIR));

    // Now number 1 is the directory and number 2 is free. Acquire must stop at the error, as going
    // on to 2 would give this copy a number although no first copy runs.
    first.reset();
    fs::remove(InstanceLock::lock_file_path(folder.str(), 1));
    fs::remove(InstanceLock::lock_file_path(folder.str(), 2));
    fs::create_directory(InstanceLock::lock_file_path(folder.str(), 1));
    EXPECT_FALSE(InstanceLock::acquire(folder.str(), failure))
        << "a lock file that cannot be opened does not make this copy number 2";
    EXPECT_EQ(failure, std::generic_category().message(EISDIR));

    // A fresh string, so the text cannot be left over from the calls above. Acquire creates a
    // missing lock file but not a missing folder.
    std::string missing;
    EXPECT_FALSE(InstanceLock::acquire((folder.path() / "not-there").string(), missing));
    EXPECT_EQ(missing, std::generic_category().message(ENOENT));
}

TEST(InstanceLock, AMissingFolderGivesNoInstance) {
    TempFolder folder;
    EXPECT_FALSE(InstanceLock::acquire((folder.path() / "not-there").string()));
}

TEST(InstanceLock, OtherProcessesSeeTheLocks) {
    TempFolder folder;
    // The sequence 1, 2, 0, 2 follows what the parent holds: nothing, number 1, both, and number 1
    // again. Each child's end must leave the parent's locks in place.
    EXPECT_EQ(instance_in_child(folder.str()), 1);  // released when the child ended
    std::optional<InstanceLock> first = InstanceLock::acquire(folder.str());
    EXPECT_EQ(instance_in_child(folder.str()), 2);
    std::optional<InstanceLock> second = InstanceLock::acquire(folder.str());
    EXPECT_EQ(instance_in_child(folder.str()), 0);
    second.reset();
    EXPECT_EQ(instance_in_child(folder.str()), 2);
}

TEST(InstanceLock, ACrashedCopyReleasesItsInstance) {
    TempFolder folder;
    // The pipe tells the parent when the child has its lock; without it the parent could call
    // acquire first and take number 1 itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const std::optional<InstanceLock> lock = InstanceLock::acquire(folder.str());
        // Without a lock the child still sends '0', so the parent fails on the value instead of
        // waiting.
        const char got = lock ? lock->instance_number()[0] : '0';
        if (write(ready[1], &got, 1) != 1) _exit(1);
        for (;;)
            pause();  // held until killed
    }
    // The parent gives up its own writing end: if the child dies before it writes, the read then
    // returns 0 instead of blocking for good.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    EXPECT_EQ(got, '1');
    {
        // The block releases number 2 again before the child is killed, so the last acquire meets
        // no lock of this process.
        const std::optional<InstanceLock> whileHeld = InstanceLock::acquire(folder.str());
        ASSERT_TRUE(whileHeld);
        EXPECT_EQ(whileHeld->instance_number(), "2");
    }
    // SIGKILL cannot be caught, so no code of the child runs any more and only the system can
    // release the lock.
    kill(child, SIGKILL);
    int status = 0;
    // kill does not wait for the child to be gone. Without this wait the lock might still be held
    // and the next acquire could get "2".
    waitpid(child, &status, 0);
    const std::optional<InstanceLock> afterCrash = InstanceLock::acquire(folder.str());
    ASSERT_TRUE(afterCrash);
    EXPECT_EQ(afterCrash->instance_number(), "1");
}

}  // namespace
}  // namespace brelvan
