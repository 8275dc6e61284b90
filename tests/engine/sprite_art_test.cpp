// The placeholder pictures: a room makes an instance's pictures as it loads, but of a long
// animation of large frames only the one shown, all together once its start has run; the pictures
// of rooms left behind are freed down to a bound. (The part looks, with the game's part shapes
// and roles, are seen in tests/art/part_looks_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/same_image.h"
#include "common/temp_folder.h"
#include "engine/art/family_art.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_table.h"
#include "engine/drawing/draw.h"
#include "engine/input/input_script.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"

namespace kv {
namespace {

constexpr const char* kHeader =
    "first\tlast\tsub_first\tsub_last\tshape\twidth\theight\tdx\tdy\tcolour\trole\tfeatures\n";

class PlaceholderLooks : public ::testing::Test {
  protected:
    void TearDown() override {
        std::string error;
        write("");
        load_part_looks(path(), error);
        load_family_looks(folder_.file("missing.tsv"), error);
        sprite_clear_all();
        sprite_art_clear();
        sprite_art_make_ahead(true);
        draw_reset();
    }
    std::string path() const { return folder_.file("parts.tsv"); }
    void write(const std::string& rows) const { std::ofstream(path()) << kHeader << rows; }
    test::TempFolder folder_;
};

// Every frame of a short or small sheet is made at once; of an animation over kMadeAtOnce pixels
// only the frame the index names (its whole part, modulo the frames; 0 when not finite), the
// others on their first use, as the same pictures.
TEST_F(PlaceholderLooks, ALongLargeAnimationHasOnlyItsShownFrameMadeAtOnce) {
    auto sheet = [](int number, const char* kind, int frames, int side) {
        SpriteInfo s;
        s.number = number;
        s.kind = kind;
        s.frames = frames;
        s.width = s.height = side;
        sprite_add(s);
    };
    sheet(20, "animation state", 8, 32);   // 8,192 pixels
    sheet(21, "animation state", 40, 128); // 655,360 pixels
    sheet(22, "animation state", 40, 128);
    sheet(23, "part sheet", 40, 128); // drawn many frames a step: never held back
    sheet(24, "animation state", 40, 128);
    sprite_art_make_shown(20, 5.5f);
    sprite_art_make_shown(21, 43.9f);
    sprite_art_make_shown(22, std::nanf(""));
    sprite_art_make_shown(23, 2);
    sprite_art_make_shown(24, -1);
    auto made = [](int spr, int frames) {
        std::string which;
        for (int sub = 0; sub < frames; ++sub)
            which += sprite_frame_made(spr, sub) ? '#' : '.';
        return which;
    };
    EXPECT_EQ(made(20, 8), "########");
    EXPECT_EQ(made(21, 40), "...#" + std::string(36, '.'));
    EXPECT_EQ(made(22, 40), "#" + std::string(39, '.'));
    EXPECT_EQ(made(23, 40), std::string(40, '#'));
    EXPECT_EQ(made(24, 40), std::string(39, '.') + "#");
    // A frame made later is the picture making them all at once gives.
    const Image later = *sprite_frame_image(21, 7);
    sprite_art_clear();
    sprite_art_make(21);
    EXPECT_EQ(made(21, 40), std::string(40, '#'));
    const Image& at_once = *sprite_frame_image(21, 7);
    ASSERT_EQ(later.width(), at_once.width());
    EXPECT_TRUE(
        std::equal(later.row(0), later.row(0) + later.width() * later.height(), at_once.row(0)));
}

namespace {

void add_sheet(int number, const char* kind, int frames, int side) {
    SpriteInfo s;
    s.number = number;
    s.kind = kind;
    s.frames = frames;
    s.width = s.height = side;
    sprite_add(s);
}

bool same_pixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.row(0), a.row(0) + a.width() * a.height(), b.row(0));
}

} // namespace

// What a room asks for while it is entered is only gathered, then made at once (on several
// threads: these hold far more pixels than it takes to start them), each picture the same bytes
// as made on its own; a draw in the meantime makes what it draws at once.
TEST_F(PlaceholderLooks, ARoomsPicturesAreMadeTogetherOnceItsStartHasRun) {
    add_sheet(30, "part sheet", 12, 96);
    add_sheet(31, "sprite", 3, 40);
    add_sheet(32, "animation state", 40, 128);
    sprite_art_enter_room();
    sprite_art_make(30);
    sprite_art_make_frame(31, 4); // subimage 1
    sprite_art_make_frame(31, 1); // asked twice, made once
    sprite_art_make_shown(32, 2.5f);
    EXPECT_FALSE(sprite_frame_made(30, 0));
    EXPECT_FALSE(sprite_frame_made(31, 1));
    sprite_frame_image(31, 2);
    EXPECT_TRUE(sprite_frame_made(31, 2));
    sprite_art_make_room();
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(sprite_frame_made(30, sub)) << sub;
    EXPECT_TRUE(sprite_frame_made(31, 1));
    EXPECT_FALSE(sprite_frame_made(31, 0));
    EXPECT_TRUE(sprite_frame_made(32, 2));
    EXPECT_FALSE(sprite_frame_made(32, 3));
    std::vector<Image> together;
    for (int sub = 0; sub < 12; ++sub)
        together.push_back(*sprite_frame_image(30, sub));
    together.push_back(*sprite_frame_image(32, 2));
    sprite_art_clear();
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(same_pixels(together[static_cast<size_t>(sub)], *sprite_frame_image(30, sub)))
            << sub;
    EXPECT_TRUE(same_pixels(together.back(), *sprite_frame_image(32, 2)));
}

// What goes with a sprite's pictures is made with them, and what goes with that: a figure's pose
// asks for its part sheet, and the part sheet for its pose pictures, all made with the room. A
// loop of links set by mistake ends.
TEST_F(PlaceholderLooks, WhatGoesWithWhatGoesWithASpriteIsMadeWithIt) {
    add_sheet(40, "animation state", 6, 16);
    add_sheet(41, "part sheet", 5, 32);
    add_sheet(42, "part sheet", 3, 32);
    add_sheet(43, "sprite", 2, 16);
    sprite_art_make_with(40, 41);
    sprite_art_make_with(41, 42);
    sprite_art_make_with(43, 43);
    sprite_art_enter_room();
    sprite_art_make_shown(40, 0);
    sprite_art_make(43);
    sprite_art_make_room();
    for (int sub = 0; sub < 5; ++sub)
        EXPECT_TRUE(sprite_frame_made(41, sub)) << sub;
    for (int sub = 0; sub < 3; ++sub)
        EXPECT_TRUE(sprite_frame_made(42, sub)) << sub;
    EXPECT_TRUE(sprite_frame_made(43, 1));
    for (int spr : {40, 41, 43})
        sprite_art_make_with(spr, -1);
}

// The pictures made on use count from the first room's entry on: what the game's start makes
// before it is no play's. Run in a program of its own, in which no room was entered before.
TEST(PicturesOnUseDeathTest, NoneCountBeforeTheFirstRoomsEntry) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            add_sheet(74, "sprite", 1, 16);
            add_sheet(75, "sprite", 1, 16);
            sprite_frame_image(74, 0); // made on its use, before any entry
            const long before = sprite_art_on_use().made;
            sprite_art_enter_room();
            sprite_frame_image(75, 0);
            std::exit(before == 0 && sprite_art_on_use().made == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// What an entry asks for later play is left for after the room's first frame: the entry makes
// only the rest, and the first frame's draws of what it made leave the others be. A draw of a
// picture left so, before the picture threads are started on them, makes that picture alone at
// once from the queue, which counts as made on use; once started they make the rest, each the
// bytes it has when made alone, and what they made counts as none. The next entry ends what is
// left, and so does letting the pictures go.
TEST_F(PlaceholderLooks, PicturesForLaterPlayAreMadeAfterTheFirstFrame) {
    auto sheets = [] {
        add_sheet(70, "sprite", 2, 64);
        add_sheet(71, "part sheet", 12, 128);
        add_sheet(72, "sprite", 3, 40);
    };
    sheets();
    std::vector<Image> alone;
    for (int sub = 0; sub < 12; ++sub)
        alone.push_back(*sprite_frame_image(71, sub));
    for (int sub = 0; sub < 3; ++sub)
        alone.push_back(*sprite_frame_image(72, sub));
    sprite_art_clear();
    sheets();
    add_sheet(73, "sprite", 1, 16); // which nothing asks for
    const long on_use = sprite_art_on_use().made, unasked = sprite_art_on_use().unasked;
    sprite_art_enter_room();
    sprite_art_make(70);
    sprite_art_make_frame(72, 2);
    sprite_art_ask_later([] {
        sprite_art_make(71);
        sprite_art_make(72); // its frame 2 is the first frame's
    });
    sprite_art_make_room();
    EXPECT_EQ(sprite_art_later_count(), 14u);
    draw_frame_begin(0, 0, 64, 64);
    draw_sprite(70, 1, 10, 10);
    draw_sprite(72, 2, 10, 10);
    EXPECT_EQ(sprite_art_later_count(), 14u);
    draw_sprite(71, 5, 20, 20);
    draw_sprite(72, 0, 20, 20);
    EXPECT_EQ(sprite_art_later_count(), 12u);
    EXPECT_EQ(sprite_art_on_use().made, on_use + 2);
    EXPECT_EQ(sprite_art_on_use().unasked, unasked); // both were left, not unasked
    draw_sprite(73, 0, 30, 30);
    EXPECT_EQ(sprite_art_on_use().made, on_use + 3);
    EXPECT_EQ(sprite_art_on_use().unasked, unasked + 1);
    sprite_art_make_later();
    sprite_art_settle();
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(same_pixels(alone[static_cast<size_t>(sub)], *sprite_frame_image(71, sub)))
            << sub;
    for (int sub = 0; sub < 3; ++sub)
        EXPECT_TRUE(same_pixels(alone[static_cast<size_t>(12 + sub)], *sprite_frame_image(72, sub)))
            << sub;
    EXPECT_EQ(sprite_art_later_count(), 0u);
    EXPECT_EQ(sprite_art_on_use().made, on_use + 3);

    // A room left before the threads were started on what it left (passed through without a
    // step) keeps what was made of it and drops the rest.
    sprite_art_clear();
    sheets();
    sprite_art_enter_room();
    sprite_art_ask_later([] {
        sprite_art_make(71);
        sprite_art_make(72);
    });
    sprite_art_make_room();
    sprite_frame_image(72, 1);
    sprite_art_enter_room();
    sprite_art_make_room();
    EXPECT_TRUE(sprite_frame_made(72, 1));
    EXPECT_FALSE(sprite_frame_made(72, 0));
    EXPECT_FALSE(sprite_frame_made(71, 0));

    // Settling with no room after the entry (the game's end) waits for the picture threads on
    // what it left and puts all they made in place.
    sprite_art_clear();
    sheets();
    sprite_art_enter_room();
    sprite_art_ask_later([] { sprite_art_make(71); });
    sprite_art_make_room();
    sprite_art_make_later();
    sprite_art_settle();
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(sprite_frame_made(71, sub)) << sub;
}

// The next entry ends the entry in play: what the picture threads were started on for it is
// waited for and put in place. Settling, as forgetting the pictures does, ends the entry in play
// too: what is asked for after it is made at once.
TEST_F(PlaceholderLooks, TheNextEntryEndsTheEntryInPlay) {
    add_sheet(71, "part sheet", 12, 128);
    sprite_art_enter_room();
    sprite_art_ask_later([] { sprite_art_make(71); });
    sprite_art_make_room();
    sprite_art_make_later();
    sprite_art_enter_room();
    EXPECT_EQ(sprite_art_later_count(), 0u);
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(sprite_frame_made(71, sub)) << sub;
    sprite_art_clear();
    add_sheet(71, "part sheet", 12, 128);
    sprite_art_make(71);
    EXPECT_TRUE(sprite_frame_made(71, 11));
}

// Asks handed to a thread asking ahead gather what they are asked for, outside an entry as
// within one, choosing the frames as sprite_art_make and its kin do: every frame of a sprite and
// of what goes with it, one frame modulo the frames, and of a long animation the one shown.
TEST_F(PlaceholderLooks, HandedAsksGatherTheFramesTheFreeFunctionsWouldMake) {
    add_sheet(30, "part sheet", 3, 16);
    add_sheet(31, "sprite", 3, 16);
    add_sheet(32, "animation state", 40, 128);
    add_sheet(33, "sprite", 2, 16);
    sprite_art_make_with(31, 33);
    PictureAsks asks;
    asks.make(31);
    asks.make_frame(30, 7);
    asks.make_shown(32, 2.5f);
    using Frames = std::vector<std::pair<int, int>>;
    EXPECT_EQ(asks.first, (Frames{{31, 0}, {31, 1}, {31, 2}, {33, 0}, {33, 1}, {30, 1}, {32, 2}}));
    EXPECT_TRUE(asks.later.empty());
    EXPECT_FALSE(sprite_frame_made(31, 0));
    sprite_art_make_with(31, -1);
}

// A world let go ends the entry of its room in play, as the next entry would: what the room left
// for after its first frame is waited for or dropped, and none of it is left to a later world.
TEST_F(PlaceholderLooks, AWorldLetGoEndsTheEntryOfItsRoom) {
    add_sheet(71, "part sheet", 12, 128);
    {
        World w;
        InputScript script;
        std::string error;
        ASSERT_TRUE(connect_world(w, RunOptions{}, script, error)) << error;
        w.hooks.room_entering();
        sprite_art_ask_later([] { sprite_art_make(71); });
        w.hooks.room_loaded();
        EXPECT_EQ(sprite_art_later_count(), 12u);
    }
    EXPECT_EQ(sprite_art_later_count(), 0u);
}

// An ask for later play that throws ends there: what is asked after it is the first frame's.
TEST_F(PlaceholderLooks, AnAskForLaterPlayThatThrowsLeavesTheAsksAfterItAsTheyWere) {
    add_sheet(70, "sprite", 2, 64);
    sprite_art_enter_room();
    EXPECT_THROW(sprite_art_ask_later([] { throw std::runtime_error("no pictures"); }),
                 std::runtime_error);
    sprite_art_make(70);
    sprite_art_make_room();
    EXPECT_EQ(sprite_art_later_count(), 0u);
    EXPECT_TRUE(sprite_frame_made(70, 1));
}

// An ink prepared while a room is entered (the darkness's lights, in its room start) waits for the
// room's pictures: its picture is made with them rather than painted on use, and then holds the
// ink's copy. Outside an entry it is prepared at once.
TEST_F(PlaceholderLooks, AnInkPreparedInAnEntryWaitsForTheRoomsPictures) {
    add_sheet(33, "sprite", 2, 64);
    const long before = sprite_art_on_use().made;
    sprite_art_enter_room();
    sprite_art_make(33);
    draw_prepare_ink(33, 1, 0x4080FF, 1);
    EXPECT_FALSE(sprite_frame_made(33, 1));
    sprite_art_make_room();
    EXPECT_EQ(sprite_art_on_use().made, before);
    EXPECT_EQ(sprite_frame_image(33, 1)->inked_copies().size(), 1u);
    draw_prepare_ink(33, 0, 0x4080FF, 1);
    EXPECT_EQ(sprite_frame_image(33, 0)->inked_copies().size(), 1u);
}

// Pictures made aside while a room is entered are put in place when the room's pictures are
// made, beside those; outside an entry they are put in place at once.
TEST_F(PlaceholderLooks, PicturesMadeAsideArePutInPlaceWithTheRoomsPictures) {
    add_sheet(50, "sprite", 1, 64);
    add_sheet(51, "sprite", 1, 64);
    auto made = [](Rgba c) {
        return [c] {
            std::vector<std::vector<Image>> frames(1);
            frames[0].push_back(Image(64, 64, c));
            return frames;
        };
    };
    sprite_art_enter_room();
    sprite_art_make(50);
    sprite_art_make(51);
    sprite_art_make_aside({50}, made({9, 8, 7, 255}));
    EXPECT_FALSE(sprite_frame_made(50, 0));
    sprite_art_make_room();
    EXPECT_EQ(sprite_frame_image(50, 0)->at(10, 10), (Rgba{9, 8, 7, 255}));
    EXPECT_TRUE(sprite_frame_made(51, 0));
    sprite_art_make_aside({51}, made({1, 2, 3, 255}));
    EXPECT_EQ(sprite_frame_image(51, 0)->at(10, 10), (Rgba{1, 2, 3, 255}));
}

// The pictures gathered for a room are each made for their own sprite, whatever was asked before
// them: the frames of a sprite whose pictures are set from outside, or made aside, are left to
// those, and take no other sprite's place.
TEST_F(PlaceholderLooks, EachGatheredPictureIsMadeForItsOwnSprite) {
    for (int spr : {60, 61, 62, 63})
        add_sheet(spr, "sprite", 3, 32);
    sprite_set_frame_images(61, std::vector<Image>(3, Image(32, 32, Rgba{1, 2, 3, 255})));
    sprite_art_enter_room();
    sprite_art_make_frame(60, 0);
    sprite_art_make(61);
    sprite_art_make_frame(62, 0);
    sprite_art_make(63);
    sprite_art_make_aside({63}, [] {
        return std::vector<std::vector<Image>>(1, std::vector<Image>(3, Image(32, 32)));
    });
    sprite_art_make_room();
    for (int spr : {60, 62}) {
        std::string made;
        for (int sub = 0; sub < 3; ++sub)
            made += sprite_frame_made(spr, sub) ? '#' : '.';
        EXPECT_EQ(made, "#..") << spr;
    }
    for (int sub = 0; sub < 3; ++sub) {
        EXPECT_EQ(sprite_frame_image(61, sub)->at(5, 5), (Rgba{1, 2, 3, 255})) << sub;
        EXPECT_EQ(sprite_frame_image(63, sub)->at(5, 5), Rgba{}) << sub;
    }
}

// Pictures asked for before an entry are made beside the steps and put in place by the next
// entry, the same bytes as made there; one made on use meanwhile keeps its place, a sprite whose
// table entry changed in between is made anew, and a picture made already is not asked again.
// Nothing is asked for ahead while a room is being entered.
TEST_F(PlaceholderLooks, PicturesMadeBeforeAnEntryArePutInPlaceByIt) {
    add_sheet(30, "part sheet", 6, 96);
    add_sheet(31, "sprite", 3, 40);
    add_sheet(32, "sprite", 2, 40);
    std::vector<Image> expected;
    for (int sub = 0; sub < 6; ++sub)
        expected.push_back(*sprite_frame_image(30, sub));
    const Image shape = *sprite_frame_image(31, 1);
    sprite_art_clear();
    add_sheet(30, "part sheet", 6, 96);
    add_sheet(31, "sprite", 3, 40);
    add_sheet(32, "sprite", 2, 40);
    sprite_art_enter_room(); // the room in play, which asks for the next one's pictures
    sprite_art_make_room();
    sprite_frame_image(32, 0);
    sprite_art_make_before_entry([](PictureAsks& asks) {
        asks.make(30);
        asks.make_frame(31, 4); // subimage 1
        asks.make(32);
    });
    EXPECT_FALSE(sprite_frame_made(30, 0));
    const Image on_use = *sprite_frame_image(30, 2); // drawn meanwhile
    add_sheet(32, "sprite", 2, 48);                  // its pictures are now of another size
    sprite_art_enter_room();
    sprite_art_make_room();
    for (int sub = 0; sub < 6; ++sub) {
        ASSERT_TRUE(sprite_frame_made(30, sub)) << sub;
        EXPECT_TRUE(same_pixels(expected[static_cast<size_t>(sub)], *sprite_frame_image(30, sub)))
            << sub;
    }
    EXPECT_TRUE(same_pixels(on_use, *sprite_frame_image(30, 2)));
    EXPECT_TRUE(same_pixels(shape, *sprite_frame_image(31, 1)));
    EXPECT_FALSE(sprite_frame_made(31, 0));
    EXPECT_FALSE(sprite_frame_made(32, 1));
    EXPECT_EQ(sprite_frame_image(32, 1)->width(), 48);

    static bool asked = false;
    sprite_art_enter_room();
    sprite_art_make_before_entry([](PictureAsks&) { asked = true; });
    sprite_art_make_room();
    sprite_art_settle();
    EXPECT_FALSE(asked);
}

// The made pictures of sprites a room has not used are freed, those used least lately first,
// down to the bound; the room's own and pictures set from outside stay. A freed picture is made
// again, the same, on its next use.
TEST_F(PlaceholderLooks, PicturesOfRoomsLeftBehindAreFreedLeastLatelyUsedFirst) {
    constexpr size_t kSheet = 64 * 64 * 4; // the bytes of each sheet's one frame
    for (int spr : {40, 41, 42, 43})
        add_sheet(spr, "sprite", 1, 64);
    sprite_set_frame_images(43, {Image(64, 64, {1, 2, 3, 255})});
    auto room_using = [](int spr) {
        sprite_art_enter_room();
        sprite_art_make(spr);
        sprite_art_make_room();
    };
    room_using(40);
    const Image first = *sprite_frame_image(40, 0);
    sprite_frame_image(43, 0);
    room_using(41);
    room_using(42);
    EXPECT_EQ(sprite_art_bytes().all, 3 * kSheet);
    EXPECT_EQ(sprite_art_bytes().left_behind, 2 * kSheet);
    sprite_art_keep_within(2 * kSheet);
    EXPECT_TRUE(sprite_frame_made(40, 0));
    sprite_art_keep_within(kSheet);
    EXPECT_FALSE(sprite_frame_made(40, 0));
    EXPECT_TRUE(sprite_frame_made(41, 0));
    sprite_art_keep_within(0);
    EXPECT_FALSE(sprite_frame_made(41, 0));
    EXPECT_TRUE(sprite_frame_made(42, 0));
    EXPECT_TRUE(sprite_frame_made(43, 0));
    EXPECT_EQ(sprite_frame_image(43, 0)->at(0, 0), (Rgba{1, 2, 3, 255}));
    EXPECT_TRUE(same_pixels(first, *sprite_frame_image(40, 0)));
}

// A draw wholly off the frame makes no picture but counts as a use of the sprite in its room, as
// a draw that is seen does. Every draw that reaches the frame, if only by a column or a row, at
// any turn and scale, puts the pixels that the same picture set from outside puts.
TEST_F(PlaceholderLooks, ADrawOffTheFrameMakesNoPictureButIsAUse) {
    SpriteInfo s;
    s.kind = "sprite";
    s.frames = 1;
    s.width = 12;
    s.height = 7;
    s.xorig = 3;
    s.yorig = 5;
    for (int spr : {60, 61, 62}) {
        s.number = spr;
        sprite_add(s);
    }
    constexpr size_t kBytes = 12 * 7 * 4;
    sprite_art_enter_room();
    sprite_art_make(60);
    sprite_art_make_room();
    sprite_art_enter_room();
    sprite_art_make_room();
    EXPECT_EQ(sprite_art_bytes().left_behind, kBytes);
    draw_frame_begin(100, 50, 24, 16);
    draw_sprite(60, 0, 89, 60);  // its right edge two pixels left of the frame
    draw_sprite(61, 0, 110, 71); // its top edge on the frame's bottom edge
    EXPECT_EQ(sprite_art_bytes().left_behind, 0u);
    EXPECT_EQ(sprite_art_bytes().all, kBytes);
    EXPECT_FALSE(sprite_frame_made(61, 0));
    draw_sprite(61, 0, 110, 70.5f); // its top edge halfway down the frame's last row
    EXPECT_TRUE(sprite_frame_made(61, 0));

    sprite_set_frame_images(62, {*sprite_frame_image(60, 0)});
    const float turns[] = {0, 90, 33, 180, 300},
                scales[][2] = {{1, 1}, {-1, 1}, {2, 0.5f}, {-0.5f, -2}};
    int seen = 0, unseen = 0;
    for (float turn : turns)
        for (const auto& scale : scales)
            for (float x = 70; x < 154; x += 2.25f)
                for (float y = 20; y < 96; y += 2.25f) {
                    draw_frame_begin(100, 50, 24, 16);
                    draw_sprite_ext(60, 0, x, y, scale[0], scale[1], turn, 0xFFFFFF, 1);
                    const Image from_table = application_surface_image();
                    draw_frame_begin(100, 50, 24, 16);
                    draw_sprite_ext(62, 0, x, y, scale[0], scale[1], turn, 0xFFFFFF, 1);
                    const Image& set = application_surface_image();
                    ASSERT_TRUE(same_pixels(from_table, set))
                        << "at " << x << "," << y << " turned " << turn;
                    ++(same_pixels(set, Image(24, 16, {0, 0, 0, 255})) ? unseen : seen);
                }
    EXPECT_GT(seen, 1000);
    EXPECT_GT(unseen, 1000);
}

// A run that shows nothing makes no picture ahead, and a draw onto frames without pixels needs
// none; a picture asked for is still made, and a frame with pixels has its draws make theirs.
TEST_F(PlaceholderLooks, ARunThatShowsNothingMakesOnlyThePicturesAskedFor) {
    add_sheet(33, "sprite", 2, 40);
    sprite_art_make_ahead(false);
    sprite_art_enter_room();
    sprite_art_make(33);
    sprite_art_make_shown(33, 1);
    sprite_art_make_room();
    sprite_art_make_frame(33, 1);
    draw_reset();
    draw_frames_without_pixels();
    draw_sprite(33, 0, 10, 10);
    EXPECT_FALSE(sprite_frame_made(33, 0));
    EXPECT_FALSE(sprite_frame_made(33, 1));
    EXPECT_TRUE(application_surface_image().empty());
    ASSERT_NE(sprite_frame_image(33, 1), nullptr);
    EXPECT_TRUE(sprite_frame_made(33, 1));
    draw_frame_begin(0, 0, 64, 64);
    draw_sprite(33, 0, 10, 10);
    EXPECT_TRUE(sprite_frame_made(33, 0));
    EXPECT_EQ(application_surface_image().width(), 64);
}

} // namespace
} // namespace kv
