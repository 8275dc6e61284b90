// Plays what the audio books say plays: one OpenAL source per sound instance. The music tracks
// and jingles stream from their scores as the music renderer renders them (on the SoundFont's
// instruments); the effects, and the music where there is no SoundFont or no good score, play
// from a buffer of the synthesised sound. The books compute every gain but the distance falloff,
// which OpenAL applies itself (with panning) under AL_LINEAR_DISTANCE_CLAMPED, the same curve
// the books use for their effective gain.
#include "engine/backend_sdl/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/sound/music_renderer.h"
#include "engine/sound/score_player.h"
#include "engine/sound/synth.h"

namespace kv {

namespace {

// A score's stream keeps this many buffers of kStreamFrames queued: about half a second ahead,
// which covers a slow step of the game.
constexpr int kStreamBuffers = 6;
constexpr size_t kStreamFrames = 4096;

class OpenAlDevice : public AudioDevice {
  public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, std::unique_ptr<MusicRenderer> music)
        : device_(device), context_(context), music_(std::move(music)) {}

    ~OpenAlDevice() override {
        for (auto& [id, source] : sources_)
            drop(source);
        for (auto& [snd, buffer] : buffers_)
            alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    void sync(const std::vector<AudioVoiceState>& voices, const AudioListener& listener) override {
        alDistanceModel(listener.falloff_model == audio_falloff_linear_distance
                            ? AL_LINEAR_DISTANCE_CLAMPED
                            : AL_NONE);
        alListener3f(AL_POSITION, float(listener.x), float(listener.y), float(listener.z));
        float orientation[6] = {float(listener.at[0]), float(listener.at[1]),
                                float(listener.at[2]), float(listener.up[0]),
                                float(listener.up[1]), float(listener.up[2])};
        alListenerfv(AL_ORIENTATION, orientation);

        std::unordered_set<int> live;
        for (const AudioVoiceState& v : voices) {
            live.insert(v.instance);
            auto it = sources_.find(v.instance);
            if (it == sources_.end()) {
                Source s;
                if (!start(v, s)) continue;
                it = sources_.emplace(v.instance, s).first;
            }
            update(v, it->second);
        }
        for (auto it = sources_.begin(); it != sources_.end();) {
            if (live.count(it->first)) {
                ++it;
                continue;
            }
            drop(it->second);
            it = sources_.erase(it);
        }
    }

  private:
    struct Buffer {
        ALuint name = 0;
        double seconds = 0;
    };
    struct Source {
        ALuint name = 0;
        bool paused = false;
        // A streamed score: its playing and the buffers not queued.
        std::shared_ptr<MusicStream> stream;
        std::vector<ALuint> free;
        std::vector<ALuint> buffers;
    };

    void drop(Source& s) {
        alSourceStop(s.name);
        alDeleteSources(1, &s.name);
        if (!s.buffers.empty()) alDeleteBuffers(ALsizei(s.buffers.size()), s.buffers.data());
    }

    // Queues what the renderer has ready, a buffer at a time, and (re)starts a source that ran
    // dry while its track was still rendering.
    void feed(Source& s) {
        ALint processed = 0;
        alGetSourcei(s.name, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(s.name, 1, &b);
            s.free.push_back(b);
        }
        MusicStream& m = *s.stream;
        while (!s.free.empty()) {
            const size_t at = m.read.load(std::memory_order_relaxed);
            const size_t n = std::min(kStreamFrames, m.length() - at);
            if (n == 0 || m.written.load(std::memory_order_acquire) - at < n)
                break; // over, or not rendered yet
            m.take(chunk_.data(), n);
            ALuint b = s.free.back();
            alBufferData(b, AL_FORMAT_STEREO16, chunk_.data(), ALsizei(n * 2 * sizeof(int16_t)),
                         kMusicRate);
            alSourceQueueBuffers(s.name, 1, &b);
            s.free.pop_back();
        }
        ALint state = 0, queued = 0;
        alGetSourcei(s.name, AL_SOURCE_STATE, &state);
        alGetSourcei(s.name, AL_BUFFERS_QUEUED, &queued);
        if (!s.paused && state != AL_PLAYING && queued > 0) alSourcePlay(s.name);
    }

    const Buffer* buffer_for(int sound) {
        auto it = buffers_.find(sound);
        if (it != buffers_.end()) return &it->second;
        const SoundInfo* info = sound_find(sound);
        if (!info) return nullptr;
        std::vector<int16_t> pcm = synth_sound(*info);
        Buffer b;
        alGenBuffers(1, &b.name);
        alBufferData(b.name, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                     kSynthRate);
        if (alGetError() != AL_NO_ERROR) {
            show_debug_message("audio: cannot make the sound buffer of sound " +
                               std::to_string(sound));
            alDeleteBuffers(1, &b.name);
            return nullptr;
        }
        b.seconds = double(pcm.size()) / kSynthRate;
        return &buffers_.emplace(sound, b).first->second;
    }

    bool start(const AudioVoiceState& v, Source& s) {
        const SoundInfo* info = sound_find(v.sound);
        if (music_ && info && MusicRenderer::plays_score(*info))
            s.stream = music_->play(*info, v.loop);
        if (s.stream) return start_stream(v, s);
        const Buffer* b = buffer_for(v.sound);
        if (!b) return false;
        alGetError();
        alGenSources(1, &s.name);
        if (alGetError() != AL_NO_ERROR) return false; // out of voices: this one stays silent
        set_buffer(v, *b, s);
        s.paused = v.paused;
        update(v, s);
        if (!v.paused) alSourcePlay(s.name);
        return true;
    }

    void set_buffer(const AudioVoiceState& v, const Buffer& b, Source& s) {
        alSourcei(s.name, AL_BUFFER, ALint(b.name));
        // A synthesised tune's buffer is one loop of it, shorter than the track: it repeats
        // until the books end the track.
        const SoundInfo* info = sound_find(v.sound);
        bool loop = v.loop || (info && b.seconds < info->length);
        alSourcei(s.name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    // A stream whose SoundFont could not be loaded: the source plays the synthesised sound
    // instead, from where the books are in it.
    void synthesise_instead(const AudioVoiceState& v, Source& s) {
        alSourceStop(s.name);
        alSourcei(s.name, AL_BUFFER, 0); // unqueues the stream's buffers
        alDeleteBuffers(ALsizei(s.buffers.size()), s.buffers.data());
        s.buffers.clear();
        s.free.clear();
        s.stream.reset();
        const Buffer* b = buffer_for(v.sound);
        if (!b) return; // silent, as a sound without a buffer is
        set_buffer(v, *b, s);
        if (b->seconds > 0)
            alSourcef(s.name, AL_SEC_OFFSET, float(std::fmod(v.elapsed, b->seconds)));
        if (!s.paused) alSourcePlay(s.name);
    }

    bool start_stream(const AudioVoiceState& v, Source& s) {
        alGetError();
        alGenSources(1, &s.name);
        if (alGetError() != AL_NO_ERROR) return false;
        s.buffers.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, s.buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &s.name);
            return false;
        }
        s.free = s.buffers;
        s.paused = v.paused;
        update(v, s);
        return true;
    }

    void update(const AudioVoiceState& v, Source& s) {
        alSourcef(s.name, AL_GAIN, float(v.gain));
        alSourcef(s.name, AL_PITCH, float(v.pitch > 0 ? v.pitch : 0.0001));
        if (v.positional) {
            alSourcei(s.name, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(s.name, AL_POSITION, float(v.x), float(v.y), float(v.z));
            alSourcef(s.name, AL_REFERENCE_DISTANCE, float(v.falloff_ref));
            alSourcef(s.name, AL_MAX_DISTANCE, float(v.falloff_max));
            alSourcef(s.name, AL_ROLLOFF_FACTOR, float(v.falloff_factor));
        } else {
            alSourcei(s.name, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s.name, AL_POSITION, 0, 0, 0);
            alSourcef(s.name, AL_ROLLOFF_FACTOR, 0);
        }
        if (v.paused != s.paused) {
            if (v.paused)
                alSourcePause(s.name);
            else
                alSourcePlay(s.name);
            s.paused = v.paused;
        }
        if (s.stream && s.stream->failed.load()) synthesise_instead(v, s);
        if (s.stream) feed(s);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unique_ptr<MusicRenderer> music_; // none without a SoundFont
    std::unordered_map<int, Buffer> buffers_;
    std::unordered_map<int, Source> sources_;
    std::vector<int16_t> chunk_ = std::vector<int16_t>(2 * kStreamFrames); // one buffer's frames
};

// ALSA's own report of each failed step, which OpenAL's ALSA backend reaches when there is no
// sound card: dropped, since our one line below says what it means for the player.
void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

std::unique_ptr<AudioDevice> open_device() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        show_debug_message("audio: no sound device could be opened; playing without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        show_debug_message("audio: the sound device could not be set up; playing without sound");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(device, context, MusicRenderer::open(kSoundFontPath));
}

} // namespace

std::future<std::unique_ptr<AudioDevice>> audio_openal_open_aside() {
    // OpenAL reads its log level when the first device is opened; "0" keeps its own error lines
    // off standard error unless the player asks for them. Set here, before the thread starts:
    // the environment is not for changing while other threads read it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(quiet_alsa_error);
    try {
        return std::async(std::launch::async, open_device);
    } catch (const std::system_error&) {
        // No thread to be had: opened here.
        std::promise<std::unique_ptr<AudioDevice>> opened;
        opened.set_value(open_device());
        return opened.get_future();
    }
}

} // namespace kv
