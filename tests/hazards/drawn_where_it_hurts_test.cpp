// The traps are drawn where they hurt and where the hero stands on them: the rising spike traps
// over their whole box, the cymbals of both cymbal traps across theirs, Kragg over his and his
// tail down the strip its strike hurts.
#include "hazard_fixture.h"

#include <cmath>

#include "bosses/kragg/kragg.h"
#include "common/drawn_instance.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "hazards/smashing_traps.h"
#include "hazards/spike_traps.h"
#include "ids/sprites.h"
#include "rides/cymbal_trap.h"

namespace kv::test {
namespace {

constexpr int kNear = 3; // a box pixel this near a drawn one counts as covered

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
        const Cover c = cover_of(trap, box_of(trap), kNear);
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
        const Cover c = cover_of(tail, {232, 0, 248, 240}, kNear);
        EXPECT_GT(c.covered, 0.85) << c.inside;
        EXPECT_GT(c.inside, 0.5) << c.covered;
    }
}

// The roller's body as its draw places it: the draw_sprite_ext of its pose's sprite, alone in a
// frame cleared to black round its box.
DrawnPixels body_of(oSpiketHor& trap) {
    draw_record_clear();
    draw_record_enable(true);
    trap.draw();
    draw_record_enable(false);
    std::vector<double> args;
    for (const DrawCall& d : draw_record())
        if (d.function == "draw_sprite_ext" && d.args[0] == trap.sprite_index) args = d.args;
    draw_record_clear();
    EXPECT_FALSE(args.empty()) << "the body is not drawn";
    if (args.empty()) args = {-1, 0, trap.x, trap.y, 1, 1};
    const Box box = box_of(trap);
    const int margin = 100, vx = box.l - margin, vy = box.t - margin;
    draw_frame_begin(vx, vy, box.r - box.l + 1 + 2 * margin, box.b - box.t + 1 + 2 * margin);
    draw_sprite_ext(static_cast<int>(args[0]), static_cast<int>(args[1]), args[2], args[3],
                    static_cast<float>(args[4]), static_cast<float>(args[5]), 0, c_white, 1);
    draw_frame_end();
    return DrawnPixels(application_surface_image(), vx, vy, not_black);
}

// An awake roller at (300, 190) facing `dirx`, in frame `frame` of pose `sprite`.
oSpiketHor& roller(int sprite, int frame, double dirx) {
    auto& trap = *instance_create_layer<oSpiketHor>(300, 190, "Instances");
    trap.sleep = 0;
    trap.dirx = dirx;
    trap.image_xscale = static_cast<float>(dirx);
    trap.sprite_index = sprite;
    trap.image_index = static_cast<float>(frame);
    return trap;
}

// Waking and rolling, the roller's body lies over its box, facing either way: the waking frames
// are drawn where the rolling ones stand, so the body does not jump as it starts to roll.
TEST_F(DrawnWhereItHurts, TheRollersBodyLiesOverItsBoxInEveryWakingAndRollingFrame) {
    level(open_room(), 60, 207);
    for (double dirx : {-1.0, 1.0})
        for (int sprite : {spr_spiket_hor_wakeup, spr_spiket_hor_move}) {
            const int frames = sprite_get_number(sprite);
            for (int f = 0; f < frames; ++f) {
                SCOPED_TRACE(testing::Message()
                             << (sprite == spr_spiket_hor_move ? "rolling" : "waking") << " frame "
                             << f << " facing " << dirx);
                oSpiketHor& trap = roller(sprite, f, dirx);
                const Box box = box_of(trap);
                const DrawnPixels body = body_of(trap);
                const Box e = body.extent();
                EXPECT_LE(e.l, box.l) << "drawn from " << e.l << " to " << e.r << " over the box "
                                      << box.l << " to " << box.r;
                EXPECT_GE(e.r, box.r) << "drawn from " << e.l << " to " << e.r << " over the box "
                                      << box.l << " to " << box.r;
                const Cover c = cover(body, box, kNear);
                EXPECT_GT(c.covered, 0.9) << "drawn from " << e.l << " to " << e.r;
                trap.instance_destroy();
            }
        }
}

// The rolling body is ringed with spikes: round a ring between the tips and the body's rim the
// picture is broken by the gaps between the spikes, in every frame.
TEST_F(DrawnWhereItHurts, TheRollersBodyIsRingedWithSpikes) {
    level(open_room(), 60, 207);
    const int frames = sprite_get_number(spr_spiket_hor_move);
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(f);
        oSpiketHor& trap = roller(spr_spiket_hor_move, f, 1);
        const DrawnPixels px = body_of(trap);
        const Box e = px.extent();
        const double cx = (e.l + e.r) / 2.0, cy = (e.t + e.b) / 2.0;
        const double ax = (e.r - e.l) / 2.0, ay = (e.b - e.t) / 2.0;
        int runs = 0;
        bool last = true;
        for (int i = 0; i < 720; ++i) {
            const double a = i * kv::pi / 360;
            const int x = static_cast<int>(std::lround(cx + 0.85 * ax * std::cos(a)));
            const int y = static_cast<int>(std::lround(cy + 0.85 * ay * std::sin(a)));
            const bool drawn = px.within({x, y, x, y}) > 0;
            runs += drawn && !last;
            last = drawn;
        }
        EXPECT_GE(runs, 12) << "spikes round the ring at 0.85 of the body's reach";
        trap.instance_destroy();
    }
}

} // namespace
} // namespace kv::test
