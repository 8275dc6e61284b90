// Work shared out over the picture threads: every job is done once, whatever the number of
// threads beside the calling one, and none is asked for when there are none.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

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

} // namespace
} // namespace kv
