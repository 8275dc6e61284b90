/*
 * Flies a ride that climbs under the hero, steers towards the side the hero stands on, stalls when
 * its fuel is out and is put back at its start after exploding or leaving the view. begin_step
 * measures the sideways move of the previous step, and step uses it to carry the hero before it
 * works out the ride's own speeds and moves it last. The fuel countdown is alarm[1], which step
 * arms at take-off and cancels on the return. One instance serves flight after flight, so the
 * return must reset all flight state. The kinds supply their sounds and pictures through looks().
 */
#include "rides/fuel_rides.h"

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
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "rides/maraca.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kClimb = 2, kStall = 0.02, kSteer = 0.1, kMaxSteer = 2;
constexpr double kStrip = 8, kBelowRide = 2;
constexpr double kCeilingLook = 8, kCeilingPush = 9;
constexpr double kGone = 128;
constexpr double kExplodeSinking = 0.5;
constexpr double kSparkLast = 3, kSparkStep = 0.5;
constexpr int kFxStartBack = spr_fx_dust_back, kFxStartFront = spr_fx_dust_front,
              kFxFuelOut = spr_fx_poof, kFxExplosion = spr_fx_blast, kFxReturn = spr_fx_burst;
constexpr double kEffectsBelow = 24;
constexpr double kFlameBelow = 32;
constexpr int kRed = 255;
} // namespace

template <class T> static void fuel_ride_vars(KindBuilder<T>& k) {
    k.template var<double>("xorig", &T::xorig).template var<double>("xdiff", &T::xdiff);
    k.template var<double>("xspeed", &T::xspeed).template var<double>("yspeed", &T::yspeed);
    k.template var<double>("spd", &T::spd).template var<double>("moving", &T::moving);
    k.template var<double>("fall", &T::fall).template var<double>("noGas", &T::noGas);
    k.template var<double>("fuel", &T::fuel).template var<double>("color", &T::color);
    k.template var<double>("sparkframe", &T::sparkframe);
    k.template var<double>("sndFly", &T::sndFly).template var<double>("sndExpl", &T::sndExpl);
    k.template var<double>("emi", &T::emi);
}
static KindRegistration<oMaracaRed, oBlockHalf> reg_red("oMaracaRed", fuel_ride_vars<oMaracaRed>);
static KindRegistration<oQuilboUfoRocket, oBlockHalf> reg_rocket("oQuilboUfoRocket",
                                                                 fuel_ride_vars<oQuilboUfoRocket>);

const oFuelRide::Looks& oMaracaRed::looks() const {
    static const Looks l{snd_maraca_landing, snd_flames, spr_maraca_sheet, 5, 4, true};
    return l;
}
const oFuelRide::Looks& oQuilboUfoRocket::looks() const {
    static const Looks l{snd_quilbo_plug_chain, snd_hum, spr_quilbo_rocket_sheet, 1, 0, false};
    return l;
}

void oFuelRide::create() {
    // Starting from xstart lets the first begin_step find no sideways move.
    xorig = xstart;
    spd = kClimb;
    color = c_white;
    emi = emitter_init(*this);
}

// Its sheet (marker, body and pupils) and its flame are made with the room.
void oFuelRide::room_start() {
    sprite_art_make(looks().sheet);
    if (looks().flame_and_eyes) sprite_art_make(spr_fuel_rides_flame);
}

void oFuelRide::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oFuelRide::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oFuelRide::begin_step() {
    // A ride that moved 1.5 at the end of the last step gives 1.5 here, and step then shifts the
    // hero by it, one step behind the ride.
    xdiff = x - xorig;
    xorig = x;
}

void oFuelRide::alarm1() {
    // fall makes step reduce spd and blink the colour; noGas keeps step from starting the engine
    // sound again after it is stopped below.
    fall = 1;
    noGas = 1;
    effect(x, y + kEffectsBelow, kFxFuelOut, -11, 1);
    audio_play_sound_on(static_cast<int>(emi), snd_fuel_out, false, 1);
    audio_stop_sound(static_cast<int>(sndFly));
}

void oFuelRide::step() {
    const Looks& l = looks();
    // The ride jumps to its start when it explodes, so the emitter stays at the place of the
    // explosion until that sound has ended.
    if (!audio_is_playing(static_cast<int>(sndExpl)))
        audio_emitter_position(static_cast<int>(emi), x, y, 0);

    if (instance_exists<oPlayer>()) {
        if (hero_stands_on(*this, bbox_left(), bbox_top() - kStrip, bbox_right() + 1,
                           bbox_top() + kStrip, y + kBelowRide, true)) {
            if (flag(moving)) {
                // A hero 12 pixels to the right gives 1.2; from 20 pixels on the speed stays at 2.
                xspeed = clamp((first<oPlayer>()->x - x) * kSteer, -kMaxSteer, kMaxSteer);
            } else {
                moving = 1;
                audio_play_sound(l.start_sound, 1, false);
                // Cutting off the last explosion also frees the emitter to follow the ride again
                // from the next step.
                if (audio_is_playing(static_cast<int>(sndExpl)))
                    audio_stop_sound(static_cast<int>(sndExpl));
                effect(x, y + kEffectsBelow, kFxStartBack, 2, 1);
                effect(x, y + kEffectsBelow, kFxStartFront, -11, 1);
                // A fuel of 0 or less arms nothing: such a ride flies until it leaves the view.
                alarm[1] = static_cast<int>(fuel);
            }
            for (oPlayer* p : with<oPlayer>()) {
                // The look goes one pixel further than the move, 2.5 for an xdiff of 1.5, so the
                // hero stops short of a wall while the ride may go on.
                if (!collision_horizontal_platform(*p, TileCategory::solid, xdiff + sign(xdiff)))
                    p->x += static_cast<float>(xdiff);
                if (tile_at(p->bbox_left(), p->bbox_top() - kCeilingLook, TileCategory::solid) ||
                    tile_at(p->bbox_right(), p->bbox_top() - kCeilingLook, TileCategory::solid))
                    p->y += kCeilingPush;
                else
                    p->y = static_cast<float>(y + yspeed);
            }
        } else {
            // Without the hero on top it stops steering but keeps climbing, since moving stays
            // set.
            xspeed = 0;
        }
    }

    if (flag(moving) && !flag(noGas) && !audio_is_playing(static_cast<int>(sndFly)))
        sndFly = audio_play_sound_on(static_cast<int>(emi), l.engine_sound, true, 1);

    if (real_gt(xspeed, 0) && tile_at(bbox_right() + xspeed + 1, bbox_top(), TileCategory::solid))
        xspeed = 0;
    if (real_lt(xspeed, 0) && tile_at(bbox_left() + xspeed - 1, bbox_top(), TileCategory::solid))
        xspeed = 0;

    if (flag(moving)) {
        yspeed = -spd;
        // yspeed is rebuilt from spd on each step, so a ceiling holds the ride only while it is
        // there. The sign test lets a sinking ride fall away from tiles above it.
        if (real_lt(yspeed, 0) &&
            (tile_at(bbox_left(), bbox_top() - kCeilingLook, TileCategory::solid) ||
             tile_at(x, bbox_top() - kCeilingLook, TileCategory::solid) ||
             tile_at(bbox_right(), bbox_top() - kCeilingLook, TileCategory::solid)))
            yspeed = 0;
        // From 2, spd reaches 0 after 100 steps and -0.5 after 125, just past which the sinking
        // ride explodes.
        if (flag(fall)) spd -= kStall;
    }

    const bool gone = flag(moving) && !in_view(*this, kGone);
    // A ride that has left the view returns without the explosion sound; one that sinks too fast
    // plays it.
    if (gone || real_gt(yspeed, kExplodeSinking)) {
        if (!gone) sndExpl = audio_play_sound_on(static_cast<int>(emi), snd_explosion, false, 1);
        audio_stop_sound(static_cast<int>(sndFly));
        effect(x, y, kFxExplosion, -10, 1);
        moving = noGas = fall = 0;
        // A ride can leave the view with fuel left; its countdown would otherwise run out at the
        // start and set fall and noGas on a waiting ride.
        alarm[1] = -1;
        // The speeds are added to the position further down, so they must be 0 for the ride to
        // land exactly on its start.
        xspeed = yspeed = 0;
        x = xstart;
        y = ystart;
        spd = kClimb;
        color = c_white;
        effect(x, y, kFxReturn, -10, 1);
    }

    if (flag(fall))
        color = static_cast<long long>(round(current_time() / 100)) % 2 == 0 ? c_white : kRed;

    x += static_cast<float>(xspeed);
    y += static_cast<float>(yspeed);

    if (real_eq(sparkframe, kSparkLast))
        sparkframe = 0;
    else
        sparkframe += kSparkStep;
}

void oFuelRide::draw_ride() {
    const Looks& l = looks();
    // The marker stays at the start during the flight; drawn first, it lies beneath the waiting
    // ride.
    draw_sprite(l.sheet, l.marker, xstart, ystart);
    if (l.flame_and_eyes && flag(moving) && !flag(fall))
        draw_sprite_ext(spr_fuel_rides_flame, static_cast<int>(sparkframe), x,
                        y + static_cast<float>(kFlameBelow), 1, 1, 90, c_white, 1);
    draw_sprite_ext(l.sheet, l.body, x, y, 1, 1, 0, static_cast<int>(color), 1);
    if (!l.flame_and_eyes) return;
    draw_watching_pupils(l.sheet, x, y);
}

} // namespace kv
