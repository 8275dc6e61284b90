#include "enemies/fragments.h"

#include <cmath>

#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kBounceSound = snd_small_land;
constexpr double kPartBounce = -1.5;
constexpr double kPitStop = 16;   // a part stops this far below the room and waits there
constexpr double kFarBelow = 320; // a boss fragment this far below the room is gone
constexpr double kFragmentBounce = -3;
} // namespace

void oStonemanparts::create() {
    image_speed = 0;
    vspeed = static_cast<float>(-random_range(1, 2));
    gravity = 0.1f;
    alarm[0] = static_cast<int>(irandom_range(350, 400));
}

void oStonemanparts::alarm0() {
    moving = 1;
    gravity = 0;
    vspeed = 0;
    hspeed = 0;
}

void oStonemanparts::step() {
    if (flag(moving) && !flag(done)) {
        double dist = point_distance(x, y, xstart, ystart);
        if (real_lt(dist, 1)) {
            speed = 0;
            gravity = 0;
            x = xstart;
            y = ystart;
            done = 1;
        } else {
            // Closes a tenth of the distance plus a pixel a step, spinning with its sideways speed.
            move_towards_point(xstart, ystart, dist / 10 + 1);
            image_angle += static_cast<float>(lengthdir_x(speed, direction));
        }
    }
    if (flag(moving)) return;
    image_angle += hspeed;
    if (tile_at(*this, x + hspeed, y, TileCategory::solid)) hspeed = 0;
    if (tile_at(*this, x, y - std::abs(vspeed), TileCategory::solid)) vspeed = 0;
    if (tile_at(*this, x, y + kCell, TileCategory::solid) && real_ge(vspeed, 0)) {
        if (col == 0) {
            col = 1;
            vspeed = static_cast<float>(kPartBounce);
            hspeed /= 2;
            sound_here(kBounceSound, x, y, false, 1);
        } else {
            hspeed = vspeed = gravity = 0;
        }
    }
    if (y > room_height() + kPitStop) {
        gravity = 0;
        speed = 0;
    }
}

void oBosspart::create() {
    image_speed = 0;
    vspeed = static_cast<float>(-random_range(3, 4));
    gravity = 0.2f;
    hspeed = static_cast<float>(random_range(-1, 1));
}

// The fragment is removed in the first step in which it lies far enough below the room; the
// engine's outside-room event comes only once, when it leaves, far short of that.
void oBosspart::step() {
    if (tile_at(*this, x, y, TileCategory::solid) && col == 0) {
        col = 1;
        audio_play_sound(kBounceSound, 1, false);
        vspeed = static_cast<float>(kFragmentBounce);
        effect(x, y, spr_fx_dust_back, 6, 1);
        effect(x, y, spr_fx_dust_front, -11, 1);
    }
    if (y > room_height() + kFarBelow) {
        vspeed = 0;
        gravity = 0;
        instance_destroy();
    }
}

static KindRegistration<oStonemanparts> reg_parts("oStonemanparts",
                                                  [](KindBuilder<oStonemanparts>& k) {
                                                      k.var("col", &oStonemanparts::col);
                                                      k.var("moving", &oStonemanparts::moving);
                                                      k.var("done", &oStonemanparts::done);
                                                  });
static KindRegistration<oBosspart> reg_boss("oBosspart", [](KindBuilder<oBosspart>& k) {
    k.var("col", &oBosspart::col);
});

} // namespace kv
