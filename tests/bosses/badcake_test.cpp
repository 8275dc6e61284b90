// The bad cake: the chase's states, its rise with the lava, its music and sinking, its emitter;
// the fight's start times, platform drops by health, the hit in every state, the volley series,
// the victory (and a berry after it); the ball and the berry.
//
// Alarm numbers as the runtime counts them: the fight's alarm 0 = 60 from the create fires at
// step 60; alarms 1, 2 and 4 set by alarm 0 fire one step early: the first platform at step 64
// (alarm 2 = 5), the placed platforms sinking at 139 (alarm 1 = 80), the first berry at 359
// (alarm 4 = 300). Set in an animation end, the first volley comes 29 steps after the eyes have
// closed (alarm 3 = 30) and the next berry 299 after they open (alarm 4 = 300); the chase rises
// 29 steps after the eyes have surfaced (alarm 1 = 30). A volley's alarm 3 = 60 set in alarm 3
// itself fires 60 steps later.
#include <algorithm>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/boss_fixture.h"
#include "bosses/chessmaster/chessmaster.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"
#include "platforms/moving_platforms.h"
#include "story/transition.h"

namespace kv::test {
namespace {

// 480 by 480: a ledge at y 160 for the hero, nothing else.
std::vector<std::string> shaft() {
    std::vector<std::string> rows(30, std::string(30, '.'));
    rows[10] = std::string(10, '.') + std::string(10, '#') + std::string(10, '.');
    return rows;
}

class CakeFixture : public BossTest {
  protected:
    oLava* lava = nullptr;

    void begin(bool with_hero = true, bool with_lava = true) {
        if (with_hero)
            level(shaft(), std::pair<float, float>{240, 159});
        else
            level(shaft());
        global.cheat[kCheatInvincible] = 1;
        lava = with_lava ? make<oLava>(0, 440) : nullptr;
    }
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
};

class BadcakeChaseTest : public CakeFixture {
  protected:
    oBadcake_chase* c = nullptr;
    void begin_chase(float y = 420, bool with_hero = true) {
        begin(with_hero);
        if (with_hero) hero()->freeze = 1;
        c = make<oBadcake_chase>(240, y);
    }
};
class BadcakeTest : public CakeFixture {
  protected:
    oBadcake* b = nullptr;
    void begin_cake(bool with_hero = true, bool with_lava = true) {
        begin(with_hero, with_lava);
        b = make<oBadcake>(240, 408);
    }
    // A berry dropped onto the eyes: the collision of the next step.
    void berry_hit() {
        auto* berry = make<oBadcake_berry>(b->x, b->y);
        berry->stuck = 0;
        steps(1);
    }
};
class BadcakeBallTest : public CakeFixture {};
class BadcakeBerryTest : public CakeFixture {};

// ---- the chase ----

TEST_F(BadcakeChaseTest, ItSurfacesFreesTheHeroThenRisesWithTheLava) {
    begin_chase();
    EXPECT_FALSE(c->visible);
    EXPECT_EQ(c->sprite_index, spr_badcake_opening);
    steps(100);
    EXPECT_FLOAT_EQ(c->y, 420); // hidden and still until woken
    c->alarm[0] = 1;
    steps(1);
    EXPECT_TRUE(c->visible);
    EXPECT_FLOAT_EQ(c->image_speed, 1);
    EXPECT_EQ(voices(snd_rumble), 1);
    EXPECT_EQ(voices(snd_wake), 1);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1); // not yet: only once surfaced
    ASSERT_GT(until([&] { return c->sprite_index == spr_badcake_open; }, 20), 0);
    EXPECT_DOUBLE_EQ(hero()->freeze, 0);
    EXPECT_FLOAT_EQ(c->image_speed, 0);
    EXPECT_EQ(until([&] { return flag(c->move); }, 50), 29);
    EXPECT_FLOAT_EQ(c->vspeed, -0.75f);
    EXPECT_DOUBLE_EQ(lava->yspeed, -0.75);
    EXPECT_EQ(game()->music[2], mus_boss_fight);
    EXPECT_TRUE(audio_is_playing(mus_boss_fight));
    const float x0 = c->x;
    hero()->x = 340;
    steps(1);
    EXPECT_NEAR(c->x, x0 + (340 - x0) * 0.005, 1e-3); // the drift towards the hero
}

TEST_F(BadcakeChaseTest, ChaseMusicAlreadyPlayingIsNotRestarted) {
    begin_chase();
    game()->music[2] = 5;
    const int voice = audio_play_sound(mus_boss_fight, 1, true);
    c->alarm1();
    EXPECT_EQ(game()->music[2], 5);
    EXPECT_EQ(voices(mus_boss_fight), 1);
    EXPECT_TRUE(audio_is_playing(voice));
}

// At y 320 or higher the eyes close: every step stops all music and fades the loop; the end of
// the closing animation removes the chase, and its emitter with it. The lava goes on.
TEST_F(BadcakeChaseTest, AtTheTopLineItSinksStoppingTheMusicEveryStep) {
    begin_chase(322);
    c->alarm[0] = 1;
    ASSERT_GT(until([&] { return flag(c->move); }, 100), 0);
    const int emi = static_cast<int>(c->emi);
    ASSERT_GT(until([&] { return real_eq(c->image_speed, -1); }, 20), 0);
    EXPECT_LE(c->y, 320);
    EXPECT_EQ(c->sprite_index, spr_badcake_opening);
    EXPECT_FLOAT_EQ(c->vspeed, 0);
    EXPECT_FALSE(audio_is_playing(mus_boss_fight));
    const double gain = audio_emitter_get_gain(emi);
    audio_play_sound(mus_boss_fight, 1, true);
    steps(1);
    EXPECT_FALSE(audio_is_playing(mus_boss_fight));
    EXPECT_NEAR(audio_emitter_get_gain(emi), gain - 0.01, 1e-9);
    ASSERT_GT(until([] { return !instance_exists<oBadcake_chase>(); }, 20), 0);
    EXPECT_FALSE(audio_emitter_exists(emi));
    const float ly = lava->y;
    steps(1);
    EXPECT_FLOAT_EQ(lava->y, ly - 0.75f);
}

TEST_F(BadcakeChaseTest, AChaseAlreadyHighSinksAtOnceUnseen) {
    begin_chase(300, false);
    steps(1);
    EXPECT_FLOAT_EQ(c->image_speed, -1);
    EXPECT_FALSE(c->visible);
    EXPECT_GT(until([] { return !instance_exists<oBadcake_chase>(); }, 20), 0);
}

TEST_F(BadcakeChaseTest, ARoomChangeFreesItsEmitter) {
    begin_chase();
    const int emi = static_cast<int>(c->emi);
    ASSERT_TRUE(audio_emitter_exists(emi));
    level(shaft());
    EXPECT_FALSE(audio_emitter_exists(emi));
}

// ---- the fight ----

TEST_F(BadcakeTest, TheFightStartsWithAPlatformASinkingAndABerry) {
    begin_cake();
    auto* placed = make<oChocoPlat>(100, 200);
    EXPECT_EQ(first<oBossStats>()->hp, 6);
    EXPECT_EQ(first<oBossStats>()->face, 15);
    EXPECT_EQ(until([] { return instance_number<oChocoPlat>() == 2; }), 64);
    EXPECT_EQ(until([&] { return real_eq(placed->diry, 1); }) + 64, 139);
    EXPECT_DOUBLE_EQ(placed->movespeed, 1);
    EXPECT_EQ(until([] { return instance_exists<oBadcake_berry>(); }) + 139, 359);
    oBadcake_berry* berry = first<oBadcake_berry>();
    EXPECT_FLOAT_EQ(berry->x, -32 + 1); // made at -32, moved in its first step
    EXPECT_FLOAT_EQ(berry->y, 32);
    EXPECT_FLOAT_EQ(berry->hspeed, 1);
    EXPECT_DOUBLE_EQ(b->berryside, 1);
    EXPECT_EQ(b->alarm[4], 400);
    b->alarm4();
    const oBadcake_berry* next = *with<oBadcake_berry>().begin(); // the newest: from the right
    EXPECT_FLOAT_EQ(next->x, 480 + 32);
    EXPECT_FLOAT_EQ(next->hspeed, -1);
}

TEST_F(BadcakeTest, TheNextDropWaitsByTheBarsHealth) {
    begin_cake();
    const std::pair<double, int> table[] = {{6, 20}, {5, 25}, {4, 30},  {3, 35}, {2, 40},
                                            {1, 40}, {0, 40}, {-1, -1}, {7, -1}};
    for (const auto& [hp, wait] : table) {
        SCOPED_TRACE(hp);
        set_bar_hp(hp);
        b->alarm[2] = -1;
        b->alarm2();
        EXPECT_EQ(b->alarm[2], wait);
        oChocoPlat* p = first<oChocoPlat>(); // the newest
        EXPECT_FLOAT_EQ(p->y, -24);
        EXPECT_GE(p->x, 80);
        EXPECT_LE(p->x, 400);
        EXPECT_DOUBLE_EQ(p->movespeed, 0.75);
        EXPECT_DOUBLE_EQ(p->diry, 1);
    }
}

TEST_F(BadcakeTest, ItFloatsOnTheLavaAndDriftsToTheHero) {
    begin_cake();
    lava->yspeed = -1;
    steps(10);
    const float surface = lava->y;
    steps(1);
    EXPECT_FLOAT_EQ(b->y, surface - 32); // read before the lava moves on in the step
    hero()->x = 400;
    const float x0 = b->x;
    steps(1);
    EXPECT_NEAR(b->x, x0 + (400 - x0) * 0.005, 1e-3);
}

// A berry counts in every state: open, closing, hidden and opening. From the open eyes the
// closing starts at frame 6; otherwise it runs backwards from where it stands.
TEST_F(BadcakeTest, ABerryCountsInEveryState) {
    struct Case {
        const char* name;
        int sprite;
        float speed;
        bool visible;
        float frame;
        float after; // the frame once hit
    };
    const Case cases[] = {{"open", spr_badcake_open, 0, true, 0, 6},
                          {"closing", spr_badcake_opening, -1, true, 4, 4},
                          {"hidden", spr_badcake_opening, 0, false, 0, 0},
                          {"opening", spr_badcake_opening, 1, true, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin_cake();
        b->sprite_index = c.sprite;
        b->image_index = c.frame;
        b->image_speed = c.speed;
        b->visible = c.visible;
        b->alarm[4] = 77;
        auto* berry = make<oBadcake_berry>(b->x, b->y);
        b->on_berry(*berry);
        EXPECT_DOUBLE_EQ(bar_hp(), 5);
        EXPECT_EQ(b->alarm[4], -1);
        EXPECT_EQ(b->sprite_index, spr_badcake_opening);
        EXPECT_FLOAT_EQ(b->image_speed, -1);
        EXPECT_FLOAT_EQ(b->image_index, c.after);
        EXPECT_EQ(effects(1078), 1);
        EXPECT_EQ(voices(snd_badcake_hit), 1);
        steps(1);
        EXPECT_FALSE(instance_exists<oBadcake_berry>());
    }
}

// A hit closes the eyes; hidden, the cake fires six volleys 60 steps apart, the first 29 steps
// after the eyes closed, and opens with the sixth; open again, the next berry comes 299 steps
// later.
TEST_F(BadcakeTest, AfterAHitSixVolleysThenTheEyesReopen) {
    begin_cake();
    b->alarm[0] = -1;
    berry_hit();
    ASSERT_GT(until([&] { return !b->visible; }, 20), 0);
    // Each volley lowers shoottimes; the sixth puts it back to 5 and shows the eyes.
    std::vector<int> gaps;
    for (double left : {4.0, 3.0, 2.0, 1.0, 0.0, 5.0}) {
        gaps.push_back(until([&] { return real_eq(b->shoottimes, left); }, 100));
        EXPECT_EQ(b->visible, real_eq(left, 5));
    }
    EXPECT_EQ(gaps, (std::vector<int>{29, 60, 60, 60, 60, 60}));
    EXPECT_DOUBLE_EQ(b->shoottimes, 5);
    ASSERT_GT(until([&] { return b->sprite_index == spr_badcake_open; }, 20), 0);
    EXPECT_FLOAT_EQ(b->image_speed, 0);
    EXPECT_EQ(until([] { return instance_exists<oBadcake_berry>(); }, 400), 299);
}

TEST_F(BadcakeTest, AVolleyAimsAtTheHeroOrGoesStraightUp) {
    struct Case {
        bool hero;
        double difficulty;
        int balls;
    };
    for (const Case& c :
         {Case{true, 0, 1}, Case{true, 1, 3}, Case{false, 1, 3}, Case{true, 2, 1}}) {
        SCOPED_TRACE(c.difficulty);
        begin_cake(c.hero);
        global.bossdifficulty = c.difficulty;
        b->shoottimes = 3;
        b->alarm3();
        EXPECT_EQ(instance_number<oBadcake_ball>(), c.balls);
        EXPECT_EQ(b->alarm[3], 60);
        EXPECT_DOUBLE_EQ(b->shoottimes, 2);
        std::vector<oBadcake_ball*> balls;
        for (oBadcake_ball* ball : with<oBadcake_ball>())
            balls.insert(balls.begin(), ball);
        for (size_t i = 0; i < balls.size(); ++i) {
            EXPECT_FLOAT_EQ(balls[i]->y, b->y + 16);
            EXPECT_NEAR(balls[i]->speed, 7, 1e-4);
            if (!c.hero) {
                EXPECT_FLOAT_EQ(balls[i]->vspeed, -7);
            } else {
                const double dx[] = {0, 32, -32};
                EXPECT_NEAR(balls[i]->direction,
                            point_direction(b->x, b->y + 16, 240 + dx[i], 159 - 24), 1e-3);
            }
        }
    }
}

// The sixth hit wins: no more platforms, the victory tune, trigger 1 for the spawners, the level
// only outside a rush, and the room change 600 steps later, to the map or the boss lobby.
TEST_F(BadcakeTest, TheSixthBerryWinsTheFight) {
    for (bool rush : {false, true}) {
        SCOPED_TRACE(rush);
        global.levelcompleted[25] = 0;
        global.gendoor = 0;
        begin_cake();
        oBossrushController* controller = rush ? make<oBossrushController>(0, 0) : nullptr;
        set_bar_hp(1);
        b->alarm[2] = 7;
        berry_hit();
        EXPECT_DOUBLE_EQ(bar_hp(), 0);
        EXPECT_EQ(b->alarm[2], -1);
        EXPECT_EQ(game()->music[3], mus_after_fight);
        EXPECT_TRUE(audio_is_playing(mus_after_fight));
        EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
        EXPECT_DOUBLE_EQ(global.gendoor, 1);
        EXPECT_DOUBLE_EQ(global.levelcompleted[25], rush ? 0 : 1);
        EXPECT_EQ(b->alarm[5], 600);
        // Closed, it stays hidden: no volley follows the last hit.
        ASSERT_GT(until([&] { return !b->visible; }, 20), 0);
        EXPECT_EQ(b->alarm[3], -1);
        b->alarm5();
        ASSERT_TRUE(instance_exists<oTransitionIn>());
        EXPECT_EQ(first<oTransitionIn>()->destination, rush ? 155 : 3);
        if (rush) {
            EXPECT_EQ(controller->alarm[1], 1);
        }
    }
}

// A berry cut loose before the last hit that lands after it runs the whole victory again, the
// room change counting 600 anew; the bar shows the negative health as empty.
TEST_F(BadcakeTest, ABerryAfterTheVictoryRunsItAgain) {
    begin_cake();
    set_bar_hp(1);
    berry_hit();
    steps(100);
    EXPECT_EQ(b->alarm[5], 500);
    global.gendoor = 0;
    berry_hit();
    EXPECT_DOUBLE_EQ(bar_hp(), -1);
    EXPECT_EQ(b->alarm[5], 600);
    EXPECT_DOUBLE_EQ(global.gendoor, 1);
    steps(5); // drawn with the bar below 0
}

// A final hit during a series lets it finish: the remaining volleys come and the eyes reopen.
TEST_F(BadcakeTest, AFinalHitDuringAVolleySeriesLetsItFinish) {
    begin_cake();
    b->alarm[0] = -1;
    b->sprite_index = spr_badcake_opening;
    b->visible = false;
    b->shoottimes = 2;
    b->alarm[3] = 1;
    steps(1);
    set_bar_hp(1);
    berry_hit();
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    EXPECT_EQ(until([&] { return b->visible; }, 200), 119); // two more volleys
    EXPECT_DOUBLE_EQ(b->shoottimes, 5);
}

TEST_F(BadcakeTest, WithoutHeroOrLavaItStaysPutAndWinsWithoutAPose) {
    begin_cake(false, false);
    b->alarm[0] = -1;
    steps(20);
    EXPECT_FLOAT_EQ(b->x, 240);
    EXPECT_FLOAT_EQ(b->y, 408);
    set_bar_hp(1);
    berry_hit();
    EXPECT_EQ(b->alarm[5], 600);
}

// ---- the ball and the berry ----

TEST_F(BadcakeBallTest, ItTrailsEveryThreeStepsAndHurtsOnlyAVulnerableHero) {
    begin();
    global.cheat[kCheatInvincible] = 0;
    auto* ball = make<oBadcake_ball>(100, 100);
    ball->gravity = 0;
    std::vector<int> at;
    for (int i = 1; i <= 10; ++i) {
        const int n = effects(698);
        steps(1);
        if (effects(698) > n) at.push_back(i);
    }
    EXPECT_EQ(at, (std::vector<int>{1, 4, 7, 10}));
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        hero()->inviTimer = invincible ? 50 : 0;
        auto* shot = make<oBadcake_ball>(hero()->x, hero()->y - 20);
        shot->gravity = 0;
        const int id = shot->id;
        steps(1);
        EXPECT_EQ(instance_find<oBadcake_ball>(id) == nullptr, !invincible);
        if (!invincible) {
            EXPECT_TRUE(hurt());
        }
    }
}

TEST_F(BadcakeBallTest, AShotStraightUpFallsBackAndLeavesTheRoom) {
    begin(false);
    auto* ball = make<oBadcake_ball>(100, 400);
    ball->vspeed = -7;
    const int id = ball->id;
    float top = 1000;
    const int n = until(
        [&] {
            if (oBadcake_ball* b = instance_find<oBadcake_ball>(id))
                top = std::min<float>(top, b->y);
            return instance_find<oBadcake_ball>(id) == nullptr;
        },
        300);
    EXPECT_GT(n, 0);
    EXPECT_NEAR(top, 400 - 7 * 35 / 2.0, 10); // up about 122 px, then back down and out
}

TEST_F(BadcakeBerryTest, AnUncutBerryCrossesTheRoomUnderItsRope) {
    begin(false);
    auto* berry = make<oBadcake_berry>(-32, 32);
    berry->hspeed = 1;
    const int id = berry->id;
    EXPECT_DOUBLE_EQ(berry->stuck, 1);
    EXPECT_GE(berry->image_index, 0);
    EXPECT_LE(berry->image_index, 2);
    const int n = until([&] { return instance_find<oBadcake_berry>(id) == nullptr; }, 1000);
    EXPECT_EQ(n, 578); // past x 544 after 577 steps, removed by the next step
}

TEST_F(BadcakeBerryTest, TheFistCutsItLooseOnceAndAUsedFistPasses) {
    begin();
    auto* berry = make<oBadcake_berry>(200, 32);
    berry->hspeed = 1;
    oFist* used = fist_at(200, 32, 1);
    used->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(berry->stuck, 1);
    used->instance_destroy();
    oFist* f = fist_at(berry->x, 32, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(berry->stuck, 0);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_FLOAT_EQ(berry->hspeed, 0.5f);
    EXPECT_FLOAT_EQ(berry->gravity, 0.2f);
    EXPECT_EQ(voices(snd_wall), 1);
    EXPECT_EQ(effects(1073), 1);
    const double rope = berry->ropey;
    steps(3);
    EXPECT_DOUBLE_EQ(berry->ropey, rope - 3);
    // A second, unused fist on the falling berry only bounces.
    oFist* g = fist_at(berry->x, berry->y, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(g->used, 1);
    EXPECT_FLOAT_EQ(berry->hspeed, 0.5f);
    const int id = berry->id;
    EXPECT_GT(until([&] { return instance_find<oBadcake_berry>(id) == nullptr; }, 200), 0);
}

} // namespace
} // namespace kv::test
