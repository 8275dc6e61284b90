#include "engine/sound/score_player.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace kv {

namespace {

constexpr int kDrumChannel = 9; // General MIDI's
// The synthesiser's output gain: four parts at full volume stay under full scale, and the rare
// peak above it is rounded off rather than clipped.
constexpr double kGain = 0.8;
constexpr double kFadeSeconds = 0.02; // at the end of a piece, so that a cut note does not click
constexpr size_t kBlock = 64;         // the frames FluidSynth renders at once (its FLUID_BUFSIZE)

// FluidSynth's own messages go nowhere: a player's failure is reported by whoever opened it.
void quiet_log(int, const char*, void*) {}

// The synthesiser's library is loaded the first time a player is opened, not when the game
// starts: with the sound servers and codecs it pulls in, it is some sixty libraries that a
// headless run, a test or a run in which no score plays never needs.
struct Fluid {
    decltype(&::fluid_set_log_function) set_log_function = nullptr;
    decltype(&::new_fluid_settings) new_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_settings = nullptr;
    decltype(&::fluid_settings_setnum) settings_setnum = nullptr;
    decltype(&::fluid_settings_setint) settings_setint = nullptr;
    decltype(&::new_fluid_synth) new_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_synth = nullptr;
    decltype(&::fluid_synth_sfload) sfload = nullptr;
    decltype(&::fluid_synth_system_reset) system_reset = nullptr;
    decltype(&::fluid_synth_program_change) program_change = nullptr;
    decltype(&::fluid_synth_cc) cc = nullptr;
    decltype(&::fluid_synth_noteon) noteon = nullptr;
    decltype(&::fluid_synth_noteoff) noteoff = nullptr;
    decltype(&::fluid_synth_write_float) write_float = nullptr;
    decltype(&::new_fluid_defsfloader) new_defsfloader = nullptr;
    decltype(&::fluid_sfloader_set_callbacks) sfloader_set_callbacks = nullptr;
    decltype(&::fluid_synth_add_sfloader) add_sfloader = nullptr;
    decltype(&::fluid_synth_get_sfont) get_sfont = nullptr;
    decltype(&::fluid_synth_add_sfont) add_sfont = nullptr;
    decltype(&::fluid_synth_remove_sfont) remove_sfont = nullptr;
    bool loaded = false;
};

constexpr const char* kFluidLibrary = "libfluidsynth.so.3";

template <class F> bool bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// The library's functions, loaded once (a function-local static is made by one thread only);
// `loaded` false when the library or one of its functions is missing.
const Fluid& fluid() {
    static const Fluid loaded = [] {
        Fluid f;
        void* lib = dlopen(kFluidLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return f;
        f.loaded = bind(lib, "fluid_set_log_function", f.set_log_function) &&
                   bind(lib, "new_fluid_settings", f.new_settings) &&
                   bind(lib, "delete_fluid_settings", f.delete_settings) &&
                   bind(lib, "fluid_settings_setnum", f.settings_setnum) &&
                   bind(lib, "fluid_settings_setint", f.settings_setint) &&
                   bind(lib, "new_fluid_synth", f.new_synth) &&
                   bind(lib, "delete_fluid_synth", f.delete_synth) &&
                   bind(lib, "fluid_synth_sfload", f.sfload) &&
                   bind(lib, "fluid_synth_system_reset", f.system_reset) &&
                   bind(lib, "fluid_synth_program_change", f.program_change) &&
                   bind(lib, "fluid_synth_cc", f.cc) && bind(lib, "fluid_synth_noteon", f.noteon) &&
                   bind(lib, "fluid_synth_noteoff", f.noteoff) &&
                   bind(lib, "fluid_synth_write_float", f.write_float) &&
                   bind(lib, "new_fluid_defsfloader", f.new_defsfloader) &&
                   bind(lib, "fluid_sfloader_set_callbacks", f.sfloader_set_callbacks) &&
                   bind(lib, "fluid_synth_add_sfloader", f.add_sfloader) &&
                   bind(lib, "fluid_synth_get_sfont", f.get_sfont) &&
                   bind(lib, "fluid_synth_add_sfont", f.add_sfont) &&
                   bind(lib, "fluid_synth_remove_sfont", f.remove_sfont);
        return f; // the library stays loaded for the players to come
    }();
    return loaded;
}

// The SoundFont is read through these, so that a load on a thread that is told to stop gives up
// at its next read rather than reading on to the end.
thread_local const std::atomic<bool>* t_give_up = nullptr;

// A synthesiser also has loaders of its own, which read with no such callbacks and which it tries
// in turn once ours fails: given up, a load would read the whole SoundFont again through them. It
// is therefore loaded under this mark before its path, a name that only font_open understands and
// the other loaders cannot open.
constexpr std::string_view kFontMark = "kavlin-soundfont:";

void* font_open(const char* name) {
    const std::string_view marked(name);
    if (!marked.starts_with(kFontMark)) return nullptr;
    return std::fopen(name + kFontMark.size(), "rb");
}
int font_read(void* buf, fluid_long_long_t count, void* file) {
    if (t_give_up && t_give_up->load(std::memory_order_relaxed)) return FLUID_FAILED;
    return std::fread(buf, 1, static_cast<size_t>(count), static_cast<FILE*>(file)) ==
                   static_cast<size_t>(count)
               ? FLUID_OK
               : FLUID_FAILED;
}
int font_seek(void* file, fluid_long_long_t offset, int origin) {
    return std::fseek(static_cast<FILE*>(file), static_cast<long>(offset), origin) == 0
               ? FLUID_OK
               : FLUID_FAILED;
}
fluid_long_long_t font_tell(void* file) {
    return std::ftell(static_cast<FILE*>(file));
}
int font_close(void* file) {
    return std::fclose(static_cast<FILE*>(file)) == 0 ? FLUID_OK : FLUID_FAILED;
}

int channel_of(const Score& score, size_t part) {
    if (score.parts[part].drums()) return kDrumChannel;
    int channel = 0;
    for (size_t p = 0; p < part; ++p)
        if (!score.parts[p].drums()) ++channel;
    return channel >= kDrumChannel ? channel + 1 : channel;
}

// Notes on the first beat of a bar are played a little harder, those between beats a little
// softer, as a player would.
int velocity_at(double beat, int meter) {
    double in_bar = std::fmod(beat, meter);
    if (in_bar < 1e-6) return 104;
    if (std::abs(in_bar - std::round(in_bar)) < 1e-6) return 92;
    return 80;
}

int16_t to_pcm(float v) {
    double x = v;
    if (std::abs(x) > 0.8) // a soft knee above 0.8, reaching full scale only at infinity
        x = std::copysign(0.8 + 0.2 * std::tanh((std::abs(x) - 0.8) / 0.2), x);
    return static_cast<int16_t>(std::lround(x * 32767));
}

} // namespace

void score_player_give_up_on(const std::atomic<bool>* flag) {
    t_give_up = flag;
}

size_t music_frames(double seconds) {
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kMusicRate));
}

ScorePlayer::ScorePlayer(fluid_settings_t* settings, fluid_synth_t* synth)
    : settings_(settings), synth_(synth) {}

ScorePlayer::~ScorePlayer() {
    // The SoundFont of the player beside which this one was opened stays with that one.
    if (font_owner_) fluid().remove_sfont(synth_, fluid().get_sfont(synth_, 0));
    fluid().delete_synth(synth_);
    fluid().delete_settings(settings_);
}

std::unique_ptr<ScorePlayer> ScorePlayer::open_synth(std::string& error) {
    const Fluid& f = fluid();
    if (!f.loaded) {
        error = "the synthesiser's library ";
        error += kFluidLibrary;
        error += " cannot be loaded";
        return nullptr;
    }
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        f.set_log_function(level, quiet_log, nullptr);
    fluid_settings_t* settings = f.new_settings();
    if (!settings) {
        error = "the synthesiser cannot be set up";
        return nullptr;
    }
    f.settings_setnum(settings, "synth.sample-rate", kMusicRate);
    f.settings_setnum(settings, "synth.gain", kGain);
    f.settings_setint(settings, "synth.threadsafe-api", 0); // one thread uses a player
    // Only the instruments a score plays are read, when it first selects them: the players hold
    // a few of the SoundFont's samples, not all of them, and the SoundFont opens in a quarter of
    // the time.
    f.settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = f.new_synth(settings);
    if (!synth) {
        f.delete_settings(settings);
        error = "the synthesiser cannot be set up";
        return nullptr;
    }
    return std::unique_ptr<ScorePlayer>(new ScorePlayer(settings, synth));
}

std::unique_ptr<ScorePlayer> ScorePlayer::open(const std::string& soundfont, std::string& error) {
    std::unique_ptr<ScorePlayer> player = open_synth(error);
    if (!player) return nullptr;
    const Fluid& f = fluid();
    fluid_sfloader_t* loader = f.new_defsfloader(player->settings_);
    if (!loader) {
        error = "the synthesiser cannot be set up";
        return nullptr;
    }
    f.sfloader_set_callbacks(loader, font_open, font_read, font_seek, font_tell, font_close);
    f.add_sfloader(player->synth_, loader); // the synthesiser's to delete
    const std::string marked = std::string(kFontMark) + soundfont;
    if (f.sfload(player->synth_, marked.c_str(), 1) == FLUID_FAILED) {
        error = "the SoundFont " + soundfont + " cannot be loaded";
        return nullptr;
    }
    return player;
}

std::unique_ptr<ScorePlayer> ScorePlayer::open_beside(std::shared_ptr<ScorePlayer> other,
                                                      std::string& error) {
    std::unique_ptr<ScorePlayer> player = open_synth(error);
    if (!player) return nullptr;
    if (fluid().add_sfont(player->synth_, fluid().get_sfont(other->synth_, 0)) == FLUID_FAILED) {
        error = "the synthesiser cannot be set up";
        return nullptr;
    }
    player->font_owner_ = std::move(other);
    return player;
}

void ScorePlayer::start(const Score& score, size_t frames) {
    // The synthesiser renders blocks of kBlock frames and gives out what is left of its last
    // block first: that rest is given out here, so that the piece starts on a block of its own,
    // as on a new player, and its notes fall on the same frames as on a new one.
    const size_t rest = (kBlock - rendered_ % kBlock) % kBlock;
    if (rest > 0) {
        left_.resize(rest);
        right_.resize(rest);
        fluid().write_float(synth_, static_cast<int>(rest), left_.data(), 0, 1, right_.data(), 0,
                            1);
        rendered_ += rest;
    }
    fluid().system_reset(synth_);
    for (size_t p = 0; p < score.parts.size(); ++p) {
        const ScorePart& part = score.parts[p];
        int ch = channel_of(score, p);
        if (!part.drums()) fluid().program_change(synth_, ch, part.program - 1);
        fluid().cc(synth_, ch, 7, part.volume);
        fluid().cc(synth_, ch, 10, 64 + part.pan);
        fluid().cc(synth_, ch, 91, part.drums() ? 24 : 48); // the room the band plays in
    }
    const double frames_a_beat = 60.0 / score.tempo * kMusicRate;
    auto frame_of = [&](double beat) {
        return static_cast<size_t>(std::lround(beat * frames_a_beat));
    };
    events_.clear();
    for (const TimedNote& n : score_timeline(score)) {
        int ch = channel_of(score, static_cast<size_t>(n.part));
        size_t on = frame_of(n.start);
        events_.push_back({on, true, ch, n.key, velocity_at(n.start, score.meter)});
        // A drum is struck: its sound is the kit's and ends by itself.
        if (ch != kDrumChannel)
            events_.push_back({std::max(on + 1, frame_of(n.start + n.beats)), false, ch, n.key, 0});
    }
    // In time order, and a note's end before a note that starts at the same moment, so that a
    // key struck again right after it ends sounds again.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : !a.on && b.on;
    });
    next_event_ = 0;
    frame_ = 0;
    frames_ = frames;
}

size_t ScorePlayer::render(int16_t* out, size_t max_frames) {
    size_t count = std::min(max_frames, frames_ - frame_);
    left_.resize(count);
    right_.resize(count);
    size_t done = 0;
    while (done < count) {
        size_t now = frame_ + done;
        while (next_event_ < events_.size() && events_[next_event_].frame <= now) {
            const Event& e = events_[next_event_++];
            if (e.on)
                fluid().noteon(synth_, e.channel, e.key, e.velocity);
            else
                fluid().noteoff(synth_, e.channel, e.key);
        }
        size_t until = count;
        if (next_event_ < events_.size())
            until = std::min(until, events_[next_event_].frame - frame_);
        int n = static_cast<int>(until - done);
        fluid().write_float(synth_, n, left_.data(), static_cast<int>(done), 1, right_.data(),
                            static_cast<int>(done), 1);
        done = until;
    }
    const size_t fade = music_frames(kFadeSeconds);
    for (size_t i = 0; i < count; ++i) {
        size_t left_to_end = frames_ - (frame_ + i);
        float k = left_to_end < fade ? static_cast<float>(left_to_end) / fade : 1.0f;
        out[2 * i] = to_pcm(left_[i] * k);
        out[2 * i + 1] = to_pcm(right_[i] * k);
    }
    frame_ += count;
    rendered_ += count;
    return count;
}

bool render_score(const Score& score, double seconds, const std::string& soundfont,
                  std::vector<int16_t>& out, std::string& error) {
    std::unique_ptr<ScorePlayer> player = ScorePlayer::open(soundfont, error);
    if (!player) return false;
    size_t frames = music_frames(seconds);
    player->start(score, frames);
    out.assign(frames * 2, 0);
    for (size_t at = 0; at < frames;)
        at += player->render(out.data() + 2 * at, frames - at);
    return true;
}

} // namespace kv
