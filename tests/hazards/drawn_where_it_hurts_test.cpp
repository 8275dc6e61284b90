// The traps are drawn where they hurt and where the hero stands on them: the rising spike traps
// over their whole box, the cymbals of both cymbal traps across theirs, Kragg over his and his
// tail down the strip its strike hurts.
#include "hazard_fixture.h"

#include <algorithm>
#include <cmath>

#include "bosses/kragg/kragg.h"
#include "engine/drawing/draw.h"
#include "hazards/smashing_traps.h"
#include "hazards/spike_traps.h"
#include "ids/sprites.h"
#include "rides/cymbal_trap.h"

namespace kv::test {
namespace {

constexpr int kNear = 3; // a box pixel this near a drawn one counts as covered

struct Rect {
    int x0, y0, x1, y1; // room pixels, inclusive
};

// What share of `box` lies near the drawn pixels of `self`, and what share of those lies in the
// box grown by kNear, with `self` drawn alone into a frame round the box.
struct Cover {
    double covered = 0, inside = 0;
};
Cover cover(Instance& self, Rect box) {
    const int margin = 200;
    const int vx = box.x0 - margin, vy = box.y0 - margin;
    const int w = box.x1 - box.x0 + 1 + 2 * margin, h = box.y1 - box.y0 + 1 + 2 * margin;
    draw_frame_begin(vx, vy, w, h);
    self.draw();
    draw_frame_end();
    const Image& frame = application_surface_image();
    auto drawn = [&](int x, int y) {
        const Rgba c = frame.at(x - vx, y - vy);
        return c.r || c.g || c.b; // the frame is cleared to black
    };
    int near = 0, all = 0, in = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            bool hit = false;
            for (int dy = -kNear; dy <= kNear && !hit; ++dy)
                for (int dx = -kNear; dx <= kNear && !hit; ++dx)
                    hit = drawn(x + dx, y + dy);
            near += hit;
        }
    for (int y = vy; y < vy + h; ++y)
        for (int x = vx; x < vx + w; ++x) {
            if (!drawn(x, y)) continue;
            ++all;
            in += x >= box.x0 - kNear && x <= box.x1 + kNear && y >= box.y0 - kNear &&
                  y <= box.y1 + kNear;
        }
    const double area = static_cast<double>(box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    return {near / area, static_cast<double>(in) / std::max(1, all)};
}

Rect box_of(const Instance& i) {
    return {i.bbox_left(), i.bbox_top(), i.bbox_right(), i.bbox_bottom()};
}

class DrawnWhereItHurts : public HazardTest {};

TEST_F(DrawnWhereItHurts, TheRisingSpikeTrapsFillTheirBoxFromTheGroundUp) {
    level(open_room(), 60, 207);
    for (Instance* trap : {static_cast<Instance*>(&make<oSpiketVerSmall>(200, 207)),
                           static_cast<Instance*>(&make<oSpiketVerBig>(300, 207))}) {
        SCOPED_TRACE(trap->object_index);
        const Cover c = cover(*trap, box_of(*trap));
        EXPECT_GT(c.covered, 0.9) << c.inside;
        EXPECT_GT(c.inside, 0.9) << c.covered;
    }
}

TEST_F(DrawnWhereItHurts, TheCymbalsLieAcrossTheBoxOfEitherCymbalTrap) {
    // At rest the lower cymbal lies on the box; the upper one is held high above it, where the
    // trap's animation raises it, so a little under half the picture lies outside the box.
    level(open_room(), 60, 207);
    for (Instance* trap : {static_cast<Instance*>(&make<oCymbalTrap>(240, 150)),
                           static_cast<Instance*>(&make<oCymbalVimbo>(400, 207))}) {
        SCOPED_TRACE(trap->object_index);
        const Cover c = cover(*trap, box_of(*trap));
        EXPECT_GT(c.covered, 0.6) << c.inside;
        EXPECT_GT(c.inside, 0.55) << c.covered;
    }
}

TEST_F(DrawnWhereItHurts, KraggStandsOnTheFloorOverHisBoxInHisFirstPose) {
    // His claws and body fill the box; his tail curls up over his back well above it.
    level(open_room(), 60, 207);
    auto& kragg = make<oKragg>(300, 207);
    const Cover c = cover(kragg, box_of(kragg));
    EXPECT_GT(c.covered, 0.75) << c.inside;
    EXPECT_GT(c.inside, 0.45) << c.covered;
}

TEST_F(DrawnWhereItHurts, KraggsTailStrikesDownTheStripThatHurts) {
    // While the strike lasts (frames 22 to 26) the strip from x - 8 to x + 8 hurts 240 pixels
    // down from the tail's origin at the room's top.
    level(open_room(), 60, 207);
    auto& tail = make<oKraggTail>(240, 0);
    for (int frame = 22; frame <= 25; ++frame) {
        SCOPED_TRACE(frame);
        tail.image_index = static_cast<float>(frame);
        const Cover c = cover(tail, {232, 0, 248, 240});
        EXPECT_GT(c.covered, 0.85) << c.inside;
        EXPECT_GT(c.inside, 0.5) << c.covered;
    }
}

} // namespace
} // namespace kv::test
