// Checks the animation tables in data/animations/ and the reader that loads them.
#include "animation/anim_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kavlin_data_dir.h"
#include <unistd.h>

namespace kv {
namespace {

// KAVLIN_DATA_DIR must be a string literal naming the data folder. The tests that check the
// shipped animations start from this path, while the AnimFileTest cases write their own files
// elsewhere.
const std::string data_dir = std::string(KAVLIN_DATA_DIR) + "/animations";

// The function-local static loads the folder on the first call and shares the one const table
// among the tests, so no test can alter what another sees. Load errors do not stop anything here:
// they stay in the table's errors list, which GameTablesLoadWithoutErrors reports.
const AnimationTable& game_table() {
    static const AnimationTable table = load_animation_folder(data_dir);
    return table;
}

// A part written as in the .anim files, so expected rows read like the data.
std::string part_text(const Animation& a, const AnimPart& p) {
    // Builds the text field by field in the order sheet letter, subimage, argument, offset, mirror
    // marks, shield mark. Tests compare the result as a plain string, so this order must match the
    // data's notation. For example, hero sheet, subimage 12, offset -3 and 4, negative kx gives
    // "H12(-3,4)m". A part on neither named sheet gets no letter.
    std::ostringstream o;
    if (p.sheet == AnimSheet::hero) o << 'H';
    if (p.sheet == AnimSheet::mosquito) o << 'M';
    o << p.subimage;
    // The part carries just a flag, while the argument's number is held by the animation, which is
    // why both are passed in. Subimage 0 with the flag set and subimage_argument 9 is written
    // "0+a9".
    if (p.flags & anim_part_subimage_arg) o << "+a" << a.subimage_argument;
    o << '(' << p.dx << ',' << p.dy << ')';
    // Just the signs of kx and ky reach the text, so two parts differing in the size of a scale
    // would read the same. A test that cares about the exact value must compare the field itself.
    if (p.kx < 0) o << 'm';
    if (p.ky < 0) o << 'v';
    if (p.flags & anim_part_shield_only) o << "?shield";
    return o.str();
}

// Joins the parts in stored order with single spaces and no space at either end, so a changed
// order shows up as a difference. A frame without parts gives an empty string.
std::string frame_text(const Animation& a, long long f) {
    std::string out;
    for (const AnimPart& p : a.frame_parts(f))
        out += (out.empty() ? "" : " ") + part_text(a, p);
    return out;
}

// ADD_FAILURE records a failure and carries on, so one run lists every load error before the count
// is compared.
TEST(AnimData, GameTablesLoadWithoutErrors) {
    const AnimationTable& t = game_table();
    for (const std::string& e : t.errors)
        ADD_FAILURE() << e;
    EXPECT_EQ(t.by_name.size(), 507u);
}

// Compares the data with expected_counts.tsv in both directions and with fixed totals, so a change
// to the animations needs the file and the totals here updated together.
TEST(AnimData, TotalsAndEveryCatalogueHaveTheirSizes) {
    struct Size {
        int anims = 0, frames = 0, parts = 0;
    };
    // The zero defaults in Size matter: operator[] on these maps creates a missing catalogue's
    // entry, and its counts must start from nothing.
    std::map<std::string, Size> want, got;
    std::ifstream in(data_dir + "/expected_counts.tsv");
    ASSERT_TRUE(in) << "expected_counts.tsv missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string cat;
        Size s;
        // A row needs a name and three whole numbers separated by white space. A shorter or
        // garbled row ends the test at once and prints the line, instead of storing half-read
        // sizes.
        ASSERT_TRUE(row >> cat >> s.anims >> s.frames >> s.parts) << line;
        want[cat] = s;
    }
    Size total;
    for (const auto& [name, a] : game_table().by_name) {
        Size& s = got[a.catalogue];
        ++s.anims;
        // frame_entries counts the frames that are listed, not the highest frame number: a file
        // giving frames 0 and 2 counts 2. An animation without numbered frames, such as
        // anim_rope_stub, adds 0 here but still adds its parts below.
        s.frames += a.frame_entries();
        s.parts += static_cast<int>(a.parts.size());
        total.anims += 1;
        total.frames += a.frame_entries();
        total.parts += static_cast<int>(a.parts.size());
    }
    EXPECT_EQ(total.anims, 507);
    EXPECT_EQ(total.frames, 14551);
    EXPECT_EQ(total.parts, 100581);
    // Guards against a shortened counts file, since the loop below checks just the catalogues that
    // were read from it.
    EXPECT_EQ(want.size(), 50u);
    for (const auto& [cat, w] : want) {
        // A catalogue that is expected but absent from the data is inserted here with zeros, so it
        // fails the comparisons by name. The insertion cannot upset the last loop, because every
        // name added this way is in want.
        const Size& g = got[cat];
        EXPECT_EQ(g.anims, w.anims) << cat;
        EXPECT_EQ(g.frames, w.frames) << cat;
        EXPECT_EQ(g.parts, w.parts) << cat;
    }
    // The other direction: a catalogue present in the data but not in the counts file would
    // otherwise be caught by the totals alone, without its name.
    for (const auto& [cat, g] : got)
        EXPECT_TRUE(want.count(cat)) << "unexpected catalogue " << cat;
}

// Rows given in full for the game's animations, checked part for part.
TEST(AnimData, RowsGivenInFullAreInTheData) {
    // The parts text uses the notation of frame_text, so spacing, part order and the trailing
    // marks all have to match exactly.
    struct Row {
        const char* anim;
        long long frame;
        const char* parts;
    };
    // Long rows are split into adjacent string literals, which the language joins without adding
    // anything. Each piece but the last therefore ends in a space; without it two parts would run
    // together and the comparison would fail.
    const Row rows[] = {
        {"anim_player_run", 0,
         "87(17,-38) 63(16,-20) 3(-7,-40) 22(5,-53) 49(-9,-66) 69(-31,-19) 91(-20,-36)"},
        {"anim_player_run", 30,
         "87(17,-40) 71(-32,-13) 3(-6,-39) 22(5,-52) 49(-9,-65) 63(18,-23) 91(-19,-36)"},
        {"anim_player_tofall", 9,
         "102(-1,-50) 75(7,-10) 13(-19,-36) 25(-14,-48) 49(-29,-60) 72(-10,-11) 108(-29,-47)"},
        {"anim_player_jump_run", 6,
         "86(-7,-18) 69(-5,-17) 14(-7,-31) 22(6,-47) 50(-1,-53) 62(-23,-3) 90(-15,-18)"},
        {"anim_player_idle", 0,
         "86(-2,-19) 65(-6,-9) 2(-10,-36) 23(-3,-52) 45(-7,-61) 81(-14,-7) 90(-15,-18)"},
        {"anim_player_idle", 2,
         "86(-1,-19) 65(-6,-9) 2(-10,-38) 23(-3,-54) 45(-7,-63) 81(-14,-7) 90(-13,-19)"},
        {"anim_player_idle", 9,
         "86(-3,-19) 65(-6,-9) 2(-10,-34) 23(-3,-50) 45(-7,-59) 81(-14,-7) 90(-17,-18)"},
        {"anim_player_walk", 0,
         "88(-4,-19) 66(0,-17) 6(-8,-36) 23(-2,-53) 46(-5,-62) 90(-6,-18) 61(-14,-8)"},
        {"anim_player_walk", 16,
         "86(0,-25) 65(-13,-8) 2(-8,-40) 23(-2,-56) 46(-5,-65) 90(-9,-23) 63(-3,-16)"},
        {"anim_player_fist_start", 0,
         "103(8,-22) 65(-1,-9) 18(-6,-34) 34(3,-50) 45(1,-58) 98(-14,-23) 62(-15,-12)"},
        {"anim_player_deathfall", 12,
         "111(11,-41) 75(-18,-5) 13(-19,-36) 29(-16,-52) 49(-31,-65) 63(10,-15) 112(-32,-46)"},
        {"anim_gnatrix_cry", 0,
         "27(28,29) 27(66,29)m 33(33,22)m 46(61,27)m 62(35,15)m 7(49,20)m 42(43,27)m 63(55,15)m "
         "67(28,21)m 67(39,23)m 31(70,28)m"},
        {"anim_gnatrix_cry", 20,
         "27(14,28) 27(51,28)m 50(39,17)m 60(31,9)m 4(36,-2)m 39(34,22)m 59(49,9)m 30(39,24)m "
         "30(11,24) 77(50,19) 78(6,10)m"},
        {"anim_gnatrix_cry", 131,
         "27(15,26) 27(51,25)m 33(23,18)m 50(38,9)m 55(29,-8)m 4(36,-14)m 38(32,2)m 55(47,-7)m "
         "67(37,2)m 67(18,1)m 81(44,7)"},
        {"anim_prickly", 0, "0+a9(-16,-18) 5(-13,-7)"},
        {"anim_prickly", 22, "0+a9(-16,-18)"},
        {"anim_rope_stub", 0, "2(-12,0) 1(-13,16) 10(-19,38)"},
        {"anim_stonepile", 0,
         "5(-45,-38) 4(-23,-80) 3(-6,-103) 2(-6,-115) 1(-13,-148) 3(18,-170)m 0(-25,-234)"},
        {"anim_player_climb_up", 0,
         "125(-14,-47) 84(-9,-19) 21(-11,-40) 40(-12,-56) 55(-18,-65) 77(1,-18) 124(4,-69)"},
        {"anim_player_climb_down", 0,
         "125(-11,-48) 84(-9,-18) 21(-11,-40) 40(-12,-56) 55(-18,-65) 77(1,-17) 124(8,-67)"},
        {"anim_kavgnat_idle", 0,
         "M33(2,11) H103(-8,-10) H64(-12,8) M28(-36,4) M49(-26,4) M28(-40,6) M1(-41,-13) "
         "H3(-24,-20) H45(-17,-40) H23(-14,-32) H60(-25,12) H110(-31,0) M63(-8,-8) M67(8,3) "
         "M41(-4,5) M55(-21,-6) M67(-7,5) M31(-24,20)"},
        {"anim_hoplite_walk", 0,
         "9(13,-40) 12(-4,-9) 0(-14,-52) 1(-6,-77) 12(4,-9)m 2(-59,-34) 7(-34,-29) 22(-71,-10) "
         "28(9,-52)?shield"},
        {"anim_butterfly1", 103, "5(85,-67)m"},
        {"anim_butterfly3", 22, "2(17,14)"},
        {"anim_mushroomjun1", 92, "7(-19,-10) 7(-18,-18) 7(-16,-26) 7(-14,-34)"},
        {"anim_moth_kick", 4,
         "25(21,-54)m 18(61,11) 11(-7,-50) 25(-25,-53) 22(-18,-25) 6(-16,-83)"},
        {"anim_moth_headbutt", 11, "14(3,-7) 8(-26,-21) 26(-33,-32) 20(-13,-6) 5(-17,-35)"},
        {"anim_redboss_smash_right1", 0,
         "0(-17,-168) 3(-40,-99) 6(15,-22) 6(-13,-22)m 13(61,-164) 13(57,-154) 13(54,-145) "
         "9(46,-139) 13(45,-115) 12(58,-222) 13(-67,-163) 13(-65,-153) 13(-62,-143) 9(-42,-136)m "
         "13(-53,-112) 12(-93,-225)"},
        {"anim_redboss_smash_left1", 20,
         "2(-18,-155) 5(-40,-82) 6(15,-22) 6(-13,-22)m 13(-56,-77) 11(-47,-83)m 13(-78,-64) "
         "13(-85,-59) 13(-92,-53) 13(56,-145) 12(-151,-59) 13(54,-135) 13(51,-125) 9(44,-118) "
         "13(42,-94) 12(36,-207)"},
        {"anim_bouldrek_jump", 8,
         "16(4,-34) 44(-5,-32) 39(-22,-49) 33(-32,-77) 11(-26,-118) 2(-9,-101) 16(-34,-30) "
         "23(-60,-50)"},
        {"anim_bouldrek_whistle", 31,
         "17(-2,-24) 47(-14,-44) 42(-35,-76) 11(-40,-150) 0(-26,-138) 17(-39,-19) 37(-49,-115) "
         "21(-64,-70) 27(65,-131)m"},
        {"anim_caveshroom_yellow2", 16, "13(8,-31) 16(2,-27) 10(-5,-37)"},
        {"anim_quilbo1", 116,
         "32(-12,-13) 33(-13,-6) 2(3,-30)m 21(-20,-49) 22(-8,-50) 34(-24,-41) 10(-1,-21)m "
         "34(8,-41)m"},
        {"anim_kragg_die", 52,
         "41(-32,-13) 40(25,-14) 20(-88,-53) 16(-78,-28) 12(5,-42)m 0(-24,-80) 38(15,-11) "
         "47(65,-65) 44(65,-52) 24(-99,-75) 31(-95,-92) 28(-82,-101) 31(-70,-112) 31(-52,-117) "
         "32(-36,-123) 33(-18,-112)"},
        {"anim_kragg_tailattack", 21,
         "53(-7,104) 29(-1,78) 28(0,48) 28(-1,21) 28(-2,-5) 23(-5,-35)"},
        {"anim_kragg_wakeup", 106,
         "41(-5,-13) 21(-49,-42) 15(-26,-42) 10(6,-45) 41(-19,-8) 40(7,-10) 49(31,-18) 7(52,-80) "
         "45(26,-14) 20(-63,-32) 27(-64,-10) 25(-52,3) 26(-37,4) 27(-24,4) 32(-7,-2) 33(13,10)"},
        {"anim_kragg_walkback", 43,
         "41(-2,-12) 20(-71,-63) 18(-54,-57) 10(-14,-57) 2(19,-97) 39(-64,-18) 40(29,-7) "
         "47(52,-36) 46(50,-25) 23(-77,-86) 28(-78,-106) 29(-71,-124) 30(-58,-136) 31(-40,-141) "
         "36(-22,-138)"},
        {"anim_fennora_wakeup", 39,
         "0(-35,-76) 1(-13,-47) 7(-31,-36) 5(-13,-37) 9(12,-18) 8(-22,-12) 13(-37,-32) 13(32,-38)m "
         "16(-19,-83) 17(-20,-88) 18(-22,-96) 20(-3,-81) 19(28,-55) 19(-18,-83) 19(2,-77) "
         "19(29,-62) 20(26,-67) 27(-17,-85) 19(27,-49)"},
        {"anim_intromagician1", 210,
         "8(20,-11) 7(-43,-11) 18(-41,-84) 0(63,-86) 13(-17,-74) 19(-30,-143) 32(-124,-153)"},
    };
    for (const Row& r : rows) {
        const Animation* a = game_table().find(r.anim);
        // The pointer is dereferenced on the next line, so a missing animation has to end the test
        // here, naming itself.
        ASSERT_NE(a, nullptr) << r.anim;
        EXPECT_EQ(frame_text(*a, r.frame), r.parts) << r.anim << " frame " << r.frame;
    }
}

// The walk's seven slots keep within the ranges the hero's look is drawn to: arms and legs
// swing across the anchor, body, head and face bob, the head and face further than the body.
TEST(AnimData, TheWalksSlotsSpanTheirRanges) {
    // Lowest and highest offsets, both ends included. The same type holds the wanted spans and the
    // measured ones.
    struct Range {
        int dx_lo, dx_hi, dy_lo, dy_hi;
    };
    // The ends are compared for equality, so the walk must reach each limit as well as stay inside
    // it. Slot 1 may go no lower than -19, for instance, and frame 0 draws it at (-4,-19), which
    // touches that limit.
    const Range want[7] = {{-22, 13, -27, -19}, {-24, 10, -19, -8}, {-11, -7, -40, -35},
                           {-2, 0, -56, -48},   {-7, -4, -65, -58}, {-22, 13, -28, -18},
                           {-25, 9, -16, -8}};
    const Animation* walk = game_table().find("anim_player_walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->frame_entries(), 32);
    Range got[7];
    // Each span starts inside out, with the low ends at 1000 and the high ends at -1000, so the
    // first frame replaces all four values. This works as long as the offsets lie between those
    // two numbers.
    for (Range& r : got)
        r = {1000, -1000, 1000, -1000};
    for (long long f = 0; f < 32; ++f) {
        auto parts = walk->frame_parts(f);
        // Both the indexing below and the meaning of a slot depend on the walk having the same
        // seven parts in every frame.
        ASSERT_EQ(parts.size(), 7u) << f;
        for (size_t k = 0; k < 7; ++k) {
            // std::min and std::max need both arguments to have one type. Naming int converts dx
            // and dy to the type of the range fields.
            got[k].dx_lo = std::min<int>(got[k].dx_lo, parts[k].dx);
            got[k].dx_hi = std::max<int>(got[k].dx_hi, parts[k].dx);
            got[k].dy_lo = std::min<int>(got[k].dy_lo, parts[k].dy);
            got[k].dy_hi = std::max<int>(got[k].dy_hi, parts[k].dy);
        }
    }
    for (size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(testing::Message() << "slot " << k + 1);
        EXPECT_EQ(got[k].dx_lo, want[k].dx_lo);
        EXPECT_EQ(got[k].dx_hi, want[k].dx_hi);
        EXPECT_EQ(got[k].dy_lo, want[k].dy_lo);
        EXPECT_EQ(got[k].dy_hi, want[k].dy_hi);
    }
}

// The pirate mama's shot moves as one figure between its given frames: her hair keeps to her head
// while she aims, her feet stand still, the way back retraces the raise and ends in her stance,
// and her boot and pistol hand are mirrored wherever those pictures are.
TEST(AnimData, ThePirateMamasShotMovesAsOne) {
    const Animation* shot = game_table().find("anim_piratemama_shoot");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->frame_entries(), 73);
    // Slots count from 1, so slot 4 is element 3, and the slot must lie within the frame's parts.
    // The part is returned by value, so it stays usable after the result of frame_parts is gone.
    auto part = [&](long long f, size_t slot) { return shot->frame_parts(f)[slot - 1]; };
    auto at = [&](long long f, size_t slot) {
        return std::pair<int, int>{part(f, slot).dx, part(f, slot).dy};
    };
    for (long long f = 0; f < 73; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        // Slot 5 must sit exactly 25 to the left of slot 4 and 5 below it, since dy grows
        // downwards. With slot 4 at (10,-60), slot 5 belongs at (-15,-55). The two spans leave out
        // the frames where this fixed distance is not demanded.
        if ((f >= 6 && f <= 34) || (f >= 49 && f <= 57)) {
            EXPECT_EQ(at(f, 5), std::pair(at(f, 4).first - 25, at(f, 4).second + 5));
        }
        // Slot 1 has two resting places, one for frames 5 to 34 and another, 5 further right, for
        // frames 50 to 58. Slot 2 comes to rest later, at frame 12.
        if (f >= 5 && f <= 34) {
            EXPECT_EQ(at(f, 1), std::pair(-7, -17));
        }
        if (f >= 50 && f <= 58) {
            EXPECT_EQ(at(f, 1), std::pair(-2, -17));
        }
        if (f >= 12 && f <= 34) {
            EXPECT_EQ(at(f, 2), std::pair(-25, -15));
        }
        // From frame 67 on, slots 1 and 2 are back exactly where frame 0 has them, so the end of
        // the shot meets its start.
        if (f >= 67) {
            EXPECT_EQ(at(f, 1), at(0, 1));
            EXPECT_EQ(at(f, 2), at(0, 2));
        }
        for (size_t k = 1; k <= shot->frame_parts(f).size(); ++k) {
            const int sub = part(f, k).subimage;
            // The mirror belongs to particular pictures in particular slots: 34 or 35 in slot 2,
            // and 24 in slot 7. Everything else must have kx equal to 1, which rules out a stray
            // mirror and any other scale too.
            const bool mirrored = (k == 2 && (sub == 34 || sub == 35)) || (k == 7 && sub == 24);
            EXPECT_EQ(part(f, k).kx, mirrored ? -1 : 1) << "slot " << k;
        }
        if (f >= 50 && f <= 62)
            for (size_t k = 1; k <= shot->frame_parts(f).size(); ++k) {
                // Frames 50 to 62 are paired backwards with 13 to 1: frame 50 with 13, frame 62
                // with 1. Changing a frame in the raise therefore also affects what its partner on
                // the way back must look like.
                const long long partner = 63 - f;
                if (k == 6 && f == 62) continue; // her arm hangs lower as she lowers the pistol
                EXPECT_EQ(part(f, k).subimage, part(partner, k).subimage) << "slot " << k;
                // The way back need not match to the pixel. Slot 1 shows why the limit is 5: it
                // rests at dx -2 in frame 50 and at -7 in frame 13, a difference of exactly 5.
                EXPECT_LE(std::abs(part(f, k).dx - part(partner, k).dx), 5) << "slot " << k;
                EXPECT_LE(std::abs(part(f, k).dy - part(partner, k).dy), 5) << "slot " << k;
            }
        // Starting at f + 1 compares each pair of frames once. The two named pairs must be
        // identical and every other pair must differ, so the test catches both an unwanted pause
        // and a lost one.
        for (long long g = f + 1; g < 73; ++g) {
            const bool same = (f == 31 && g == 32) || (f == 33 && g == 34);
            EXPECT_EQ(frame_text(*shot, f) == frame_text(*shot, g), same) << "and frame " << g;
        }
    }
}

// The hero's win on his mosquito: while he flips up into his handstand the mosquito under him
// keeps its body, head and legs, each on its way from where the first given frame draws it to
// where frame 14 does (its thorax and the wing that flaps, which change pictures, aside).
TEST(AnimData, TheMosquitoStaysWholeUnderTheHerosWin) {
    const Animation* win = game_table().find("anim_kavgnat_win");
    ASSERT_NE(win, nullptr);
    // Keeps the mosquito's parts with subimages above 2, in drawing-list order. This filter and
    // the later loop's start at part 1 together leave out the pieces whose pictures change, so the
    // rest can be matched by position.
    auto mosquito = [&](long long f) {
        std::vector<AnimPart> parts;
        for (const AnimPart& p : win->frame_parts(f))
            if (p.sheet == AnimSheet::mosquito && p.subimage > 2) parts.push_back(p);
        return parts;
    };
    // These two frames are the end points that every other frame is measured against. Equal sizes
    // are required because the checks below use one index for both lists.
    const std::vector<AnimPart> from = mosquito(0), to = mosquito(14);
    ASSERT_EQ(from.size(), 10u);
    ASSERT_EQ(to.size(), from.size());
    // Accepts either direction of travel and leaves one pixel of slack at each end. Moving from 10
    // to 4, any value from 3 to 11 passes.
    auto between = [](int v, int a, int b) {
        return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1;
    };
    for (long long f = 1; f < static_cast<long long>(win->present.size()); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const std::vector<AnimPart> parts = mosquito(f);
        ASSERT_EQ(parts.size(), from.size());
        // Part 0 is skipped because its picture may change. The others must keep the picture of
        // frame 0, which also shows that the same index still means the same piece.
        for (size_t k = 1; k < parts.size(); ++k) {
            EXPECT_EQ(parts[k].subimage, from[k].subimage) << "part " << k;
            EXPECT_TRUE(between(parts[k].dx, from[k].dx, to[k].dx)) << "part " << k;
            EXPECT_TRUE(between(parts[k].dy, from[k].dy, to[k].dy)) << "part " << k;
        }
    }
}

// Junglor's climb out of his bush, whose frames between the given ones are our own: his bush
// stays put, his feet stay planted once he has landed, and he pauses only where the animation
// holds a picture.
TEST(AnimData, JunglorClimbsOutOfHisBushHoldingOnlyWhereTheAnimationPauses) {
    const Animation* out = game_table().find("anim_junglor_out");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->present.size(), 89u);
    EXPECT_EQ(frame_text(*out, 0), "10(-2,-30) 8(0,-34) 4(-8,-44) 0(-17,-33)");
    EXPECT_EQ(frame_text(*out, 88), "0(-17,-33) 14(35,-33) 10(3,-31) 3(3,-56) 15(-20,-6) "
                                    "15(38,-7)m 12(-12,-19) 24(35,-46)");
    // A frame is listed when it looks the same as the one before it, so a pause begins one frame
    // earlier than its first entry: 26 to 29 means that frames 25 to 29 show one picture. The list
    // gives four pauses in all.
    const std::vector<long long> held = {26, 27, 28, 29, 33, 42, 43, 44, 45, 75, 76, 77};
    for (long long f = 0; f < 89; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        // The added spaces let a part be searched for with a space on both sides, even when it is
        // first or last. Without them a search for "0(-17,-33)" would also match the tail of
        // "10(-17,-33)".
        const std::string text = " " + frame_text(*out, f) + " ";
        EXPECT_NE(text.find(" 0(-17,-33) "), std::string::npos);
        if (f >= 14) {
            EXPECT_NE(text.find(" 15(-20,-6) "), std::string::npos);
            EXPECT_NE(text.find(" 15(38,-7)m "), std::string::npos);
        }
        // Frame 0 has nothing before it to compare with. From frame 1 on the check works both
        // ways: listed frames must repeat and unlisted ones must change.
        if (f > 0) {
            EXPECT_EQ(frame_text(*out, f) == frame_text(*out, f - 1),
                      std::find(held.begin(), held.end(), f) != held.end());
        }
    }
}

TEST(AnimData, FormsSourcesAndVariantsAreRecorded) {
    const AnimationTable& t = game_table();
    // Both groups of counts below add up to 507, the size of the whole table, so an animation
    // given the wrong form or source disturbs two numbers. Adding an animation means raising one
    // count in each group.
    std::map<AnimForm, int> forms;
    std::map<AnimFrameSource, int> sources;
    for (const auto& [name, a] : t.by_name) {
        ++forms[a.form];
        ++sources[a.source];
    }
    EXPECT_EQ(forms[AnimForm::generic], 448);
    EXPECT_EQ(forms[AnimForm::hero], 34);
    EXPECT_EQ(forms[AnimForm::positioned], 11);
    EXPECT_EQ(forms[AnimForm::ring], 1);
    EXPECT_EQ(forms[AnimForm::ride], 4);
    EXPECT_EQ(forms[AnimForm::villain], 9);
    EXPECT_EQ(sources[AnimFrameSource::image_index], 462);
    EXPECT_EQ(sources[AnimFrameSource::frame], 34);
    EXPECT_EQ(sources[AnimFrameSource::photoframe], 2);
    EXPECT_EQ(sources[AnimFrameSource::frame2], 1);
    EXPECT_EQ(sources[AnimFrameSource::argument], 2);
    EXPECT_EQ(sources[AnimFrameSource::pose], 6);

    EXPECT_EQ(t.find("anim_player_climb_down")->extra_y, 5);
    EXPECT_EQ(t.find("anim_player_climb_up")->extra_y, 2);
    EXPECT_EQ(t.find("anim_player_duck_start")->extra_y, 3);
    EXPECT_EQ(t.find("anim_player_duck_stop")->extra_y, 3);

    // Two separate argument numbers are in play: frame_argument, which goes with the argument
    // source, and subimage_argument, the 9 written as "+a9" in this animation's parts.
    const Animation* prickly = t.find("anim_prickly");
    EXPECT_EQ(prickly->frame_argument, 8);
    EXPECT_EQ(prickly->subimage_argument, 9);
    EXPECT_EQ(t.find("anim_prickly_big")->frame_argument, 8);

    // The hoplites' front part needs the shield, in every frame.
    for (const char* name : {"anim_hoplite_idle", "anim_hoplite_turn", "anim_hoplite_walk"}) {
        const Animation* a = t.find(name);
        for (long long f = 0; f < static_cast<long long>(a->present.size()); ++f) {
            auto parts = a->frame_parts(f);
            // An empty frame would pass the loop below without checking anything, so it is refused
            // first.
            ASSERT_FALSE(parts.empty()) << name << " " << f;
            // The flag must be set on the last part and clear on all earlier ones. With nine
            // parts, i + 1 equals the size just at i = 8.
            for (size_t i = 0; i < parts.size(); ++i)
                EXPECT_EQ((parts[i].flags & anim_part_shield_only) != 0, i + 1 == parts.size())
                    << name << " frame " << f << " part " << i;
        }
    }
    // The ride form mixes the two sheets within one frame.
    int hero = 0, mosquito = 0;
    // The conditional picks one of the two counters itself, not a copy, so the increment lands on
    // the chosen variable. Frame 0 has 18 parts, 7 from the hero's sheet and 11 from the
    // mosquito's.
    for (const AnimPart& p : t.find("anim_kavgnat_idle")->frame_parts(0))
        (p.sheet == AnimSheet::hero ? hero : mosquito)++;
    EXPECT_EQ(hero, 7);
    EXPECT_EQ(mosquito, 11);
}

// Separates three cases that could be confused: a frame that is left out, a frame that is listed
// with no parts, and an animation whose parts do not depend on the frame number.
TEST(AnimData, LeftOutAndEmptyFramesAndPoses) {
    const AnimationTable& t = game_table();
    const Animation* drown = t.find("anim_player_drown");
    // Frames 24 to 28 are the gap; 0 to 23 and 29 to 33 must be there.
    for (long long f = 0; f <= 33; ++f)
        EXPECT_EQ(drown->has_frame(f), f < 24 || f > 28) << f;
    EXPECT_FALSE(t.find("anim_notesparkle_cyan")->has_frame(5));
    EXPECT_TRUE(t.find("anim_notesparkle_cyan")->has_frame(4));
    EXPECT_FALSE(t.find("anim_notesparkle_green")->has_frame(8));
    EXPECT_FALSE(t.find("anim_notesparkle_yellow")->has_frame(3));

    const Animation* sparkle = t.find("anim_medallionsparkle");
    // These frames exist and draw nothing, which differs from a left-out frame, for which
    // has_frame is false. Testing frame_parts for emptiness is therefore no substitute for
    // has_frame.
    for (long long f : {10, 11}) {
        EXPECT_TRUE(sparkle->has_frame(f));
        EXPECT_TRUE(sparkle->frame_parts(f).empty());
    }
    EXPECT_FALSE(sparkle->frame_parts(9).empty());

    const Animation* idle = t.find("anim_player_idle");
    // Frame 13 is the last one. Numbers past the end or below zero give an empty list; they
    // neither wrap round nor stop at the nearest frame.
    EXPECT_EQ(idle->frame_parts(13).size(), 7u);
    EXPECT_TRUE(idle->frame_parts(14).empty());
    EXPECT_TRUE(idle->frame_parts(-1).empty());

    // With no numbered frames, the same three parts answer any number, including negative ones,
    // unlike the idle animation above.
    const Animation* stub = t.find("anim_rope_stub");
    EXPECT_EQ(stub->frame_entries(), 0);
    EXPECT_EQ(stub->frame_parts(-7).size(), 3u);
    EXPECT_EQ(stub->frame_parts(1000).size(), 3u);
}

// Checks each reversed animation frame by frame against the one it names, with the order turned
// round.
TEST(AnimData, ReversedAnimationsMatchTheirOriginals) {
    const AnimationTable& t = game_table();
    int reversed = 0;
    for (const auto& [name, a] : t.by_name) {
        if (a.reverse_of.empty()) continue;
        ++reversed;
        const Animation* of = t.find(a.reverse_of);
        ASSERT_NE(of, nullptr) << name;
        // The entries must fill 0 to reverse_last without a gap, so reverse_last is the last frame
        // number and not a count.
        EXPECT_EQ(a.frame_entries(), a.reverse_last + 1) << name;
        // Frame f must read like frame reverse_last - f of the original: with reverse_last 9,
        // frame 0 matches 9 and frame 9 matches 0.
        for (long long f = 0; f <= a.reverse_last; ++f)
            EXPECT_EQ(frame_text(a, f), frame_text(*of, a.reverse_last - f))
                << name << " frame " << f;
    }
    // Without this count the test would pass with nothing compared if the reader stopped filling
    // in reverse_of.
    EXPECT_EQ(reversed, 3);
}

// Gives each test a scratch folder for its own .anim file. GoogleTest builds a new fixture object
// for every test, and TearDown removes the folder, so no file is left for the next one.
class AnimFileTest : public ::testing::Test {
  protected:
    // Always writes sample.anim, so a second call within a test replaces the first text. The
    // file's name matters too, as the catalogue name "sample" is taken from it.
    std::string write(const std::string& text) {
        std::filesystem::create_directories(dir);
        std::string path = (dir / "sample.anim").string();
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before the path is handed back to be read.
        std::ofstream(path) << text;
        return path;
    }
    // remove_all accepts a folder that does not exist, which a test that never calls write relies
    // on.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("anim_data_test_" + std::to_string(::getpid()));
};

TEST_F(AnimFileTest, ReadsEveryFieldOfAPart) {
    // Frame 2 is listed with nothing after the colon and frame 1 is not listed at all, so the
    // checks below can tell an empty frame from a missing one.
    write("# sample\n"
          "anim anim_a\nform ride\nsource image_index\n"
          "frame 0*: H12(-3,4)m M7(10,-20)v\n"
          "frame 2:\n"
          "end\n"
          "anim anim_b\nform generic\nsource argument 8\n"
          "frame 0: 0+a9(-16,-18) 5(1,2)?shield\n"
          "end\n");
    AnimationTable t = load_animation_folder(dir.string());
    // The message after the assertion is evaluated just when it fails, so errors[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(t.errors.empty()) << t.errors[0];
    const Animation* a = t.find("anim_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->catalogue, "sample");
    EXPECT_EQ(a->form, AnimForm::ride);
    EXPECT_EQ(frame_text(*a, 0), "H12(-3,4)m M7(10,-20)v");
    EXPECT_TRUE(a->has_frame(2));
    EXPECT_FALSE(a->has_frame(1));
    EXPECT_EQ(a->frame_entries(), 2);
    const Animation* b = t.find("anim_b");
    EXPECT_EQ(b->source, AnimFrameSource::argument);
    EXPECT_EQ(b->frame_argument, 8);
    EXPECT_EQ(frame_text(*b, 0), "0+a9(-16,-18) 5(1,2)?shield");
}

TEST_F(AnimFileTest, MalformedLinesNameFileAndLineAndDropOnlyTheirAnimation) {
    // One faulty file: its text, the line number counted from 1 that the first error must give,
    // and a piece of the wording.
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"anim anim_x\nform generic\nsource image_index\nframe 0: 12(3,4\nend\n", 4, "bad offset"},
        {"anim anim_x\nform sideways\nsource image_index\nframe 0: 1(0,0)\nend\n", 2,
         "unknown form"},
        {"anim anim_x\nform generic\nsource image_index\nframe -1: 1(0,0)\nend\n", 4,
         "bad frame number"},
        {"anim anim_x\nform generic\nsource image_index\nframe 0: 1(0,0)\nframe 0: 2(0,0)\nend\n",
         1, "twice"},
        {"anim anim_x\nform generic\nsource image_index\nframe 0: H1(0,0)\nend\n", 1, "sheet"},
        {"anim anim_x\nform generic\nsource image_index\nframe 0: 1(0,0)\n", 5, "no 'end'"},
        {"anim anim_x\nform generic\nsource image_index\nframe 0: 1(99999,0)\nend\n", 4,
         "out of range"},
        {"anim anim_x\nform generic\nsource image_index\nwobble 3\nend\n", 4, "unknown line"},
    };
    for (const Case& c : cases) {
        // A good animation follows each faulty one, to show that reading picks up again
        // afterwards, even when the block before it was never closed.
        std::string path =
            write(std::string(c.text) +
                  "anim anim_ok\nform generic\nsource image_index\nframe 0: 1(2,3)\nend\n");
        AnimationTable t;
        load_animation_file(path, t);
        ASSERT_FALSE(t.errors.empty()) << c.text;
        const std::string& e = t.errors[0];
        EXPECT_EQ(e.rfind(path + ":" + std::to_string(c.line) + ":", 0), 0u) << e;
        EXPECT_NE(e.find(c.what), std::string::npos) << e;
        EXPECT_EQ(t.find("anim_x"), nullptr) << c.text;
        EXPECT_NE(t.find("anim_ok"), nullptr) << c.text;
    }
}

// The library and the whole-folder loader are two ways to the same data. Comparing them animation
// by animation keeps a change to one from going unnoticed in the other.
TEST(AnimData, TheLibraryReadsTheGameTablesAsTheWholeFolderIsRead) {
    AnimationLibrary library;
    for (const std::string& e : library.index(data_dir))
        ADD_FAILURE() << e;
    for (const auto& [name, whole] : game_table().by_name) {
        const Animation* a = library.find(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->catalogue, whole.catalogue) << name;
        EXPECT_EQ(a->form, whole.form) << name;
        EXPECT_EQ(a->source, whole.source) << name;
        EXPECT_EQ(a->first, whole.first) << name;
        // Equal present lists come first, because the loop below takes its frame numbers from the
        // whole reading and asks the library's animation for the same ones.
        EXPECT_EQ(a->present, whole.present) << name;
        for (long long f = 0; f < static_cast<long long>(whole.present.size()); ++f)
            EXPECT_EQ(frame_text(*a, f), frame_text(whole, f)) << name << " frame " << f;
    }
}

// As the orb widow's body drops from her raised pose (frame 44) to where she slumps (48), the
// frames between, our own, carry her head and her held-out leg down with it: each keeps to the
// body as it did in frame 44, and the body goes steadily down and back.
TEST(AnimData, TheOrbWidowsHeadAndLegGoDownWithHerBodyAsSheDies) {
    const Animation* die = game_table().find("anim_orbwidow_die");
    ASSERT_NE(die, nullptr);
    auto at = [&](long long f, size_t slot) { return die->frame_parts(f)[slot - 1]; };
    // Starts at 45 because each frame is compared with the one before it, and 44 is the reference
    // pose.
    for (long long f = 45; f <= 48; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        // Both comparisons are strict, so slot 4, the body, may not pause: each frame moves it
        // further left and further down, by no more than 10 downwards.
        EXPECT_LT(at(f, 4).dx, at(f - 1, 4).dx);
        EXPECT_GT(at(f, 4).dy, at(f - 1, 4).dy);
        EXPECT_LE(std::abs(at(f, 4).dy - at(f - 1, 4).dy), 10);
        if (f == 48) continue; // her head and leg turn to other pictures
        for (size_t slot : {1u, 3u}) {
            // Compares distances from the body, not places on the screen. If a slot is 20 right of
            // the body in frame 44 and 13 right of it now, the drift is 7, within the 12 allowed.
            // The vertical limit is tighter, at 4.
            EXPECT_LE(std::abs((at(f, slot).dx - at(f, 4).dx) - (at(44, slot).dx - at(44, 4).dx)),
                      12)
                << "slot " << slot;
            EXPECT_LE(std::abs((at(f, slot).dy - at(f, 4).dy) - (at(44, slot).dy - at(44, 4).dy)),
                      4)
                << "slot " << slot;
        }
    }
}

// The frames an image_index-paced animation numbers, as the index gives them before a block is
// read and after, agree with the whole reading for every animation of the game.
TEST(AnimData, TheLibraryTellsThePacedFramesWithoutReadingTheBlocks) {
    AnimationLibrary library;
    for (const std::string& e : library.index(data_dir))
        ADD_FAILURE() << e;
    // The order of the passes matters: find reads an animation's block into the library, so the
    // pass without reading must come first on this shared object.
    for (const bool read : {false, true}) {
        for (const auto& [name, whole] : game_table().by_name) {
            // Animations with another source must report 0 even when they have frames.
            const int want = whole.source == AnimFrameSource::image_index
                                 ? static_cast<int>(whole.present.size())
                                 : 0;
            if (read) {
                ASSERT_NE(library.find(name), nullptr) << name;
            }
            EXPECT_EQ(library.paced_frames(name), want) << name << (read ? ", read" : "");
        }
    }
    // An unknown name gives the same 0 as an animation that is not paced by image_index, so this
    // result cannot show whether a name exists.
    EXPECT_EQ(library.paced_frames("anim_none"), 0);
}

TEST_F(AnimFileTest, TheLibraryReadsAnAnimationWhenFirstAskedForAndLeavesOutAFaultyOne) {
    const std::string path =
        write("stray\n"
              "anim anim_a\nform generic\nsource image_index\nframe 0: 1(2,3)\nend\n"
              "anim anim_bad\nform generic\nsource image_index\nframe 0: 12(3,4\nend\n"
              "anim anim_a\nform generic\nsource image_index\nframe 0: 5(0,0)\nend\n"
              "anim\n");
    AnimationLibrary library;
    const std::vector<std::string> faults = library.index(dir.string());
    // The broken part in anim_bad is not among the three, because indexing does not read the parts
    // that closely. The order is fixed but is not line order: 12, 17, then 1.
    ASSERT_EQ(faults.size(), 3u);
    // Found while indexing: the name given twice, the nameless 'anim' line, the text before the
    // first animation.
    EXPECT_EQ(faults[0].rfind(path + ":12: animation anim_a: defined twice", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind(path + ":17: expected 'anim NAME'", 0), 0u) << faults[1];
    EXPECT_EQ(faults[2].rfind(path + ":1: 'stray' outside an animation", 0), 0u) << faults[2];
    const Animation* a = library.find("anim_a");
    ASSERT_NE(a, nullptr);
    // The first definition wins; the later one would have read "5(0,0)".
    EXPECT_EQ(frame_text(*a, 0), "1(2,3)");
    // Asking again returns the same object, so the block is not read into a new one each time.
    EXPECT_EQ(library.find("anim_a"), a);
    EXPECT_EQ(library.find("anim_bad"), nullptr); // its fault is logged as it is read
    EXPECT_EQ(library.find("anim_none"), nullptr);
}

// The subimages the hero's and the mosquito's sheets must hold: the hero's forms draw every part
// from the hero's sheet, the ride form each part from the sheet it names, the others from sheets
// their callers choose. The index tells them before any block is read and after.
TEST_F(AnimFileTest, TheLibraryTellsTheSubimagesTheHerosAndTheMosquitosSheetsMustHold) {
    // The ring animation names its form after its frame, so the index cannot sort parts by sheet
    // until it has seen the whole block. The 90 and 95 are larger than any hero picture and would
    // show at once if the generic or villain form were counted.
    write("anim anim_hero\nform hero\nframe 0: 3(0,0) 40(1,1)m\nframe 1*: 7+a2(0,0)\nend\n"
          "anim anim_ring\nsource frame\nframe 0: 41(0,0)\nform ring\nend\n"
          "anim anim_ride\nform ride\nframe 0: H12(0,0) M30(0,0) M29(0,0)\nend\n"
          "anim anim_pose\nform positioned\nsource pose\npose*: 44(0,0)\nend\n"
          "anim anim_other\nform generic\nframe 0: 90(0,0)\nend\n"
          "anim anim_villain\nform villain\nframe 0: 95(0,0)\nend\n");
    AnimationLibrary library;
    ASSERT_TRUE(library.index(dir.string()).empty());
    // The result is a count, one more than the highest subimage. For the hero's sheet that is 44
    // from the positioned form, giving 45; for the mosquito's it is M30, giving 31, although M29
    // comes after it.
    EXPECT_EQ(library.sheet_subimages(false), 45);
    EXPECT_EQ(library.sheet_subimages(true), 31);
    // Reads every block, so the two checks that follow show that the numbers neither change nor
    // get counted twice.
    for (const char* name :
         {"anim_hero", "anim_ring", "anim_ride", "anim_pose", "anim_other", "anim_villain"})
        ASSERT_NE(library.find(name), nullptr) << name;
    EXPECT_EQ(library.sheet_subimages(false), 45);
    EXPECT_EQ(library.sheet_subimages(true), 31);
}

// The subimages the sheet a figure's caller gives must hold for one animation: its parts not
// taken from the hero's sheet (in the ride form its mosquito's), before its block is read and
// after; an unknown name has none to tell.
TEST_F(AnimFileTest, TheLibraryTellsTheSubimagesAFiguresSheetMustHoldForEachAnimation) {
    write("anim anim_hero\nform hero\nframe 0: 3(0,0) 40(1,1)m\nframe 1*: 7+a2(0,0)\nend\n"
          "anim anim_ride\nform ride\nframe 0: H42(0,0) M30(0,0) M29(0,0)\nend\n"
          "anim anim_pose\nform positioned\nsource pose\npose*: 44(0,0)\nend\n"
          "anim anim_other\nform generic\nframe 0: 90(0,0)\nframe 3: 2(0,0)\nend\n");
    AnimationLibrary library;
    ASSERT_TRUE(library.index(dir.string()).empty());
    // Each need is the animation's highest counted subimage plus one: 40 gives 41, 44 gives 45,
    // and 90 gives 91 although a later frame uses just 2. In the ride form H42 is passed over and
    // M30 gives 31.
    const std::pair<const char*, int> needs[] = {
        {"anim_hero", 41}, {"anim_ride", 31}, {"anim_pose", 45}, {"anim_other", 91}};
    // The unread pass has to come first here too, since find changes what the library holds.
    for (bool read : {false, true})
        for (const auto& [name, need] : needs) {
            if (read) {
                ASSERT_NE(library.find(name), nullptr) << name;
            }
            EXPECT_EQ(library.figure_subimages(name), need) << name << (read ? ", read" : "");
        }
    // Here an unknown name is told apart with -1, unlike paced_frames, which answers 0.
    EXPECT_EQ(library.figure_subimages("anim_none"), -1);
}

TEST_F(AnimFileTest, MissingFolderIsReportedNotFatal) {
    // write is never called in this test, so neither the scratch folder nor the one below it
    // exists. The loader must return an empty table with one error naming the folder, and not
    // throw.
    AnimationTable t = load_animation_folder((dir / "nowhere").string());
    EXPECT_TRUE(t.by_name.empty());
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("nowhere"), std::string::npos);
}

} // namespace
} // namespace kv
