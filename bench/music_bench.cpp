// The music over an hour of play, through the window build's music renderer: the game's music
// tracks in the table's order, each looped and heard once round and ten seconds into its second
// pass, with a jingle over every third, all read as the sound device reads them (a buffer of
// 4,096 frames at a time) but as fast as they render, until an hour of music has been heard.
// Reports the process's peak memory (its resident high-water mark) before the first track and
// after the hour, and the CPU time the rendering took for each second heard.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/readers/files.h"
#include "engine/readers/sound_table.h"
#include "engine/sound/music_renderer.h"
#include "engine/sound/score.h"
#include "engine/sound/score_player.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

constexpr double kHour = 3600;     // seconds heard
constexpr double kSecondPass = 10; // seconds heard of a track's second time round
constexpr size_t kBuffer = 4096;   // frames a read, as the device's

// The process's resident high-water mark, in megabytes.
double peak_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Reads `frames` of each stream given (fewer where one ends sooner) as a device would, side by
// side; gives the seconds read.
double hear(std::vector<std::pair<MusicStream*, size_t>> streams) {
    std::vector<int16_t> buffer(2 * kBuffer);
    size_t heard = 0;
    for (bool waiting = true; waiting;) {
        waiting = false;
        bool got = false;
        for (auto& [s, left] : streams) {
            left = std::min(left, s->length() - s->read.load());
            if (left == 0) continue;
            waiting = true;
            const size_t n = s->take(buffer.data(), std::min(kBuffer, left));
            left -= n;
            heard += n;
            got |= n > 0;
        }
        if (waiting && !got) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return static_cast<double>(heard) / kMusicRate;
}

void BM_MusicHour(benchmark::State& state) {
    std::string error;
    if (!file_exists(kSoundFontPath) ||
        !load_sound_table(std::string(KAVLIN_DATA_DIR) + "/sounds.tsv", error)) {
        state.SkipWithError(("no SoundFont or no sound table: " + error).c_str());
        return;
    }
    score_set_folder(std::string(KAVLIN_DATA_DIR) + "/scores");
    std::vector<const SoundInfo*> tracks, jingles;
    for (int n = 0; n < kFirstSoundInstance; ++n)
        if (const SoundInfo* s = sound_find(n)) {
            if (s->kind == "music") tracks.push_back(s);
            if (s->kind == "jingle") jingles.push_back(s);
        }
    for (auto _ : state) {
        const double before = peak_mb(), cpu0 = process_seconds();
        double heard = 0;
        {
            MusicRenderer renderer(kSoundFontPath);
            for (size_t i = 0; heard < kHour && !tracks.empty(); ++i) {
                const SoundInfo& t = *tracks[i % tracks.size()];
                std::shared_ptr<MusicStream> track = renderer.play(t, true);
                if (!track) continue;
                std::vector<std::pair<MusicStream*, size_t>> now{
                    {track.get(), track->frames + music_frames(kSecondPass)}};
                std::shared_ptr<MusicStream> jingle;
                if (i % 3 == 0 && !jingles.empty()) {
                    jingle = renderer.play(*jingles[i / 3 % jingles.size()], false);
                    if (jingle) now.push_back({jingle.get(), jingle->frames});
                }
                heard += hear(now);
            }
        }
        const double cpu = process_seconds() - cpu0;
        state.counters["heard_s"] = heard;
        state.counters["peak_mb_before"] = before;
        state.counters["peak_mb"] = peak_mb();
        state.counters["cpu_s_per_heard_s"] = heard > 0 ? cpu / heard : 0;
    }
}
BENCHMARK(BM_MusicHour)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace kv
