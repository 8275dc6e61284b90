#include "engine/readers/file_writer.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/readers/files.h"

namespace kv {

namespace {

// One thread, started on the first hand-over and kept for the process's life; the writer is
// never destroyed, so a write still running at exit is waited for (atexit), never cut off.
class FileWriter {
  public:
    void hand_over(const std::string& path, const std::string& content) {
        std::lock_guard lock(mutex_);
        if (!started_) start();
        auto [it, added] = contents_.insert_or_assign(path, content);
        if (added) order_.push_back(path);
        woken_.notify_all();
    }

    bool pending(const std::string& path) {
        std::lock_guard lock(mutex_);
        return contents_.count(path) || writing_ == path;
    }

    void wait(const std::string& path) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return !contents_.count(path) && writing_ != path; });
    }

    void wait_all() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return order_.empty() && writing_.empty(); });
    }

  private:
    void start() {
        started_ = true;
        std::thread([this] { run(); }).detach();
        std::atexit([] { wait_for_file_writes(); });
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            woken_.wait(lock, [&] { return !order_.empty(); });
            writing_ = order_.front();
            order_.pop_front();
            const std::string content = std::move(contents_[writing_]);
            contents_.erase(writing_);
            lock.unlock();
            std::string error;
            if (!write_file_safely(writing_, content, error))
                show_debug_message("Cannot write " + writing_ + ": " + error);
            lock.lock();
            writing_.clear();
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_, done_;
    std::deque<std::string> order_;               // paths with contents waiting, oldest first
    std::map<std::string, std::string> contents_; // the latest contents of each waiting path
    std::string writing_;                         // the path being written now, or ""
    bool started_ = false;
};

// A forked copy of the process (the walkthrough search plays on in copies) has none of its
// parent's threads, and its parent's lock and queue are in whatever state the fork found them:
// it takes a writer of its own. What the parent handed over, the parent writes.
FileWriter& writer() {
    static FileWriter* w = nullptr;
    static pid_t owner = 0;
    if (owner != getpid()) {
        w = new FileWriter;
        owner = getpid();
    }
    return *w;
}

} // namespace

void write_file_behind(const std::string& path, const std::string& content) {
    writer().hand_over(path, content);
}

bool file_write_pending(const std::string& path) {
    return writer().pending(path);
}

void wait_for_file_write(const std::string& path) {
    writer().wait(path);
}

void wait_for_file_writes() {
    writer().wait_all();
}

} // namespace kv
