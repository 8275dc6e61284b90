// The walking kinds' shared base: each kind starts with its own walking speed, gravity, facing
// and ground flag, and a room sets those and the speeds and flags the base keeps by their names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/bulkmite.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "game_fixture.h"

namespace kv {
namespace {

struct Start {
    const char* kind;
    double movespeed, grav, dirx, onGround;
};

// Every walking kind with what it starts with.
constexpr Start kStarts[] = {
    {"oJester", 2, 0.2, -1, 0},
    {"oToybot", 1, 0.2, -1, 0},
    {"oChessboy1", 1, 0.2, -1, 1},
    {"oChessboy2", 3, 0.2, -1, 0},
    {"oToytrain", 1, 0.2, 1, 1},
    {"oEnemyOLD", 1, 0.2, -1, 0},
    {"oMagicMinionWalk", 1, 0.2, -1, 0},
    {"oBadNote", 1, 0.2, -1, 0},
    {"oStonedog", 1, 0.2, -1, 0},
    {"oStonehead", 1, 0.2, -1, 0},
    {"oTrailwardenBig", 1, 0.2, -1, 0},
    {"oTrailwardenSmall", 1, 0.2, -1, 0},
    {"oTrailwardenFlower", 1, 0.2, -1, 0},
    {"oNougatman", 1, 0.2, -1, 0},
    {"oWaterClown", 1, 0.2, -1, 0},
    {"oBigClown", 1, 0.2, -1, 0},
    {"oBrushboy", 1, 0.2, -1, 0},
    {"oGrumbletWalk", 1, 0.2, -1, 0},
    {"oGrumbletChomp", 1, 0.1, -1, 0},
    {"oGrumbletDash", 1, 0.1, -1, 0},
    {"oGrumbletEyes", 1, 0, 0, 0},
    {"oSpiderWalk", 1, 0.2, -1, 0},
    {"oBulkmite", 1.5, 0.2, -1, 0},
    {"oMagmaMan", 1, 0.2, -1, 0},
    {"oSnare", 1, 0.2, -1, 0},
    {"oMoth", 1, 0.2, -1, 0},
    {"oMothCruel", 1, 0.05, -1, 0},
    {"oTentacleman", 0.25, 0.2, -1, 0},
};

TEST(WalkingKinds, EachStartsWithItsOwnValuesAndARoomSetsThemByName) {
    test::ensure_game();
    for (const Start& s : kStarts) {
        SCOPED_TRACE(s.kind);
        const Kind* kind = KindRegistry::get().find(std::string(s.kind));
        ASSERT_NE(kind, nullptr);
        std::unique_ptr<Instance> made = kind->make();
        const std::pair<const char*, double> starts[] = {{"movespeed", s.movespeed},
                                                         {"grav", s.grav},
                                                         {"dirx", s.dirx},
                                                         {"onGround", s.onGround},
                                                         {"xspeed", 0},
                                                         {"yspeed", 0},
                                                         {"onSlope", 0},
                                                         {"onIce", 0}};
        for (const auto& [name, value] : starts) {
            SCOPED_TRACE(name);
            const KindVar* var = kind->find_var(name); // every walker registers the base's
            ASSERT_NE(var, nullptr);
            EXPECT_DOUBLE_EQ(var->get(*made).real(), value);
            ASSERT_TRUE(var->set(*made, {}, Value(0.75)));
            EXPECT_DOUBLE_EQ(var->get(*made).real(), 0.75); // a number stays as it was given
        }
    }
}

// Rising off a slope, a walker's gravity holds off while its slope flag is up, unless it is a
// kind that asks for the ground flag alone.
using WalkingFall = test::EnemyTest;

TEST_F(WalkingFall, GravityHoldsOffOnASlopeUnlessTheKindTestsTheGroundAlone) {
    struct Case {
        bool slope_holds;
        double yspeed_after;
    };
    for (const Case c : {Case{true, -2}, Case{false, -1.8}}) {
        SCOPED_TRACE(c.slope_holds);
        level(std::vector<std::string>(6, std::string(10, '.')));
        auto* walker = make<oBulkmite>(80, 40);
        walker->onGround = 0;
        walker->onSlope = 1;
        walker->yspeed = -2;
        walker->fall_and_land(walker->grav, c.slope_holds);
        EXPECT_DOUBLE_EQ(walker->yspeed, c.yspeed_after);
    }
}

// The landing: a walker stands on the ground while it is not rising, standing still with no fall
// speed as much as landing; rising it is in the air, and in the air gravity is added while the
// fall is at most 4 pixels a step. Only the step that brings it onto the ground says it landed.
TEST_F(WalkingFall, AWalkerIsOnTheGroundWhileItIsNotRisingAndFallsAtMost4Point2) {
    struct Case {
        const char* what;
        float y;         // its feet
        double onGround; // before the step
        double yspeed;   // before the step
        double landed;   // the ground flag after it
        double yspeed_after;
        bool landing; // what the step says
    };
    const Case cases[] = {
        {"standing still on the floor", test::kFloorY, 1, 0, 1, 0, false},
        {"landing on the floor", test::kFloorY - 2, 0, 3, 1, 0, true},
        {"rising off the floor", test::kFloorY, 0, -2, 0, -1.8, false},
        {"falling at 4 in the air", 40, 0, 4, 0, 4.2, false},
        {"falling faster in the air", 40, 0, 4.2, 0, 4.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(test::kFlat);
        auto* walker = make<oBulkmite>(80, c.y);
        walker->onGround = c.onGround;
        walker->yspeed = c.yspeed;
        EXPECT_EQ(walker->fall_and_land(walker->grav), c.landing);
        EXPECT_EQ(walker->onGround, c.landed);
        EXPECT_DOUBLE_EQ(walker->yspeed, c.yspeed_after);
    }
}

// The ledge probe 8 px ahead: on a floor that runs to both sides of the room, the point past a
// side counts as a ledge unless the kind walks on there (the tentacle man).
TEST_F(WalkingFall, PastASideOfTheRoomIsALedgeOnlyForTheKindsThatTurnThere) {
    struct Case {
        const char* what;
        float x;
        double dirx;
        bool room_sides;
        bool ledge;
    };
    const Case cases[] = {
        {"mid floor", 240, 1, true, false},
        {"at the left side", 4, -1, true, true},
        {"at the right side", 476, 1, true, true},
        {"at the left side, walking on", 4, -1, false, false},
        {"at the right side, walking on", 476, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(test::kFlat);
        auto* walker = make<oBulkmite>(c.x, test::kFloorY);
        walker->dirx = c.dirx;
        EXPECT_EQ(walker->ledge_ahead(c.room_sides), c.ledge);
    }
}

// The move by the speeds: by whole pixels, rounded, along the axes the kind asks for, exactly
// along the others.
TEST_F(WalkingFall, AWalkerMovesByItsSpeedsRoundedAlongTheAxesItAsksFor) {
    struct Case {
        Whole whole;
        float dx, dy;
    };
    for (const Case c : {Case{Whole::both, 1, 1}, Case{Whole::x_only, 1, 1.4f},
                         Case{Whole::y_only, 0.6f, 1}, Case{Whole::none, 0.6f, 1.4f}}) {
        SCOPED_TRACE(static_cast<int>(c.whole));
        level(test::kFlat);
        auto* walker = make<oBulkmite>(80, 40);
        walker->xspeed = 0.6;
        walker->yspeed = 1.4;
        walker->move_by_speeds(c.whole);
        EXPECT_FLOAT_EQ(walker->x, 80 + c.dx);
        EXPECT_FLOAT_EQ(walker->y, 40 + c.dy);
    }
}

} // namespace
} // namespace kv
