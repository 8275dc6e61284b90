#include "rides/swings.h"

#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"

namespace kv {

namespace {
constexpr double kRadius = 96;
constexpr double kPull = 0.05;
constexpr double kStrip = 8;     // the rider strip reaches this far above and below the seat's top
constexpr double kBelowSeat = 2; // a rider's y may lie this far below the seat's
constexpr double kCreakWindow = 1;
constexpr double kCreakBelow = 32;
} // namespace

// The three kinds share one class for their create and step, which is no kind of its own. Each
// names its rope's links (and the plum swing the leaves along its rope), which it draws from the
// first time the rope swings into view: made with the room.
template <class T, int kLink, int kLeaf = -1> static void swing_vars_of(KindBuilder<T>& k) {
    k.template var<double>("t", &T::t).template var<double>("tp", &T::tp);
    k.template var<double>("sndVine", &T::sndVine);
    k.pictures([] {
        sprite_art_make(kLink);
        if constexpr (kLeaf >= 0) sprite_art_make(kLeaf);
    });
}
static KindRegistration<oPlumSwing, oBlockHalf>
    reg_plum("oPlumSwing", swing_vars_of<oPlumSwing, spr_vine_stem, spr_leaf>);
static KindRegistration<oMarbleSwing, oBlockHalf>
    reg_marble("oMarbleSwing", swing_vars_of<oMarbleSwing, spr_marble_swing_link>);
static KindRegistration<oYoyoSwing, oBlockHalf>
    reg_yoyo("oYoyoSwing", swing_vars_of<oYoyoSwing, spr_yoyo_swing_link>);

void oSwing::step() {
    const double seat_x = xstart + kRadius * dsin(t);
    x = static_cast<float>(seat_x);
    y = static_cast<float>(ystart + kRadius * dcos(t));
    if (real_gt(t, 0)) tp -= kPull;
    if (real_lt(t, 0)) tp += kPull;

    if (instance_exists<oPlayer>()) {
        const double d = abs(x - xprevious);
        if (hero_stands_on(*this, bbox_left() - d, bbox_top() - kStrip, bbox_right() + 1 + d,
                           bbox_top() + kStrip, y + kBelowSeat, true)) {
            const double dx = seat_x - xprevious;
            for (oPlayer* p : with<oPlayer>()) {
                if (!collision_horizontal_platform(*p, TileCategory::solid, dx + sign(dx)))
                    p->x += static_cast<float>(dx);
                p->y = y;
            }
        }
    }

    t += tp;
    if (real_ge(t, -kCreakWindow) && real_le(t, kCreakWindow) &&
        !audio_is_playing(static_cast<int>(sndVine)))
        sndVine = sound_here(snd_creak, x, y + kCreakBelow, false, 1);
}

void oSwing::draw_rope(const Rope& rope) {
    const double dir = point_direction(x, y, xstart, ystart);
    for (int i = 0; i < rope.links; ++i)
        draw_sprite(rope.sprite, i < rope.first_look_links ? 0 : 1,
                    static_cast<float>(x + lengthdir_x(rope.spacing * i, dir)),
                    static_cast<float>(y + lengthdir_y(rope.spacing * i, dir)));
    draw_sprite(rope.sprite, rope.pivot, xstart, ystart);
}

void oPlumSwing::draw() {
    draw_rope({spr_vine_stem, 6, 16, 3, 2});
    const double dir = point_direction(x, y, xstart, ystart);
    // Three leaves along the rope: (reach along it, sideways offset, horizontal scale).
    constexpr double kLeaves[3][3] = {{40, -4, -1}, {80, 8, 1}, {90, -8, -1}};
    for (const auto& leaf : kLeaves)
        draw_sprite_ext(spr_leaf, 0, static_cast<float>(x + leaf[1] + lengthdir_x(leaf[0], dir)),
                        static_cast<float>(y + lengthdir_y(leaf[0], dir)),
                        static_cast<float>(leaf[2]), 1, 0, c_white, 1);
    draw_self();
}

void oMarbleSwing::draw() {
    draw_rope({spr_marble_swing_link, 6, 16, 3, 2});
    draw_self();
}

void oYoyoSwing::draw() {
    draw_rope({spr_yoyo_swing_link, 12, 8, 6, 1});
    draw_self();
}

} // namespace kv
