// Hurting, drowning and bouncing the hero, its deaths and the objects that take its place.
#include <set>
#include <vector>

#include "core/globals.h"
#include "effects/effect.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "game/game.h"
#include "hero_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

using Damage = HeroTest;

TEST_F(Damage, AHitCostsOneUnitStartsTheInvincibilityAndHops) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    hurtplayer();
    EXPECT_EQ(global.healthCurrent, 2);
    EXPECT_EQ(p.inviTimer, 80);
    EXPECT_EQ(p.hurt, 1);
    EXPECT_EQ(p.hurtspeed, 2);
    EXPECT_EQ(p.alarm[6], 20);
    EXPECT_EQ(p.alarm[2], 28);
    EXPECT_EQ(p.yspeed, -4);
    EXPECT_TRUE(audio_is_playing(snd_hurt));
    hurtplayer(); // invincible now
    EXPECT_EQ(global.healthCurrent, 2);
    hold(kRight);
    steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_hurt); // hurt
    EXPECT_DOUBLE_EQ(p.xspeed, 1);              // half speed for 20 steps
    steps(18);
    EXPECT_DOUBLE_EQ(p.xspeed, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(p.xspeed, 2);
    let_go(kRight);
    while (p.inviTimer > 0)
        steps(1);
    steps(1);
    EXPECT_EQ(p.image_alpha, 1);
    hurtplayer();
    EXPECT_EQ(global.healthCurrent, 1);
}

// The blink follows the millisecond clock in turns of 100: shown while the nearest whole
// number of tenths of a second is even, hidden while it is odd, whatever step it is.
TEST_F(Damage, AnInvincibleHeroBlinksByTheClock) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    hurtplayer();
    struct Case {
        double ms;
        float alpha;
    };
    for (Case c : {Case{40, 1}, Case{120, 0}, Case{230, 1}, Case{340, 0}, Case{345, 0},
                   Case{1960, 1}, Case{2070, 0}, Case{2030, 1}, Case{90, 0}}) {
        // The clock as the hero's next step will read it.
        w().set_current_time(c.ms - 1000.0 / 60.0);
        steps(1);
        EXPECT_EQ(p.image_alpha, c.alpha) << c.ms;
    }
    // Shown again, whatever the clock, in the step after the invincibility has run out.
    while (p.inviTimer > 0)
        steps(1);
    w().set_current_time(120 - 1000.0 / 60.0);
    steps(1);
    EXPECT_EQ(p.image_alpha, 1);
}

TEST_F(Damage, BonusHealthGoesFirst) {
    level(kFlat, 100, kFloorY);
    global.healthBonus = 2;
    hurtplayer();
    EXPECT_EQ(global.healthBonus, 1);
    EXPECT_EQ(global.healthCurrent, 3);
}

TEST_F(Damage, NoHarmInDebugUnderTheCodeOrWhileFrozenAndOnlyAHopInRainbowMode) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    global.debug = 1;
    hurtplayer();
    global.debug = 0;
    global.cheat[kCheatInvincible] = 1;
    hurtplayer();
    global.cheat[kCheatInvincible] = 0;
    p.freeze = 1;
    hurtplayer();
    EXPECT_EQ(global.healthCurrent, 3);
    EXPECT_EQ(p.inviTimer, 0);
    p.freeze = 0;
    p.supermode = 1;
    hurtplayer();
    hurtplayer();
    EXPECT_EQ(global.healthCurrent, 3);
    EXPECT_EQ(p.inviTimer, 0);
    EXPECT_EQ(p.yspeed, -4);
}

class DuckHop : public HeroTest, public ::testing::WithParamInterface<double> {};

TEST_P(DuckHop, ADuckingHeroUnderALowCeilingDoesNotHopUnlessSmall) {
    const double tiny = GetParam();
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "....#######...................",
            "..............................",
            "..............................",
            "##############################",
            "##############################",
        },
        100, kFloorY);
    p.tiny = tiny;
    steps(2);
    hold(kDown);
    steps(2);
    ASSERT_EQ(p.duck, 1);
    hurtplayer();
    EXPECT_EQ(p.yspeed, tiny == 2 ? -4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DuckHop, ::testing::Values(1.0, 2.0));

// What a hit lets go of: the hold the hero had, the speeds it leaves and the alarms it arms.
struct ReleaseCase {
    const char* name;
    double ledge, ring, onVine, onPan, running;
    double yspeed; // after the hit
    double xspeed; // after the hit (the hero moved at 3 before it)
    float drop;    // how much lower the hit sets the hero
    int alarm0, alarm4;
    int sprite; // -1: the hit leaves the animation alone
};

class Release : public HeroTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Release, AHitLetsGoOfTheHoldAndHops) {
    const ReleaseCase& c = GetParam();
    oPlayer& p = level(kFlat, 100, 60); // in the air, room above the head
    steps(1);
    p.ledge = c.ledge;
    p.ring = c.ring;
    p.onVine = c.onVine;
    p.onPan = c.onPan;
    p.running = c.running;
    p.xspeed = 3;
    p.sprite_index = spr_player_fall;
    p.alarm[0] = p.alarm[4] = -1;
    const float y0 = p.y;
    hurtplayer();
    EXPECT_EQ(p.ledge, 0);
    EXPECT_EQ(p.ring, 0);
    EXPECT_EQ(p.onVine, 0);
    EXPECT_EQ(p.running, 0);
    EXPECT_DOUBLE_EQ(p.yspeed, c.yspeed);
    EXPECT_DOUBLE_EQ(p.xspeed, c.xspeed);
    EXPECT_FLOAT_EQ(p.y - y0, c.drop);
    EXPECT_EQ(p.alarm[0], c.alarm0);
    EXPECT_EQ(p.alarm[4], c.alarm4);
    EXPECT_EQ(p.sprite_index, c.sprite < 0 ? spr_player_fall : c.sprite);
    if (c.ring > 0.5) {
        EXPECT_EQ(p.image_angle, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holds, Release,
    ::testing::Values(ReleaseCase{"free", 0, 0, 0, 0, 1, -4, 0, 0, -1, -1, -1},
                      ReleaseCase{"ledge", 1, 0, 0, 0, 0, -4, 0, 0, -1, 10, -1},
                      // Set upright 32 pixels lower, in the hurt pose.
                      ReleaseCase{"ring", 0, 1, 0, 0, 0, -4, 0, 32, -1, 10, 27},
                      // The vine's rise at half the jump speed is written last.
                      ReleaseCase{"vine", 0, 0, 1, 0, 0, -3.75, 0, 0, 20, -1, -1},
                      // The frying pan keeps the horizontal speed.
                      ReleaseCase{"pan", 0, 0, 0, 1, 0, -4, 3, 0, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Damage, SpikesHurt) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..........^...................",
            "##############################",
            "##############################",
        },
        100, kFloorY);
    steps(2);
    hold(kRight);
    for (int i = 0; i < 40 && p.inviTimer == 0; ++i)
        steps(1);
    EXPECT_GT(p.inviTimer, 0);
    EXPECT_EQ(global.healthCurrent, 2);
}

TEST_F(Damage, WaterDrownsTheHeroWhoseBodyStaysWhereItSank) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "#####~~~~~####################",
            "##############################",
        },
        120, kFloorY - 32);
    (void)p;
    for (int i = 0; i < 40 && hero(); ++i)
        steps(1);
    ASSERT_EQ(hero(), nullptr);
    oPlayerDeath* body = first<oPlayerDeath>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite_index, spr_player_drown); // drowning
    EXPECT_EQ(global.healthCurrent, 0);
    EXPECT_EQ(global.dead, 1);
    EXPECT_EQ(game()->alarm[1], 250);
    EXPECT_TRUE(audio_is_playing(snd_player_death));
    float y0 = body->y;
    steps(10);
    EXPECT_FLOAT_EQ(body->y, y0);
    while (first<oPlayerDeath>())
        steps(1);
    EXPECT_EQ(instance_number<oGlimmet>(), 0); // no Glimmets from a drowning
}

// Each water drowns the hero with a splash of its own; any other tile drowns him without one.
TEST_F(Damage, EachWaterDrownsTheHeroWithItsOwnSplash) {
    const struct {
        TileValue tile;
        int splash;
    } cases[] = {{tile_water, spr_fx_splash},
                 {tile_water_2, spr_fx_splash_water2},
                 {tile_water_3, spr_fx_splash_water3},
                 {tile_water_4, spr_fx_splash_water4},
                 {tile_hurt, -1}};
    const std::set<int> all_splashes = {spr_fx_splash, spr_fx_splash_water2, spr_fx_splash_water3,
                                        spr_fx_splash_water4};
    for (const auto& c : cases) {
        oPlayer& p = level(kFlat, 100, kFloorY);
        std::set<oEffect*> before;
        for (oEffect* e : with<oEffect>())
            before.insert(e);
        drownplayer(p, c.tile);
        std::vector<int> splashes;
        for (oEffect* e : with<oEffect>())
            if (!before.count(e) && all_splashes.count(e->sprite_index))
                splashes.push_back(e->sprite_index);
        EXPECT_EQ(splashes, c.splash < 0 ? std::vector<int>{} : std::vector<int>{c.splash})
            << c.tile;
        EXPECT_EQ(p.drown, 1) << c.tile;
    }
}

TEST_F(Damage, TheLastHitLeavesAHoppingBodyThatFallsFourAStepThenFreesTenGlimmets) {
    // Deep enough below the floor for the falling body to end inside the room: Glimmets freed
    // outside the room leave it at once.
    std::vector<std::string> deep = kFlat;
    deep.insert(deep.end(), 40, std::string(kFlat[0].size(), '.'));
    oPlayer& p = level(deep, 100, kFloorY);
    p.dirx = -1;
    steps(2);
    global.healthCurrent = 1;
    hurtplayer();
    steps(1);
    ASSERT_EQ(hero(), nullptr);
    oPlayerDeath* body = first<oPlayerDeath>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite_index, spr_player_hurt);
    EXPECT_EQ(body->dirx, -1);
    EXPECT_EQ(game()->alarm[1], 250);
    EXPECT_TRUE(audio_is_playing(snd_player_death));
    // yspeed climbs from -4 by 0.25 a step up to 4, then alternates between 4.25 and 4, so the
    // body falls 4 pixels a step, all while the hurt animation plays.
    std::vector<double> speeds;
    std::vector<float> ys;
    while (first<oPlayerDeath>()) {
        ys.push_back(body->y);
        steps(1);
        if (first<oPlayerDeath>()) speeds.push_back(body->yspeed);
    }
    ASSERT_GE(speeds.size(), 40u);
    for (size_t i = 0; i < speeds.size(); ++i) {
        double want = i < 32 ? -4 + 0.25 * static_cast<double>(i + 1) : (i % 2 == 0 ? 4.25 : 4);
        ASSERT_DOUBLE_EQ(speeds[i], want) << "step " << i;
        if (i >= 32) {
            EXPECT_FLOAT_EQ(ys[i + 1] - ys[i], 4) << "step " << i;
        }
    }
    EXPECT_EQ(instance_number<oGlimmet>(), 10);
}

// With quick respawn the room restarts before either death animation has ended, and the room
// change takes the body away: no burst, no Glimmets.
class QuickRespawn : public HeroTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuickRespawn, TheRoomRestartsBeforeTheDeathAnimationEnds) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    global.quick_respawn = 1;
    steps(2);
    p.drown = GetParam();
    global.healthCurrent = 0;
    steps(1);
    ASSERT_NE(first<oPlayerDeath>(), nullptr);
    EXPECT_EQ(first<oPlayerDeath>()->sprite_index, GetParam() ? spr_player_drown : spr_player_hurt);
    EXPECT_EQ(game()->alarm[1], 60);
    EXPECT_FALSE(audio_is_playing(snd_player_death));
    const int body = first<oPlayerDeath>()->id;
    const int controller = game()->id;
    for (int i = 0; i < 400 && game() && game()->id == controller; ++i) {
        ASSERT_NE(instance_find(body), nullptr)
            << "the animation ended " << i << " steps in, before the restart";
        steps(1);
    }
    ASSERT_NE(game()->id, controller); // the room was entered again
    EXPECT_EQ(instance_find(body), nullptr);
    EXPECT_EQ(instance_number<oGlimmet>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Deaths, QuickRespawn, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "drowned" : "hurt");
                         });

TEST_F(Damage, TheDrowningAnimationReachesItsLastFrames) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    p.drown = 1;
    global.healthCurrent = 0;
    steps(1);
    oPlayerDeath* body = first<oPlayerDeath>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->sprite_index, spr_player_drown);
    draw_record_enable(true);
    std::set<int> drawn_frames;
    while (first<oPlayerDeath>()) {
        draw_record_clear();
        body->draw();
        if (!draw_record().empty()) {
            drawn_frames.insert(static_cast<int>(body->image_index));
        }
        steps(1);
    }
    draw_record_enable(false);
    // Frames 0 to 23 and 29 to 33 draw; 24 to 28 have no entry.
    std::set<int> want;
    for (int f = 0; f <= 33; ++f)
        if (f < 24 || f > 28) want.insert(f);
    EXPECT_EQ(drawn_frames, want);
}

TEST_F(Damage, FallingOutOfTheRoomLeavesAFallingBodyThatArmsTheRespawn) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
        },
        100, 40);
    int fell_at = 0;
    for (int i = 0; i < 100 && hero(); ++i) {
        steps(1);
        fell_at = i;
    }
    ASSERT_EQ(hero(), nullptr);
    (void)p;
    oPlayerDeathfall* body = first<oPlayerDeathfall>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->y, 96 + 48); // 48 below the room's bottom
    EXPECT_EQ(global.dead, 0);   // not before it has left the view
    EXPECT_GT(fell_at, 0);
    while (first<oPlayerDeathfall>())
        steps(1);
    EXPECT_EQ(global.dead, 1);
    EXPECT_EQ(global.healthCurrent, 0);
    EXPECT_EQ(game()->alarm[1], 250);
}

TEST_F(Damage, DrownedAndFallenOutInOneStepLeavesOneBody) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    // Drowned (the health emptied) and below the room in the same step.
    global.healthCurrent = 0;
    p.drown = 1;
    p.y = 160 + 48 + 10;
    p.yspeed = 0;
    steps(1);
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(instance_number<oPlayerDeathfall>(), 1);
    EXPECT_EQ(instance_number<oPlayerDeath>(), 0);
    EXPECT_EQ(global.dead, 0); // the falling body arms the respawn when it leaves the view
}

TEST_F(Damage, AFrozenHeroBelowTheRoomOnlyStopsFalling) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    p.freeze = 1;
    p.y = 160 + 60;
    p.yspeed = 3;
    steps(1);
    ASSERT_EQ(hero(), &p);
    EXPECT_EQ(instance_number<oPlayerDeathfall>(), 0);
    EXPECT_EQ(p.yspeed, 0);
    EXPECT_FLOAT_EQ(p.y, 160 + 60); // held where it is
}

TEST_F(Damage, TheVictoryPoseForgetsTheCheckpointAndHoldsItsLastFrame) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    EXPECT_EQ(global.savepos[0], 100);
    auto* win = instance_create_layer<oPlayerWin>(p.x, p.y, "Instances");
    p.instance_destroy();
    EXPECT_EQ(global.victory, 1);
    EXPECT_EQ(global.savepos[0], 0);
    EXPECT_EQ(global.savepos[1], 0);
    EXPECT_TRUE(audio_is_playing(mus_victory));
    EXPECT_EQ(win->sprite_index, spr_player_win);
    steps(60);
    EXPECT_EQ(static_cast<int>(win->image_index), 48); // its last frame, held
}

} // namespace
} // namespace kv::test
