// The traps are drawn where they hurt and where the hero stands on them: the rising spike traps
// over their whole box, the cymbals of both cymbal traps across theirs, Kragg over his and his
// tail down the strip its strike hurts.
#include "hazard_fixture.h"

#include "bosses/kragg/kragg.h"
#include "common/drawn_cover.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "hazards/smashing_traps.h"
#include "hazards/spike_traps.h"
#include "ids/sprites.h"
#include "rides/cymbal_trap.h"

namespace kv::test {
namespace {

constexpr int kNear = 3; // a box pixel this near a drawn one counts as covered

// How `self`, drawn alone into a frame cleared to black round `box`, lies over the box.
Cover cover_of(Instance& self, Box box) {
    const int margin = 200;
    const int vx = box.l - margin, vy = box.t - margin;
    draw_frame_begin(vx, vy, box.r - box.l + 1 + 2 * margin, box.b - box.t + 1 + 2 * margin);
    self.draw();
    draw_frame_end();
    return cover(application_surface_image(), vx, vy, box, not_black, kNear);
}

Box box_of(const Instance& i) {
    return {i.bbox_left(), i.bbox_top(), i.bbox_right(), i.bbox_bottom()};
}

template <class T> Instance* made(float x, float y) {
    return instance_create_layer<T>(x, y, "Instances");
}

// A trap made at (x, y), and the shares of its box and its picture that must be met.
struct TrapCase {
    Instance* (*what)(float x, float y);
    float x, y;
    double covered, inside;
};

const TrapCase kTraps[] = {
    // The rising spike traps fill their box from the ground up.
    {made<oSpiketVerSmall>, 200, 207, 0.9, 0.9},
    {made<oSpiketVerBig>, 300, 207, 0.9, 0.9},
    // At rest the lower cymbal lies on the box; the upper one is held high above it, where the
    // trap's animation raises it, so a little under half the picture lies outside the box.
    {made<oCymbalTrap>, 240, 150, 0.6, 0.55},
    {made<oCymbalVimbo>, 400, 207, 0.6, 0.55},
    // Kragg stands on the floor in his first pose: his claws and body fill the box; his tail
    // curls up over his back well above it.
    {made<oKragg>, 300, 207, 0.75, 0.45},
};

class DrawnWhereItHurts : public HazardTest {};

TEST_F(DrawnWhereItHurts, EachTrapIsDrawnOverItsBoxAsItIsMade) {
    for (const TrapCase& t : kTraps) {
        fresh();
        level(open_room(), 60, 207);
        Instance& trap = *t.what(t.x, t.y);
        SCOPED_TRACE(KindRegistry::get().find(trap.object_index)->name);
        const Cover c = cover_of(trap, box_of(trap));
        EXPECT_GT(c.covered, t.covered) << c.inside;
        EXPECT_GT(c.inside, t.inside) << c.covered;
    }
}

TEST_F(DrawnWhereItHurts, KraggsTailStrikesDownTheStripThatHurts) {
    // Through frames 22 to 25 of the strike the strip from x - 8 to x + 8 hurts 240 pixels
    // down from the tail's origin at the room's top.
    level(open_room(), 60, 207);
    auto& tail = make<oKraggTail>(240, 0);
    for (int frame = 22; frame <= 25; ++frame) {
        SCOPED_TRACE(frame);
        tail.image_index = static_cast<float>(frame);
        const Cover c = cover_of(tail, {232, 0, 248, 240});
        EXPECT_GT(c.covered, 0.85) << c.inside;
        EXPECT_GT(c.inside, 0.5) << c.covered;
    }
}

} // namespace
} // namespace kv::test
