/*
 * Runs the villain's four staged appearances, with the current sprite serving as the state for the
 * first three. Alarms space out the waits, step watches for a landing height or a frame of the
 * shot, and animation_end moves from one pose to the next. No method here puts him into the
 * shooting pose; these classes only react to it. The fourth actor changes no pose: two alarms and
 * its active flag drive it, and it is made through a hook.
 */
#include "cutscenes/vexhollow_actor.h"

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "animation/animation.h"
#include "bosses/chessmaster/chessmaster.h"
#include "bosses/chimera/dark_chimera.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "cutscenes/gloomkin_actor.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/kind_pictures.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"
#include "story/dialogue.h"

namespace kv {

namespace {

using namespace villain_pose;

constexpr double kPuffDepth = -11;

constexpr int kSndArrive = snd_thunder, kSndArrivePriority = 10;
constexpr int kSndFlames = snd_flames, kSndLandOn = snd_fire, kSndLand = snd_heavy_land,
              kSndShot = snd_cast;
constexpr int kSndGloomkinGone = snd_magic;
constexpr double kShotFrame = 22;

constexpr int kChimeraRoom = rooms::Cake4_5;
constexpr double kThunderFrame = 19;

constexpr std::array<DialogueLine, 5> kFirstDialogue{{
    {"GLOOMKIN", "GASP! VEXHOLLOW!"},
    {"VEXHOLLOW", "SO... YOU HAVE FINALLY MADE IT ALL THE WAY HERE, KAVLIN."},
    {"GLOOMKIN", "I- I CAN EXPLAIN!"},
    {"VEXHOLLOW", "QUIET."},
    {"VEXHOLLOW", "YOU ARE OF NO USE ANYMORE. YOU HAVE FAILED ME TOO MANY TIMES."},
}};
constexpr std::array<DialogueLine, 3> kFourthDialogue{{
    {"VEXHOLLOW", "..."},
    {"VEXHOLLOW", "WELL, YOU KNOW WHAT THEY SAY..."},
    {"VEXHOLLOW", "IF YOU WANT SOMETHING DONE RIGHT, YOU HAVE TO DO IT YOURSELF."},
}};
constexpr std::array<DialogueLine, 7> kSecondDialogue{{
    {"VEXHOLLOW", "YOU ARE RESILIENT, KAVLIN, I'LL GIVE YOU THAT."},
    {"VEXHOLLOW", "YOU HAVE DEFEATED ALL MY STRONGEST MINIONS."},
    {"VEXHOLLOW", "YOU HAVE CONQUERED ALL MY TRAPS."},
    {"VEXHOLLOW", "YOU HAVE EVEN MANAGED TO ACTIVATE ALL THE GLIMTOTEMS."},
    {"VEXHOLLOW", "HOWEVER, YOU HAVE ONLY DELAYED THE INEVITABLE."},
    {"VEXHOLLOW", "YOUR JOURNEY ENDS HERE, IN MY DOMAIN."},
    {"VEXHOLLOW", "GOOD LUCK. YOU WILL NEED IT."},
}};

// Stops the hero and turns him right, while the villains that call this set their own image_xscale
// to -1. Nothing here releases him again.
void hold_hero() {
    for (oPlayer* p : with<oPlayer>()) {
        p->freeze = 1;
        p->xspeed = 0;
        p->dirx = 1;
    }
}

bool at_frame(const Instance& self, double frame) {
    // Equality rather than "at least" makes the caller act on one step of a moving pose, not on
    // every later one. It needs the animation to land on that very frame.
    return real_eq(self.image_index, frame);
}

KindRegistration<oCS_Vexhollow> reg1("oCS_Vexhollow", [](KindBuilder<oCS_Vexhollow>& k) {
    k.var("done", &oCS_Vexhollow::done);
    k.var("sndFlam", &oCS_Vexhollow::sndFlam);
    register_villain(k);
    k.pictures(villain_pictures);
});
KindRegistration<oCS_Vexhollow2> reg2("oCS_Vexhollow2", [](KindBuilder<oCS_Vexhollow2>& k) {
    k.var("done", &oCS_Vexhollow2::done);
    k.var("sndFlam", &oCS_Vexhollow2::sndFlam);
    register_villain(k);
    k.pictures(villain_pictures);
});
// In the lair he brings in the dark chimera, which releases all its bosses, and after its fight
// his fourth actor comes in to turn into his own boss: all of them drawn first in the middle of
// play, so made with the room.
void lair_pictures() {
    villain_pictures();
    if (room() != kChimeraRoom) return;
    dark_chimera_pictures(0);
    std::vector<bool> asked;
    ask_kind_pictures(kind_of<oCS_Vexhollow4>(), asked);
}

KindRegistration<oCS_Vexhollow3> reg3("oCS_Vexhollow3", [](KindBuilder<oCS_Vexhollow3>& k) {
    register_villain(k);
    k.pictures(lair_pictures);
});
KindRegistration<oCS_Vexhollow4> reg4("oCS_Vexhollow4", [](KindBuilder<oCS_Vexhollow4>& k) {
    k.var("active", &oCS_Vexhollow4::active);
    register_villain(k);
    k.pictures(villain_pictures);
    k.makes<oVexhollow>();
});

} // namespace

// ---- the first scene ----

void oCS_Vexhollow::create() {
    emi = emitter_init(*this);
    image_xscale = -1;
    hold_hero();
    // The thunder, the flames and the fall wait 80 steps.
    alarm[0] = 80;
    feet = 1;
}

void oCS_Vexhollow::alarm0() {
    audio_play_sound(kSndArrive, kSndArrivePriority, false);
    // The handle is kept because the landing stops this loop through it.
    sndFlam = audio_play_sound_on(emi, kSndFlames, true, 1);
    vspeed = 4;
    for (oCS_Gloomkin* g : with<oCS_Gloomkin>()) {
        g->image_xscale = 1;
        g->done = 1;
    }
}

void oCS_Vexhollow::alarm1() {
    hand_dialogue(kFirstDialogue, 23);
}
void oCS_Vexhollow::alarm2() {
    hand_dialogue(kSecondDialogue, 24);
}

void oCS_Vexhollow::step() {
    follow_and_trail();
    // Tested at 256, put down at 288.
    if (real_ge(y, 256) && !(done > 0.5)) {
        audio_stop_sound(sndFlam);
        audio_play_sound_on(emi, kSndLandOn, false, 1);
        audio_play_sound(kSndLand, 1, false);
        done = 1;
        y = 288;
        hspeed = 0;
        vspeed = 0;
        sprite_set_framed(*this, landing, 0);
        villain_burst(x, y);
        // The first dialogue follows the landing by 30 steps.
        alarm[1] = 30;
    }
    if (sprite_index == shooting && at_frame(*this, kShotFrame))
        audio_play_sound(kSndShot, 1, false);
}

void oCS_Vexhollow::animation_end() {
    if (sprite_index == landing) {
        sprite_set_framed(*this, standing, 0);
        stop_all_music();
    } else if (sprite_index == shooting) {
        sprite_set_framed(*this, standing, 0);
        if (oCS_Gloomkin* g = first<oCS_Gloomkin>()) {
            // The position is copied first, since the eyes and the burst are placed from it and
            // the Gloomkin is destroyed below.
            const float gx = g->x, gy = g->y;
            auto* eyes = instance_create_layer<oGrumbletEyes>(gx, gy - 16, "Instances");
            eyes->dirx = 1;
            eyes->sprite_index = spr_gloomkin_eyes;
            villain_burst(gx, gy);
            audio_play_sound(kSndGloomkinGone, 1, false);
            for (oCS_Gloomkin* each : with<oCS_Gloomkin>())
                each->instance_destroy();
        }
        // Set even if no Gloomkin was found, so the second dialogue still comes 180 steps after
        // the shot.
        alarm[2] = 180;
    }
    // A separate test, but the shot above ends in the standing pose here, so it does not lead
    // straight into the flight as it does for oCS_Vexhollow2.
    if (sprite_index == leaving) {
        sprite_set_framed(*this, flames, 0);
        audio_play_sound_on(emi, snd_leave, false, 1);
        // The landing stopped the earlier loop, so a new one starts and its handle replaces the
        // old.
        sndFlam = audio_play_sound_on(emi, kSndFlames, true, 1);
        vspeed = -5;
        for (GameController* g : with<GameController>()) {
            g->music[0] = mus_cake1_1;
            g->music[1] = mus_cake1_2;
            g->alarm[0] = 60;
        }
    }
}

// ---- the falling villain of the Cake world ----

void oCS_Vexhollow2::create() {
    emi = emitter_init(*this);
    image_xscale = -1;
    hold_hero();
    // With no alarm to wait for, he sounds and falls from the moment he is made.
    audio_play_sound(kSndArrive, kSndArrivePriority, false);
    sndFlam = audio_play_sound_on(emi, kSndFlames, true, 1);
    vspeed = 4;
    feet = 1;
}

// Snaps him to 3024 from whatever height he has reached, so an early call at 2900 still leaves him
// on the ground. It sets done, which keeps step from landing him again, but does not test it: a
// caller that may come after the landing has to check done itself.
void oCS_Vexhollow2::land() {
    audio_stop_sound(sndFlam);
    audio_play_sound_on(emi, kSndLandOn, false, 1);
    audio_play_sound(kSndLand, 1, false);
    done = 1;
    y = 3024;
    hspeed = 0;
    vspeed = 0;
    sprite_set_framed(*this, landing, 0);
    villain_burst(x, y);
}

void oCS_Vexhollow2::step() {
    follow_and_trail();
    if (real_ge(y, 3024) && !(done > 0.5)) land();
    if (sprite_index == shooting && at_frame(*this, kShotFrame))
        audio_play_sound(kSndShot, 1, false);
}

void oCS_Vexhollow2::animation_end() {
    if (sprite_index == landing) {
        sprite_set_framed(*this, standing, 0);
        stop_all_music();
    } else if (sprite_index == shooting) {
        sprite_set_framed(*this, leaving, 0);
        // An alarm of 1 starts the chase on its next countdown rather than inside this event.
        for (oBadcake_chase* chase : with<oBadcake_chase>())
            chase->alarm[0] = 1;
    }
    // The shot's end goes straight on to the flight.
    if (sprite_index == leaving) {
        sprite_set_framed(*this, flames, 0);
        audio_play_sound_on(emi, snd_leave, false, 1);
        sndFlam = audio_play_sound_on(emi, kSndFlames, true, 1);
        vspeed = -5;
    }
}

// ---- the standing villain of the Cake world's last rooms ----

void oCS_Vexhollow3::create() {
    emi = emitter_init(*this);
    image_xscale = -1;
}

void oCS_Vexhollow3::step() {
    follow_and_trail();
    if (sprite_index != shooting) return;
    // The flash at frame 19 happens in whichever room he stands, three frames before the shot; the
    // chimera below comes in one room only.
    if (at_frame(*this, kThunderFrame))
        for (oForeground* f : with<oForeground>())
            f->alarm[5] = 1;
    if (at_frame(*this, kShotFrame) && room() == kChimeraRoom) {
        constexpr float cx = 160, cy = 96;
        audio_play_sound(kSndShot, 1, false);
        instance_create_layer<oDarkChimera>(cx, cy, "Instances");
        effect(cx, cy, spr_fx_burst, -11, 1);
        for (int i = 0; i < 10; ++i) {
            // Ten puffs fly out from the chimera's centre, with up to 5 pixels a step on both
            // axes. Their depth of -21 is lower than the burst's -11, so they are drawn in front
            // of it.
            auto* puff = instance_create_layer<oEffect>(cx, cy, "Instances");
            puff->hspeed = static_cast<float>(random_range(-5, 5));
            puff->vspeed = static_cast<float>(random_range(-5, 5));
            puff->sprite_index = spr_fx_puff;
            puff->depth = -21;
        }
    }
}

void oCS_Vexhollow3::animation_end() {
    if (sprite_index == shooting) {
        sprite_set_framed(*this, leaving, 0);
        if (room() == kChimeraRoom) {
            constexpr size_t kSlot = 2;
            global.skipPhase = 1;
            for (oDarkChimera* c : with<oDarkChimera>())
                c->alarm[0] = 100;
            for (GameController* g : with<GameController>()) {
                // The slot holds the only reference to the old track here, so it has to be stopped
                // before the slot is overwritten.
                if (audio_is_playing(g->music[kSlot])) audio_stop_sound(g->music[kSlot]);
                g->music[kSlot] = mus_chimera_fight;
                audio_play_sound(g->music[kSlot], 1, true);
            }
        }
    }
    // After a shot the sprite is already the leaving one, so this runs in the same event and the
    // flames replace it at once.
    if (sprite_index == leaving) {
        sprite_set_framed(*this, flames, 0);
        audio_play_sound(snd_leave, 1, false);
        // The handle is dropped, as nothing in this class stops the loop.
        audio_play_sound_on(emi, kSndFlames, true, 1);
        vspeed = -6;
    }
}

// ---- the villain sinking in after the dark chimera's fight ----

namespace {
// 300 steps at 0.5 pixels make a descent of 150, so an actor made at about -16 ends at 134 by
// itself.
constexpr int kWaitSteps = 400, kSinkSteps = 300;
constexpr float kSinkSpeed = 0.5f, kStopY = 134;
constexpr double kSparkSpread = 32, kSparkDy = -8;
} // namespace

void oCS_Vexhollow4::create() {
    alarm[0] = kWaitSteps;
    emi = emitter_init(*this);
    feet = 0;
}

void oCS_Vexhollow4::alarm0() {
    vspeed = kSinkSpeed;
    active = 1;
    alarm[1] = kSinkSteps;
    audio_play_sound_on(emi, kSndFlames, true, 1);
}

void oCS_Vexhollow4::alarm1() {
    vspeed = 0;
    // Pins the final height exactly; from another starting height this would show as a jump.
    y = kStopY;
    hand_dialogue(kFourthDialogue, 28);
}

void oCS_Vexhollow4::step() {
    // This step does not call follow_and_trail, so it moves the emitter itself to keep the flame
    // loop at his position.
    audio_emitter_position(emi, x, y, 0);
    if (oPlayer* hero = first<oPlayer>()) image_xscale = hero->x < x ? -1 : 1;
    // Nothing clears active, so the sparks go on after he has stopped and while he speaks.
    if (!(active > 0.5)) return;
    // One spark a step, up to 32 pixels to either side and 8 above his origin. At 1 to 2 pixels a
    // step it falls faster than he sinks.
    auto* spark = instance_create_layer<oEffect>(
        static_cast<float>(x + random_range(-kSparkSpread, kSparkSpread)),
        static_cast<float>(y + kSparkDy), "Instances");
    spark->vspeed = static_cast<float>(random_range(1, 2));
    spark->sprite_index = spr_fx_puff;
    spark->depth = kPuffDepth;
}

namespace {
void make_vexhollow4(float x, float y) {
    instance_create_layer<oCS_Vexhollow4>(x, y, "Instances");
}
// Fills the hook with this maker, so the code that calls the hook needs no knowledge of the
// actor's class.
const HookSetting set_villain_after_chimera(make_villain_after_chimera, make_vexhollow4);
} // namespace

} // namespace kv
