// The piranha, and the eyes a knocked-out Grumblet leaves.
#include "animation/animation.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "enemies/piranha.h"
#include "enemy_fixture.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// ---- piranha ----

// Ground for the hero at the left, deep water beside it.
const std::vector<std::string> kPool = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "######~~~~~~~~~~~~~~~~~~~~####", "######~~~~~~~~~~~~~~~~~~~~####",
    "######~~~~~~~~~~~~~~~~~~~~####", "######~~~~~~~~~~~~~~~~~~~~####",
    "######~~~~~~~~~~~~~~~~~~~~####", "##############################",
};

TEST_F(EnemyTest, APiranhaRisesThroughTheHeroHurtingHimUntilItLeavesTheRoom) {
    level(kPool, {{40, kFloorY}});
    auto* p = make<oPiranha>(40, 200);
    // The id outlives the piranha. Once the instance is removed, instance_find(id) gives nothing,
    // whereas p would point at something already gone.
    const int id = p->id;
    steps(10);
    // Ten steps take it from y 200 to 170, a rise of 3 pixels a step.
    EXPECT_FLOAT_EQ(p->y, 170);
    bool hit = false;
    int guard = 0;
    // From y 170 at 3 pixels a step, y 0 is under 60 steps away. The cap of 200 steps keeps a
    // piranha that stays from hanging the test; the check after the loop then fails instead.
    while (instance_find(id) && guard++ < 200) {
        steps(1);
        hit = hit || hurt();
    }
    EXPECT_TRUE(hit);
    EXPECT_FALSE(instance_find(id));
}

TEST_F(EnemyTest, AHitPiranhaHangsThroughItsDeathThenFallsAndSplashesBelowItsLaunchHeight) {
    level(kPool, {{40, kFloorY}});
    auto* p = make<oPiranha>(200, 200);
    const int id = p->id;
    steps(5);
    oFist* f = fist_at(p->x, p->y - 20, 1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_hit));
    EXPECT_EQ(p->canHurt, 0);
    EXPECT_EQ(p->sprite_index, spr_piranha_dead);
    // Moved onto the hero, it hangs there through the 19 frames of its death, harmless; the
    // fist is ignored.
    p->x = 40;
    p->y = kFloorY + 20;
    oFist* again = fist_at(p->x, p->y - 20, 1);
    int hanging = 0;
    // Vertical speed tells the phases apart: 0 while it hangs, 6 once it falls. The step that
    // starts the fall is counted too and ends the loop, so y is compared only before each hanging
    // step.
    while (p->vspeed == 0 && hanging < 40) {
        EXPECT_FLOAT_EQ(p->y, kFloorY + 20);
        steps(1);
        ++hanging;
    }
    EXPECT_EQ(again->used, 0);
    EXPECT_FALSE(hurt());
    EXPECT_EQ(hanging, 19);
    EXPECT_TRUE(audio_is_playing(snd_release));
    EXPECT_EQ(p->image_speed, 0);
    // Frames count from 0, so 18 is the last of the 19, and with image_speed 0 the picture stays
    // on it.
    EXPECT_FLOAT_EQ(p->image_index, 18);
    EXPECT_FLOAT_EQ(p->vspeed, 6);
    float last = p->y;
    // The height is read before each step because p may be destroyed in it. The mark remains 200,
    // the y it was created at, although the test has since lifted it to the hero.
    while (instance_find(id)) {
        last = p->y;
        steps(1);
    }
    EXPECT_GT(last, 200); // the first step below its launch height, by up to 6 pixels
    EXPECT_LE(last, 206);
    EXPECT_TRUE(audio_is_playing(snd_splash));
    bool splash = false;
    // The splash need not be the only effect standing, so all are searched for one that has both
    // the sprite and the depth.
    for (oEffect* e : with<oEffect>())
        splash = splash || (e->sprite_index == spr_fx_splash && e->depth == -11);
    EXPECT_TRUE(splash);
}

TEST_F(EnemyTest, APiranhaDrawsItsLivingOrDyingAnimationUnmirroredOnlyNearTheView) {
    level(kPool);
    auto* p = make<oPiranha>(200, 150);
    draw_record_clear();
    draw_record_enable(true);
    p->draw();
    // The record is copied before being cleared, because the same recorder then takes the
    // reference: a direct anim_draw at the same place with xscale left at its default.
    std::vector<DrawCall> drawn = draw_record();
    draw_record_clear();
    AnimCall call;
    call.sheet = 527;
    call.x = 200;
    call.y = 150;
    anim_draw("anim_piranha", *p, call);
    EXPECT_EQ(drawn.size(), draw_record().size());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].args[0], 527);
    draw_record_clear();
    // One pixel past the 128 that still count as near the right edge of a view 480 wide.
    p->x = 480 + 129;
    p->draw();
    EXPECT_TRUE(draw_record().empty());
    draw_record_enable(false);
}

// ---- eyes ----

const std::vector<std::string> kEyesGround = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", ".......................#......",
    "############BBBB..#####/###...", "##############################",
};

// The eyes' own sprite plays 22 frames at half a frame a step: the opening lasts 44 steps.
constexpr int kOpening = 44;

TEST_F(EnemyTest, EyesOpenWithoutMovingThenHopRightAtAPixelAStep) {
    level(kEyesGround);
    auto* e = make<oGrumbletEyes>(60, kFloorY);
    e->dirx = 1;
    // Covers the first 43 steps; the 44th, in which the eyes set off, is checked on its own below.
    for (int i = 0; i < kOpening - 1; ++i) {
        steps(1);
        ASSERT_EQ(e->start, 0);
        ASSERT_FLOAT_EQ(e->x, 60);
        ASSERT_FLOAT_EQ(e->y, kFloorY);
    }
    steps(1); // the opening ends as this step begins: the eyes move in it already
    EXPECT_EQ(e->start, 1);
    EXPECT_EQ(e->xspeed, 1);
    EXPECT_FLOAT_EQ(e->x, 61);
    EXPECT_EQ(e->image_speed, 0);
    EXPECT_FLOAT_EQ(e->image_index, 21);
    // Landing and hopping at once, again and again, with -3 each time.
    int hops = 0;
    float top = e->y;
    for (int i = 0; i < 70; ++i) {
        steps(1);
        // Landing and the next launch fall in the same step, so onGround is seen as 1 together
        // with the new upward speed.
        hops += e->onGround == 1;
        if (e->onGround == 1) {
            EXPECT_EQ(e->yspeed, -3);
        }
        top = std::min<float>(top, e->y);
    }
    EXPECT_GE(hops, 2); // about 30 steps in the air each
    // The walk ends at x 131, in column 8, still on the flat stretch of columns 0 to 11, so no
    // wall or gap disturbs the count.
    EXPECT_FLOAT_EQ(e->x, 61 + 70);
    EXPECT_LT(top, kFloorY - 10);
    EXPECT_LE(e->yspeed, 4.2 + 1e-9);
}

TEST_F(EnemyTest, EyesHopOnBounceTilesAndTurnAtAWallAndOnASlopeAtTheRowAbove) {
    level(kEyesGround);
    auto* bouncing = make<oGrumbletEyes>(200, kFloorY); // on the bounce tiles
    auto* walled = make<oGrumbletEyes>(268, kFloorY);   // the wall of column 16 ahead on the left
    walled->dirx = -1;
    // The opening ends in step 44, which already moves them, so after 46 steps both pairs have
    // three steps of movement behind them.
    steps(kOpening + 2);
    EXPECT_EQ(bouncing->start, 1);
    int hops = 0;
    for (int i = 0; i < 70; ++i) {
        steps(1);
        hops += bouncing->onGround == 1;
    }
    EXPECT_GE(hops, 2);
    EXPECT_EQ(walled->dirx, 1);

    // On a slope the wall is looked for one row higher: here the cell above the next column.
    std::vector<std::string> rows = kFlat;
    // The eyes at 168, 136 are in the middle of the slope's cell, column 10 of row 8. Column 11 is
    // open in row 8 and solid in row 7, so a look along their own row would find nothing to turn
    // at.
    rows[8][10] = '/';
    rows[7][11] = '#';
    rows[8][11] = '.';
    level(rows);
    auto* sloped = make<oGrumbletEyes>(168, 136);
    // The opening is skipped by hand: frame stopped, start set, and speed, direction and gravity
    // given, so that the very first step is a walking one.
    sloped->image_speed = 0;
    sloped->start = 1;
    sloped->dirx = sloped->xspeed = 1;
    sloped->grav = 0.2;
    steps(1);
    EXPECT_EQ(sloped->onSlope, 1);
    EXPECT_EQ(sloped->dirx, -1);
    EXPECT_EQ(sloped->xspeed, -1);
}

TEST_F(EnemyTest, EyesInALiquidSplashAtOnceWithThatLiquidsSprite) {
    struct Case {
        char tile;
        int splash;
    };
    for (const Case c : {Case{'~', 1082}, Case{'w', 1083}, Case{'v', 1084}, Case{'z', 1085}}) {
        SCOPED_TRACE(c.splash);
        std::vector<std::string> rows = kFlat;
        // This cell spans x 80 to 95 and y 112 to 127, so the eyes at 88, 120 begin in its middle.
        // They splash in step 1, long before their opening would end.
        rows[7][5] = c.tile;
        level(rows);
        auto* e = make<oGrumbletEyes>(88, 120);
        const int e_id = e->id;
        steps(1);
        EXPECT_FALSE(instance_exists(e_id));
        ASSERT_EQ(instance_number<oEffect>(), 1);
        EXPECT_EQ(first<oEffect>()->sprite_index, c.splash);
        EXPECT_EQ(first<oEffect>()->depth, -10);
        EXPECT_TRUE(audio_is_playing(snd_splash));
    }
}

TEST_F(EnemyTest, EyesFarOutsideTheViewGoSilentlyAndAreDrawnOnlyNearIt) {
    level({std::string(80, '.'), std::string(80, '.'), std::string(80, '#')});
    // Eyes stand still while opening, so the single step leaves both distances as placed: 161 is
    // removed, 160 is kept.
    auto* gone = make<oGrumbletEyes>(480 + 161, 20);
    const int gone_id = gone->id;
    auto* kept = make<oGrumbletEyes>(480 + 160, 20);
    const int kept_id = kept->id;
    steps(1);
    EXPECT_FALSE(instance_exists(gone_id));
    EXPECT_TRUE(instance_exists(kept_id));
    EXPECT_EQ(instance_number<oEffect>(), 0);
    draw_record_clear();
    draw_record_enable(true);
    kept->dirx = 1;
    kept->draw();
    EXPECT_TRUE(draw_record().empty()); // beyond 128
    // The limit for drawing, 128, is tighter than the 160 for staying alive; eyes between the two
    // exist undrawn.
    kept->x = 480 + 128;
    kept->draw();
    EXPECT_FALSE(draw_record().empty());
    draw_record_enable(false);
}

TEST_F(EnemyTest, EyesWithTheGloomkinSpriteDrawTheGloomkinsEyesAndOthersTheGrumbletsMirrored) {
    level(kFlat);
    auto* grumblet = make<oGrumbletEyes>(100, 100);
    grumblet->dirx = -1;
    auto* gloomkin = make<oGrumbletEyes>(200, 100);
    gloomkin->sprite_index = spr_gloomkin_eyes;
    gloomkin->dirx = 1;
    struct Look {
        oGrumbletEyes* eyes;
        const char* animation;
        int sheet;
    };
    for (const Look l :
         {Look{grumblet, "anim_grumblet_eyes", 150}, Look{gloomkin, "anim_gloomkin_eyes", 178}}) {
        SCOPED_TRACE(l.animation);
        l.eyes->image_index = 21;
        draw_record_clear();
        draw_record_enable(true);
        l.eyes->draw();
        std::vector<DrawCall> drawn = draw_record();
        draw_record_clear();
        // The reference drawing passes dirx as xscale: -1 mirrors the first pair, 1 leaves the
        // second as it is.
        AnimCall call;
        call.sheet = l.sheet;
        call.x = l.eyes->x;
        call.y = l.eyes->y;
        call.xscale = l.eyes->dirx;
        anim_draw(l.animation, *l.eyes, call);
        std::vector<DrawCall> want = draw_record();
        draw_record_enable(false);
        // An empty reference would let the loop below pass without comparing anything, and unequal
        // sizes would index past the end, so either stops the test here.
        ASSERT_FALSE(want.empty());
        ASSERT_EQ(drawn.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(drawn[i].args, want[i].args);
        EXPECT_EQ(drawn[0].args[0], l.sheet);
    }
}

} // namespace
} // namespace kv::test
