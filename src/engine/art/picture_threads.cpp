#include "engine/art/picture_threads.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kv {

unsigned picture_helpers() {
    constexpr unsigned kMostHelpers = 3;
    return std::min(kMostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
}

void share_jobs(size_t count, unsigned helpers, const std::function<void(size_t)>& job,
                bool caller_works) {
    std::mutex taking;
    size_t first = 0, last = count; // the jobs not taken yet: [first, last)
    auto work = [&](bool helper) {
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> lock(taking);
                if (first == last) return;
                i = helper ? first++ : --last;
            }
            job(i);
        }
    };
    const size_t beside =
        count > 0 ? std::min<size_t>(helpers, caller_works ? count - 1 : count) : 0;
    std::vector<std::thread> threads;
    try {
        for (size_t t = 0; t < beside; ++t)
            threads.emplace_back(work, true);
    } catch (const std::system_error&) {
        // No thread to be had: this one does what is left.
    }
    if (caller_works || threads.empty()) work(false);
    for (std::thread& t : threads)
        t.join();
}

} // namespace kv
