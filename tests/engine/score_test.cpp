#include "engine/sound/score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/temp_folder.h"
#include "engine/core/log.h"
#include "engine/readers/files.h"
#include "engine/readers/sound_table.h"
#include "engine/sound/music_renderer.h"
#include "engine/sound/score_player.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

// Two sections, the first played twice; a sharp, a flat, a chord, a rest and the drum kit.
const std::string kSmall = R"(# a small piece
tempo 120
key f# minor   # two sharps... three
meter 3
part tune 74 100 0
part kit drums 90 -10

section a
tune | f#4:1 a4+c#5:1 r:1 | bb4:3/2 b4:1/2 c5:1 |
kit  | kick:1 hat:1 snare:1 | kick:3 |
section b
tune | e5:3 |
form a b a
)";

TEST(Score, ReadsTheHeadTheSectionsAndTheFormIntoATimeline) {
    Score s;
    std::string error;
    ASSERT_TRUE(parse_score(kSmall, "small.score", s, error)) << error;
    EXPECT_EQ(s.key, "f# minor");
    EXPECT_TRUE(s.minor);
    ASSERT_EQ(s.parts.size(), 2u);
    EXPECT_EQ(s.parts[0].program, 74);
    EXPECT_TRUE(s.parts[1].drums());
    EXPECT_EQ(s.parts[1].pan, -10);
    EXPECT_EQ(score_beats(s), 15); // 2 + 1 + 2 bars of 3
    EXPECT_DOUBLE_EQ(score_seconds(s), 7.5);

    // (start, part, key) of every note as the form plays it.
    std::vector<std::tuple<double, int, int>> got;
    for (const TimedNote& n : score_timeline(s))
        got.emplace_back(n.start, n.part, n.key);
    const std::vector<std::tuple<double, int, int>> want = {
        {0, 0, 66},  {0, 1, 36},    {1, 0, 69},   {1, 0, 73},  {1, 1, 42},  {2, 1, 38},
        {3, 0, 70},  {3, 1, 36},    {4.5, 0, 71}, {5, 0, 72},  {6, 0, 76},  {9, 0, 66},
        {9, 1, 36},  {10, 0, 69},   {10, 0, 73},  {10, 1, 42}, {11, 1, 38}, {12, 0, 70},
        {12, 1, 36}, {13.5, 0, 71}, {14, 0, 72}};
    EXPECT_EQ(got, want);
}

TEST(Score, BadScoresAreRefusedWithTheLineAndTheFault) {
    const std::string head = "tempo 100\nkey c major\nmeter 4\npart p 1 100 0\n";
    struct Bad {
        std::string text;
        int line; // 0: a fault of the whole score, for which the file alone is named
        const char* fault;
    };
    const Bad bad[] = {
        {head + "section a\np | c4:3 |\nform a\n", 6, "bar 1 of \"p\" holds 3"},
        {head + "section a\np | c4:4 | d4:1 |\nform a\n", 6, "bar 2 of \"p\" holds 1"},
        {head + "section a\np | h4:4 |\nform a\n", 6, "\"h4\" in \"h4:4\" is not a pitch"},
        {head + "section a\np | c10:4 |\nform a\n", 6, "not a pitch from c-1 to g9"},
        {head + "section a\np | c4 |\nform a\n", 6, "\"c4\" is not PITCH:BEATS"},
        {head + "section a\np | c4:0 c4:4 |\nform a\n", 6, "\"c4:0\" is not PITCH:BEATS"},
        {head + "section a\np | c4:4\nform a\n", 6, "each closed by \"|\""},
        {head + "section a\nq | c4:4 |\nform a\n", 6, "\"q\" is no part of the score"},
        {head + "section a\np | c4:4 |\nform a b\n", 7, "the form names \"b\""},
        {head + "section a\np | c4:4 |\nsection a\n", 7, "section \"a\" is named twice"},
        {head + "section a\nsection b\np | c4:4 |\nform b\n", 6, "section \"a\" has no bars"},
        {head + "part d drums 90 0\nsection a\np | c4:4 | c4:4 |\nd | kick:4 |\nform a\n", 9,
         "part \"d\" has 1 bars, others 2"},
        {head + "part d drums 90 0\nsection a\nd | gong:4 |\nform a\n", 7,
         "\"gong\" in \"gong:4\" is not a drum"},
        {head + "section a\np | c4+d4+e4+f4+g4+a4+b4+c5+d5:4 |\nform a\n", 6,
         "a chord has at most 8 notes"},
        {head + "section a\np | c4:4 |\n", 0, "the score has no form"},
        {head + "section a\np | c4:4 |\nform a\nform a\n", 8, "nothing follows the form"},
        {head + "section a\ntempo 90\n", 6, "\"tempo\" belongs before the first section"},
        {"tempo 1000\n", 1, "expected \"tempo BEATS_A_MINUTE\" (20 to 400)"},
        {"key h major\n", 1, "expected \"key NOTE major\""},
        {"meter 0\n", 1, "expected \"meter BEATS_A_BAR\""},
        {"part p 129 100 0\n", 1, "the program is 1 to 128"},
        {"part p 1 100\n", 1, "expected \"part NAME PROGRAM VOLUME PAN\""},
        {"part p 1 100 0\npart p 2 100 0\n", 2, "part \"p\" is named twice"},
        {"tempo 100\nmeter 4\npart p 1 100 0\nsection a\np | c4:4 |\nform a\n", 0,
         "the score names no key"},
        {"tempo 100\nbars\n", 2, "\"bars\" is not a line of a score's head"},
        {"tempo 100\nsection a\n", 2, "a section comes after the parts"},
        {head + "section a\np | c4:64 c4:64 c4:64 c4:64 c4:64 c4:64 c4:64 c4:64 |\n", 6,
         "holds 512 beats"},
    };
    for (const Bad& b : bad) {
        Score s;
        std::string error;
        EXPECT_FALSE(parse_score(b.text, "bad.score", s, error)) << b.text;
        const std::string where =
            b.line ? "bad.score:" + std::to_string(b.line) + ": " : "bad.score: ";
        EXPECT_NE(error.find(where), std::string::npos) << b.text << "\n" << error;
        EXPECT_NE(error.find(b.fault), std::string::npos) << b.text << "\n" << error;
    }
    // A piece past the longest a score may be: 300 plays of 64 bars of 4 beats.
    std::string long_piece = head + "section a\n";
    for (int i = 0; i < 64; ++i)
        long_piece += "p | c4:4 |\n";
    long_piece += "form";
    for (int i = 0; i < 100; ++i)
        long_piece += " a";
    Score s;
    std::string error;
    EXPECT_FALSE(parse_score(long_piece + "\n", "long.score", s, error));
    EXPECT_NE(error.find("long.score: the piece is longer than 20000 beats"), std::string::npos)
        << error;
}

// Every limit of a score is taken at its end and refused one past it: the head's numbers, the
// parts, a chord's notes, a note's beats, a section's bars, the form's entries and the piece's
// beats.
TEST(Score, EveryLimitIsTakenAtItsEndAndRefusedOnePast) {
    const auto score = [](const std::string& tempo, const std::string& meter,
                          const std::string& part, int parts, const std::string& notes, int bars,
                          int form) {
        std::string text = "tempo " + tempo + "\nkey c major\nmeter " + meter + "\n";
        for (int p = 0; p < parts; ++p)
            text += "part p" + std::to_string(p) + " " + (p == 0 ? part : "1 100 0") + "\n";
        text += "section a\n";
        for (int p = 0; p < parts; ++p) {
            text += "p" + std::to_string(p);
            for (int b = 0; b < bars; ++b)
                text += " | " + notes;
            text += " |\n";
        }
        text += "form";
        for (int f = 0; f < form; ++f)
            text += " a";
        return text + "\n";
    };
    struct Case {
        std::string text;
        bool good;
    };
    const std::string four = "c4:4";
    const Case cases[] = {
        {score("20", "4", "1 100 0", 1, four, 1, 1), true},
        {score("19.999", "4", "1 100 0", 1, four, 1, 1), false},
        {score("400", "4", "1 100 0", 1, four, 1, 1), true},
        {score("400.001", "4", "1 100 0", 1, four, 1, 1), false},
        {score("100", "1", "1 100 0", 1, "c4:1", 1, 1), true},
        {score("100", "0", "1 100 0", 1, "c4:1", 1, 1), false},
        {score("100", "16", "1 100 0", 1, "c4:16", 1, 1), true},
        {score("100", "17", "1 100 0", 1, "c4:17", 1, 1), false},
        {score("100", "4", "1 0 -64", 1, four, 1, 1), true},
        {score("100", "4", "128 127 63", 1, four, 1, 1), true},
        {score("100", "4", "0 100 0", 1, four, 1, 1), false}, // program 0 is the drum kit's
        {score("100", "4", "129 100 0", 1, four, 1, 1), false},
        {score("100", "4", "1 -1 0", 1, four, 1, 1), false},
        {score("100", "4", "1 128 0", 1, four, 1, 1), false},
        {score("100", "4", "1 100 -65", 1, four, 1, 1), false},
        {score("100", "4", "1 100 64", 1, four, 1, 1), false},
        {score("100", "4", "1 100 0", 15, four, 1, 1), true},
        {score("100", "4", "1 100 0", 16, four, 1, 1), false},
        {score("100", "4", "1 100 0", 1, "c4+d4+e4+f4+g4+a4+b4+c5:4", 1, 1), true},
        {score("100", "4", "1 100 0", 1, "c4+d4+e4+f4+g4+a4+b4+c5+d5:4", 1, 1), false},
        {score("100", "4", "1 100 0", 1, four, 512, 1), true},
        {score("100", "4", "1 100 0", 1, four, 513, 1), false},
        {score("100", "4", "1 100 0", 1, four, 1, 256), true},
        {score("100", "4", "1 100 0", 1, four, 1, 257), false},
        {score("100", "4", "1 100 0", 1, four, 500, 10), true},    // 20000 beats
        {score("100", "3", "1 100 0", 1, "c4:3", 113, 59), false}, // 20001 beats
    };
    for (const Case& c : cases) {
        Score s;
        std::string error;
        EXPECT_EQ(parse_score(c.text, "limit.score", s, error), c.good)
            << c.text.substr(0, 200) << "\n"
            << error;
    }
    // A note lasts at most 64 beats (a bar of 16 holds no such note, but the note is read).
    const std::pair<const char*, bool> beats[] = {
        {"64", true}, {"64.001", false}, {"128/2", true}, {"129/2", false}};
    for (const auto& [note_beats, good] : beats) {
        Score s;
        std::string error;
        parse_score(score("100", "16", "1 100 0", 1, std::string("c4:") + note_beats, 1, 1),
                    "beats.score", s, error);
        EXPECT_EQ(error.find("is not PITCH:BEATS") == std::string::npos, good) << note_beats << "\n"
                                                                               << error;
    }
}

// The shortest period of `notes` within a piece of `beats`, in whole beats up to `longest`: a
// shift under which every note has its twin one period later, as far as the piece goes, and
// which the piece plays at least twice. 0 when there is none.
int repeating_period(const std::vector<TimedNote>& notes, double beats, int longest) {
    std::set<std::tuple<long, int, int>> at;
    auto tick = [](double b) { return std::lround(b * 48); };
    for (const TimedNote& n : notes)
        at.insert({tick(n.start), n.part, n.key});
    for (int p = 1; p <= longest && 2 * p <= beats; ++p) {
        bool repeats = true;
        for (const TimedNote& n : notes) {
            if (n.start + p >= beats) continue;
            if (!at.count({tick(n.start + p), n.part, n.key})) {
                repeats = false;
                break;
            }
        }
        if (repeats) return p;
    }
    return 0;
}

TEST(Score, RepeatingPeriodFindsALoopedPassage) {
    // The check below would pass whatever the scores held if it could not see a loop.
    Score s;
    std::string error;
    const std::string looped = "tempo 120\nkey c major\nmeter 4\npart p 1 100 0\nsection a\n"
                               "p | c4:1 e4:1 g4:2 | d4:4 |\nsection b\np | f4:4 |\n";
    ASSERT_TRUE(parse_score(looped + "form a a a a\n", "x", s, error)) << error;
    EXPECT_EQ(repeating_period(score_timeline(s), score_beats(s), 30), 8);
    ASSERT_TRUE(parse_score(looped + "form a a b a\n", "x", s, error)) << error;
    EXPECT_EQ(repeating_period(score_timeline(s), score_beats(s), 30), 0);
}

// Every music track and jingle of the game has a good score that lasts the track's length (the
// controller starts the next track when the table's length has passed); every track is a piece
// whose sections differ and return, not one passage of under 30 seconds played over and over.
TEST(Score, EveryMusicRowHasAScoreOfItsLengthThatIsNoShortLoop) {
    sound_clear_all();
    std::string error;
    ASSERT_TRUE(load_sound_table(std::string(KAVLIN_DATA_DIR) + "/sounds.tsv", error)) << error;
    score_set_folder(std::string(KAVLIN_DATA_DIR) + "/scores");
    int scores = 0;
    for (int n = 0; n < kFirstSoundInstance; ++n) {
        const SoundInfo* info = sound_find(n);
        if (!info || !MusicRenderer::plays_score(*info)) continue;
        ++scores;
        Score s;
        error.clear();
        ASSERT_TRUE(load_score(score_path(info->name), s, error)) << error;
        EXPECT_NEAR(score_seconds(s), info->length, 1.0 / 60)
            << info->name << ": a tempo of " << score_beats(s) * 60 / info->length << " would fit";
        if (info->length < 30) continue; // a jingle
        std::set<int> sections(s.form.begin(), s.form.end());
        EXPECT_GE(sections.size(), 3u) << info->name;
        EXPECT_LT(sections.size(), s.form.size()) << info->name << ": no section returns";
        const int beats_in_30s = static_cast<int>(30 * s.tempo / 60);
        EXPECT_EQ(repeating_period(score_timeline(s), score_beats(s), beats_in_30s), 0)
            << info->name << " is a short passage repeated";
    }
    EXPECT_EQ(scores, 90);
    sound_clear_all();
}

// A boss arena's track is a fight in its world's colours: the key of the world's levels turned
// minor, fast, with the drum kit, and not the levels' own band of instruments.
TEST(Score, TheBossArenasPlayFightsInTheirWorldsKeysTurnedMinor) {
    score_set_folder(std::string(KAVLIN_DATA_DIR) + "/scores");
    auto load = [](const std::string& name) {
        Score s;
        std::string error;
        EXPECT_TRUE(load_score(score_path(name), s, error)) << error;
        return s;
    };
    auto band = [](const Score& s) {
        std::multiset<int> programs;
        for (const ScorePart& p : s.parts)
            if (!p.drums()) programs.insert(p.program);
        return programs;
    };
    const std::pair<const char*, const char*> arenas[] = {{"mus_jungle_fight", "mus_jungle1_1"},
                                                          {"mus_tunevale_fight", "mus_tunevale1_1"},
                                                          {"mus_mountain_fight", "mus_mountain1_1"},
                                                          {"mus_caves_fight", "mus_caves2_4_slope"},
                                                          {"mus_toys_fight", "mus_toys1_1"}};
    for (const auto& [fight_name, level_name] : arenas) {
        const Score fight = load(fight_name), level = load(level_name);
        EXPECT_TRUE(fight.minor) << fight_name;
        EXPECT_GE(fight.tempo, 140) << fight_name;
        EXPECT_GE(fight.tempo, 1.2 * level.tempo) << fight_name;
        EXPECT_TRUE(std::any_of(fight.parts.begin(), fight.parts.end(), [](const ScorePart& p) {
            return p.drums();
        })) << fight_name;
        EXPECT_EQ(fight.key.substr(0, fight.key.find(' ')),
                  level.key.substr(0, level.key.find(' ')))
            << fight_name << " is not in " << level_name << "'s key";
        EXPECT_NE(band(fight), band(level)) << fight_name << " plays the level's instruments";
    }
}

bool have_soundfont() {
    return file_exists(kSoundFontPath);
}

// The SoundFont's first 4096 bytes, in a file of `folder`; its path.
std::string cut_soundfont(const test::TempFolder& folder) {
    std::vector<char> head(4096);
    std::ifstream(kSoundFontPath, std::ios::binary).read(head.data(), head.size());
    const std::string path = folder.file("cut.sf2");
    std::ofstream(path, std::ios::binary).write(head.data(), head.size());
    return path;
}

TEST(ScorePlayer, RendersTheWholePieceTheSameEveryTimeAndFadesAtItsEnd) {
    if (!have_soundfont()) GTEST_SKIP() << "no SoundFont at " << kSoundFontPath;
    Score s;
    std::string error;
    ASSERT_TRUE(parse_score(kSmall, "small.score", s, error)) << error;
    std::vector<int16_t> a, b;
    // A second longer than the piece: its last second is silent.
    ASSERT_TRUE(render_score(s, 8.5, kSoundFontPath, a, error)) << error;
    ASSERT_TRUE(render_score(s, 8.5, kSoundFontPath, b, error)) << error;
    ASSERT_EQ(a.size(), 2 * music_frames(8.5));
    EXPECT_EQ(a, b);
    auto loudest = [&](double from, double to) {
        int peak = 0;
        for (size_t i = 2 * music_frames(from); i < 2 * music_frames(to); ++i)
            peak = std::max(peak, std::abs(int(a[i])));
        return peak;
    };
    EXPECT_GT(loudest(0, 1), 1000);   // the first bar sounds
    EXPECT_GT(loudest(3, 4.5), 1000); // the second section
    EXPECT_LT(loudest(8.4, 8.5), 50); // long after the last note
    EXPECT_EQ(a[a.size() - 1], 0);    // faded out

    // A SoundFont that is not there, and one cut short as a broken download leaves it.
    const test::TempFolder folder("kavlin_fonts_");
    const std::string cut = cut_soundfont(folder);
    for (const std::string& bad : {std::string("/nonexistent/none.sf2"), cut}) {
        EXPECT_FALSE(render_score(s, 1, bad, a, error)) << bad;
        EXPECT_NE(error.find("the SoundFont " + bad + " cannot be loaded"), std::string::npos)
            << error;
    }
}

// A player told to give up reads no more of the SoundFont, not even through the synthesiser's
// own readers: it does not load one; untold again, it does.
TEST(ScorePlayer, GivesUpReadingTheSoundFontWhenTold) {
    if (!have_soundfont()) GTEST_SKIP() << "no SoundFont at " << kSoundFontPath;
    std::string error;
    std::atomic<bool> give_up{true};
    score_player_give_up_on(&give_up);
    EXPECT_EQ(ScorePlayer::open(kSoundFontPath, error), nullptr);
    EXPECT_NE(error.find("cannot be loaded"), std::string::npos) << error;
    give_up = false;
    EXPECT_NE(ScorePlayer::open(kSoundFontPath, error), nullptr) << error;
    score_player_give_up_on(nullptr);
}

// Reads a stream as a sound device would, as far as `frames`, waiting for the thread.
std::vector<int16_t> read_stream(MusicStream& stream, size_t frames) {
    std::vector<int16_t> got(2 * frames);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (size_t at = 0; at < frames && std::chrono::steady_clock::now() < give_up;) {
        size_t n = stream.take(got.data() + 2 * at, std::min<size_t>(4096, frames - at));
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        at += n;
    }
    return got;
}

// The renderer's thread streams the same samples as a render at once, a looped track the piece
// again and again, through a ring far shorter than the track; a sound without a good score is
// refused (and said once).
TEST(MusicRenderer, StreamsATrackAsARenderAtOnceWouldAndLoopsIt) {
    debug_log_clear();
    EXPECT_EQ(MusicRenderer::open("/nonexistent/none.sf2"), nullptr);
    ASSERT_EQ(debug_log_lines().size(), 1u);
    EXPECT_NE(debug_log_lines()[0].find("the music plays on the built-in synthesiser"),
              std::string::npos);
    if (!have_soundfont()) GTEST_SKIP() << "no SoundFont at " << kSoundFontPath;

    const test::TempFolder folder("kavlin_scores_");
    std::ofstream(folder.file("mus_small.score")) << kSmall;
    std::ofstream(folder.file("mus_bad.score")) << "tempo 5\n";
    score_set_folder(folder.path());
    SoundInfo small{900, "mus_small", "music", 8, 1}, bad{901, "mus_bad", "music", 8, 1},
        missing{902, "mus_missing", "jingle", 8, 1};
    Score s;
    std::string error;
    ASSERT_TRUE(parse_score(kSmall, "small.score", s, error));
    std::vector<int16_t> want;
    ASSERT_TRUE(render_score(s, 8, kSoundFontPath, want, error)) << error;
    const size_t frames = music_frames(8);
    ASSERT_GT(frames, 2 * MusicStream::kRing); // the ring goes round
    {
        MusicRenderer renderer(kSoundFontPath);
        std::shared_ptr<MusicStream> once = renderer.play(small, false);
        std::shared_ptr<MusicStream> looped = renderer.play(small, true);
        ASSERT_NE(once, nullptr);
        ASSERT_NE(looped, nullptr);
        EXPECT_EQ(once->length(), frames);
        EXPECT_EQ(looped->length(), SIZE_MAX);
        debug_log_clear();
        EXPECT_EQ(renderer.play(bad, false), nullptr);
        EXPECT_EQ(renderer.play(bad, false), nullptr);
        EXPECT_EQ(renderer.play(missing, false), nullptr);
        EXPECT_EQ(debug_log_lines().size(), 2u); // once for each

        EXPECT_EQ(read_stream(*once, frames), want);
        int16_t past_end[8];
        EXPECT_EQ(once->take(past_end, 4), 0u); // over
        // Never more written than the ring holds ahead of its reader.
        EXPECT_LE(looped->written.load() - looped->read.load(), MusicStream::kRing);
        std::vector<int16_t> two = read_stream(*looped, 2 * frames);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), two.begin()));
        // The second time round is the piece again, on the same player: the same notes at the
        // same frames, with the room's echo of the first time still in it.
        double piece = 0, apart = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            const double d = double(two[want.size() + i]) - want[i];
            piece += double(want[i]) * want[i];
            apart += d * d;
        }
        EXPECT_LT(apart, piece / 100); // a tenth of the level, or less
    }
    debug_log_clear();
    score_set_folder("");
}

// A SoundFont that cannot be loaded is said at once, naming it, and the streams already handed
// out are marked failed (their reader plays the built-in synthesiser instead); later ones are
// refused without a word more.
TEST(MusicRenderer, SaysAtOnceThatItsSoundFontIsDamagedAndFailsItsStreams) {
    if (!have_soundfont()) GTEST_SKIP() << "no SoundFont at " << kSoundFontPath;
    const test::TempFolder folder("kavlin_scores_");
    std::ofstream(folder.file("mus_small.score")) << kSmall;
    score_set_folder(folder.path());
    const std::string cut = cut_soundfont(folder);
    SoundInfo small{900, "mus_small", "music", 8, 1};
    debug_log_clear();
    {
        MusicRenderer renderer(cut);
        std::vector<std::shared_ptr<MusicStream>> streams;
        // One more than it renders at once, so that one waits its turn; on a busy machine the
        // load can fail before the last are asked for, and those are then refused.
        for (size_t i = 0; i <= MusicRenderer::kPlayers; ++i) {
            std::shared_ptr<MusicStream> stream = renderer.play(small, i % 2 == 0);
            if (!stream) {
                ASSERT_FALSE(streams.empty()) << "the first is refused before any load";
                ASSERT_TRUE(streams.front()->failed) << "refused while the load may still work";
                break;
            }
            streams.push_back(stream);
        }
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!streams.back()->failed && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (const auto& stream : streams) {
            EXPECT_TRUE(stream->failed);
            EXPECT_EQ(stream->written.load(), 0u);
        }
        ASSERT_EQ(debug_log_lines().size(), 1u);
        EXPECT_EQ(debug_log_lines()[0], "audio: the SoundFont " + cut +
                                            " cannot be loaded: the music plays on the built-in "
                                            "synthesiser");
        EXPECT_EQ(renderer.play(small, false), nullptr);
        EXPECT_EQ(debug_log_lines().size(), 1u);
    }
    debug_log_clear();
    score_set_folder("");
}

// The bytes the process has read through the system so far (rchar of /proc/self/io), or -1.
long long bytes_read() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// A renderer dropped while its thread loads the SoundFont (or starts the track) does not wait
// for the load, and its thread, given up, soon ends by itself: it lets go of the stream (the
// sanitizer builds check that nothing is left touching it). Given up, it reads no more of the
// SoundFont: of the drops at times spread over a load, one at least lands in the middle of it,
// and that thread has read only a part of what a whole load reads.
TEST(MusicRenderer, EndsWhileItsSoundFontLoads) {
    if (!have_soundfont()) GTEST_SKIP() << "no SoundFont at " << kSoundFontPath;
    const test::TempFolder folder("kavlin_scores_");
    std::ofstream(folder.file("mus_small.score")) << kSmall;
    score_set_folder(folder.path());
    SoundInfo small{900, "mus_small", "music", 8, 1};
    std::string error;
    // The first opening also reads the synthesiser's library; the second reads a whole load.
    ASSERT_NE(ScorePlayer::open(kSoundFontPath, error), nullptr) << error;
    const long long before_load = bytes_read();
    ASSERT_NE(ScorePlayer::open(kSoundFontPath, error), nullptr) << error;
    const long long load = bytes_read() - before_load;
    bool read_part = false;
    for (int wait_ms : {0, 1, 5, 10, 20, 40}) {
        const long long before = bytes_read();
        auto renderer = std::make_unique<MusicRenderer>(kSoundFontPath);
        std::shared_ptr<MusicStream> stream = renderer->play(small, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        const auto quit = std::chrono::steady_clock::now();
        renderer.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - quit, std::chrono::milliseconds(30))
            << "after " << wait_ms << " ms";
        const auto give_up = quit + std::chrono::seconds(30);
        while (stream.use_count() > 1 && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(stream.use_count(), 1) << "after " << wait_ms << " ms";
        EXPECT_LE(stream->written.load(), MusicStream::kRing);
        EXPECT_FALSE(stream->failed);
        const long long read = bytes_read() - before;
        read_part = read_part || (read > 4096 && read < load / 2);
    }
    if (before_load >= 0) {
        EXPECT_TRUE(read_part) << "a whole load reads " << load << " bytes";
    }
    debug_log_clear();
    score_set_folder("");
}

} // namespace
} // namespace kv
