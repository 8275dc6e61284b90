/*
 * Drives a walking clown from its ClownRecord, so one set of handlers serves each kind. The step
 * decides movement, attack and contact first and picks the sprite last, from the hurt, attack and
 * idle flags. The end of an animation is what clears those flags, so a state lasts as long as its
 * sprite plays. Alarm 0 counts down to the next pause; turns, attacks and hits stop it, and the
 * animation that ends them starts it again.
 */
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/clowns/clowns.h"
#include "enemies/enemy_dead.h"
#include "enemies/walker.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

namespace {
constexpr int kFirstPause = 400, kPause = 300;
constexpr double kZoneAhead = 128, kZoneAbove = 128;
constexpr int kHitSound = snd_enemy_hit, kDeathSound = snd_enemy_death;
} // namespace

void ClownWalker::create() {
    alarm[0] = kFirstPause;
    hp = rec_.hp;
}

// The turn holds the clown still and stops the pause count until it ends.
void ClownWalker::start_turn() {
    sprite_set_framed(*this, rec_.turn, 0);
    xspeed = 0;
    alarm[0] = -1;
}

// The cooldown drops before the attack test, so a cooldown of 100 allows the next attack 100 steps
// after the last began.
void ClownWalker::step() {
    if (cooldown > 0) cooldown -= 1;
    if (!flag(hurt) && !flag(attack) && !flag(idle) && sprite_index != rec_.turn) walk();

    fall_and_land(grav, false);

    // In the air a wall only faces it about.
    turn_at_ledge_or_wall({.ledge = !flag(hurt) && !flag(idle) && !flag(attack),
                           .wall = !flag(hurt) && !flag(idle),
                           .wall_stops = flag(hurt)},
                          [this] { start_turn(); });
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        attack = idle = 0; // the pause count is left as it is
        image_index = 0;
        bounce_debris();
    }

    // The zone starts at the clown's own x and runs 128 forwards, so a hero behind it is not
    // noticed. A turn under way does not block the attack: the attack sprite replaces the turn's,
    // and the facing stays unflipped.
    if (instance_exists<oPlayer>() && cooldown == 0 && flag(onGround) &&
        collision_rectangle<oPlayer>(x, y - kZoneAbove, x + kZoneAhead * dirx, y + rec_.zone_below,
                                     this) &&
        !flag(attack) && !flag(hurt)) {
        sprite_set_framed(*this, rec_.attack, 0);
        if (rec_.attack_sound >= 0) sound_here(rec_.attack_sound, x, y, false, 1);
        attack = 1;
        xspeed = 0;
        cooldown = rec_.cooldown;
        idle = 0;
        alarm[0] = -1;
    }
    if (sprite_index == rec_.attack && real_eq(image_index, rec_.action_frame)) attack_action();

    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y) &&
        first<oPlayer>()->inviTimer == 0)
        hurtplayer();

    move_by_speeds();

    // Choosing a sprite here would cut the turn off before animation_end could flip dirx.
    if (sprite_index == rec_.turn) return; // a turn plays to its end
    if (flag(hurt) || !flag(onGround))
        sprite_set_framed(*this, rec_.hurt, 0);
    else if (flag(attack)) {
        // A record with a recovery sprite keeps its choice, since attack is still set during the
        // recovery and forcing the attack sprite would cut it short.
        if (!rec_.choice_keeps_attack) sprite_set_framed(*this, rec_.attack, 0);
    } else
        sprite_set_framed(*this, flag(idle) ? rec_.idle : rec_.walk, 0);
}

void ClownWalker::alarm0() {
    idle = 1;
    // walk() is skipped while idle, so a speed left over would slide the clown along.
    xspeed = 0;
    sound_here(snd_clown_walker_pause, x, y, false, 1);
}

void ClownWalker::animation_end() {
    const int s = static_cast<int>(sprite_index);
    if (s == rec_.turn) {
        dirx = -dirx;
        sprite_set_framed(*this, rec_.walk, 0);
        alarm[0] = kPause;
    } else if (s == rec_.idle) {
        idle = 0;
        alarm[0] = kPause;
    } else if (s == rec_.attack && rec_.recovery >= 0) {
        sprite_set_framed(*this, rec_.recovery, 0); // the pause count stays stopped
    } else if (s == rec_.attack || s == rec_.recovery) {
        attack = 0;
        // The hurt sprite also serves as the pose in the air, hence the flag test below: without a
        // hit its end changes nothing.
        alarm[0] = kPause;
    } else if (s == rec_.hurt && flag(hurt)) {
        sprite_index = rec_.walk;
        hurt = 0;
        alarm[0] = kPause;
    }
}

void ClownWalker::on_fist(oFist& fist) {
    if (!enemy_take_fist(hp, fist)) return;
    if (hp > 0) sound_here(kHitSound, x, y, false, 1); // at the clown, as its other sounds
    if (rec_.hit_ends_attack) attack = cooldown = 0;
    hurt = 1;
    // Set directly, so that every hit restarts the hurt animation.
    sprite_index = rec_.hurt;
    image_index = 0;
    xspeed = 0;
    idle = 0;
    alarm[0] = -1;
    // Facing the hero comes before the death, because the body is given dirx.
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
    if (hp <= 0) enemy_die(*this, rec_.body, rec_.sheet, dirx, kDeathSound);
}

void ClownWalker::draw() {
    draw_look(*this, rec_.looks, rec_.sheet, dirx);
}

void ClownWalker::room_start() {
    sprite_art_make(rec_.sheet);
}

} // namespace kv
