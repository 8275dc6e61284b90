// The sound scripts: positional sounds and emitters with the game's falloff, the controller's
// music, and the rising and falling ting scale.
#include <cmath>

#include "core/sound.h"
#include "game_world.h"
#include "ids/sounds.h"

namespace kv {
namespace {

using test::game_room;
using test::GameWorldTest;

// Checks the sound scripts by starting sounds and reading back the state of the voices they leave.
// SetUp enters the game before each test, and a test then plays through a script and inspects the
// newest voice with last_voice(). The ting tests also follow the scale's position and direction,
// kept in global between calls, so their order of calls matters.
class SoundTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        start(10);
    }
    // The voice last started.
    AudioVoiceState last_voice() {
        // The newest voice is taken from the back of the list. EXPECT does not end the test, so an
        // empty list must still return something, here a default state.
        auto voices = audio_debug_playing();
        EXPECT_FALSE(voices.empty());
        return voices.empty() ? AudioVoiceState{} : voices.back();
    }
};

TEST_F(SoundTest, TingScaleClimbsToElevenAndComesBack) {
    // From the defaults: 0 up to 11, down to 1, then 0 again.
    std::vector<double> notes;
    // Twelve notes up (0 to 11) and eleven down (10 to 0) make 23 calls. The call at i 21 plays 1
    // and leaves the scale at 0 pointing up, ready for the last note.
    for (int i = 0; i < 23; ++i) {
        ting_sounds(-1);
        // A note n has pitch 2^(n/12), so 12 * log2 gives n back; rounding removes the
        // floating-point error before the exact comparison.
        notes.push_back(std::round(12 * std::log2(last_voice().pitch)));
        EXPECT_EQ(last_voice().sound, 20);
        EXPECT_EQ(last_voice().priority, 10);
        if (i == 21) {
            EXPECT_DOUBLE_EQ(global.tingSound, 0);
            EXPECT_DOUBLE_EQ(global.tingSoundDir, 1);
        }
    }
    const std::vector<double> expected = {0,  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                          10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(notes, expected);
}

TEST_F(SoundTest, TingTopNoteTurnsTheScale) {
    // Each call plays the stored note and then moves it: this one plays 10 and stores 11 with the
    // direction turned, the next plays 11 and stores 10.
    global.tingSound = 10;
    global.tingSoundDir = 1;
    ting_sounds(-1);
    EXPECT_DOUBLE_EQ(global.tingSound, 11);
    EXPECT_DOUBLE_EQ(global.tingSoundDir, -1);
    ting_sounds(-1);
    EXPECT_NEAR(last_voice().pitch, std::pow(2, 11.0 / 12), 1e-9);
    EXPECT_DOUBLE_EQ(global.tingSound, 10);
    EXPECT_DOUBLE_EQ(global.tingSoundDir, -1);
}

TEST_F(SoundTest, TingAtAFixedStepLeavesTheScaleAlone) {
    global.tingSoundIndex = 23;
    global.tingSound = 4;
    // An argument of 0 or more is itself the step: 12 is an octave, pitch 2, and 0 is pitch 1.
    // Only the -1 used above walks the scale.
    ting_sounds(12);
    EXPECT_EQ(last_voice().sound, 23);
    EXPECT_NEAR(last_voice().pitch, 2, 1e-9);
    ting_sounds(0);
    EXPECT_NEAR(last_voice().pitch, 1, 1e-9);
    EXPECT_DOUBLE_EQ(global.tingSound, 4);
    EXPECT_DOUBLE_EQ(global.tingSoundDir, 1);
}

TEST_F(SoundTest, SoundHereFadesWithTheDistanceFromTheListener) {
    audio_listener_position(100, 100, 0);
    // Full gain holds to 160 pixels and fades to nothing at 320. At x 300 the distance is 200, so
    // the gain is 1 - (200 - 160) / 160 = 0.75.
    const std::pair<double, double> cases[] = {{100, 1}, {260, 1}, {300, 0.75}, {420, 0}, {600, 0}};
    for (const auto& [x, gain] : cases) {
        audio_stop_all();
        int s = sound_here(snd_ting2, x, 100, false, 1);
        audio_update(0);
        AudioVoiceState v = last_voice();
        EXPECT_EQ(v.instance, s);
        EXPECT_TRUE(v.positional);
        EXPECT_DOUBLE_EQ(v.falloff_ref, 160);
        EXPECT_DOUBLE_EQ(v.falloff_max, 320);
        EXPECT_DOUBLE_EQ(v.falloff_factor, 1);
        // Dividing by the voice's own gain leaves the falloff alone.
        EXPECT_NEAR(v.effective_gain / v.gain, gain, 1e-9) << "at x " << x;
    }
    int looped = sound_here(snd_ting2, 100, 100, true, 3);
    EXPECT_TRUE(last_voice().loop);
    EXPECT_EQ(last_voice().instance, looped);
}

TEST_F(SoundTest, EmitterStartsAtTheCallerWithTheGameFalloff) {
    audio_listener_position(0, 0, 0);
    Instance* owner = instance_create_layer(240, 0, "Instances", kind_of<oGame>());
    int emi = emitter_init(*owner);
    EXPECT_TRUE(audio_emitter_exists(emi));
    audio_play_sound_on(emi, snd_ting2, false, 1);
    audio_update(0);
    AudioVoiceState v = last_voice();
    EXPECT_DOUBLE_EQ(v.x, 240);
    EXPECT_DOUBLE_EQ(v.y, 0);
    EXPECT_DOUBLE_EQ(v.falloff_ref, 160);
    EXPECT_DOUBLE_EQ(v.falloff_max, 320);
    // At 240 pixels the gain is 1 - (240 - 160) / 160 = 0.5.
    EXPECT_NEAR(v.effective_gain / v.gain, 0.5, 1e-9);
    audio_emitter_free(emi);
}

TEST_F(SoundTest, StopAllMusicStopsOnlyTheMusicSlotsAndTheAlternation) {
    game()->music = {20, 21, 0, 0};
    audio_play_sound(snd_ting0, 1, false);
    audio_play_sound(snd_ting2, 1, false);
    audio_play_sound(snd_land, 1, false); // sound 0 is no music, though empty slots hold 0
    game()->alarm[0] = 5;
    stop_all_music();
    EXPECT_FALSE(audio_is_playing(snd_ting0));
    EXPECT_TRUE(audio_is_playing(snd_ting2));
    EXPECT_TRUE(audio_is_playing(snd_land));
    EXPECT_EQ(game()->alarm[0], -1);
}

} // namespace
} // namespace kv
