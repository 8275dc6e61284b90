// The picture world's pens and eraser, and the hopping rock plum.
#include <algorithm>

#include "common/zone_edges.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"
#include "ride_fixture.h"
#include "rides/pens.h"
#include "rides/rock_plum.h"

namespace kv::test {
namespace {

using PictureRides = RideTest;

TEST_F(PictureRides, PensBobOutOfStepTurningAboutFortyOnePixelsFromTheirStart) {
    level(kOpen, {{560, 207}},
          {ride("oPen_down", 100, 100, {{"ydiff", -24}}), ride("oPen_up", 300, 100)});
    oPen_down& down = *first<oPen_down>();
    oPen_up& up = *first<oPen_up>();
    EXPECT_EQ(down.y, 76);
    EXPECT_EQ(down.ystart, 100);
    // Both extremes start at 0, so a pen that swung to one side alone would leave the other at 0
    // and fail its check.
    double low = 0, high = 0;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        low = std::min(low, static_cast<double>(up.y - up.ystart));
        high = std::max(high, static_cast<double>(up.y - up.ystart));
    }
    EXPECT_NEAR(low, -41.5, 0.6);
    EXPECT_NEAR(high, 41.5, 0.6);
}

TEST_F(PictureRides, AHeroJumpingIntoAPensUndersideIsPutBelowItByItsOwnHeight) {
    // The standing mask (64 high) and the small one: either way the feet go to 2 + the hero's
    // height below the band, which puts the head just under it.
    for (int mask : {52, 54}) {
        for (const char* kind : {"oPen_down", "oPen_up"}) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(mask));
            fresh();
            level(kOpen, {{560, 207}}, {ride(kind, 200, 40)});
            // One kind is placed per round after fresh(), so whichever first finds is the pen
            // under test, and the base reference lets both kinds share the code below.
            Instance& pen =
                *instance_find(first<oPen_down>() ? first<oPen_down>()->id : first<oPen_up>()->id);
            oPlayer& h = *hero();
            h.mask_index = mask;
            // The band is measured differently for each kind: from the bottom of the box for
            // oPen_down, from the origin for oPen_up.
            const double band_bottom =
                kind == std::string("oPen_down") ? pen.bbox_bottom() + 90 : pen.y + 128;
            h.x = 200;
            // The difference h.y - h.bbox_top() is the distance from head to origin under the mask
            // just set, so the head lands 4 above the band's bottom with either mask.
            h.y =
                static_cast<float>(band_bottom - 4 + (h.y - h.bbox_top())); // head inside the band
            h.yspeed = 0;
            // Stepping the pen alone keeps the hero's own step out of it; that step sets his mask
            // and would undo the one chosen above.
            pen.step();
            EXPECT_EQ(h.bbox_top(), band_bottom + 3);
        }
    }
}

TEST_F(PictureRides, ThePenCarriesItsRiderAndItsNibHurtsUnlessInvincible) {
    level(kOpen, {{560, 207}}, {ride("oPen_down", 200, 100)});
    oPen_down& pen = *first<oPen_down>();
    steps(1);
    stand_on(pen, 200);
    steps(1);
    ASSERT_TRUE(flag(hero()->onGround));
    steps(5);
    EXPECT_EQ(hero()->y, pen.y);
    const float ridden = pen.y;
    EXPECT_LT(ridden, 100); // carried up with it
    // The same contact with the nib is made twice: with inviTimer at 0 the pen sets hurt to 1,
    // with 30 it leaves hurt at 0.
    for (double invincible : {0.0, 30.0}) {
        fresh();
        level(kOpen, {{560, 207}}, {ride("oPen_down", 200, 40)});
        oPen_down& p = *first<oPen_down>();
        steps(1); // the hero takes its mask
        hero()->inviTimer = invincible;
        hero()->x = 200;
        hero()->y = p.y + 140; // the nib reaches y + 125 to y + 147
        p.step();
        EXPECT_EQ(hero()->hurt, invincible > 0 ? 0 : 1) << invincible;
    }
}

TEST_F(PictureRides, TheBouncyPenAndTheEraserThrowTheHeroUp) {
    level(kOpen, {{560, 207}}, {ride("oPenbouncy", 200, 180), ride("oEraser", 400, 190)});
    oPenbouncy& pen = *first<oPenbouncy>();
    oEraser& eraser = *first<oEraser>();
    steps(1);
    stand_on(pen, 200);
    // The pen is stepped by hand below, so the state the hero would bring from his own step is set
    // here. A heli of 1 makes its clearing by the bounce visible.
    hero()->onGround = 1;
    hero()->heli = 1;
    pen.step();
    EXPECT_EQ(hero()->yspeed, -7);
    EXPECT_EQ(hero()->heli, 0);
    EXPECT_EQ(hero()->sprite_index, spr_player_jump_run);
    EXPECT_EQ(pen.off, 4);
    auto drawn = drawing(pen, "draw_sprite");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].args[3], 184); // pressed 4 down, rising back a pixel a step
    // With the hero moved away the next step cannot throw him again, so off falls from 4 to 3
    // instead of being set anew.
    hero()->x = 560;
    hero()->y = 207;
    pen.step();
    EXPECT_EQ(pen.off, 3);

    while (eraser.image_speed != 0)
        steps(1); // the squash it plays once after creation
    stand_on(eraser, 400);
    hero()->onGround = 1;
    eraser.step();
    EXPECT_EQ(hero()->yspeed, -7);
    EXPECT_EQ(eraser.image_index, 1);
    int crumbs = 0;
    // Each comparison adds 0 or 1, so only particles lying exactly on the eraser's origin at (400,
    // 190) are counted.
    for (oFlyPart* c : with<oFlyPart>())
        crumbs += c->x == 400 && c->y == 190;
    EXPECT_EQ(crumbs, 10);
    hero()->x = 560;
    hero()->y = 207;
    // The hero is out of reach by now, so the squash runs out once and must end on frame 0 within
    // 60 steps.
    EXPECT_GT(step_until(
                  w(), [&] { return eraser.image_speed == 0; }, 60),
              0);
    EXPECT_EQ(eraser.image_index, 0);
}

// The bouncy pen's tip, from 2 pixels left of it to 2 right, 107 to 126 below it: the hero's box
// just inside each edge is hurt, a pixel further out it is not.
TEST_F(PictureRides, TheBouncyPensTipHurtsOnlyWithinItsEdges) {
    // With the pen's origin at (200, 60) the hurting zone spans x 198 to 202 and y 167 to 186.
    level(kOpen, {{560, 207}}, {ride("oPenbouncy", 200, 60)});
    oPenbouncy& pen = *first<oPenbouncy>();
    steps(1);
    hero()->onGround = 0;
    expect_zone_edges(*hero(), HurtRect{198, 60 + 107, 202, 60 + 126}, [&] { pen.step(); });
}

TEST_F(PictureRides, ARockPlumTakesSpeedFromSlopesAndFrictionFromFlatGroundAndIce) {
    // The plum's origin in row 8: the slope two rows below, the ground three rows below.
    struct Case {
        char tile;
        double before, after;
    };
    // Slopes add a fixed amount, 1 on the steep tiles and 0.75 on the gentle ones, with the sign
    // of the downhill side. Flat ground and ice take 0.25 towards zero: 1.75 becomes 1.5 and -1
    // becomes -0.75, while 0.1 stops at 0 instead of turning to -0.15.
    for (const Case& c : std::vector<Case>{{'/', 0, -1},
                                           {'\\', 0, 1},
                                           {'r', 0, -0.75},
                                           {'R', 0, -0.75},
                                           {'F', 0, 0.75},
                                           {'f', 0, 0.75},
                                           {'#', 1.75, 1.5},
                                           {'}', 1, 0.75},
                                           {'d', -1, -0.75},
                                           {'#', 0.1, 0}}) {
        SCOPED_TRACE(std::string(1, c.tile) + " " + std::to_string(c.before));
        fresh();
        std::vector<std::string> rows = kOpen;
        // Cells are 16 pixels, so x 200 is in column 12 and y 136 in row 8. Row 10 holds the tile
        // under test and row 11 the solid ground beneath it, and every case ends in a bounce at
        // -4.
        rows[10][12] = c.tile;
        rows[11][12] = '#';
        level(rows, {{560, 207}}, {ride("oRockplum", 200, 136, {{"xspeed", c.before}})});
        oRockplum& plum = *first<oRockplum>();
        plum.step();
        EXPECT_NEAR(plum.xspeed, c.after, 1e-9);
        EXPECT_EQ(plum.yspeed, -4);
    }
}

// Each landing takes 0.25 from the speed, so 1.75 lasts exactly 1.75 / 0.25 = 7 landings.
TEST_F(PictureRides, ARockPlumOnFlatGroundStopsSidewaysAfterSevenLandingsAndTurnsAtWalls) {
    level(kOpen, {{560, 207}}, {ride("oRockplum", 200, 150, {{"xspeed", 1.75}})});
    oRockplum& plum = *first<oRockplum>();
    int landings = 0;
    for (int i = 0; i < 600 && plum.xspeed != 0; ++i) {
        const double before = plum.yspeed;
        steps(1);
        // A landing shows as yspeed becoming -4 from another value; comparing with the step before
        // keeps one bounce from counting twice. The loop ends in the step that brings xspeed to 0,
        // so the seventh landing is still counted.
        landings += plum.yspeed == -4 && before != -4;
    }
    EXPECT_EQ(plum.xspeed, 0);
    EXPECT_EQ(landings, 7);

    fresh();
    std::vector<std::string> rows = kOpen;
    for (int r = 0; r < 13; ++r)
        rows[static_cast<size_t>(r)][20] = '#';
    level(rows, {{560, 207}}, {ride("oRockplum", 300, 150, {{"xspeed", 1}})});
    oRockplum& walled = *first<oRockplum>();
    // The plum starts at x 300 and moves 1 a step towards the wall at x 320, so 100 steps are
    // ample for the turn.
    EXPECT_GT(step_until(
                  w(), [&] { return walled.xspeed < 0; }, 100),
              0);
    EXPECT_LT(walled.x + 16, 320 + 2);
}

TEST_F(PictureRides, ARockPlumFallingFromAboveTheRoomFindsNoGroundUntilItIsInTheMap) {
    // Row 1 is solid under x 32: a lookup from the cell above the room would land on it.
    std::vector<std::string> rows = kOpen;
    rows[1][2] = '#';
    level(rows, {{560, 207}}, {ride("oRockplum", 40, 300)});
    // At y -32 the origin is in row -2, and the ground lookup three rows down would reach row 1,
    // which is solid in column 2.
    oRockplum& plum = *instance_create_layer<oRockplum>(32, -32, "Instances");
    plum.step();
    EXPECT_GT(plum.yspeed, 0); // still falling
}

TEST_F(PictureRides, ARockPlumSendsAFreshFistBackAndShattersIntoFivePieces) {
    level(kOpen, {{560, 207}}, {ride("oRockplum", 200, 150)});
    oRockplum& plum = *first<oRockplum>();
    oFist& fist = *instance_create_layer<oFist>(200, 170, "Instances");
    // A running alarm is set so that its cancelling, which leaves -1, can be seen.
    fist.alarm[0] = 5;
    plum.begin_step();
    EXPECT_EQ(fist.returning, 1);
    EXPECT_EQ(fist.used, 1);
    EXPECT_EQ(fist.alarm[0], -1);
    instance_destroy(fist.id);

    // The id and position are copied first because shatter destroys the plum and the reference
    // must not be read afterwards.
    const int id = plum.id;
    const float x = plum.x, y = plum.y;
    plum.shatter();
    EXPECT_EQ(instance_find<oRockplum>(id), nullptr);
    std::vector<std::pair<double, double>> pieces;
    for (oFlyPart* p : with<oFlyPart>()) {
        EXPECT_EQ(p->x, x - 35);
        EXPECT_EQ(p->y, y - 27);
        EXPECT_EQ(p->sprite_index, spr_boulder_parts);
        pieces.push_back({p->image_index, p->hspeed});
    }
    // The order in which the pieces are visited is no part of the check, so they are sorted by
    // frame; each frame from 0 to 4 must then appear once with its own sideways speed.
    std::sort(pieces.begin(), pieces.end());
    const std::vector<std::pair<double, double>> want = {
        {0, -0.6}, {1, -0.4}, {2, -0.1}, {3, 0.3}, {4, -0.4}};
    ASSERT_EQ(pieces.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(pieces[i].first, want[i].first);
        EXPECT_NEAR(pieces[i].second, want[i].second, 1e-6);
    }
}

} // namespace
} // namespace kv::test
