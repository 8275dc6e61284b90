// The last Tunevale level's rooms as their files lay them out: the storm's triggers, Brassolo's
// chase and his arena.
#include <gtest/gtest.h>

#include "bosses/boss_steps.h"
#include "bosses/brassolo/brassolo.h"
#include "core/globals.h"
#include "enemies/music/music.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "hazards/bad_eyes.h"
#include "hero/player.h"
#include "kavlin_data_dir.h"
#include "level/spawners/spawners.h"
#include "platforms/moving_platforms.h"
#include "platforms/vanishing_platforms.h"

namespace kv {
namespace {

class TunevaleLevel7 : public test::GameWorldTest {
  protected:
    RoomLibrary library;

    void SetUp() override {
        test::GameWorldTest::SetUp();
        std::string error;
        ASSERT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
    }
    void TearDown() override {
        global.saxHp = 0;
        test::GameWorldTest::TearDown();
    }
    RoomDesc desc(const std::string& name) { return *library.get(library.number_of(name)); }
    // The room as its file gives it, with its creation code: its number.
    int load(const std::string& name) {
        const int number = library.number_of(name);
        rooms[number] = desc(name);
        return number;
    }
    // A good note made on the instance, as one punched at it would strike it.
    void strike(const Instance& target) {
        instance_create_layer(target.x, target.y - 64, "Instances", kind_of<oGoodNote>());
        steps(1);
    }
};

double setting(const PlacedInstance& p, const std::string& name) {
    for (const auto& [key, value] : p.settings)
        if (key == name) return value.real();
    return -1;
}

// Twelve good notes would empty the chase's bar while he runs on, so the chase room offers fewer
// bad notes than that, placed or spawned; and the marker that stops him stands past x 4300,
// before the exit, in a room wider than that.
TEST_F(TunevaleLevel7, TheChaseOffersFewerThanTwelveNotesAndStopsPast4300) {
    const RoomDesc room = desc("Tunevale4_3");
    const int bad_note = kind_of<oBadNote>();
    int notes = 0;
    float last_marker = 0, exit_x = 0;
    for (const PlacedInstance& p : room.instances) {
        if (p.kind == "oBadNote") ++notes;
        if (p.kind == "oAppear_common" && static_cast<int>(setting(p, "obj")) == bad_note) ++notes;
        if (p.kind == "oCueMarker") last_marker = std::max(last_marker, p.x);
        if (p.kind == "oSignExit") exit_x = p.x;
    }
    EXPECT_EQ(notes, 4);
    EXPECT_LT(notes, 12);
    EXPECT_GE(last_marker, 4300);
    EXPECT_GT(exit_x, last_marker);
    EXPECT_GT(room.width, 4300);
}

// A good note striking the chase lowers the saxHp that the arena then starts from; entering the
// arena completes nothing, and the defeat completes level 7 and leads to the map.
TEST_F(TunevaleLevel7, TheArenaStartsFromTheChasesHealthAndItsDefeatEndsTheLevel) {
    const int chase_room = load("Tunevale4_3");
    const int arena_room = load("Tunevale4_4");
    enter(chase_room);
    global.levelcompleted.fill(0);
    enter(chase_room);
    ASSERT_EQ(instance_number<oBrassoloChase>(), 1);
    EXPECT_EQ(global.saxHp, 12);
    strike(*first<oBrassoloChase>());
    strike(*first<oBrassoloChase>());
    EXPECT_EQ(global.saxHp, 10);

    enter(arena_room);
    ASSERT_EQ(instance_number<oBrassolo>(), 1);
    EXPECT_EQ(boss_hp(), 10);
    EXPECT_EQ(first<oBrassolo>()->phase, 3);
    steps(60);
    EXPECT_EQ(global.levelcompleted[7], 0);

    boss_hp_lower(9);
    strike(*first<oBrassolo>());
    steps(1);
    EXPECT_EQ(instance_number<oBrassolo>(), 0);
    EXPECT_EQ(global.levelcompleted[7], 1);
    ASSERT_TRUE(run_until_room_entered(700));
    EXPECT_EQ(w().room(), library.number_of("Map"));
}

// The storm room's seven triggers of number 2 have no spawner: the hero touching one publishes 2
// and nothing appears; a trigger of another group touched afterwards still brings its own group.
TEST_F(TunevaleLevel7, TheStormsTriggersOfNumberTwoBringNothing) {
    const int storm = load("Tunevale4_2");
    enter(storm);
    enter(storm);
    const auto trigger_of = [](double gen) -> Instance* {
        for (oGendoor* t : with<oGendoor>())
            if (real_eq(t->gen, gen)) return t;
        return nullptr;
    };
    const auto touch = [&](Instance* trigger) {
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        hero->x = trigger->x + 8;
        hero->y = trigger->y + 15;
        steps(2);
    };
    const int spawners = instance_number<oAppear_common>();
    const int triggers = instance_number<oGendoor>();
    Instance* two = trigger_of(2);
    ASSERT_NE(two, nullptr);
    touch(two);
    EXPECT_EQ(global.gendoor, 2);
    EXPECT_EQ(instance_number<oGendoor>(), triggers - 1);
    EXPECT_EQ(instance_number<oAppear_common>(), spawners);
    EXPECT_EQ(instance_number<oCymbalPlat>(), 0);

    Instance* five = trigger_of(5);
    ASSERT_NE(five, nullptr);
    touch(five);
    EXPECT_EQ(global.gendoor, 5);
    EXPECT_EQ(instance_number<oCymbalPlat2>(), 3);
    EXPECT_EQ(instance_number<oBadEyes>(), 1);
    EXPECT_EQ(instance_number<oAppear_common>(), spawners - 4);
}

} // namespace
} // namespace kv
