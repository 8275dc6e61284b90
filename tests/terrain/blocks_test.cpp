// The terrain block kinds and the special blocks that act on the hero.
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "terrain/blocks.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

// Each row ties a block type to the number its kind must have and to the parent the registry must
// report, with -1 for a kind that has no parent. For example, oCloudPath must be 478 and its
// registry entry must name oBlockHalf, whose own number has to be 6.
TEST_F(TerrainTest, BlockKindsHaveTheirNumbersAndParents) {
    struct Case {
        int kind;
        int number;
        int parent;
    };
    const Case cases[] = {
        {kind_of<oBlockHalf>(), 6, -1},
        {kind_of<oBlock>(), 7, -1},
        {kind_of<oMovingParent>(), 8, kind_of<oBlockHalf>()},
        {kind_of<oCloudPath>(), 478, kind_of<oBlockHalf>()},
        {kind_of<oBlockParent>(), 479, kind_of<oBlock>()},
        {kind_of<oBlockSlopeParent>(), 480, -1},
        {kind_of<oLedge>(), 481, -1},
        {kind_of<oBlockSlopeLeft>(), 482, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockSlopeRight>(), 483, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockSlopeRight1>(), 484, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockSlopeRight2>(), 485, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockSlopeLeft1>(), 486, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockSlopeLeft2>(), 487, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockIce>(), 488, kind_of<oBlockParent>()},
        {kind_of<oBlockIceSolid>(), 489, kind_of<oBlockParent>()},
        {kind_of<oBlockIceSlopeLeft>(), 490, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockIceSlopeRight>(), 491, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockIceSlopeRight1>(), 492, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockIceSlopeRight2>(), 493, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockIceSlopeLeft1>(), 494, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockIceSlopeLeft2>(), 495, kind_of<oBlockSlopeParent>()},
        {kind_of<oBlockHurt>(), 496, -1},
        {kind_of<oBlockWater>(), 497, -1},
        {kind_of<oBlockDanger>(), 498, -1},
        {kind_of<oSeedarea>(), 499, -1},
        {kind_of<oBlockbouncy>(), 500, kind_of<oBlockParent>()},
        {kind_of<oBlockbouncyHalf>(), 501, kind_of<oBlockParent>()},
        {kind_of<oBlockTop>(), 502, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.kind, c.number);
        // This has to be an ASSERT, because the next line dereferences the result of the same
        // lookup. A number the registry doesn't know ends the test here, so later rows are not
        // checked.
        ASSERT_NE(KindRegistry::get().find(c.number), nullptr);
        EXPECT_EQ(KindRegistry::get().find(c.number)->parent, c.parent);
    }
}

TEST_F(TerrainTest, SlopeAndIceBlocksGetTheirIceAndPushWhenCreated) {
    start({"."});
    struct Case {
        const char* what;
        // A reference to the shared parent lets one table hold twelve different slope types. The
        // instances are created while the array is being filled, so start() must come before it,
        // and they must stay alive until the loop has read them.
        oBlockSlopeParent& b;
        // These are the values expected straight after creation, as no step is run. On ice the
        // push is positive for left slopes and negative for right ones, and the numbered slopes
        // have half of it: 0.05 against 0.1.
        double ice, angle;
    };
    const Case slopes[] = {
        {"slope left", block<oBlockSlopeLeft>(0, 0), 0, 0},
        {"slope right", block<oBlockSlopeRight>(0, 0), 0, 0},
        {"slope right 1", block<oBlockSlopeRight1>(0, 0), 0, 0},
        {"slope right 2", block<oBlockSlopeRight2>(0, 0), 0, 0},
        {"slope left 1", block<oBlockSlopeLeft1>(0, 0), 0, 0},
        {"slope left 2", block<oBlockSlopeLeft2>(0, 0), 0, 0},
        {"ice slope left", block<oBlockIceSlopeLeft>(0, 0), 1, 0.1},
        {"ice slope right", block<oBlockIceSlopeRight>(0, 0), 1, -0.1},
        {"ice slope right 1", block<oBlockIceSlopeRight1>(0, 0), 1, -0.05},
        {"ice slope right 2", block<oBlockIceSlopeRight2>(0, 0), 1, -0.05},
        {"ice slope left 1", block<oBlockIceSlopeLeft1>(0, 0), 1, 0.05},
        {"ice slope left 2", block<oBlockIceSlopeLeft2>(0, 0), 1, 0.05},
    };
    for (const auto& c : slopes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.b.ice, c.ice);
        EXPECT_DOUBLE_EQ(c.b.angle, c.angle);
    }
    EXPECT_EQ(block<oBlockParent>(0, 0).ice, 0);
    EXPECT_EQ(block<oBlockIce>(0, 0).ice, 1);
    EXPECT_EQ(block<oBlockIceSolid>(0, 0).ice, 1);
    EXPECT_EQ(block<oBlockbouncy>(0, 0).ice, 0);
}

// ---- the cloud path ----

struct CloudCase {
    const char* what;
    float hero_y;
    double onGround, ledge, ring;
    // When set, a wall stands over x 78..93 and rows 0..95, directly beside the hero's box. The
    // hero is then still lifted from y 99 to 96 but keeps x 72, so the sideways carry can be
    // refused while the vertical snap goes ahead.
    bool block_beside;
    float end_x, end_y;
};

TEST_F(TerrainTest, TheCloudCarriesAHeroStandingOnIt) {
    // The cloud at y 96 moved 2 to the right since the last begin step; the hero at x 72.
    const CloudCase cases[] = {
        {"standing", 96, 1, 0, 0, false, 74, 96},
        {"3 below with movespeed 2", 99, 1, 0, 0, false, 74, 96},
        {"4 below", 100, 1, 0, 0, false, 72, 100},
        {"in the air", 96, 0, 0, 0, false, 72, 96},
        {"on a ledge", 96, 1, 1, 0, false, 72, 96},
        {"on a ring", 96, 1, 0, 1, false, 72, 96},
        {"a block one pixel to the right", 99, 1, 0, 0, true, 72, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        auto& cloud = block<oCloudPath>(64, 96, 3);
        cloud.mask_index =
            kv::KindRegistry::get().find(kind_of<oCloudPath>())->props.mask; // its own
        if (c.block_beside) block<oBlock>(78, 0, 1, 6); // the hero's box ends at 77
        oPlayer& p = hero(72, c.hero_y);
        p.onGround = c.onGround;
        p.ledge = c.ledge;
        p.ring = c.ring;
        // The cloud's travel is measured between two begin steps. The first runs with the cloud at
        // x 64, the second at 66, which gives xdiff 2, and step() then takes the hero from 72 to
        // 74. With no second call, xdiff would not hold the move when step() needs it.
        cloud.begin_step();
        cloud.x += 2;
        cloud.begin_step();
        EXPECT_EQ(cloud.xdiff, 2);
        cloud.step();
        EXPECT_EQ(p.x, c.end_x);
        EXPECT_EQ(p.y, c.end_y);
    }
}

TEST_F(TerrainTest, TheCloudStartsWithItsOwnValues) {
    start({"."});
    auto& cloud = block<oCloudPath>(64, 96);
    EXPECT_EQ(cloud.ice, 0);
    EXPECT_EQ(cloud.xorig, 64);
    EXPECT_EQ(cloud.xdiff, 0);
    // The carry test relies on this value: with movespeed 2 a hero 3 below the top is still
    // carried, and one 4 below is not.
    EXPECT_EQ(cloud.movespeed, 2);
    EXPECT_EQ(cloud.image_speed, 2);
    EXPECT_EQ(cloud.depth, -5);
}

// ---- hurting, deadly, bouncy and top blocks ----

TEST_F(TerrainTest, AHurtingBlockHurtsOnlyAHeroThatCanBeHurt) {
    start({"."});
    auto& spikes = block<oBlockHurt>(64, 80);
    oPlayer& p = hero(72, 90);
    // The hero already touches the block here, so the running timer is the one thing that keeps
    // health at 3.
    p.inviTimer = 5;
    spikes.step();
    EXPECT_EQ(global.healthCurrent, 3);
    p.inviTimer = 0;
    spikes.step();
    EXPECT_EQ(global.healthCurrent, 2);
    // The hit starts the timer itself, so a hero who stays on the block is not hurt again in the
    // very next step.
    EXPECT_GT(p.inviTimer, 0);
    p.x = 200; // no longer touching
    // The hit has just raised the timer. It is cleared so that only the distance can explain why
    // health stays at 2.
    p.inviTimer = 0;
    spikes.step();
    EXPECT_EQ(global.healthCurrent, 2);
}

// Both blocks act in the collision stage of a step, after the hero's own step has moved it.
const std::vector<std::string> kOpenRoom(10, std::string(30, '.'));

TEST_F(TerrainTest, ADeadlyBlockKillsEvenAnInvincibleHero) {
    start(kOpenRoom);
    block<oBlockDanger>(64, 80);
    oPlayer& p = hero(72, 90);
    // The id is saved first because the step destroys the hero. After that p must not be used, and
    // the lookup by id shows that the hero is gone.
    const int id = p.id;
    p.inviTimer = 50;
    p.dirx = -1;
    p.yspeed = 3.5;
    world_->run_steps(1); // the hero falls by 3.8, to y 94, into the block
    EXPECT_EQ(instance_find(id), nullptr);
    // Exactly one falling figure must exist before its pointer is read below.
    ASSERT_EQ(instance_number<oPlayerDeathfall>(), 1);
    auto* fall = first<oPlayerDeathfall>();
    EXPECT_EQ(fall->x, 72);
    EXPECT_EQ(fall->y, 94);
    EXPECT_EQ(fall->image_xscale, -1);
    // The figure takes over the speed with its fraction, 3.5 + 0.3 = 3.8, although the hero's y
    // moved by a whole 4 pixels, from 90 to 94.
    EXPECT_FLOAT_EQ(fall->vspeed, 3.8f);
}

TEST_F(TerrainTest, ABouncyBlockThrowsUpAHeroStandingOnItsTop) {
    // The block covers x 64..79 from y 96; it looks at its top row and the two rows above,
    // one pixel wider on each side.
    struct Case {
        const char* what;
        float x, y;
        double onGround, ledge, ring;
        bool bounce;
    };
    // The hero's box runs from x - 7 to x + 5, so at x 58 it ends at 63, the extra column on the
    // left, and at x 57 it ends at 62 and misses. At y 98 the box still covers the rows looked at,
    // so that case is refused by the hero's y alone.
    const Case cases[] = {
        {"standing on it", 72, 95, 1, 0, 0, true},
        {"y one below its top", 72, 97, 1, 0, 0, true},
        {"y two below its top", 72, 98, 1, 0, 0, false},
        {"beside it, box in the next column", 58, 95, 1, 0, 0, true},
        {"beside it, box clear", 57, 95, 1, 0, 0, false},
        {"in the air", 72, 95, 0, 0, 0, false},
        {"on a ledge", 72, 95, 1, 1, 0, false},
        {"on a ring", 72, 95, 1, 0, 1, false},
    };
    for (bool half : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (half ? " (half)" : ""));
            start({"."});
            // The two branches give different classes and a conditional needs a single type, so
            // both are cast to Instance.
            Instance& b = half ? static_cast<Instance&>(block<oBlockbouncyHalf>(64, 96))
                               : static_cast<Instance&>(block<oBlockbouncy>(64, 96));
            oPlayer& p = hero(c.x, c.y);
            p.onGround = c.onGround;
            p.ledge = c.ledge;
            p.ring = c.ring;
            // These three start away from 0, so a bounce that forgets to clear one shows up, and
            // so does a refused bounce that touches one.
            p.heli = 1;
            p.justJumped = 1;
            p.edgeJumpTimer = 5;
            // The block's step is called directly instead of running the world, so no gravity is
            // added and yspeed is exactly -6 or still 0.
            b.step();
            EXPECT_EQ(p.yspeed, c.bounce ? -6 : 0);
            EXPECT_EQ(p.heli, c.bounce ? 0 : 1);
            EXPECT_EQ(p.justJumped, c.bounce ? 0 : 1);
            EXPECT_EQ(p.edgeJumpTimer, c.bounce ? 0 : 5);
            auto parts = with<oFlyPart>();
            // The exact count relies on start() clearing the room, or parts from earlier cases
            // would be counted too.
            ASSERT_EQ(parts.size(), c.bounce ? 10u : 0u);
            for (auto* part : parts) {
                EXPECT_TRUE(part->sprite_index == spr_debris_a ||
                            part->sprite_index == spr_debris_b);
                EXPECT_EQ(part->depth, -10);
                // The parts appear at the hero's position, not the block's: in the case at x 58
                // they start at 58, outside the block.
                EXPECT_EQ(part->x, c.x);
                EXPECT_EQ(part->y, c.y);
            }
        }
    }
}

TEST_F(TerrainTest, ATopBlockHoldsTheHeroAtItsY) {
    start(kOpenRoom);
    block<oBlockTop>(64, 80);
    oPlayer& p = hero(72, 100);
    p.yspeed = -4;
    world_->run_steps(1); // rises to y 96, still touching the block
    // A free rise from 100 ends at 96, as the second half shows, so 80 can only come from the
    // block, which puts the hero's y on its own y.
    EXPECT_EQ(p.y, 80);
    p.x = 200; // clear of it: rises freely
    p.y = 100;
    // The speed is set again so that both rises start alike and differ only in x.
    p.yspeed = -4;
    world_->run_steps(1);
    EXPECT_EQ(p.y, 96);
}

} // namespace
} // namespace kv
