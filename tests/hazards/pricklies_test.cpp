// The hanging and swinging fruits, the pricklies on marker paths and the big swing.
#include "hazard_fixture.h"

#include "common/zone_edges.h"
#include "engine/core/maths.h"
#include "hazards/prickly_fruit.h"
#include "hazards/prickly_paths.h"
#include "ids/sounds.h"

namespace kv::test {
namespace {

class Pricklies : public HazardTest {};

TEST_F(Pricklies, ASwingingFruitWaitsOutOfViewThenSwingsThroughTheBottomWithASwish) {
    std::vector<std::string> g = open_room(120);
    level(g, 60, 207);
    for (double start : {80.0, -80.0}) {
        SCOPED_TRACE(start);
        auto& s = make<oPricklySwing>(1500, 40);
        s.t = start;
        steps(30);
        EXPECT_EQ(s.active, 0);
        EXPECT_NEAR(s.x, 1500 + 64 * dsin(start), 1e-3);
        EXPECT_NEAR(s.y, 40 + 64 * dcos(start), 1e-3);
        s.xstart = 200; // now near the view
        steps(1);
        ASSERT_EQ(s.active, 1);
        steps(56);
        EXPECT_NEAR(s.t, start > 0 ? 0.2 : -0.2, 1e-6);
        EXPECT_EQ(playing(snd_creak), 1) << "the swish as it passes the bottom";
        steps(1);
        EXPECT_EQ(s.t<0, start> 0);
        s.instance_destroy();
        steps(1);
    }
}

TEST_F(Pricklies, ASquarePricklyRunsItsMarkerRectangleClockwise) {
    std::vector<std::string> g = open_room();
    // Markers just past the corners of the rectangle x 97..174 by y 49..110.
    put(g, 11, 3, "!");
    put(g, 10, 7, "!");
    put(g, 5, 6, "!");
    put(g, 6, 2, "!");
    level(g, 500, 207);
    auto& p = make<oPrickly>(104, 56); // cell 6, 3
    p.dirx = 1, p.movespeed = 2, p.square = 1;
    std::vector<std::pair<double, double>> turns;
    double dx = p.dirx, dy = p.diry;
    for (int i = 0; i < 400 && turns.size() < 4; ++i) {
        steps(1);
        if (p.dirx != dx || p.diry != dy) turns.emplace_back(p.dirx, p.diry);
        dx = p.dirx, dy = p.diry;
    }
    EXPECT_EQ(turns, (std::vector<std::pair<double, double>>{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}));
}

TEST_F(Pricklies, APricklyReversesAtMarkersEachAxisOnItsOwn) {
    struct Case {
        double dirx, diry;
        std::string row; // markers along row 5 around the start
        double want_dirx, want_diry;
    };
    // A diagonal one meets the marker ahead on its horizontal axis only; a vertical one beside
    // markers is not turned; one whose own tile is a marker keeps dirx at 0.
    for (Case c : {Case{1, 1, "...!", -1, 1}, Case{0, 1, ".!.!", 0, 1}, Case{0, -1, "..!", 0, 0}}) {
        SCOPED_TRACE(c.row);
        fresh();
        std::vector<std::string> g = open_room();
        put(g, 4, 5, c.row);
        level(g, 500, 207);
        auto& p = make<oPrickly>(104, 88); // cell 6, 5
        p.dirx = c.dirx, p.diry = c.diry, p.movespeed = 2;
        steps(3);
        EXPECT_EQ(p.dirx, c.want_dirx);
        if (c.want_diry != 0) {
            EXPECT_EQ(p.diry, c.want_diry);
        }
    }
}

TEST_F(Pricklies, AStillPricklysPupilFollowsTheHeroAndKeepsItsLastDirection) {
    level(open_room(), 300, 207);
    auto& p = make<oPrickly>(100, 100);
    steps(1);
    const double toward = point_direction(109, 95, 300, 207 - 24);
    EXPECT_NEAR(p.dir, toward, 1e-6);
    EXPECT_EQ(p.x, 100);
    hero()->instance_destroy();
    steps(2);
    EXPECT_NEAR(p.dir, toward, 1e-6);
}

TEST_F(Pricklies, ThePunchedBigSwingTurnsAwayFromTheFistOncePerTurnWithOneSound) {
    for (double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        fresh();
        level(open_room(), 450, 207);
        auto& s = make<oPricklybigSwing>(200, 40);
        steps(1);
        EXPECT_EQ(s.y, 120) << "hanging 80 pixels below its anchor";
        s.on_fist(fist_at(static_cast<float>(200 + side), 120));
        EXPECT_EQ(s.dir, side < 0 ? 1 : -1);
        EXPECT_EQ(playing(snd_whoosh), 1);
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        // The first turn from the bottom at full speed takes 124 steps, each later one 123; the
        // sound plays as the ball passes below the anchor.
        std::vector<int> turns;
        for (int i = 1; i <= 400; ++i) {
            const double before = s.t;
            steps(1);
            if (std::abs(s.t - before) > 300) {
                turns.push_back(i);
                EXPECT_EQ(playing(snd_whoosh), 1);
            }
        }
        ASSERT_GE(turns.size(), 3u);
        EXPECT_EQ(turns[0], 124);
        EXPECT_EQ(turns[1] - turns[0], 123);
        EXPECT_EQ(turns[2] - turns[1], 123);
    }
}

// The big swing eases by the quarter of its turn it is in; an angle within the tolerance of a
// quarter's bound counts as on it, where no quarter eases it.
TEST_F(Pricklies, TheBigSwingsEaseLeavesAnAngleOnAQuartersBoundAlone) {
    struct Case {
        double dir, t, tp, after;
    };
    for (const Case& c :
         {Case{1, 180.000004, 2, 2}, Case{1, 90.000004, 2, 2}, Case{-1, -180.000004, -2, -2},
          Case{-1, -90.000004, -2, -2}, Case{1, 180.0001, 2, 2.1}, Case{-1, -180.0001, -2, -2.1}}) {
        SCOPED_TRACE(c.t);
        fresh();
        level(open_room(), 400, 207);
        auto& s = make<oPricklybigSwing>(200, 100);
        s.dir = c.dir;
        s.t = c.t;
        s.tp = c.tp;
        s.step();
        EXPECT_NEAR(s.tp, c.after, 1e-9);
    }
}

TEST_F(Pricklies, OnlyThreeCirclesOfTheChainHurt) {
    struct Case {
        float hx, hy;
        bool hurt;
    };
    // The anchor at (200, 40), the ball hanging at (200, 120); the hero's box is x - 7 to x + 5
    // and 64 high above its feet.
    for (Case c : {Case{200, 110, true}, Case{230, 71, false}, Case{214, 71, true}}) {
        SCOPED_TRACE(c.hx);
        fresh();
        level(open_room(), 450, 207);
        auto& s = make<oPricklybigSwing>(200, 40);
        s.mask_index = -1;
        s.sprite_index = -1; // leave the ball's own mask out
        steps(1);
        hero()->x = c.hx, hero()->y = c.hy;
        hero()->freeze = 0;
        steps(1);
        EXPECT_EQ(hero()->inviTimer > 0, c.hurt);
    }
}

// The chain held level to the right of its anchor at (200.5, 40.5): the links' circles of
// radius 8 at the anchor, 24 and 48 pixels along it. The hero's box just inside a circle's edge
// is hurt, a pixel further out it is not; beside the chain only the outer links' far sides are
// tried, as a box beside an inner one meets its neighbour.
TEST_F(Pricklies, TheChainsCirclesHurtOnlyWithinTheirEdges) {
    struct Case {
        double along;
        int sides;
    };
    for (Case c : {Case{0, kBelow | kAbove | kLeftOf}, Case{24, kBelow | kAbove},
                   Case{48, kBelow | kAbove | kRightOf}}) {
        SCOPED_TRACE(c.along);
        fresh();
        level(open_room(), 450, 207);
        auto& s = make<oPricklybigSwing>(200.5f, 40.5f);
        s.mask_index = -1;
        s.sprite_index = -1; // leave the ball's own mask out
        s.t = 90;            // level, still: its turning speed is 0
        steps(1);
        expect_zone_edges(
            *hero(), HurtCircle{200.5 + c.along, 40.5, 8}, [&] { s.step(); }, c.sides);
    }
}

} // namespace
} // namespace kv::test
