// The honker: its fall and landings, the take-off at frame 16 of its jump, the arc by the
// runtime's half-to-even rounding, the room's edges, the head that takes the fist only in the
// landing pose, the body's shove and the defeat that starts the chimera's death. By the
// runtime's numbers the landing pose (46 frames) ends 46 steps after the landing, and the jump,
// started there, reaches frame 16 sixteen steps later.
#include <gtest/gtest.h>

#include "bosses/chimera_fixture.h"
#include "enemies/shots.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv::test {
namespace {

class Honker : public ChimeraFightTest {
  protected:
    oHonker* boss = nullptr;

    void start(float hero_x = 40) {
        arena(hero_x);
        global.healthCurrent = global.healthMax; // the cases that let it hurt start afresh
        make<oBossStats>(0, 0)->hp = 24;
    }
    // The arena without its ledges (the honker's 85 px body would land on the one at x 192).
    void open_arena(float hero_x) {
        std::vector<std::string> rows = chimera_arena();
        rows[11] = "#" + std::string(18, '.') + "#";
        level(rows, std::pair<float, float>{hero_x, kArenaFloor});
        global.cheat[kCheatInvincible] = 1;
    }
    // Standing on the floor at `bx` in `sprite`, its landing done.
    oHonker* standing(float bx, int sprite) {
        boss = make<oHonker>(bx, kArenaFloor);
        boss->onGround = 1;
        boss->sprite_index = sprite;
        boss->image_index = 2;
        return boss;
    }
    // Steps until the honker's y changes; the steps taken.
    int until_moves(int limit = 200) {
        const float y0 = boss->y;
        for (int s = 1; s <= limit; ++s) {
            steps(1);
            if (boss->y != y0) return s;
        }
        return -1;
    }
};

TEST_F(Honker, FallsInAndLandsFacingTheHeroWithTheHarderSparks) {
    struct Case {
        float hero_x;
        int difficulty;
        float xscale;
    };
    for (const Case& k : {Case{40, 0, 1}, Case{280, 0, -1}, Case{40, 1, 1}, Case{280, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << k.hero_x << " difficulty " << k.difficulty);
        open_arena(k.hero_x);
        global.bossdifficulty = k.difficulty;
        boss = make<oHonker>(160, 0);
        EXPECT_EQ(boss->sprite_index, spr_honker_jump);
        EXPECT_EQ(boss->image_index, 27) << "the airborne pose";
        EXPECT_EQ(boss->partSet, k.difficulty ? 711 : 710);
        int landed = -1;
        for (int s = 1; s <= 100 && landed < 0; ++s) {
            steps(1);
            if (boss->sprite_index == spr_honker_land) landed = s;
        }
        ASSERT_GT(landed, 0);
        EXPECT_EQ(boss->y, kArenaFloor);
        EXPECT_EQ(boss->bbox_bottom(), 223);
        EXPECT_EQ(boss->onGround, 1);
        EXPECT_EQ(boss->yspeed, 0);
        EXPECT_EQ(boss->xspeed, 0);
        EXPECT_EQ(boss->image_xscale, k.xscale);
        EXPECT_EQ(voices(snd_small_land), 1);
        EXPECT_EQ(voices(snd_brassolo_land), 1);
        EXPECT_EQ(effects(1089), 1);
        EXPECT_EQ(effects(1088), 1);
        EXPECT_EQ(voices(snd_shots), k.difficulty);
        ASSERT_EQ(count<oSparkleshot>(), 2 * k.difficulty);
        if (k.difficulty == 1) {
            std::vector<oSparkleshot*> both; // newest first
            for (oSparkleshot* shot : with<oSparkleshot>())
                both.push_back(shot);
            EXPECT_EQ(both[1]->xstart, 144);
            EXPECT_EQ(both[1]->ystart, kArenaFloor - 8);
            EXPECT_EQ(both[1]->dirx, -1);
            EXPECT_EQ(both[0]->xstart, 176);
            EXPECT_EQ(both[0]->dirx, 1);
            EXPECT_EQ(both[0]->depth, -11);
        }
    }
}

TEST_F(Honker, TakesOffAtFrame16AndArcsByHalfToEvenRounding) {
    open_arena(280);
    boss = make<oHonker>(160, kArenaFloor);
    steps(1);
    ASSERT_EQ(boss->sprite_index, spr_honker_land);
    EXPECT_EQ(until_moves(), 62) << "46 frames of landing, then 16 of the jump";
    EXPECT_EQ(boss->sprite_index, spr_honker_jump);
    EXPECT_EQ(boss->xspeed, 2);
    EXPECT_EQ(boss->image_xscale, -1);
    std::vector<float> ys{boss->y};
    for (int i = 0; i < 8; ++i) {
        steps(1);
        ys.push_back(boss->y);
    }
    // Speeds -10, -10, -9.5, -9, -8.5, -8, -7.5, -7, -6.5: the halves go to the even whole.
    EXPECT_EQ(ys, (std::vector<float>{213, 203, 193, 184, 176, 168, 160, 153, 147}));
    EXPECT_EQ(boss->x, 160 + 2 * 9);
    int landed = -1;
    for (int s = 1; s <= 100 && landed < 0; ++s) {
        steps(1);
        if (boss->onGround == 1) landed = s;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(boss->y, kArenaFloor);
    EXPECT_EQ(boss->sprite_index, spr_honker_land);
}

TEST_F(Honker, StopsOnePixelInsideTheRoomsEdges) {
    struct Case {
        float x, after;
    };
    for (const Case& k : {Case{16, 17}, Case{10.5f, 17}, Case{17, 17}, Case{303, 303},
                          Case{304, 303}, Case{312, 303}}) {
        SCOPED_TRACE(k.x);
        start(160);
        standing(k.x, 734)->xspeed = k.x < 160 ? -2 : 2;
        const bool edge = k.x <= 16 || k.x >= 304;
        boss->step();
        EXPECT_EQ(boss->x, edge ? k.after : k.after + static_cast<float>(boss->xspeed));
        if (edge) {
            EXPECT_EQ(boss->xspeed, 0);
        }
    }
}

TEST_F(Honker, ItsHeadTakesTheFistOnlyInTheLandingPose) {
    struct Case {
        const char* what;
        int sprite;
        float fx, fy;
        bool spent;
        bool hit, bounce;
    };
    const Case cases[] = {
        {"head, landing", 734, 160, kArenaFloor - 77, false, true, false},
        {"head, jumping", 733, 160, kArenaFloor - 77, false, false, true},
        {"head, hurt", 732, 160, kArenaFloor - 77, false, false, true},
        {"head, spent fist", 734, 160, kArenaFloor - 77, true, false, false},
        {"body, landing", 734, 190, kArenaFloor - 30, false, false, true},
        {"head's edge, landing", 734, 176, kArenaFloor - 60, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start(40);
        for (int s : {896, 898, 902, 904})
            make<oGlasspainting>(s - 850, 60)->sprite_index = s;
        standing(160, k.sprite);
        oFist* f = fist_at(k.fx, k.fy, 1);
        f->used = k.spent;
        steps(1);
        EXPECT_EQ(boss->hp, k.hit ? 3 : 4);
        EXPECT_EQ(bar_hp(), k.hit ? 23 : 24);
        EXPECT_EQ(boss->sprite_index, k.hit ? spr_honker_hurt : k.sprite);
        EXPECT_EQ(voices(snd_hit), k.hit);
        EXPECT_EQ(voices(snd_brassolo_hit), k.hit);
        EXPECT_EQ(voices(snd_boss_hurt), k.hit);
        EXPECT_EQ(voices(snd_fist_bounce), k.bounce) << "a hit is not bounced again by the mask";
        EXPECT_EQ(f->used, k.spent || k.hit || k.bounce);
        EXPECT_EQ(effects(1073), k.hit || k.bounce);
        int flickered = 0;
        for (oGlasspainting* p : with<oGlasspainting>())
            flickered += p->alarm[0] == 1;
        EXPECT_EQ(flickered, k.hit ? 3 : 0);
    }
}

// A fist flying in from the side at head height meets the head, not the mask below it; one at
// the height of the body is sent back by the mask.
TEST_F(Honker, AFistFromTheSideAtHeadHeightReachesTheHead) {
    for (float fy : {kArenaFloor - 80, kArenaFloor - 30}) {
        SCOPED_TRACE(fy);
        start(40);
        standing(160, 734);
        oFist* f = fist_at(90, fy, 1);
        f->spd = 5;
        for (int i = 0; i < 15 && f->used == 0; ++i)
            steps(1);
        const bool head = fy < kArenaFloor - 60;
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(boss->hp, head ? 3 : 4);
        EXPECT_EQ(voices(snd_fist_bounce), !head);
    }
}

TEST_F(Honker, ItsBodyShovesTheHeroEveryStepInvincibleOrNot) {
    struct Case {
        float hero_x;
        double xspeed;
    };
    for (const Case& k : {Case{150, -3}, Case{160, 3}, Case{201, 3}, Case{118, -3}}) {
        SCOPED_TRACE(k.hero_x);
        start(k.hero_x);
        global.cheat[kCheatInvincible] = 0;
        standing(160, 733);
        for (int i = 0; i < 3; ++i) {
            hero()->x = k.hero_x;
            hero()->xspeed = 0;
            hero()->onIce = 0;
            boss->step();
            EXPECT_EQ(hero()->xspeed, k.xspeed) << "step " << i;
            EXPECT_EQ(hero()->onIce, 1);
            EXPECT_TRUE(hurt());
        }
    }
    start(100);
    standing(160, 733);
    boss->step();
    EXPECT_EQ(hero()->xspeed, 0) << "clear of the body";
}

TEST_F(Honker, ItsDefeatSetsTheChimeraDeadBeforeItsReturn) {
    start(40);
    auto* fg = make<oForeground>(0, 0);
    auto* c = make<oDarkChimera>(300, 40);
    c->active = 0;
    c->speed = 0;
    set_bar_hp(1);
    standing(160, 734)->hp = 1;
    fist_at(160, kArenaFloor - 77, 1);
    steps(1);
    EXPECT_EQ(count<oHonker>(), 0);
    EXPECT_EQ(effects(639), 30);
    EXPECT_EQ(c->x, 160);
    EXPECT_EQ(c->y, kArenaFloor - 48);
    EXPECT_EQ(c->dead, 1);
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(fg->alarm[5], 1);
    EXPECT_EQ(voices(snd_defeat), 1);
    steps(1);
    EXPECT_EQ(c->deadflash, 9) << "its return took the death's branch: the first flash";
}

// Alone, with no hero, no bar and no chimera, it falls, lands, jumps and is beaten.
TEST_F(Honker, StandsAloneWithNoBarAndNoChimera) {
    arena(-1);
    boss = make<oHonker>(160, 0);
    steps(150);
    EXPECT_EQ(boss->x, 160) << "no hero to jump at";
    boss->hp = 1;
    fusion_hit(*boss);
    steps(1);
    EXPECT_EQ(count<oHonker>(), 0);
}

TEST_F(Honker, DrawsTheAnimationOfItsState) {
    start();
    standing(160, 734);
    for (int sprite : {732, 733, 734}) {
        boss->sprite_index = sprite;
        EXPECT_FALSE(drawn(*boss).empty()) << sprite;
    }
    boss->sprite_index = 731;
    EXPECT_TRUE(drawn(*boss).empty());
}

} // namespace
} // namespace kv::test
