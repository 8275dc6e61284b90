/*
 * Contact with the fairy switches the hero's tiny value between 1 and 2, then a rest keeps the
 * same contact from switching it back. A piano key can go down in two ways, through the collision
 * event or through its own step for a hanging hero. Both end in press(), which is called only
 * while the key shows its raised frame 0, so one press gives one note.
 */
#include "level/devices/fairy_keys.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kSndGrow = snd_magic, kSprSparkle = spr_fx_burst;
constexpr double kFairyRest = 100;
constexpr double kLedgeReach = 1;
} // namespace

void oFairy::step() {
    if (cooldown > 0) cooldown -= 1;
}

void oFairy::collide_player(oPlayer& hero) {
    // The rest counts down from 100 in whole steps, so it lands on 0 exactly.
    if (cooldown != 0) return;
    if (hero.tiny == 1) {
        hero.tiny = 2;
        audio_play_sound(snd_fairy_keys_shrink, 1, false);
    } else {
        hero.tiny = 1;
        audio_play_sound(kSndGrow, 1, false);
    }
    effect(hero.x, hero.y - 24, kSprSparkle, -15, 1);
    cooldown = kFairyRest;
}

void oKey::create() {
    image_speed = 0;
    image_index = 0;
}

void oKey::press() {
    image_index = 1;
    audio_play_sound(static_cast<int>(snd), 1, false);
}

void oKey::step() {
    const oPlayer* h = first<oPlayer>();
    if (!h) return;
    // Up again once the hero is off it and hangs on no ledge.
    if (image_index == 1 && !place_meeting<oPlayer>(x, y) && !(h->ledge > 0.5)) image_index = 0;
    // A hero hanging close by may not overlap the key, hence the distance test.
    if (distance_to_object<oPlayer>() <= kLedgeReach && h->ledge > 0.5 && image_index == 0) press();
}

void oKey::collide_player(oPlayer& hero) {
    // A hero rising through the key does not press it.
    if (real_ge(hero.yspeed, 0) && image_index == 0) press();
}

static KindRegistration<oFairy> reg_fairy("oFairy", [](KindBuilder<oFairy>& k) {
    k.var("cooldown", &oFairy::cooldown);
    k.collision<oPlayer>(&oFairy::collide_player);
});
static KindRegistration<oKey> reg_key("oKey", [](KindBuilder<oKey>& k) {
    k.var("snd", &oKey::snd, SettingName::sound);
    k.collision<oPlayer>(&oKey::collide_player);
});
static KindRegistration<oKey2> reg_key2("oKey2");

} // namespace kv
