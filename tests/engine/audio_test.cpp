/*
 * Drives the audio engine through its global functions and reads the result back as voice
 * snapshots, then checks the sound table loader and the synthesizer. The playback tests run
 * without a real output device: time passes only when a test calls audio_update, so every fade and
 * ending falls on a known step. Sounds, playbacks, emitters and the device are shared global
 * state, so the fixture clears them around each test. The later SoundTable and Synth tests do
 * without the fixture; the table tests clear the sound table themselves, and the tune check needs
 * the music styles loaded first.
 */
#include "engine/core/log.h"
#include "engine/readers/sound_table.h"
#include "engine/sound/audio.h"
#include "engine/sound/synth.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include "kavlin_data_dir.h"
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace kv {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kEffect = 1, kOther = 2, kMusic = 3;

// Gives each playback test the same three sounds: a half-second effect and a one-second effect in
// group 0, and a 90-second music track in group 1. The expected step counts and gains in the tests
// follow from these lengths and groups.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audio_set_device(nullptr);
        audio_reset();
        sound_clear_all();
        sound_add({kEffect, "snd_a", "effect", 0.5, 0});
        sound_add({kOther, "snd_b", "effect", 1.0, 0});
        sound_add({kMusic, "mus_a", "music", 90, 1});
        // Tests that count log lines rely on starting from an empty log.
        debug_log_clear();
    }
    void TearDown() override {
        audio_set_device(nullptr);
        audio_reset();
        sound_clear_all();
    }
    // Advances game time by n sixtieths of a second: steps(30) is half a second.
    static void steps(int n) {
        for (int i = 0; i < n; ++i)
            audio_update(kStep);
    }
    // Returns a copy of the playback's state at the moment of the call, so a test has to ask again
    // after each change. If the instance is not playing, it records a failure and returns a
    // default state, which lets the test run on.
    static AudioVoiceState voice(int instance) {
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.instance == instance) return v;
        ADD_FAILURE() << "instance " << instance << " is not playing";
        return {};
    }
};

TEST_F(AudioTest, PlayStopAndIsPlayingBySoundAndByInstance) {
    int a1 = audio_play_sound(kEffect, 1, false);
    int a2 = audio_play_sound(kEffect, 10, true);
    int b = audio_play_sound(kOther, 1, false);
    // Instance ids begin at kFirstSoundInstance, above the sound numbers used here, so one int
    // argument can name either a sound or a single playback of it.
    EXPECT_GE(a1, kFirstSoundInstance);
    EXPECT_EQ(std::set<int>({a1, a2, b}).size(), 3u);
    EXPECT_TRUE(audio_is_playing(kEffect));
    EXPECT_TRUE(audio_is_playing(a2));
    // -1 is what a failed play returns, and asking about it is allowed.
    EXPECT_FALSE(audio_is_playing(-1));
    EXPECT_FALSE(audio_is_playing(kMusic));
    EXPECT_EQ(voice(a2).priority, 10);
    EXPECT_TRUE(voice(a2).loop);

    audio_stop_sound(a1); // one playback only
    EXPECT_FALSE(audio_is_playing(a1));
    EXPECT_TRUE(audio_is_playing(kEffect));

    // Two playbacks are now up, this one and a2, so the stop by sound number has more than one to
    // end.
    audio_play_sound(kEffect, 1, false);
    audio_stop_sound(kEffect); // every playback of the sound, and nothing else
    EXPECT_FALSE(audio_is_playing(kEffect));
    EXPECT_FALSE(audio_is_playing(a2));
    EXPECT_TRUE(audio_is_playing(b));

    audio_stop_all();
    EXPECT_TRUE(audio_debug_playing().empty());
}

TEST_F(AudioTest, UnknownSoundsPlayNothingAndSayWhy) {
    EXPECT_EQ(audio_play_sound(77, 1, false), -1);
    EXPECT_EQ(audio_play_sound_on(audio_emitter_create(), 77, false, 1), -1);
    EXPECT_EQ(audio_play_sound_on(12345, kEffect, false, 1), -1);
    EXPECT_TRUE(audio_debug_playing().empty());
    EXPECT_DOUBLE_EQ(audio_sound_length(77), 0);
    auto lines = debug_log_lines();
    // One line for each failed call in order, the length query included.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "audio_play_sound: there is no sound 77");
    EXPECT_EQ(lines[2], "audio_play_sound_on: there is no emitter 12345");
}

TEST_F(AudioTest, NonLoopingSoundsEndAfterTheirLengthOfGameTime) {
    EXPECT_DOUBLE_EQ(audio_sound_length(kEffect), 0.5);
    int once = audio_play_sound(kEffect, 1, false);
    int looped = audio_play_sound(kEffect, 1, true);
    int paused = audio_play_sound(kEffect, 1, false);
    int fast = audio_play_sound(kEffect, 1, false);
    EXPECT_DOUBLE_EQ(audio_sound_length(once), 0.5);
    audio_pause_sound(paused);
    // 0.5 s at pitch 2 lasts 0.25 s, which is 15 steps: still playing after 14, gone after one
    // more.
    audio_sound_pitch(fast, 2); // plays through in half the time

    steps(14);
    EXPECT_TRUE(audio_is_playing(fast));
    steps(1);
    EXPECT_FALSE(audio_is_playing(fast));
    // 29 steps so far, one short of the full length at normal pitch.
    steps(14);
    EXPECT_TRUE(audio_is_playing(once));
    steps(1); // 30 steps = 0.5 s
    EXPECT_FALSE(audio_is_playing(once));
    EXPECT_TRUE(audio_is_playing(looped));
    // The loop has just wrapped: its elapsed time starts over at the sound's length instead of
    // growing. The tolerance is for the rounding of 30 added steps.
    EXPECT_NEAR(voice(looped).elapsed, 0, 1e-6);
    EXPECT_TRUE(audio_is_playing(paused)); // paused counts as playing and does not advance
    EXPECT_DOUBLE_EQ(voice(paused).elapsed, 0);

    // Nothing had elapsed while it was paused, so it still needs all 30 steps.
    audio_resume_sound(paused);
    steps(30);
    EXPECT_FALSE(audio_is_playing(paused));
    steps(600);
    EXPECT_TRUE(audio_is_playing(looped));
}

TEST_F(AudioTest, GainsFadeOverGameTime) {
    int s = audio_play_sound(kOther, 1, true);
    // The fade time is in milliseconds: from 1 to 0 over 1000 ms, 30 steps are half the way.
    audio_sound_gain(s, 0, 1000);
    steps(30);
    EXPECT_NEAR(audio_sound_get_gain(s), 0.5, 1e-9);
    steps(30);
    EXPECT_NEAR(audio_sound_get_gain(s), 0, 1e-9);
    // Past its end a fade holds its target and does not run on below it.
    steps(10);
    EXPECT_NEAR(audio_sound_get_gain(s), 0, 1e-9);

    audio_sound_gain(s, 0.8, 0); // at once
    EXPECT_DOUBLE_EQ(audio_sound_get_gain(s), 0.8);
    // A sound's own gain multiplies into its instances.
    audio_sound_gain(kOther, 0.5, 0);
    EXPECT_DOUBLE_EQ(audio_sound_get_gain(kOther), 0.5);
    // The getter gives the instance's own gain; the voice's gain is the product, 0.8 * 0.5 = 0.4.
    EXPECT_DOUBLE_EQ(audio_sound_get_gain(s), 0.8);
    EXPECT_DOUBLE_EQ(voice(s).gain, 0.4);
    // A new playback starts with its own gain at 1, so only the sound's 0.5 shows.
    int later = audio_play_sound(kOther, 1, true);
    EXPECT_DOUBLE_EQ(voice(later).gain, 0.5);
}

TEST_F(AudioTest, GroupGainActsOnTheSoundsOfItsGroup) {
    EXPECT_TRUE(audio_group_is_loaded(0));
    EXPECT_FALSE(audio_group_is_loaded(1));
    EXPECT_TRUE(audio_group_load(1));
    EXPECT_TRUE(audio_group_is_loaded(1));

    int music = audio_play_sound(kMusic, 10, true);
    int effect = audio_play_sound(kOther, 1, true);
    audio_group_set_gain(1, 0.5, 0);
    EXPECT_DOUBLE_EQ(voice(music).gain, 0.5);
    EXPECT_DOUBLE_EQ(voice(effect).gain, 1);
    // 500 ms are 30 steps. After 15 of them the gain is halfway from 1 to 0.25, 0.625.
    audio_group_set_gain(0, 0.25, 500);
    steps(15);
    EXPECT_NEAR(voice(effect).gain, 0.625, 1e-9);
    steps(15);
    EXPECT_NEAR(voice(effect).gain, 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(voice(music).gain, 0.5);
}

TEST_F(AudioTest, EmitterGainFallsOffLinearlyBetweenReferenceAndMaximum) {
    audio_falloff_set_model(audio_falloff_linear_distance);
    audio_listener_position(100, 50, 0);
    int e = audio_emitter_create();
    audio_emitter_falloff(e, 160, 320, 1);
    int s = audio_play_sound_on(e, kOther, true, 1);
    struct Case {
        double distance, gain;
    };
    // Between 160 and 320 the gain is 1 - (distance - 160) / 160, so 240 gives 0.5 and 280 gives
    // 0.25. Nearer it stays at 1, farther at 0. No update runs in the loop: the voice reflects the
    // emitter's new position at once.
    for (Case c :
         {Case{0, 1}, Case{160, 1}, Case{240, 0.5}, Case{280, 0.25}, Case{320, 0}, Case{1000, 0}}) {
        audio_emitter_position(e, 100 + c.distance, 50, 0);
        AudioVoiceState v = voice(s);
        EXPECT_TRUE(v.positional);
        EXPECT_DOUBLE_EQ(v.x, 100 + c.distance);
        EXPECT_NEAR(v.effective_gain, c.gain, 1e-9) << c.distance;
        EXPECT_DOUBLE_EQ(v.gain, 1); // the falloff is not part of the plain gain
    }
    // A factor below 1 leaves that much of the gain beyond the maximum; the emitter's gain
    // multiplies in.
    audio_emitter_falloff(e, 160, 320, 0.5);
    // The emitter is still 1000 away from the last case: 0.5 left by the factor times 0.5 from the
    // emitter.
    audio_emitter_gain(e, 0.5);
    EXPECT_DOUBLE_EQ(audio_emitter_get_gain(e), 0.5);
    EXPECT_NEAR(voice(s).effective_gain, 0.25, 1e-9);
    // Without a falloff model distance does not count.
    audio_falloff_set_model(audio_falloff_none);
    EXPECT_NEAR(voice(s).effective_gain, 0.5, 1e-9);
    audio_falloff_set_model(2);
    EXPECT_EQ(audio_debug_listener().falloff_model, audio_falloff_none);

    // Freeing the emitter stops what plays on it.
    int other = audio_play_sound(kOther, 1, true);
    audio_emitter_free(e);
    EXPECT_FALSE(audio_emitter_exists(e));
    EXPECT_FALSE(audio_is_playing(s));
    EXPECT_TRUE(audio_is_playing(other));
    // A freed emitter's id can still be asked about and answers 0.
    EXPECT_DOUBLE_EQ(audio_emitter_get_gain(e), 0);
    EXPECT_NE(audio_emitter_create(), e); // ids are not reused
}

TEST_F(AudioTest, SoundsAtAPointUseTheirOwnFalloff) {
    audio_falloff_set_model(audio_falloff_linear_distance);
    audio_listener_position(0, 0, 0);
    audio_listener_orientation(0, 0, 1, 0, -1, 0);
    // Played 240 below the listener with reference 160 and maximum 320, so half the gain is left.
    int s = audio_play_sound_at(kEffect, 0, 240, 0, 160, 320, 1, false, 1);
    AudioVoiceState v = voice(s);
    EXPECT_DOUBLE_EQ(v.falloff_ref, 160);
    EXPECT_DOUBLE_EQ(v.falloff_max, 320);
    EXPECT_NEAR(v.effective_gain, 0.5, 1e-9);
    // Now 24 from the sound, inside the reference distance, so it is at full gain.
    audio_listener_position(0, 240 - 24, 0);
    EXPECT_NEAR(voice(s).effective_gain, 1, 1e-9);
    EXPECT_DOUBLE_EQ(audio_debug_listener().up[1], -1);
    // A sound not played at a point is heard at the listener, whatever the distance.
    int plain = audio_play_sound(kEffect, 1, false);
    EXPECT_FALSE(voice(plain).positional);
    EXPECT_DOUBLE_EQ(voice(plain).effective_gain, 1);
}

TEST_F(AudioTest, PitchBySemitonesAndBySound) {
    int s = audio_play_sound(kOther, 10, false);
    audio_sound_pitch(s, std::pow(2.0, 12.0 / 12));
    EXPECT_DOUBLE_EQ(voice(s).pitch, 2);
    // Setting a pitch replaces the one before: the result is 0.5, not 2 * 0.5.
    audio_sound_pitch(s, std::pow(2.0, -12.0 / 12));
    EXPECT_DOUBLE_EQ(voice(s).pitch, 0.5);
    audio_sound_pitch(kOther, 3); // the sound's pitch multiplies into its instances
    EXPECT_DOUBLE_EQ(voice(s).pitch, 1.5);
}

// A device that remembers what it was last told.
struct FakeDevice : AudioDevice {
    // Points at a vector the test owns, because the device itself is handed over to the audio
    // engine and the test keeps no handle on it.
    std::vector<AudioVoiceState>* seen;
    explicit FakeDevice(std::vector<AudioVoiceState>* s) : seen(s) {}
    void sync(const std::vector<AudioVoiceState>& voices, const AudioListener&) override {
        *seen = voices;
    }
};

TEST_F(AudioTest, TheDeviceHearsWhatPlaysAfterEachUpdate) {
    std::vector<AudioVoiceState> seen;
    audio_set_device(std::make_unique<FakeDevice>(&seen));
    int s = audio_play_sound(kEffect, 1, false);
    EXPECT_TRUE(seen.empty()); // told at the next update
    steps(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].instance, s);
    EXPECT_EQ(seen[0].sound, kEffect);
    audio_stop_sound(s);
    // A stop, like a start, reaches the device only with the next update, here as an empty list.
    steps(1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AudioTest, ResetStartsInstanceIdsAgain) {
    int first = audio_play_sound(kEffect, 1, false);
    audio_reset();
    EXPECT_TRUE(audio_debug_playing().empty());
    // Ids repeat after a reset, so one kept from before it may name a different playback.
    EXPECT_EQ(audio_play_sound(kEffect, 1, false), first);
}

TEST(SoundTable, GameTableLoadsWithGroupsAndLengths) {
    sound_clear_all();
    std::string error;
    ASSERT_TRUE(load_sound_table(std::string(KAVLIN_DATA_DIR) + "/sounds.tsv", error)) << error;
    int count = 0;
    // Numbers may have gaps; those without a sound are skipped and not counted.
    for (int n = 0; n < 400; ++n) {
        const SoundInfo* s = sound_find(n);
        if (!s) continue;
        ++count;
        EXPECT_GT(s->length, 0) << n;
        EXPECT_EQ(s->group, s->kind == "music" || s->kind == "jingle" ? 1 : 0) << n;
    }
    EXPECT_EQ(count, 367);
    // The ting sounds, the music the controller alternates and the piano keys are there.
    for (int n = 20; n <= 24; ++n)
        EXPECT_EQ(sound_find(n)->kind, "effect");
    EXPECT_EQ(sound_find(273)->kind, "music");
    for (int n = 365; n <= 371; ++n)
        EXPECT_EQ(sound_find(n)->kind, "note");
    sound_clear_all();
}

TEST(SoundTable, BadRowsAreNamedByFileAndLine) {
    sound_clear_all();
    const test::TempFolder folder("kavlin_sounds_");
    const std::string path = folder.file("sounds.tsv");
    std::ofstream(path) << "number\tname\tkind\tlength\tgroup\tinvented\n"
                           "1\ta\teffect\t0.5\t0\t1\n"
                           "2\tb\teffect\tlong\t0\t1\n"
                           "3\tc\tsong\t1\t0\t1\n"
                           "4\td\tmusic\t0\t1\t1\n"
                           "100000\te\teffect\t1\t0\t1\n"
                           "6\tf\teffect\t1\t-1\t1\n"
                           "7\tg\tmusic\t60\t1\t1\n";
    std::string error;
    EXPECT_FALSE(load_sound_table(path, error));
    for (const char* expected :
         {":3: length \"long\" is not a number from 0 to 3600",
          ":4: sound 3 has the unknown kind \"song\"", ":5: sound 4 lasts no time",
          ":6: number \"100000\" is not a whole number from 0 to 99999",
          ":7: group \"-1\" is not a whole number from 0 to 15"})
        EXPECT_NE(error.find(path + expected), std::string::npos) << expected << "\n" << error;
    // The load reports failure, yet the good rows before and after the bad ones are kept.
    EXPECT_NE(sound_find(1), nullptr);
    EXPECT_NE(sound_find(7), nullptr);
    EXPECT_EQ(sound_find(2), nullptr);
    sound_clear_all();
}

TEST(Synth, EachSoundHasItsOwnSamplesAndTheSameEveryTime) {
    // Alike in kind, length and group, so any difference in the samples comes from the number or
    // the name.
    SoundInfo a{10, "a", "effect", 0.4, 0}, b{11, "b", "effect", 0.4, 0};
    std::vector<int16_t> pa = synth_sound(a);
    EXPECT_EQ(pa.size(), static_cast<size_t>(0.4 * kSynthRate));
    EXPECT_EQ(pa, synth_sound(a));
    EXPECT_NE(pa, synth_sound(b));
    int peak = 0;
    for (int16_t v : pa)
        peak = std::max(peak, std::abs(int(v)));
    // Guards against a silent or nearly silent result, which the size and equality checks would
    // let through.
    EXPECT_GT(peak, 1000);

    // A tune without a look is one loop in a style its number picks, shorter than the track;
    // whole loops of it last the track.
    std::string error;
    ASSERT_TRUE(load_music_styles(std::string(KAVLIN_DATA_DIR) + "/art/music_styles.tsv", error))
        << error;
    SoundInfo tune{200, "t", "music", 90, 1};
    std::vector<int16_t> pt = synth_sound(tune);
    double seconds = double(pt.size()) / kSynthRate;
    EXPECT_GT(seconds, 4);
    EXPECT_LT(seconds, 16);
    // With a loop of 4 to 16 seconds, 90 seconds take between 6 and 22 whole loops, and together
    // they must come within 5 ms of the track's length.
    EXPECT_NEAR(seconds * tune_plan(tune).loops, 90, 0.005);
    // These kinds are made at their full length instead of as a loop: 1 second gives exactly
    // kSynthRate samples.
    for (const char* kind : {"voice", "note", "jingle"}) {
        SoundInfo s{300, "s", kind, 1.0, 0};
        EXPECT_EQ(synth_sound(s).size(), static_cast<size_t>(kSynthRate)) << kind;
    }
}

} // namespace
} // namespace kv
