// The space pots: hidden formation pots that Orbwidow's pass reveals (as the hero does, walking
// into one), pots shown at once by their makers, and the two halves of a burst pot.
//
// A shown pot hurts the hero on contact and never moves; a hidden one is inert and lets the
// fist pass, and still bursts at its alarm 1.
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace theatre;

namespace {

constexpr int kHalfA = spr_spacepot_half1, kHalfB = spr_spacepot_half2;
constexpr int kSndLoop = snd_pot;
constexpr double kHalfSpeed = 3;
constexpr double kHalfMargin = 128;

// The pot shown after its appearing, and the second of its halves, whose look the pot gives it.
void pot_pictures() {
    sprite_art_make(spr_spacepot);
    sprite_art_make(kHalfB);
}

KindRegistration<oSpacepot> reg_pot("oSpacepot", [](KindBuilder<oSpacepot>& k) {
    k.pictures(pot_pictures);
    k.makes<oSpacepot_part>();
    k.var("snd", &oSpacepot::snd);
    k.collision<oFist>(&oSpacepot::on_fist);
    k.collision<oOrbwidow>(&oSpacepot::on_orbwidow);
    k.collision<oPlayer>(&oSpacepot::on_hero);
});

KindRegistration<oSpacepot_part> reg_part("oSpacepot_part", [](KindBuilder<oSpacepot_part>& k) {
    k.collision<oFist>(&oSpacepot_part::on_fist);
});

void make_half(const oSpacepot& pot, int sprite, double speed) {
    auto* half = instance_create_layer<oSpacepot_part>(pot.x, pot.y, "Instances");
    half->sprite_index = sprite;
    half->image_angle = pot.image_angle;
    half->direction = pot.image_angle + 90;
    half->speed = static_cast<float>(speed);
}

bool hero_meets(const Instance& self) {
    return instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y);
}
} // namespace

void spacepot(double x, double y, double angle) {
    auto* pot =
        instance_create_layer<oSpacepot>(static_cast<float>(x), static_cast<float>(y), "Instances");
    pot->image_angle = static_cast<float>(angle);
}

void spacepot_show(oSpacepot& pot) {
    pot.visible = true;
    pot.image_index = 0;
    effect(pot.x, pot.y, kShow, kEffectDepth, 1);
    pot.snd = sound_here(kSndLoop, pot.x, pot.y, true, 1);
}

void oSpacepot::step() {
    if (visible && hero_meets(*this)) hurtplayer();
}

void oSpacepot::on_fist(oFist& fist) {
    if (visible) fist_bounces_off(fist);
}

void oSpacepot::reveal() {
    if (!visible) spacepot_show(*this);
}

void oSpacepot::animation_end() {
    if (visible) sprite_index = spr_spacepot;
}

void oSpacepot::room_end() {
    if (audio_is_playing(static_cast<int>(snd))) audio_stop_sound(static_cast<int>(snd));
}

void oSpacepot::alarm1() {
    effect(x, y, kBurst, kEffectDepth, 1);
    if (audio_is_playing(static_cast<int>(snd))) audio_stop_sound(static_cast<int>(snd));
    sound_here(snd_space_pots_burst, x, y, false, 1);
    make_half(*this, kHalfA, -kHalfSpeed);
    make_half(*this, kHalfB, kHalfSpeed);
    instance_destroy();
}

void oSpacepot_part::create() {
    image_speed = 0;
}

void oSpacepot_part::step() {
    if (hero_meets(*this)) hurtplayer();
    if (!in_view(*this, kHalfMargin)) instance_destroy();
}

void oSpacepot_part::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale,
                    image_angle, 16777215, 1);
}

void oSpacepot_part::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

} // namespace kv
