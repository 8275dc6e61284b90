// Grabbing ledges: the tile ledges of ledgeplayer and the ledge objects beside blocks.
#include "hero/hero_collision.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

struct Cell {
    int col, row;
    char tile;
};

std::vector<std::string> ledge_room(const std::vector<Cell>& cells) {
    std::vector<std::string> rows(9, "......");
    for (const auto& c : cells)
        rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)] = c.tile;
    return rows;
}

// The hero at x 40, y 100: its cell column starts at 32 and cy is 112, so at full size the
// candidate is column 3 (x 48) at row 4 (y 64), and its own column 2 must be clear over rows
// 3 to 7. In the small form the candidate row is 5 (y 80) and the own column rows 4 and 6.
TEST_F(TerrainTest, LedgeplayerGrabsTileLedgesAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        float x = 40, y = 100;
        double dirx = 1, tiny = 1, onGround = 0, prevx = 0, prevy = 0;
        bool grab = false;
        float end_x = 0, end_y = 0;
        double end_prevx = 0;
    };
    const std::vector<Case> cases = {
        {"plain ledge", {{3, 4, '#'}}, 40, 100, 1, 1, 0, 0, 0, true, 40, 112, 48},
        {"facing away", {{3, 4, '#'}}, 40, 100, -1, 1, 0, 0, 0, false},
        {"on the ground", {{3, 4, '#'}}, 40, 100, 1, 1, 1, 0, 0, false},
        {"the ledge let go of", {{3, 4, '#'}}, 40, 100, 1, 1, 0, 48, 64, false},
        {"bouncy ledge", {{3, 4, 'B'}}, 40, 100, 1, 1, 0, 0, 0, true, 40, 112, 48},
        {"bouncy platform ledge", {{3, 4, 'b'}}, 40, 100, 1, 1, 0, 0, 0, true, 40, 112, 48},
        {"ice ledge", {{3, 4, 'I'}}, 40, 100, 1, 1, 0, 0, 0, true, 40, 112, 48},
        {"ice platform ledge", {{3, 4, 'i'}}, 40, 100, 1, 1, 0, 0, 0, true, 40, 112, 48},
        {"slope ledge", {{3, 4, '/'}}, 40, 100, 1, 1, 0, 0, 0, true, 40, 112, 48},
        {"water is no ledge", {{3, 4, '~'}}, 40, 100, 1, 1, 0, 0, 0, false},
        {"water in the own column", {{3, 4, '#'}, {2, 5, '~'}}, 40, 100, 1, 1, 0, 0, 0, false},
        {"tile 23 in the own column", {{3, 4, '#'}, {2, 7, 'x'}}, 40, 100, 1, 1, 0, 0, 0, false},
        {"spikes count as clear",
         {{3, 4, '#'}, {2, 6, '^'}},
         40,
         100,
         1,
         1,
         0,
         0,
         0,
         true,
         40,
         112,
         48},
        {"terrain above the ledge", {{3, 4, '#'}, {3, 3, '#'}}, 40, 100, 1, 1, 0, 0, 0, false},
        {"slope above a plain ledge", {{3, 4, '#'}, {3, 3, '/'}}, 40, 100, 1, 1, 0, 0, 0, false},
        // The end of a platform the hero's own column holds: it hangs one column back.
        {"platform ledge", {{3, 4, '#'}, {2, 4, '='}}, 40, 100, 1, 1, 0, 0, 0, true, 24, 112, 32},
        {"platform ledge under a slope",
         {{3, 4, '#'}, {2, 4, '='}, {3, 3, '/'}},
         40,
         100,
         1,
         1,
         0,
         0,
         0,
         true,
         24,
         112,
         32},
        {"platform ledge, back column filled",
         {{3, 4, '#'}, {2, 4, '='}, {1, 3, '#'}},
         40,
         100,
         1,
         1,
         0,
         0,
         0,
         false},
        {"platform ledge onto a platform",
         {{3, 4, '='}, {2, 4, '='}},
         40,
         100,
         1,
         1,
         0,
         0,
         0,
         true,
         24,
         112,
         32},
        {"platform ledge, back outside the map",
         {{1, 4, '#'}, {0, 4, '='}},
         8,
         100,
         1,
         1,
         0,
         0,
         0,
         false},
        // Small form: candidate row 5, hangs 16 higher.
        {"small plain ledge", {{3, 5, '#'}}, 40, 100, 1, 2, 0, 0, 0, true, 40, 96, 48},
        {"small platform ledge, back outside",
         {{1, 5, '#'}, {0, 5, '='}},
         8,
         100,
         1,
         2,
         0,
         0,
         0,
         true,
         -8,
         96,
         0},
        {"small platform ledge onto a platform",
         {{3, 5, '='}, {2, 5, '='}},
         40,
         100,
         1,
         2,
         0,
         0,
         0,
         false},
        // Too high in the room: cy 48 never grabs, cy 64 may.
        {"origin above 40", {{1, 0, '#'}}, 8, 39, 1, 1, 0, 0, 0, false},
        {"origin at 40", {{1, 1, '#'}}, 8, 40, 1, 1, 0, 0, 0, true, 8, 64, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(ledge_room(c.cells));
        oPlayer& p = hero(c.x, c.y);
        p.dirx = c.dirx;
        p.tiny = c.tiny;
        p.onGround = c.onGround;
        p.ledgexPrev = c.prevx;
        p.ledgeyPrev = c.prevy;
        p.xspeed = 3;
        p.yspeed = 2;
        p.running = 1;
        p.ring = 1;
        p.airTime = 30;
        ledgeplayer(p);
        EXPECT_EQ(p.ledge, c.grab ? 1 : 0);
        if (c.grab) {
            EXPECT_EQ(p.x, c.end_x);
            EXPECT_EQ(p.y, c.end_y);
            EXPECT_EQ(p.ledgexPrev, c.end_prevx);
            EXPECT_EQ(p.xspeed, 0);
            EXPECT_EQ(p.yspeed, 0);
            EXPECT_EQ(p.running, 0);
            EXPECT_EQ(p.ring, 0);
            EXPECT_EQ(p.airTime, c.tiny == 1 ? 0 : 30); // the small form keeps it
        } else {
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
            EXPECT_EQ(p.xspeed, 3);
        }
    }
}

TEST_F(TerrainTest, LedgeplayerExaminesEachCandidateOnceAndRemembersItOnTheGround) {
    start(ledge_room({{3, 4, '#'}}));
    oPlayer& p = hero(40, 100);
    p.ledgexPrev = 48;
    p.ledgeyPrev = 64;
    ledgeplayer(p); // the ledge let go of: refused, but examined
    EXPECT_EQ(p.ledge, 0);
    EXPECT_EQ(p.ledgex, 48);
    EXPECT_EQ(p.ledgey, 64);
    p.ledgexPrev = p.ledgeyPrev = 0; // as the hero's alarm 4 clears it
    ledgeplayer(p);
    EXPECT_EQ(p.ledge, 0); // the same candidate is not examined again
    p.dirx = -1;
    ledgeplayer(p);
    p.dirx = 1;
    ledgeplayer(p); // turning away and back gives a new look
    EXPECT_EQ(p.ledge, 1);

    oPlayer& q = hero(40, 100);
    q.onGround = 1;
    ledgeplayer(q);
    EXPECT_EQ(q.ledgex, 32);
    EXPECT_EQ(q.ledgey, 96);
}

TEST_F(TerrainTest, LedgeplayerLeavesAHangingHeroWhereItHangs) {
    // A ledge in front of a wall: after the grab the hero's cy is one row lower, so the next
    // look is at the wall cell under the ledge, with the ledge itself above it. That is no
    // ledge, and the look after it is not made at all.
    start(ledge_room({{3, 4, '#'}, {3, 5, '#'}, {3, 6, '#'}}));
    oPlayer& p = hero(40, 100);
    ledgeplayer(p);
    ASSERT_EQ(p.ledge, 1);
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        ledgeplayer(p);
        EXPECT_EQ(p.x, 40);
        EXPECT_EQ(p.y, 112);
        EXPECT_EQ(p.ledgex, 48);
        EXPECT_EQ(p.ledgey, 80);
        EXPECT_EQ(p.ledgexPrev, 48);
        EXPECT_EQ(p.ledgeyPrev, 64);
    }
}

TEST_F(TerrainTest, LedgeplayerEndsTheHoverOnlyWithTheSuperHelicopter) {
    start(ledge_room({{3, 4, '#'}}));
    oPlayer& p = hero(40, 100);
    p.heli = 1;
    ledgeplayer(p);
    EXPECT_EQ(p.ledge, 1);
    EXPECT_EQ(p.heli, 1);

    global.superheli = 1;
    oPlayer& q = hero(40, 100);
    q.heli = 1;
    ledgeplayer(q);
    EXPECT_EQ(q.heli, 0);
    EXPECT_EQ(q.sprite_index, spr_player_heli_stop);
}

// ---- the ledge object ----

TEST_F(TerrainTest, ALedgeFindsItsBlockAtRoomStart) {
    struct Case {
        const char* what;
        std::vector<float> blocks_x;
        double override_dir;
        double dir;
        float x;
    };
    const Case cases[] = {
        {"block on the right", {80}, 0, 1, 64},       {"block on the left", {48}, 0, -1, 80},
        {"blocks on both sides", {48, 80}, 0, 1, 64}, {"no block", {}, 0, 0, 64},
        {"override keeps dir", {80}, -1, -1, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        for (float bx : c.blocks_x)
            block<oBlockParent>(bx, 64);
        oLedge& l = block<oLedge>(64, 64);
        if (c.override_dir != 0) {
            l.override = 1;
            l.dir = c.override_dir;
        }
        l.room_start();
        EXPECT_EQ(l.dir, c.dir);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.image_xscale, c.dir == -1 && c.override_dir == 0 ? -1 : 1);
    }
}

TEST_F(TerrainTest, ALedgeCatchesAHeroFacingItInTheWindow) {
    // A ledge at (64, 64) with its block on the right; the hero at x 70 overlaps its cell.
    struct Case {
        const char* what;
        float dy;
        double dirx, onGround;
        bool caught;
    };
    const Case cases[] = {
        {"32 below", 32, 1, 0, true},      {"60 below", 60, 1, 0, true},
        {"31 below", 31, 1, 0, false},     {"61 below", 61, 1, 0, false},
        {"facing away", 40, -1, 0, false}, {"on the ground", 40, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        block<oBlockParent>(80, 64);
        oLedge& l = block<oLedge>(64, 64);
        l.room_start();
        oPlayer& p = hero(70, 64 + c.dy);
        p.dirx = c.dirx;
        p.onGround = c.onGround;
        p.yspeed = 3;
        l.step();
        EXPECT_EQ(p.ledge, c.caught ? 1 : 0);
        EXPECT_EQ(l.can, c.caught ? 2 : 0);
        if (c.caught) {
            EXPECT_EQ(p.x, 72);
            EXPECT_EQ(p.y, 112);
            EXPECT_EQ(p.yspeed, 0);
        }
    }
}

TEST_F(TerrainTest, ALedgeRefusesWhereABlockFillsTheHangingSpace) {
    start({"."});
    block<oBlockParent>(80, 64);
    block<oBlockParent>(64, 108); // under the hero's origin, within 16 below it
    oLedge& l = block<oLedge>(64, 64);
    l.room_start();
    oPlayer& p = hero(70, 100);
    l.step();
    EXPECT_EQ(p.ledge, 0);
    EXPECT_EQ(l.can, 0);
}

TEST_F(TerrainTest, ALedgeWaitsTwentyStepsAfterTheHeroLeftBeforeCatchingAgain) {
    start({"."});
    block<oBlockParent>(80, 64);
    oLedge& l = block<oLedge>(64, 64);
    l.room_start();
    oPlayer& p = hero(70, 100);
    l.step();
    ASSERT_EQ(l.can, 2);
    p.ledge = 0;
    l.step(); // still in the window: nothing
    EXPECT_EQ(p.ledge, 0);
    EXPECT_EQ(l.can, 2);
    p.y = 200;
    l.step();
    EXPECT_EQ(l.can, 1);
    EXPECT_EQ(l.alarm[0], 20);
    p.y = 100;
    l.step(); // back in the window, still waiting
    EXPECT_EQ(p.ledge, 0);
    l.alarm0();
    l.step();
    EXPECT_EQ(p.ledge, 1);
}

TEST_F(TerrainTest, ALedgeHangsTheHeroInTheMiddleOfItsCellOnEitherSide) {
    struct Case {
        double dir;
        float ledge_x;
        float xscale;
        double dirx;
    };
    const Case cases[] = {{-1, 320, -1, -1}, {1, 304, 1, 1}}; // both cells are 304..319
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        start({"."});
        oLedge& l = block<oLedge>(c.ledge_x, 64);
        l.override = 1;
        l.dir = c.dir;
        l.image_xscale = c.xscale;
        oPlayer& p = hero(310, 100);
        p.dirx = c.dirx;
        l.step();
        EXPECT_EQ(p.ledge, 1);
        EXPECT_EQ(p.x, 312);
    }
}

TEST_F(TerrainTest, ALedgeCatchesTheSmallHeroInAHalvedWindow) {
    start({"."});
    block<oBlockParent>(80, 64);
    oLedge& l = block<oLedge>(64, 64);
    l.room_start();
    oPlayer& p = hero(70, 64 + 30, test::spr_hero_small);
    p.tiny = 2;
    l.step();
    EXPECT_EQ(p.ledge, 1);
    EXPECT_EQ(p.y, 64 + 24);

    start({"."});
    block<oBlockParent>(80, 64);
    oLedge& m = block<oLedge>(64, 64);
    m.room_start();
    oPlayer& q = hero(70, 64 + 31, test::spr_hero_small);
    q.tiny = 2;
    m.step();
    EXPECT_EQ(q.ledge, 0);
}

} // namespace
} // namespace kv
