// The big stone boss: the stone-pile hits and the burst into the small form, the held boulder,
// the walls, the phases' attack patterns and their timings, and his drawing. Alarms armed in an
// animation end or by a lower alarm fire one step before their count (the runtime's alarm
// rule): the knocked boulder's crouch 59 steps after the hurt ends, the falling rock 59 steps
// after the warning dust; alarms set in the step fire after their full count.
#include <algorithm>
#include <cmath>
#include <vector>

#include "animation/animation.h"
#include "bosses/bouldrek/bouldrek_rules.h"
#include "bouldrek_fixture.h"
#include "enemies/fireline.h"
#include "enemies/stone/stone.h"
#include "engine/drawing/draw.h"
#include "hazards/lava_ball.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/vanishing_platforms.h"
#include "rides/rock_plum.h"

namespace kv::test {
namespace {

// Runs the big stone boss through his fight in a small arena and checks what he shows, which
// alarms he holds and what he leaves in the world. His state is his sprite, so a test enters a
// state by setting sprite and frame with show(), takes one step and reads the result, or lets him
// run with until() and notes the sprites he passes through. Most tests first switch off alarm 0,
// which would otherwise start an act of his own in the middle. The alarm counts depend on where in
// the step they were set, so an expected value may be the full count or one less.
constexpr int kRun = spr_bouldrek_run, kIdle = spr_bouldrek_idle, kJump = spr_bouldrek_jump,
              kInAir = spr_bouldrek_inair, kSmash = spr_bouldrek_smashground,
              kTurn = spr_bouldrek_turn;
constexpr int kSummon = 356, kHold = 357, kThrow = 358, kCrouch = 359, kHurtBoulder = 360;
constexpr int kHurtPile = 361, kWhistle = 362, kLaser = 363;

class Arena : public BouldrekTest {
  protected:
    // Dangles once the sixth hit has burst him. Tests that go that far look up the small form and
    // the pieces in the world instead.
    oBouldrek* boss = nullptr;

    // The default x of 300 lies in the pile's right-hand zone, so sprite 372 hits him without
    // further set-up. No bar is made here, since he brings his own at 10.
    void begin(bool with_pile = true, double difficulty = 0, float bx = 300) {
        arena(with_pile, 20, kArenaFloorY, difficulty);
        boss = make<oBouldrek>(bx, kArenaFloorY);
    }
    // Sprites advance one whole frame a step, so giving the last frame, such as 19 of the 20 in
    // the turn, makes the animation end in the next step.
    void show(int sprite, double frame) {
        boss->sprite_index = sprite;
        boss->image_index = static_cast<float>(frame);
    }
    // Steps until the boss shows `sprite`; the steps taken, -1 when not within `limit`.
    int until(int sprite, int limit = 3000) {
        return step_until(
            w(), [&] { return boss->sprite_index == sprite; }, limit);
    }
};

TEST_F(Arena, SixStoneHitsTakeTheBarFromTenToFourAndTheSixthBurstsHimInItsStep) {
    begin();
    EXPECT_DOUBLE_EQ(bar_hp(), 10);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 10);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 6);
    // The hits come in consecutive steps, so being in the hurt state does not protect him from the
    // next one.
    for (int hit = 1; hit <= 5; ++hit) {
        stones_next_step(372);
        steps(1);
        EXPECT_DOUBLE_EQ(bar_hp(), 10 - hit);
        EXPECT_DOUBLE_EQ(boss->phase, hit);
        EXPECT_EQ(boss->sprite_index, kHurtPile);
        // A hit drops whatever act was pending on alarms 0 to 4. Alarms 5 and 6 are left out on
        // purpose of this loop, as a hit lets them run on.
        for (int a = 0; a <= 4; ++a)
            EXPECT_EQ(boss->alarm[static_cast<size_t>(a)], -1) << "alarm " << a;
    }
    stones_next_step(372);
    steps(1);
    EXPECT_FALSE(instance_exists<oBouldrek>());
    ASSERT_EQ(instance_number<oBouldrekSmall>(), 1);
    const oBouldrekSmall* small = first<oBouldrekSmall>();
    EXPECT_EQ(small->x, 300);
    EXPECT_EQ(small->y, kArenaFloorY);
    EXPECT_DOUBLE_EQ(small->partSet, 348);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    // Five pieces of his body, mirrored with him (facing left), from his sheet.
    std::vector<double> parts;
    for (oRedBossPart* p : with<oRedBossPart>()) {
        parts.push_back(p->image_index);
        EXPECT_EQ(p->sprite_index, spr_bouldrek_parts);
        EXPECT_EQ(p->image_xscale, -1);
        EXPECT_DOUBLE_EQ(p->landy, 240);
        EXPECT_NEAR(p->hspeed, 0, 1e-6);
        // Facing left mirrors the offset of a piece as well as its picture: 19 pixels to the left
        // of 300 is 281.
        if (real_eq(p->image_index, 29)) {
            EXPECT_NEAR(p->x, 300 - 19, 0.01);
        }
    }
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<double>{29, 32, 36, 41, 46}));
}

TEST_F(Arena, TheHarderBossBurstsIntoPiecesOfHisOwnSheet) {
    begin(true, 1);
    EXPECT_DOUBLE_EQ(boss->partSet, 349);
    boss->image_xscale = 1;
    // One hit from 5 to 4 is enough to burst him although his phase is still 0, so the bar decides
    // the burst and not the number of hits taken.
    set_bar_hp(5);
    stones_next_step(372);
    steps(1);
    for (oRedBossPart* p : with<oRedBossPart>()) {
        EXPECT_EQ(p->sprite_index, spr_bouldrek_parts2);
        EXPECT_EQ(p->image_xscale, 1);
    }
    EXPECT_DOUBLE_EQ(first<oBouldrekSmall>()->partSet, 349);
}

TEST_F(Arena, TheStonesStrikeOnlyAStandingBossAtTheirSideOnTheLandingFrame) {
    struct Case {
        const char* what;
        float x;
        bool airborne;
        int pile_sprite;
        bool hit;
    };
    // The zones are those of the small form, 192 + 80 = 272 and 192 - 80 = 112 with the edges
    // included, but a jump takes the big boss out of reach. The throw must also match his side: at
    // 300 the left throw misses him.
    for (const Case c :
         {Case{"right side", 300, false, 372, true},
          Case{"right edge of the band", 272, false, 372, true},
          Case{"just inside the middle", 271, false, 372, false},
          Case{"left edge", 112, false, 373, true},
          Case{"just inside, left", 113, false, 373, false},
          Case{"middle, left throw", 200, false, 373, false},
          Case{"wrong side", 300, false, 373, false}, Case{"in the air", 300, true, 372, false},
          Case{"a wobble", 300, false, 374, false}}) {
        begin(true, 0, c.x);
        if (c.airborne) {
            boss->onGround = 0;
            boss->y = 150;
        }
        stones_next_step(c.pile_sprite);
        steps(1);
        EXPECT_DOUBLE_EQ(bar_hp(), c.hit ? 9 : 10) << c.what;
    }
}

TEST_F(Arena, WithoutAPileOrABarNothingStrikesAndNothingEnds) {
    begin(false);
    boss->alarm[0] = -1;
    steps(5);
    EXPECT_DOUBLE_EQ(bar_hp(), 10);
    for (oBossStats* b : with<oBossStats>())
        b->instance_destroy();
    // A step without a bar must not be taken for one with few points left, which would burst him.
    steps(1);
    EXPECT_TRUE(instance_exists<oBouldrek>());
    EXPECT_FALSE(instance_exists<oBouldrekSmall>());
    // A pile hit with no bar loses its point with a log line.
    pile = make<oStonePile>(kPileX, kArenaFloorY);
    // Emptied first so that a line found below can only come from this hit. The phase still rises
    // to 1 though there is no bar to lower.
    debug_log_clear();
    stones_next_step(372);
    steps(1);
    EXPECT_DOUBLE_EQ(boss->phase, 1);
    EXPECT_TRUE(instance_exists<oBouldrek>());
    bool logged = false;
    for (const std::string& l : debug_log_lines())
        logged |= l.find("oBossStats") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Arena, AtTheWallsHeStopsAt40Or344AndOnlyARunTurns) {
    struct Case {
        float x, xscale;
        int sprite;
        float want_x;
        int want_sprite;
    };
    // The limits are strict and differ from the places he is put: below 36 he is set to 40, above
    // 349 to 344, while 36 and 349 themselves stay. Only the wall he faces counts, so at 35 facing
    // right he is left alone.
    for (const Case c : {Case{35, -1, kRun, 40, kTurn}, Case{35, -1, kIdle, 40, kIdle},
                         Case{36, -1, kIdle, 36, kIdle}, Case{350, 1, kRun, 344, kTurn},
                         Case{350, 1, kIdle, 344, kIdle}, Case{349, 1, kIdle, 349, kIdle},
                         Case{35, 1, kIdle, 35, kIdle}}) {
        begin(true, 0, c.x);
        boss->alarm[0] = -1;
        boss->image_xscale = c.xscale;
        show(c.sprite, 0);
        // With no speed of his own, any change of x comes from the wall test.
        boss->xspeed = 0;
        steps(1);
        EXPECT_EQ(boss->x, c.want_x) << "x " << c.x << " facing " << c.xscale;
        EXPECT_EQ(boss->sprite_index, c.want_sprite) << "x " << c.x << " facing " << c.xscale;
    }
}

TEST_F(Arena, AFreshFistKnocksTheHeldBoulderAwayAndHeRunsInsteadOfJumping) {
    begin();
    boss->alarm[0] = -1;
    show(kHold, 0);
    // Stands for the pending throw, which the knocked boulder has to cancel.
    boss->alarm[4] = 50;
    // The point where the held boulder can be struck, 66 pixels ahead of him as he faces left and
    // 100 above his feet: (234, 155).
    const double cx = 300 - 66, cy = kArenaFloorY - 100;
    oFist* used = fist_at(cx, cy, 1);
    // A fist that has already struck must pass without effect, so he goes on holding the boulder.
    used->used = 1;
    steps(1);
    EXPECT_EQ(boss->sprite_index, kHold);
    EXPECT_FALSE(instance_exists<oRockplum>());
    used->instance_destroy();
    oFist* f = fist_at(cx, cy, 1);
    // An alarm planted on the fist, so that the check for -1 below proves the hit clears it.
    f->alarm[0] = 30;
    steps(1);
    EXPECT_EQ(boss->sprite_index, kHurtBoulder);
    EXPECT_EQ(boss->alarm[4], -1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_EQ(f->alarm[0], -1);
    ASSERT_EQ(instance_number<oRockplum>(), 1);
    const oRockplum* plum = first<oRockplum>();
    EXPECT_DOUBLE_EQ(plum->xspeed, -1.75);
    EXPECT_EQ(voices(snd_wall), 1);
    f->instance_destroy();
    for (oRockplum* p : with<oRockplum>())
        p->xspeed = 0; // it stays about while he recovers
    ASSERT_GT(until(kIdle), 0);
    EXPECT_EQ(until(kCrouch), 59) << "alarm 5 = 60, armed in the animation end";
    // After a throw the crouch leads into a jump, as the patterns below show. Here it must lead
    // into a run instead, to the left at 2 pixels a step.
    ASSERT_GT(until(kRun, 100), 0);
    EXPECT_DOUBLE_EQ(boss->xspeed, -2);
}

// Each phase's pattern, from the turn at the right wall to the next turn (phase 5: the two turns
// of its cycle), as the sequence of states he shows.
TEST_F(Arena, EachPhaseOpensItsOwnPatternAtTheTurn) {
    // The common close of phases 0 to 4: boulder summoned, held and thrown, then the jump to the
    // other side and the run up to the next turn.
    const std::vector<int> tail{kSummon, kHold, kThrow, kIdle, kCrouch, kJump, kInAir, kRun, kTurn};
    auto with_tail = [&](std::vector<int> v) {
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    const std::vector<int> three_smashes{kSmash, kIdle,    kSmash, kIdle,  kSmash,
                                         kIdle,  kWhistle, kIdle,  kSmash, kIdle};
    struct Case {
        double phase;
        std::vector<int> states;
        int turns;
    };
    // The summon goes straight to the throw here, without the holding state that the tail has
    // between them.
    std::vector<int> phase4{kIdle, kSummon, kThrow, kIdle};
    phase4.insert(phase4.end(), three_smashes.begin(), three_smashes.end());
    std::vector<int> phase3{kIdle};
    phase3.insert(phase3.end(), three_smashes.begin(), three_smashes.end());
    const std::vector<Case> cases{
        {0, with_tail({kIdle, kSmash, kIdle}), 1},
        {1, with_tail({kIdle, kWhistle, kIdle, kSmash, kIdle}), 1},
        {2, with_tail({kIdle, kLaser, kIdle, kSmash, kIdle}), 1},
        {3, with_tail(phase3), 1},
        {4, with_tail(phase4), 1},
        {5, {kIdle, kJump, kInAir, kRun, kTurn, kIdle, kLaser, kCrouch, kRun, kTurn}, 2},
    };
    for (const Case& c : cases) {
        // Without a pile nothing can interrupt the pattern, and 344 is where the right wall stops
        // him.
        begin(false, 0, 344);
        boss->alarm[0] = -1;
        boss->image_xscale = 1;
        boss->phase = c.phase;
        // The turn ends in the first step, which is where the phase picks its pattern. The first
        // state recorded is therefore the idle that follows, and this opening turn is not counted.
        show(kTurn, 19);
        std::vector<int> seen;
        int turns = 0;
        w().draw_stage_on = false;
        const int n = step_until(
            w(),
            [&] {
                // Only changes are recorded, so a state held for many steps appears once, and a
                // turn is counted when it begins.
                if (seen.empty() || boss->sprite_index != seen.back()) {
                    seen.push_back(boss->sprite_index);
                    if (boss->sprite_index == kTurn) ++turns;
                }
                return turns == c.turns;
            },
            6000);
        w().draw_stage_on = true;
        EXPECT_GT(n, 0) << "phase " << c.phase;
        EXPECT_EQ(seen, c.states) << "phase " << c.phase;
    }
}

TEST_F(Arena, TheSmashActsOnceAndDropsARockAtTheHeroAfterTheDust) {
    begin();
    boss->alarm[0] = -1;
    show(kSmash, 20);
    steps(1);
    EXPECT_DOUBLE_EQ(boss->stonecheck, 1);
    // The guard raised by the smash is lowered by alarm 7, so the smash cannot act twice on one
    // frame.
    EXPECT_EQ(boss->alarm[7], 5);
    EXPECT_EQ(boss->alarm[3], 160) << "subPhase 0: the boulder next";
    // The same whole frame again within the guard does nothing more.
    boss->alarm[3] = -1;
    boss->image_index = 20.5f;
    steps(1);
    EXPECT_EQ(boss->alarm[3], -1);
    // Alarm 1 (set in the step: the next step) lays the dust above the hero from the view's top.
    EXPECT_EQ(effects(1078), 1);
    EXPECT_EQ(effects(1091), 5);
    // The hero's x is noted when the dust appears, which is what fixes the rock's column.
    EXPECT_DOUBLE_EQ(boss->stonex, hero()->x);
    EXPECT_EQ(boss->alarm[2], 59) << "alarm 2 = 60 set by alarm 1 fires after 59";
    steps(3);
    EXPECT_DOUBLE_EQ(boss->stonecheck, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(boss->stonecheck, 0) << "alarm 7 = 5, set in the step";
    // Alarm 2 stood at 59 and has run 3 + 1 steps since; 54 more leave it at 1, so the rock must
    // still be missing here and fall in the very next step.
    steps(54);
    EXPECT_FALSE(instance_exists<oLavaballMedium>());
    steps(1);
    ASSERT_TRUE(instance_exists<oLavaballMedium>());
    EXPECT_DOUBLE_EQ(first<oLavaballMedium>()->hp, 1);
    EXPECT_EQ(first<oLavaballMedium>()->x, hero()->x);
}

TEST_F(Arena, WithoutAHeroTheRockAlarmRunsOnButDropsNothing) {
    begin();
    boss->alarm[0] = -1;
    // Alarm 1 aims at the hero, so with him gone it must lay no dust, yet it still arms alarm 2.
    // The 70 steps below carry that alarm past its end.
    hero()->instance_destroy();
    boss->alarm[1] = 1;
    steps(1);
    EXPECT_EQ(effects(1091), 0);
    EXPECT_GE(boss->alarm[2], 0);
    steps(70);
    EXPECT_FALSE(instance_exists<oLavaballMedium>());
}

TEST_F(Arena, TheSummonsEndClearsEveryBoulderAndPhaseFourThrowsAtOnce) {
    for (double sub : {0.0, 6.0}) {
        begin();
        boss->alarm[0] = -1;
        boss->subPhase = sub;
        // One boulder in the air and one near the floor, as the summon's end has to remove both
        // wherever they are.
        make<oLavaballMedium>(100, 100);
        make<oLavaballMedium>(200, 240);
        show(kSummon, 33);
        steps(1);
        EXPECT_FALSE(instance_exists<oLavaballMedium>()) << "subPhase " << sub;
        EXPECT_EQ(boss->sprite_index, sub == 6 ? kThrow : kHold) << "subPhase " << sub;
        if (sub == 6) {
            // Alarm 4 = 1 from the animation end fires in the same step.
            EXPECT_DOUBLE_EQ(boss->subPhase, 5);
            // Still the full 120, because alarm 4 sets it after alarm 0 has had its turn in this
            // step.
            EXPECT_EQ(boss->alarm[0], 120);
        }
    }
}

// Alarm 3 arms alarm 4 and alarm 4 arms alarm 5 before their turn in the same step: each fires a
// step before its count.
TEST_F(Arena, TheBoulderAlarmsChainAStepEarly) {
    begin();
    boss->alarm[0] = -1;
    boss->alarm[3] = 1;
    steps(1);
    EXPECT_EQ(boss->sprite_index, kSummon);
    EXPECT_EQ(boss->alarm[4], 199) << "alarm 4 = 200 fires after 199";
    boss->alarm[4] = 1;
    steps(1);
    // With subPhase 0 the throw arms the crouch on alarm 5, whereas at subPhase 6 it armed alarm 0
    // for the next act.
    EXPECT_EQ(boss->sprite_index, kThrow);
    EXPECT_EQ(boss->alarm[5], 119) << "alarm 5 = 120 fires after 119";
}

TEST_F(Arena, APileHitKeepsAPendingCrouchAndSecondDog) {
    begin();
    for (int a = 0; a <= 4; ++a)
        boss->alarm[static_cast<size_t>(a)] = 50;
    boss->alarm[5] = 40;
    boss->alarm[6] = 20;
    stones_next_step(372);
    steps(1);
    for (int a = 0; a <= 4; ++a)
        EXPECT_EQ(boss->alarm[static_cast<size_t>(a)], -1);
    EXPECT_EQ(boss->alarm[5], 39);
    EXPECT_EQ(boss->alarm[6], 19);
    // One step has already been taken, so 19 more complete the 20 of alarm 6 and the dog comes in
    // spite of the hit.
    steps(19);
    EXPECT_EQ(instance_number<oStonedog>(), 1);
    const oStonedog* dog = first<oStonedog>();
    EXPECT_DOUBLE_EQ(dog->hp, 1);
    EXPECT_DOUBLE_EQ(dog->dirx, -1);
}

// The harder values apply for a difficulty of exactly 1.
TEST_F(Arena, DifficultyOneShortensTheWaitsAndLightsFireLines) {
    struct Case {
        const char* what;
        double sub;
        int sprite;
        double frame;
        size_t alarm;
        int normal, harder;
    };
    // The turn's waits are one short because they are armed at the animation end and count down in
    // the same step; the others are set in the step and read in full. Harder is not always
    // shorter: the first smash waits 60 instead of 30.
    for (const Case c : {Case{"turn", 0, kTurn, 19, 0, 80 - 1, 30 - 1},
                         Case{"lone smash", 0, kSmash, 20, 3, 160, 80},
                         Case{"third smash", 3, kSmash, 20, 0, 100, 40},
                         Case{"first smash", 5, kSmash, 20, 0, 30, 60},
                         Case{"whistle", 1, kWhistle, 35, 0, 200, 100}}) {
        // 2 is tried as well as 0 because it has to give the normal values.
        for (double difficulty : {0.0, 1.0, 2.0}) {
            begin(false, difficulty, 200);
            boss->alarm[0] = -1;
            boss->subPhase = c.sub;
            show(c.sprite, c.frame);
            steps(1);
            EXPECT_EQ(boss->alarm[c.alarm], difficulty == 1 ? c.harder : c.normal)
                << c.what << " difficulty " << difficulty;
            EXPECT_EQ(instance_number<oFireline>(), difficulty == 1 && c.sprite == kSmash ? 1 : 0)
                << c.what;
        }
    }
    // The rock: at difficulty 1 alarm 2 = 1 fires in alarm 1's step.
    begin(false, 1);
    boss->alarm[0] = -1;
    boss->alarm[1] = 1;
    steps(1);
    EXPECT_TRUE(instance_exists<oLavaballMedium>());

    // The landing's two lines run apart from the cell under him; the smash's one runs ahead
    // from the cell 32 pixels in front.
    begin(false, 1, 203);
    boss->alarm[0] = -1;
    // Standing on the floor while marked as airborne makes him land in the next step.
    boss->onGround = 0;
    steps(1);
    std::vector<std::pair<double, double>> lines;
    for (oFireline* l : with<oFireline>())
        lines.push_back({l->x, l->dirx});
    std::sort(lines.begin(), lines.end());
    // Cells are 16 pixels wide and the line starts at the middle of one: 203 lies in the cell from
    // 192, so x is 192 + 8 = 200.
    EXPECT_EQ(lines, (std::vector<std::pair<double, double>>{{200, -1}, {200, 1}}));
    EXPECT_EQ(first<oFireline>()->y, 248);
    // A cell left of 0 is found with the remainder taking the dividend's sign.
    for (oFireline* l : with<oFireline>())
        l->instance_destroy();
    steps(1);
    bouldrek::fire_lines(-10, 255);
    // -10 has the remainder -10, so the cell start comes out as 0 and x as 8. Rounding down would
    // have given -16 + 8 = -8.
    EXPECT_EQ(first<oFireline>()->x, 8);
}

TEST_F(Arena, TheFistBouncesOffHimWhateverHisState) {
    begin();
    boss->alarm[0] = -1;
    for (int sprite : {kIdle, kRun, kSmash, kHurtPile}) {
        show(sprite, 0);
        // Silences the previous pass, so that the one bounce voice counted below belongs to this
        // fist.
        audio_reset();
        oFist* f = fist_at(boss->x, boss->y - 60, 1);
        steps(1);
        EXPECT_DOUBLE_EQ(f->used, 1) << sprite;
        EXPECT_DOUBLE_EQ(f->returning, 1) << sprite;
        EXPECT_EQ(voices(snd_fist_bounce), 1) << sprite;
        EXPECT_DOUBLE_EQ(bar_hp(), 10);
        f->instance_destroy();
    }
}

TEST_F(Arena, TheCloudHeTouchesGoesAndTheBurstTakesEveryCloud) {
    begin();
    boss->alarm[0] = -1;
    make<oCloudDisappear>(boss->x - 16, boss->y - 40);
    // Far from him in the upper left corner, so touch cannot remove it and only the burst can.
    make<oCloudDisappear>(20, 40);
    steps(1);
    EXPECT_EQ(instance_number<oCloudDisappear>(), 1);
    EXPECT_EQ(effects(790), 1);
    // Leaves one hit to the burst. The effect count then goes from 1 to 2, one for each cloud.
    set_bar_hp(5);
    stones_next_step(372);
    steps(1);
    EXPECT_FALSE(instance_exists<oCloudDisappear>());
    EXPECT_EQ(effects(790), 2);
}

TEST_F(Arena, TheTurnIsDrawn15PixelsAheadOfHim) {
    begin();
    boss->alarm[0] = -1;
    for (float s : {-1.0f, 1.0f}) {
        boss->image_xscale = s;
        show(kTurn, 3);
        draw_record_clear();
        draw_record_enable(true);
        boss->draw();
        const std::vector<DrawCall> drawn = draw_record();
        draw_record_clear();
        // The expected picture is drawn by hand with the same frame: at x 300 the shift puts it at
        // 285 facing left and at 315 facing right.
        anim_draw_at("anim_bouldrek_turn", *boss, spr_bouldrek_parts, boss->x + 15 * s, boss->y, s);
        const std::vector<DrawCall> expected = draw_record();
        draw_record_enable(false);
        // Two empty records would compare as equal, so something must have been drawn for the
        // comparison to mean anything.
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i].args, expected[i].args) << "facing " << s;
    }
}

} // namespace
} // namespace kv::test
