// The first villain fight's attacks and figures: the shield, the dark and falling flames, the
// swaying bullets, the great orb and its shot, the villain's drawing and his defeat.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "bonus/bonus.h"
#include "core/controller.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"
#include "vexhollow_fixture.h"

namespace kv::test {
namespace {

using Pieces = VexTest;

// ---- the shield ----

TEST_F(Pieces, CirclingPiecesStartOnTheirQuartersAndTurnIn36Steps) {
    arena(-1);
    auto* boss = make<oVexhollow>(160, 134);
    boss->speed = 0;
    // dir: where the piece is at t = 0 (xs, ys), and a quarter turn later.
    for (const auto& [dir, x0, y0, x9, y9] :
         {std::tuple{0, 0., -32., -32., 0.}, std::tuple{2, 0., 32., 32., 0.},
          std::tuple{1, 32., 0., 0., -32.}, std::tuple{3, -32., 0., 0., 32.}}) {
        auto* s = make<oVexhollowShield>(0, 0);
        // Direction and spin are set after creation and step() is called directly, so one call is
        // exactly one advance of the angle.
        s->dir = dir;
        s->spin = 1;
        s->step();
        // The first call places the piece for t = 0 and only then advances t, so the start of the
        // circle is what is seen here.
        EXPECT_NEAR(s->xs, x0, 1e-9) << dir;
        EXPECT_NEAR(s->ys, y0, 1e-9) << dir;
        // Nine more calls at 10 degrees each make the quarter turn. It runs anticlockwise on
        // screen: the piece at the top (0, -32) goes to the left (-32, 0).
        for (int i = 0; i < 9; ++i)
            s->step();
        EXPECT_NEAR(s->xs, x9, 1e-9) << dir;
        EXPECT_NEAR(s->ys, y9, 1e-9) << dir;
        // 1 + 9 + 26 = 36 calls, a full turn of 360 degrees.
        for (int i = 0; i < 26; ++i)
            s->step();
        EXPECT_DOUBLE_EQ(s->t, 0) << dir; // the 36th step wraps 360 to 0
        EXPECT_DOUBLE_EQ(s->depth, -12);
    }
    auto* back = make<oVexhollowShield>(0, 0);
    back->spin = 1;
    back->td = -10;
    back->t = 10;
    back->step();
    // The two directions wrap differently: turning forwards, 360 is stored as 0, while turning
    // backwards, 0 is stored as 360. Both are the same place on the circle.
    EXPECT_DOUBLE_EQ(back->t, 360); // 0 becomes 360
}

TEST_F(Pieces, ASwingingPieceReachesAbout55AndAHalfWithAPeriodOf134Steps) {
    arena(-1);
    // With spin left alone the piece swings sideways instead of circling. No boss is needed, since
    // the swing is kept as an offset of its own.
    auto* s = make<oVexhollowShield>(100, 100);
    double hi = 0, lo = 0;
    int firstReturn = 0;
    // 400 steps are almost three periods, enough for both extremes to be reached more than once.
    for (int i = 1; i <= 400; ++i) {
        const double before = s->xspeed;
        s->step();
        // The depth follows the sign of the speed in the same step.
        EXPECT_DOUBLE_EQ(s->depth, s->xspeed > 0 ? -12 : -8) << i;
        (void)before;
        hi = std::max(hi, s->xx);
        lo = std::min(lo, s->xx);
        // Looks for the offset crossing zero while moving right: xx - xspeed is the offset before
        // this step. The first ten steps are left out so that the start itself is not taken for a
        // return.
        if (firstReturn == 0 && i > 10 && s->xx > 0 && s->xx - s->xspeed <= 0 && s->xspeed > 0)
            firstReturn = i;
    }
    EXPECT_NEAR(hi, 55.5, 0.5);
    EXPECT_NEAR(lo, -55.5, 0.5);
    EXPECT_NEAR(firstReturn, 134, 1);
    // The swing lives in xx alone. Code that needs the piece's place on screen has to add the
    // boss's position, as the drawing does.
    EXPECT_FLOAT_EQ(s->x, 100); // its own position never moves
    EXPECT_FLOAT_EQ(s->y, 100);
}

TEST_F(Pieces, APieceDrawsAtTheBossPlusItsOffsetAndNothingWithoutHim) {
    arena(-1);
    auto* s = make<oVexhollowShield>(0, 0);
    s->xx = 7;
    s->yy = -32;
    // Without a boss there is nothing to add the offset to, so the draw must produce no call at
    // all.
    EXPECT_TRUE(drawn(*s).empty());
    make<oVexhollow>(160, 134);
    const auto calls = drawn(*s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], 5900);
    // 160 + 7 = 167 across and 134 - 32 = 102 down. The piece's own position (0, 0) plays no part.
    EXPECT_DOUBLE_EQ(calls[0].args[2], 167);
    EXPECT_DOUBLE_EQ(calls[0].args[3], 102);
}

// ---- the flames ----

TEST_F(Pieces, ADarkFlamePushesEvenAnInvincibleHero) {
    arena(100);
    hero()->inviTimer = 50;
    // The flame is 10 pixels to the hero's right, so the push of -3 sends him left, away from it.
    auto* f = make<oDarkballFlame>(110, kVexFloor - 10);
    f->step();
    EXPECT_DOUBLE_EQ(hero()->xspeed, -3);
    EXPECT_DOUBLE_EQ(hero()->onIce, 1);
    // The flame neither renews nor ends his invincibility. The hero's own step does not run here,
    // so nothing else could have changed the timer.
    EXPECT_DOUBLE_EQ(hero()->inviTimer, 50);
}

TEST_F(Pieces, AFlameLandingAt160CrawlsRightInTheSameStepThenSways) {
    arena(-1);
    auto* f = make<oDarkballFlame>(160, 219);
    f->move = 1;
    // At speed 6 the 5 pixels to the target are overshot: the first step ends at 225, and the
    // landing in the second puts the flame back on 224.
    f->move_towards_point(160, 224, 6);
    steps(1);
    ASSERT_DOUBLE_EQ(f->flame, 0);
    steps(1); // at 225: it lands and, the room's first flame, starts its crawl
    ASSERT_DOUBLE_EQ(f->flame, 1);
    EXPECT_FLOAT_EQ(f->y, 224);
    EXPECT_EQ(f->sprite_index, spr_vexhollow_landed_flame);
    EXPECT_EQ(f->mask_index, mask_vexhollow_landed);
    // The landing's speed 0 and the crawl's hspeed in one step: the crawl holds.
    EXPECT_FLOAT_EQ(f->hspeed, 0.5);
    EXPECT_FLOAT_EQ(f->vspeed, 0);
    EXPECT_EQ(voices(snd_codes_refused), 1);
    // 200 steps of crawl (100 pixels), a rest of 59, then the sway.
    EXPECT_EQ(step_until(
                  w(), [&] { return f->hspeed == 0; }, 400),
              200);
    // 200 steps at 0.5 are 100 pixels from 160, and the half pixel more is within the tolerance.
    EXPECT_NEAR(f->x, 260.5, 0.6);
    EXPECT_EQ(step_until(
                  w(), [&] { return f->sway > 0.5; }, 100),
              59);
    // xx is the point the sway runs about. It is read once at the start, so that the extremes can
    // be measured from it.
    const double centre = f->xx;
    double hi = -1e9, lo = 1e9;
    int back = 0;
    for (int i = 1; i <= 800; ++i) {
        steps(1);
        hi = std::max<double>(hi, f->x - centre);
        lo = std::min<double>(lo, f->x - centre);
        // The return is the step in which the flame, moving right, passes the centre again; x -
        // hspeed is where it stood a step earlier. The first 50 steps are skipped because it
        // starts at the centre.
        if (back == 0 && i > 50 && f->x >= centre && f->hspeed > 0 && f->x - f->hspeed < centre)
            back = i;
    }
    // The extremes are 49.5 and -50.5, so the swing is 50 pixels about a middle half a pixel left
    // of xx.
    EXPECT_NEAR(hi, 49.5, 0.6);
    EXPECT_NEAR(lo, -50.5, 0.6);
    EXPECT_NEAR(back, 400, 2);
}

TEST_F(Pieces, FlamesWaitForTheFirstFlameAndStartTheCrawlSoundOnce) {
    arena(-1);
    // This flame has to be made before the other two: the room's first flame is the one they wait
    // for.
    auto* first_flame = make<oDarkballFlame>(100, 100);
    auto* a = make<oDarkballFlame>(0, 224);
    auto* b = make<oDarkballFlame>(320, 224);
    a->move = b->move = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(a->ready, 1);
    EXPECT_DOUBLE_EQ(a->move, 1); // waiting for the first flame
    // Once the first flame is down at 230, both waiting flames start in the same step, each
    // towards the middle, and the two of them share one voice of the crawl sound.
    first_flame->y = 230;
    steps(1);
    EXPECT_DOUBLE_EQ(a->move, 0);
    EXPECT_DOUBLE_EQ(b->move, 0);
    EXPECT_FLOAT_EQ(a->hspeed, 0.5);
    EXPECT_FLOAT_EQ(b->hspeed, -0.5);
    EXPECT_EQ(voices(snd_codes_refused), 1);
}

TEST_F(Pieces, AFallingFlameTakesAColumnAwayFromEachBossesLastOne) {
    // The rounds run with no boss, with the first fight's boss and with the final form; each of
    // the two keeps the last column in a previousFlame field of its own.
    for (int bosses = 0; bosses < 3; ++bosses) {
        arena(-1);
        // A fixed seed keeps the 40 columns the same from run to run.
        random_set_seed(1);
        oVexhollow* v1 = bosses == 1 ? make<oVexhollow>(160, 134) : nullptr;
        oVexhollow2* v2 = bosses == 2 ? make<oVexhollow2>(160, 85) : nullptr;
        for (int drop = 0; drop < 40; ++drop) {
            // Read before the flame's step, which overwrites it. With no boss, -1000 puts the
            // forbidden band far outside 8 to 312, so it excludes nothing.
            const double prev = v1 ? v1->previousFlame : v2 ? v2->previousFlame : -1000;
            auto* f = make<oFlamefall>(100, -9);
            f->step();
            EXPECT_DOUBLE_EQ(f->jumped, 1);
            EXPECT_GE(f->x, 8);
            EXPECT_LE(f->x, 312);
            // The band is open at both ends: after a flame at 100, the columns 84 and 116 are
            // allowed and those between them are not.
            EXPECT_FALSE(f->x > prev - 16 && f->x < prev + 16)
                << bosses << " " << f->x << " " << prev;
            if (v1) {
                // The flame writes its column back to the boss, which is how the next one knows
                // what to keep away from.
                EXPECT_DOUBLE_EQ(v1->previousFlame, f->x);
            }
            if (v2) {
                EXPECT_DOUBLE_EQ(v2->previousFlame, f->x);
            }
            const float column = f->x;
            // Lifting the flame above the screen again must not bring a second draw, because
            // jumped is already set.
            f->y = -20;
            f->step(); // once only
            EXPECT_FLOAT_EQ(f->x, column);
            f->instance_destroy();
        }
    }
}

TEST_F(Pieces, AFallingFlameOnTheHeroOverSolidGroundBurstsTwice) {
    arena(100);
    global.cheat[kCheatInvincible] = 0;
    auto* f = make<oFlamefall>(100, 244); // in the floor, on the hero's feet
    hero()->y = 250;
    f->step();
    EXPECT_TRUE(hurt());
    // Touching the hero and touching the ground are handled separately in the same step, so each
    // adds its own effect and sound.
    EXPECT_EQ(effects(1077), 2);
    EXPECT_EQ(voices(snd_burst), 2);
    // Invincible: it passes through without bursting; and through a one-way ledge.
    auto* g = make<oFlamefall>(100, 100);
    hero()->y = 110;
    g->step();
    auto* ledge = make<oFlamefall>(40, 196);
    ledge->step();
    // The count is cumulative, so an unchanged 2 means that neither of the later flames burst.
    EXPECT_EQ(effects(1077), 2);
    EXPECT_FALSE(g->destroyed());
    EXPECT_FALSE(ledge->destroyed());
}

TEST_F(Pieces, AFallingFlameLeavingByTheTopComesBackAndGoesBelowTheRoom) {
    arena(-1);
    auto* f = make<oFlamefall>(100, 40);
    const int id = f->id;
    bool above = false;
    const int taken = step_until(
        w(),
        [&] {
            // Looked up by id each time because the flame is removed in the end. The lambda also
            // notes whether the flame has been above -20, so one run shows both the rise and the
            // final removal.
            oFlamefall* g = instance_find<oFlamefall>(id);
            if (g && g->y < -20) above = true;
            return g == nullptr;
        },
        1000);
    EXPECT_TRUE(above);
    EXPECT_GT(taken, 0);
}

// ---- the bullets ----

// The pair is mirrored for its first half swing. At its return to the start height the
// positions, single precision, round apart by a few units in the last place, more than the
// tolerance of the equality: one bullet takes a pull there that the other does not, and the
// two drift apart from then on. The falling one's first full swing keeps the figures.
TEST_F(Pieces, AMirroredPairWeavesAbout78PixelsWithAPeriodOf112Steps) {
    arena(-1);
    auto* up = make<oSwaybullet>(300, 120);
    auto* down = make<oSwaybullet>(300, 120);
    up->vspeed = -5.5f;
    down->vspeed = 5.5f;
    double lo = 1e9, hi = -1e9;
    int period = 0;
    for (int i = 1; i <= 120; ++i) {
        steps(1);
        // 56 steps are half of the 112-step swing, the stretch in which the two are still mirror
        // images.
        if (i <= 56) {
            EXPECT_NEAR(up->y - 120, -(down->y - 120), 1e-3) << i;
        }
        lo = std::min<double>(lo, down->y);
        hi = std::max<double>(hi, down->y);
        // The falling bullet passes 120 upwards at about half the swing and downwards at its end.
        // Waiting until after step 60 and asking for a downward crossing picks out the full swing.
        if (period == 0 && i > 60 && down->y > 120 && down->yprevious <= 120) period = i;
    }
    EXPECT_NEAR(120 - lo, 78.4, 0.5);
    EXPECT_NEAR(hi - 120, 78.4, 0.5);
    EXPECT_NEAR(period, 113, 1); // it passes the start height a step after the 112th
}

TEST_F(Pieces, OnlyABulletPastTheLeftEdgeIsRemoved) {
    arena(-1);
    auto* left = make<oSwaybullet>(4, 120);
    auto* right = make<oSwaybullet>(476, 120);
    auto* up = make<oSwaybullet>(200, 4);
    left->hspeed = -2;
    right->hspeed = 2;
    up->vspeed = -6;
    // The ids are taken before the steps, since the left bullet's pointer is no longer valid once
    // it has been removed.
    const int l = left->id, r = right->id, u = up->id;
    steps(40);
    EXPECT_EQ(instance_find(l), nullptr);
    EXPECT_NE(instance_find(r), nullptr);
    EXPECT_NE(instance_find(u), nullptr);
}

// ---- the orb and its shot ----

TEST_F(Pieces, APunchSendsTheOrbAwayFromTheFistAtSixForTwentySteps) {
    arena(40);
    // fist x relative to the orb: hspeed after the punch.
    for (const auto& [dx, hs] :
         {std::pair{-10.f, 6.f}, std::pair{0.f, 6.f}, std::pair{10.f, -6.f}}) {
        // The orb of the previous round is removed first, so that each round has one orb, with its
        // own untouched bounce and alarm.
        for (oCorelit* c : with<oCorelit>())
            c->instance_destroy();
        auto* orb = make<oCorelit>(100, 130);
        // The rise of -3 is there to be halved: the punch replaces the sideways speed with 6 but
        // keeps half of the vertical one. A fist level with the orb (dx 0) sends it right.
        orb->vspeed = -3;
        oFist* f = fist_at(100 + dx, 130, -1);
        orb->on_fist(*f);
        EXPECT_FLOAT_EQ(orb->hspeed, hs) << dx;
        EXPECT_FLOAT_EQ(orb->vspeed, -1.5f) << dx;
        EXPECT_DOUBLE_EQ(orb->bounce, 1);
        EXPECT_EQ(orb->alarm[0], 20);
        EXPECT_DOUBLE_EQ(f->used, 1);
        // A second punch during the flight: the fist goes back, the flight stays.
        oFist* g = fist_at(100 - dx, 130, -1);
        // 12 differs from the 20 that a punch sets, so an alarm armed afresh by the second punch
        // would show.
        orb->alarm[0] = 12;
        orb->on_fist(*g);
        EXPECT_FLOAT_EQ(orb->hspeed, hs);
        EXPECT_EQ(orb->alarm[0], 12);
        EXPECT_DOUBLE_EQ(g->returning, 1);
        f->instance_destroy();
        g->instance_destroy();
    }
    // A used fist, or a used orb: nothing at all.
    auto* orb = make<oCorelit>(200, 100);
    oFist* used = fist_at(190, 100, -1);
    used->used = 1;
    orb->on_fist(*used);
    EXPECT_DOUBLE_EQ(orb->bounce, 0);
    oFist* fresh = fist_at(190, 100, -1);
    // A used orb also leaves the fist unspent, so the fist can still hit something else.
    orb->used = 1;
    orb->on_fist(*fresh);
    EXPECT_DOUBLE_EQ(orb->bounce, 0);
    EXPECT_DOUBLE_EQ(fresh->used, 0);
}

TEST_F(Pieces, TheDriftingOrbSwingsAboutItsPointAtUpToFour) {
    arena(-1);
    auto* orb = make<oCorelit>(20, 200);
    double top = 0;
    for (int i = 0; i < 300; ++i) {
        steps(1);
        top = std::max({top, std::fabs(static_cast<double>(orb->hspeed)),
                        std::fabs(static_cast<double>(orb->vspeed))});
    }
    // Exactly 4: the larger of the two axis speeds reaches the limit in 300 steps and does not go
    // over it.
    EXPECT_DOUBLE_EQ(top, 4);
    // Nothing removes it outside the room: it swings back in.
    auto* away = make<oCorelit>(-60, 100);
    const int away_id = away->id;
    steps(40);
    ASSERT_NE(instance_find(away_id), nullptr);
    // Started 60 pixels outside the left edge, it has been drawn back into the room within 40
    // steps.
    EXPECT_GT(away->x, 0);
    // At 160, 100 the orb is level with its point on both axes, so neither speed receives a pull.
    // Stepping it directly also keeps it from moving off the point.
    auto* level = make<oCorelit>(160, 100);
    level->hspeed = 1.5f;
    level->step();
    EXPECT_FLOAT_EQ(level->hspeed, 1.5f); // level with the point: unchanged
    EXPECT_FLOAT_EQ(level->vspeed, 0);
}

TEST_F(Pieces, TheCalledBackOrbFliesToAboveTheBeatenVillain) {
    arena(-1);
    auto* dead = make<oVexhollow_dead>(272, 112);
    auto* orb = make<oCorelit>(160, 100);
    orb->donefor = 1;
    orb->step();
    EXPECT_FLOAT_EQ(orb->speed, 1);
    // The target is 32 above the villain, (272, 80). The direct step applies no motion, so the
    // angle is still the one from 160, 100.
    EXPECT_NEAR(orb->direction, point_direction(160, 100, dead->x, dead->y - 32), 1e-3);
    EXPECT_FLOAT_EQ(orb->image_angle, 30);
}

TEST_F(Pieces, TheShotHurtsAHeroWhoCanBeHurtAndFliesOn) {
    arena(100);
    global.cheat[kCheatInvincible] = 0;
    auto* shot = make<oCorelitShot>(100, kVexFloor - 20);
    shot->motion_set(0, 5);
    steps(1);
    EXPECT_TRUE(hurt());
    // The shot is not used up by the hit, so harm and survival are checked after the same step.
    EXPECT_TRUE(instance_exists(shot->id));
    EXPECT_EQ(shot->sprite_index, spr_vexhollow_shot);
}

// ---- the drawing ----

std::vector<int> subimages(const std::vector<DrawCall>& calls, int sheet) {
    // Keeps the frame numbers (args[1]) of the draw_sprite_ext calls that use the given sheet
    // (args[0]), in drawing order. The result is empty when the sheet is not drawn.
    std::vector<int> subs;
    for (const DrawCall& c : calls)
        if (c.function == "draw_sprite_ext" && static_cast<int>(c.args[0]) == sheet)
            subs.push_back(static_cast<int>(c.args[1]));
    return subs;
}

TEST_F(Pieces, TheFeetStayHiddenInEveryAnimationUnlessFeetIsSet) {
    arena(-1);
    auto* v = make<oVexhollow>(160, 134);
    bool anyFeetShown = false;
    for (int sprite : {649, 650, 651, 652, 653, 654, 655, 656, 657}) {
        v->sprite_index = sprite;
        int feetDrawn = 0, frames = 0;
        for (int frame = 0; frame < 34; ++frame) {
            v->image_index = static_cast<float>(frame);
            v->feet = 0;
            // Frames 10 to 14 of sheet 647 are the feet; with feet at 0 none of them may appear in
            // any of the 34 frames tried.
            for (int sub : subimages(drawn(*v), 647))
                EXPECT_FALSE(sub >= 10 && sub <= 14) << sprite;
            v->feet = 1;
            for (int sub : subimages(drawn(*v), 647))
                feetDrawn += sub >= 10 && sub <= 14;
            ++frames;
        }
        anyFeetShown = anyFeetShown || feetDrawn > 0;
        v->image_index = 0;
        // Guards the hidden-feet check, which a villain drawing nothing would pass too.
        EXPECT_FALSE(subimages(drawn(*v), 647).empty()) << sprite;
    }
    // The feet need not show in each animation, but at least one must draw them when feet is set.
    // Otherwise the check above would prove nothing.
    EXPECT_TRUE(anyFeetShown);
}

TEST_F(Pieces, TheBallAndTheHardSheetFollowTheDifficultyAndOtherSpritesDrawNothing) {
    arena(-1);
    for (double difficulty : {0.0, 1.0}) {
        global.bossdifficulty = difficulty;
        auto* v = make<oVexhollow>(160, 134);
        v->sprite_index = spr_vexhollow_flames;
        v->image_xscale = -1;
        auto calls = drawn(*v);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args[0], 638);
        // The ball has one sprite for both difficulties and picks its frame by the difficulty, 0
        // or 1, whereas the body changes to another sheet.
        EXPECT_EQ(calls[0].args[1], difficulty);
        EXPECT_EQ(calls[0].args[4], -1); // mirrored
        v->sprite_index = spr_vexhollow_idle;
        v->image_index = 0;
        const int sheet = difficulty == 1 ? 648 : 647;
        calls = drawn(*v);
        EXPECT_FALSE(subimages(calls, sheet).empty());
        for (const DrawCall& c : calls)
            EXPECT_EQ(c.args[4], -1); // each part flipped with him
        // A sprite that is not one of his animations has no parts to put together, so nothing is
        // drawn.
        v->sprite_index = mask_vexhollow_body;
        EXPECT_TRUE(drawn(*v).empty());
        v->instance_destroy();
    }
}

// ---- the defeat ----

class Defeat : public VexTest {
  protected:
    oVexhollow_dead* d = nullptr;
    void begin(bool rush, float hero_x = 40) {
        arena(hero_x);
        // The controller is made before the villain, so a rush is already in progress when he is
        // created.
        if (rush) make<oBossrushController>(0, 0);
        d = make<oVexhollow_dead>(272, 112);
    }
};

TEST_F(Defeat, HeSpeaksOverTheHeroAndTheBoxsEndCallsTheOrb) {
    begin(false);
    steps(59);
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
    steps(1);
    ASSERT_EQ(instance_number<oCS_Text>(), 1);
    const oCS_Text* box = first<oCS_Text>();
    EXPECT_FLOAT_EQ(box->x, hero()->x - 16);
    EXPECT_DOUBLE_EQ(box->bonus, 29);
    EXPECT_EQ(d->sprite_index, spr_vexhollow_hurt);
}

TEST_F(Defeat, InARushTheCallComesInTheStepOfAlarmZeroWithoutWords) {
    begin(true);
    make<oCorelit>(100, 100);
    steps(59);
    EXPECT_EQ(d->sprite_index, spr_vexhollow_hurt);
    steps(1);
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
    EXPECT_EQ(d->sprite_index, spr_vexhollow_shoot);
}

TEST_F(Defeat, WithoutHeroOrRushHeReelsForGoodAndWithoutAnOrbHeLoopsTheCall) {
    begin(false, -1);
    // Well past the 60 steps at which the words or the call would start, so he is held in the
    // reeling frames, 0 to 9.
    steps(400);
    EXPECT_EQ(d->sprite_index, spr_vexhollow_hurt);
    EXPECT_LE(d->image_index, 9);
    // Armed by hand to start the call without words. With no orb to absorb it has no end, and it
    // repeats from frame 10 on.
    d->alarm[2] = 1;
    steps(300); // no orb: the call loops, nothing breaks
    EXPECT_EQ(d->sprite_index, spr_vexhollow_shoot);
    EXPECT_GE(d->image_index, 10);
}

TEST_F(Defeat, TheOrbIsAbsorbedBelowSixteenPixelsOnly) {
    for (const auto& [dy, absorbed] : {std::pair{15.9f, true}, std::pair{16.f, false}}) {
        begin(true);
        // The orb is measured from the point 32 above the villain, 112 - 32 = 80, so dy is its
        // distance: 15.9 is absorbed and 16 is not.
        auto* orb = make<oCorelit>(272, 80 + dy);
        orb->donefor = 1;
        d->step();
        EXPECT_EQ(orb->destroyed(), absorbed) << dy;
        EXPECT_EQ(d->sprite_index == spr_vexhollow_out, absorbed) << dy;
    }
}

TEST_F(Defeat, LeavingTheRoomCompletesTheLevelOnce) {
    // (gamecompleted, chaosevent before) -> chaosevent after
    for (const auto& [done, before, after] : {std::tuple{0., 0., 1.}, std::tuple{1., 0., 0.},
                                              std::tuple{0., 1., 1.}, std::tuple{0., 2., 2.}}) {
        begin(false);
        global.gamecompleted = done;
        global.chaosevent = before;
        global.levelcompleted[27] = 0;
        d->outside_room();
        EXPECT_DOUBLE_EQ(global.chaosevent, after) << done << " " << before;
        EXPECT_DOUBLE_EQ(global.levelcompleted[27], 1);
        EXPECT_EQ(first<GameController>()->alarm[2], 200);
        // Both results are changed by hand before the second call, so that a repeat would show by
        // setting them back to 200 and 1.
        first<GameController>()->alarm[2] = 5;
        global.levelcompleted[27] = 0;
        d->outside_room(); // once only
        EXPECT_EQ(first<GameController>()->alarm[2], 5);
        EXPECT_DOUBLE_EQ(global.levelcompleted[27], 0);
        // These globals are put back so that the values set here do not carry over into whatever
        // reads them next.
        global.gamecompleted = 0;
        global.chaosevent = 0;
    }
}

TEST_F(Defeat, TheDarkBallRisesOutAndTheRushReturnsToTheLobby) {
    begin(true);
    make<oCorelit>(150, 100);
    // The orb has to fly from 150, 100 to the villain and be absorbed before the ball appears,
    // hence the generous limit.
    ASSERT_GT(step_until(
                  w(), [&] { return d->sprite_index == spr_vexhollow_flames; }, 2000),
              0);
    EXPECT_FLOAT_EQ(d->vspeed, -6);
    ASSERT_GT(step_until(
                  w(), [&] { return real_eq(d->over, 1); }, 200),
              0);
    EXPECT_EQ(first<GameController>()->alarm[2], 200);
    // The controller's alarm 2 counts 200 steps before the room can change, so the limit of 400
    // leaves time for the change itself.
    EXPECT_TRUE(run_until_room_entered(400)) << "the lobby";
    EXPECT_EQ(room(), 155);
}

} // namespace
} // namespace kv::test
