// The threads pictures are made on: work cut into jobs shared out over a few threads kept for
// the whole run, the kept threads taking the jobs from the first on and a calling thread that
// works too from the last back, so that jobs listed largest first leave the calling thread the
// smallest. A job makes the same bytes whichever thread runs it, so the pictures never depend on
// the threads.
//
// The threads are started once (picture_threads_start, at the game's start) and wait between
// their jobs, so that handing a room's pictures to them costs a step no thread's start. More are
// started only while more jobs are handed out at once than threads wait for them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace kv {

// The threads beside the calling one that picture making takes: three, or one fewer than the
// machine's processors where it has fewer.
unsigned picture_helpers();

// Starts the kept threads that a room's pictures are shared over (picture_helpers() + 1), if they
// are not running yet.
void picture_threads_start();

// Jobs handed to the kept threads, which do them while the caller goes on.
class SharedJobs {
  public:
    // Hands job(0) to job(count - 1) to up to `threads` kept threads. Where no thread is to be
    // had (a process at its limit), wait() does them.
    void start(size_t count, unsigned threads, std::function<void(size_t)> job);
    // Does the jobs no thread has taken yet on the calling thread.
    void work_here();
    // Returns once every job is done: does them here if no thread took them.
    void wait();
    bool started() const { return share_ != nullptr; }
    struct Share;

  private:
    std::shared_ptr<Share> share_;
    size_t handed_ = 0;
};

// Calls job(i) once for every i from 0 to count - 1, on the calling thread and on up to
// `helpers` kept threads beside it, and returns when every job is done. With `caller_works` false
// the calling thread only waits while the helpers do them all (a room change's thread, whose time
// is the game's frame), but where no helper is to be had.
void share_jobs(size_t count, unsigned helpers, const std::function<void(size_t)>& job,
                bool caller_works = true);

} // namespace kv
