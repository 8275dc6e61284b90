/*
 * Acts out the Gloomkin by its sprite_index. alarm0 ends the drop and starts the arrival,
 * animation_end leads from there to idle and music, and step handles what must happen in the
 * middle of an animation. The "in" and supershoot sprites are set by code elsewhere; the first
 * ends in a boss, the second in the talk pose. done is read here but not written.
 */
#include "cutscenes/gloomkin_actor.h"

#include "animation/animation.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "bosses/gloomkin/gloomkin_rules.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kMusic = mus_gloomkin_arrives, kMusicSlot = 3, kMusicPriority = 10;
constexpr int kSprSpark = spr_fx_sparkle;
constexpr double kSparkSpread = 8;
// The supershoot repeats frames 16 to 21 until the villain releases it.
constexpr double kLoopStart = 16, kLoopEnd = 22;

// The rooms of its three fights: the actor turns into that room's boss.
template <class Boss> void become(oCS_Gloomkin& self) {
    // The boss starts at the actor's own position, so the change shows no jump. Callers must do
    // nothing more with self afterwards.
    instance_create_layer<Boss>(self.x, self.y, "Instances");
    self.instance_destroy();
}

// Its figure, once it has landed, and the boss it turns into in the rooms of its fights.
KindRegistration<oCS_Gloomkin> reg("oCS_Gloomkin", [](KindBuilder<oCS_Gloomkin>& k) {
    k.pictures([] { sprite_art_make(spr_gloomkin_parts); });
    k.makes<oGloomkin1, oGloomkin2, oGloomkin3>();
    k.var("done", &oCS_Gloomkin::done);
});

} // namespace

void oCS_Gloomkin::alarm0() {
    // Once the "in" animation plays, a late landing must not put the arrival back, or the change
    // into the boss would be lost.
    if (sprite_index == spr_gloomkin_in) return;
    hspeed = 0;
    vspeed = 0;
    audio_play_sound(snd_landing, 1, false);
    sprite_set_framed(*this, spr_gloomkin_out, 0);
    for (oCS_Text* box : with<oCS_Text>())
        box->wait = 0;
}

void oCS_Gloomkin::step() {
    if (sprite_index == spr_gloomkin_actor_sparks) {
        // One sparkle a step, up to 8 pixels off the origin on each axis.
        const double dx = irandom_range(-kSparkSpread, kSparkSpread);
        const double dy = irandom_range(-kSparkSpread, kSparkSpread);
        effect(x + dx, y + dy, kSprSpark, -11, 1);
    }
    if (sprite_index == spr_gloomkin_in) speed = 0;
    // Reaching 22 sends the animation back to 16, so its end is not reached while done is 0. With
    // done set it runs past 22, and animation_end moves on to the talk pose.
    if (sprite_index == spr_gloomkin_supershoot && real_ge(image_index, kLoopEnd) && !(done > 0.5))
        image_index = static_cast<float>(kLoopStart);
}

void oCS_Gloomkin::animation_end() {
    if (sprite_index == spr_gloomkin_out) {
        sprite_set_framed(*this, spr_gloomkin_idle, 0);
        // Everything is silenced before the new track starts, so the two never overlap. The track
        // is stored in each controller but started from the first alone, so it plays once; with no
        // controller the room stays silent.
        stop_all_music();
        for (GameController* g : with<GameController>())
            g->music[kMusicSlot] = kMusic;
        if (GameController* g = first<GameController>())
            audio_play_sound(g->music[kMusicSlot], kMusicPriority, true);
    } else if (sprite_index == spr_gloomkin_in) {
        switch (room()) {
        case 9:
            become<oGloomkin1>(*this);
            break;
        case 52:
            become<oGloomkin2>(*this);
            break;
        case 84:
            become<oGloomkin3>(*this);
            break;
        // In any other room the actor simply remains, as no boss belongs there.
        default:
            break;
        }
    } else if (sprite_index == spr_gloomkin_supershoot) {
        sprite_set_framed(*this, spr_gloomkin_talk, 0);
        // Stops the sideways movement of the retreat together with the supershoot.
        hspeed = 0;
    } else if (sprite_index == spr_gloomkin_talk) {
        // Going back to kTalkLoop and not to 0 plays the opening frames of the talk once.
        image_index = static_cast<float>(gloomkin::kTalkLoop);
    }
}

void oCS_Gloomkin::draw() {
    if (sprite_index == spr_gloomkin_actor_sparks) {
        draw_sprite_ext(spr_gloomkin_actor_sparks, 0, x, y, image_xscale, image_yscale, 0, c_white,
                        1);
        return;
    }
    // A sprite without an entry in gloomkin::kLooks gives null and draws nothing, so a new pose
    // needs its entry there.
    if (const char* anim = look_anim(gloomkin::kLooks, sprite_index))
        anim_draw_self(anim, *this, spr_gloomkin_parts, image_xscale);
}

} // namespace kv
