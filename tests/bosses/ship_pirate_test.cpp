// The pirate on the ship's deck. Its alarm 0 is set in animation ends, so it fires a step before
// its count (the runtime's rule): 60 after 59, 160 after 159.
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "pirate_fixture.h"

namespace kv::test {
namespace {

constexpr int kOut = spr_pirate2_out, kIdle = spr_pirate2_idle, kThrow = spr_pirate2_throw,
              kHurt = spr_pirate2_hurt, kJumpOff = spr_pirate2_jumpout;

class ShipPirate : public PirateTest {
  protected:
    oPirateship* s = nullptr;
    oPirate2* p = nullptr;
    void SetUp() override {
        PirateTest::SetUp();
        begin(40);
        harmless();
        hero()->freeze = 1;
        s = ship_at(60, 40);
        p = make<oPirate2>(0, 0);
    }
    void hit() { fist_at(p->x, p->y - 20, 1); }
    int bombs() { return instance_number<oBomb>(); }
};

TEST_F(ShipPirate, RidesTheShipComesOutAndThrowsOnItsTimer) {
    EXPECT_EQ(p->sprite_index, kOut);
    EXPECT_FLOAT_EQ(p->image_speed, 1);
    steps(1);
    EXPECT_FLOAT_EQ(p->x, s->x + 87);
    EXPECT_FLOAT_EQ(p->y, round(s->y) + 39);
    EXPECT_EQ(until([&] { return p->sprite_index == kIdle; }), 48); // 49 frames
    EXPECT_EQ(bombs(), 0); // coming out forwards throws nothing
    EXPECT_EQ(until([&] { return p->sprite_index == kThrow; }), 59);
    EXPECT_DOUBLE_EQ(p->attack, 1);
    EXPECT_EQ(until([&] { return bombs() == 1; }), 19);
    const oBomb* b = first<oBomb>();
    EXPECT_DOUBLE_EQ(b->xspeed, -1);
    EXPECT_FLOAT_EQ(b->xstart, p->x - 32);
    EXPECT_EQ(voices(snd_ship_pirate_bomb), 1);
    EXPECT_EQ(until([&] { return p->sprite_index == kIdle; }), 13);
    EXPECT_DOUBLE_EQ(p->attack, 0);
    EXPECT_EQ(until([&] { return p->sprite_index == kThrow; }), 159);
}

TEST_F(ShipPirate, AHitInTheThrowDucksItBackInAndTheFanComesOnTheWayBack) {
    ASSERT_GT(until([&] { return p->sprite_index == kThrow; }), 0);
    steps(10);
    hit();
    steps(1);
    EXPECT_EQ(p->sprite_index, kHurt);
    EXPECT_DOUBLE_EQ(p->hp, 3);
    EXPECT_DOUBLE_EQ(p->hurt, 1);
    EXPECT_EQ(p->alarm[0], -1);
    EXPECT_EQ(voices(snd_hit), 1);
    // Hurt, it is proof against the fist until it is fully out again.
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    hit();
    steps(1);
    EXPECT_DOUBLE_EQ(p->hp, 3);
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    EXPECT_EQ(until([&] { return p->sprite_index == kOut; }),
              24 - 1); // 24 frames of hurt from the hit
    EXPECT_FLOAT_EQ(p->image_speed, -1);
    EXPECT_EQ(bombs(), 0); // the throw's bomb was lost
    // Backwards from 48 to frame 10: the fan of three, then out forwards.
    EXPECT_EQ(until([&] { return bombs() == 3; }), 38);
    EXPECT_FLOAT_EQ(p->image_speed, 1);
    EXPECT_EQ(voices(snd_whoosh), 1);
    std::vector<std::pair<double, double>> fan;
    for (const oBomb* b : oldest_first<oBomb>())
        fan.emplace_back(b->xspeed, b->yspeed);
    EXPECT_EQ(fan, (std::vector<std::pair<double, double>>{{-2, -2}, {-1, -2}, {1, -2}}));
    EXPECT_EQ(until([&] { return p->sprite_index == kIdle; }), 39);
    EXPECT_DOUBLE_EQ(p->hurt, 0);
    EXPECT_EQ(until([&] { return p->sprite_index == kThrow; }), 59);
}

TEST_F(ShipPirate, TheFourthHitJumpsItOffAsAGroundPirate) {
    ASSERT_GT(until([&] { return p->sprite_index == kIdle; }), 0);
    p->hp = 1;
    hit();
    steps(1);
    EXPECT_EQ(p->sprite_index, kJumpOff);
    EXPECT_EQ(voices(snd_hit), 1); // the hit sound on the last hit too
    float px = p->x, py = p->y;
    const int id = p->id;
    EXPECT_EQ(until([&] {
                  if (instance_find(id) == nullptr) return true;
                  px = p->x;
                  py = p->y;
                  return false;
              }),
              20);
    const oPirate2_ground* g = first<oPirate2_ground>();
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->hp, 4);
    EXPECT_NEAR(g->xstart, px, 1);
    EXPECT_NEAR(g->ystart, py, 1);
    EXPECT_EQ(voices(snd_ship_pirate_jump), 1);
}

TEST_F(ShipPirate, WithoutAShipItStaysWhereItIs) {
    begin(40);
    p = make<oPirate2>(150, 90);
    steps(3);
    EXPECT_FLOAT_EQ(p->x, 150);
    EXPECT_FLOAT_EQ(p->y, 90);
    int lines = 0;
    for (const std::string& l : debug_log_lines())
        lines += l.find("oPirate2") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace kv::test
