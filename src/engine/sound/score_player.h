// Plays scores on real instruments: FluidSynth with a General MIDI SoundFont (Debian's
// timgm6mb-soundfont: a complete General MIDI set in 6 MB, which loads in a fraction of a second
// and keeps every player small). A player renders one score at a time, a stretch at a time, into
// 16-bit stereo samples; it needs no sound device.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/score.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace kv {

constexpr int kMusicRate = 44100; // samples per second of each of the two channels
constexpr const char* kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The frames (pairs of samples) a piece of `seconds` lasts.
size_t music_frames(double seconds);

// While `*flag` is set, the players of the calling thread read no more of the SoundFont: an open
// or a start under way fails soon instead of reading on; nullptr, the default, never gives up.
// A player whose start gave up is done with: rendering it would play instruments whose samples
// were never read. The flag must outlive the thread's players.
void score_player_give_up_on(const std::atomic<bool>* flag);

class ScorePlayer {
  public:
    // A player on the SoundFont at `soundfont`; nullptr and the reason in `error` when it cannot
    // be loaded.
    static std::unique_ptr<ScorePlayer> open(const std::string& soundfont, std::string& error);
    // A player on the SoundFont that `other` loaded, sharing its instruments rather than
    // loading them again; it keeps `other` (and so the SoundFont) until it is deleted itself.
    // All the players of one SoundFont are used from one thread.
    static std::unique_ptr<ScorePlayer> open_beside(std::shared_ptr<ScorePlayer> other,
                                                    std::string& error);
    ~ScorePlayer();
    ScorePlayer(const ScorePlayer&) = delete;
    ScorePlayer& operator=(const ScorePlayer&) = delete;

    // Starts `score` from its beginning, to last `frames` frames: a piece that ends sooner is
    // silent to the end, one that lasts longer is cut there (fading over its last moment).
    void start(const Score& score, size_t frames);
    // Renders the next frames, at most `max_frames`, into `out` (left and right interleaved);
    // gives how many, 0 once the piece is over.
    size_t render(int16_t* out, size_t max_frames);

  private:
    ScorePlayer(fluid_settings_t* settings, fluid_synth_t* synth);
    static std::unique_ptr<ScorePlayer> open_synth(std::string& error);

    struct Event {
        size_t frame;
        bool on;
        int channel, key, velocity;
    };
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    std::vector<Event> events_;
    size_t next_event_ = 0, frame_ = 0, frames_ = 0;
    size_t rendered_ = 0;                     // frames given out since the player was opened
    std::shared_ptr<ScorePlayer> font_owner_; // the player whose SoundFont this one plays on
    std::vector<float> left_, right_;
};

// The whole of a piece of `seconds`, rendered at once (the tools' and the tests' way).
bool render_score(const Score& score, double seconds, const std::string& soundfont,
                  std::vector<int16_t>& out, std::string& error);

} // namespace kv
