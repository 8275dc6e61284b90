// The audio service under the engine's names. The runtime keeps the books of what plays (sound
// instances with gain, pitch, position, loop and pause, audio groups, emitters and the
// listener) and advances them by game time only: the world calls audio_update once per step,
// which runs gain fades and ends non-looping sounds once they have played their length (as the
// sound table gives it; a sound at pitch 2 plays through twice as fast). Nothing here reads a
// clock, so a run is reproducible.
//
// A device (the OpenAL backend of the window build) can be attached: after every update it is
// told what plays, and it makes it heard. Without one everything works the same, silently, and
// tests look at audio_debug_playing().
//
// "Sound or instance" arguments: numbers below kFirstSoundInstance name a sound (and act on
// every instance of it), numbers from kFirstSoundInstance up name one sound instance.
//
// Positional sounds fade with the distance d from the listener under the linear distance
// model, clamped at both ends:
//     gain = 1 - factor * (clamp(d, ref, max) - ref) / (max - ref)
// (full gain up to the reference distance, 1 - factor from the maximum distance on; the same
// curve as OpenAL's AL_LINEAR_DISTANCE_CLAMPED, which the device backend selects).
#pragma once

#include <memory>
#include <vector>

#include "engine/readers/sound_table.h"

namespace kv {

constexpr int audio_falloff_none = 0;
constexpr int audio_falloff_linear_distance = 3;

// One sound instance as it stands.
struct AudioVoiceState {
    int instance = -1;
    int sound = -1;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    double elapsed = 0; // seconds played into the sound (within the current pass for loops)
    // The sound's gain, the instance's, its audio group's and its emitter's, multiplied.
    double gain = 1;
    // `gain` times the distance falloff: what the player hears.
    double effective_gain = 1;
    double pitch = 1; // the sound's pitch times the instance's
    // Where it plays: positional sounds come from (x, y, z) and fade by the falloff numbers;
    // the others play at the listener.
    bool positional = false;
    double x = 0, y = 0, z = 0;
    double falloff_ref = 0, falloff_max = 0, falloff_factor = 0;
};

struct AudioListener {
    double x = 0, y = 0, z = 0;
    double at[3] = {0, 0, 1}; // looking along
    double up[3] = {0, 1, 0};
    int falloff_model = audio_falloff_none;
};

// A sound output. The books call sync after every audio_update with every sound instance that
// plays (paused ones included); an instance missing from the list has ended and is silenced.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void sync(const std::vector<AudioVoiceState>& voices,
                      const AudioListener& listener) = 0;
};

// Attaches a device (nullptr detaches it); it is synced at once.
void audio_set_device(std::unique_ptr<AudioDevice> device);

// Sound instances. Playing a sound the table does not have logs a line and gives -1.
int audio_play_sound(int snd, int priority, bool loop);
void audio_stop_sound(int snd_or_instance);
void audio_stop_all();
// True while an instance plays (paused counts as playing); for a sound, while any of its
// instances does. -1 (a variable not yet given an instance) reads as not playing.
bool audio_is_playing(int snd_or_instance);
void audio_pause_sound(int snd_or_instance);
void audio_resume_sound(int snd_or_instance);
// Fades to `gain` over `time_ms` milliseconds of game time (0: at once). On a sound, the gain
// belongs to the sound and multiplies into all its instances, now and later.
void audio_sound_gain(int snd_or_instance, double gain, double time_ms);
double audio_sound_get_gain(int snd_or_instance);
// Playback speed factor (2 = an octave up); on a sound it multiplies into all its instances.
void audio_sound_pitch(int snd_or_instance, double pitch);
// Length in seconds from the sound table; 0 (and a log line) for a sound it does not have.
double audio_sound_length(int snd_or_instance);

// Audio groups (the sound table's group column). Group 0 is loaded from the start; loading is
// immediate, and a sound of a group not yet loaded still plays.
bool audio_group_load(int group);
bool audio_group_is_loaded(int group);
void audio_group_set_gain(int group, double gain, double time_ms);

// Emitters: a position and falloff that sounds played on them follow. Ids are never reused.
int audio_emitter_create();
bool audio_emitter_exists(int emitter);
// Frees the emitter and stops the sounds playing on it.
void audio_emitter_free(int emitter);
void audio_emitter_position(int emitter, double x, double y, double z);
void audio_emitter_falloff(int emitter, double ref, double max, double factor);
void audio_emitter_gain(int emitter, double gain);
double audio_emitter_get_gain(int emitter); // 0 for an emitter that does not exist
// Note the argument order, the engine's. An emitter that does not exist gives -1 and a log line.
int audio_play_sound_on(int emitter, int snd, bool loop, int priority);
int audio_play_sound_at(int snd, double x, double y, double z, double ref, double max,
                        double factor, bool loop, int priority);

void audio_listener_position(double x, double y, double z);
void audio_listener_orientation(double lookat_x, double lookat_y, double lookat_z, double up_x,
                                double up_y, double up_z);
// audio_falloff_none or audio_falloff_linear_distance; other models are refused with a log line.
void audio_falloff_set_model(int model);

// Advances the books by `seconds` of game time, then syncs the device.
void audio_update(double seconds);

// What plays, in instance order.
std::vector<AudioVoiceState> audio_debug_playing();
const AudioListener& audio_debug_listener();
// Back to the state at program start: nothing plays, no emitters, gains and pitches 1, only
// group 0 loaded, no falloff, instance ids from kFirstSoundInstance again. The device stays.
void audio_reset();

} // namespace kv
