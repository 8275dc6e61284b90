/*
 * Runs the spring that throws the hero up and the pole that reacts to his touch. Each reads its
 * global.pink flag once, in create, and later depends on active and on the state create left
 * behind. Contact drives both: the spring through its collision event, the pole by testing for the
 * hero in every step. Their draw methods show the locked state at half opacity.
 */
#include "level/devices/devices.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kSprIdle = spr_spring_idle;
constexpr double kBounce = -6;
constexpr int kPoleEffectSteps = 100, kSprPoleEffect = spr_fx_beaten_puff;
constexpr int kSegment = 16, kExtraSegments = 4;
constexpr int kSegmentA = 1, kSegmentB = 2, kHeadClosed = 3, kHeadLocked = 5;
constexpr float kGhost = 0.5f;
} // namespace

void oPinkspring::create() {
    if (global.pink[1] == 0) {
        active = 0;
        sprite_index = spr_devices_locked;
        image_speed = 0;
    } else {
        active = 1;
    }
}

void oPinkspring::alarm0() {
    spring = 0;
}

void oPinkspring::collide_player(oPlayer& hero) {
    if (!(active > 0.5)) return;
    // spring keeps the sound and the animation from starting afresh in each step of contact. If
    // the hero is still touching when the animation ends, the next contact starts a new bounce.
    if (!(spring > 0.5)) {
        audio_play_sound(snd_devices_bounce, 1, false);
        spring = 1;
        sprite_set_framed(*this, spr_pinkspring_action, 0);
    }
    // Every step of contact: the hero keeps its upward throw until it has left the spring.
    if (flag(hero.heli)) hero.end_hover();
    // A hero hanging on a ledge is let go first, so that the throw can carry him.
    if (hero.ledge > 0.5) {
        hero.ledge = 0;
        hero.alarm[4] = 10;
    }
    hero.justJumped = 0;
    hero.running = 1;
    // Negative is upward. The speed is set, not added, so a hard fall and a soft one give the same
    // bounce.
    hero.yspeed = kBounce;
    hero.sprite_index = spr_player_jump_run;
    hero.image_index = 0;
    focus_camera(hero);
}

void oPinkspring::animation_end() {
    if (sprite_index == spr_pinkspring_action) {
        spring = 0;
        sprite_index = kSprIdle;
    }
}

void oPinkspring::draw() {
    if (!(active > 0.5)) {
        draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale,
                        image_yscale, image_angle, image_blend, kGhost);
        return;
    }
    if (!in_view(*this, 128)) return;
    // Once active is 1, only these two sprites draw anything. Code that turns on a locked spring
    // must therefore also replace spr_devices_locked.
    const char* anim = sprite_index == kSprIdle                ? "anim_pinkspring"
                       : sprite_index == spr_pinkspring_action ? "anim_pinkspring_action"
                                                               : nullptr;
    if (!anim) return;
    anim_draw_self(anim, *this, spr_pinkspring_parts, image_xscale);
}

void oPinkpole::create() {
    image_speed = 0;
    if (global.pink[2] != 0) {
        active = 1;
    } else {
        active = 0;
        // step does not look at active; a locked pole stays quiet because it lies out of the
        // hero's reach. Code that turns it on must also move it back to its start place.
        x = -64;
        y = 0;
    }
}

void oPinkpole::alarm0() {
    // Sets itself again, so the puffs go on until step stops the alarm.
    alarm[0] = kPoleEffectSteps;
    effect(x - 4, y - 28, kSprPoleEffect, 1, 1);
}

void oPinkpole::step() {
    if (!instance_exists<oPlayer>()) return;
    const bool touching = place_meeting<oPlayer>(x, y);
    // eyes remembers the last state, so the alarm is set only when contact begins and cleared only
    // when it ends. Setting it in every step of contact would keep it from running out.
    if (touching && !(eyes > 0.5)) {
        eyes = 1;
        alarm[0] = kPoleEffectSteps;
    } else if (!touching && eyes > 0.5) {
        eyes = 0;
        alarm[0] = -1;
    }
}

// Always drawn at its start place, so that a locked pole shows as a ghost where it stands.
void oPinkpole::draw() {
    const float alpha = active > 0.5 ? 1.0f : kGhost;
    // An image_yscale of 3 gives 7 segments of 16 pixels, the first 32 above the start place. A
    // fraction adds a whole segment: 2.5 also gives 7.
    for (int i = 0; i < image_yscale + kExtraSegments; ++i)
        draw_sprite_ext(sprite_index, i % 2 == 0 ? kSegmentA : kSegmentB, xstart,
                        ystart - 32 + kSegment * i, 1, 1, 0, c_white, alpha);
    // An active pole shows frame 3, or 4 while eyes is 1; a locked one shows 5.
    const int head = active > 0.5 ? kHeadClosed + static_cast<int>(eyes) : kHeadLocked;
    draw_sprite_ext(sprite_index, head, xstart, ystart - 32, 1, 1, 0, c_white, alpha);
}

// Locked, and at rest and springing, drawn from its part sheet once it is on (a room's code may
// turn it on as the room starts): the whole sheet, whose animations are read on their first draw.
static void spring_pictures() {
    sprite_art_make(spr_devices_locked);
    sprite_art_make(spr_pinkspring_parts);
}

static KindRegistration<oPinkspring> reg_spring("oPinkspring", [](KindBuilder<oPinkspring>& k) {
    k.pictures(spring_pictures);
    k.var("spring", &oPinkspring::spring).var("active", &oPinkspring::active);
    k.collision<oPlayer>(&oPinkspring::collide_player);
});
static KindRegistration<oPinkpole> reg_pole("oPinkpole", [](KindBuilder<oPinkpole>& k) {
    k.var("eyes", &oPinkpole::eyes).var("active", &oPinkpole::active);
});

} // namespace kv
