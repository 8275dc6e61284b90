// The plain moving platforms: their bobbing drawings, the spike platform's hurting strip and
// the chocolate platform's removal below the room.
#include "animation/animation.h"
#include "common/zone_edges.h"
#include "platform_fixture.h"
#include "platforms/moving_platforms.h"

namespace kv::test {
namespace {

using MovingPlatforms = PlatformTest;

struct LookCase {
    const char* kind;
    double frame;
    double dy; // the drawing's offset from the platform's y
};

TEST_F(MovingPlatforms, EachDrawsItsPictureShiftedByItsBobAtTheFrame) {
    const LookCase cases[] = {
        {"oMovingCloud", 4, 3}, {"oCandyPlat", 13.5, -2}, {"oCymbalPlat", 3, 1},
        {"oDarkPlat", 7, -1},   {"oPuzzlepiece", 15, -3}, {"oChocoPlat", 0, 0},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.kind);
        fresh();
        level(kOpen, 500, 207, {with_settings(c.kind, 100, 150, {{"movespeed", 0}})});
        auto& plat = *first<oMovingParent>();
        plat.frame = c.frame;
        auto calls = drawing(plat, "draw_sprite");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args[0], plat.sprite_index);
        EXPECT_EQ(calls[0].args[3], 150 + c.dy);
        if (auto* piece = dynamic_cast<oPuzzlepiece*>(&plat)) {
            EXPECT_EQ(calls[0].args[1], piece->pframe);
        }
    }
}

TEST_F(MovingPlatforms, TheMovingLilysPadFollowsItsBobInEveryFrame) {
    level(kOpen, 500, 207, {with_settings("oMovingLily", 100, 150, {{"movespeed", 0}})});
    auto& lily = *first<oMovingLily>();
    ASSERT_EQ(lily.ydiff.size(), 60u);
    for (int f = 0; f < 60; ++f) {
        lily.frame = f;
        auto calls = drawing(lily, "draw_sprite_ext");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].args[0], 798); // the pad is the first part
        EXPECT_EQ(calls[0].args[3] - 150, -12 + lily.ydiff[static_cast<size_t>(f)])
            << "frame " << f;
    }
}

TEST_F(MovingPlatforms, TheSpikePlatformHurtsFromBelowAndCarriesItsRiderUnhurt) {
    // Under it: the strip (from its bottom row, 130, 16 pixels down) meets the hero's top (144).
    level(kOpen, 200, 207, {with_settings("oSpikeplatform", 200, 120, {{"movespeed", 0}})});
    steps(2);
    EXPECT_GT(hero()->inviTimer, 0);

    fresh();
    level(kOpen, 500, 207, {with_settings("oSpikeplatform", 100, 150, {{"dirx", 1}})});
    auto& plat = *first<oSpikeplatform>();
    steps(1);
    stand_on(plat, plat.x);
    steps(20);
    EXPECT_EQ(plat.playerHere, 1);
    EXPECT_EQ(hero()->inviTimer, 0);
    EXPECT_EQ(hero()->x, plat.x);
}

// The strip runs from 2 pixels inside either side of the platform's box, from its bottom row
// down 16 pixels: the hero's box just inside each edge is hurt, a pixel further out it is not.
TEST_F(MovingPlatforms, TheSpikePlatformsStripHurtsOnlyWithinItsEdges) {
    level(kOpen, 500, 207, {with_settings("oSpikeplatform", 200, 120, {{"movespeed", 0}})});
    auto& plat = *first<oSpikeplatform>();
    steps(1); // the hero takes his mask
    const HurtRect strip{plat.bbox_left() + 2.0, plat.bbox_bottom() + 0.0, plat.bbox_right() - 2.0,
                         plat.bbox_bottom() + 16.0};
    expect_zone_edges(*hero(), strip, [&] { plat.step(); });
}

TEST_F(MovingPlatforms, TheChocolatePlatformIsDestroyedOnceItHasSunkOutOfTheRoom) {
    for (double speed : {1.0, 0.75}) {
        SCOPED_TRACE(speed);
        fresh();
        level(kOpen, 500, 207,
              {with_settings("oChocoPlat", 100, 200, {{"diry", 1}, {"movespeed", speed}})});
        auto* plat = first<oChocoPlat>();
        int gone_at = -1;
        for (int i = 1; i <= 120 && gone_at < 0; ++i) {
            const float y = plat->y;
            steps(1);
            if (!first<oChocoPlat>()) {
                gone_at = i;
                EXPECT_GT(y + speed, room_height()); // its box left the room in that step
            }
        }
        EXPECT_GT(gone_at, 0);
    }
}

} // namespace
} // namespace kv::test
