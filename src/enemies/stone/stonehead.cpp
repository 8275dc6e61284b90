/*
 * Patrols with a loose head on its shoulders, throws it at a hero close ahead, and loses it when
 * punched or startled. The head leaves through launch_head alone, which clears willAttack; from
 * then on the figure only walks, falls and takes hits. hurt and attack hold the state until
 * animation_end clears them, while a turn is known by its sprite. Alarms 4 and 5 hand the head's
 * sway to each other, apart from the step.
 */
#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/stone/stone.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr double kBounceSpeed = -3;
constexpr double kSightReach = 128, kStartleReach = 160, kSightAbove = 32;
constexpr double kThrowFrame = 10;
constexpr double kHeadAhead = 8, kHeadAbove = 52;
constexpr double kThrowSpeed = 3, kKnockedSpeed = 2, kHeadRise = -3;
// the hero planting a seed (not the super seed's 34)
constexpr int kSwayWait = 10;
constexpr double kSwayReach = 8, kSwayTilt = 0.1;
constexpr int kHitSound = snd_hit, kHeadSound = snd_throw, kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_stonehead_parts;
constexpr Look kLooks[] = {{spr_stoneman_walk, "anim_stoneman_walk"},
                           {spr_stoneman_turn, "anim_stoneman_turn"},
                           {spr_stonehead_throw, "anim_stonehead_throw"},
                           {spr_stonehead_hurt, "anim_stonehead_hurt"}};
} // namespace

void oStonehead::create() {
    alarm[4] = kSwayWait;
}

// The facing flips when the turn starts; the turn animation is drawn with the old one.
void oStonehead::turn() {
    sprite_set_framed(*this, spr_stoneman_turn, 0);
    dirx = -dirx;
    xspeed = 0;
}

// The head leaves its shoulders as a bouncing stone head, for good.
void oStonehead::launch_head(double head_xspeed) {
    audio_play_sound(kHeadSound, 1, false);
    auto* head = instance_create_layer<oStoneheadBounce>(
        static_cast<float>(x + kHeadAhead * dirx), static_cast<float>(y - kHeadAbove), "Instances");
    head->xspeed = head_xspeed;
    head->yspeed = kHeadRise;
    // The head keeps the figure's facing, even when it is knocked off backwards.
    head->image_xscale = static_cast<float>(dirx);
    // Each caller tests willAttack first, so this is what keeps a second head from being launched.
    willAttack = 0;
}

void oStonehead::step() {
    if (!flag(hurt) && !flag(attack) && sprite_index != spr_stoneman_turn) walk();
    fall_and_land(grav);
    turn_at_ledge_or_wall({.ledge = !flag(hurt) && !flag(attack), .wall = !flag(hurt)},
                          [this] { turn(); });
    // Only when it is not rising, so the bounce does not restart while it leaves the tile.
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kBounceSpeed;
        attack = 0; // the throw is called off; the head stays on
        image_index = 0;
        bounce_debris();
    }
    oPlayer* hero = first<oPlayer>();
    // hurt needs no test here: a punch and a startle both launch the head, so a hurt figure has
    // willAttack at 0 already.
    if (hero && flag(willAttack) && flag(onGround) && sprite_index != spr_stoneman_turn &&
        collision_rectangle<oPlayer>(x, y - kSightAbove, x + kSightReach * dirx, y, this) &&
        !flag(attack)) {
        attack = 1;
        xspeed = 0;
    }
    // The head goes at frame 10, but attack stays set until the throw animation ends, which keeps
    // the figure standing.
    if (sprite_index == spr_stonehead_throw && real_eq(image_index, kThrowFrame) &&
        flag(willAttack))
        launch_head(kThrowSpeed * dirx);
    if (hero) {
        if (place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) hurtplayer();
        // This box reaches further than the sight box: a hero about 140 px ahead can startle it
        // without drawing a throw. It runs after the attack test, so a throw begun in this same
        // step is called off again. A startle costs no health.
        if (collision_rectangle<oPlayer>(x, y - kSightAbove, x + kStartleReach * dirx, y, this) &&
            hero->sprite_index == spr_player_grimace && flag(willAttack)) {
            hurt = 1;
            sprite_index = spr_stonehead_hurt;
            image_index = 0;
            xspeed = 0;
            attack = 0;
            // The head flies away from the hero: with him on the right its speed is -2.
            launch_head(hero->x >= x ? -kKnockedSpeed : kKnockedSpeed);
        }
    }
    move_by_speeds();
    // A turn plays until animation_end replaces it; a hit or a startle sets the hurt sprite
    // directly and so cuts it short.
    if (sprite_index != spr_stoneman_turn)
        sprite_set_framed(*this,
                          flag(hurt) || !flag(onGround) ? spr_stonehead_hurt
                          : flag(attack)                ? spr_stonehead_throw
                                                        : spr_stoneman_walk,
                          0);
}

// The head sways right to 8, rests, left to -8, rests, and so on, also once it has gone.
void oStonehead::alarm4() {
    // Each pixel sideways goes with a tenth of a pixel in height: headx 8 has heady -0.8, and
    // headx -8 has 0.8. The head thus sits slightly higher on the right.
    if (headx < kSwayReach) {
        headx += 1;
        heady -= kSwayTilt;
        alarm[4] = 1;
    } else {
        alarm[5] = kSwayWait;
    }
}

void oStonehead::alarm5() {
    if (headx > -kSwayReach) {
        headx -= 1;
        heady += kSwayTilt;
        alarm[5] = 1;
    } else {
        alarm[4] = kSwayWait;
    }
}

// The hurt sprite is also the pose in the air, so its end means something only while hurt is set.
void oStonehead::animation_end() {
    if (sprite_index == spr_stoneman_turn)
        sprite_set_framed(*this, spr_stoneman_walk, 0);
    else if (sprite_index == spr_stonehead_throw)
        attack = 0;
    else if (sprite_index == spr_stonehead_hurt && flag(hurt))
        hurt = 0;
}

// A hurt figure is not protected; the first counted punch knocks the head off, away from the
// fist, the killing one too.
void oStonehead::on_fist(oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    // Set directly with frame 0, since the sprite may already be showing as the falling pose and
    // the hurt animation has to start over.
    sprite_index = spr_stonehead_hurt;
    image_index = 0;
    xspeed = 0;
    attack = 0;
    if (flag(willAttack)) launch_head(fist.x >= x ? -kKnockedSpeed : kKnockedSpeed);
    if (hp <= 0) enemy_die(*this, spr_stonehead_hurt, kPartSheet, dirx, kDeathSound);
}

void oStonehead::draw() {
    draw_look(*this, kLooks, kPartSheet, sprite_index == spr_stoneman_turn ? -dirx : dirx);
    // Drawn after the body, so the head lies on top. It uses the new facing even during a turn,
    // when the body is still drawn with the old one.
    if (flag(willAttack))
        draw_sprite_ext(spr_stonehead_head, 0, static_cast<float>(x + headx),
                        static_cast<float>(y - kHeadAbove + heady), static_cast<float>(dirx),
                        image_yscale, image_angle, 16777215, image_alpha);
}

static KindRegistration<oStonehead> reg("oStonehead", [](KindBuilder<oStonehead>& k) {
    register_walker(k);
    k.var("hurt", &oStonehead::hurt);
    k.var("attack", &oStonehead::attack);
    k.var("willAttack", &oStonehead::willAttack);
    k.var("hp", &oStonehead::hp);
    k.var("headx", &oStonehead::headx);
    k.var("heady", &oStonehead::heady);
    k.collision<oFist>(&oStonehead::on_fist);
});

} // namespace kv
