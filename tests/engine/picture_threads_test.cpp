// Work shared out over the picture threads: every job is done once, whatever the number of
// threads beside the calling one, and none is asked for when there are none. Jobs handed to the
// kept threads run beside the caller, two lots handed out at once run at once, and a forked copy
// of the process hands out its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/art/picture_threads.h"

namespace kv {
namespace {

TEST(PictureThreads, EveryJobIsDoneOnceWhateverTheThreads) {
    for (const unsigned helpers : {0u, 1u, 3u, 40u})
        for (const size_t count : {size_t{0}, size_t{1}, size_t{5}, size_t{2000}}) {
            std::vector<std::atomic<int>> made(count);
            share_jobs(count, helpers, [&made](size_t i) { ++made[i]; });
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(made[i], 1) << helpers << " helpers, job " << i << " of " << count;
        }
    EXPECT_LE(picture_helpers(), 3u);
}

// Handed over, the jobs run on the kept threads while the caller goes on (a room's later
// pictures beside its steps): none on the caller's thread, all done once wait() returns.
TEST(PictureThreads, JobsHandedOverRunBesideTheCaller) {
    picture_threads_start();
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::atomic<int>> made(500);
    std::atomic<int> on_caller{0};
    SharedJobs jobs;
    jobs.start(made.size(), 4, [&](size_t i) {
        ++made[i];
        if (std::this_thread::get_id() == caller) ++on_caller;
    });
    jobs.wait();
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i], 1) << i;
    EXPECT_EQ(on_caller, 0);
}

// A second lot handed out while the first still runs gets a kept thread of its own rather than a
// place behind the first (or the caller's wait): the first lot's jobs wait for the second's.
TEST(PictureThreads, TwoLotsHandedOutAtOnceRunAtOnce) {
    picture_threads_start();
    std::atomic<bool> second_ran{false};
    std::atomic<int> saw_it{0};
    const auto waits_for_second = [&](size_t) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!second_ran && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        if (second_ran) ++saw_it;
    };
    SharedJobs first, second;
    first.start(8, 8, waits_for_second);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> second_on_caller{false};
    second.start(1, 1, [&](size_t) {
        second_on_caller = std::this_thread::get_id() == caller;
        second_ran = true;
    });
    second.wait();
    first.wait();
    EXPECT_EQ(saw_it, 8);
    EXPECT_FALSE(second_on_caller);
}

// A process forked from one whose threads have worked (the walkthrough search's copies) hands out
// its own jobs to threads of its own: none waits there for the other process's.
TEST(PictureThreads, AForkedCopyHandsOutJobsAfresh) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer starts no thread in a copy forked with threads";
#endif
    picture_threads_start();
    share_jobs(100, 3, [](size_t) {});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(10); // a copy that hangs ends by the signal
        std::atomic<int> done{0};
        share_jobs(50, 3, [&done](size_t) { ++done; });
        SharedJobs jobs;
        jobs.start(20, 4, [&done](size_t) { ++done; });
        jobs.wait();
        _exit(done == 70 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace kv
