// The music of the window build, rendered from the scores on a thread of its own: asking for a
// track returns at once with a track that fills from its start, far faster than it plays, so
// that a room starts its music without waiting. Finished tracks are kept for their next playing
// (the room tracks come round again, and the next room of a world often plays the same), the
// least recently asked for given up past a memory budget.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/readers/sound_table.h"
#include "engine/sound/score.h"

namespace kv {

// A track as far as it is rendered: `ready` frames of `samples` (left and right interleaved)
// are there to read; the rest follow.
struct RenderedTrack {
    size_t frames = 0;
    std::unique_ptr<int16_t[]> samples;
    std::atomic<size_t> ready{0};
};

class MusicRenderer {
  public:
    // Starts the thread, which loads the SoundFont at `soundfont`. When there is no SoundFont
    // there, logs once that the music plays on the built-in synthesiser and gives nullptr.
    static std::unique_ptr<MusicRenderer> open(const std::string& soundfont);
    explicit MusicRenderer(std::string soundfont);
    ~MusicRenderer();
    MusicRenderer(const MusicRenderer&) = delete;
    MusicRenderer& operator=(const MusicRenderer&) = delete;

    // Whether a sound is played from a score: the music tracks and the jingles.
    static bool plays_score(const SoundInfo& sound);
    // The track of a music sound, rendered or on its way; nullptr when the sound has no good
    // score (logged once for each such sound) or the SoundFont could not be loaded. Called from
    // one thread, the game's.
    std::shared_ptr<const RenderedTrack> track(const SoundInfo& sound);

    // The memory the kept tracks may take, in bytes.
    static constexpr size_t kBudget = 96u << 20;

  private:
    struct Job {
        Score score;
        std::shared_ptr<RenderedTrack> track;
    };
    struct Kept {
        std::shared_ptr<RenderedTrack> track;
        long last_asked = 0;
    };
    void run();
    void give_up_old_tracks();

    std::string soundfont_;
    // The game's thread only.
    std::map<int, Kept> kept_;
    std::set<int> refused_; // sounds without a good score, already logged
    long asked_ = 0;
    // Shared with the thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> pending_;
    bool stop_ = false;
    std::atomic<bool> broken_{false}; // the SoundFont did not load
    std::thread thread_;
};

} // namespace kv
