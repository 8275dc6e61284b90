/*
 * Drives a boxed figure that walks in hops, comes out when the hero is in the strip ahead, attacks
 * while he stays there and goes back in when he leaves. The sprite is the state and out spans
 * everything from opening to closed again. animation_end parks him on the between sprite, from
 * which the next step picks another attack or the retreat. The retreat is the coming-out animation
 * played backward, so image_speed is part of the state as well.
 */
#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/frame_table.h"
#include "enemies/toys.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kClosedMask = mask_jester_closed, kOpenMask = mask_jester_open;
constexpr double kStillFrames = 5; // a hop stands for frames 0 to 5
constexpr double kProbeReach = 32; // its wall probe looks two columns ahead
constexpr double kStripAhead = 80, kStripAbove = 64, kStripBelow = 16;
constexpr double kLastOutFrame = 18;
constexpr double kStrikeFrame = 11;
constexpr double kHitRadius = 16;
constexpr int kOutSound = snd_out, kInSound = snd_in, kStrikeSound = snd_small_land,
              kHitSound = snd_hit, kBounceOff = snd_fist_bounce, kDeathSound = snd_enemy_death;
constexpr double kDrawMargin = 64;

// The hit point of each attack frame, facing right: still over the head for the wind-up, then
// up, down to the ground ahead and back.
const std::vector<double> kAttackX = {0,  0,  0,  0,  0,  0,  0,  0,  6, 29,
                                      67, 69, 68, 61, 41, 23, 20, 15, 10};
// Read by the same frame number as the x table, so both need an entry for each attack frame. The
// lowest point, -13, is at frame 11, the frame of the strike sound.
const std::vector<double> kAttackY = {-68, -68, -68, -68, -68, -68, -68, -68, -97, -100,
                                      -47, -13, -32, -63, -81, -83, -83, -80, -80};

// His walk's hop lifts his figure off the ground while his box stays on it: each frame of the
// walk is drawn this much lower, half the hop's height, so that he stays over the box that hurts.
constexpr double kHopDrop[] = {0, 0, 0, 0, 0, 0, 8, 10, 12, 13, 13, 13, 13, 10, 8};

struct Pose {
    int sprite;
    const char* anim;
};
constexpr Pose kPoses[] = {{spr_jester_walk, "anim_jester_walk"},
                           {spr_jester_comeout, "anim_jester_comeout"},
                           {spr_jester_attack, "anim_jester_attack"},
                           {spr_jester_hurt, "anim_jester_hurt"}};
} // namespace

void oJester::create() {
    // Each jester holds its own copy, which hit_point reads and the registration exposes as
    // variables.
    attackX = kAttackX;
    attackY = kAttackY;
}

void oJester::step() {
    // Chosen before the ground, wall and contact tests, so that these use the box of the sprite he
    // enters the step with.
    mask_index = sprite_index == spr_jester_walk ? kClosedMask : kOpenMask;
    // Frames 0 to 5 of the walk stand still and the later ones carry him at dirx * movespeed.
    // Skipped while he is hurt or out, so that the 0 set on those changes lasts.
    if (!flag(hurt) && !flag(out))
        xspeed = sprite_index == spr_jester_walk && real_ge(image_index, 0) &&
                         real_le(image_index, kStillFrames)
                     ? 0
                     : dirx * movespeed;
    fall_and_land(grav);
    // While hurt he does not turn; a wall just stops him.
    turn_at_ledge_or_wall({.ledge = !flag(hurt),
                           .wall = !flag(hurt),
                           .wall_stops = flag(hurt),
                           .reach = kProbeReach});
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        // Back at frame 0 a walking jester is in the standing frames again, so he rises without
        // sideways speed at first.
        image_index = 0;
        bounce_debris();
    }

    const bool hero = instance_exists<oPlayer>();
    // The strip starts 1 px ahead and ends 80 px ahead: at x 200 facing left it covers 199 to 120.
    // A hero behind him is not seen.
    const bool seen = hero && flag(onGround) && !flag(hurt) &&
                      collision_rectangle<oPlayer>(x + dirx, y - kStripAbove,
                                                   x + kStripAhead * dirx, y + kStripBelow, this);
    if (seen) {
        if (flag(out)) {
            // An opening or a retreat in progress is left to finish, even if the hero is back in
            // the strip; both use the same sprite.
            if (sprite_index != spr_jester_comeout) sprite_set_framed(*this, spr_jester_attack, 0);
        } else {
            out = 1;
            xspeed = 0;
            sprite_set_framed(*this, spr_jester_comeout, 0);
            audio_play_sound(kOutSound, 1, false);
        }
    } else if (flag(out) && sprite_index != spr_jester_comeout &&
               sprite_index != spr_jester_attack && sprite_index != spr_jester_hurt) {
        // Set directly, since the retreat must start at the last frame, 18, and count down from
        // there.
        sprite_index = spr_jester_comeout;
        image_speed = -1;
        image_index = kLastOutFrame;
    }

    // The speed of -1 tells the end of the retreat from the first frame of coming out, which is
    // also frame 0.
    if (sprite_index == spr_jester_comeout && real_eq(image_speed, -1) && real_eq(image_index, 0)) {
        sprite_set_framed(*this, spr_jester_walk, 0);
        audio_play_sound(kInSound, 1, false);
        // Without this the walk would go on playing backward.
        image_speed = 1;
        out = 0;
    }

    if (sprite_index == spr_jester_attack) {
        if (real_eq(image_index, kStrikeFrame)) audio_play_sound(kStrikeSound, 1, false);
        if (hero) {
            // The blow is tested through the whole attack, wind-up included, and not just at the
            // strike frame.
            if (collision_circle<oPlayer>(hit_zone(), this) && first<oPlayer>()->inviTimer == 0)
                hurtplayer();
        }
    }

    move_by_speeds();
    if (hero && place_meeting<oPlayer>(x, y)) hurtplayer();
}

std::pair<double, double> oJester::hit_point() const {
    // The 4 inside the brackets is mirrored with the facing and the last 4 is not. At frame 11 the
    // point is x + (69 + 4) + 4 = x + 77 facing right, and x - 73 + 4 = x - 69 facing left.
    return {x + (frame_entry(attackX, image_index, "oJester attackX") + 4) * dirx + 4,
            y + frame_entry(attackY, image_index, "oJester attackY")};
}

HurtCircle oJester::hit_zone() const {
    const auto [hx, hy] = hit_point();
    return {hx, hy, kHitRadius};
}

void oJester::on_fist(oFist& fist) {
    // In his box he cannot be harmed: the fist is spent and hp stays as it was.
    if (sprite_index == spr_jester_walk) {
        if (!fist.strike_once()) return;
        audio_play_sound(kBounceOff, 1, false);
        return;
    }
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    xspeed = 0;
    sprite_index = spr_jester_hurt;
    image_index = 0;
    // A hit may land during the retreat, when the speed is -1; the hurt animation has to run
    // forward to reach its end.
    image_speed = 1;
    if (hp <= 0) enemy_die(*this, spr_jester_hurt, spr_jester_parts, dirx, kDeathSound);
}

void oJester::animation_end() {
    if (sprite_index == spr_jester_comeout || sprite_index == spr_jester_attack) {
        sprite_set_framed(*this, spr_jester_between, 0);
    } else if (sprite_index == spr_jester_hurt && flag(hurt)) {
        // out is left as it was, so the next step either attacks or starts the retreat.
        hurt = 0;
        sprite_set_framed(*this, spr_jester_between, 0);
    }
}

void oJester::outside_room() {
    instance_destroy();
}

void oJester::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    // Between an attack and the next, or before he goes back into his box, he stands fully out
    // of it, as the last frame of his coming out leaves him.
    if (sprite_index == spr_jester_between) {
        // The frame is swapped for this one drawing and then put back, so that drawing does not
        // disturb the state step works with.
        const float frame = image_index;
        image_index = static_cast<float>(kLastOutFrame);
        anim_draw_at("anim_jester_comeout", *this, spr_jester_parts, x, y, dirx);
        image_index = frame;
        return;
    }
    const double drop =
        sprite_index == spr_jester_walk ? frame_entry(kHopDrop, image_index, "kHopDrop") : 0;
    for (const Pose& p : kPoses)
        if (sprite_index == p.sprite)
            anim_draw_at(p.anim, *this, spr_jester_parts, x, y + drop, dirx);
}

static KindRegistration<oJester, oEnemy> reg("oJester", [](KindBuilder<oJester>& k) {
    register_walker(k);
    k.var("hurt", &oJester::hurt);
    k.var("out", &oJester::out);
    k.var("hp", &oJester::hp);
    k.template var<std::vector<double>>("attackX", &oJester::attackX);
    k.template var<std::vector<double>>("attackY", &oJester::attackY);
    k.collision<oFist>(&oJester::on_fist);
});

} // namespace kv
