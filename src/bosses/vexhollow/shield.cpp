// A piece of the villain's shield. It is drawn at an offset from the boss, so it follows him;
// its own position never changes. Swinging, it passes in front of him moving right and behind
// him moving left; once the ball forms it circles at 32 pixels, a quarter turn from the others.
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
constexpr double kRadius = 32;
constexpr double kSwingReach = 10; // beyond this the swing is pulled back
constexpr double kPull = 0.1;
constexpr double kFront = -12, kBehind = -8;

KindRegistration<oVexhollowShield> reg("oVexhollowShield", [](KindBuilder<oVexhollowShield>& k) {
    k.var("xx", &oVexhollowShield::xx);
    k.var("yy", &oVexhollowShield::yy);
    k.var("xspeed", &oVexhollowShield::xspeed);
    k.var("spin", &oVexhollowShield::spin);
    k.var("dir", &oVexhollowShield::dir);
    k.var("t", &oVexhollowShield::t);
    k.var("td", &oVexhollowShield::td);
    k.var("xs", &oVexhollowShield::xs);
    k.var("ys", &oVexhollowShield::ys);
});
} // namespace

void oVexhollowShield::step() {
    if (spin > 0.5) {
        depth = kFront;
        const double a = degtorad(t);
        // Each quarter by its own test: above, below, right and left of the boss at t = 0.
        if (real_eq(dir, 0)) {
            xs = -kRadius * sin(a);
            ys = -kRadius * cos(a);
        }
        if (real_eq(dir, 2)) {
            xs = kRadius * sin(a);
            ys = kRadius * cos(a);
        }
        if (real_eq(dir, 1)) {
            xs = kRadius * cos(a);
            ys = -kRadius * sin(a);
        }
        if (real_eq(dir, 3)) {
            xs = -kRadius * cos(a);
            ys = kRadius * sin(a);
        }
        t += td;
        if (real_eq(t, 0))
            t = 360;
        else if (real_eq(t, 360))
            t = 0;
    } else {
        if (real_gt(xx, kSwingReach)) xspeed -= kPull;
        if (real_lt(xx, -kSwingReach)) xspeed += kPull;
        depth = real_gt(xspeed, 0) ? kFront : kBehind;
        xx += xspeed;
    }
}

void oVexhollowShield::draw() {
    const oVexhollow* boss = first<oVexhollow>();
    if (!boss) return;
    const bool circling = spin > 0.5;
    draw_sprite_ext(sprite_index, static_cast<int>(floor(image_index)),
                    static_cast<float>(boss->x + (circling ? xs : xx)),
                    static_cast<float>(boss->y + (circling ? ys : yy)), 1, 1, 0, c_white, 1);
}

} // namespace kv
