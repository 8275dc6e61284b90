/*
 * Checks how the room power-ups fall, what they grant and how one of them is drawn. Kinds are
 * looked up by name in the registry and handled as plain instances, so one loop covers several
 * classes. A pick-up sets its flag in the shared global state, and entering a room clears it. The
 * tint test reads the recorded draw calls, so recording has to be on before the steps it inspects.
 */
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/readers/room_file.h"
#include "ids/sounds.h"
#include "items/items_fixture.h"
#include "items/room_powerups.h"
#include "terrain/blocks.h"

namespace kv::test {
namespace {

// A floor with a one-cell pit at column 10 (x 160 to 175), covered by a block instance.
const std::vector<std::string> kPit = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "##########.###################", "##########.###################",
};

class RoomPowerupsTest : public ItemsTest {};

TEST_F(RoomPowerupsTest, SeedAndHelicopterPickUpsLandOnGroundTilesOnly) {
    for (const char* kind : {"oPowerup_seeds", "oPowerup_superheli"}) {
        SCOPED_TRACE(kind);
        fresh();
        level(kPit, 400, kFloorY, {placed("oBlock", 160, 128)});
        // Starts up and to the right, so the landing has a sideways speed to cancel.
        Instance* thrown =
            instance_create_layer(60, 60, "Instances", KindRegistry::get().find(kind)->number);
        thrown->hspeed = 1;
        thrown->vspeed = -2;
        // x 168 is the middle of the pit, so nothing but the block lies under it.
        Instance* over_block =
            instance_create_layer(168, 60, "Instances", KindRegistry::get().find(kind)->number);
        steps(80);
        // Landed with its lowest row inside the floor's first row of tiles, sideways too.
        EXPECT_EQ(thrown->gravity, 0);
        EXPECT_EQ(thrown->hspeed, 0);
        EXPECT_EQ(thrown->speed, 0);
        // Cells are 16 pixels and the floor begins at row 8, so its first row of tiles covers y
        // 128 to 143.
        EXPECT_GE(thrown->bbox_bottom(), 128);
        EXPECT_LT(thrown->bbox_bottom(), 144);
        const float landed_x = thrown->x;
        // Once landed it never falls again.
        thrown->y -= 40;
        const float lifted_y = thrown->y;
        steps(20);
        EXPECT_EQ(thrown->x, landed_x);
        EXPECT_EQ(thrown->y, lifted_y);
        // The block is no ground tile: that one falls on, out of the room.
        EXPECT_GT(over_block->gravity, 0);
        // Ten rows of 16 make the room 160 high.
        EXPECT_GT(over_block->y, 160);
    }
}

TEST_F(RoomPowerupsTest, EachPickUpSetsItsPowerUntilTheNextRoomEntry) {
    struct Power {
        const char* kind;
        // Points into the global state, so the same check can read the flag after the pick-up and
        // again after the room entry.
        double* flag;
    };
    const Power powers[] = {{"oPowerup_seeds", &global.superseeds},
                            {"oPowerup_superheli", &global.superheli},
                            {"oPowerup_paintfist", &global.paintfist}};
    for (const Power& p : powers) {
        SCOPED_TRACE(p.kind);
        fresh();
        floor_with_hero(100);
        Instance* pick = instance_create_layer(100, kFloorY - 32, "Instances",
                                               KindRegistry::get().find(p.kind)->number);
        const int id = pick->id;
        steps(1);
        EXPECT_TRUE(gone(id));
        EXPECT_EQ(*p.flag, 1);
        EXPECT_EQ(playing(snd_room_powerups_pickup), 1);
        EXPECT_EQ(level_effects(1074).size(), 1u);
        enter(kRoom);
        EXPECT_EQ(*p.flag, 0);
    }
}

TEST_F(RoomPowerupsTest, ThePaintPickUpCyclesItsTintOnAStillFrame) {
    floor_with_hero(100);
    auto* paint = make<oPowerup_paintfist>(300, 60);
    draw_record_enable(true);
    std::vector<double> hues;
    for (int i = 0; i < 19; ++i) {
        // Cleared before each step so that the search below sees just that step's drawing.
        draw_record_clear();
        steps(1);
        hues.push_back(paint->hue);
        bool drawn = false;
        for (const DrawCall& d : draw_record())
            if (d.function == "draw_sprite_ext" && d.args[0] == paint->sprite_index) {
                // Argument 1 of draw_sprite_ext is the frame and argument 7 the blend colour.
                EXPECT_EQ(d.args[1], 0);
                EXPECT_EQ(d.args[7], make_colour_hsv(paint->hue, 128, 255));
                drawn = true;
            }
        EXPECT_TRUE(drawn);
    }
    std::vector<double> expected;
    // The hue gains 15 a step: step 17 reaches 17 * 15 = 255, step 18 wraps to 0 and step 19 is
    // back at 15.
    for (int i = 1; i <= 17; ++i)
        expected.push_back(15 * i);
    expected.push_back(0);
    expected.push_back(15);
    EXPECT_EQ(hues, expected);
    EXPECT_EQ(paint->image_index, 0);
}

} // namespace
} // namespace kv::test
