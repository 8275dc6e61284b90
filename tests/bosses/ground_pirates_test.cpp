// The two ground pirates, one table of cases over both kinds wherever they differ.
#include <vector>

#include "bosses/pirates/ground_pirates.h"
#include "enemies/enemy_dead.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "pirate_fixture.h"

namespace kv::test {
namespace {

class Ground : public PirateTest {
  protected:
    // A pirate of the traits' kind standing on the floor at x, facing `dirx`, its landing over.
    GroundPirate* standing(const GroundPirateTraits& t, double x, double dirx = -1) {
        GroundPirate* p = &t == &kRingPirate
                              ? static_cast<GroundPirate*>(make<oPirate1>(x, kStageFloor))
                              : make<oPirate2_ground>(x, kStageFloor);
        p->dirx = dirx;
        p->yspeed = 0;
        steps(1);
        p->sprite_index = t.idle;
        p->image_index = 0;
        p->attack = 0;
        p->cooldown = 0;
        return p;
    }
};

const GroundPirateTraits* const kBoth[] = {&kRingPirate, &kBombPirate};

TEST_F(Ground, FallCapsDifferByKind) {
    for (const GroundPirateTraits* t : kBoth) {
        SCOPED_TRACE(t->sheet);
        begin();
        GroundPirate* p = t == &kRingPirate ? static_cast<GroundPirate*>(make<oPirate1>(100, 0))
                                            : make<oPirate2_ground>(100, 0);
        const float y0 = p->y;
        steps(2);
        // The ring pirate starts at rest and stays put for two steps; the bomb pirate falls at
        // once.
        EXPECT_EQ(p->y == y0, t == &kRingPirate);
        double top = 0;
        for (int i = 0; i < 40; ++i) {
            steps(1);
            top = std::max(top, p->yspeed);
        }
        EXPECT_NEAR(top, t->fall_top + 0.2, 1e-6);
        EXPECT_EQ(until([&] { return p->sprite_index == t->landing; }, 100) > 0, true);
        EXPECT_EQ(until([&] { return p->sprite_index == t->idle; }, 100) > 0, true);
        EXPECT_FLOAT_EQ(p->y, kStageFloor);
    }
}

TEST_F(Ground, NoticesAHeroInFrontNotBehindNotFarBelowNorOutOfRange) {
    struct Case {
        const char* what;
        double hero_x, hero_y;
        bool alert;
    };
    const Case cases[] = {
        {"in front", 100, kStageFloor, true},
        {"behind", 300, kStageFloor, false},
        {"32 below", 100, kStageFloor + 32, false},
        {"31 below", 100, kStageFloor + 31, true},
        {"beyond the range", 200 - 14 - 321, kStageFloor, false}, // measured from its box's edge
        {"at the range", 200 - 14 - 320, kStageFloor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin(400);
        harmless();
        GroundPirate* p = standing(kRingPirate, 200, -1);
        hero()->x = static_cast<float>(c.hero_x);
        hero()->y = static_cast<float>(c.hero_y);
        p->step(); // its step alone, with the hero where the case puts him
        EXPECT_DOUBLE_EQ(p->alert, c.alert ? 1 : 0);
        EXPECT_DOUBLE_EQ(p->dirx, -1); // the ring pirate never turns on its own
    }
    // The bomb pirate turns to the hero every step on the ground, so it sees him behind it too.
    begin(300);
    harmless();
    GroundPirate* p = standing(kBombPirate, 200, -1);
    steps(1);
    EXPECT_DOUBLE_EQ(p->dirx, 1);
    EXPECT_DOUBLE_EQ(p->alert, 1);
}

TEST_F(Ground, DucksFromTheFistWithTheLowMaskFromItsHoldFrame) {
    for (const GroundPirateTraits* t : kBoth) {
        SCOPED_TRACE(t->sheet);
        begin(100);
        harmless();
        GroundPirate* p = standing(*t, 200, -1);
        p->cooldown = 500;                              // no throws
        make<oPirate1_ring>(-100, -100)->alarm[0] = -1; // a ring out: the ring pirate throws none
        oFist* fist = fist_at(400, 40, 1);              // any fist out makes it duck
        steps(1);
        EXPECT_DOUBLE_EQ(p->dodge, 1);
        EXPECT_EQ(p->sprite_index, t->duck);
        int low_from = -1;
        for (int i = 0; i < 60; ++i) {
            steps(1);
            if (p->mask_index == mask_enemy_low && low_from < 0)
                low_from = static_cast<int>(p->image_index);
        }
        EXPECT_EQ(low_from, static_cast<int>(t->hold_frame));
        EXPECT_GE(p->image_index, t->hold_frame); // the duck's last frames loop
        EXPECT_EQ(p->mask_index, mask_enemy_low);
        // Out of range the duck goes on while the fist is out; once it is gone, it gets up.
        hero()->x = 600;
        steps(1);
        EXPECT_DOUBLE_EQ(p->dodge, 1);
        fist->instance_destroy();
        steps(1);
        EXPECT_DOUBLE_EQ(p->dodgeOut, 1);
        EXPECT_EQ(until([&] { return p->sprite_index == t->idle; }, 100) > 0, true);
    }
}

TEST_F(Ground, ThrowsItsProjectileAtItsReleaseFrame) {
    for (const GroundPirateTraits* t : kBoth) {
        SCOPED_TRACE(t->sheet);
        begin(60);
        harmless();
        hero()->freeze = 1;
        GroundPirate* p = standing(*t, 200, -1);
        EXPECT_EQ(until([&] { return p->sprite_index == t->throwing; }, 10), 1);
        EXPECT_EQ(until([&] { return instance_number(t->projectile()) > 0; }, 100),
                  static_cast<int>(t->release_frame));
        EXPECT_EQ(voices(snd_throw), 1);
        const Instance* shot = *with(t->projectile()).begin();
        EXPECT_FLOAT_EQ(shot->xstart, 200 - 32);
        EXPECT_FLOAT_EQ(shot->ystart, kStageFloor - 32);
        if (t == &kRingPirate) {
            EXPECT_DOUBLE_EQ(static_cast<const oPirate1_ring*>(shot)->dir, -1);
        } else {
            EXPECT_DOUBLE_EQ(static_cast<const oBomb*>(shot)->xspeed, -3 + 0);
            EXPECT_FLOAT_EQ(shot->image_xscale, 1);
            EXPECT_DOUBLE_EQ(p->cooldown, 120 - t->release_frame);
        }
        // No second throw: a ring is out, or the cooldown runs.
        EXPECT_EQ(until([&] { return p->sprite_index == t->idle; }, 100) > 0, true);
        steps(5);
        EXPECT_NE(p->sprite_index, t->throwing);
    }
}

TEST_F(Ground, AHitBeforeTheReleaseLosesTheThrow) {
    for (const GroundPirateTraits* t : kBoth) {
        SCOPED_TRACE(t->sheet);
        begin(60);
        harmless();
        hero()->freeze = 1;
        GroundPirate* p = standing(*t, 200, -1);
        steps(10);
        ASSERT_EQ(p->sprite_index, t->throwing);
        fist_at(p->x, p->y - 16, 1);
        steps(1);
        EXPECT_EQ(p->sprite_index, t->hurt);
        EXPECT_DOUBLE_EQ(p->attack, 0);
        EXPECT_DOUBLE_EQ(p->hp, 3);
        EXPECT_EQ(voices(snd_hit), 1);
        steps(40);
        EXPECT_EQ(instance_number(t->projectile()), 0);
    }
}

TEST_F(Ground, FourHitsKillWithNoHitSoundOnTheLastAndTheLastPirateSendsTheShipOn) {
    struct Case {
        const GroundPirateTraits* kind;
        int (*other)(); // the kind of a surviving pirate, or none
        bool ship_told;
    };
    const Case cases[] = {
        {&kRingPirate, nullptr, true},
        {&kRingPirate, [] { return kind_of<oPirate2>(); }, false},
        {&kRingPirate, [] { return kind_of<oPirate2_ground>(); }, false},
        {&kBombPirate, nullptr, true},
        {&kBombPirate, [] { return kind_of<oPirate1>(); }, false},
        {&kBombPirate, [] { return kind_of<oPirate2>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->sheet * 10 + (c.other ? 1 : 0));
        begin(-1);
        oPirateship* ship = ship_at(100, 20);
        make<oPlayer>(20, kStageFloor)->freeze = 1;
        harmless();
        if (c.other) instance_create_layer(400, 100, "Instances", c.other());
        GroundPirate* p = standing(*c.kind, 200, -1);
        p->hp = 1;
        audio_reset();
        fist_at(p->x, p->y - 16, 1);
        steps(1);
        EXPECT_EQ(instance_number(c.kind == &kRingPirate ? kind_of<oPirate1>()
                                                         : kind_of<oPirate2_ground>()),
                  0);
        EXPECT_EQ(voices(snd_hit), 0);
        EXPECT_EQ(voices(snd_enemy_death), 1);
        const oEnemyDead* body = first<oEnemyDead>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->sprite_index, c.kind->hurt);
        EXPECT_DOUBLE_EQ(body->partset, c.kind->sheet);
        EXPECT_DOUBLE_EQ(body->dirx, -1);
        EXPECT_EQ(ship->alarm[2], c.ship_told ? 1 : -1); // told before the pirate is gone
    }
}

} // namespace
} // namespace kv::test
