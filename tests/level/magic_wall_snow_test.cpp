/*
 * Checks the magic walls, which last as long as a cage does, and the snow zones that start, end
 * and blow the flakes. The walls are watched through their aim, a fist and the removal of the
 * cage. For the snow, visit() moves the hero into a zone and out again, since a zone acts on
 * entry; its type selects the effect, with 1 ending the snow, 2 adding wind and the untouched
 * default starting it.
 */
#include "engine/core/maths.h"
#include "ids/sprites.h"
#include "level/cages/cage.h"
#include "level/devices/magic_wall.h"
#include "level/devices_fixture.h"
#include "level/scenery/snow.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class MagicWallSnowTest : public DevicesTest {
  protected:
    std::vector<oSnowFlake*> flakes() {
        std::vector<oSnowFlake*> out;
        for (oSnowFlake* f : with<oSnowFlake>())
            out.push_back(f);
        return out;
    }
    // Walks the hero into a zone of that type and out again.
    void visit(oSnowStarter& z) {
        // One step inside triggers the zone and one step outside readies it for the next visit.
        const float back = hero()->x;
        hero()->x = z.x + 8;
        steps(1);
        hero()->x = back;
        steps(1);
    }
};

TEST_F(MagicWallSnowTest, TheWallsGoWithTheLastCageAndTheFistBouncesOnlyUnused) {
    floor_with_hero(kHeroX);
    const int cage = make<oCage>(400, 60)->id;
    const int near = make<oMagicwall>(kHeroX + 60, 100)->id;
    const int far = make<oMagicwall>(900, 100)->id;
    steps(2);
    oMagicwall& w = *static_cast<oMagicwall*>(instance_find(near));
    EXPECT_NEAR(w.dir, point_direction(w.x, w.y, hero()->x, hero()->y), 1e-6);
    auto* f = make<oFist>(w.x, w.y);
    w.collide_fist(*f);
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(level_effects(1073).size(), 1u);
    // The same fist again: its hit is already used, so the count of effects stays at 1.
    w.collide_fist(*f);
    EXPECT_EQ(level_effects(1073).size(), 1u);
    // The pupil sits 7 pixels toward the hero, on whole pixels.
    w.dir = 90;
    // Without a hero to aim at, the wall keeps the direction 90 written above, which is straight
    // up: same x, y less 7.
    hero()->instance_destroy();
    steps(1);
    const std::vector<DrawCall> pupils = drawn("draw_sprite", spr_pupil);
    ASSERT_EQ(pupils.size(), 2u);
    EXPECT_EQ(pupils[0].args[2], w.x);
    EXPECT_EQ(pupils[0].args[3], w.y - 7);
    instance_find(cage)->instance_destroy();
    steps(1);
    EXPECT_TRUE(gone(near));
    EXPECT_TRUE(gone(far));
}

TEST_F(MagicWallSnowTest, ZonesShareThe80FlakeLimitAndTheWindTakesOnlyFlakesThere) {
    floor_with_hero(kHeroX);
    oSnowStarter& a = *make<oSnowStarter>(200, kFloorY - 32);
    oSnowStarter& b = *make<oSnowStarter>(300, kFloorY - 32);
    oSnowStarter& wind = *make<oSnowStarter>(400, kFloorY - 32);
    wind.type = 2;
    visit(a);
    visit(b);
    steps(300);
    EXPECT_EQ(instance_number<oSnowFlake>(), 80);
    // Both zones stop their alarms at the shared limit, so neither goes on making flakes.
    EXPECT_EQ(a.alarm[0], -1);
    EXPECT_EQ(b.alarm[0], -1);
    visit(wind);
    for (oSnowFlake* f : flakes())
        EXPECT_EQ(f->xbonus, -2);
    // A flake made after the wind drifts without it.
    flakes()[0]->instance_destroy();
    // One flake was removed, so there is room for exactly one new one, and it is the only flake
    // with no wind.
    visit(a);
    int calm = 0;
    for (oSnowFlake* f : flakes())
        calm += f->xbonus == 0 ? 1 : 0;
    EXPECT_EQ(calm, 1);
    EXPECT_EQ(instance_number<oSnowFlake>(), 80);
    // The flakes keep inside the area, wrapping at the left and bottom edges.
    for (int i = 0; i < 300; ++i) {
        steps(1);
        for (oSnowFlake* f : flakes()) {
            ASSERT_LE(f->y, 270);
            ASSERT_GE(f->x, -3);
        }
    }
    oSnowFlake& one = *flakes()[0];
    // With no speed and no wind, the move from -1.5 to 481.5 comes from the wrap alone.
    one.x = -1.5f;
    one.xspeed = 0;
    one.xbonus = 0;
    one.step();
    EXPECT_EQ(one.x, 481.5);
}

TEST_F(MagicWallSnowTest, AnEndZoneRemovesTheFlakesUnlessALaterStartCallsItOff) {
    floor_with_hero(kHeroX);
    oSnowStarter& start = *make<oSnowStarter>(200, kFloorY - 32);
    oSnowStarter& end = *make<oSnowStarter>(300, kFloorY - 32);
    end.type = 1;
    visit(start);
    steps(50);
    const int before = instance_number<oSnowFlake>();
    ASSERT_GT(before, 5);
    visit(end);
    EXPECT_EQ(start.alarm[0], -1);
    // The end zone gives each flake a countdown rather than removing it at once, which leaves time
    // for a start zone to call it off.
    for (oSnowFlake* f : flakes())
        EXPECT_GE(f->alarm[0], 9);
    visit(start);
    for (oSnowFlake* f : flakes())
        EXPECT_EQ(f->alarm[0], -1);
    steps(200);
    EXPECT_GT(instance_number<oSnowFlake>(), before);
    // Standing in a zone does not retrigger it.
    hero()->x = start.x + 8;
    steps(1);
    // Cleared while the hero still stands inside, so a zone that triggered again would set it anew
    // within the next steps.
    start.alarm[0] = -1;
    steps(5);
    EXPECT_EQ(start.alarm[0], -1);
    EXPECT_EQ(start.done, 1);
}

} // namespace
} // namespace kv::test
