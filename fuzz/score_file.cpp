// Music scores: parsed, and a good one laid out in time as the player lays it out.
#include <algorithm>

#include "engine/sound/score.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    Score score;
    std::string error;
    if (load_score(fuzz::put_file("fuzz.score", fuzz::text_of(data, size)), score, error)) {
        double beats = 0;
        for (const TimedNote& n : score_timeline(score))
            beats = std::max(beats, n.start + n.beats);
        if (beats > score_beats(score) + 1e-6) std::abort(); // a note past the piece's end
        (void)score_seconds(score);
    }
    return fuzz::end_run();
}
