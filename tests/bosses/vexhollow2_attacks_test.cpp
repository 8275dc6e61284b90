// The final form's projectiles, its opening, its defeat and the final orb, each on its own in
// the arena. Runtime alarm numbers pinned here: the laser fires at step 20 and is gone at 59;
// the opening's thunder at 120, its villain at 129, the lift at D + 11 and the boss at D + 130;
// the defeat's wind-up after 9 in a rush, its burst 157 after the wind-up and the room change
// 299 after the burst; the orb's gift 9 after its thunder.
#include <map>
#include <string>

#include "bonus/bonus.h"
#include "bosses/secret/secret_boss.h"
#include "core/controller.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"
#include "vexhollow2_fixture.h"

namespace kv::test {
namespace {

// An empty subclass, so these tests report under their own suite name. They rely on
// final_arena_at, which turns the invincible cheat on, so a test about harm has to clear the cheat
// after that call, not before it.
class Vex2Pieces : public Vex2Test {};

TEST_F(Vex2Pieces, ALaserWarnsFiresFlickersAndNarrowsAway) {
    final_arena_at(-1);
    auto* l = make<oVexhollow2_laser>(100, 85);
    const int id = l->id;
    struct Row {
        int step;
        float xscale, alpha;
        double hurt;
    };
    // The rows must stay in ascending order of step, because the loop runs the difference between
    // neighbours: from 22 to 48 it runs 26 steps. Narrowing takes 0.1 off the width per step, from
    // 0.9 at step 49 to 0 at step 58.
    const Row rows[] = {{0, 0.1f, 0.7f, 0}, {19, 0.1f, 0.7f, 0}, {20, 1, 1, 1},   {22, 1, 0.7f, 1},
                        {48, 1, 1, 1},      {49, 0.9f, 1, 1},    {58, 0, 0.7f, 1}};
    int at = 0;
    for (const Row& r : rows) {
        steps(r.step - at);
        at = r.step;
        SCOPED_TRACE(r.step);
        // The id is looked up before l is read again: once the laser has been removed, the raw
        // pointer must not be followed, so a failure here ends the test.
        ASSERT_TRUE(instance_find(id));
        EXPECT_NEAR(l->image_xscale, r.xscale, 1e-5);
        EXPECT_NEAR(l->image_alpha, r.alpha, 1e-5);
        EXPECT_DOUBLE_EQ(l->hurt, r.hurt);
        if (r.step == 20) {
            EXPECT_EQ(voices(snd_vexhollow2_shots_laser), 1);
        }
    }
    // Step 58 plus this one makes 59. The laser still exists for one step at width 0 and is gone
    // in the next.
    steps(1);
    EXPECT_FALSE(instance_find(id));
}

TEST_F(Vex2Pieces, ALaserHurtsOnlyOnceFiredAndFollowsTheSecretBoss) {
    final_arena_at(100);
    // The hero shares the laser's x of 100, so its state alone decides whether he is hurt: not in
    // the first 19 steps, but in the 20th, when it fires.
    global.cheat[kCheatInvincible] = 0;
    auto* l = make<oVexhollow2_laser>(100, 85);
    steps(19);
    EXPECT_FALSE(hurt());
    steps(1);
    EXPECT_TRUE(hurt());
    // The boss bobs: the laser takes its height after the step's motion.
    auto* boss = make<oSecretBoss>(200, 40);
    // The boss moves from 40 to 41 in this step and the laser must already have 41, not the 40 of
    // the step before. Its x stays 100 although the boss is at 200, so the height alone is
    // followed.
    steps(1);
    EXPECT_FLOAT_EQ(boss->y, 41);
    EXPECT_FLOAT_EQ(l->y, boss->y);
    EXPECT_FLOAT_EQ(l->x, 100);
    boss->y = 60;
    steps(1);
    // The tolerance is loose because the bobbing speed shifts a little between steps. The exact
    // check is the next one, against the boss's own y.
    EXPECT_NEAR(l->y, 61, 0.1);
    EXPECT_FLOAT_EQ(l->y, boss->y);
}

TEST_F(Vex2Pieces, APeaShotWeavesAboutItsHeightAndWrapsItsHue) {
    final_arena_at(-1);
    auto* p = make<oVexhollow2_peashot>(200, 100);
    p->vspeed = -5;
    // 255 is the top of the hue's range here, so a single step has to bring it round to 0.
    p->hue = 255;
    steps(1);
    EXPECT_FLOAT_EQ(p->vspeed, -5); // still at its starting height
    EXPECT_DOUBLE_EQ(p->hue, 0);
    steps(24);
    // The figures fit a pull of 0.2 a step: the speeds 5, 4.8 and so on down to 0.2 add up to 65
    // over 25 steps, which lifts the shot from 100 to 35. The 26th step brings the speed to 0, the
    // top of the weave.
    EXPECT_NEAR(p->y, 35, 0.01);
    steps(1);
    EXPECT_NEAR(p->vspeed, 0, 1e-4);
}

// Gone 96 pixels past either side of the room (480 wide here), and not before.
TEST_F(Vex2Pieces, APeaShotIsRemovedPastEitherEdge) {
    final_arena_at(-1);
    struct Case {
        float x;
        bool gone;
    };
    // The limits are -96 and 480 + 96 = 576, and each is tried one pixel to either side. The shots
    // are given no speed, so one step judges them where they were placed.
    const Case cases[] = {{-97, true}, {-95, false}, {577, true}, {575, false}};
    for (const Case& c : cases) {
        auto* p = make<oVexhollow2_peashot>(c.x, 100);
        const int id = p->id;
        steps(1);
        EXPECT_EQ(!instance_find(id), c.gone) << c.x;
        // A shot that survives is removed by hand, since the arena is built once for the four
        // cases and the shot would otherwise stay in the room during the next one.
        if (Instance* i = instance_find(id)) i->instance_destroy();
    }
}

TEST_F(Vex2Pieces, AFistWallHurtsFromItsFifthSweepingStepUntilItStops) {
    final_arena_at(10);
    global.cheat[kCheatInvincible] = 0;
    auto* wall = make<oVexhollow2_fist>(0, 0);
    wall->image_xscale = 1;
    // One step short of the first harmful one: the wall is already there and has made its throw
    // sound, but is not yet fully opaque. The 24th step brings full opacity, the rumble and the
    // harm together.
    steps(23);
    EXPECT_FALSE(hurt());
    EXPECT_EQ(voices(snd_throw), 1);
    EXPECT_LT(wall->image_alpha, 1);
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_NEAR(wall->image_alpha, 1, 1e-5);
    EXPECT_EQ(voices(snd_rumble), 1);
    // Sweeping on, it reaches 3.5 a step and stops exactly at 272.
    EXPECT_GT(step_until(
                  w(), [&] { return !(wall->slide > 0.5); }, 400),
              0);
    // The stop is exact although 3.5 a step need not land on 272. That is 48 short of the solid
    // part at 320, and the mirrored wall stops at 48 in the same way.
    EXPECT_FLOAT_EQ(wall->x, 272);
    EXPECT_FLOAT_EQ(wall->hspeed, 0);
    EXPECT_EQ(voices(snd_rumble), 0);
    // The emitter's number is copied while the wall exists, because it is checked again after the
    // wall has gone: the emitter has to outlast the stop but not the wall.
    const int emi = static_cast<int>(wall->emi);
    EXPECT_TRUE(audio_emitter_exists(emi));
    const int id = wall->id;
    EXPECT_GT(step_until(
                  w(), [&] { return !instance_find(id); }, 40),
              0);
    EXPECT_FALSE(audio_emitter_exists(emi));
}

TEST_F(Vex2Pieces, AFistWallPushesAnInvincibleHeroAndStopsExactlyOnItsLine) {
    final_arena_at(200);
    auto* wall = make<oVexhollow2_fist>(273, 0);
    wall->image_xscale = -1;
    // Position, sweep and opacity are set by hand to put the wall in mid-sweep beside the hero.
    // After that step() is called directly, so no motion or alarms run between the checks.
    wall->x = 199;
    wall->slide = 1;
    wall->image_alpha = 1;
    hero()->inviTimer = 40;
    wall->step();
    EXPECT_DOUBLE_EQ(hero()->onIce, 1);
    // The push goes left, the way this wall sweeps, and is applied although both the cheat and
    // inviTimer keep the hero from harm.
    EXPECT_DOUBLE_EQ(hero()->xspeed, -3);
    // The sound is started again when it has ended.
    const double first_snd = wall->snd;
    audio_stop_sound(static_cast<int>(first_snd));
    wall->step();
    EXPECT_NE(wall->snd, first_snd);
    EXPECT_TRUE(audio_is_playing(static_cast<int>(wall->snd)));
    // One pixel past the line at 48 and still moving left: the step has to set the wall back to 48
    // and end the sweep, not leave it where its speed carried it.
    wall->x = 47;
    wall->hspeed = -3.5f;
    wall->step();
    EXPECT_FLOAT_EQ(wall->x, 48);
    EXPECT_DOUBLE_EQ(wall->slide, 0);
    EXPECT_EQ(wall->alarm[1], 1);
    // The room's end frees the emitter of a wall it removes.
    const int emi = static_cast<int>(wall->emi);
    wall->room_end();
    EXPECT_FALSE(audio_emitter_exists(emi));
}

TEST_F(Vex2Pieces, AGrumbletBallLandsAsAChompFacingTheHero) {
    struct Case {
        float heroX;
        double dirx;
    };
    // The chomp faces right only for a hero strictly to its right. A hero at the same x of 100, or
    // none at all (-1), gives -1.
    const Case cases[] = {{100, -1}, {60, -1}, {140, 1}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        final_arena_at(c.heroX);
        global.cheat[kCheatInvincible] = 0;
        // The floor's top is at 256, so a ball made at 258 is already in the ground and lands in
        // its first step.
        auto* ball = make<oVexhollow2_grumbletball>(100, 258);
        const int id = ball->id;
        steps(1);
        EXPECT_FALSE(instance_find(id));
        ASSERT_EQ(instance_number<oGrumbletChomp>(), 1);
        const oGrumbletChomp* g = first<oGrumbletChomp>();
        EXPECT_FLOAT_EQ(g->x, 100);
        EXPECT_DOUBLE_EQ(g->dirx, c.dirx);
        EXPECT_EQ(voices(snd_snap), 1);
        if (c.heroX == 100) {
            EXPECT_TRUE(hurt()); // in the landing step
        }
    }
}

TEST_F(Vex2Pieces, TheOpeningRunsByItsStepsAndHandsOverToTheBoss) {
    final_arena_at(100);
    auto* s = make<oVexhollow2_start>(160, 144);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    EXPECT_FLOAT_EQ(s->image_alpha, 0);
    // The glow shows through the black; the villain does not.
    std::map<int, double> alpha; // by sprite, from draw_sprite_ext's last argument
    for (const DrawCall& c : drawn(*s))
        if (c.function == "draw_sprite_ext") alpha[static_cast<int>(c.args[0])] = c.args[8];
    // The whole map is compared, so an extra sprite or a missing one fails as well as a wrong
    // opacity.
    EXPECT_EQ(alpha, (std::map<int, double>{{665, 0}, {663, 1}, {1096, 0.5}, {667, 0}}));
    EXPECT_EQ(step_until(w(), [&] { return voices(snd_thunder) > 0; }), 120);
    EXPECT_EQ(step_until(w(), [&] { return instance_exists<oCS_Text>(); }), 9);
    EXPECT_FLOAT_EQ(s->image_alpha, 1);
    EXPECT_DOUBLE_EQ(first<oCS_Text>()->bonus, 34);
    // The dialogue's end (D): its follow-up arms alarm 2.
    first<oCS_Text>()->instance_destroy();
    // The alarm is armed by hand in place of the dialogue's follow-up. A count of 1 fires in the
    // next step, so the steps after D add up as 1 + 10 = 11 for the lift, and 11 + 118 = 129 for
    // the last step before the boss.
    s->alarm[2] = 1;
    steps(1);
    EXPECT_EQ(first<GameController>()->music[3], mus_final_fight);
    EXPECT_EQ(voices(mus_final_fight), 1);
    steps(10);
    EXPECT_DOUBLE_EQ(s->blackAlpha, 0);
    EXPECT_FLOAT_EQ(s->vspeed, -0.5);
    const int id = s->id;
    steps(118);
    ASSERT_TRUE(instance_find(id));
    // Read before the step that removes the starter, because s cannot be followed afterwards.
    const double hue = s->hue;
    steps(1);
    EXPECT_FALSE(instance_find(id));
    ASSERT_EQ(instance_number<oVexhollow2>(), 1);
    const oVexhollow2* boss = first<oVexhollow2>();
    EXPECT_FLOAT_EQ(boss->x, 160);
    // From 144 up to 85 is 59 pixels, which at half a pixel a step is 118 steps of rising.
    EXPECT_FLOAT_EQ(boss->y, 85);
    EXPECT_DOUBLE_EQ(boss->hue, hue + 0.5); // the starter's last hue, advanced in its first step
    EXPECT_DOUBLE_EQ(global.skipPhase, 1);
}

TEST_F(Vex2Pieces, TheOpeningWithoutAHeroStaysBlackAndOnHardShowsTheHardSprite) {
    final_arena_at(-1);
    auto* s = make<oVexhollow2_start>(160, 144);
    // Far more than the 129 steps at which the words would come, so their absence means that the
    // opening has stalled, not that it is late.
    steps(1000);
    EXPECT_FALSE(instance_exists<oCS_Text>());
    EXPECT_DOUBLE_EQ(s->blackAlpha, 1);
    EXPECT_FALSE(instance_exists<oVexhollow2>());
    global.bossdifficulty = 1;
    EXPECT_EQ(make<oVexhollow2_start>(160, 144)->sprite_index, spr_vexhollow2_idle_hard);
}

// The defeat in the story: glide, rest, words, wind-up, burst, disc, room 127.
TEST_F(Vex2Pieces, TheDefeatGlidesSpeaksBurstsAndLeavesForTheLastRoom) {
    final_arena_at(100);
    // He starts at the side pose's place, away from the centre, so that there is a glide to watch;
    // it ends at the boss's home, 160, 85.
    auto* d = make<oVexhollow2_dead>(272, 192);
    EXPECT_GT(step_until(
                  w(), [&] { return d->done > 0.5; }, 1000),
              300);
    EXPECT_FLOAT_EQ(d->x, 160);
    EXPECT_FLOAT_EQ(d->y, 85);
    const double scale = d->huescale;
    EXPECT_EQ(step_until(w(), [&] { return instance_exists<oCS_Text>(); }), 60);
    // The glow's scale must hold still through the 60 steps of rest.
    EXPECT_DOUBLE_EQ(d->huescale, scale);
    EXPECT_DOUBLE_EQ(first<oCS_Text>()->bonus, 35);
    first<oCS_Text>()->instance_destroy();
    d->alarm[3] = 10; // the dialogue's follow-up
    // The 10 steps are the alarm set above, which starts the wind-up; the burst follows 157 steps
    // later.
    EXPECT_EQ(step_until(w(), [&] { return d->destroyed > 0.5; }), 10 + 157);
    EXPECT_DOUBLE_EQ(d->depth, -30);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    EXPECT_EQ(d->alarm[1], -1); // no more pulses
    EXPECT_EQ(step_until(w(), [&] { return instance_exists<oTransitionIn>(); }), 299);
    EXPECT_DOUBLE_EQ(iris_destination(), 127);
    const double size = d->spheresize;
    steps(1);
    // The disc goes on growing by 3 a step while the iris is already closing.
    EXPECT_DOUBLE_EQ(d->spheresize, size + 3);
}

TEST_F(Vex2Pieces, TheDefeatInARushSkipsTheWordsAndGoesOnByDifficulty) {
    for (double hard : {0.0, 1.0}) {
        SCOPED_TRACE(hard);
        final_arena_at(100);
        global.bossdifficulty = hard;
        auto* rush = make<oBossrushController>(0, 0);
        auto* d = make<oVexhollow2_dead>(160, 85);
        EXPECT_EQ(d->sprite_index, hard > 0.5 ? spr_vexhollow2_hurt_hard : spr_vexhollow2_hurt);
        step_until(w(), [&] { return d->done > 0.5; });
        // In a rush the end of the rest arms alarm 3 itself, the alarm that otherwise waits for
        // the dialogue, and so the wind-up follows without a text box.
        EXPECT_EQ(step_until(w(), [&] { return d->alarm[3] > 0; }), 60);
        EXPECT_EQ(step_until(w(), [&] { return voices(snd_glim_totem_wake) > 0; }), 9);
        EXPECT_FALSE(instance_exists<oCS_Text>());
        step_until(w(), [&] { return instance_exists<oTransitionIn>(); });
        EXPECT_DOUBLE_EQ(iris_destination(), hard > 0.5 ? 161 : 155);
        // On normal difficulty the controller's alarm 2 is armed along with the move to room 155;
        // on hard it stays unarmed (-1) and the destination is 161.
        EXPECT_EQ(rush->alarm[2], hard > 0.5 ? -1 : 1);
        rush->instance_destroy();
    }
}

TEST_F(Vex2Pieces, TheDefeatWithoutHeroOrRushStaysGlowingAndItsHueFallsBackToZero) {
    final_arena_at(-1);
    auto* d = make<oVexhollow2_dead>(160, 85);
    d->hue = 255.3;
    steps(1);
    // Past 255 the hue is set to exactly 0; the excess over the limit is not carried over.
    EXPECT_DOUBLE_EQ(d->hue, 0);
    steps(2000);
    EXPECT_DOUBLE_EQ(d->destroyed, 0);
    EXPECT_EQ(d->alarm[3], -1);
}

TEST_F(Vex2Pieces, TheOrbBurstsInItsFirstStepAndGivesSuperModeAtItsEnd) {
    final_arena_at(100);
    global.healthMax = 5;
    // Health starts at 1 of 5 so that the refill at the orb's end can be seen.
    global.healthCurrent = 1;
    // 60 pixels above the hero is inside the 64 at which the orb opens, so it bursts at once and
    // leaves no falling sparkles.
    auto* orb = make<oCorelit_final>(100, kFinalFloor - 60);
    steps(1);
    EXPECT_DOUBLE_EQ(orb->flash, 1);
    EXPECT_DOUBLE_EQ(orb->circlesize, 2);
    EXPECT_EQ(effects(1072), 0);
    EXPECT_EQ(voices(snd_charge), 1);
    const int id = orb->id;
    EXPECT_EQ(step_until(w(), [&] { return voices(snd_defeat) > 0; }), 158);
    EXPECT_EQ(voices(snd_charge), 0);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    EXPECT_EQ(step_until(w(), [&] { return !instance_find(id); }), 9);
    EXPECT_DOUBLE_EQ(hero()->freeze, 0);
    EXPECT_DOUBLE_EQ(hero()->supermode, 1);
    EXPECT_DOUBLE_EQ(global.healthCurrent, 5);
    EXPECT_DOUBLE_EQ(global.fistType, 1);
    EXPECT_DOUBLE_EQ(global.fistBonus, 3);
    EXPECT_EQ(first<GameController>()->music[3], mus_title);
    EXPECT_EQ(voices(mus_title), 1);
    // In super mode a hit only throws him up.
    global.cheat[kCheatInvincible] = 0;
    hurtplayer();
    EXPECT_DOUBLE_EQ(global.healthCurrent, 5);
    EXPECT_DOUBLE_EQ(hero()->yspeed, -4);
}

TEST_F(Vex2Pieces, TheOrbFallsSparklingAndWithoutAHeroFallsOn) {
    final_arena_at(100);
    auto* orb = make<oCorelit_final>(100, 20);
    steps(30);
    EXPECT_GT(effects(1072), 0);
    EXPECT_FLOAT_EQ(orb->vspeed, 4.4f);
    EXPECT_GT(step_until(w(), [&] { return orb->flash > 0.5; }), 0);
    // It opened where its step first found it 64 px above the hero, then fell on by 4.4.
    const double opened = orb->y - 4.4;
    EXPECT_GE(opened, kFinalFloor - 64 - 1e-3);
    EXPECT_LT(opened, kFinalFloor - 64 + 4.4);
    final_arena_at(-1);
    auto* lone = make<oCorelit_final>(100, 20);
    steps(100);
    // With no hero there is no height to open at, so after 100 steps it is still falling unopened.
    EXPECT_DOUBLE_EQ(lone->flash, 0);
    EXPECT_GT(lone->y, 20);
}

} // namespace
} // namespace kv::test
