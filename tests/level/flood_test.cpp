#include "core/globals.h"
#include "effects/effect.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/rope_stones.h"
#include "level/devices_fixture.h"
#include "level/liquids/liquids.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100, kRopeY = 0;

class FloodTest : public DevicesTest {
  protected:
    // A rope stone above the hero, who hovers in its cutting zone (its head 48 to 110 below).
    oRopestone& rope(double gen = 4) {
        floor_with_hero(kHeroX);
        auto* r = make<oRopestone>(kHeroX, kRopeY);
        r->gen = gen;
        return *r;
    }
    // One step of the rope's own handler with the hero hovering in the zone (or standing).
    static void hover(oRopestone& r, oPlayer& h, bool heli = true) {
        h.x = r.x;
        h.y = r.y + 48 + 60;
        h.heli = heli ? 1 : 0;
        r.step();
    }
};

TEST_F(FloodTest, FiveHundredStepsOfHoveringCutTheRopeAndStandingNever) {
    oRopestone& r = rope();
    oPlayer& h = *hero();
    for (int i = 0; i < 1000; ++i)
        hover(r, h, false);
    EXPECT_EQ(r.hp, 100);
    for (int i = 0; i < 499; ++i)
        hover(r, h);
    EXPECT_EQ(r.cut, 0);
    EXPECT_EQ(r.image_speed, 1); // the fraying plays from 30 on
    h.heli = 0;
    r.step(); // left the zone: the strength stays
    EXPECT_EQ(r.cut, 0);
    hover(r, h);
    EXPECT_EQ(r.cut, 1);
    EXPECT_EQ(r.sprite_index, spr_rope_stones_stub);
    EXPECT_EQ(global.gendoor, 4); // no flat stone: the cut still fires its trigger
    EXPECT_EQ(instance_number<oRopestoneDone>(), 1);
}

TEST_F(FloodTest, TheFrayingFramesFollowTheStrengthWithTheTolerantCompare) {
    oRopestone& r = rope();
    oPlayer& h = *hero();
    for (int i = 0; i < 125; ++i)
        hover(r, h);
    EXPECT_EQ(r.image_index, 1);
    for (int i = 0; i < 125; ++i)
        hover(r, h);
    EXPECT_EQ(r.image_index, 2);
}

TEST_F(FloodTest, TheStoneSinksUntilTwoRopesAreCutThenSetsTheWaterSinking) {
    floor_with_hero(kHeroX, {placed("oWater", 0, 400)});
    auto* stone = make<oFlatstoneFlood>(300, 20);
    auto* a = make<oRopestone>(250, 0);
    auto* b = make<oRopestone>(350, 0);
    steps(60);
    EXPECT_NEAR(stone->yspeed, 0.6, 1e-9);
    EXPECT_NEAR(a->y, stone->y - 20, 1e-3);
    EXPECT_EQ(playing(snd_rumble), 1);
    a->hp = 0.1;
    hover(*a, *hero());
    EXPECT_EQ(stone->stop, 1);
    steps(1);
    EXPECT_EQ(first<oWater>()->yspeed, 0);
    b->hp = 0.1;
    hover(*b, *hero());
    EXPECT_EQ(stone->stop, 2);
    const float stopped = stone->y;
    steps(2);
    EXPECT_EQ(stone->y, stopped);
    EXPECT_EQ(first<oWater>()->yspeed, 1);
    EXPECT_EQ(playing(snd_rumble), 0);
}

TEST_F(FloodTest, AHeroUnderTheStoneIsSqueezedBelowItAndLosesItsLedge) {
    struct Case {
        float hero_dx;
        bool pushed;
    };
    // The stone's box runs from x - 117 to x + 116; a hero at or beyond the edge is not pushed.
    for (const Case c : {Case{0, true}, Case{-117, false}, Case{116, false}, Case{115, true}}) {
        fresh();
        floor_with_hero(kHeroX);
        auto* stone = make<oFlatstoneFlood>(200, 60);
        oPlayer& h = *hero();
        h.x = stone->x + c.hero_dx;
        h.y = stone->y + 40; // its head above the line 4 below the stone
        h.ledge = 1;
        const float before = h.y;
        stone->step(); // sinks first, then pushes
        EXPECT_EQ(h.y, c.pushed ? stone->y + 52 : before) << c.hero_dx;
        EXPECT_EQ(h.ledge, c.pushed ? 0 : 1) << c.hero_dx;
        if (c.pushed) {
            EXPECT_EQ(h.alarm[4], 10);
        }
    }
}

} // namespace
} // namespace kv::test
