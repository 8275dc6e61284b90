// The rooms of level 8, the first of the mountains, as their files lay them out: Bouldrek's
// three chases in Mountain1_2 and the cage its trigger of number 10 brings out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bosses/bouldrek/bouldrek_chase.h"
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "level/cages/cage.h"
#include "level/spawners/spawners.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

constexpr int kChaseMusic = mus_chase;

class MountainLevel8 : public test::LevelRoomsTest {
  protected:
    void SetUp() override {
        test::LevelRoomsTest::SetUp();
        room_ = load_room_file("Mountain1_2");
        ASSERT_GE(room_, 0);
        enter(room_); // a first entry starts the game, which sets every global
        enter(room_);
    }
    oPlayer& hero() { return *first<oPlayer>(); }
    // The hero standing at (x, y), his feet at y.
    void put_hero(double x, double y) {
        hero().x = static_cast<float>(x);
        hero().y = static_cast<float>(y);
        hero().xspeed = hero().yspeed = 0;
    }
    // The hero inside the instance's area: its left edge, his feet on its bottom row.
    void touch(const Instance& area) { put_hero(area.bbox_left() + 8, area.bbox_bottom()); }
    template <class T> T* with_gen(double gen) {
        for (T* t : with<T>())
            if (real_eq(t->gen, gen)) return t;
        return nullptr;
    }
    // The stoppers from left to right: one at each section's end.
    std::vector<oBouldrek_stopper*> stoppers() {
        std::vector<oBouldrek_stopper*> out;
        for (oBouldrek_stopper* s : with<oBouldrek_stopper>())
            out.push_back(s);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x < b->x; });
        return out;
    }
    int room_ = -1;
};

// Each chase drops in behind the hero at its starter, lands, runs the whole section (jumping at
// its cue markers, never falling into a gap) and leaves through the top at the stopper it
// reaches, which stops the chase music; the hero waiting past that stopper is never touched,
// and the other sections' stoppers stay.
TEST_F(MountainLevel8, EachChaseRunsItsSectionAndLeavesAtItsStopper) {
    for (int section = 0; section < 3; ++section) {
        SCOPED_TRACE(testing::Message() << "section " << section + 1);
        enter(room_);
        const std::vector<oBouldrek_stopper*> ends = stoppers();
        ASSERT_EQ(ends.size(), 3u);
        oBouldrek_starter* starter = with_gen<oBouldrek_starter>(20 + section);
        ASSERT_NE(starter, nullptr);
        // The stopper goes when the chase reaches it: its place is kept.
        const float end_x = ends[static_cast<size_t>(section)]->x;
        const float ground = ends[static_cast<size_t>(section)]->bbox_bottom();
        const double health = global.healthCurrent;

        touch(*starter);
        steps(1);
        ASSERT_EQ(instance_number<oBouldrekChase>(), 1);
        oBouldrekChase* chase = first<oBouldrekChase>();
        EXPECT_LT(chase->x, starter->x);
        EXPECT_LT(chase->y, starter->bbox_bottom()); // in the air
        put_hero(end_x + 120, ground);

        float furthest = chase->x;
        int step = 0;
        for (; step < 3000 && instance_number<oBouldrekChase>() == 1; ++step) {
            chase = first<oBouldrekChase>();
            // Never down a gap: no ground of a section lies 100 pixels below its stopper's.
            ASSERT_LT(chase->y, ground + 100) << "fell at x " << chase->x;
            furthest = std::max<float>(furthest, chase->x);
            put_hero(end_x + 120, ground);
            steps(1);
        }
        EXPECT_EQ(instance_number<oBouldrekChase>(), 0) << "still running at x " << furthest;
        EXPECT_GE(furthest, end_x - 40);
        EXPECT_FALSE(audio_is_playing(kChaseMusic));
        EXPECT_EQ(instance_number<oBouldrek_stopper>(), 2);
        EXPECT_DOUBLE_EQ(global.healthCurrent, health);
    }
}

// The hero reaching a stopper while a chase runs ends it at once: the chase goes, its music
// stops and so does that stopper. A stopper he touches with no chase about stays for later.
TEST_F(MountainLevel8, TheHeroAtAStopperEndsTheChaseAndOneWithoutAChaseStays) {
    std::vector<oBouldrek_stopper*> ends = stoppers();
    ASSERT_EQ(ends.size(), 3u);
    touch(*ends[1]);
    steps(2);
    EXPECT_EQ(instance_number<oBouldrek_stopper>(), 3);

    touch(*with_gen<oBouldrek_starter>(20));
    steps(120);
    ASSERT_EQ(instance_number<oBouldrekChase>(), 1);
    EXPECT_TRUE(audio_is_playing(kChaseMusic));
    touch(*ends[0]);
    steps(1);
    EXPECT_EQ(instance_number<oBouldrekChase>(), 0);
    EXPECT_FALSE(audio_is_playing(kChaseMusic));
    ends = stoppers();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_GT(ends[0]->x, 122 * 16);
}

// Cage 5 is not in the room until the trigger of number 10 is touched; then it drops onto the
// ground in view of the trigger, and broken it is recorded as cage 5 of level 8 and nothing else.
// Entered again with that cage recorded, it comes out golden.
TEST_F(MountainLevel8, TheTriggerOfTenBringsOutCageFiveWhichIsRecordedOnceBroken) {
    for (const double before : {0.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "recorded before: " << before);
        enter(room_);
        global.cage[8][5] = before;
        steps(2);
        ASSERT_EQ(cages(3).size(), 1u);
        ASSERT_EQ(cages(4).size(), 1u);
        EXPECT_TRUE(cages(5).empty());
        oGendoor* trigger = with_gen<oGendoor>(10);
        ASSERT_NE(trigger, nullptr);
        const float trigger_x = trigger->x;
        touch(*trigger);
        steps(2);
        std::vector<oCage*> made = cages(5);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->level, 8);
        steps(120);
        EXPECT_TRUE(flag(made[0]->onGround));
        EXPECT_LT(std::abs(made[0]->x - trigger_x), 240);
        EXPECT_EQ(made[0]->golden, before);

        const auto recorded = global.cage;
        for (int hits = 0; made[0]->hp > 0 && hits < 5; ++hits) {
            auto* fist = instance_create_layer<oFist>(-500, -500, "Instances");
            made[0]->on_fist(*fist);
            fist->instance_destroy();
        }
        ASSERT_LE(made[0]->hp, 0);
        for (size_t l = 0; l < recorded.size(); ++l)
            for (size_t c = 0; c < recorded[l].size(); ++c)
                EXPECT_EQ(global.cage[l][c], l == 8 && c == 5 ? 1 : recorded[l][c])
                    << l << ", " << c;
    }
}

} // namespace
} // namespace kv
