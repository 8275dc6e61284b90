/*
 * Makes a pair of platforms once and swings them by angle: dir drives the speed tp, tp drives the
 * angle t, and the position is worked out afresh from t, so rounding in x and y does not add up. A
 * platform keeps its side in image_index, which picks the formula in arc_x() and the picture in
 * draw(). Its step places it, updates speed and direction, carries the hero and advances t last.
 */
#include "rides/monk_bongos.h"

#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
// 0 and 1 the bongos, 2 and 3 under the left and right platform
constexpr double kRadius = 64;
constexpr double kNear = 128;
constexpr double kAccel = 0.02;
// Here the acceleration flips; the swing ends later. Braking from speed 1 at 0.02 a step takes 50
// steps and about 25 degrees more, so t settles between about -76 and 6.
constexpr double kTurnHigh = -50, kTurnLow = -20;
constexpr double kStrip = 8, kBelowPlat = 2;
} // namespace

static KindRegistration<oMonk_bongos> reg_bongos("oMonk_bongos", [](KindBuilder<oMonk_bongos>& k) {
    k.var("pos", &oMonk_bongos::pos).var("active", &oMonk_bongos::active);
});
static KindRegistration<oMonk_plat, oBlockHalf>
    reg_plat("oMonk_plat", [](KindBuilder<oMonk_plat>& k) {
        k.var("t", &oMonk_plat::t).var("tp", &oMonk_plat::tp).var("dir", &oMonk_plat::dir);
    });

void oMonk_bongos::step() {
    if (flag(active) || !in_view(*this, kNear)) return;
    active = 1;
    for (int side = 0; side < 2; ++side) {
        auto* p =
            instance_create_layer<oMonk_plat>(static_cast<float>(x + (side ? kRadius : -kRadius)),
                                              static_cast<float>(y - kRadius), "Instances");
        p->image_index = static_cast<float>(side);
        // Any other pos leaves t at 0, level with the pivot.
        if (real_eq(pos, 0)) p->t = -20;
        if (real_eq(pos, 1)) p->t = -60;
    }
}

void oMonk_bongos::draw() {
    draw_sprite(spr_monk_bongos_sheet, 0, x, y);
    draw_sprite(spr_monk_bongos_sheet, 1, x, y - 36);
}

// Its sheet and the two platforms it makes as it comes into view are made with the room.
void oMonk_bongos::room_start() {
    sprite_art_make(spr_monk_bongos_sheet);
    sprite_art_make(spr_monk_plat);
}

void oMonk_plat::create() {
    image_speed = 0;
}

double oMonk_plat::arc_x() const {
    // The left platform is made 64 pixels left of the pivot, so the pivot is at xstart + 64. At t
    // = -60 the platform is 32 pixels left of it and about 55 above.
    if (real_eq(image_index, 0)) return xstart + kRadius - kRadius * dcos(t);
    return xstart - kRadius + kRadius * dcos(t);
}

void oMonk_plat::step() {
    if (real_eq(image_index, 0) || real_eq(image_index, 1)) {
        x = static_cast<float>(arc_x());
        y = static_cast<float>(ystart + kRadius * dsin(t));
    }
    if (real_eq(dir, -1)) tp = clamp(tp - kAccel, -1, 1);
    if (real_eq(dir, 1)) tp = clamp(tp + kAccel, -1, 1);
    if (real_lt(t, kTurnHigh)) dir = 1;
    if (real_gt(t, kTurnLow)) dir = -1;

    if (instance_exists<oPlayer>()) {
        // The strip is widened by this step's sideways move, as the hero still stands where the
        // platform was.
        const double h = abs(x - xprevious);
        if (hero_stands_on(*this, bbox_left() - h, bbox_top() - kStrip, bbox_right() + 1 + h,
                           bbox_top() + kStrip, y + kBelowPlat, true)) {
            // t has not advanced yet, so arc_x() gives the x set above and s is this step's signed
            // move.
            const double s = arc_x() - xprevious;
            for (oPlayer* p : with<oPlayer>()) {
                // sign(s) looks one pixel past the move. A block there holds back the hero's x,
                // but his y still follows the platform.
                if (!p->place_meeting<oBlock>(static_cast<float>(p->x + s + sign(s)), p->y))
                    p->x += static_cast<float>(s);
                p->y = y;
            }
        }
    }
    t += tp;
}

void oMonk_plat::draw() {
    draw_sprite(spr_monk_bongos_sheet, 2 + static_cast<int>(image_index), x, y + 32);
    draw_self();
}

} // namespace kv
