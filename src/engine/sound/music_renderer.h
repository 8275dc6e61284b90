// The music of the window build, rendered from the scores on a thread of its own as it plays:
// asking for a track returns at once with a stream that the thread fills a little ahead of its
// reader, so that a room starts its music without waiting and a track takes a ring of samples,
// not the whole of its length. Nothing is kept once it has played: a track played again is
// rendered again, the same as before.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/readers/sound_table.h"
#include "engine/sound/score.h"

namespace kv {

// One playing of a track. The thread writes frames (left and right interleaved) into a ring of
// kRing frames ahead of the reader; `written` and `read` count the frames of the whole playing,
// every pass of a looped track after the other, so frame n lies at n % kRing.
struct MusicStream {
    static constexpr size_t kRing = size_t{1} << 16; // frames: about a second and a half

    size_t frames = 0; // of one pass
    bool loop = false;
    std::unique_ptr<int16_t[]> ring{new int16_t[2 * kRing]};
    std::atomic<size_t> written{0}; // set by the thread
    std::atomic<size_t> read{0};    // set by the reader
    // Set by the thread when the SoundFont could not be loaded: nothing more will be written,
    // and the reader plays the track on the built-in synthesiser instead.
    std::atomic<bool> failed{false};

    // The frames a playing has in all: every pass of a looped track, one of any other.
    size_t length() const { return loop && frames > 0 ? SIZE_MAX : frames; }
    // Copies up to `max` frames from `read` on into `out`, as far as they are written, and
    // gives how many.
    size_t take(int16_t* out, size_t max);
};

class MusicRenderer {
  public:
    // Starts the thread, which loads the SoundFont at `soundfont`. When there is no SoundFont
    // there, logs once that the music plays on the built-in synthesiser and gives nullptr. When
    // it cannot be loaded, the thread logs so at once and marks every stream handed out failed.
    static std::unique_ptr<MusicRenderer> open(const std::string& soundfont);
    explicit MusicRenderer(std::string soundfont);
    // Ends the thread, never waiting for a load: a thread that is loading is left to end by
    // itself, which it does at its next read of the SoundFont or once the stage that reads
    // nothing (making a synthesiser) is over. A thread that renders is waited for.
    ~MusicRenderer();
    MusicRenderer(const MusicRenderer&) = delete;
    MusicRenderer& operator=(const MusicRenderer&) = delete;

    // Whether a sound is played from a score: the music tracks and the jingles.
    static bool plays_score(const SoundInfo& sound);
    // A new playing of a music sound, from its start (round again and again with `loop`);
    // dropping it stops its rendering. nullptr when the sound has no good score (logged once
    // for each such sound) or the SoundFont could not be loaded. Called from one thread, the
    // game's.
    std::shared_ptr<MusicStream> play(const SoundInfo& sound, bool loop);

    // The tracks rendered at once, each on a player of its own: a track, a jingle over it and
    // the next room's track while the last one ends.
    static constexpr size_t kPlayers = 3;

  private:
    struct Job {
        Score score;
        std::shared_ptr<MusicStream> stream;
    };
    // What the game's thread shares with the renderer's thread. The thread keeps it for as long
    // as it runs, which may be past the renderer's end.
    struct Shared {
        std::string soundfont;
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> pending;
        bool broken = false;  // the SoundFont could not be loaded
        bool loading = false; // the thread loads the SoundFont or makes a synthesiser
        std::atomic<bool> stop{false};
    };
    static void run(Shared& shared);

    std::set<int> refused_; // sounds without a good score, already logged (the game's thread)
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace kv
