/*
 * Keeps the record of which sounds play and what state each is in, and hands that to an output
 * device if one is set. The public calls edit one shared Books object; audio_update then moves
 * fades and play positions on by the time it is given, drops voices that have run out and passes
 * the device a newly built list. A start, stop or gain change therefore reaches the device at the
 * next audio_update, or sooner if a device is set or the books are reset. Without a device the
 * timing runs just the same. Nothing here locks, so calls belong on one thread.
 */
#include "engine/sound/audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace kv {

namespace {

// A gain that moves linearly to its target over a time.
struct Fade {
    // Once remaining is 0, value equals target.
    double value = 1, target = 1, remaining = 0; // remaining in seconds

    // A new fade starts from wherever the last one had got to, so changing course midway makes no
    // jump. A time of zero or less takes effect at once, and a negative gain counts as 0.
    void set(double gain, double time_ms) {
        target = std::max(0.0, gain);
        remaining = time_ms / 1000;
        if (remaining <= 0) {
            value = target;
            remaining = 0;
        }
    }
    void advance(double seconds) {
        if (remaining <= 0) return;
        if (seconds >= remaining) {
            value = target;
            remaining = 0;
        } else {
            // Moves by the step's share of the time left, which keeps the line straight: from 1 to
            // 0 over 1 s, a step of 0.25 s gives 0.75, and the next gives 0.75 - 0.75 * 0.25 /
            // 0.75 = 0.5. The value must be worked out before remaining shrinks.
            value += (target - value) * seconds / remaining;
            remaining -= seconds;
        }
    }
};

struct Emitter {
    double x = 0, y = 0, z = 0;
    // Until audio_emitter_falloff is called.
    double ref = 100, max = 100000, factor = 1;
    double gain = 1;
};

struct Voice {
    int sound = -1;
    int priority = 0;
    bool loop = false, paused = false;
    double length = 1; // from the sound table when it started
    int group = 0;     // likewise
    double elapsed = 0;
    Fade gain;
    double pitch = 1;
    int emitter = -1; // played on an emitter
    bool at = false;  // played at a point with its own falloff
    double x = 0, y = 0, z = 0, ref = 0, max = 0, factor = 0;
};

struct SoundSettings {
    Fade gain;
    double pitch = 1;
};

// Finishing a sound: a pass that comes within this of the length has played it.
constexpr double kTimeEpsilon = 1e-9;

// A sound or group without an entry here has gain 1, and such a sound has pitch 1; readers use
// find so that asking adds no entry. Voices are keyed by a rising number, so walking them goes
// from the oldest to the newest.
struct Books {
    std::map<int, Voice> voices;
    std::map<int, SoundSettings> sounds;
    std::map<int, Fade> groups;
    std::set<int> loaded_groups{0};
    std::map<int, Emitter> emitters;
    AudioListener listener;
    int next_instance = kFirstSoundInstance;
    int next_emitter = 0;
};

Books& books() {
    static Books b;
    return b;
}

std::unique_ptr<AudioDevice>& device() {
    static std::unique_ptr<AudioDevice> d;
    return d;
}

// Sounds and playing instances share one range of numbers: those from kFirstSoundInstance up are
// instances, those below are sounds.
bool is_instance(int id) {
    return id >= kFirstSoundInstance;
}

// The voices an argument names: one instance, or every instance of a sound.
template <typename F> void for_each_named(int snd_or_instance, F&& f) {
    auto& voices = books().voices;
    if (is_instance(snd_or_instance)) {
        auto it = voices.find(snd_or_instance);
        if (it != voices.end()) f(it->second);
        return;
    }
    // The callback may change a voice but must not add or erase any while this loop runs.
    for (auto& [id, v] : voices)
        if (v.sound == snd_or_instance) f(v);
}

double falloff_gain(double d, double ref, double max, double factor) {
    // The test of max against ref also keeps the clamp's bounds in order and the divisor below
    // above zero.
    if (books().listener.falloff_model != audio_falloff_linear_distance || max <= ref) return 1;
    double clamped = std::clamp(d, ref, max);
    // With ref 100, max 300 and factor 1, a distance of 200 gives 1 - 100 / 200 = 0.5. Nearer than
    // ref gives 1; beyond max the gain stays at what it is at max. The outer clamp matters for
    // factors above 1, which would go below 0.
    return std::clamp(1 - factor * (clamped - ref) / (max - ref), 0.0, 1.0);
}

double pitch_of(const Voice& v) {
    auto snd = books().sounds.find(v.sound);
    return v.pitch * (snd == books().sounds.end() ? 1 : snd->second.pitch);
}

// Combines a voice with its sound, group and emitter as they are now, so a change to one of those
// also alters voices already playing.
AudioVoiceState state_of(int id, const Voice& v) {
    Books& b = books();
    AudioVoiceState s;
    s.instance = id;
    s.sound = v.sound;
    s.priority = v.priority;
    s.loop = v.loop;
    s.paused = v.paused;
    s.elapsed = v.elapsed;
    auto snd = b.sounds.find(v.sound);
    double sound_gain = snd == b.sounds.end() ? 1 : snd->second.gain.value;
    s.pitch = pitch_of(v);
    auto group = b.groups.find(v.group);
    double group_gain = group == b.groups.end() ? 1 : group->second.value;
    double emitter_gain = 1;
    if (v.emitter >= 0) {
        // The lookup throws if the emitter is gone; audio_emitter_free prevents that by removing
        // the emitter's voices with it.
        const Emitter& e = b.emitters.at(v.emitter);
        s.positional = true;
        s.x = e.x, s.y = e.y, s.z = e.z;
        s.falloff_ref = e.ref, s.falloff_max = e.max, s.falloff_factor = e.factor;
        emitter_gain = e.gain;
    } else if (v.at) {
        s.positional = true;
        s.x = v.x, s.y = v.y, s.z = v.z;
        s.falloff_ref = v.ref, s.falloff_max = v.max, s.falloff_factor = v.factor;
    }
    // The two gains differ by distance alone: gain is the product of the four settings,
    // effective_gain has the falloff applied too.
    s.gain = sound_gain * v.gain.value * group_gain * emitter_gain;
    s.effective_gain = s.gain;
    if (s.positional) {
        const AudioListener& l = b.listener;
        double d = std::sqrt((s.x - l.x) * (s.x - l.x) + (s.y - l.y) * (s.y - l.y) +
                             (s.z - l.z) * (s.z - l.z));
        s.effective_gain *= falloff_gain(d, s.falloff_ref, s.falloff_max, s.falloff_factor);
    }
    return s;
}

void sync_device() {
    if (device()) device()->sync(audio_debug_playing(), books().listener);
}

// The caller passes a voice holding only its placement, and the rest is filled in here. Returns
// the new instance's number, or -1 with a log line for an unknown sound.
int start_voice(const char* caller, int snd, int priority, bool loop, Voice v) {
    if (!sound_find(snd)) {
        show_debug_message(std::string(caller) + ": there is no sound " + std::to_string(snd));
        return -1;
    }
    v.sound = snd;
    v.length = sound_find(snd)->length;
    v.group = sound_find(snd)->group;
    v.priority = priority;
    v.loop = loop;
    int id = books().next_instance++;
    books().voices.emplace(id, v);
    return id;
}

} // namespace

// The new device is told at once of the voices already playing. A null pointer leaves no device,
// and sync_device then does nothing.
void audio_set_device(std::unique_ptr<AudioDevice> d) {
    device() = std::move(d);
    sync_device();
}

int audio_play_sound(int snd, int priority, bool loop) {
    return start_voice("audio_play_sound", snd, priority, loop, {});
}

int audio_play_sound_on(int emitter, int snd, bool loop, int priority) {
    if (!audio_emitter_exists(emitter)) {
        show_debug_message("audio_play_sound_on: there is no emitter " + std::to_string(emitter));
        return -1;
    }
    Voice v;
    v.emitter = emitter;
    return start_voice("audio_play_sound_on", snd, priority, loop, v);
}

int audio_play_sound_at(int snd, double x, double y, double z, double ref, double max,
                        double factor, bool loop, int priority) {
    Voice v;
    v.at = true;
    v.x = x, v.y = y, v.z = z, v.ref = ref, v.max = max, v.factor = factor;
    return start_voice("audio_play_sound_at", snd, priority, loop, v);
}

// A sound's number stops all its instances; a number that is no longer playing is ignored.
void audio_stop_sound(int snd_or_instance) {
    auto& voices = books().voices;
    if (is_instance(snd_or_instance)) {
        voices.erase(snd_or_instance);
        return;
    }
    std::erase_if(voices, [&](const auto& entry) { return entry.second.sound == snd_or_instance; });
}

void audio_stop_all() {
    books().voices.clear();
}

// A paused voice still counts as playing.
bool audio_is_playing(int snd_or_instance) {
    bool playing = false;
    for_each_named(snd_or_instance, [&](Voice&) { playing = true; });
    return playing;
}

void audio_pause_sound(int snd_or_instance) {
    for_each_named(snd_or_instance, [](Voice& v) { v.paused = true; });
}

void audio_resume_sound(int snd_or_instance) {
    for_each_named(snd_or_instance, [](Voice& v) { v.paused = false; });
}

// For an instance this fades that voice only. For a sound it fades a factor shared by all its
// voices, including those started later, and multiplied with their own gains.
void audio_sound_gain(int snd_or_instance, double gain, double time_ms) {
    if (is_instance(snd_or_instance)) {
        for_each_named(snd_or_instance, [&](Voice& v) { v.gain.set(gain, time_ms); });
    } else if (sound_find(snd_or_instance)) {
        books().sounds[snd_or_instance].gain.set(gain, time_ms);
    }
}

// Gives the factor that audio_sound_gain sets, at its present point in a fade, without the group,
// emitter or distance. A finished instance or unknown sound gives 0, a sound never set gives 1.
double audio_sound_get_gain(int snd_or_instance) {
    Books& b = books();
    if (is_instance(snd_or_instance)) {
        auto it = b.voices.find(snd_or_instance);
        return it == b.voices.end() ? 0 : it->second.gain.value;
    }
    if (!sound_find(snd_or_instance)) return 0;
    auto it = b.sounds.find(snd_or_instance);
    return it == b.sounds.end() ? 1 : it->second.gain.value;
}

// At pitch 0 a voice's position stands still, so it does not run out.
void audio_sound_pitch(int snd_or_instance, double pitch) {
    pitch = std::max(0.0, pitch);
    if (is_instance(snd_or_instance)) {
        for_each_named(snd_or_instance, [&](Voice& v) { v.pitch = pitch; });
    } else if (sound_find(snd_or_instance)) {
        books().sounds[snd_or_instance].pitch = pitch;
    }
}

// The length is that of the sound at pitch 1, for an instance as well.
double audio_sound_length(int snd_or_instance) {
    int snd = snd_or_instance;
    if (is_instance(snd_or_instance)) {
        auto it = books().voices.find(snd_or_instance);
        snd = it == books().voices.end() ? -1 : it->second.sound;
    }
    const SoundInfo* info = sound_find(snd);
    if (!info) {
        show_debug_message("audio_sound_length: there is no sound " +
                           std::to_string(snd_or_instance));
        return 0;
    }
    return info->length;
}

// Only marks the group as loaded, so audio_group_is_loaded is true straight afterwards.
bool audio_group_load(int group) {
    books().loaded_groups.insert(group);
    return true;
}

bool audio_group_is_loaded(int group) {
    return books().loaded_groups.count(group) > 0;
}

void audio_group_set_gain(int group, double gain, double time_ms) {
    books().groups[group].set(gain, time_ms);
}

int audio_emitter_create() {
    int id = books().next_emitter++;
    books().emitters.emplace(id, Emitter{});
    return id;
}

bool audio_emitter_exists(int emitter) {
    return books().emitters.count(emitter) > 0;
}

void audio_emitter_free(int emitter) {
    Books& b = books();
    if (!b.emitters.erase(emitter)) return;
    // These voices must go too, because state_of looks up the emitter of each voice it describes.
    std::erase_if(b.voices, [&](const auto& entry) { return entry.second.emitter == emitter; });
}

void audio_emitter_position(int emitter, double x, double y, double z) {
    auto it = books().emitters.find(emitter);
    if (it == books().emitters.end()) return;
    it->second.x = x, it->second.y = y, it->second.z = z;
}

void audio_emitter_falloff(int emitter, double ref, double max, double factor) {
    auto it = books().emitters.find(emitter);
    if (it == books().emitters.end()) return;
    it->second.ref = ref, it->second.max = max, it->second.factor = factor;
}

void audio_emitter_gain(int emitter, double gain) {
    auto it = books().emitters.find(emitter);
    if (it != books().emitters.end()) it->second.gain = std::max(0.0, gain);
}

double audio_emitter_get_gain(int emitter) {
    auto it = books().emitters.find(emitter);
    return it == books().emitters.end() ? 0 : it->second.gain;
}

void audio_listener_position(double x, double y, double z) {
    AudioListener& l = books().listener;
    l.x = x, l.y = y, l.z = z;
}

void audio_listener_orientation(double lookat_x, double lookat_y, double lookat_z, double up_x,
                                double up_y, double up_z) {
    AudioListener& l = books().listener;
    l.at[0] = lookat_x, l.at[1] = lookat_y, l.at[2] = lookat_z;
    l.up[0] = up_x, l.up[1] = up_y, l.up[2] = up_z;
}

// An unsupported model is logged and the one in force stays.
void audio_falloff_set_model(int model) {
    if (model != audio_falloff_none && model != audio_falloff_linear_distance) {
        show_debug_message("audio_falloff_set_model: falloff model " + std::to_string(model) +
                           " is not supported");
        return;
    }
    books().listener.falloff_model = model;
}

void audio_update(double seconds) {
    Books& b = books();
    // Group and sound fades run on even while none of their voices play, and a voice's own fade
    // runs on while it is paused.
    for (auto& [group, fade] : b.groups)
        fade.advance(seconds);
    for (auto& [snd, settings] : b.sounds)
        settings.gain.advance(seconds);
    for (auto it = b.voices.begin(); it != b.voices.end();) {
        Voice& v = it->second;
        v.gain.advance(seconds);
        if (!v.paused) {
            // Pitch scales the speed: at pitch 2, one second of time plays two seconds of the
            // sound.
            v.elapsed += seconds * pitch_of(v);
            // Adding up many small steps can end a hair below the length; the tolerance keeps that
            // from costing an extra step.
            if (v.elapsed + kTimeEpsilon >= v.length) {
                if (!v.loop) {
                    it = b.voices.erase(it);
                    continue;
                }
                // One long step may cover several passes: with length 2 and elapsed 5.5, two
                // passes are taken off and 1.5 is left. When the tolerance counted a pass slightly
                // early the remainder is just below zero, hence the max.
                double passes = std::floor((v.elapsed + kTimeEpsilon) / v.length);
                v.elapsed = std::max(0.0, v.elapsed - passes * v.length);
            }
        }
        ++it;
    }
    sync_device();
}

// Builds fresh copies, oldest voice first, so a list kept by the caller does not follow later
// changes.
std::vector<AudioVoiceState> audio_debug_playing() {
    std::vector<AudioVoiceState> out;
    for (const auto& [id, v] : books().voices)
        out.push_back(state_of(id, v));
    return out;
}

const AudioListener& audio_debug_listener() {
    return books().listener;
}

// Keeps the device and sends it an empty list. Instance and emitter numbers start over, so numbers
// kept from before must be dropped: they may come to name new voices or emitters.
void audio_reset() {
    books() = Books{};
    sync_device();
}

} // namespace kv
