// The aimed knife and the thrown knife. The aimed knife's alarm 1 (set by its maker) counts its
// steps; the alarm 2 it sets fires a step early (20 after 19, 5 after 4: the runtime's rule), and
// alarm 2's alarm 3 of 1 fires in the same step, so the first trail puff comes with the shot.
#include <cmath>

#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sounds.h"
#include "pirate_fixture.h"

namespace kv::test {
namespace {

// The tests play the maker's part: each knife is given its post and its delay by hand, with no
// pirate on the stage.
class AimedKnife : public PirateTest {
  protected:
    // Makes a knife at (x, y) bound for the post (desx, desy). The delay runs from the making and
    // not from the arrival, so it has to be longer than the trip: at 4 pixels a step, 40 pixels
    // need a delay above 10.
    oPirateknife2* knife(double x, double y, double desx, double desy, int delay) {
        oPirateknife2* k = make<oPirateknife2>(x, y);
        k->desx = desx;
        k->desy = desy;
        k->alarm[1] = delay;
        return k;
    }
};

TEST_F(AimedKnife, ReachesItsPostSpinsAimsAndShootsAtWhereTheHeroWas) {
    begin(300);
    harmless();
    hero()->freeze = 1;
    oPirateknife2* k = knife(100, 100, 100, 60, 40);
    EXPECT_TRUE(audio_emitter_exists(static_cast<int>(k->emi)));
    EXPECT_FLOAT_EQ(k->image_index, 1);
    EXPECT_EQ(until([&] { return k->spin > 0.5; }), 11); // 40 pixels at 4 a step, then the snap
    EXPECT_FLOAT_EQ(k->x, 100);
    EXPECT_FLOAT_EQ(k->y, 60);
    EXPECT_FLOAT_EQ(k->speed, 0);
    const float angle = k->image_angle;
    steps(1);
    EXPECT_FLOAT_EQ(k->image_angle, angle + 10);
    // The 11 steps to the post, the one that checked the turn and these 28 add up to the delay of
    // 40.
    EXPECT_EQ(until([&] { return k->track > 0.5; }), 28); // alarm 1 at 40 steps
    EXPECT_EQ(voices(snd_knives), 1);
    // The aim point is 24 above the hero's y, at his body and not his feet. It is kept here
    // because he is moved after the shot, and the direction is compared with the old place.
    const double ax = hero()->x, ay = hero()->y - 24;
    EXPECT_EQ(until([&] { return k->speed > 0; }), 19);
    EXPECT_EQ(effects(1091), 1); // the first trail puff with the shot
    EXPECT_NEAR(k->direction, point_direction(100, 60, ax, ay), 1e-3);
    EXPECT_NEAR(k->speed, 4, 1e-5);
    EXPECT_EQ(voices(snd_loop), 1);
    hero()->x -= 100; // it does not home in
    steps(6);
    EXPECT_NEAR(k->direction, point_direction(100, 60, ax, ay), 1e-3);
    // One puff came with the shot and two more 3 and 6 steps after it.
    EXPECT_EQ(effects(1091), 3); // every 3 steps
}

TEST_F(AimedKnife, HarderKnivesAimFiveStepsAndFlyAtSix) {
    begin(300);
    harmless();
    global.bossdifficulty = 1;
    // Made on its post, it has no way to travel, so even a delay of 5 finds it already spinning.
    oPirateknife2* k = knife(100, 60, 100, 60, 5);
    ASSERT_GT(until([&] { return k->track > 0.5; }), 0);
    EXPECT_EQ(until([&] { return k->speed > 0; }), 4);
    EXPECT_NEAR(k->speed, 6, 1e-5);
}

TEST_F(AimedKnife, AnEarlyDelaySpinsItAtItsPostForGood) {
    begin(300);
    harmless();
    // The 160 pixels take 40 steps at 4 a step, so alarm 1 fires with the knife still on its way.
    // That alarm is spent: the knife arrives and spins, but nothing is left to start its aim.
    oPirateknife2* k = knife(100, 200, 100, 40, 10); // 40 steps of travel
    steps(60);
    EXPECT_FLOAT_EQ(k->x, 100);
    EXPECT_FLOAT_EQ(k->y, 40);
    EXPECT_FLOAT_EQ(k->speed, 0);
    EXPECT_DOUBLE_EQ(k->spin, 1);
    steps(200);
    EXPECT_FLOAT_EQ(k->y, 40);
}

TEST_F(AimedKnife, TheMamasFarthestPostIsReachedBeforeItsDelay) {
    // From her hand (x - 32, y - 64) with her standing where the ship lets her out.
    begin(300);
    harmless();
    // From (122, 159) the two posts are about 156 and 145 pixels away, some 39 and 37 steps at 4 a
    // step, well inside the delay of 100.
    const double hx = 154 - 32, hy = kStageFloor - 64;
    for (const std::pair<double, double>& post : {std::pair{32.0, 32.0}, std::pair{192.0, 32.0}}) {
        oPirateknife2* k = knife(hx, hy, post.first, post.second, 100);
        EXPECT_LT(until([&] { return k->spin > 0.5; }, 100), 100);
    }
}

TEST_F(AimedKnife, IsRemovedOutsideTheViewAndFreesItsEmitterOnce) {
    begin(300);
    oPirateknife2* k = knife(-70, 100, 0, 0, 100);
    // The emitter and the id are read before the step, since the knife is gone after it.
    const int emi = static_cast<int>(k->emi);
    const int id = k->id;
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
    EXPECT_FALSE(audio_emitter_exists(emi));

    k = knife(100, 100, 100, 60, 100);
    const int emi2 = static_cast<int>(k->emi);
    // The second knife goes with its room instead of leaving the view. The log is emptied first,
    // so only lines written from the room change on are searched.
    debug_log_clear();
    room_goto(kRoom);
    steps(3);
    EXPECT_FALSE(audio_emitter_exists(emi2));
    for (const std::string& l : debug_log_lines())
        EXPECT_EQ(l.find("emitter"), std::string::npos) << l;
}

TEST_F(AimedKnife, HurtsInEveryStateButNotWhileTheHeroIsInvincible) {
    begin(100);
    hero()->inviTimer = 30;
    knife(100, kStageFloor - 10, 100, kStageFloor - 10, 100);
    steps(1);
    // From 30 to 29 is the timer's own count; a hit taken here would have changed it otherwise.
    EXPECT_DOUBLE_EQ(hero()->inviTimer, 29);
    hero()->inviTimer = 0;
    steps(1);
    EXPECT_TRUE(hurt());
}

// ---- the thrown knife ----

class ThrownKnife : public PirateTest {
  protected:
    // The flight uses the knife's own xspeed and yspeed, not the runtime's hspeed and vspeed. A
    // negative yspeed throws it upwards.
    oPirateknife* thrown(double x, double y, double xspeed, double yspeed) {
        oPirateknife* k = make<oPirateknife>(x, y);
        k->xspeed = xspeed;
        k->yspeed = yspeed;
        return k;
    }
};

TEST_F(ThrownKnife, SticksAt208OrBouncesThereOnceLoose) {
    begin();
    // It rises first, then falls. With its tip 16 below its origin, y 208 puts the tip at 224, the
    // top of the floor.
    oPirateknife* k = thrown(100, 150, -1, -2);
    ASSERT_GT(until([&] { return k->stuck > 0.5; }, 200), 0);
    EXPECT_FLOAT_EQ(k->y, 208);
    EXPECT_FLOAT_EQ(k->image_angle, 0);
    EXPECT_DOUBLE_EQ(k->xspeed, 0);
    EXPECT_EQ(effects(1092), 1);
    EXPECT_EQ(voices(snd_out), 1);
    const float x = k->x;
    steps(50);
    EXPECT_FLOAT_EQ(k->x, x);
    EXPECT_FLOAT_EQ(k->y, 208);

    oPirateknife* loose = thrown(200, 150, -1, 0);
    // Loose from the start, so the same height that stuck the first knife has to throw this one
    // back.
    loose->done = 1;
    ASSERT_GT(until([&] { return loose->y >= 208; }, 200), 0);
    steps(1);
    EXPECT_DOUBLE_EQ(loose->stuck, 0);
    EXPECT_DOUBLE_EQ(loose->yspeed, -6); // bounced
    // Ending at exactly 202 shows that any overshoot is dropped: it is put at 208 and then moved
    // by -6 in the same step.
    EXPECT_FLOAT_EQ(loose->y, 208 - 6);
}

TEST_F(ThrownKnife, AStuckKnifeIsASpringboardOnlyForAFallingHeroFromAbove) {
    struct Case {
        const char* what;
        bool hard;
        double hero_dy, hero_yspeed; // the hero's y from the knife's y
        bool spring;
    };
    // The border lies between 13 and 12 pixels above the knife: at y 195 a falling hero springs,
    // at 196 he is hurt.
    const Case cases[] = {
        {"from above", false, -13, 2, true},
        {"a hard knife", true, -13, 2, false},
        {"rising", false, -13, -2, false},
        {"too low", false, -12, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        oPirateknife* k = thrown(200, 208, 0, 0);
        k->stuck = 1;
        k->image_angle = 0;
        k->hard = c.hard ? 1 : 0;
        // He waits at x 400, clear of the knife, so that the step before the trial cannot touch
        // him.
        oPlayer* h = make<oPlayer>(400, kStageFloor);
        steps(1);
        h->x = 200;
        h->y = static_cast<float>(208 + c.hero_dy);
        h->yspeed = c.hero_yspeed;
        // Flying with the looped sound on, so that the spring can be seen to end both.
        h->heli = 1;
        audio_play_sound(snd_heli, 1, true);
        // Each case needs the overlap; without it neither a spring nor a hurt could follow.
        ASSERT_TRUE(k->place_meeting<oPlayer>(k->x, k->y));
        k->step(); // the knife's step alone, with the hero where the case puts him
        // Exactly one of the two must happen: the spring sends him up at -7 unhurt, and in the
        // other cases he is hurt and gets his invincible time.
        EXPECT_EQ(h->yspeed == -7, c.spring);
        EXPECT_EQ(h->inviTimer > 0, !c.spring);
        if (c.spring) {
            EXPECT_DOUBLE_EQ(h->heli, 0);
            EXPECT_DOUBLE_EQ(k->off, 3);
            EXPECT_EQ(voices(snd_heli), 0);
        }
    }
}

TEST_F(ThrownKnife, KnockedLooseInTheAir) {
    begin();
    oPirateknife* k = thrown(100, 100, -1.5, -4);
    steps(3);
    // An alarm of 1 set between steps fires in the next one.
    k->alarm[1] = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(k->done, 1);
    EXPECT_DOUBLE_EQ(k->xspeed, -1);
    // The alarm sets -6 and the same step's fall then adds 0.2, which leaves -5.8.
    EXPECT_DOUBLE_EQ(k->yspeed, -6 + 0.2);
    // It spins a full turn from -180 and never sticks.
    steps(60);
    EXPECT_DOUBLE_EQ(k->stuck, 0);
}

TEST_F(ThrownKnife, DrawsItsLookByHardnessAtItsDip) {
    begin();
    oPirateknife* k = thrown(100, 208, 0, 0);
    k->stuck = 1;
    k->hard = 1;
    // The dip shrinks by 1 in the step before the drawing, so 2 here shows as 1 below y 208.
    k->off = 2;
    draw_record_enable(true);
    draw_record_clear();
    steps(1);
    bool drawn = false;
    for (const DrawCall& d : draw_record()) {
        if (d.function != "draw_sprite_ext") continue;
        drawn = true;
        EXPECT_EQ(d.args[0], 439);
        EXPECT_DOUBLE_EQ(d.args[3], 208 + 1);
    }
    // Without this the loop would pass with nothing drawn at all.
    EXPECT_TRUE(drawn);
    draw_record_enable(false);
}

} // namespace
} // namespace kv::test
