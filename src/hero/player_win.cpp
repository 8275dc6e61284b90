/*
 * Plays the hero's victory scene: creation marks the win, starts the jingle and clears the saved
 * checkpoint, and drawing picks the animation by sprite. On foot, the pose plays once and holds.
 * On the ride, the first animation end sets move, and from then on the steps build up speed to the
 * right.
 */
#include "hero/player.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

KindRegistration<oPlayerWin> reg("oPlayerWin", [](KindBuilder<oPlayerWin>& k) {
    k.var<double>("heli", &oPlayerWin::heli);
    k.var<double>("platydiff", &oPlayerWin::platydiff);
    k.var<double>("tiny", &oPlayerWin::tiny);
    k.var<double>("fistPower", &oPlayerWin::fistPower);
    k.var<double>("cheatscale", &oPlayerWin::cheatscale);
    k.var("move", &oPlayerWin::move);
});

constexpr int kRideLoopFrame = 14; // the ride's victory flight loops from here
constexpr double kFlyAccel = 0.1, kFlySpeed = 2;
constexpr int kSndJingle = mus_victory, kSndJingleAlt = mus_victory_alt, kSndRun = snd_run;

void stop_if_playing(int snd) {
    if (audio_is_playing(snd)) audio_stop_sound(snd);
}

} // namespace

void oPlayerWin::create() {
    global.victory = 1;
    audio_play_sound(global.win_sound == 0 ? kSndJingle : kSndJingleAlt, 10, false);
    take_plain_look();
    global.savepos[0] = 0; // the checkpoint is forgotten
    global.savepos[1] = 0;
    end_hover();
    stop_if_playing(kSndRun);
}

void oPlayerWin::step() {
    // The test comes before the addition and nothing clamps the result, so 1.95 would still grow
    // to 2.05 and stay there.
    if (flag(move) && real_lt(hspeed, kFlySpeed)) hspeed = static_cast<float>(hspeed + kFlyAccel);
}

void oPlayerWin::animation_end() {
    if (sprite_index == spr_kavgnat_win) {
        // Later ends of the animation come back here too, so the frames before 14 are not
        // replayed.
        image_index = kRideLoopFrame;
        move = 1;
    } else {
        image_index = static_cast<float>(image_number() - 1); // the pose holds its last frame
    }
}

void oPlayerWin::draw() {
    AnimCall call;
    call.sheet = hero_part_sheet();
    call.x = x;
    call.y = y;
    call.yscale = image_yscale;
    call.colour = c_white;
    call.alpha = image_alpha;
    if (sprite_index == spr_player_win) {
        call.xscale = image_xscale;
        call.angle = 0;
        anim_draw("anim_player_win", *this, call);
    } else if (sprite_index == spr_kavgnat_win) {
        // The ride ignores image_xscale, so a mirrored instance is still drawn unmirrored.
        call.xscale = 1;
        call.angle = image_angle;
        call.sheet2 = ride_part_sheet();
        anim_draw("anim_kavgnat_win", *this, call);
    }
}

} // namespace kv
