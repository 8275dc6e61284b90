// The rooms of level 20, the toy world's first, as their files lay them out: the piece that
// waits in Toys1_1's ditch and lifts the hero up the cliff, the toy car that carries him over
// the pit, the pricklies running their squares over the plateau and the climb of six pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/maths.h"
#include "hazards/prickly_paths.h"
#include "hero/player.h"
#include "platforms/moving_platforms.h"
#include "platforms/toy_car.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

constexpr float kCell = 16;
// Toys1_1's rows are laid out with eight rows of sky above the design's row 0.
constexpr float row_top(int row) {
    return (row + 8) * kCell;
}

class ToysLevel20 : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    // The hero standing still at x with his feet on the platform's top (y + 1).
    void stand_on(const Instance& p, float x) {
        hero().x = x;
        hero().y = p.y;
        hero().xspeed = hero().yspeed = 0;
        steps(1);
    }
    // The hero put on the floor at x, the camera given time to follow him there.
    void go_to(float x, float floor) {
        hero().x = x;
        hero().y = floor - 1;
        hero().xspeed = hero().yspeed = 0;
        steps(60);
    }
    template <class T> T* placed_at(float x, float y) {
        for (T* t : with<T>())
            if (t->xstart == x && t->ystart == y) return t;
        return nullptr;
    }
};

// The piece in the ditch stays until the hero stands on it, then lifts him to the cliff top, too
// high to jump, level enough to walk onto, and turns back down to the ditch.
TEST_F(ToysLevel20, TheDitchPieceWaitsThenLiftsTheHeroToTheCliff) {
    enter_room("Toys1_1");
    oPuzzlepiece* p = placed_at<oPuzzlepiece>(32 * kCell, row_top(21) - 1);
    ASSERT_NE(p, nullptr);
    steps(60);
    EXPECT_FLOAT_EQ(p->y, p->ystart) << "it moved before the hero stood on it";
    stand_on(*p, p->x + 16);
    double highest = p->y, hero_there = hero().y;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        if (p->y < highest) {
            highest = p->y;
            hero_there = hero().y;
        }
    }
    const float cliff = row_top(11);
    EXPECT_GE(highest + 1, cliff - kCell) << "it rises too far above the cliff top";
    EXPECT_LE(highest + 1, cliff) << "it stops below the cliff top";
    EXPECT_GT(p->ystart + 1 - cliff, 9 * kCell) << "the cliff can be jumped or grabbed";
    EXPECT_NEAR(hero_there, highest, 4) << "the hero was not carried";
    double lowest = p->y;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        lowest = std::max<double>(lowest, p->y);
    }
    EXPECT_NEAR(lowest, p->ystart, 3) << "it does not come back to the ditch";
}

// The car waits, drives right once stood on and stops with the hero over the pit's far side.
TEST_F(ToysLevel20, TheCarCarriesTheHeroOverThePit) {
    enter_room("Toys1_1");
    oToycar* car = placed_at<oToycar>(84 * kCell, row_top(17) - 25);
    ASSERT_NE(car, nullptr);
    go_to(80 * kCell, row_top(17));
    EXPECT_FLOAT_EQ(car->x, car->xstart) << "it drove off before the hero stood on it";
    stand_on(*car, car->x);
    steps(250);
    EXPECT_DOUBLE_EQ(car->movespeed, 0) << "it did not stop";
    const float far_side = 114 * kCell;
    EXPECT_GT(car->bbox_right(), far_side) << "it stops short of the far side";
    EXPECT_LT(car->bbox_left(), far_side) << "it stops past the far side";
    EXPECT_NEAR(hero().x, car->x, 24) << "the hero was not carried";
}

// Each prickly runs its square clockwise between its frame's markers: high above the hero's
// head for part of its round (the moment to pass under it), at his height for the rest, never
// in the ground and never out of its frame.
TEST_F(ToysLevel20, ThePrickliesRunTheirSquaresOverThePlateau) {
    enter_room("Toys1_1");
    go_to(135 * kCell, row_top(17));
    std::vector<oPrickly*> pricklies;
    for (oPrickly* p : with<oPrickly>())
        pricklies.push_back(p);
    ASSERT_EQ(pricklies.size(), 2u);
    std::sort(pricklies.begin(), pricklies.end(),
              [](oPrickly* a, oPrickly* b) { return a->xstart < b->xstart; });
    struct Range {
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        int high_steps = 0;
    };
    std::vector<Range> seen(2);
    const float head = row_top(17) - 64;
    for (int i = 0; i < 440; ++i) {
        steps(1);
        for (size_t k = 0; k < 2; ++k) {
            const oPrickly& p = *pricklies[k];
            Range& r = seen[k];
            r.left = std::min<double>(r.left, p.bbox_left());
            r.right = std::max<double>(r.right, p.bbox_right());
            r.top = std::min<double>(r.top, p.bbox_top());
            r.bottom = std::max<double>(r.bottom, p.bbox_bottom());
            if (p.bbox_bottom() < head) ++r.high_steps;
        }
    }
    const float frames[2][2] = {{140 * kCell, 147 * kCell}, {153 * kCell, 160 * kCell}};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(testing::Message() << "prickly " << k);
        EXPECT_GE(seen[k].left, frames[k][0] - 12);
        EXPECT_LE(seen[k].right, frames[k][1] + 12);
        EXPECT_LT(seen[k].bottom, row_top(17)) << "it runs into the ground";
        EXPECT_GT(seen[k].bottom, head) << "it never comes down to the hero's height";
        EXPECT_GT(seen[k].high_steps, 100) << "too short a while over the hero's head to pass";
        EXPECT_LT(seen[k].high_steps, 300) << "it hardly ever comes down";
    }
}

// The six pieces of the chamber each shuttle up and down by five cells, each turning higher
// than the one before by three cells, so that each can be reached from the last; the first is
// reached from the floor.
TEST_F(ToysLevel20, TheClimbsPiecesStepUpTheChamber) {
    enter_room("Toys1_1");
    go_to(172 * kCell + 8, row_top(24));
    std::vector<oPuzzlepiece*> climb;
    for (int k = 0; k < 6; ++k) {
        oPuzzlepiece* p = nullptr;
        for (oPuzzlepiece* q : with<oPuzzlepiece>())
            if (q->xstart == (174 + 3 * k) * kCell) p = q;
        ASSERT_NE(p, nullptr) << k;
        climb.push_back(p);
    }
    std::vector<double> top(6, 1e9), bottom(6, -1e9);
    for (int i = 0; i < 200; ++i) {
        steps(1);
        for (int k = 0; k < 6; ++k) {
            top[k] = std::min<double>(top[k], climb[k]->y);
            bottom[k] = std::max<double>(bottom[k], climb[k]->y);
        }
    }
    EXPECT_LE(row_top(24) - (bottom[0] + 1), 3 * kCell)
        << "the first piece is out of reach from the floor";
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(testing::Message() << "piece " << k);
        EXPECT_NEAR(bottom[k] - top[k], 5 * kCell, 4);
        if (k > 0) {
            EXPECT_NEAR(top[k - 1] - top[k], 3 * kCell, 4);
        }
    }
    EXPECT_LE(top[5] + 1, row_top(3)) << "the last piece never rises to the exit ledge";
}

} // namespace
} // namespace kv
