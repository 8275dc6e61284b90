/*
 * Runs a standing enemy that throws a bouncing ball when the hero enters the box in front of it.
 * step starts the attack and releases the ball at one frame of the animation; animation_end turns
 * the finished attack into a cooldown, which the end of the idle animation closes. A hit breaks
 * off the attack, turns the body to the hero and may let the ball drop early. Flags and sprite
 * have to change together, since step and animation_end test them in pairs.
 */
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/trailwardens/trailwardens.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kSightReach = 192, kSightAbove = 64, kSightBelow = 64;
constexpr double kThrowFrame = 18;
constexpr double kDropFirstFrame = 4; // a hit from this frame until the throw drops the ball
constexpr double kBallAhead = 8, kBallBehind = 16, kBallAbove = 80;
constexpr double kBallSpeedX = 2, kBallSpeedY = -2;
constexpr int kThrowSound = snd_throw, kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_twbig_parts;

void throw_ball(double x, double y, double xspeed) {
    auto* ball = instance_create_layer<oPricklyBounce>(static_cast<float>(x), static_cast<float>(y),
                                                       "Instances");
    ball->xspeed = xspeed;
    ball->yspeed = kBallSpeedY;
}
} // namespace

void oTrailwardenHuge::step() {
    // The box lies on the faced side only: with x 500 and dirx -1 it spans x 500 to 308.
    if (instance_exists<oPlayer>() &&
        collision_rectangle<oPlayer>(x, y - kSightAbove, x + kSightReach * dirx, y + kSightBelow,
                                     this) &&
        !flag(attack) && !flag(cooldown) && !flag(hurt)) {
        attack = 1;
        sprite_set_framed(*this, spr_twhuge_attack, 0);
    }
    // image_index has to land on 18 for the throw; a frame speed that steps over it would give an
    // attack without a ball.
    if (sprite_index == spr_twhuge_attack && flag(attack) && real_eq(image_index, kThrowFrame)) {
        audio_play_sound(kThrowSound, 1, false);
        throw_ball(x + kBallAhead * dirx, y - kBallAbove, kBallSpeedX * dirx);
    }
    trailwarden::hero_contact(*this);
    if (!flag(attack) && !flag(hurt)) sprite_set_framed(*this, spr_twhuge_idle, 0);
}

void oTrailwardenHuge::animation_end() {
    if (sprite_index == spr_twhuge_attack) {
        attack = 0;
        cooldown = 1;
        sprite_set_framed(*this, spr_twhuge_idle, 0);
    } else if (sprite_index == spr_twhuge_idle && flag(cooldown)) {
        cooldown = 0;
    } else if (sprite_index == spr_twhuge_hurt && flag(hurt)) {
        hurt = 0;
    }
}

// A hit leaves `cooldown` as it is: a rest interrupted by a hit is still owed.
void oTrailwardenHuge::on_fist(oFist& fist) {
    if (!trailwarden::take_hit(hp, fist)) return;
    hurt = 1;
    // The facing is settled first because the drop below goes by dirx: with x 500 and the hero at
    // 460, dirx is -1 and the ball starts at 516, moving right at 2.
    if (instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
    // Hit in the wind-up, it lets the ball fall behind it, away from the hero.
    if (real_ge(image_index, kDropFirstFrame) && real_lt(image_index, kThrowFrame) && flag(attack))
        throw_ball(x - kBallBehind * dirx, y - kBallAbove, -kBallSpeedX * dirx);
    // Cleared only now, as the drop above still reads `attack` and the attack's image_index.
    attack = 0;
    sprite_index = spr_twhuge_hurt;
    // A further hit taken during the hurt animation starts it over.
    image_index = 0;
    if (hp <= 0) enemy_die(*this, spr_twhuge_hurt, kPartSheet, dirx, kDeathSound);
}

void oTrailwardenHuge::draw() {
    const char* anim = sprite_index == spr_twhuge_idle     ? "anim_twhuge_idle"
                       : sprite_index == spr_twhuge_attack ? "anim_twhuge_attack"
                       : sprite_index == spr_twhuge_hurt   ? "anim_twhuge_hurt"
                                                           : nullptr;
    trailwarden::draw(*this, anim, 0, dirx);
}

static KindRegistration<oTrailwardenHuge, oEnemy>
    reg("oTrailwardenHuge", [](KindBuilder<oTrailwardenHuge>& k) {
        k.var("hp", &oTrailwardenHuge::hp);
        k.var("dirx", &oTrailwardenHuge::dirx);
        k.var("attack", &oTrailwardenHuge::attack);
        k.var("hurt", &oTrailwardenHuge::hurt);
        k.var("cooldown", &oTrailwardenHuge::cooldown);
        k.collision<oFist>(&oTrailwardenHuge::on_fist);
    });

} // namespace kv
