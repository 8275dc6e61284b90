// The falling figures, the bomb and the ring of the pirate play.
#include <vector>

#include "ids/sounds.h"
#include "ids/sprites.h"
#include "pirate_fixture.h"

namespace kv::test {
namespace {

class Figures : public PirateTest {};

TEST_F(Figures, OnlyThePirateAndTheMamaLandStrictlyBelowTheShip) {
    struct Case {
        int sprite;
        double below; // its landing height under the ship's y
    };
    // Sprites 409 and 436 each land at their own depth; 432 is tried at both depths to show that
    // neither one catches it.
    for (const Case c : {Case{409, 64}, Case{436, 128}, Case{432, 64}, Case{432, 128}}) {
        SCOPED_TRACE(c.sprite * 1000 + c.below);
        begin();
        oPirateship* s = ship_at(100, 40);
        oPirate1_fall* f = make<oPirate1_fall>(200, 0);
        f->sprite_index = c.sprite;
        // Without gravity or sideways speed the figure stays where the test puts it, so the height
        // set by hand decides the landing.
        f->gravity = 0;
        f->hspeed = 0;
        f->y = static_cast<float>(s->y + c.below); // level with it: not yet
        steps(1);
        ASSERT_TRUE(instance_exists<oPirate1_fall>());
        // The ship bobs, so its y is read again here instead of reusing the height from before the
        // last step.
        f->y = static_cast<float>(s->y + c.below + 0.5);
        steps(1);
        if (c.sprite == spr_piratemama_jump1) {
            EXPECT_TRUE(instance_exists<oPirate1_fall>());
            EXPECT_DOUBLE_EQ(s->spin + s->mama, 0);
        } else if (c.sprite == spr_pirate1_fall) {
            EXPECT_FALSE(instance_exists<oPirate1_fall>());
            EXPECT_DOUBLE_EQ(s->spin, 1);
        } else {
            EXPECT_FALSE(instance_exists<oPirate1_fall>());
            EXPECT_DOUBLE_EQ(s->mama, 1);
            EXPECT_EQ(s->sprite_index, spr_piratemama_landing);
            EXPECT_FLOAT_EQ(s->image_speed, 1);
            // Still the full 100, because the landing sets it after this step's alarms have
            // counted down.
            EXPECT_EQ(s->alarm[4], 100);
        }
    }
}

TEST_F(Figures, TheSoundIsChosenTenStepsOnBySpriteItsMakerSet) {
    for (const std::pair<int, int>& c :
         {std::pair{409, 77}, std::pair{436, 79}, std::pair{432, 79}}) {
        SCOPED_TRACE(c.first);
        begin();
        // A ship at 200 puts the landing heights at 264 and 328, far below the figure's start at
        // 0, to keep a landing out of the ten steps.
        ship_at(100, 200);
        oPirate1_fall* f = make<oPirate1_fall>(200, 0);
        f->sprite_index = c.first;
        EXPECT_DOUBLE_EQ(f->partSet, 405);
        EXPECT_EQ(until([&] { return voices(c.second) > 0; }), 10);
        EXPECT_EQ(voices(c.first == 409 ? 79 : 77), 0);
    }
}

TEST_F(Figures, AKnockedOffMamaIsRemovedOnlyBelowTheRoom) {
    begin();
    ship_at(100, 40);
    oPirate1_fall* f = make<oPirate1_fall>(200, 60);
    f->sprite_index = spr_piratemama_jump1;
    f->vspeed = -7;
    // With no sideways speed the figure can leave only by the top and the bottom. On the way down
    // it passes the landing heights 104 and 168 without landing.
    f->hspeed = 0;
    // Up past the room's top and back: it stays.
    EXPECT_GT(until([&] { return f->y < -20; }), 0);
    const int id = f->id;
    EXPECT_GT(until([&] { return f->y > 100; }), 0);
    EXPECT_NE(instance_find(id), nullptr);
    EXPECT_GT(until([&] { return instance_find(id) == nullptr; }), 0);
    // Its animation held its last frame meanwhile.
}

TEST_F(Figures, AKnockedOffMamaThatLeavesBySideIsNeverRemoved) {
    // Kept as it is: the side exit raises the outside event once, above the room's bottom.
    begin();
    ship_at(100, 40);
    oPirate1_fall* f = make<oPirate1_fall>(440, 100);
    f->sprite_index = spr_piratemama_jump1;
    f->vspeed = -7;
    f->hspeed = 4;
    const int id = f->id;
    steps(400);
    ASSERT_NE(instance_find(id), nullptr);
    EXPECT_GT(f->y, room_height());
}

// ---- the bomb ----

class Bomb : public PirateTest {
  protected:
    oBomb* drop(double x, double y, double xspeed = 0) {
        oBomb* b = make<oBomb>(x, y);
        b->xspeed = xspeed;
        return b;
    }
};

TEST_F(Bomb, BouncesAtThreeThenTwoAndExplodesAtTheThirdContact) {
    begin();
    oBomb* b = drop(100, 180);
    std::vector<double> bounces;
    const int id = b->id;
    for (int i = 0; i < 300 && instance_find(id); ++i) {
        const double before = b->yspeed;
        steps(1);
        // A bounce is a step that turns falling or rest into rising. The id is looked up first
        // because the third contact destroys the bomb within the step, and b must not be read
        // after that.
        if (instance_find(id) && b->yspeed < 0 && before >= 0) bounces.push_back(b->yspeed);
    }
    EXPECT_EQ(bounces, (std::vector<double>{-3, -2}));
    EXPECT_FALSE(instance_find(id));
    EXPECT_EQ(effects(1077), 1);
    EXPECT_EQ(voices(snd_bomb_blast), 1);
}

TEST_F(Bomb, EachBounceTakesAQuarterOffItsSpeedTowardNothing) {
    struct Case {
        double xspeed, after;
    };
    // The loss is a fixed 0.25, not a share of the speed: 3 becomes 2.75, not 2.25. It stops at
    // zero, so 0.1 ends at 0 and does not turn into -0.15.
    for (const Case c : {Case{-1, -0.75}, Case{3, 2.75}, Case{0.1, 0}, Case{-0.2, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.xspeed);
        begin();
        oBomb* b = drop(100, 200, c.xspeed);
        ASSERT_GT(until([&] { return b->yspeed < 0; }, 100), 0);
        EXPECT_DOUBLE_EQ(b->xspeed, c.after);
    }
}

TEST_F(Bomb, OnlyTile1BouncesIt) {
    for (char floor : {'I', 'B', '='}) {
        SCOPED_TRACE(floor);
        begin(-1, stage(floor));
        oBomb* b = drop(100, 200);
        const int id = b->id;
        // Removal alone does not tell a fall from an explosion, since both end the bomb; the
        // effect count below does.
        EXPECT_GT(until([&] { return instance_find(id) == nullptr; }, 200), 0);
        EXPECT_EQ(effects(1077), 0); // fell out of the room, no explosion
    }
}

TEST_F(Bomb, ExplodesOnTheHeroEvenWhileHeIsInvincible) {
    begin(100);
    hero()->inviTimer = 50;
    const double health = global.healthCurrent;
    oBomb* b = drop(100, 200);
    const int id = b->id;
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
    EXPECT_EQ(effects(1077), 1);
    EXPECT_DOUBLE_EQ(global.healthCurrent, health); // hurtplayer did nothing
}

TEST_F(Bomb, ALastBounceOnTheHeroExplodesTwiceInOneStep) {
    begin(100);
    oBomb* b = drop(100, 216);
    // One more floor contact now explodes the bomb instead of throwing it up. At y 216 it meets
    // floor and hero in the same step, and the floor's explosion does not stop the hero's contact
    // from running, hence two effects.
    b->bounceHeight = 1;
    b->yspeed = 1;
    steps(1);
    EXPECT_EQ(effects(1077), 2);
    EXPECT_EQ(voices(snd_bomb_blast), 2);
    EXPECT_TRUE(hurt());
}

// ---- the ring ----

class Ring : public PirateTest {
  protected:
    oPirate1_ring* throw_ring(double x, double dir) {
        oPirate1_ring* r = make<oPirate1_ring>(x, 190);
        r->dir = dir;
        r->hspeed = static_cast<float>(6 * dir);
        return r;
    }
};

TEST_F(Ring, FliesOutComesBackAndGoesWhileARingPirateIsLeft) {
    begin();
    make<oPirate1>(40, 208);
    oPirate1_ring* r = throw_ring(100, 1);
    const int id = r->id;
    double far = 0;
    // With 0.1 taken off before each move, the first 60 moves add up to 5.9 + 5.8 + ... + 0 = 177,
    // and all 119 add up to 0. Both results fit the tolerances below.
    for (int i = 0; i < 119; ++i) {
        steps(1);
        far = std::max<double>(far, r->x);
    }
    EXPECT_NEAR(far, 100 + 180, 4); // 6 a step, slowing by 0.1: turns 60 steps out
    EXPECT_NEAR(r->x, 100, 8);      // back near the throw point at alarm 0
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
}

TEST_F(Ring, WithoutARingPirateItSpeedsUpAndIsRemovedOutsideTheRoom) {
    begin();
    oPirate1_ring* r = throw_ring(300, 1);
    const int id = r->id;
    steps(120);
    ASSERT_NE(instance_find(id), nullptr);
    EXPECT_DOUBLE_EQ(r->candie, 1);
    // Kept as it is: it keeps speeding up on its way out.
    steps(30);
    ASSERT_NE(instance_find(id), nullptr);
    // After 150 steps the speed is 6 - 15 = -9. The ring is then near x 67, still inside the room,
    // so it must still exist.
    EXPECT_LT(r->hspeed, -8);
    // Where it was in the step it went: the instance itself is gone then.
    double last_x = r->x;
    EXPECT_GT(until(
                  [&] {
                      // Existence is tested before r is read, so last_x keeps the position from
                      // the last step in which the ring was there.
                      if (instance_find(id) == nullptr) return true;
                      last_x = r->x;
                      return false;
                  },
                  200),
              0);
    EXPECT_LT(last_x, 0);
}

TEST_F(Ring, LeavingTheRoomEarlyDoesNotRemoveIt) {
    begin();
    oPirate1_ring* r = throw_ring(440, 1);
    const int id = r->id;
    // Step 60 is the turning point, about 177 pixels out at x 617. The limit of 59 below ends at
    // step 119, one before alarm 0.
    steps(60);
    ASSERT_NE(instance_find(id), nullptr);
    EXPECT_GT(r->x, room_width());
    EXPECT_GT(until([&] { return r->x < room_width(); }, 59), 0); // back in the room before alarm 0
}

TEST_F(Ring, HurtsOncePerPass) {
    begin(200);
    const double health = global.healthCurrent + global.healthBonus;
    throw_ring(150, 1);
    // The ring overlaps the hero for several steps but costs one health. By step 100 it is on its
    // way back near x 245, short of the hero at 200, so only the outward pass counts.
    steps(100);
    EXPECT_DOUBLE_EQ(global.healthCurrent + global.healthBonus, health - 1);
}

} // namespace
} // namespace kv::test
