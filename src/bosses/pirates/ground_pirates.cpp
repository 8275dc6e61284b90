// The two ground pirates: the ring pirate from the ship and the bomb pirate that jumped off it.
// One state machine; what differs between them is their traits, below.
#include "bosses/pirates/ground_pirates.h"

#include <cmath>

#include "animation/animation.h"
#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/pirates/pirates.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace pirates;

namespace {
constexpr int kMaskLow = mask_enemy_low, kMaskNormal = mask_enemy;
constexpr double kNoticeBelow = 32; // a hero this far below the pirate's y or more is not seen
constexpr double kThrowAhead = 32, kThrowUp = 32;
constexpr int kHitPriority = 10;
// An index into the ship's alarms, not a length of time.
constexpr int kShipSailsOn = 2;

void throw_ring(GroundPirate& p, Instance& shot) {
    auto& ring = static_cast<oPirate1_ring&>(shot);
    ring.dir = p.dirx;
    ring.hspeed = static_cast<float>(p.dirx * 6);
}
void throw_bomb(GroundPirate& p, Instance& shot) {
    auto& bomb = static_cast<oBomb&>(shot);
    bomb.xspeed = p.dirx * 3;
    bomb.image_xscale = static_cast<float>(-p.dirx);
}
bool no_ring_out(GroundPirate&) {
    // Looks for a ring anywhere, whoever threw it, so there is one in the air at most before a new
    // throw is decided.
    return !instance_exists<oPirate1_ring>();
}
// Not a pure test: a yes also starts the next wait of 120 steps. It must be asked last, once the
// other conditions for a throw hold, or the wait would be spent without a throw.
bool cooled_down(GroundPirate& p) {
    if (!real_eq(p.cooldown, 0)) return false;
    p.cooldown = 120;
    return true;
}
bool bomb_pirates_left() {
    // Asks for the other kind alone, so the pirate that is dying, and still exists while this
    // runs, does not count itself. A bomb pirate still on the ship counts too.
    return instance_exists<oPirate2>() || instance_exists<oPirate2_ground>();
}
bool ring_pirates_left() {
    return instance_exists<oPirate1>();
}
} // namespace

const GroundPirateTraits kRingPirate{
    .sheet = kSheetPirate1,
    .fall_top = 4,
    .hold_frame = 8,
    .release_frame = 27,
    .air = 409,
    .landing = 411,
    .idle = 413,
    .throwing = 414,
    .duck = 415,
    .getup = 416,
    .hurt = 412,
    .anims = {"anim_pirate1_fall", "anim_pirate1_landing", "anim_pirate1_idle",
              "anim_pirate1_throw", "anim_pirate1_duck1", "anim_pirate1_duck2",
              "anim_pirate1_hurt"},
    .projectile = [] { return kind_of<oPirate1_ring>(); },
    .arm_shot = throw_ring,
    .may_throw = no_ring_out,
    .cools_down = false,
    .turns_to_hero = false,
    .idle_after_throw = false,
    .others_left = bomb_pirates_left,
};

const GroundPirateTraits kBombPirate{
    .sheet = kSheetPirate2,
    .fall_top = 5,
    .hold_frame = 14,
    .release_frame = 22,
    .air = 428,
    .landing = 422,
    .idle = 423,
    .throwing = 424,
    .duck = 425,
    .getup = 426,
    .hurt = 427,
    .anims = {"anim_pirate2_fall", "anim_pirate2_landing", "anim_pirate2_idle2",
              "anim_pirate2_throw2", "anim_pirate2_duck1", "anim_pirate2_duck2",
              "anim_pirate2_hurt2"},
    .projectile = [] { return kind_of<oBomb>(); },
    .arm_shot = throw_bomb,
    .may_throw = cooled_down,
    .cools_down = true,
    .turns_to_hero = true,
    .idle_after_throw = true,
    .others_left = ring_pirates_left,
};

const char* GroundPirateTraits::anim_of(int sprite) const {
    const int sprites[] = {air, landing, idle, throwing, duck, getup, hurt};
    for (size_t i = 0; i < std::size(sprites); ++i)
        if (sprites[i] == sprite) return anims[i];
    // A sprite outside the seven states has no animation, and draw then shows nothing.
    return nullptr;
}

oPirate1::oPirate1() : GroundPirate(kRingPirate) {}
oPirate2_ground::oPirate2_ground() : GroundPirate(kBombPirate) {}

void GroundPirate::create() {
    yspeed = traits().cools_down ? 1 : 0; // the bomb pirate jumps off with a start
}

// The order matters: the mask is set before the fall and contact tests that use it, watch_hero
// updates alert and dodge before the throw is decided, and the sprite is chosen last from the
// flags all of them left.
void GroundPirate::step() {
    const GroundPirateTraits& t = traits();
    // The sprite is the one chosen in the previous step. The mask turns low when the duck reaches
    // its hold frame, 8 or 14, not when the duck begins.
    mask_index =
        sprite_index == t.duck && real_ge(image_index, t.hold_frame) ? kMaskLow : kMaskNormal;
    if (t.cools_down && real_gt(cooldown, 0)) cooldown -= 1;
    fall_and_land(grav, true, t.fall_top);
    watch_hero();
    // may_throw stands at the end of the chain because the bomb pirate's version starts its
    // cooldown when it agrees.
    if (flag(alert) && sprite_index != t.landing && flag(onGround) && !flag(dodge) &&
        !flag(dodgeOut) && t.may_throw(*this)) {
        attack = 1;
    }
    // The projectile leaves well after attack was set, so a hit before this frame cancels the
    // throw. Facing left at x 100, it appears at x 68.
    if (sprite_index == t.throwing && real_eq(image_index, t.release_frame)) {
        Instance* shot =
            instance_create_layer(static_cast<float>(x + dirx * kThrowAhead),
                                  static_cast<float>(y - kThrowUp), "Instances", t.projectile());
        t.arm_shot(*this, *shot);
        audio_play_sound(snd_throw, 1, false);
    }
    move_by_speeds();
    // While hurt is set the hurt sprite must stay, as its end is what clears the flag.
    if (!flag(hurt)) choose_sprite();
}

// Turning (the bomb pirate), contact, noticing and ducking; nothing of it without a hero.
void GroundPirate::watch_hero() {
    const oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    if (traits().turns_to_hero && flag(onGround)) dirx = real_lt(hero->x, x) ? -1 : 1;
    if (place_meeting<oPlayer>(x, y)) hurtplayer();
    // A hero at exactly the same x counts as in front, whichever way the pirate faces.
    const bool in_front = real_eq(dirx, 1) ? real_ge(hero->x, x) : real_le(hero->x, x);
    if (real_le(distance_to_point(hero->x, hero->y), alertRange) &&
        real_lt(hero->y, y + kNoticeBelow) && in_front)
        alert = 1;
    else if (!flag(dodge))
        alert = 0;
    // A fist being loaded is enough to make it duck, before one is thrown. A throw already begun
    // is not broken off: attack blocks the duck.
    if ((flag(hero->loadingFist) || instance_exists<oFist>()) && flag(alert) && !flag(attack) &&
        flag(onGround) && !flag(hurt)) {
        dodge = 1;
        xspeed = 0;
        idle = 0;
        alarm[0] = -1;
    } else if (flag(dodge)) {
        // The threat is over: dodgeOut plays the getting up and blocks throws until that animation
        // ends.
        dodge = 0;
        dodgeOut = 1;
    }
}

void GroundPirate::choose_sprite() {
    const GroundPirateTraits& t = traits();
    int next = t.air;
    if (flag(onGround)) {
        // Touching the ground from the air sprite leads into the landing, which keeps itself
        // chosen until animation_end switches to idle. The flags below it are ranked: a throw goes
        // before a duck, and a duck before getting up.
        if (sprite_index == t.air || sprite_index == t.landing)
            next = t.landing;
        else if (flag(attack))
            next = t.throwing;
        else if (flag(dodge))
            next = t.duck;
        else if (flag(dodgeOut))
            next = t.getup;
        else
            next = t.idle;
    }
    sprite_set_framed(*this, next, 0);
}

void GroundPirate::animation_end() {
    const GroundPirateTraits& t = traits();
    if (sprite_index == t.duck) {
        // Going back to the hold frame instead of 0 loops the crouched part and keeps the low mask
        // on.
        image_index = static_cast<float>(t.hold_frame);
    } else if (sprite_index == t.getup) {
        dodgeOut = 0;
    } else if (sprite_index == t.throwing) {
        attack = 0;
        if (t.idle_after_throw) sprite_set_framed(*this, t.idle, 0);
    } else if (sprite_index == t.landing) {
        sprite_set_framed(*this, t.idle, 0);
    } else if (sprite_index == t.hurt) {
        hurt = 0;
    }
}

void GroundPirate::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    const GroundPirateTraits& t = traits();
    spend_fist(fist);
    hp -= 1;
    // The last hit leaves this sound out; enemy_die is given the death sound instead.
    if (real_gt(hp, 0)) audio_play_sound(kSndHit, kHitPriority, false);
    hurt = 1;
    xspeed = 0;
    // Clears whatever action was under way, since the animations whose ends would clear these
    // flags are being replaced.
    attack = dodge = dodgeOut = 0;
    sprite_index = t.hurt; // set directly: a second hit restarts the hurt
    image_index = 0;
    // Turned towards the hero before the death check, because dirx is also handed on to the beaten
    // body.
    if (const oPlayer* hero = first<oPlayer>()) dirx = real_ge(hero->x, x) ? 1 : -1;
    if (real_le(hp, 0)) {
        // The ship's alarm is set to run out after one step, and just when no pirate of the other
        // kind remains.
        if (!t.others_left())
            for (oPirateship* ship : with<oPirateship>())
                ship->alarm[kShipSailsOn] = 1;
        enemy_die(*this, t.hurt, t.sheet, dirx, kSndDeath);
    }
}

void GroundPirate::draw() {
    if (const char* anim = traits().anim_of(sprite_index))
        anim_draw_self(anim, *this, traits().sheet, dirx);
}

namespace {
template <class T> void register_ground_pirate(KindBuilder<T>& k) {
    register_walker(k);
    // The fields belong to the base class; the cast makes them members of T, the concrete kind
    // this builder registers.
    k.var("alertRange", static_cast<double T::*>(&GroundPirate::alertRange));
    k.var("hurt", static_cast<double T::*>(&GroundPirate::hurt));
    k.var("idle", static_cast<double T::*>(&GroundPirate::idle));
    k.var("alert", static_cast<double T::*>(&GroundPirate::alert));
    k.var("attack", static_cast<double T::*>(&GroundPirate::attack));
    k.var("dodge", static_cast<double T::*>(&GroundPirate::dodge));
    k.var("dodgeOut", static_cast<double T::*>(&GroundPirate::dodgeOut));
    k.var("hp", static_cast<double T::*>(&GroundPirate::hp));
    k.template collision<oFist>(static_cast<void (T::*)(oFist&)>(&GroundPirate::on_fist));
}

KindRegistration<oPirate1> reg1("oPirate1",
                                [](KindBuilder<oPirate1>& k) { register_ground_pirate(k); });
KindRegistration<oPirate2_ground> reg2("oPirate2_ground", [](KindBuilder<oPirate2_ground>& k) {
    register_ground_pirate(k);
    k.var("cooldown", static_cast<double oPirate2_ground::*>(&GroundPirate::cooldown));
});
} // namespace

} // namespace kv
