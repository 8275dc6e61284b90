// The Bulkmite: the punch's start and blow, the throw, the contact, its turns and the stun.
#include "enemies/bulkmite.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

constexpr int kRun = spr_bulkmite_run, kPunch = spr_bulkmite_punch, kHurt = spr_bulkmite_hurt;

class Bulkmite : public EnemyTest {
  protected:
    // A still hero at (hero_x, hero_y) and a Bulkmite at (x, kFloorY) facing `dirx`.
    oBulkmite* room(double x, double dirx, double hero_x, std::vector<std::string> rows = kFlat,
                    double hero_y = kFloorY) {
        level(rows, {{static_cast<float>(hero_x), static_cast<float>(hero_y)}});
        hero()->freeze = 1;
        auto* b = make<oBulkmite>(x, kFloorY);
        b->dirx = dirx;
        return b;
    }
    // Puts `b` on the ground in its punch at `frame`, as the steps before would have left it.
    void mid_punch(oBulkmite& b, double frame) {
        b.onGround = 1;
        b.attack = 1;
        b.cooldown = 50;
        b.sprite_index = kPunch;
        b.image_index = static_cast<float>(frame);
    }
    bool thrown() { return hero()->yspeed == -7 && hero()->onIce == 1; }
};

TEST_F(Bulkmite, ItsMaskStandsOnItsFeetAndItsSpritesRunAFrameAStep) {
    ensure_game();
    EXPECT_EQ(KindRegistry::get().find("oBulkmite")->props.mask, 4701);
    const SpriteInfo* m = sprite_find(4701);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bbox_bottom, m->yorig);
    for (int s : {kRun, kPunch, kHurt})
        EXPECT_EQ(sprite_find(s)->speed, 60) << s;
}

TEST_F(Bulkmite, APunchStartsForAHeroInTheReachInFront) {
    struct Case {
        const char* what;
        double hero_dx;
        bool starts;
    };
    for (const Case c : {Case{"near in front", 60, true}, Case{"at the reach's end", 100, true},
                         Case{"beyond it", 140, false}, Case{"behind", -60, false}}) {
        for (const double dirx : {-1.0, 1.0}) {
            SCOPED_TRACE(std::string(c.what) + (dirx < 0 ? " facing left" : " facing right"));
            oBulkmite* b = room(240, dirx, 240 + c.hero_dx * dirx);
            steps(1);
            EXPECT_EQ(b->attack, c.starts ? 1 : 0);
            EXPECT_EQ(b->sprite_index, c.starts ? kPunch : kRun);
            if (c.starts) {
                EXPECT_EQ(b->xspeed, 0);
                EXPECT_EQ(b->cooldown, 60);
            }
        }
    }
}

// The blow tests the frame, the side and the height of the hero, not his distance.
TEST_F(Bulkmite, TheBlowLandsAtFrameTenOnAHeroInFrontNotTwentyFourPixelsLow) {
    struct Case {
        const char* what;
        double frame, hero_dx, hero_dy;
        bool thrown;
        double hitted = 0;
    };
    for (const Case c :
         {Case{"frame 10", 10, 60, 0, true}, Case{"frame 9", 9, 60, 0, false},
          Case{"frame 10.5", 10.5, 60, 0, false}, Case{"far out of the reach", 10, 300, 0, true},
          Case{"behind", 10, -60, 0, false}, Case{"23 px low", 10, 60, 23, true},
          Case{"24 px low", 10, 60, 24, false}, Case{"already struck", 10, 60, 0, false, 1}}) {
        for (const double dirx : {-1.0, 1.0}) {
            SCOPED_TRACE(std::string(c.what) + (dirx < 0 ? " facing left" : " facing right"));
            oBulkmite* b = room(240, dirx, 100);
            steps(1);
            mid_punch(*b, c.frame);
            b->hitted = c.hitted;
            oPlayer* h = hero();
            h->x = static_cast<float>(b->x + c.hero_dx * dirx);
            h->y = static_cast<float>(b->y + c.hero_dy);
            h->xspeed = h->yspeed = h->onIce = 0;
            audio_reset();
            b->step();
            EXPECT_EQ(thrown(), c.thrown);
            EXPECT_EQ(audio_is_playing(snd_hit), c.thrown);
            if (c.thrown) {
                EXPECT_EQ(h->xspeed, 8 * dirx);
                EXPECT_EQ(b->hitted, 1);
            }
            EXPECT_EQ(h->inviTimer, 0); // the blow costs no health
        }
    }
}

TEST_F(Bulkmite, TheBlowThrowsTheHeroOffALedgeAndARing) {
    oBulkmite* b = room(240, 1, 100);
    steps(1);
    mid_punch(*b, 10);
    oPlayer* h = hero();
    h->x = 300;
    h->ledge = 1;
    h->ring = 1;
    h->image_angle = 40;
    b->step();
    EXPECT_TRUE(thrown());
    EXPECT_EQ(h->ledge, 0);
    EXPECT_EQ(h->alarm[4], 10);
    EXPECT_EQ(h->ring, 0);
    EXPECT_EQ(h->image_angle, 0);
}

TEST_F(Bulkmite, ContactHurtsInEveryState) {
    struct Case {
        const char* what;
        double hurt, attack;
    };
    for (const Case c : {Case{"running", 0, 0}, Case{"punching", 0, 1}, Case{"stunned", 1, 0}}) {
        SCOPED_TRACE(c.what);
        oBulkmite* b = room(240, -1, 240);
        hero()->freeze = 0; // a frozen hero is never hurt
        b->hurt = c.hurt;
        b->attack = c.attack;
        b->cooldown = 30;
        steps(1);
        EXPECT_TRUE(hurt());
    }
}

// The next punch starts 60 steps after the last one started, the punch itself being 22 long.
// The hero stands in the reach on a floor 32 px lower, where the blow does not strike him.
TEST_F(Bulkmite, PunchesComeSixtyStepsApartWhileTheHeroStaysInReach) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 15; ++c)
        rows[6][c] = rows[7][c] = '#';
    level(rows, {{280, kFloorY}});
    auto* b = make<oBulkmite>(200, kFloorY - 32);
    b->dirx = 1;
    b->movespeed = 0; // it would run off its step between the punches
    ASSERT_GT(step_until(
                  w(), [&] { return b->attack == 1; }, 5),
              0);
    EXPECT_EQ(step_until(w(), [&] { return b->attack == 0; }), 22);
    EXPECT_EQ(step_until(w(), [&] { return b->attack == 1; }), 60 - 22);
    EXPECT_FALSE(thrown());
    EXPECT_EQ(hero()->x, 280);
}

// In the air it shows the hurt pose and cannot strike; landing starts the punch over.
TEST_F(Bulkmite, APunchBrokenOffInTheAirStartsOverOnLanding) {
    oBulkmite* b = room(240, 1, 100);
    steps(1);
    mid_punch(*b, 5);
    b->y -= 40;
    b->onGround = 0;
    ASSERT_GT(step_until(
                  w(), [&] { return b->onGround == 1; }, 60),
              0);
    EXPECT_EQ(b->sprite_index, kPunch);
    EXPECT_EQ(b->image_index, 0);
    EXPECT_EQ(b->attack, 1);
    hero()->x = 300;
    EXPECT_EQ(step_until(
                  w(), [&] { return thrown(); }, 30),
              10);
    EXPECT_EQ(step_until(
                  w(), [&] { return b->attack == 0; }, 30),
              12);
}

// A ledge before it and a wall three cells ahead turn it twice in one step: it goes on.
TEST_F(Bulkmite, ALedgeAndAWallInOneStepLeaveItsWayAsItWas) {
    struct Case {
        const char* what;
        bool gap, pillar;
        double dirx_after;
    };
    for (const Case c : {Case{"ledge and wall", true, true, 1}, Case{"ledge", true, false, -1},
                         Case{"wall", false, true, -1}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = kFlat;
        if (c.gap) rows[8][13] = rows[9][13] = rows[8][14] = rows[9][14] = '.';
        if (c.pillar)
            for (int r = 5; r <= 9; ++r)
                rows[r][15] = '#';
        oBulkmite* b = room(202, 1, 450, rows);
        b->onGround = 1;
        b->step();
        EXPECT_EQ(b->dirx, c.dirx_after);
    }
}

TEST_F(Bulkmite, TheFistStunsBreaksOffAPunchFacesTheHeroAndRestartsTheStun) {
    oBulkmite* b = room(240, -1, 330);
    steps(1);
    mid_punch(*b, 6);
    oFist* f = fist_at(250, kFloorY - 30, -1);
    b->on_fist(*f);
    EXPECT_EQ(f->used, 1);
    EXPECT_TRUE(audio_is_playing(snd_bulkmite_stun));
    EXPECT_EQ(b->hurt, 1);
    EXPECT_EQ(b->attack, 0);
    EXPECT_EQ(b->cooldown, 60);
    EXPECT_EQ(b->dirx, 1); // the hero is on its right
    steps(8);              // the first sets the stun's frame 0
    EXPECT_EQ(b->sprite_index, kHurt);
    EXPECT_EQ(b->image_index, 7);
    EXPECT_EQ(b->xspeed, 0);
    b->on_fist(*fist_at(250, kFloorY - 30, -1));
    EXPECT_EQ(b->image_index, 0);
    EXPECT_EQ(step_until(w(), [&] { return b->hurt == 0; }), 22);
    EXPECT_EQ(b->attack, 0);
}

} // namespace
} // namespace kv::test
