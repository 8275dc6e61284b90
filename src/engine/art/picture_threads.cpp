#include "engine/art/picture_threads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

namespace kv {

namespace {

class Pool;
Pool& pool();

// The kept threads: each waits for a task, runs it and waits again until the process ends.
class Pool {
  public:
    // A process forked from this one has none of its threads, so a fork waits until they have
    // done what they were given: what the copy finds done is whole, and none of it waits there
    // for a thread that is not.
    Pool() {
        pthread_atfork([] { pool().wait_until_idle(); }, nullptr,
                       [] { pool().start_afresh_in_copy(); });
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // Starts threads until `n` run.
    void grow_to(size_t n) {
        std::lock_guard<std::mutex> lock(m_);
        while (threads_.size() < n && start_one()) {
        }
    }

    // Queues `task` `n` times, a waiting thread for each (started if none waits): the number
    // queued, fewer where no thread is to be had.
    size_t post(size_t n, const std::function<void()>& task) {
        size_t posted = 0;
        {
            std::lock_guard<std::mutex> lock(m_);
            for (; posted < n; ++posted) {
                if (waiting_ <= tasks_.size() && !start_one()) break;
                tasks_.push_back(task);
            }
        }
        for (size_t i = 0; i < posted; ++i)
            wake_.notify_one();
        return posted;
    }

    // Until every thread started waits for a task, having come through its start: a thread
    // still starting may hold a lock of the allocator, which a forked copy would find held.
    void wait_until_idle() {
        std::unique_lock<std::mutex> lock(m_);
        idle_.wait(lock, [this] { return idle(); });
    }

  private:
    // Under the lock.
    bool idle() const {
        return tasks_.empty() && waiting_ == threads_.size() && arrived_ == threads_.size();
    }

    // Under the lock.
    bool start_one() {
        try {
            threads_.emplace_back([this] { loop(); });
        } catch (const std::system_error&) {
            return false;
        }
        ++waiting_;
        return true;
    }

    void loop() {
        std::unique_lock<std::mutex> lock(m_);
        ++arrived_;
        if (idle()) idle_.notify_all();
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty()) return;
            --waiting_;
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
            ++waiting_;
            if (idle()) idle_.notify_all();
        }
    }

    // In the forked copy, alone on its thread: the threads are the other process's, left
    // behind, never joined, and the locks as the fork found them are made anew; threads are
    // started again as work comes.
    void start_afresh_in_copy() {
        if (!threads_.empty()) new std::vector<std::thread>(std::move(threads_));
        threads_.clear();
        tasks_.clear();
        waiting_ = 0;
        arrived_ = 0;
        new (&m_) std::mutex;
        new (&wake_) std::condition_variable;
        new (&idle_) std::condition_variable;
    }

    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    size_t waiting_ = 0; // the threads waiting for a task, or started to
    size_t arrived_ = 0; // the threads that have come through their start into the loop
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

} // namespace

// The jobs of one start: those not taken yet, [first, last), and the kept threads still on them.
struct SharedJobs::Share {
    std::mutex m;
    std::condition_variable done;
    size_t first = 0, last = 0;
    size_t running = 0;
    std::function<void(size_t)> job;

    void work(bool from_first) {
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> lock(m);
                if (first == last) return;
                i = from_first ? first++ : --last;
            }
            job(i);
        }
    }
};

unsigned picture_helpers() {
    constexpr unsigned kMostHelpers = 3;
    return std::min(kMostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
}

void picture_threads_start() {
    pool().grow_to(picture_helpers() + 1);
}

void SharedJobs::start(size_t count, unsigned threads, std::function<void(size_t)> job) {
    share_ = std::make_shared<Share>();
    share_->last = count;
    share_->job = std::move(job);
    const size_t wanted = std::min<size_t>(threads, count);
    share_->running = wanted;
    handed_ = pool().post(wanted, [share = share_] {
        share->work(true);
        std::lock_guard<std::mutex> lock(share->m);
        if (--share->running == 0) share->done.notify_all();
    });
    std::lock_guard<std::mutex> lock(share_->m);
    share_->running -= wanted - handed_;
}

void SharedJobs::work_here() {
    if (share_) share_->work(false);
}

void SharedJobs::wait() {
    if (!share_) return;
    if (handed_ == 0) share_->work(false);
    std::unique_lock<std::mutex> lock(share_->m);
    share_->done.wait(lock, [this] { return share_->running == 0; });
}

void share_jobs(size_t count, unsigned helpers, const std::function<void(size_t)>& job,
                bool caller_works) {
    SharedJobs jobs;
    jobs.start(count, count > 0 && caller_works ? std::min<size_t>(helpers, count - 1) : helpers,
               job);
    if (caller_works) jobs.work_here();
    jobs.wait();
}

} // namespace kv
