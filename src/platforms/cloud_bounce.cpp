// oCloudBounce: a bobbing cloud that throws the hero standing on it up at 8 pixels a step and
// ends its hover. It stays where it was placed and carries nobody.
#include "platforms/cloud_bounce.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kThrow = -8;
const std::vector<double> kBob = {0, 1, 2, 2, 3, 3, 3, 2, 2, 1, 0, -1, -1, -2, -2, -2, -1, -1};
} // namespace

// Its bounce, which its idle look turns to under the hero.
static void cloud_pictures() {
    sprite_art_make(spr_cloud_bounce);
}
static KindRegistration<oCloudBounce, oBlockHalf> reg("oCloudBounce",
                                                      [](KindBuilder<oCloudBounce>& k) {
                                                          k.var("frame", &oCloudBounce::frame);
                                                          k.var("ydiff", &oCloudBounce::ydiff);
                                                          k.pictures(cloud_pictures);
                                                      });

void oCloudBounce::create() {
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
    sprite_index = spr_cloud_bounce;
    image_index = 0;
    audio_play_sound(snd_cloud_bounce, 1, false);
    for (oPlayer* p : with<oPlayer>()) {
        p->onIce = 0;
        p->throw_up(kThrow);
    }
}

void oCloudBounce::animation_end() {
    if (sprite_index == spr_cloud_bounce) sprite_set_framed(*this, spr_cloud_bounce_idle, 0);
}

void oCloudBounce::draw() {
    if (sprite_index == spr_cloud_bounce_idle)
        draw_sprite(spr_cloud_bounce_idle, 0, xstart,
                    static_cast<float>(ystart + table_at(ydiff, frame)));
    else
        draw_sprite(sprite_index, static_cast<int>(image_index), xstart, ystart);
}

} // namespace kv
