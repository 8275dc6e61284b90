// oCloudBounce: a bobbing cloud that throws the hero standing on it up at 8 pixels a step and
// ends its hover. It stays where it was placed and carries nobody.
#include "platforms/cloud_bounce.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kIdle = 787, kBounce = 788;
constexpr int kBounceSound = 135;
constexpr int kHeliSound = 5;
constexpr double kThrow = -8;
constexpr double kDepth = -5;
const std::vector<double> kBob = {0, 1, 2, 2, 3, 3, 3, 2, 2, 1, 0, -1, -1, -2, -2, -2, -1, -1};
} // namespace

static KindRegistration<oCloudBounce, oBlockHalf> reg("oCloudBounce",
                                                      [](KindBuilder<oCloudBounce>& k) {
                                                          k.var("frame", &oCloudBounce::frame);
                                                          k.var("ydiff", &oCloudBounce::ydiff);
                                                      });

void oCloudBounce::create() {
    depth = kDepth;
    frame = irandom_range(0, 17);
    ydiff = kBob;
}

void oCloudBounce::begin_step() {
    increase_frame(*this, static_cast<double>(ydiff.size()));
}

void oCloudBounce::step() {
    if (!instance_exists<oPlayer>()) return;
    if (!hero_stands_on(*this, bbox_left() - 8, bbox_top() - 4, bbox_right() + 8, bbox_top(), y + 2,
                        true))
        return;
    sprite_index = kBounce;
    image_index = 0;
    audio_play_sound(kBounceSound, 1, false);
    for (oPlayer* p : with<oPlayer>()) {
        p->onIce = 0;
        if (flag(p->heli)) {
            p->heli = 0;
            if (audio_is_playing(kHeliSound)) audio_stop_sound(kHeliSound);
        }
        p->justJumped = 0;
        p->yspeed = kThrow;
        p->edgeJumpTimer = 0;
    }
}

void oCloudBounce::animation_end() {
    if (sprite_index == kBounce) sprite_set_framed(*this, kIdle, 0);
}

void oCloudBounce::draw() {
    if (sprite_index == kIdle)
        draw_sprite(kIdle, 0, xstart, static_cast<float>(ystart + table_at(ydiff, frame)));
    else
        draw_sprite(sprite_index, static_cast<int>(image_index), xstart, ystart);
}

} // namespace kv
