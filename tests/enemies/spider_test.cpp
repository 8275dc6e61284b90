// The roof spider (jump, rise, spit, drop) and the walking spider (turns, rear shot, hop), and
// the frame counts and masks their animations and the teeth fish's rely on.
#include <algorithm>

#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/shots.h"
#include "enemies/spiders/spiders.h"
#include "enemy_fixture.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// A corridor: the floor along row 8 (feet at 127) under a ceiling along row 3 (its bottom at 63),
// 60 cells wide so that a spider can stand beyond the view.
std::vector<std::string> corridor(bool ceiling = true, int ceiling_row = 3) {
    std::vector<std::string> rows(10, std::string(60, '.'));
    if (ceiling) rows[ceiling_row] = std::string(60, '#');
    rows[8] = rows[9] = std::string(60, '#');
    return rows;
}

class Spiders : public EnemyTest {
  protected:
    oSpider* roof(float x, double dirx = -1) {
        auto* s = make<oSpider>(x, kFloorY);
        s->dirx = dirx;
        return s;
    }
    // A spider that has climbed and hangs from the ceiling.
    oSpider* roofed(float x) {
        oSpider* s = roof(x);
        steps_undrawn(1);
        s->jump = 1;
        sprite_set_framed(*s, spr_spider_jump1, 31); // frame 32 comes in the next step
        EXPECT_GT(step_until(
                      w(), [&] { return s->roofed == 1; }, 100),
                  0);
        return s;
    }
    oSpiderWalk* walker(float x, float y = kFloorY, double dirx = -1) {
        auto* s = make<oSpiderWalk>(x, y);
        s->dirx = dirx;
        return s;
    }
};

// ---- the roof spider ----

TEST_F(Spiders, TheJumpBoxReaches192AheadFrom64AboveTo32Below) {
    struct Case {
        float dx, dy; // the hero's origin (his feet) from the spider's, facing left
        double jump;
    };
    // The hero's box is 13 px wide (x - 7 to x + 5) and 64 high above his feet.
    for (const Case c : {Case{-100, 0, 1}, Case{-197, 0, 1}, Case{-198, 0, 0}, Case{20, 0, 0},
                         Case{7, 0, 1}, Case{8, 0, 0}, Case{-100, -64, 1}, Case{-100, -65, 0},
                         Case{-100, 95, 1}, Case{-100, 96, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        level(corridor(false), {{300 + c.dx, kFloorY}});
        hero()->freeze = 1;
        hero()->y += c.dy;
        oSpider* s = roof(300);
        steps(1);
        EXPECT_EQ(s->jump, c.jump);
        EXPECT_EQ(s->sprite_index, c.jump == 1 ? spr_spider_jump1 : spr_spider_idle);
    }
}

TEST_F(Spiders, ItLeavesTheFloorAtFrame32AndHangsFromTheLastRowOfItsCell) {
    level(corridor(), {{200, kFloorY}});
    hero()->freeze = 1;
    oSpider* s = roof(300);
    steps(1);
    ASSERT_EQ(s->jump, 1);
    EXPECT_EQ(step_until(w(), [&] { return s->up == 1; }), 32);
    EXPECT_EQ(s->image_index, 32);
    EXPECT_EQ(s->jump, 0);
    // Rising at 4 a step from 127, the tile 16 px above its box is found at y 107, which
    // goes to 111, the last row of its cell.
    EXPECT_GT(step_until(w(), [&] { return s->roofed == 1; }), 0);
    EXPECT_EQ(s->y, 111);
    EXPECT_EQ(s->vspeed, 0);
    EXPECT_EQ(s->up, 0);
    EXPECT_EQ(s->sprite_index, spr_spider_jump2);
    steps(1);
    EXPECT_EQ(s->mask_index, mask_spider_roofed);
    EXPECT_EQ(s->y, 111);

    // With no solid tile above it, it rises out of the room for good.
    level(corridor(false), {{200, kFloorY}});
    hero()->freeze = 1;
    s = roof(300);
    steps_undrawn(80);
    EXPECT_EQ(s->up, 1);
    EXPECT_LT(s->y, 0);
}

TEST_F(Spiders, OnTheCeilingItHangsAndSpitsOneSpikeEachTimeOnlyNearTheView) {
    level(corridor(), {{40, kFloorY}});
    hero()->freeze = 1;
    oSpider* s = roofed(300);
    // The arrival (16 frames), then the hang (120), then the spit: sound at 20, spike at 27.
    EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_spider_roof_shoot; }), 16 + 120);
    audio_reset();
    EXPECT_EQ(step_until(w(), [&] { return audio_is_playing(snd_shot); }), 20);
    EXPECT_EQ(instance_number<oSpiderspike>(), 0);
    EXPECT_EQ(step_until(w(), [&] { return instance_number<oSpiderspike>() > 0; }), 7);
    const oSpiderspike* spike = first<oSpiderspike>();
    EXPECT_EQ(spike->x, s->x - 4);
    EXPECT_EQ(spike->y, s->y + 1); // the spike's own first move, straight down
    EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_spider_roof_idle; }), 7);
    EXPECT_EQ(instance_number<oSpiderspike>(), 1);

    // Beyond the view grown by 64 it keeps cycling, silent and spitting nothing.
    level(corridor(), {{40, kFloorY}});
    hero()->freeze = 1;
    s = roofed(700);
    audio_reset();
    EXPECT_GT(step_until(w(), [&] { return s->sprite_index == spr_spider_roof_shoot; }), 0);
    EXPECT_GT(step_until(w(), [&] { return s->sprite_index == spr_spider_roof_idle; }), 30);
    EXPECT_FALSE(audio_is_playing(snd_shot));
    EXPECT_EQ(instance_number<oSpiderspike>(), 0);
}

TEST_F(Spiders, AHitOnTheCeilingDropsItToItsPlacedHeightWhereItJumpsAgainAtOnce) {
    level(corridor(true, 0), {{40, kFloorY}}); // a high ceiling: the drop from y 63 lasts 17 steps
    hero()->freeze = 1;
    oSpider* s = roofed(300);
    audio_reset();
    oFist* f = fist_at(s->x, s->y - 8, 1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(s->hp, 3);
    EXPECT_TRUE(audio_is_playing(snd_bug_hit));
    EXPECT_EQ(s->down, 1);
    EXPECT_EQ(s->hurt, 1);
    EXPECT_EQ(s->dirx, -1); // towards the hero
    EXPECT_EQ(s->sprite_index, spr_spider_hurt);
    f->instance_destroy();
    // The drop holds the hurt pose at frame 7, and a fist thrown at it now bounces off.
    steps(10);
    EXPECT_EQ(s->image_index, 7);
    audio_reset();
    f = fist_at(s->x, s->y - 8, 1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(s->hp, 3);
    f->instance_destroy();
    EXPECT_GT(step_until(w(), [&] { return s->down == 0; }), 0);
    EXPECT_EQ(s->y, kFloorY);
    EXPECT_EQ(s->roofed, 0);
    EXPECT_EQ(s->jump, 1);
    EXPECT_EQ(s->sprite_index, spr_spider_jump1);
    EXPECT_EQ(s->hurt, 1); // kept until a hurt animation ends on the floor
    // Back up with no hero in its box.
    EXPECT_EQ(step_until(w(), [&] { return s->up == 1; }), 32);
}

TEST_F(Spiders, AHitBeforeFrame32KeepsItOnTheFloorThenItWaitsAgain) {
    level(corridor(), {{200, kFloorY}});
    hero()->freeze = 1;
    oSpider* s = roof(300);
    steps(20);
    ASSERT_EQ(s->jump, 1);
    hero()->x = 40; // out of its box
    oFist* f = fist_at(s->x, s->y - 8, 1);
    steps(1);
    EXPECT_EQ(s->jump, 0);
    EXPECT_EQ(s->sprite_index, spr_spider_hurt);
    f->instance_destroy();
    EXPECT_EQ(step_until(w(), [&] { return s->hurt == 0; }), 19);
    steps(1);
    EXPECT_EQ(s->sprite_index, spr_spider_idle);
    EXPECT_EQ(s->up, 0);
    EXPECT_EQ(s->y, kFloorY);
}

TEST_F(Spiders, FourHitsLeaveTheBodyWithTheDeathSoundOnly) {
    level(corridor(false), {{40, kFloorY}});
    hero()->freeze = 1;
    oSpider* s = roof(300, 1);
    for (int hit = 1; hit <= 3; ++hit) {
        audio_reset();
        oFist* f = fist_at(300, kFloorY - 8, 1);
        steps(1);
        EXPECT_EQ(s->hp, 4 - hit);
        EXPECT_TRUE(audio_is_playing(snd_bug_hit));
        f->instance_destroy();
    }
    EXPECT_EQ(s->dirx, -1); // turned to the hero
    audio_reset();
    fist_at(300, kFloorY - 8, 1);
    steps(1);
    EXPECT_EQ(instance_number<oSpider>(), 0);
    EXPECT_FALSE(audio_is_playing(snd_bug_hit));
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_spider_hurt);
    EXPECT_EQ(first<oEnemyDead>()->partset, 489);
}

// ---- the walking spider ----

TEST_F(Spiders, TheWalkerTurnsAtLedgesWallsAndTheRoomsSideButInTheAirOnlyFacesAbout) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float x;
        int steps_to_turn; // from its first step
    };
    std::vector<std::string> ledge = kFlat, wall = kFlat, side = kFlat;
    for (auto& r : {8, 9})
        ledge[r].replace(0, 10, std::string(10, '.')); // the floor from x 160
    for (int r = 5; r < 8; ++r)
        wall[r][9] = '#'; // a wall cell up to row 5
    // Walking left at 1 a step: the ledge probe x - 8 leaves the floor's first cell (160) at x
    // 167, the wall column (144 to 159) is beside the foot cell from x 175, the room's side at 7.
    for (const Case& c :
         {Case{"ledge", ledge, 200, 34}, Case{"wall", wall, 200, 26}, Case{"side", side, 40, 34}}) {
        SCOPED_TRACE(c.what);
        level(c.rows);
        oSpiderWalk* s = walker(c.x);
        s->onGround = 1;
        const int n = step_until(w(), [&] { return s->dirx == 1; });
        EXPECT_EQ(n, c.steps_to_turn);
        EXPECT_EQ(s->sprite_index, spr_spider_turn);
        EXPECT_EQ(s->xspeed, 0);
        // It stands through the turn, then walks the other way.
        const float x = s->x;
        EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_spider_walk; }), 43);
        EXPECT_EQ(s->x, x + 1); // walking again in the step the turn ends
        steps(1);
        EXPECT_EQ(s->x, x + 2);
    }
    // Falling past a wall it only faces about, in the hurt pose.
    std::vector<std::string> tall = kFlat;
    for (int r = 0; r < 8; ++r)
        tall[r][9] = '#';
    level(tall);
    oSpiderWalk* s = walker(175, 40); // its box just clear of the wall column
    steps(1);
    EXPECT_EQ(s->dirx, 1);
    EXPECT_EQ(s->sprite_index, spr_spider_hurt);
    // Hurt beside a wall, it stops.
    level(wall);
    s = walker(185);
    s->hurt = 1;
    s->sprite_index = spr_spider_hurt;
    s->xspeed = -1;
    steps(12);
    EXPECT_EQ(s->xspeed, 0);
    EXPECT_EQ(s->x, 175);
    EXPECT_EQ(s->dirx, -1);
}

TEST_F(Spiders, TheAttackTurnsItsBackAndShootsTheSpikeTowardsTheHero) {
    struct Case {
        float dx, dy; // the hero from the walker, facing `dirx`
        double dirx;
        double attack;
    };
    for (const Case c :
         {Case{-100, 0, -1, 1}, Case{100, 0, 1, 1}, Case{100, 0, -1, 0}, Case{-133, 0, -1, 1},
          Case{-134, 0, -1, 0}, Case{-100, -64, -1, 1}, Case{-100, -65, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " facing " << c.dirx);
        level(kFlat, {{240 + c.dx, kFloorY}});
        hero()->freeze = 1;
        hero()->y += c.dy;
        oSpiderWalk* s = walker(240, kFloorY, c.dirx);
        s->movespeed = 0;
        steps(2);
        EXPECT_EQ(s->attack, c.attack);
        if (c.attack == 0) continue;
        EXPECT_EQ(s->dirx, -c.dirx);
        EXPECT_EQ(s->sprite_index, spr_spider_turn);
        EXPECT_EQ(s->cooldown, 59);
    }

    // The whole attack: the turn, the rear shot (sound at frame 1, spike at 5), the look back.
    for (double dirx : {-1.0, 1.0}) {
        SCOPED_TRACE(dirx);
        level(kFlat, {{static_cast<float>(240 + 100 * dirx), kFloorY}});
        hero()->freeze = 1;
        oSpiderWalk* s = walker(240, kFloorY, dirx);
        steps(2);
        ASSERT_EQ(s->attack, 1);
        EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_spider_buttshoot; }),
                  42); // the turn began a step ago
        audio_reset();
        EXPECT_EQ(step_until(w(), [&] { return audio_is_playing(snd_shot); }), 1);
        EXPECT_EQ(step_until(w(), [&] { return instance_number<oSpiderspike>() > 0; }), 4);
        const oSpiderspike* spike = first<oSpiderspike>();
        EXPECT_EQ(spike->x, s->x - 16 * s->dirx);
        EXPECT_EQ(spike->y, kFloorY - 20 + 1);                 // its own first move
        EXPECT_EQ(spike->image_angle, dirx == -1 ? 180 : 360); // flying back towards the hero
        EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_spider_lookback; }), 6);
        EXPECT_EQ(s->attack, 0);
        EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_spider_walk; }), 31);
        EXPECT_EQ(s->dirx, -dirx); // walking on away from the hero
    }
}

TEST_F(Spiders, TheNextAttackWaitsOutTheCooldown) {
    level(kFlat, {{140, kFloorY}});
    hero()->freeze = 1;
    oSpiderWalk* s = walker(240);
    s->movespeed = 0;
    steps(2);
    ASSERT_EQ(s->attack, 1);
    s->attack = 0; // as if the attack were over at once, still facing away
    s->dirx = -1;
    steps(57);
    EXPECT_EQ(s->attack, 0);
    EXPECT_EQ(s->cooldown, 2);
    steps(1);
    EXPECT_EQ(s->attack, 0);
    steps(1); // 60 steps after the first attack began
    EXPECT_EQ(s->attack, 1);
}

TEST_F(Spiders, AHitBeforeFrame5EndsTheShotWithoutASpike) {
    level(kFlat, {{140, kFloorY}});
    hero()->freeze = 1;
    oSpiderWalk* s = walker(240);
    steps(2);
    ASSERT_GT(step_until(w(), [&] { return s->sprite_index == spr_spider_buttshoot; }), 0);
    steps(2);
    audio_reset();
    oFist* f = fist_at(s->x, s->y - 8, 1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(s->attack, 0);
    EXPECT_EQ(s->xspeed, 0);
    EXPECT_EQ(s->hurt, 1);
    EXPECT_EQ(s->hp, 3);
    EXPECT_EQ(s->sprite_index, spr_spider_hurt);
    EXPECT_EQ(s->dirx, -1); // towards the hero
    EXPECT_TRUE(audio_is_playing(snd_bug_hit));
    f->instance_destroy();
    steps(30);
    EXPECT_EQ(instance_number<oSpiderspike>(), 0);
}

TEST_F(Spiders, TheWalkerFallsAtMost4Point2AStepAndLandsWalking) {
    level(kOpen);
    oSpiderWalk* s = walker(300, 20);
    double fastest = 0;
    EXPECT_GT(step_until(w(),
                         [&] {
                             fastest = std::max(fastest, s->yspeed);
                             return s->onGround == 1;
                         }),
              0);
    EXPECT_NEAR(fastest, 4.2, 1e-6);
    EXPECT_EQ(s->y, 207);
    steps(1);
    EXPECT_EQ(s->sprite_index, spr_spider_walk);
}

TEST_F(Spiders, OnABounceTileItHopsAgainAndAgainWithDebrisNearTheView) {
    std::vector<std::string> rows = kFlat;
    rows[8].replace(10, 3, "BBB");
    for (float x : {184.f, 700.f}) { // in view, and beyond it (in a wider room)
        SCOPED_TRACE(x);
        std::vector<std::string> wide = rows;
        for (auto& r : wide)
            r += std::string(30, r[0]);
        wide[8].replace(42, 3, "BBB");
        level(wide, {{20, kFloorY}});
        hero()->freeze = 1;
        oSpiderWalk* s = walker(x);
        s->movespeed = 0;
        audio_reset();
        steps(1);
        EXPECT_EQ(s->yspeed, -2);
        EXPECT_EQ(audio_is_playing(snd_bounce), x < 480);
        EXPECT_EQ(instance_number<oFlyPart>(), x < 480 ? 10 : 0);
        int hops = 0;
        for (int i = 0; i < 120; ++i) {
            steps_undrawn(1);
            if (s->yspeed == -2) ++hops;
        }
        EXPECT_GE(hops, 3);
    }
}

// ---- the data the code counts on ----

TEST(CaveKindData, AnimationSpritesHaveTheirAnimationsFramesAndTheMasksStandRight) {
    ensure_game();
    struct Anim {
        int sprite;
        const char* anim;
    };
    for (const Anim a : {Anim{492, "anim_spider_idle"}, Anim{493, "anim_spider_hurt"},
                         Anim{494, "anim_spider_jump1"}, Anim{495, "anim_spider_jump2"},
                         Anim{496, "anim_spider_roof_idle"}, Anim{497, "anim_spider_roof_shoot"},
                         Anim{498, "anim_spider_lookback"}, Anim{499, "anim_spider_turn"},
                         Anim{500, "anim_spider_walk"}, Anim{501, "anim_spider_buttshoot"},
                         Anim{523, "anim_teethfish_swim"}, Anim{524, "anim_teethfish_turn"},
                         Anim{525, "anim_teethfish_jump"}, Anim{526, "anim_teethfish_die"}}) {
        SCOPED_TRACE(a.sprite);
        EXPECT_EQ(sprite_get_number(a.sprite), anim_frame_count(a.anim));
        EXPECT_EQ(sprite_get_speed(a.sprite), 60); // one frame a step: the tested frames come up
    }
    EXPECT_EQ(sprite_get_number(spr_spider_buttshoot), 11);
    // The walkers' masks: the bottom row on the origin row, at most 31 px wide about the origin.
    for (int mask : {115, 4250}) {
        SCOPED_TRACE(mask);
        const SpriteInfo* m = sprite_find(mask);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->bbox_bottom, m->yorig);
        EXPECT_LE(m->xorig - m->bbox_left, 15);
        EXPECT_LE(m->bbox_right - m->xorig, 15);
    }
}

} // namespace
} // namespace kv::test
