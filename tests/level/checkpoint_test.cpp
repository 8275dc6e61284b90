/*
 * Takes a hero through a savepoint's whole cycle: the block after creation, the take, the photo
 * that freezes and hides the hero, and the block that lasts until the hero has left. The refusal
 * table calls collide_player directly, while the timing cases let whole steps find the contact. A
 * take shows in the post's playerhere, in the hero's freeze, visible and x, and in global.savepos,
 * so these are checked together.
 */
#include "core/globals.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/savepoint.h"
#include "level/devices_fixture.h"

namespace kv::test {
namespace {

constexpr float kPostX = 100, kPostY = 128;

class CheckpointTest : public DevicesTest {
  protected:
    // The hero standing still on a post, made in the game mode given, whose start-up block is
    // over.
    oSavepoint& ready_post(double gamemode = 0) {
        floor_with_hero(kPostX);
        global.gamemode = gamemode;
        oSavepoint& p = *make<oSavepoint>(kPostX, kPostY);
        // A new post starts with cooldown 1 and an alarm that will end it. Clearing the one and
        // disarming the other opens the post at once and keeps that alarm from going off in the
        // middle of a test.
        p.cooldown = 0;
        p.alarm[2] = -1;
        return p;
    }
};

TEST_F(CheckpointTest, EachRefusalLeavesThePostAndTheHeroAlone) {
    struct Case {
        const char* what;
        double gamemode, onGround, cooldown, sprite, tiny, xspeed;
        bool takes;
    };
    const Case cases[] = {
        {"demise mode", 2, 1, 0, 0, 1, 0, false},
        {"in the air", 0, 0, 0, 0, 1, 0, false},
        {"blocked", 0, 1, 1, 0, 1, 0, false},
        {"landing", 0, 1, 0, 5, 1, 0, false},
        {"shrunk", 0, 1, 0, 0, 2, 0, false},
        {"too fast right", 0, 1, 0, 0, 1, 1.5, false},
        {"too fast left", 0, 1, 0, 0, 1, -1.5, false},
        {"creeping right", 0, 1, 0, 1, 1, 1, true},
        {"creeping left", 0, 1, 0, 0, 1, -1, true},
        {"a hair over 1 counts as 1", 0, 1, 0, 0, 1, 1.000004, true},
        {"a hair under -1 counts as -1", 0, 1, 0, 0, 1, -1.000004, true},
        {"past the tolerance", 0, 1, 0, 0, 1, 1.0001, false},
    };
    for (const Case& c : cases) {
        fresh();
        oSavepoint& p = ready_post(c.gamemode);
        p.cooldown = c.cooldown;
        oPlayer& h = *hero();
        // Three pixels off centre, so a take shows as a snap to the post's x and a refusal leaves
        // the hero at 103.
        h.x = kPostX + 3;
        h.onGround = c.onGround;
        h.sprite_index = static_cast<int>(c.sprite);
        h.tiny = c.tiny;
        h.xspeed = c.xspeed;
        // Set to zero for each row, because a position saved by an earlier row would otherwise
        // look like a take.
        global.savepos = {0, 0};
        // Called directly, so no step's movement changes the xspeed or sprite just set. Speeds are
        // compared with a small tolerance: 1.000004 still passes as 1, and 1.0001 does not.
        p.collide_player(h);
        EXPECT_EQ(p.playerhere, c.takes ? 1 : 0) << c.what;
        EXPECT_EQ(h.freeze, c.takes ? 1 : 0) << c.what;
        EXPECT_EQ(h.visible, !c.takes) << c.what;
        EXPECT_EQ(h.x, c.takes ? kPostX : kPostX + 3) << c.what;
        EXPECT_EQ(global.savepos, (c.takes ? std::array<double, 2>{kPostX, kPostY - 32}
                                           : std::array<double, 2>{0, 0}))
            << c.what;
    }
}

TEST_F(CheckpointTest, AHeroStartingOnThePostWaitsOutTheStartUpBlock) {
    floor_with_hero(kPostX, {placed("oSavepoint", kPostX, kPostY)});
    const oSavepoint& p = *first<oSavepoint>();
    steps(99);
    EXPECT_EQ(p.playerhere, 0);
    EXPECT_EQ(p.cooldown, 1);
    // The block ends in the step's alarms, before the collisions of that same step.
    steps(1);
    EXPECT_EQ(p.playerhere, 1);
    EXPECT_EQ(hero()->freeze, 1);
}

TEST_F(CheckpointTest, ThePhotoHoldsTheHeroFor75StepsAndTheBlockLastsWhileItStays) {
    oSavepoint& p = ready_post();
    const float hero_y = hero()->y;
    steps(1);
    ASSERT_EQ(p.playerhere, 1);
    EXPECT_EQ(hero()->y, hero_y);
    EXPECT_EQ(global.savepos, (std::array<double, 2>{kPostX, kPostY - 32}));
    // The picture sinks at 8 and 16 steps; the camera clicks once, 40 steps after the take.
    steps(8);
    EXPECT_EQ(p.playerheady, 1);
    steps(8);
    EXPECT_EQ(p.playerheady, 2);
    // Counted from the take, this is step 39, one before the click. The click comes at 40, the 34
    // steps after it reach 74 with the hero still held, and one more ends the photo at 75.
    steps(23);
    EXPECT_EQ(playing(snd_flash), 0);
    steps(1);
    EXPECT_EQ(playing(snd_flash), 1);
    steps(34);
    EXPECT_EQ(p.playerhere, 1);
    EXPECT_EQ(hero()->freeze, 1);
    steps(1);
    EXPECT_EQ(p.playerhere, 0);
    EXPECT_EQ(p.playerheady, 0);
    EXPECT_EQ(hero()->freeze, 0);
    EXPECT_TRUE(hero()->visible);
    // Still on the post after 250 steps: blocked, retested every 10 steps.
    steps(300);
    EXPECT_EQ(p.cooldown, 1);
    EXPECT_EQ(p.playerhere, 0);
    hero()->x = kPostX + 200;
    // With a retest every 10 steps, ten steps hold one wherever the cycle stands, so the block
    // must be gone. Putting the hero back then gives a new take in the very next step.
    steps(10);
    EXPECT_EQ(p.cooldown, 0);
    hero()->x = kPostX;
    steps(1);
    EXPECT_EQ(p.playerhere, 1);
}

TEST_F(CheckpointTest, AHeroGoneWhenThePhotoEndsResetsOnlyThePost) {
    oSavepoint& p = ready_post();
    steps(20);
    ASSERT_EQ(p.playerhere, 1);
    remove_hero();
    // The take came in the first of the 20 steps, so this reaches 79 steps after it, past the
    // photo's end at 75 with no hero left to release.
    steps(60);
    EXPECT_EQ(p.playerhere, 0);
    EXPECT_EQ(p.playerheady, 0);
}

TEST_F(CheckpointTest, DemiseDrawsTheCrossedPostAndNoPhotographer) {
    floor_with_hero(kPostX + 100);
    global.gamemode = 2;
    global.skincheckpoint = 3;
    make<oSavepoint>(kPostX, kPostY);
    const std::vector<DrawCall> posts = drawn("draw_sprite", spr_savepoint_post);
    ASSERT_EQ(posts.size(), 2u);
    // The first draw uses the skin's number as its frame; the second, drawn over it, uses the
    // frame ten further on, 3 + 10 = 13.
    EXPECT_EQ(posts[0].args[1], 3);
    EXPECT_EQ(posts[1].args[1], 13);
    EXPECT_TRUE(drawn("draw_sprite", spr_photo_parts).empty());
    EXPECT_TRUE(drawn("draw_sprite_ext", spr_photo_parts).empty());
}

} // namespace
} // namespace kv::test
