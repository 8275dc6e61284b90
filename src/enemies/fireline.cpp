/*
 * Takes one segment of flame through growing, passing the fire on, burning and shrinking. step
 * enlarges it and then starts alarm[0] a single time; alarm0 makes the next segment and starts
 * alarm[1], which re-arms itself until the segment is gone. A line is thus a chain of separate
 * instances, linked only by the dirx handed from one to the next.
 */
#include "enemies/fireline.h"

#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kFireSound = snd_flames;
constexpr double kStartScale = 0.5;
constexpr double kScaleStep = 0.1;
constexpr double kSpacing = 16; // the next segment lies one cell on
constexpr int kBurnTime = 30;
} // namespace

void oFireline::create() {
    scale = kStartScale;
    sound_here(kFireSound, x, y, false, 1);
}

void oFireline::step() {
    if (grow == 0) {
        if (real_lt(scale, 1)) {
            scale += kScaleStep;
        } else {
            // Latched so that step never grows the segment again; otherwise it would add back each
            // 0.1 that alarm1 takes off.
            grow = 1;
            alarm[0] = 1;
        }
    }
    // Outside the growth branch, so a segment hurts while it grows, burns and shrinks.
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
}

// Lights the next segment: up or down a slope, up a one-tile step, or along level ground.
// A wall of two tiles, a gap or a drop ends the line.
void oFireline::alarm0() {
    const double nx = x + dirx * kSpacing;
    auto at = [&](double py, TileCategory category) { return tile_at(*this, nx, py, category); };
    double ny = 0;
    bool spread = true;
    // The order decides: slopes win over solid ground. With y at 160, a solid cell at 160 with 144
    // open puts the next segment at 144; solid at 176 with 160 open keeps it at 160.
    if (at(y - kSpacing, TileCategory::slopes))
        ny = y - kSpacing;
    else if (at(y + kSpacing, TileCategory::slopes))
        ny = y + kSpacing;
    else if (at(y, TileCategory::solid) && !at(y - kSpacing, TileCategory::solid))
        ny = y - kSpacing;
    else if (at(y + kSpacing, TileCategory::solid) && !at(y, TileCategory::solid))
        ny = y;
    else
        spread = false;
    if (spread)
        instance_create_layer<oFireline>(static_cast<float>(nx), static_cast<float>(ny),
                                         "Instances")
            ->dirx = dirx;
    // Set whether or not the fire spread, so the last segment of a line burns out too.
    alarm[1] = kBurnTime;
}

void oFireline::alarm1() {
    if (real_le(scale, 0)) {
        instance_destroy();
        return;
    }
    scale -= kScaleStep;
    alarm[1] = 1;
}

void oFireline::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y,
                    static_cast<float>(scale * -dirx), static_cast<float>(scale), 0, c_white, 1);
}

static KindRegistration<oFireline> reg("oFireline", [](KindBuilder<oFireline>& k) {
    k.var("scale", &oFireline::scale);
    k.var("grow", &oFireline::grow);
    k.var("dirx", &oFireline::dirx);
});

} // namespace kv
