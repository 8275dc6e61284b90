/*
 * Runs a spider that waits on the floor, climbs to the ceiling, spits spikes there and drops when
 * hit. The flags jump, up, roofed and down carry the cycle, while animation frames time it: the
 * step starts the climb on a set frame of the jump, and animation_end alternates hanging and
 * spitting. A hit on the ceiling sets down, and landing leads straight into the next jump.
 */
#include <cmath>

#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/shots.h"
#include "enemies/spiders/spiders.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kMask = mask_enemy, kRoofMask = mask_spider_roofed;
constexpr double kBoxAhead = 192, kBoxAbove = 64, kBoxBelow = 32; // the jump box
constexpr double kLeaveFrame = 32; // of the jump: it leaves the floor
constexpr double kClimbSpeed = -4, kDropSpeed = 4;
constexpr double kCeilingProbe = 16; // a solid tile this far above its box ends the rise
constexpr double kFallPose = 7;      // the hurt frame held through the drop
constexpr double kSpitMargin = 64;
constexpr double kSpitSoundFrame = 20, kSpitFrame = 27;
constexpr int kSpitSound = snd_shot;
constexpr double kSpikeAhead = 4;

constexpr Look kLooks[] = {
    {spr_spider_idle, "anim_spider_idle"},
    {spr_spider_jump1, "anim_spider_jump1"},
    {spr_spider_jump2, "anim_spider_jump2"},
    {spr_spider_roof_idle, "anim_spider_roof_idle"},
    {spr_spider_roof_shoot, "anim_spider_roof_shoot"},
    {spider::kHurt, "anim_spider_hurt"},
};
} // namespace

void oSpider::step() {
    // Chosen before the tile and hero tests below, so that they measure the shape of the current
    // pose.
    mask_index = flag(roofed) ? kRoofMask : kMask;

    // The box reaches out on the facing side only: at x 300 with dirx -1 it spans x 108 to 300.
    // The flags keep a jump from starting while another phase runs.
    if (instance_exists<oPlayer>() &&
        collision_rectangle<oPlayer>(x, y - kBoxAbove, x + kBoxAhead * dirx, y + kBoxBelow, this) &&
        !flag(jump) && !flag(hurt) && !flag(roofed) && !flag(up) && !flag(down)) {
        jump = 1;
        sprite_set_framed(*this, spr_spider_jump1, 0);
    }
    if (sprite_index == spr_spider_jump1 && real_eq(image_index, kLeaveFrame)) {
        up = 1;
        jump = 0;
    }

    if (flag(up)) {
        vspeed = kClimbSpeed;
        // Looks 16 px above the box, so the climb ends before the spider enters the tile.
        if (tile_at(*this, x, bbox_top() - kCeilingProbe, TileCategory::solid)) {
            vspeed = 0;
            // Hang from the last pixel row of the cell it is in.
            const double m = std::fmod(static_cast<double>(y), 16.0);
            // With y at 100, m is 4 and y becomes 111, the last row of the cell 96 to 111. A y
            // right on a cell edge, such as 96, stays as it is.
            if (std::fabs(m) > kEpsilon) y = static_cast<float>(y - m + 15);
            up = 0;
            roofed = 1;
            sprite_set_framed(*this, spr_spider_jump2, 0);
        }
    }

    if (flag(down)) {
        if (sprite_index == spider::kHurt && real_ge(image_index, kFallPose))
            image_index = kFallPose;
        vspeed = kDropSpeed;
        if (tile_at(*this, x, bbox_bottom(), TileCategory::solid)) {
            vspeed = 0;
            // Back to the placed height instead of the tile's edge, so neither the ceiling snap
            // nor the 4 px drop steps add up over many cycles.
            y = ystart;
            down = roofed = 0;
            // Straight into the next climb, whether or not the hero is in front of it.
            jump = 1;
            sprite_set_framed(*this, spr_spider_jump1, 0);
        }
    }

    if (sprite_index == spr_spider_roof_shoot && in_view(*this, kSpitMargin)) {
        if (real_eq(image_index, kSpitSoundFrame)) sound_here(kSpitSound, x, y, false, 1);
        if (real_eq(image_index, kSpitFrame))
            instance_create_layer<oSpiderspike>(x + kSpikeAhead * dirx, y, "Instances");
    }

    spider::hero_contact(*this);

    // down needs no test here: on_fist sets it only while roofed, and landing clears both.
    if (!flag(hurt) && !flag(roofed) && !flag(up) && !flag(jump))
        sprite_set_framed(*this, spr_spider_idle, 0);
}

void oSpider::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case spr_spider_jump1:
        image_index = static_cast<float>(image_number() - 1);
        break; // held while it rises
    case spr_spider_jump2:
    case spr_spider_roof_shoot:
        sprite_set_framed(*this, spr_spider_roof_idle, 0);
        break;
    // Hanging and spitting take turns whether or not the hero is near; only the view test in step
    // holds a spike back.
    case spr_spider_roof_idle:
        sprite_set_framed(*this, spr_spider_roof_shoot, 0);
        break;
    case spider::kHurt:
        if (flag(hurt)) hurt = 0;
        break;
    default:
        break;
    }
}

void oSpider::on_fist(oFist& fist) {
    // Tested ahead of the bounce, which would otherwise answer a spent fist with another strike
    // and sound.
    if (flag(fist.used)) return;
    if (flag(up) || flag(down)) { // on its way between floor and ceiling the fist bounces off
        fist.strike();
        audio_play_sound(snd_fist_bounce, 10, false);
        return;
    }
    if (!spider::take_hit(*this, hp, hurt, dirx, fist)) return;
    jump = 0; // a hit before it leaves the floor ends the jump
    if (flag(roofed)) down = 1;
    spider::finish_hit(*this, hp, dirx);
}

void oSpider::draw() {
    spider::draw(*this, kLooks, dirx);
}

static KindRegistration<oSpider> reg("oSpider", [](KindBuilder<oSpider>& k) {
    k.var("hp", &oSpider::hp);
    k.var("dirx", &oSpider::dirx);
    k.var("hurt", &oSpider::hurt);
    k.var("jump", &oSpider::jump);
    k.var("up", &oSpider::up);
    k.var("down", &oSpider::down);
    k.var("roofed", &oSpider::roofed);
    k.collision<oFist>(&oSpider::on_fist);
    k.makes<oSpiderspike>();
});

} // namespace kv
