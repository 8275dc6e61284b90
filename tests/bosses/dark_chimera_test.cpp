// The dark chimera: its summons, its presence and absence, the bosses' hand-back and its death.
// The runtime's alarm numbers: an alarm set between steps fires in its n-th step; what a boss
// sets in its step or collision counts n; alarm 2's alarm 3 = 1 flashes in the same step, and the
// paintings' alarm 1 set in the chimera's alarms fires in the next (their kind steps first).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/chimera_fixture.h"
#include "cutscenes/vexhollow_actor.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "level/scenery/foreground.h"

namespace kv::test {
namespace {

// Colours hold blue in the high byte and red in the low one: 16711680 is 255 × 65536, and 255
// alone is pure red. A hex or RGB-ordered rewrite would swap the two.
constexpr int kBlue = 16711680, kRed = 255;
// Even picture numbers, in ascending order; the twin of a picture is its number plus 1, which the
// summon test relies on when it adds `hard`.
constexpr int kPictures[] = {896, 898, 900, 902, 904, 906};

// Fixture for the tests below: it makes the chimera and its paintings, reads back which paintings
// were told to glow, and counts the summoned bosses. The arena, stepping and effect helpers are
// inherited.
class Chimera : public ChimeraFightTest {
  protected:
    oDarkChimera* chimera(float cx = 160, float cy = 96) { return make<oDarkChimera>(cx, cy); }
    // One painting of each picture along the back wall.
    void paintings() {
        // Six paintings 48 px apart, from x 40 to x 280, all at y 80.
        float px = 40;
        for (int s : kPictures) {
            make<oGlasspainting>(px, 80)->sprite_index = s;
            px += 48;
        }
    }
    // A painting told to glow has alarm 1 at exactly 1, so this must be read right after the event
    // that set it; once that alarm has fired, the painting no longer shows up here. Sorting makes
    // the result independent of the order of the instances.
    static std::vector<int> lit() {
        std::vector<int> out;
        for (oGlasspainting* p : with<oGlasspainting>())
            if (p->alarm[1] == 1) out.push_back(p->sprite_index);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The kinds stand in the order of the summon table, so index 0 to 5 is also the value of
    // `nextBoss` that releases them.
    static std::vector<int> fusion_kinds() {
        return {kind_of<oStonekragg>(), kind_of<oPestmama>(), kind_of<oVimbomama>(),
                kind_of<oKraggnat>(),   kind_of<oSaxstone>(), kind_of<oHonker>()};
    }
    // Sums over all six kinds, so a result of 0 means no summoned boss is left, whichever one was
    // fought.
    static int fusion_count() {
        int n = 0;
        for (int k : fusion_kinds())
            n += static_cast<int>(with(k).size());
        return n;
    }
    // The chimera gone while a boss fights.
    static void absent(oDarkChimera& c) {
        c.active = 0;
        // The chimera is made with a drift of its own; without stopping it, the tests that step
        // would find it moved from where they put it.
        c.speed = 0;
    }
};

TEST_F(Chimera, IsMadeWithItsBarItsFlamesAndNoAlarm) {
    struct Case {
        int difficulty, blend;
    };
    for (const Case& k : {Case{0, kBlue}, Case{1, make_colour_rgb(51, 0, 97)}}) {
        SCOPED_TRACE(k.difficulty);
        arena();
        // The blend is checked straight after creation, so the difficulty has to be in place
        // before the chimera is made.
        global.bossdifficulty = k.difficulty;
        auto* c = chimera();
        EXPECT_EQ(c->image_blend, k.blend);
        EXPECT_EQ(c->depth, -20);
        EXPECT_EQ(c->t, 1);
        EXPECT_EQ(c->active, 1);
        EXPECT_EQ(c->deadflash, 10);
        // The starting drift is held to a range, at most 2 either way on both axes, and not to a
        // value.
        EXPECT_LE(std::abs(c->hspeed), 2);
        EXPECT_LE(std::abs(c->vspeed), 2);
        // With no alarm running, the chimera hovers until something else sets alarm 0; it never
        // starts the first summon by itself.
        for (int a = 0; a < 12; ++a)
            EXPECT_EQ(c->alarm[a], -1) << a;
        ASSERT_EQ(count<oBossStats>(), 1);
        const oBossStats* bar = first<oBossStats>();
        EXPECT_EQ(bar->hp, 24);
        EXPECT_EQ(bar->hpmax, 24);
        EXPECT_EQ(bar->face, 16);
        EXPECT_TRUE(audio_is_playing(c->flames));
        EXPECT_TRUE(audio_emitter_exists(c->emi));
        steps(1);
        // The trail appears in the very first step, and its effect number depends on the
        // difficulty.
        EXPECT_EQ(effects(k.difficulty == 1 ? 644 : 639), 1) << "its trail";
    }
}

// Calls the two summon alarms by hand, without any step between them, so the table is checked
// apart from the flight. Alarm 0 picks the destination and alarm 1 releases the bosses and lights
// the paintings.
TEST_F(Chimera, EachSummonHasItsPointItsBossesAndItsPaintings) {
    struct Boss {
        int kind;
        float x, y;
    };
    struct Case {
        double destx, desty;
        std::vector<Boss> bosses;
        std::vector<int> lit; // the normal pictures; their twins light with them
    };
    // The row number is the value of `nextBoss`. The destination is the chimera's, not the boss's:
    // in row 0 it flies to y 160 but the boss appears at y 224. Rows 2 and 5 share a destination
    // and differ in what they release.
    const std::vector<Case> cases = {
        {256, 160, {{kind_of<oStonekragg>(), 256, 224}}, {900, 904}},
        {160, 192, {{kind_of<oPestmama>(), 160, 224}}, {902, 904, 906}},
        {160,
         -32,
         {{kind_of<oVimbomama>(), 288, -32}, {kind_of<oVimbomama>(), 32, -32}},
         {896, 902}},
        {64, 80, {{kind_of<oKraggnat>(), 64, 32}}, {896, 904}},
        {48, 160, {{kind_of<oSaxstone>(), 48, 224}}, {898, 900}},
        {160, -32, {{kind_of<oHonker>(), 160, 0}}, {896, 898, 902}},
    };
    for (size_t row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE(row);
        for (int hard : {0, 1}) {
            SCOPED_TRACE(hard);
            arena(-1);
            // Must come before the paintings' `room_start`, which turns them into their twins when
            // the difficulty is 1.
            global.bossdifficulty = hard;
            paintings();
            for (oGlasspainting* p : with<oGlasspainting>())
                p->room_start(); // the twins, as at entry
            auto* c = chimera();
            c->nextBoss = static_cast<double>(row);
            c->alarm0();
            EXPECT_EQ(c->move, 1);
            EXPECT_EQ(c->destx, cases[row].destx);
            EXPECT_EQ(c->desty, cases[row].desty);
            c->alarm1();
            EXPECT_EQ(c->out, 1);
            std::vector<Boss> made;
            for (int k : fusion_kinds())
                for (Instance* b : with(k))
                    made.push_back({b->object_index, b->x, b->y});
            // Equal counts plus a match for each wanted boss rule out extra bosses as well as
            // missing ones; the search ignores the order in which a pair was made.
            ASSERT_EQ(made.size(), cases[row].bosses.size());
            for (size_t i = 0; i < made.size(); ++i) {
                const Boss& want = cases[row].bosses[i];
                bool found = false;
                for (const Boss& got : made)
                    found |= got.kind == want.kind && got.x == want.x && got.y == want.y;
                EXPECT_TRUE(found) << "boss " << i << " at " << want.x << ", " << want.y;
            }
            // Adding the same 0 or 1 to an ascending row keeps it ascending, so it compares
            // directly with the sorted result. Row 0 gives 900 and 904, or 901 and 905 when hard.
            std::vector<int> want_lit;
            for (int s : cases[row].lit)
                want_lit.push_back(s + hard);
            EXPECT_EQ(lit(), want_lit);
        }
    }
}

TEST_F(Chimera, TheSecondVimboMamaFacesLeftAndStartsStill) {
    arena(-1);
    auto* c = chimera();
    c->nextBoss = 2;
    // The release works from `nextBoss` alone, so alarm 0 and the flight can be left out.
    c->alarm1();
    for (oVimbomama* m : with<oVimbomama>()) {
        SCOPED_TRACE(m->x);
        EXPECT_EQ(m->image_xscale, m->x == 32 ? -1 : 1);
        EXPECT_EQ(m->yspeed, m->x == 32 ? 0 : 2) << "the first keeps its starting speed";
    }
}

// One whole summon in order: alarm 0 sets `move`, arrival sets `spawn` and alarm 1, alarm 1 sets
// `out`, and the shrinking ends with `active` at 0, the three flags cleared and `nextBoss`
// advanced.
TEST_F(Chimera, FliesChargesReleasesAndVanishesForGoodSilence) {
    arena();
    auto* c = chimera();
    c->alarm[0] = 120;
    steps(119);
    EXPECT_EQ(c->move, 0);
    steps(1);
    EXPECT_EQ(c->move, 1) << "the room code's 120 counts n";
    EXPECT_EQ(c->destx, 256);
    int flight = 0;
    // The cap of 200 steps keeps a chimera that never arrives from hanging the test; the assertion
    // after the loop then fails.
    while (c->spawn == 0 && flight < 200) {
        const double before = point_distance(c->x, c->y, 256, 160);
        steps(1);
        ++flight;
        // The arriving step is left out of the check, as it may cover less than the full 2 px.
        if (c->spawn == 0) {
            EXPECT_NEAR(before - point_distance(c->x, c->y, 256, 160), 2, 0.01);
        }
    }
    ASSERT_EQ(c->spawn, 1);
    EXPECT_EQ(c->alarm[1], 30);
    const double t0 = c->t;
    const float a0 = c->image_angle;
    steps(29);
    // While charging, the size grows by 0.3 a step, so 29 steps add 8.7.
    EXPECT_NEAR(c->t, t0 + 29 * 0.3, 1e-6);
    // 29 turns of 15 degrees make 435, which is 75 after a full circle. The added 3600 keeps the
    // difference positive even if the angle has wrapped, since `fmod` keeps the sign of its first
    // argument.
    EXPECT_NEAR(std::fmod(c->image_angle - a0 + 3600, 360), std::fmod(29 * 15, 360), 1e-3);
    EXPECT_EQ(count<oStonekragg>(), 0);
    steps(1);
    EXPECT_EQ(count<oStonekragg>(), 1) << "released 30 steps after reaching the point";
    EXPECT_EQ(voices(snd_landing), 1);
    EXPECT_EQ(voices(snd_thunder), 1);
    EXPECT_EQ(c->out, 1);
    // Shrinking by 0.5 a step from the released size to nothing.
    int shrink = 0;
    while (c->active == 1 && shrink < 100) {
        steps(1);
        ++shrink;
    }
    EXPECT_EQ(c->active, 0);
    int expected = 0;
    // The starting 0.5 is taken off because the release step already shrinks once. With t0 = 1 the
    // sizes run 9.2, 8.7 and so on down to 0.2, which is 19 values and so 19 more steps.
    for (double size = t0 + 29 * 0.3 - 0.5; size > 0; size -= 0.5)
        ++expected;
    EXPECT_EQ(shrink, expected);
    EXPECT_EQ(c->nextBoss, 1);
    // A sum of 0 shows all three flags cleared at once, ready for the next summon.
    EXPECT_EQ(c->move + c->spawn + c->out, 0);
    EXPECT_EQ(c->speed, 0);
    EXPECT_FALSE(audio_is_playing(c->flames));
    // Back again: hovering, the next summon 200 steps on, the flames still silent.
    c->alarm[2] = 1;
    steps(1);
    EXPECT_EQ(c->active, 1);
    // Alarm 2 puts the size back to 1 and the pulse takes off 0.01 within the same step.
    EXPECT_NEAR(c->t, 0.99, 1e-9) << "at full pulse, and pulsing from there";
    EXPECT_EQ(c->alarm[0], 200);
    EXPECT_EQ(voices(snd_flames), 0);
}

// A size left a hair above 0 by the sums of its pulse counts as 0: the chimera vanishes then.
TEST_F(Chimera, ASizeWithinTheToleranceOfNothingVanishes) {
    // The step takes 0.5 off, leaving exactly `left`: first a rounding error, then a value just
    // inside the tolerance.
    for (double left : {1.8e-15, 0.000009}) {
        SCOPED_TRACE(left);
        arena();
        auto* c = chimera();
        // All three flags set by hand is the state after a release, in which the chimera shrinks.
        c->spawn = c->out = c->move = 1;
        c->t = 0.5 + left;
        steps(1);
        EXPECT_EQ(c->active, 0);
        EXPECT_EQ(c->nextBoss, 1);
    }
    arena();
    auto* c = chimera();
    c->spawn = c->out = c->move = 1;
    // Leaves 0.00002, about twice the largest value that still counted as nothing, so the
    // tolerance is pinned from both sides.
    c->t = 0.5 + 0.00002;
    steps(1);
    EXPECT_EQ(c->active, 1) << "a size past the tolerance stays one more step";
    // Hovering at a size within the tolerance of 0, the pulse neither grows nor shrinks.
    for (double at : {0.000009, -0.000009}) {
        c->out = c->spawn = c->move = 0;
        c->t = at;
        c->tp = 0.02;
        steps(1);
        EXPECT_NEAR(c->tp, 0.02, 1e-12) << at;
    }
}

// The villain's third actor ends its shot in room 119 and sets alarm 0 to 100 in an animation
// end, before the alarms' turn: the first summon comes 99 steps after that step.
TEST_F(Chimera, TheActorsSignalStartsTheFirstSummon99StepsLater) {
    rooms[119] = tile_room(119, chimera_arena(), {});
    enter(119);
    steps(1);
    auto* actor = make<oCS_Vexhollow3>(160, 134);
    auto* c = chimera();
    actor->sprite_index = villain_pose::shooting;
    actor->image_index = 33.5f; // the next advance ends the animation
    steps(1);
    EXPECT_EQ(global.skipPhase, 1);
    // The alarm is set to 100 before the alarms' turn, so the step of the shot itself uses up one
    // count and 99 are left: 98 quiet steps, then the summon.
    steps(98);
    EXPECT_EQ(c->move, 0);
    steps(1);
    EXPECT_EQ(c->move, 1);
    global.skipPhase = 0;
}

// The hero and the fist both overlap the chimera, so one step tests the bounce and the harm
// together.
TEST_F(Chimera, PresentItBouncesTheFistOnceAndHurtsAbsentItDoesNeither) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        arena(150);
        // Without this the hero could not be hurt and the check on `hurt()` would fail for the
        // present chimera.
        global.cheat[kCheatInvincible] = 0;
        auto* c = chimera(150, 200);
        c->speed = 0;
        if (!present) absent(*c);
        oFist* f = fist_at(150, 200, 1);
        steps(1);
        EXPECT_EQ(f->used, present ? 1 : 0);
        EXPECT_EQ(f->returning, present ? 1 : 0);
        EXPECT_EQ(effects(1073), present ? 1 : 0);
        EXPECT_EQ(voices(snd_fist_bounce), present ? 1 : 0);
        EXPECT_EQ(hurt(), present);
        steps(1);
        EXPECT_EQ(effects(1073), present ? 1 : 0) << "a spent fist is left alone";
    }
}

TEST_F(Chimera, TheSwollenFigureKeepsItsUnscaledMask) {
    arena(-1);
    auto* c = chimera();
    const int width = c->bbox_right() - c->bbox_left();
    // The size and the shake are set without a step, so the drawing is tested on exactly these
    // values.
    c->t = 10;
    c->deadShakex = 3;
    c->deadShakey = -2;
    const std::vector<DrawCall> calls = drawn(*c);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], 0);
    // Arguments are read by position: 2 and 3 are the place, shifted by the shake, 4 and 5 the
    // scales, 7 the colour. A size of 10 is drawn at scale 6.
    EXPECT_EQ(calls[0].args[2], c->x + 3);
    EXPECT_EQ(calls[0].args[3], c->y - 2);
    EXPECT_EQ(calls[0].args[4], 6);
    EXPECT_EQ(calls[0].args[5], 6);
    EXPECT_EQ(calls[0].args[7], kBlue);
    // The box stays the same at scale 6, so the swollen figure is no easier to hit and hurts no
    // wider. Right minus left is 39 for 40 px because both edges are counted in.
    EXPECT_EQ(c->bbox_right() - c->bbox_left(), width);
    EXPECT_EQ(width, 39) << "a 40 px box";
    absent(*c);
    EXPECT_TRUE(drawn(*c).empty());
}

// The hand-off of a beaten boss (the pair of Vimbo mamas below; each boss's own order of its
// steps in its own tests): where the chimera comes back, and the defeat's share.
TEST_F(Chimera, EachBeatenBossHandsTheFightBack) {
    struct Case {
        const char* kind;
        float bx, by;
        float cx, cy; // where the chimera is put back
        double dead;
    };
    // The first boss leaves the chimera at 300, 40. The second moves it to its own x at y 175 and
    // sets `dead`, so alarm 2 then begins the death instead of another summon.
    const Case cases[] = {
        {"oStonekragg", 256, 223, 300, 40, 0}, // stays where it vanished
        {"oHonker", 160, 223, 160, 175, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        arena(-1);
        paintings();
        auto* fg = make<oForeground>(0, 0);
        auto* c = chimera(300, 40);
        absent(*c);
        const int kind = KindRegistry::get().find(k.kind)->number;
        auto* boss = static_cast<FusionBoss*>(instance_create_layer(k.bx, k.by, "Instances", kind));
        // One hit point left makes a single hit fatal, and the bar's 3 shows that the hit costs it
        // exactly 1.
        boss->hp = 1;
        set_bar_hp(3);
        fusion_hit(*boss);
        EXPECT_EQ(boss->hp, 0);
        EXPECT_EQ(bar_hp(), 2);
        fusion_defeat(*boss);
        EXPECT_EQ(c->x, k.cx);
        EXPECT_EQ(c->y, k.cy);
        EXPECT_EQ(c->dead, k.dead);
        EXPECT_EQ(c->alarm[2], 1) << "set in the boss's event: fires in the next step";
        EXPECT_EQ(effects(639), 30);
        EXPECT_EQ(voices(snd_defeat), 1);
        EXPECT_EQ(voices(snd_thud), 1);
        EXPECT_EQ(lit().size(), 6u) << "every painting glows";
        EXPECT_EQ(fg->alarm[5], 1) << "the foreground's flash";
        // The beaten boss may still exist right after `fusion_defeat`; it is gone once this step
        // has run.
        steps(1);
        EXPECT_EQ(fusion_count(), 0);
        fg->instance_destroy();
    }
}

TEST_F(Chimera, AHitLowersTheBossTheBarAndFlickersItsOwnPaintings) {
    arena(-1);
    paintings();
    // The chimera must exist, though absent, because the defeat at the end hands the fight back to
    // it.
    absent(*chimera());
    auto* m1 = make<oVimbomama>(288, 150);
    auto* m2 = make<oVimbomama>(32, 150);
    m1->on_fist(*fist_at(288, 140, 1));
    EXPECT_EQ(m1->hp, 3);
    EXPECT_EQ(m2->hp, 3) << "the pair shares its count";
    EXPECT_EQ(bar_hp(), 23);
    // A hit uses the paintings' alarm 0, apart from the glow on alarm 1, and reaches the same two
    // pictures that the pair's summon lights.
    std::vector<int> flickered;
    for (oGlasspainting* p : with<oGlasspainting>())
        if (p->alarm[0] == 1) flickered.push_back(p->sprite_index);
    std::sort(flickered.begin(), flickered.end());
    EXPECT_EQ(flickered, (std::vector<int>{896, 902}));
    // A spent fist is no hit; the pair falls together at the fourth.
    oFist* spent = fist_at(288, 140, 1);
    spent->used = 1;
    m1->on_fist(*spent);
    EXPECT_EQ(m1->hp, 3);
    // Three hits on the other one finish the shared count of 4, so the bar has lost 4 in all, from
    // 24 to 20.
    for (int i = 0; i < 3; ++i)
        m2->on_fist(*fist_at(32, 140, 1));
    EXPECT_EQ(bar_hp(), 20);
    const oDarkChimera* c = first<oDarkChimera>();
    EXPECT_EQ(c->x, 32) << "where the last hit fell";
    EXPECT_EQ(c->y, 150);
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(effects(639), 60) << "each of the pair bursts";
    steps(1);
    EXPECT_EQ(count<oVimbomama>(), 0);
}

// The death by the runtime's numbers, counted from the step of alarm 2 (step 0).
TEST_F(Chimera, DiesInTenFasterFlashesAndBursts) {
    for (int hard : {0, 1}) {
        SCOPED_TRACE(hard);
        arena(40);
        global.bossdifficulty = hard;
        paintings();
        auto* fg = make<oForeground>(0, 0);
        auto* c = chimera();
        absent(*c);
        c->dead = 1;
        set_bar_hp(0);
        // Both numbers are copied now because the chimera is destroyed by the burst and `c` must
        // not be read after that.
        const int id = c->id;
        const int emi = c->emi;
        c->alarm[2] = 1;
        std::vector<int> flashes, reds;
        std::vector<float> shakes;
        int burst = -1;
        for (int s = 0; s < 400 && burst < 0; ++s) {
            // A flash is recognised by `deadflash` changing during the step; it starts at 10, and
            // ten flashes are expected.
            const double before = c->deadflash;
            const int sparks_before = effects(191);
            steps(1);
            // Has to come before any other use of `c` in the round, since the step just run may
            // have destroyed it.
            if (!instance_find(id)) {
                burst = s;
                break;
            }
            if (s == 0) {
                EXPECT_EQ(c->active, 1);
                EXPECT_NEAR(c->t, 0.99, 1e-9) << "back at full pulse, and pulsing";
                EXPECT_TRUE(hero()->freeze) << "the empty bar holds the hero";
            }
            if (c->deadflash != before) {
                flashes.push_back(s);
                EXPECT_EQ(effects(191) - sparks_before, 10);
                EXPECT_EQ(lit().size(), 6u);
                EXPECT_GT(fg->thunderAlpha, 0);
            }
            if (c->image_blend == kRed) reds.push_back(s);
            // Step 20 lies between the flashes at 0 and 55, so the additional step taken inside
            // this block can't hide one. The bar is given 1 and the freeze lifted so that the hero
            // can be hurt, and both the bar and the cheat are put back afterwards.
            if (s == 20) {
                // It no longer hurts, but the fist still bounces (the bar let go of the hero here).
                set_bar_hp(1);
                hero()->freeze = 0;
                global.cheat[kCheatInvincible] = 0;
                hero()->x = c->x;
                hero()->y = c->y + 30;
                oFist* f = fist_at(c->x, c->y, 1);
                steps(1);
                // Counts the additional step, so the later flashes keep their true numbers.
                ++s;
                EXPECT_FALSE(hurt());
                EXPECT_EQ(f->used, 1);
                global.cheat[kCheatInvincible] = 1;
                set_bar_hp(0);
            }
            if (s < 8) shakes.push_back(static_cast<float>(c->deadShakex));
            if (s == 10) {
                EXPECT_EQ(c->image_blend, kBlue)
                    << "blue again after a flash, in both difficulties";
            }
        }
        // The gaps start at 55 and shrink by 5 each time: 55, 50, 45, down to 15 between the last
        // two flashes. A final 10 after step 315 gives the burst at 325.
        EXPECT_EQ(flashes, (std::vector<int>{0, 55, 105, 150, 190, 225, 255, 280, 300, 315}));
        EXPECT_EQ(burst, 325);
        EXPECT_EQ(reds.front(), 0);
        EXPECT_EQ(std::count(reds.begin(), reds.end(), 55), 1);
        EXPECT_EQ(std::count(reds.begin(), reds.end(), 8), 1)
            << "red for nine steps from the flash";
        EXPECT_EQ(std::count(reds.begin(), reds.end(), 9), 0);
        // The shake: alarm 5 = 2 from alarm 2 fires after 1 step, then every 2.
        EXPECT_EQ(shakes[0], 0);
        // The shake is 0 in step 0, changes in step 1, holds through step 2 and changes again in
        // step 3.
        EXPECT_NE(shakes[1], 0);
        EXPECT_EQ(shakes[1], shakes[2]);
        EXPECT_NE(shakes[3], shakes[2]);
        // The burst: the paintings shatter in that step, the bar goes, the villain takes over.
        EXPECT_EQ(count<oGlasspainting>(), 0);
        // The six paintings leave 24 flying pieces between them.
        EXPECT_EQ(count<oFlyPart>(), 24);
        EXPECT_EQ(count<oBossStats>(), 0);
        EXPECT_FALSE(hero()->freeze);
        ASSERT_EQ(count<oCS_Vexhollow4>(), 1);
        EXPECT_EQ(first<oCS_Vexhollow4>()->x, 160);
        // The villain starts above the top of the room, at its y of -16.
        EXPECT_EQ(first<oCS_Vexhollow4>()->y, -16);
        EXPECT_EQ(global.skipPhase, 2);
        EXPECT_FALSE(audio_emitter_exists(emi));
        global.skipPhase = 0;
    }
}

TEST_F(Chimera, InABossRushTheBurstLeavesItToTheController) {
    arena(40);
    make<oBossrushController>(0, 0);
    global.skipPhase = 1;
    auto* c = chimera();
    c->dead = 1;
    // With no flashes left, the next alarm 3 goes straight to the burst, which skips the 325 steps
    // of the full death.
    c->deadflash = 0;
    c->alarm[3] = 1;
    steps(1);
    EXPECT_EQ(count<oDarkChimera>(), 0);
    EXPECT_EQ(count<oBossStats>(), 0);
    EXPECT_EQ(count<oCS_Vexhollow4>(), 0);
    // Outside a rush the burst sets this to 2; here it stays at 1, no villain appears, and the
    // game's own alarm 2 is set to 300 instead.
    EXPECT_EQ(global.skipPhase, 1);
    EXPECT_EQ(game()->alarm[2], 300);
    global.skipPhase = 0;
}

TEST_F(Chimera, TheRoomsEndFreesItsEmitter) {
    arena(-1);
    const int emi = chimera()->emi;
    // Entering the same room again is enough to end the old one. The emitter's number was saved
    // beforehand, so it can still be asked about.
    enter(kRoom);
    EXPECT_FALSE(audio_emitter_exists(emi));
}

TEST_F(Chimera, ANextBossOutsideTheTableSummonsNothing) {
    // One past the last row, one below the first, and a fraction between two rows, which must not
    // be rounded to either.
    for (double next : {6.0, -1.0, 2.5}) {
        SCOPED_TRACE(next);
        arena(-1);
        // Clearing in each round makes the count start from nothing, so the two lines expected
        // below are one from `alarm0` and one from `alarm1`.
        debug_log_clear();
        auto* c = chimera();
        c->nextBoss = next;
        c->alarm0();
        c->alarm1();
        EXPECT_EQ(c->move, 0);
        EXPECT_EQ(c->out, 0);
        EXPECT_EQ(fusion_count(), 0);
        int lines = 0;
        for (const std::string& l : debug_log_lines())
            lines += l.find("nextBoss") != std::string::npos;
        EXPECT_EQ(lines, 2);
    }
}

} // namespace
} // namespace kv::test
