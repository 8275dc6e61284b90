#include <cmath>

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/cue_marker.h"
#include "rides/ufo.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kCapture = 2; // a block or marker is reached within this distance
constexpr double kEase = 0.1;  // speed change a step towards targetspeed
constexpr double kFallMax = 4; // a crashed UFO speeds up by a further 0.1 below this
constexpr double kStartSpeed = 2;
constexpr double kReturnMargin = 240, kDrawMargin = 128;
constexpr double kTilt = 10;
constexpr int kFrames = 26;
constexpr int kSndCrash = snd_explosion;
constexpr int kSprSmoke = spr_fx_poof, kSprReappear = spr_fx_burst;
} // namespace

static KindRegistration<oQuilboUfo, oMovingParent>
    reg("oQuilboUfo", [](KindBuilder<oQuilboUfo>& k) {
        // Its figure's every part, as it turns and tilts (one a spawner makes in play shows
        // them from its first steps), and the smoke of its crash and return.
        k.pictures([] {
            for (const int spr : {spr_quilboufo_parts, kSprSmoke, kSprReappear})
                sprite_art_make(spr);
        });
        k.var<std::vector<double>>("ydiff", &oQuilboUfo::ydiff);
        k.var("targetspeed", &oQuilboUfo::targetspeed)
            .var("returning", &oQuilboUfo::returning)
            .var("cooldown", &oQuilboUfo::cooldown)
            .var("dead", &oQuilboUfo::dead)
            .var("diry_start", &oQuilboUfo::diry_start)
            .var("dirx_start", &oQuilboUfo::dirx_start)
            .var("emi", &oQuilboUfo::emi)
            .var("snd", &oQuilboUfo::snd);
        k.collision<oQuilboUfoBlock>(&oQuilboUfo::on_block);
        k.collision<oCueMarker>(&oQuilboUfo::on_obstacle);
        k.collision<oQuilboUfoSpeed>(&oQuilboUfo::on_speed);
    });

// Its figure's every part, as it turns and tilts from its first steps: for one standing in the
// room, before the room's first frame.
void oQuilboUfo::room_start() {
    sprite_art_make(spr_quilboufo_parts);
}

void oQuilboUfo::create() {
    oMovingParent::create();
    moveOnContact = 1;
    movespeed = 0;
    targetspeed = kStartSpeed;
    ydiff = {0,  0,  0,  0,  0,  -1, -1, -1, -1, -2, -2, -2, -2,
             -3, -3, -3, -3, -3, -2, -2, -2, -2, -1, -1, -1, -1};
    emi = emitter_init(*this);
    frame = irandom_range(0, kFrames - 1);
    alarm[2] = 1;
}

void oQuilboUfo::destroy() {
    audio_emitter_free(emi);
}

void oQuilboUfo::room_end() {
    audio_emitter_free(emi);
}

// The rocking of a crashed UFO, 1 degree a step between -10 and 10, a puff at each end.
void oQuilboUfo::alarm0() {
    if (image_angle < kTilt) {
        image_angle += 1;
        alarm[0] = 1;
    } else {
        effect(x, y, kSprSmoke, -10, 1);
        alarm[1] = 1;
    }
}

void oQuilboUfo::alarm1() {
    if (image_angle > -kTilt) {
        image_angle -= 1;
        alarm[1] = 1;
    } else {
        effect(x, y, kSprSmoke, -10, 1);
        alarm[0] = 1;
    }
}

// The start direction, as the creation code or the spawner left it.
void oQuilboUfo::alarm2() {
    diry_start = diry;
    dirx_start = dirx;
}

void oQuilboUfo::begin_step() {
    increase_frame(*this, kFrames);
}

void oQuilboUfo::step() {
    audio_emitter_position(emi, x, y, 0);
    if (!flag(moveOnContact) && !flag(dead) && !audio_is_playing(snd))
        snd = audio_play_sound_on(emi, snd_hum, false, 1);
    oMovingParent::step();
    if (!position_meeting<oQuilboUfoBlock>(x, y)) cooldown = 0;
    if (flag(dead)) {
        if (audio_is_playing(snd)) audio_stop_sound(snd);
        if (real_lt(movespeed, kFallMax)) movespeed += kEase;
    }
    if (!real_eq(movespeed, targetspeed)) {
        if (targetspeed < movespeed) movespeed -= kEase;
        if (targetspeed > movespeed) movespeed += kEase;
    }
    if (!flag(moveOnContact) && !in_view(*this, kReturnMargin)) {
        if (audio_is_playing(snd)) audio_stop_sound(snd);
        moveOnContact = 1;
        diry = diry_start;
        dirx = dirx_start;
        movespeed = 0;
        targetspeed = kStartSpeed;
        returning = cooldown = dead = 0;
        x = xstart;
        y = ystart;
        alarm[0] = alarm[1] = -1;
        image_angle = 0;
        effect(x, y, kSprReappear, -11, 1);
    }
}

void oQuilboUfo::on_block(oQuilboUfoBlock& block) {
    if (point_distance(x, y, block.x, block.y) > kCapture || flag(cooldown) || flag(dead)) return;
    cooldown = 1;
    if (flag(block.returning)) returning = flag(returning) ? 0 : 1;
    const float old_x = x;
    x = block.x;
    y = block.y;
    // A rider keeps its place on the deck through the snap.
    if (instance_exists<oPlayer>() &&
        hero_stands_on(*this, bbox_left() - movespeed, bbox_top() - 2 - movespeed,
                       bbox_right() + 1 + movespeed, bbox_top(), y + movespeed + 1, true)) {
        for (oPlayer* p : with<oPlayer>()) {
            p->y = block.y;
            p->x += block.x - old_x;
        }
    }
    direction_of_code(flag(returning) ? block.from : block.to, dirx, diry);
}

void oQuilboUfo::on_speed(oQuilboUfoSpeed& marker) {
    if (point_distance(x, y, marker.x, marker.y) <= kCapture) targetspeed = marker.movespeed;
}

// An obstacle crashes it unless the UFO's origin lies inside it.
void oQuilboUfo::on_obstacle(oCueMarker& obstacle) {
    if (flag(dead) || position_meeting(x, y, obstacle.id)) return;
    audio_pause_sound(snd);
    effect(x, y, kSprSmoke, -10, 1);
    sound_here(kSndCrash, x, y, false, 1);
    dead = 1;
    dirx = 0;
    diry = 1;
    movespeed = 0;
    alarm[0] = 1;
}

void oQuilboUfo::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    if (flag(dead)) {
        draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, c_white, 1);
        return;
    }
    AnimCall call = anim_call(*this, spr_quilboufo_parts, x, y, image_xscale);
    call.angle = image_angle;
    anim_draw("anim_quilboufo", *this, call);
}

} // namespace kv
