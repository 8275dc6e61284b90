/*
 * A photo begins in collide_player, which blocks the post, hides and freezes the hero, stores the
 * place to come back to and starts two alarms. Alarm 1 gives the hero back after 75 steps; alarm 0
 * opens the post again after 250, or later if the hero is still on it. Meanwhile step advances the
 * photographer's frame and draw shows a face in place of the hidden hero.
 */
#include "level/devices/savepoint.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/ride_cameras.h"

namespace kv {

namespace {
constexpr int kPostDemise = 13;
constexpr int kStartupBlock = 100, kPhotoSteps = 75, kBlockSteps = 250, kRetestSteps = 10;
constexpr double kFrameStep = 0.25, kFlashFrames = 16, kIdleFrames = 37;
constexpr double kTiny = 2;

// The photographer beside the post: his flash while the hero is there, else his waiting.
const char* photographer_anim(const oSavepoint& s) {
    return s.playerhere > 0.5 ? "anim_photo_flash" : "anim_photo_idle";
}
// Shared by room_start and draw, so the animation prepared with the room is placed just as it is
// drawn.
AnimCall photographer_call(const oSavepoint& s) {
    return anim_call(s, spr_photo_parts, s.x + 80, s.y + 3, s.image_xscale);
}
} // namespace

void oSavepoint::create() {
    image_speed = 0;
    // The post starts blocked, and alarm 0 is set only by a photo, so this alarm is what first
    // opens it.
    alarm[2] = kStartupBlock;
    hard = global.gamemode == 2 ? 1 : 0;
}

void oSavepoint::collide_player(oPlayer& hero) {
    if (hard > 0.5 || !(hero.onGround > 0.5) || cooldown > 0.5) return;
    if (hero.sprite_index == spr_player_landing || hero.tiny == kTiny) return;
    // A hero running across faster than 1 either way is let through: 0.8 starts a photo, 2 does
    // not.
    if (real_lt(hero.xspeed, -1) || real_gt(hero.xspeed, 1)) return;
    cooldown = 1;
    playerhere = 1;
    // The waiting cycle runs to 37 frames and the flash to 16, so the photo has to start its count
    // afresh.
    photoframe = 0;
    alarm[0] = kBlockSteps;
    alarm[1] = kPhotoSteps;
    hero.freeze = 1;
    hero.xspeed = 0;
    hero.x = x;
    hero.visible = false;
    global.savepos = {x, y - 32.0};
}

void oSavepoint::step() {
    if (playerhere > 0.5) {
        // At a quarter frame a step, frames 2, 4 and 10 come at steps 8, 16 and 40. The count
        // wraps at step 64 and meets frame 2 again at step 72, before the photo ends; the limit of
        // 2 keeps the picture from sinking a third pixel.
        photoframe = mod(photoframe + kFrameStep, kFlashFrames);
        // The picture sinks a pixel at frames 2 and 4; the camera clicks at frame 10.
        if ((real_eq(photoframe, 2) || real_eq(photoframe, 4)) && playerheady < 2) playerheady += 1;
        if (real_eq(photoframe, 10)) audio_play_sound(snd_flash, 1, false);
    } else {
        photoframe = mod(photoframe + kFrameStep, kIdleFrames);
    }
}

void oSavepoint::alarm1() {
    playerhere = 0;
    playerheady = 0;
    for (oPlayer* h : with<oPlayer>()) {
        h->freeze = 0;
        h->visible = true;
    }
}

// The post stays blocked while the hero is still on it.
void oSavepoint::alarm0() {
    if (place_meeting<oPlayer>(x, y))
        alarm[0] = kRetestSteps;
    else
        cooldown = 0;
}

void oSavepoint::alarm2() {
    cooldown = 0;
}

// The photographer's animation is read, and its pictures made, with the room.
void oSavepoint::room_start() {
    sprite_art_make_frame(spr_savepoint_post, clamped_whole_number<int>(global.skincheckpoint));
    sprite_art_make(spr_photo_parts);
    // A hard post draws no photographer, so nothing is prepared for it.
    if (hard <= 0.5) anim_make(photographer_anim(*this), photographer_call(*this));
}

void oSavepoint::draw() {
    draw_sprite(spr_savepoint_post, clamped_whole_number<int>(global.skincheckpoint), x, y + 2);
    if (hard > 0.5) {
        draw_sprite(spr_savepoint_post, kPostDemise, x, y + 2);
        return;
    }
    if (playerhere == 1)
        draw_sprite(spr_hud_face, clamped_whole_number<int>(global.skin), x - 11,
                    y - 64 + static_cast<float>(playerheady));
    anim_draw(photographer_anim(*this), *this, photographer_call(*this));
}

static KindRegistration<oSavepoint> reg("oSavepoint", [](KindBuilder<oSavepoint>& k) {
    k.var("cooldown", &oSavepoint::cooldown)
        .var("playerhere", &oSavepoint::playerhere)
        .var("playerheady", &oSavepoint::playerheady)
        .var("photoframe", &oSavepoint::photoframe)
        .var("hard", &oSavepoint::hard);
    k.collision<oPlayer>(&oSavepoint::collide_player);
});

namespace {
bool photographer_busy() {
    const oSavepoint* photo = first<oSavepoint>();
    return photo && photo->playerhere > 0.5;
}
const HookSetting set_photo_being_taken(photo_being_taken, photographer_busy);
} // namespace

} // namespace kv
