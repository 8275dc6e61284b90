// The threads pictures are made on: work cut into jobs shared out over the calling thread and a
// few beside it, the helpers taking the jobs from the first on and the calling thread from the
// last back, so that jobs listed largest first leave the calling thread the smallest. A job
// makes the same bytes whichever thread runs it, so the pictures never depend on the threads.
#pragma once

#include <cstddef>
#include <functional>

namespace kv {

// The threads beside the calling one that picture making takes: three, or one fewer than the
// machine's processors where it has fewer.
unsigned picture_helpers();

// Calls job(i) once for every i from 0 to count - 1, on the calling thread and on up to
// `helpers` threads beside it, and returns when every job is done. With `caller_works` false the
// calling thread only waits while the helpers do them all (a room change's thread, whose time is
// the game's frame), but for those left where no helper could be started. Where no thread is to
// be had (a process at its limit), the calling thread does the jobs that are left.
void share_jobs(size_t count, unsigned helpers, const std::function<void(size_t)>& job,
                bool caller_works = true);

} // namespace kv
