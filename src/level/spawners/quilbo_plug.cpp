/*
 * Turns a punch on the plug into a series of spawn triggers, each published in global.gendoor by
 * an alarm that also sets up the next. A first play and a replay take different branches after the
 * first trigger. The board only draws its text, while the pan wall checks the hero's position in
 * each step and pushes him back.
 */
#include "level/spawners/quilbo_plug.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

namespace {
constexpr int kSndReplay = snd_victory;
constexpr int kFirstLink = 100, kNextFirstPlay = 160, kNextReplay = 60;
constexpr int kSocket = 2;
constexpr double kWallHalf = 16, kWallBand = 64, kKeepOut = 8;
} // namespace

void oQuilboPlug::create() {
    image_speed = 0;
    image_index = 0;
}

void oQuilboPlug::collide_fist(oFist& fist) {
    // One knock-out per plug, and a fist already used up does not count.
    if (done > 0.5 || fist.used > 0.5) return;
    audio_play_sound(snd_fist_bounce, 1, false);
    fist.strike();
    image_speed = 1;
    image_index = 1;
    fist.spark();
    done = 1;
    // Counted from the hit, trigger 1 comes at step 100, then trigger 3 at 260 on a first play or
    // trigger 2 at 160 on a replay.
    alarm[0] = kFirstLink;
}

void oQuilboPlug::animation_end() {
    image_speed = 0;
    image_index = kSocket;
}

void oQuilboPlug::alarm0() {
    if (global.skipPhase != 1) {
        stop_all_music();
        alarm[1] = kNextFirstPlay;
    } else {
        alarm[2] = kNextReplay;
    }
    // gendoor holds a single number, so the next link waits for its own alarm; set right away, it
    // would overwrite this one before the spawners could read it.
    global.gendoor = 1;
    audio_play_sound(snd_quilbo_plug_chain, 1, false);
}

void oQuilboPlug::alarm1() {
    global.gendoor = 3;
}

void oQuilboPlug::alarm2() {
    audio_play_sound(kSndReplay, 1, false);
    global.gendoor = 2;
}

// Leaves the alignment, colour and font as it set them.
void oCalculation::draw() {
    // Alignment 1 centres the text on x + 10.
    draw_set_halign(1);
    draw_set_colour(c_white);
    draw_set_font(global.font_toys);
    draw_text(x + 10, y, text);
}

void oPanWall::create() {
    image_index = static_cast<float>(irandom_range(0, image_number()));
}

void oPanWall::alarm0() {
    image_speed = 1;
    image_index = 0;
    visible = true;
}

void oPanWall::animation_end() {
    // Stopped while hidden, so that the animation cannot end again and restart the wait.
    image_speed = 0;
    visible = false;
    alarm[0] = static_cast<int>(irandom_range(30, 60));
}

void oPanWall::step() {
    const oPlayer* h = first<oPlayer>();
    if (!h || !(h->y < y + kWallBand && h->y > y - kWallBand) || h->onPan > 0.5) return;
    // Stops only a hero moving towards the wall, so he can always walk away. With the wall at x
    // 100, a right edge beyond 84 counts as contact while his own x is below 100.
    if (h->bbox_right() > x - kWallHalf && h->x < x && h->xspeed > 0) {
        for (oPlayer* p : with<oPlayer>()) {
            // The new place is measured from the wall's own box, 8 pixels outside it.
            p->x = static_cast<float>(bbox_left() - kKeepOut);
            p->xspeed = 0;
        }
    } else if (h->bbox_left() < x + kWallHalf && h->x > x && h->xspeed < 0) {
        for (oPlayer* p : with<oPlayer>()) {
            p->x = static_cast<float>(bbox_right() + kKeepOut);
            p->xspeed = 0;
        }
    }
}

static KindRegistration<oQuilboPlug> reg_plug("oQuilboPlug", [](KindBuilder<oQuilboPlug>& k) {
    k.var("done", &oQuilboPlug::done);
    k.collision<oFist>(&oQuilboPlug::collide_fist);
});
static KindRegistration<oCalculation> reg_calc("oCalculation", [](KindBuilder<oCalculation>& k) {
    k.var("text", &oCalculation::text, SettingType::text);
});
static KindRegistration<oPanWall> reg_wall("oPanWall");

} // namespace kv
