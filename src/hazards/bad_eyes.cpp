/*
 * Runs the eyes as a chain of alarms, each setting a pose in image_index and arming the next; draw
 * reads that pose to choose the pupils. Alarms 0 to 3 form the loop, alarm 4 settles the flinch
 * after a hit, and alarms 5 and 6 take over once hp is gone. A strike creates a separate thunder
 * instance, which aims once and then handles its own contact, sound and removal.
 */
#include "hazards/bad_eyes.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kViewMargin = 32;
// Wider than the eyes' margin: a strike needs the eyes within 32 of the view, so the ball made at
// their position is not removed by its own first test at 64.
constexpr double kThunderMargin = 64;
constexpr double kThunderSpeed = 2;
constexpr int kLoop = 190;
constexpr int kPupilFrame = 3;
constexpr int kPuffEvery = 80;
constexpr double kLeftEye = -12, kRightEye = 13; // the eyes' centres from x
constexpr double kLeftReach = 5, kRightReach = 8;
constexpr double kFullCharge = 30;
enum Pose { kOpen = 0, kStrike = 1, kClosed = 2 };

} // namespace

void oBadEyes::create() {
    image_speed = 0;
    image_index = kOpen;
    alarm[0] = 10;
}

// Until the camera comes near, this rearms itself for the next step and merely polls. Once active,
// a lap is 30 closed, 80 striking, 10 closed and 80 open; only the first wait, 60, differs.
void oBadEyes::alarm0() {
    if (!flag(active)) {
        if (in_view(*this, kViewMargin)) {
            active = 1;
            alarm[0] = 60;
        } else {
            alarm[0] = 1;
        }
    } else {
        image_index = kClosed;
        alarm[1] = 30;
    }
}

void oBadEyes::alarm1() {
    image_index = kStrike;
    alarm[2] = 80;
    // Only the ball depends on view and hero; the pose and alarm 2 are already set, so the rhythm
    // runs on without them.
    if (in_view(*this, kViewMargin) && instance_exists<oPlayer>()) {
        instance_create_layer<oThunder>(x, y, "Instances");
        sound_here(snd_bad_eyes_strike, x, y, false, 1);
    }
}

void oBadEyes::alarm2() {
    image_index = kClosed;
    alarm[3] = 10;
}

void oBadEyes::alarm3() {
    image_index = kOpen;
    alarm[0] = 80;
}

void oBadEyes::alarm4() {
    if (offset > 0) {
        offset -= 1;
        alarm[4] = 1;
    }
}

void oBadEyes::alarm5() {
    if (in_view(*this, kViewMargin)) effect(x - 24, y, spr_fx_beaten_puff, 1, 1);
    alarm[6] = kPuffEvery;
}

void oBadEyes::alarm6() {
    if (in_view(*this, kViewMargin)) effect(x + 32, y, spr_fx_beaten_puff, 1, -1);
    alarm[5] = kPuffEvery;
}

void oBadEyes::step() {
    if (!instance_exists<oPlayer>()) return;
    dirLeft = point_direction(x + kLeftEye, y, hero_chest_x(), hero_chest_y());
    dirRight = point_direction(x + kRightEye, y, hero_chest_x(), hero_chest_y());
}

// Each hit costs health by the eyes' own rule and restarts the cycle from the reopening; at no
// health they close for good.
void oBadEyes::on_fist(oFist& f) {
    if (flag(f.used) || !(hp > 0)) return;
    f.strike_once();
    // From hp 4, fistType 0 needs four hits, or two at storepower 30; fistType 1 at storepower 30
    // takes 3 a hit, so also two.
    hp -= 1 + global.fistType + (real_eq(f.storepower, kFullCharge) ? 1 : 0);
    audio_play_sound(snd_hit, 10, false);
    for (int i = 0; i < 4; ++i)
        alarm[i] = -1;
    image_index = kClosed;
    alarm[3] = 20;
    offset = 2;
    alarm[4] = 1;
    if (hp <= 0) {
        // Cancels the reopening armed just above, so nothing restarts the cycle. Alarm 4 is left
        // running and still brings the body down.
        for (int i = 0; i < 4; ++i)
            alarm[i] = -1;
        image_index = kClosed;
        alarm[5] = 1;
    }
}

void oBadEyes::draw() {
    draw_sprite(sprite_index, -1, x, static_cast<float>(y - offset));
    if (real_eq(image_index, kOpen))
        draw_sprite(spr_bad_eyes_pupil, kPupilFrame,
                    static_cast<float>(pupil_x(x + kLeftEye, kLeftReach, dirLeft)),
                    static_cast<float>(pupil_y(y - 1, kLeftReach, dirLeft)));
    // The left pupil shows only while open, the right one during the strike too.
    if (real_eq(image_index, kOpen) || real_eq(image_index, kStrike))
        draw_sprite(spr_bad_eyes_pupil, kPupilFrame,
                    static_cast<float>(pupil_x(x + kRightEye, kRightReach, dirRight)),
                    static_cast<float>(pupil_y(y, kRightReach, dirRight)));
}

// Made only while a hero exists; one made without a hero stays where it is, unaimed.
void oThunder::create() {
    if (instance_exists<oPlayer>()) {
        move_towards_point(hero_chest_x(), hero_chest_y(), kThunderSpeed);
        image_angle = static_cast<float>(point_direction(x, y, hero_chest_x(), hero_chest_y()));
    }
    emi = emitter_init(*this);
}

void oThunder::step() {
    loop_on_emitter(*this, emi, sndL, kLoop);
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y) &&
        first<oPlayer>()->inviTimer == 0)
        hurtplayer();
    if (!in_view(*this, kThunderMargin)) instance_destroy();
}

void oThunder::outside_room() {
    instance_destroy();
}
void oThunder::destroy() {
    free_emitter(emi);
}
void oThunder::room_end() {
    free_emitter(emi);
}

void oCloudwall::create() {
    hspeed = 1;
}

// Its pupils and the thunder it strikes.
static void eyes_pictures() {
    sprite_art_make_frame(spr_bad_eyes_pupil, kPupilFrame);
    sprite_art_make(spr_thunder);
}

static KindRegistration<oBadEyes> reg_eyes("oBadEyes", [](KindBuilder<oBadEyes>& k) {
    k.pictures(eyes_pictures);
    k.var("active", &oBadEyes::active);
    k.var("hp", &oBadEyes::hp);
    k.var("offset", &oBadEyes::offset);
    k.var("dirLeft", &oBadEyes::dirLeft);
    k.var("dirRight", &oBadEyes::dirRight);
    // on_fist overrides nothing in the base class, so this registration is what ties it to contact
    // with a fist.
    k.collision<oFist>(&oBadEyes::on_fist);
});
static KindRegistration<oThunder> reg_thunder("oThunder", [](KindBuilder<oThunder>& k) {
    k.var("emi", &oThunder::emi);
    k.var("sndL", &oThunder::sndL);
});
static KindRegistration<oCloudwall> reg_cloud("oCloudwall");

} // namespace kv
