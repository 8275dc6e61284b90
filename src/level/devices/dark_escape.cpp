/*
 * Runs the sinking dark band and the scene that ends the escape. The band follows the hero with
 * its rumble and changes the room when it has passed him. The trigger line freezes the hero and
 * stops the band, then moves through its phases: alarm 0 starts the flight in, step catches the
 * hero and sets alarm 1, alarm 1 starts the flight off, and alarm 2 changes the room. Both objects
 * stop the music before their ending.
 */
#include "level/devices/dark_escape.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {

namespace {
constexpr int kSndRumble = snd_hum, kSndPickUp = snd_catch;
constexpr double kSink = 1.5, kMargin = 32;
constexpr int kStrips = 30, kStripWidth = 64;
constexpr int kWaitSteps = 180, kHoldSteps = 60, kFlightSteps = 200;
constexpr double kFlyIn = 8, kFlyGain = 0.1;
constexpr int kSprPickUp = spr_fx_poof;
} // namespace

void oDarkceiling::create() {
    vspeed = static_cast<float>(kSink);
    emi = emitter_init(*this);
}

void oDarkceiling::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oDarkceiling::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oDarkceiling::step() {
    if (const oPlayer* h = first<oPlayer>()) {
        // The emitter keeps to the hero's x, so the rumble changes with the band's height and not
        // with his way across the room.
        audio_emitter_position(static_cast<int>(emi), h->x, y + kMargin, 0);
        // The band asks for the room change once: every call would close one more iris.
        if (!(caught > 0.5) && y > h->y + kMargin && !(h->freeze > 0.5)) {
            caught = 1;
            stop_all_music();
            transition_in(rooms::Final6);
        }
    }
    // The rumble is played without looping and started again once it has run out.
    if (!audio_is_playing(static_cast<int>(snd)))
        snd = audio_play_sound_on(static_cast<int>(emi), kSndRumble, false, 1);
}

void oDarkceiling::draw() {
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0);
    // Thirty strips of 64 pixels make an edge 1920 pixels long, starting at the band's x.
    for (int i = 0; i < kStrips; ++i)
        draw_sprite(sprite_index, static_cast<int>(image_index), x + kStripWidth * i, y);
    draw_set_colour(0); // left black
    // The black reaches from the top of the view to one pixel past the edge's y and takes its
    // width from the camera, so it covers the view wherever the strips begin.
    draw_rectangle(vx, vy, vx + vw, y + 1, false);
}

void oDarkending::create() {
    visible = false;
}

void oDarkending::step() {
    if (const oPlayer* h = first<oPlayer>()) {
        if (!(active > 0.5) && h->y >= y) {
            // The loop freezes every player instance, while the line itself is tested against the
            // first one only.
            for (oPlayer* p : with<oPlayer>()) {
                p->xspeed = 0;
                p->dirx = 1;
                p->freeze = 1;
            }
            active = 1;
            stop_all_music();
            alarm[0] = kWaitSteps;
            for (oDarkceiling* c : with<oDarkceiling>())
                c->vspeed = 0;
        }
        // The trigger takes over the hero's height, so the mosquito arrives level with him. Once
        // he is destroyed, y keeps its last value.
        if (active > 0.5) y = h->y;
    }
    if (vimbophase == 1) {
        // vimbox starts at 0, so the flight begins at the room's left edge; a hero at x 400 is
        // reached after 50 steps. Without a hero, phase 1 would not end.
        vimbox += kFlyIn;
        // It stops on the hero's x, never beyond.
        if (const oPlayer* h = first<oPlayer>(); h && vimbox >= h->x) {
            vimbox = h->x;
            vimbophase = 2;
            sound_here(kSndPickUp, x, y, false, 1);
            sprite_set_framed(*this, spr_kavgnat_idle, 0);
            effect(x, y, kSprPickUp, -12, 1);
            // From here the rider sprite stands for the hero, so the player instances have to go
            // or he would be seen twice.
            for (oPlayer* p : with<oPlayer>())
                p->instance_destroy();
            alarm[1] = kHoldSteps;
        }
    }
    if (vimbophase == 3) {
        // The speed grows before it is added: 0.1, then 0.2, and so on. After 200 steps it is 20
        // and the mosquito has flown about 2010 pixels.
        spd += kFlyGain;
        vimbox += spd;
    }
    // Runs in every phase, so the x the trigger was placed at is lost in its first step; only its
    // y matters as the line.
    x = static_cast<float>(vimbox);
}

void oDarkending::alarm0() {
    vimbophase = 1;
    sprite_index = spr_gnatrix_dash;
    visible = true;
}

void oDarkending::alarm1() {
    vimbophase = 3;
    audio_play_sound(snd_fly_off, 1, false);
    alarm[2] = kFlightSteps;
}

void oDarkending::alarm2() {
    transition_in(rooms::Ending1);
}

// The part sheets come from the saved skins through the guarded readers: a skin outside its
// table draws with skin 0 and logs once.
void oDarkending::draw() {
    if (!in_view(*this, 128)) return;
    // The sprite set by the phases decides which animation is drawn; with another sprite nothing
    // appears.
    if (sprite_index == spr_gnatrix_dash) {
        anim_draw_self("anim_gnatrix_dash", *this, ride_part_sheet(), image_xscale);
    } else if (sprite_index == spr_kavgnat_idle) {
        anim_draw("anim_kavgnat_idle", *this, rider_call(*this));
    }
}

static KindRegistration<oDarkceiling> reg_ceiling("oDarkceiling", [](KindBuilder<oDarkceiling>& k) {
    k.var("emi", &oDarkceiling::emi)
        .var("snd", &oDarkceiling::snd)
        .var("caught", &oDarkceiling::caught);
});
// The mosquito flying in, and carrying the hero off.
static void ending_pictures() {
    AnimCall mosquito;
    mosquito.sheet = ride_part_sheet();
    anim_make("anim_gnatrix_dash", mosquito);
    anim_make("anim_kavgnat_idle", rider_sheets());
}
static KindRegistration<oDarkending> reg_ending("oDarkending", [](KindBuilder<oDarkending>& k) {
    k.pictures(ending_pictures);
    k.var("active", &oDarkending::active)
        .var("vimbox", &oDarkending::vimbox)
        .var("vimbophase", &oDarkending::vimbophase)
        .var("spd", &oDarkending::spd)
        .var("platydiff", &oDarkending::platydiff);
});

} // namespace kv
