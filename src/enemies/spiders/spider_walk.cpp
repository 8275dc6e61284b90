/*
 * Patrols the floor and, when the hero comes into the box ahead, turns about and fires a spike
 * backwards at him. The step settles walking, falling, turning, the attack and the shot, then
 * moves and picks the sprite. The sprite is part of the state: an attack goes through the turn,
 * the shot and the look back, with animation_end leading from one to the next.
 */
#include "core/scripts.h"
#include "enemies/shots.h"
#include "enemies/spiders/spiders.h"
#include "enemies/walker.h"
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

namespace {
constexpr double kHopSpeed = -2;                  // off a bounce tile
constexpr double kBoxAhead = 128, kBoxAbove = 64; // the attack box, up to its feet
constexpr double kCooldown = 60;
constexpr double kShotMargin = 64;
constexpr double kShotSoundFrame = 1, kShotFrame = 5;
constexpr int kShotSound = snd_shot;
constexpr double kSpikeBehind = 16, kSpikeAbove = 20;

constexpr Look kLooks[] = {
    {spr_spider_walk, "anim_spider_walk"},
    {spr_spider_turn, "anim_spider_turn"},
    {spr_spider_buttshoot, "anim_spider_buttshoot"},
    {spr_spider_lookback, "anim_spider_lookback"},
    {spider::kHurt, "anim_spider_hurt"},
};
} // namespace

void oSpiderWalk::create() {
    sprite_index = spr_spider_walk;
}

// The facing flips at once while the turn animation has yet to play, so draw mirrors that sprite
// with the old facing. Walking resumes when the animation ends.
void oSpiderWalk::turn() {
    sprite_set_framed(*this, spr_spider_turn, 0);
    dirx = -dirx;
    xspeed = 0;
}

void oSpiderWalk::step() {
    if (cooldown > 0) cooldown -= 1;
    // The look back comes after attack has been cleared, so it has to be tested by its sprite to
    // keep the spider standing.
    if (!flag(hurt) && !flag(attack) && sprite_index != spr_spider_turn &&
        sprite_index != spr_spider_lookback)
        walk();

    // Gravity looks at the ground flag alone (a slope's flag does not stop it).
    fall_and_land(grav, false);

    // In the air a wall only faces it about.
    turn_at_ledge_or_wall(
        {.ledge = !flag(hurt) && !flag(attack), .wall = !flag(hurt), .wall_stops = flag(hurt)},
        [this] { turn(); });
    // A spider already rising is left alone, so the hop is not started afresh while it leaves the
    // tile.
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kHopSpeed;
        attack = 0; // an attack whose spike has not flown yet ends without it
        image_index = 0;
        bounce_debris();
    }

    // At x 200 with dirx 1 the box spans x 200 to 328 and the 64 px above its feet.
    if (instance_exists<oPlayer>() && cooldown == 0 && flag(onGround) &&
        collision_rectangle<oPlayer>(x, y - kBoxAbove, x + kBoxAhead * dirx, y, this) &&
        !flag(attack) && !flag(hurt)) {
        // turn() is not called: the sprite choice at the end of the step shows the turn animation,
        // and animation_end sees attack and goes on to the shot.
        attack = 1;
        dirx = -dirx; // its back to the hero
        xspeed = 0;
        // Counted from the start of the attack, so the turn and the shot use up part of the wait.
        cooldown = kCooldown;
    }

    if (sprite_index == spr_spider_buttshoot && in_view(*this, kShotMargin)) {
        if (real_eq(image_index, kShotSoundFrame)) audio_play_sound(kShotSound, 1, false);
        if (real_eq(image_index, kShotFrame)) {
            // dirx points away from the hero by now. For a hero on the right it is -1, and from x
            // 200 the spike starts at 216 with angle 360, flying right.
            auto* spike = instance_create_layer<oSpiderspike>(x - kSpikeBehind * dirx,
                                                              y - kSpikeAbove, "Instances");
            spike->image_angle = dirx == 1 ? 180 : 360; // out of its rear, towards the hero
        }
    }

    spider::hero_contact(*this);

    move_by_speeds();

    // The turn and the look back play to their end. In the air the hurt sprite serves as the
    // falling pose without the hurt flag, which is why animation_end tests the flag before
    // clearing it.
    if (sprite_index != spr_spider_turn && sprite_index != spr_spider_lookback && !flag(hurt)) {
        if (!flag(onGround))
            sprite_set_framed(*this, spider::kHurt, 0);
        else if (!flag(attack))
            sprite_set_framed(*this, spr_spider_walk, 0);
        else if (sprite_index != spr_spider_buttshoot)
            sprite_set_framed(*this, spr_spider_turn, 0);
    }
}

void oSpiderWalk::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case spr_spider_turn:
        sprite_set_framed(*this, flag(attack) ? spr_spider_buttshoot : spr_spider_walk, 0);
        break;
    case spr_spider_buttshoot:
        attack = 0;
        sprite_set_framed(*this, spr_spider_lookback, 0);
        break;
    case spr_spider_lookback:
        sprite_set_framed(*this, spr_spider_walk, 0);
        break;
    case spider::kHurt:
        if (flag(hurt)) hurt = 0;
        break;
    default:
        break;
    }
}

void oSpiderWalk::on_fist(oFist& fist) {
    // cooldown keeps running through a hit, so an attack cut short does not allow a new one at
    // once.
    if (!spider::take_hit(*this, hp, hurt, dirx, fist)) return;
    attack = 0; // an attack hit before its spike flies ends without one
    xspeed = 0;
    spider::finish_hit(*this, hp, dirx);
}

void oSpiderWalk::draw() {
    spider::draw(*this, kLooks, sprite_index == spr_spider_turn ? -dirx : dirx);
}

static KindRegistration<oSpiderWalk> reg("oSpiderWalk", [](KindBuilder<oSpiderWalk>& k) {
    register_walker(k);
    k.var("hurt", &oSpiderWalk::hurt);
    k.var("attack", &oSpiderWalk::attack);
    k.var("cooldown", &oSpiderWalk::cooldown);
    k.var("hp", &oSpiderWalk::hp);
    k.var("idle", &oSpiderWalk::idle);
    k.var("alertRange", &oSpiderWalk::alertRange);
    k.var("attackBoxW", &oSpiderWalk::attackBoxW);
    k.var("attackBoxH", &oSpiderWalk::attackBoxH);
    k.collision<oFist>(&oSpiderWalk::on_fist);
    k.makes<oSpiderspike>();
});

} // namespace kv
