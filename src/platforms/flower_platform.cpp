// oFlowerPlatform2: a flower head on a springy stem turning about a pivot 64 pixels below its
// place. Under the hero the stem bends over to the right, overshoots and settles; unloaded it
// sways back up. The head carries the hero along its path.
#include <cmath>

#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/flower_platform.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kStem = 64; // pivot below the placed position, and the head's distance from it
constexpr double kUpright = -90, kLoadedRest = -10;
constexpr double kPull =
    0.1; // angular acceleration towards the rest angle, degrees per step per step
constexpr double kDamp = 0.01; // bound lost per step while leaning beyond the rest angle
constexpr double kLimit = 2;
constexpr double kCreakFrom = -80, kCreakTo = -75;
constexpr int kStemSprite = spr_vine_stem, kLeafSprite = spr_leaf;
} // namespace

static KindRegistration<oFlowerPlatform2, oBlockHalf>
    reg("oFlowerPlatform2", [](KindBuilder<oFlowerPlatform2>& k) {
        k.var("t", &oFlowerPlatform2::t);
        k.var("tp", &oFlowerPlatform2::tp);
        k.var("limit", &oFlowerPlatform2::limit);
        k.var("ontop", &oFlowerPlatform2::ontop);
        k.var("snd", &oFlowerPlatform2::snd);
        k.var("i", &oFlowerPlatform2::i);
    });

void oFlowerPlatform2::create() {
    t = kUpright;
    limit = kLimit;
}

void oFlowerPlatform2::step() {
    const double head_x = xstart + kStem * std::cos(degtorad(-t));
    x = static_cast<float>(head_x);
    y = static_cast<float>(ystart + kStem - kStem * std::sin(degtorad(-t)));

    // Pull towards the rest angle; the bound shrinks only while leaning beyond it to the right
    // (loaded) or to the left of upright (unloaded).
    const double rest = flag(ontop) ? kLoadedRest : kUpright;
    const bool damp_above = flag(ontop);
    if (real_gt(t, rest)) {
        tp = clamp(tp - kPull, -limit, limit);
        if (damp_above && real_gt(limit, 0)) limit -= kDamp;
    } else if (real_lt(t, rest)) {
        tp = clamp(tp + kPull, -limit, limit);
        if (!damp_above && real_gt(limit, 0)) limit -= kDamp;
    }

    if (instance_exists<oPlayer>()) {
        const double xd = std::abs(x - xprevious);
        if (hero_stands_on(*this, bbox_left() - xd, bbox_top() - 8, bbox_right() + 1 + xd,
                           bbox_top() + 8, y + 2, true)) {
            if (!flag(ontop)) {
                ontop = 1;
                limit = kLimit;
            }
            const double dx = head_x - xprevious;
            for (oPlayer* p : with<oPlayer>()) {
                if (!p->place_meeting<oBlock>(static_cast<float>(p->x + dx + sign(dx)), p->y))
                    p->x += static_cast<float>(dx);
                p->y = y;
            }
        } else if (flag(ontop)) {
            ontop = 0;
            limit = kLimit;
        }
    }

    t += tp;
    if (flag(ontop) && t > kCreakFrom && t < kCreakTo && tp > 0 && !audio_is_playing(snd))
        snd = audio_play_sound(snd_creak, 1, false);
}

// The stem from its root, 8 below the pivot, up to the head, in pieces of 8 pixels that stay
// anchored at the root, with two leaves and the head on top.
void oFlowerPlatform2::draw() {
    const double px = x - 8, py = y;
    const double rx = xstart, ry = ystart + 72;
    const double dir = point_direction(px, py, rx, ry);
    const double dmax = point_distance(xstart - 8, ystart, rx, ry);
    const double dcur = point_distance(px, py, rx, ry);
    for (i = 0; i < 9; ++i) {
        const double len = 8 * i + dcur - dmax;
        draw_sprite(kStemSprite, i < 4 ? 5 : 4,
                    static_cast<float>(round(px + lengthdir_x(len, dir))),
                    static_cast<float>(round(py + lengthdir_y(len, dir))));
    }
    draw_sprite(kStemSprite, 3, static_cast<float>(rx), static_cast<float>(ry));
    draw_sprite_ext(
        kLeafSprite, 0, static_cast<float>(round(x - 2 + lengthdir_x(56 + dcur - dmax, dir))),
        static_cast<float>(round(y + lengthdir_y(56 + dcur - dmax, dir))), 1, 1, 0, c_white, 1);
    draw_sprite_ext(
        kLeafSprite, 0, static_cast<float>(round(x - 16 + lengthdir_x(40 + dcur - dmax, dir))),
        static_cast<float>(round(y + lengthdir_y(40 + dcur - dmax, dir))), -1, 1, 0, c_white, 1);
    draw_sprite(spr_flower_platform_head, 0, x, y);
}

} // namespace kv
