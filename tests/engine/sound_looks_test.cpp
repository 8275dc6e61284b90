#include "engine/readers/sound_table.h"
#include "engine/sound/sound_looks.h"
#include "engine/sound/synth.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include "kavlin_data_dir.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace kv {
namespace {

const std::string kHeader = "first\tlast\trecipe\tpitch\tstyle\n";
const std::string kGameStyles = std::string(KAVLIN_DATA_DIR) + "/art/music_styles.tsv";

TEST(SoundLooks, BadRowsAreSkippedAndNamedWithTheirFault) {
    const test::TempFolder folder("kavlin_sound_looks_");
    const std::string path = folder.file("looks.tsv");
    std::string error;
    ASSERT_TRUE(load_music_styles(kGameStyles, error)) << error;
    struct Bad {
        const char* row;
        const char* fault;
    };
    const Bad bad[] = {
        {"5\t4\tthud\t0\t-", "expected sound numbers first <= last, got \"5\" and \"4\""},
        {"-1\t4\tthud\t0\t-", "first \"-1\" is not a whole number from 0 to 99999"},
        {"x\t4\tthud\t0\t-", "first \"x\" is not a whole number"},
        {"4\t4\tsplat\t0\t-", "unknown recipe \"splat\" (expected one of rise, thud,"},
        {"4\t4\tthud\t1.5\t-", "pitch \"1.5\" is not a whole number from -24 to 24"},
        {"4\t4\tthud\t25\t-", "pitch \"25\" is not a whole number"},
        {"4\t4\ttune\t0\t-", "a tune needs a style (one of jungle, tunevale,"},
        {"4\t4\ttune\t0\tpolka", "got \"polka\""},
        {"4\t4\tthud\t0\tjungle", "only a tune has a style: expected \"-\", got \"jungle\""},
        {"4\t4\tthud\t0", "4"}, // too few cells: the table reader's own message
    };
    std::ofstream out(path);
    out << "# looks\n" << kHeader << "1\t3\tthud\t-2\t-\n";
    for (const Bad& b : bad)
        out << b.row << "\n";
    out << "2\t9\ttune\t3\tcaves\n";
    out.close();

    EXPECT_FALSE(load_sound_looks(path, error));
    for (size_t i = 0; i < std::size(bad); ++i) {
        const std::string where = path + ":" + std::to_string(i + 4) + ": ";
        EXPECT_NE(error.find(where), std::string::npos) << bad[i].row << "\n" << error;
        EXPECT_NE(error.find(bad[i].fault), std::string::npos) << bad[i].row << "\n" << error;
    }
    // The good rows stay, the first that covers a sound wins, and nothing covers the bad rows'.
    ASSERT_NE(sound_look(3), nullptr);
    EXPECT_EQ(sound_look(3)->recipe, Recipe::Thud);
    EXPECT_EQ(sound_look(3)->pitch, -2);
    ASSERT_NE(sound_look(9), nullptr);
    EXPECT_EQ(sound_look(9)->style, "caves");
    EXPECT_EQ(sound_look(10), nullptr);
    EXPECT_EQ(sound_look(0), nullptr);

    std::ofstream(path) << kHeader << "7\t7\tpop\t0\t-\n";
    error.clear();
    EXPECT_TRUE(load_sound_looks(path, error)) << error;
    EXPECT_EQ(sound_look(3), nullptr); // the earlier looks are gone
    EXPECT_FALSE(load_sound_looks(folder.file("missing.tsv"), error));
    sound_looks_clear();
}

// The sound's pitch over a stretch, from how often it crosses zero.
double pitch_hz(const std::vector<int16_t>& pcm, double from_s, double to_s) {
    size_t a = static_cast<size_t>(from_s * kSynthRate), b = static_cast<size_t>(to_s * kSynthRate);
    int crossings = 0, last = 0;
    for (size_t i = a; i < b && i < pcm.size(); ++i) {
        int sign = (pcm[i] > 0) - (pcm[i] < 0);
        if (sign && last && sign != last) ++crossings;
        if (sign) last = sign;
    }
    return crossings / (2 * (to_s - from_s));
}

// How strongly the sound holds a tone of `hz` over a stretch: its Fourier amplitude there, through
// a Hann window.
double strength(const std::vector<int16_t>& pcm, double hz, double from_s, double to_s) {
    const size_t a = static_cast<size_t>(from_s * kSynthRate),
                 b = std::min(pcm.size(), static_cast<size_t>(to_s * kSynthRate));
    double re = 0, im = 0;
    for (size_t i = a; i < b; ++i) {
        const double t = static_cast<double>(i) / kSynthRate,
                     w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i - a) /
                                              (b - a));
        re += w * pcm[i] * std::cos(2 * std::numbers::pi * hz * t);
        im += w * pcm[i] * std::sin(2 * std::numbers::pi * hz * t);
    }
    return std::hypot(re, im);
}

double energy(const std::vector<int16_t>& pcm, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to && i < pcm.size(); ++i)
        e += double(pcm[i]) * pcm[i];
    return e;
}

class GameSounds : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(load_sound_table(std::string(KAVLIN_DATA_DIR) + "/sounds.tsv", error)) << error;
        ASSERT_TRUE(load_music_styles(kGameStyles, error)) << error;
        ASSERT_TRUE(load_sound_looks(std::string(KAVLIN_DATA_DIR) + "/art/sound_looks.tsv", error))
            << error;
    }
    void TearDown() override {
        sound_clear_all();
        sound_looks_clear();
    }
    static std::vector<int16_t> made(int number) { return synth_sound(*sound_find(number)); }
};

TEST_F(GameSounds, EverySoundHasALookThatFitsItsKind) {
    for (int n = 0; n < 400; ++n) {
        const SoundInfo* s = sound_find(n);
        if (!s) continue;
        const SoundLook* look = sound_look(n);
        ASSERT_NE(look, nullptr) << "sound " << n << " " << s->name;
        // A jingle as long as a track (the intro's music) is made as a tune.
        Recipe expected = s->kind == "music"   ? Recipe::Tune
                          : s->kind == "voice" ? Recipe::Voice
                          : s->kind == "note"  ? Recipe::Note
                          : s->kind == "jingle"
                              ? (s->length > kSynthMaxSeconds ? Recipe::Tune : Recipe::Jingle)
                              : look->recipe;
        EXPECT_EQ(look->recipe, expected) << "sound " << n << " " << s->name;
        EXPECT_TRUE(s->kind != "effect" ||
                    (look->recipe != Recipe::Tune && look->recipe != Recipe::Voice &&
                     look->recipe != Recipe::Note))
            << "sound " << n;
    }
}

TEST_F(GameSounds, EffectsSoundLikeWhatTheyAreFor) {
    // A jump rises, a hurt falls.
    std::vector<int16_t> jump = made(70), hurt = made(47);
    EXPECT_GT(pitch_hz(jump, 0.13, 0.17), 1.8 * pitch_hz(jump, 0.0, 0.04));
    EXPECT_LT(pitch_hz(hurt, 0.25, 0.35), 0.5 * pitch_hz(hurt, 0.0, 0.08));

    // A landing is short and low: nearly all of it within 0.15 s, under 200 Hz.
    std::vector<int16_t> land = made(0);
    EXPECT_GT(energy(land, 0, size_t(0.15 * kSynthRate)), 0.95 * energy(land, 0, land.size()));
    EXPECT_LT(pitch_hz(land, 0.0, 0.1), 200);

    // The five ting sounds start on a rising scale, and each rises to its second note.
    double previous = 0;
    for (int n = 20; n <= 24; ++n) {
        std::vector<int16_t> ting = made(n);
        double first = pitch_hz(ting, 0.0, 0.045), second = pitch_hz(ting, 0.06, 0.1);
        EXPECT_GT(first, previous * 1.04) << "ting " << n;
        EXPECT_GT(second, first * 1.2) << "ting " << n;
        previous = first;
    }
}

// The ting's bell rises by a fourth: of the tones a few semitones above its first note, its
// second note is the one five semitones up, in every ting style.
TEST_F(GameSounds, TheTingsBellRisesAFourth) {
    for (int n = 20; n <= 24; ++n) {
        const std::vector<int16_t> ting = made(n);
        const double first = pitch_hz(ting, 0.0, 0.045);
        int loudest = 0;
        double most = 0;
        for (int up = 3; up <= 7; ++up) {
            const double s = strength(ting, first * std::pow(2.0, up / 12.0), 0.06, 0.2);
            if (s > most) most = s, loudest = up;
        }
        EXPECT_EQ(loudest, 5) << "ting " << n;
    }
}

TEST_F(GameSounds, EverySoundIsHeardWithoutClippingAndMusicFillsItsTrack) {
    for (int n = 0; n < 400; ++n) {
        const SoundInfo* s = sound_find(n);
        if (!s) continue;
        std::vector<int16_t> pcm = synth_sound(*s);
        int peak = 0;
        for (int16_t v : pcm)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 6000) << "sound " << n << " is too quiet";
        EXPECT_LT(peak, 20000) << "sound " << n << " leaves no headroom";
        if (sound_look(n)->recipe != Recipe::Tune) continue;
        // Whole loops last the track, so the controller's alarm comes as a loop ends.
        TunePlan plan = tune_plan(*s);
        EXPECT_EQ(pcm.size(), plan.samples) << "sound " << n;
        EXPECT_NEAR(double(plan.loops) * pcm.size() / kSynthRate, s->length, 0.005)
            << "sound " << n;
        double loop = double(pcm.size()) / kSynthRate;
        EXPECT_GT(loop, 4) << "sound " << n;
        EXPECT_LT(loop, 16) << "sound " << n;
    }
}

TEST_F(GameSounds, MusicLoopsJoinSmoothlyAndFightsAreFasterThanTheMap) {
    // In the styles played on smooth waves (no square or saw, no drums at the join), the step
    // from a loop's last sample to its first is no larger than the steps around it, where a
    // note cut off at the loop's end would leave a click.
    const std::vector<std::string> smooth = {"jungle", "water", "hub", "menu", "map"};
    int looked_at = 0;
    for (int n = 200; n < 300; ++n) {
        const SoundInfo* s = sound_find(n);
        if (!s || s->kind != "music") continue;
        if (std::find(smooth.begin(), smooth.end(), tune_plan(*s).style) == smooth.end()) continue;
        std::vector<int16_t> pcm = synth_sound(*s);
        const size_t near = kSynthRate / 100;
        int around = 0;
        for (size_t i = 1; i < near; ++i)
            around = std::max({around, std::abs(pcm[i] - pcm[i - 1]),
                               std::abs(pcm[pcm.size() - i] - pcm[pcm.size() - i - 1])});
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), around) << "sound " << n;
        ++looked_at;
    }
    EXPECT_GT(looked_at, 10);
    const TunePlan map = tune_plan(*sound_find(273)), boss = tune_plan(*sound_find(206)),
                   chase = tune_plan(*sound_find(270));
    EXPECT_EQ(map.style, "map");
    EXPECT_EQ(boss.style, "boss");
    EXPECT_GT(boss.bpm, 1.5 * map.bpm);
    EXPECT_GT(chase.bpm, 1.5 * map.bpm);
    // Each world's levels have a style of their own.
    EXPECT_EQ(tune_plan(*sound_find(200)).style, "jungle");
    EXPECT_EQ(tune_plan(*sound_find(234)).style, "caves");
    EXPECT_EQ(tune_plan(*sound_find(252)).style, "cake");
    // A boss arena's track is its world's fight.
    for (const auto& [n, style] : {std::pair{205, "jungle_fight"}, std::pair{216, "tunevale_fight"},
                                   std::pair{224, "mountain_fight"}, std::pair{242, "caves_fight"},
                                   std::pair{251, "toys_fight"}}) {
        const TunePlan fight = tune_plan(*sound_find(n));
        EXPECT_EQ(fight.style, style) << "sound " << n;
        EXPECT_GT(fight.bpm, 1.5 * map.bpm) << "sound " << n;
    }
}

TEST(MusicStyles, BadRowsAreSkippedAndNamedWithTheirFault) {
    const test::TempFolder folder("kavlin_music_styles_");
    const std::string path = folder.file("styles.tsv");
    std::ifstream game(kGameStyles);
    std::string line, header;
    while (std::getline(game, line) && (line.empty() || line[0] == '#')) {
    }
    header = line;
    const std::string rest = "\t5\t112\t4\t8\t13\t74\t25\t33\tarp\trootfifth\tlatin\t0\n";
    std::ofstream(path) << header << "\n"
                        << "calm\t0\t-4\t112\t16\ttriangle\t1\tsine\t1" << rest
                        << "hum\t0\t-4\t112\t16\tkazoo\t1\tsine\t1" << rest
                        << "calm\t1\t-4\t112\t16\tsine\t1\tsine\t1" << rest
                        << "slow\t0\t-4\t112\t2\tsine\t1\tsine\t1" << rest;
    std::string error;
    EXPECT_FALSE(load_music_styles(path, error));
    EXPECT_NE(error.find(path + ":3: unknown wave \"kazoo\""), std::string::npos) << error;
    EXPECT_NE(error.find(path + ":4: the style \"calm\" appears twice"), std::string::npos)
        << error;
    EXPECT_NE(error.find(path + ":5: loop_beats \"2\""), std::string::npos) << error;
    EXPECT_EQ(tune_style_names(), std::vector<std::string>{"calm"});

    // Without the table a tune is still made, as a plain loop.
    EXPECT_FALSE(load_music_styles(folder.file("missing.tsv"), error));
    EXPECT_TRUE(tune_style_names().empty());
    EXPECT_FALSE(synth_sound(SoundInfo{200, "t", "music", 30, 1}).empty());
}

TEST(SoundLooks, ASoundWithoutALookKeepsItsPlainTone) {
    SoundInfo s{4, "snd_4", "effect", 0.3, 0};
    sound_looks_clear();
    std::vector<int16_t> plain = synth_sound(s);
    const test::TempFolder folder("kavlin_sound_looks_");
    const std::string path = folder.file("looks.tsv");
    std::ofstream(path) << kHeader << "5\t9\tthud\t0\t-\n";
    std::string error;
    ASSERT_TRUE(load_sound_looks(path, error)) << error;
    EXPECT_EQ(synth_sound(s), plain);
    SoundInfo covered{5, "snd_5", "effect", 0.3, 0};
    std::vector<int16_t> thud = synth_sound(covered);
    sound_looks_clear();
    EXPECT_NE(thud, synth_sound(covered));
}

} // namespace
} // namespace kv
