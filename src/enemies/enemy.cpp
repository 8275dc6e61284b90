/*
 * Both functions change the caller's own hit points through the reference, and a false return
 * means that neither `hp` nor the fist was touched.
 */
#include "enemies/enemy.h"

#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

namespace {} // namespace

bool enemy_take_fist(double& hp, oFist& fist) {
    if (fist.used != 0) return false;
    fist.strike();
    hp -= fist_damage(fist);
    return true;
}

// With damage 1, hp 2 drops to 1 and sounds; hp 1 drops to 0 silently.
bool enemy_take_hit(double& hp, oFist& fist, int hit_sound) {
    if (!enemy_take_fist(hp, fist)) return false;
    if (hp > 0) audio_play_sound(hit_sound, 10, false);
    return true;
}

static KindRegistration<oEnemy> reg("oEnemy");

} // namespace kv
