// The saxophone boss on the road to his arena: the chase, the shooting phase and the mega
// nimbus. Alarms armed in an animation end or by a lower alarm fire one step before their count
// (the runtime's rule): the shooting phase's alarm 0 = 80 after a blow or flinch fires 79 steps
// later, alarm 0's alarm 1 = 120 after 119; the chase's alarm 0 = 120 and the nimbus's 60, set
// at creation, count theirs.
#include "brassolo_fixture.h"
#include "level/devices/magic_block.h"
#include "rides/cue_marker.h"

namespace kv::test {
namespace {

using namespace brassolo;

class BrassoloChase : public BrassoloTest {
  protected:
    // A long floor (to x 4480) with the hero at hero_x, proof against harm unless `hurtable`, and
    // the chase at (x, floor).
    oBrassoloChase& chase(float x, float hero_x, bool hurtable = false) {
        level(sax_floor(280), std::pair<float, float>{hero_x, kSaxFloor});
        global.cheat[kCheatInvincible] = hurtable ? 0 : 1;
        return *make<oBrassoloChase>(x, kSaxFloor);
    }
    oBadNote* note(double x, double stuck) {
        auto* n = make<oBadNote>(x, kSaxFloor);
        n->stuck = stuck;
        return n;
    }
};

TEST_F(BrassoloChase, HeRaisesSaxHpToTwelveWithAFullBarWaits120StepsAndRunsAtTwo) {
    struct Case {
        double before, after;
    };
    for (const auto [before, after] : {Case{0, 12}, Case{9, 12}, Case{13, 13}}) {
        SCOPED_TRACE(before);
        fresh();
        level(sax_floor(280), std::pair<float, float>{600, kSaxFloor});
        global.saxHp = before;
        oBrassoloChase& c = *make<oBrassoloChase>(100, kSaxFloor);
        EXPECT_DOUBLE_EQ(global.saxHp, after);
        const oBossStats& bar = *first<oBossStats>();
        EXPECT_DOUBLE_EQ(bar.hp, 12);
        EXPECT_DOUBLE_EQ(bar.hpmax, 12);
        EXPECT_DOUBLE_EQ(bar.face, 5);
        EXPECT_EQ(c.depth, -10);
        EXPECT_EQ(c.sprite_index, kIdle);
        steps(119);
        EXPECT_FLOAT_EQ(c.x, 100);
        steps(1);
        EXPECT_EQ(c.sprite_index, kWalk);
        EXPECT_FLOAT_EQ(c.x, 102);
        steps(10);
        EXPECT_FLOAT_EQ(c.x, 122);
    }
}

TEST_F(BrassoloChase, AHeroNotThirtyThreePixelsAheadIsSetThereHurtAndShovedOn) {
    struct Case {
        const char* what;
        float ahead;
        double ledge, invi;
        bool moved, hurt;
    };
    const Case cases[] = {
        {"32 ahead", 32, 0, 0, true, true},     {"33 ahead", 33, 0, 0, false, false},
        {"behind him", -50, 0, 0, true, true},  {"on a ledge, invincible", 20, 1, 30, true, false},
        {"invincible", 20, 0, 30, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        oBrassoloChase& c = chase(300, 300 + k.ahead, true);
        oPlayer& h = *hero();
        h.ledge = k.ledge;
        h.inviTimer = k.invi;
        h.xspeed = 0;
        steps(1);
        EXPECT_EQ(h.onIce > 0.5, k.moved);
        EXPECT_EQ(h.inviTimer > k.invi, k.hurt);
        if (k.moved) {
            EXPECT_FLOAT_EQ(h.x, 333);
            EXPECT_DOUBLE_EQ(h.onIce, 1);
            EXPECT_DOUBLE_EQ(h.xspeed, 3);
            EXPECT_DOUBLE_EQ(h.ledge, 0);
            if (k.ledge > 0) {
                EXPECT_EQ(h.alarm[4], 10);
            }
        }
        EXPECT_FLOAT_EQ(c.x, 300);
    }
}

TEST_F(BrassoloChase, AMarkerMakesHimJumpBeforeX4300AndStopThereOrBeyond) {
    struct Case {
        float x;
        int pose;
    };
    // He runs two pixels on in his step, then meets the marker at x.
    for (const auto [x, pose] : {Case{4299, kJump}, Case{4300, kIdle}}) {
        SCOPED_TRACE(x);
        fresh();
        oBrassoloChase& c = chase(x - 2, 4460);
        c.alarm[0] = -1;
        c.sprite_index = kWalk;
        make<oCueMarker>(x, kSaxFloor - 16);
        steps(1);
        EXPECT_FLOAT_EQ(c.x, x);
        EXPECT_EQ(c.sprite_index, pose);
        EXPECT_FALSE(instance_exists<oCueMarker>());
        steps(1);
        EXPECT_DOUBLE_EQ(c.xspeed, 0);
    }
}

TEST_F(BrassoloChase, AJumpCrouchesForEightFramesLiftsAtTheEighthAndLandsRunningWithAShake) {
    oBrassoloChase& c = chase(300, 600);
    c.alarm[0] = -1;
    c.sprite_index = kJump;
    steps(7);
    EXPECT_FLOAT_EQ(c.x, 300);
    EXPECT_FLOAT_EQ(c.y, kSaxFloor);
    steps(1); // frame 8
    EXPECT_DOUBLE_EQ(c.yspeed, -5);
    EXPECT_FLOAT_EQ(c.x, 303);
    mark();
    ASSERT_GT(until_pose(c, kWalk), 0);
    EXPECT_FLOAT_EQ(c.y, kSaxFloor);
    EXPECT_EQ(starts(kSndLand), 1);
    EXPECT_EQ(effects(kDust), 1);
    EXPECT_FLOAT_EQ(first<oEffect>()->x, c.x - 2 + 32); // ahead of him, before his move
}

TEST_F(BrassoloChase, HeKnocksOnlyAStuckNoteLooseRunningRightAtThree) {
    oBrassoloChase& c = chase(300, 600);
    oBadNote* stuck = note(300, 1);
    oBadNote* loose = note(310, 0);
    steps(1);
    EXPECT_DOUBLE_EQ(stuck->stuck, 0);
    EXPECT_DOUBLE_EQ(stuck->dirx, 1);
    EXPECT_DOUBLE_EQ(stuck->movespeed, 3);
    EXPECT_DOUBLE_EQ(loose->dirx, -1);
    EXPECT_DOUBLE_EQ(loose->movespeed, 1);
    EXPECT_EQ(c.sprite_index, kIdle);
}

TEST_F(BrassoloChase, EveryGoodNoteCostsAPointButOnlyAStandingBossOffTheJumpFlinches) {
    struct Case {
        const char* what;
        int pose;
        float y;
        int then;
    };
    const Case cases[] = {
        {"waiting", kIdle, kSaxFloor, kHurt},
        {"running", kWalk, kSaxFloor, kHurt},
        {"crouching", kJump, kSaxFloor, kJump},
        {"in the air", kWalk, 100, kWalk},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        global.saxHp = 12;
        oBrassoloChase& c = chase(300, 600);
        c.alarm[0] = -1;
        c.sprite_index = k.pose;
        c.y = k.y;
        c.onGround = k.y == kSaxFloor ? 1 : 0;
        good_note(300, k.y - 40);
        mark();
        steps(1);
        EXPECT_EQ(c.sprite_index, k.then);
        EXPECT_DOUBLE_EQ(global.saxHp, 11);
        EXPECT_DOUBLE_EQ(bar_hp(), 11);
        EXPECT_FALSE(instance_exists<oGoodNote>());
        EXPECT_EQ(starts(kSndHit), 1);
        if (k.then == kHurt) {
            EXPECT_EQ(until_pose(c, kWalk), 10); // the flinch ends in the run
        }
    }
}

class Shoot : public BrassoloTest {
  protected:
    oBrassoloShoot& shooter(float hero_x = 100) {
        level(sax_floor(40), std::pair<float, float>{hero_x, kSaxFloor});
        global.cheat[kCheatInvincible] = 1;
        return *make<oBrassoloShoot>(400, kSaxFloor);
    }
    static void wake(oBrassoloShoot& s) { // as the dialogue's end does
        s.active = 1;
        s.alarm[0] = 1;
    }
};

TEST_F(Shoot, AsleepHeHurtsOnTouchButNeitherBarsTheWayNorMeetsGoodNotes) {
    oBrassoloShoot& s = shooter(390);
    hero()->xspeed = 0;
    good_note(400, 200);
    steps(1);
    EXPECT_FLOAT_EQ(hero()->x, 390); // not set back to 368
    EXPECT_TRUE(instance_exists<oGoodNote>());
    EXPECT_EQ(s.sprite_index, kIdle);
    EXPECT_FLOAT_EQ(s.image_xscale, -1);
    global.cheat[kCheatInvincible] = 0; // the hero can be hurt again
    steps(1);
    EXPECT_TRUE(hurt());
}

TEST_F(Shoot, AwakeHeHoldsTheHero32PixelsOffWhereHeDoesNotTouchHim) {
    struct Case {
        float from, to; // the hero's distance left of him, and where he ends
    };
    for (const auto [from, to] : {Case{32, 368}, Case{31, 368}, Case{100, 300}}) {
        SCOPED_TRACE(from);
        fresh();
        oBrassoloShoot& s = shooter(400 - from);
        global.cheat[kCheatInvincible] = 0;
        s.active = 1;
        hero()->xspeed = 0;
        steps(1);
        EXPECT_FLOAT_EQ(hero()->x, to);
        steps(1);
        EXPECT_FALSE(hurt());
    }
}

TEST_F(Shoot, WokenHeBlowsTwoNotes80StepsApartTurns200StepsLaterAndWalksOff) {
    oBrassoloShoot& s = shooter();
    wake(s);
    steps(1);
    EXPECT_EQ(s.sprite_index, kBlow);
    mark();
    EXPECT_EQ(step_until(w(), [] { return instance_exists<oBadNote>(); }), 26);
    EXPECT_EQ(starts(kSndBlow), 1);
    const oBadNote& n = *first<oBadNote>();
    EXPECT_FLOAT_EQ(n.xstart, 376);
    EXPECT_FLOAT_EQ(n.ystart, 175);
    EXPECT_DOUBLE_EQ(n.yspeed, -4);
    EXPECT_EQ(until_pose(s, kIdle), 15);
    EXPECT_EQ(until_pose(s, kBlow), 79);
    EXPECT_EQ(until_pose(s, kIdle), 41);
    EXPECT_DOUBLE_EQ(s.shoot, 2);
    EXPECT_EQ(until_pose(s, kTurn), 79 + 119);
    EXPECT_EQ(until_pose(s, kWalk), 5);
    EXPECT_FLOAT_EQ(s.image_xscale, 1);
    EXPECT_FLOAT_EQ(s.hspeed, 2);
    EXPECT_EQ(instance_number<oBadNote>(), 2);
    // A good note during the walk vanishes without a flinch.
    good_note(s.x, 200);
    steps(1);
    EXPECT_FALSE(instance_exists<oGoodNote>());
    EXPECT_EQ(s.sprite_index, kWalk);
    // He walks out of the room and is gone.
    EXPECT_GT(step_until(
                  w(), [] { return !instance_exists<oBrassoloShoot>(); }, 200),
              0);
}

TEST_F(Shoot, AFlinchCostsTheBlowItsNoteAndAfterTheSecondNoteRacesTheTurn) {
    // A flinch before frame 26: no note, the next blow 80 steps after the flinch.
    oBrassoloShoot& s = shooter();
    wake(s);
    steps(10);
    good_note(400, 200);
    steps(1);
    EXPECT_EQ(s.sprite_index, kHurt);
    EXPECT_EQ(until_pose(s, kIdle), 10);
    EXPECT_EQ(until_pose(s, kBlow), 79);
    EXPECT_FALSE(instance_exists<oBadNote>());
    EXPECT_DOUBLE_EQ(s.shoot, 0);

    // After two notes, waiting for the turn: a flinch re-arms alarm 0, which either comes first
    // and postpones the turn by a new alarm 1, or comes second and is switched off by it.
    struct Case {
        int turn_in; // alarm 1 when the note hits
        int turn_at; // steps from the hit to the turn
    };
    for (const Case c : {Case{100, 11 + 79 + 119}, Case{50, 50}}) {
        SCOPED_TRACE(c.turn_in);
        fresh();
        oBrassoloShoot& t = shooter();
        t.active = 1;
        t.shoot = 2;
        t.alarm[1] = c.turn_in;
        good_note(400, 200);
        EXPECT_EQ(until_pose(t, kTurn), c.turn_at);
        EXPECT_EQ(t.alarm[0], -1);
        EXPECT_EQ(instance_number<oBadNote>(), 0);
    }
}

class Nimbus : public BrassoloTest {
  protected:
    oMegaNimbus& cloud(float x, float y, float hero_x) {
        level(sax_floor(80), std::pair<float, float>{hero_x, kSaxFloor});
        global.cheat[kCheatInvincible] = 1;
        return *make<oMegaNimbus>(x, y);
    }
};

TEST_F(Nimbus, ItGathersSixtyStepsThenDriftsLeashedAndEasesTo16AboveTheHero) {
    oMegaNimbus& n = cloud(100, 100, 300);
    EXPECT_EQ(n.depth, -16);
    EXPECT_FLOAT_EQ(n.image_speed, 0);
    mark();
    steps(1);
    EXPECT_FLOAT_EQ(n.x, 140); // 160 behind the hero
    EXPECT_NEAR(n.y, 100 + (kSaxFloor - 16 - 100) * 0.05, 1e-3);
    steps(58);
    EXPECT_FLOAT_EQ(n.hspeed, 0);
    steps(1);
    EXPECT_FLOAT_EQ(n.hspeed, 1);
    EXPECT_EQ(starts(156), 1);
    // The hero coming back does not pull it back.
    hero()->x = 250;
    const float x = n.x;
    steps(1);
    EXPECT_FLOAT_EQ(n.x, x + 1);
}

TEST_F(Nimbus, AHeroNoMoreThan58PixelsAheadIsHurtAndShovedWhereHeIs) {
    struct Case {
        float ahead;
        double invi;
        bool shoved, hurt;
    };
    for (const Case c : {Case{58, 0, true, true}, Case{59, 0, false, false},
                         Case{-30, 0, true, true}, Case{20, 30, true, false}}) {
        SCOPED_TRACE(c.ahead);
        fresh();
        oMegaNimbus& n = cloud(300, kSaxFloor - 16, 300 + c.ahead);
        global.cheat[kCheatInvincible] = 0;
        n.alarm[0] = -1;
        oPlayer& h = *hero();
        h.xspeed = 0;
        h.inviTimer = c.invi;
        h.ledge = c.invi > 0 ? 1 : 0; // hanging on, and not hurt: the shove alone lets go
        steps(1);
        EXPECT_EQ(h.inviTimer > c.invi, c.hurt);
        EXPECT_DOUBLE_EQ(h.xspeed, c.shoved ? 3 : 0);
        EXPECT_DOUBLE_EQ(h.onIce, c.shoved ? 1 : 0);
        EXPECT_DOUBLE_EQ(h.ledge, 0);
        EXPECT_FLOAT_EQ(n.x, 300);
    }
}

TEST_F(Nimbus, TheFistBouncesOffWithinItsRectangle) {
    // The cloud at (600, 223), where it neither moves nor shoves; the fist's box reaching to the
    // rectangle's left edge x - 58 (in) or one short, to its bottom edge y + 128 (in) or one short.
    struct Case {
        const char* what;
        float right, top; // the fist's box right or top edge from the cloud's origin (0: centred)
        bool bounce;
    };
    const Case cases[] = {
        {"left edge", -58, 0, true},
        {"short of it", -59, 0, false},
        {"bottom edge", 0, 128, true},
        {"below it", 0, 129, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        oMegaNimbus& n = cloud(600, kSaxFloor - 16, 760);
        n.alarm[0] = -1;
        hero()->freeze = 1;
        oFist* f = fist_at(n.x, n.y, 1);
        if (c.right != 0) f->x = static_cast<float>(f->x + (n.x + c.right - f->bbox_right()));
        if (c.top != 0) f->y = static_cast<float>(f->y + (n.y + c.top - f->bbox_top()));
        mark();
        steps(1);
        EXPECT_DOUBLE_EQ(f->used, c.bounce ? 1 : 0);
        EXPECT_EQ(starts(kSndFistOff), c.bounce ? 1 : 0);
    }
}

TEST_F(Nimbus, AtAMagicBlockItPursuesOnceMoreThenRisesAndCreepsAlongAbove320) {
    oMegaNimbus& n = cloud(300, 100, 700);
    n.alarm[0] = -1;
    make<oBlockMagic>(300, 100);
    steps(1);
    EXPECT_DOUBLE_EQ(n.out, 1);
    EXPECT_FLOAT_EQ(n.x, 540); // the catch-up of that step
    const float y = n.y;
    hero()->x = 1000;
    steps(1);
    EXPECT_FLOAT_EQ(n.x, 541);
    EXPECT_FLOAT_EQ(n.y, y - 2);
    // Above the room it stands at -320 and -322 by turns, half a pixel a step to the right.
    n.y = -319;
    steps(1);
    EXPECT_FLOAT_EQ(n.y, -321);
    const float x = n.x;
    for (const float want : {-320.f, -322.f, -320.f, -322.f}) {
        steps(1);
        EXPECT_FLOAT_EQ(n.y, want);
    }
    EXPECT_FLOAT_EQ(n.x, x + 2);
}

} // namespace
} // namespace kv::test
