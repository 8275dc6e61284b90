// The hoplites the wooden horse lets out: they patrol the stage, swing at a hero in reach, stick
// their swords in the floor and pull them out again. Only the statue hurts them. The plain kind
// flings its shield at each swing and waits for it; the hard kind has none.
#include <array>

#include "animation/animation.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace theatre;

namespace {

constexpr int kFall = spr_hoplite_fall;
constexpr int kSndSwing = snd_throw, kSndStrike = snd_out, kSndDie = snd_thud,
              kSndRise = snd_enemy_death;
constexpr int kStrike = spr_fx_poof;
// A hoplite past one of these edges turns only if he faces outward, so one who has just turned
// there can walk back in.
constexpr double kLeftEdge = 32, kRightEdge = 288, kSwordReach = 16;
constexpr double kShieldDx = 32, kShieldDy = -32, kShieldThrow = -5;
constexpr int kPlainStuck = 300, kHardStuck = 60, kRearm = 160, kWaitFireBoys = 10;

constexpr std::array<Look, 8> kLooks{{
    {kFall, "anim_hoplite_fall"},
    {spr_hoplite_landing, "anim_hoplite_landing"},
    {spr_hoplite_idle, "anim_hoplite_idle"},
    {spr_hoplite_walk, "anim_hoplite_walk"},
    {spr_hoplite_turn, "anim_hoplite_turn"},
    {spr_hoplite_swing, "anim_hoplite_swing"},
    {spr_hoplite_stuck1, "anim_hoplite_stuck1"},
    {spr_hoplite_stuck2, "anim_hoplite_stuck2"},
}};

// As he tears his spear out of the ground he staggers back out of his box, which stays where he
// stood: frames kStaggerFirst on of that pose are drawn moved forward by these, so that his
// body stays over it.
constexpr double kStaggerFirst = 4;
constexpr std::array<double, 8> kStaggerBack{{12, 15, 15, 14, 13, 11, 7, 3}};
// Drawing his spear back to swing it, frames kWindFirst on of his swing lean his body back out
// of his box; drawn moved forward by these there, he winds up over it.
constexpr double kWindFirst = 21;
constexpr std::array<double, 6> kWindBack{{8, 12, 14, 14, 15, 8}};

// The pieces a beaten hoplite breaks into: the part, and its offset (x mirrored by dirx).
struct Piece {
    // part is the frame of the hoplite's sheet that die gives to the flying piece.
    int part;
    double dx, dy;
};
// With dirx -1 the first piece starts at x + 14 and y - 47, with dirx 1 at x - 14.
constexpr std::array<Piece, 3> kPieces{{{0, -14, -47}, {1, -6, -72}, {2, -55, -49}}};

// The fields belong to the base Hoplite, so a pointer to one has the base's type. The casts turn
// it into a member pointer of T, which the builder of the derived kind takes.
template <class T> void register_hoplite(KindBuilder<T>& k) {
    register_walker(k);
    k.var("attack", static_cast<double T::*>(&Hoplite::attack));
    k.var("canAttack", static_cast<double T::*>(&Hoplite::canAttack));
    k.var("stuck", static_cast<double T::*>(&Hoplite::stuck));
    k.var("shield", static_cast<double T::*>(&Hoplite::shield));
    k.var("hp", static_cast<double T::*>(&Hoplite::hp));
    k.var("hurtx", static_cast<double T::*>(&Hoplite::hurtx));
    k.var("hurty", static_cast<double T::*>(&Hoplite::hurty));
    k.var("idle", static_cast<double T::*>(&Hoplite::idle));
    k.var("ring", static_cast<double T::*>(&Hoplite::ring));
    k.var("bodySprite", static_cast<double T::*>(&Hoplite::bodySprite), SettingName::sprite);
    k.template collision<oFist>(static_cast<void (T::*)(oFist&)>(&Hoplite::on_fist));
}

// The plain hoplite's sheet, whole: it turns to every pose in play, and the body and the pieces
// it breaks into when beaten are drawn from it too.
void plain_pictures() {
    sprite_art_make(spr_hoplite_parts);
}

KindRegistration<oHiplite> reg_plain("oHiplite", [](KindBuilder<oHiplite>& k) {
    register_hoplite(k);
    k.pictures(plain_pictures);
    k.makes<oHoplite_shield>();
});
KindRegistration<oHiplite_hard> reg_hard("oHiplite_hard", [](KindBuilder<oHiplite_hard>& k) {
    register_hoplite(k);
});
KindRegistration<oHiplite_die> reg_die("oHiplite_die", [](KindBuilder<oHiplite_die>& k) {
    k.var("partSet", &oHiplite_die::partSet, SpriteSort::part_sheet);
});

// Where the sword hurts, by pose and frame, as (hurtx, hurty).
std::pair<double, double> sword_point(int sprite, double index) {
    // The x offsets are measured along his facing, negative behind him. In the swing the point
    // goes from behind him over his head at frame 26 to the front at 27, and rests near the floor
    // from 28 on.
    const double f = kv::floor(index);
    if (sprite == spr_hoplite_swing) {
        if (real_le(f, 24)) return {-40, -10};
        if (real_eq(f, 25)) return {-35, -10};
        if (real_eq(f, 26)) return {-30, -85};
        if (real_eq(f, 27)) return {50, -48};
        return {40, -16};
    }
    if (sprite == spr_hoplite_stuck1) return {56, -4};
    if (sprite == spr_hoplite_stuck2) {
        // Up to index 4 the point is still where stuck1 had it, in the floor ahead. Then it is
        // drawn in to his body, and from 11 on the last return puts it behind him.
        if (real_le(index, 4)) return {56, -4};
        if (real_lt(index, 11)) return {0, -16};
    }
    return {-40, -16};
}

// Only place and dirx are set here. The shield's own create gives it the rise, and sideways speed
// is left to the caller, which is why the shield is returned.
oHoplite_shield* fling_shield(const Hoplite& h) {
    auto* s =
        instance_create_layer<oHoplite_shield>(static_cast<float>(h.x + kShieldDx * h.dirx),
                                               static_cast<float>(h.y + kShieldDy), "Instances");
    s->dirx = h.dirx;
    return s;
}
} // namespace

void Hoplite::create() {
    shield = plain_ ? 1 : 0;
}

HurtCircle Hoplite::sword_zone() const {
    // At x 200 with dirx -1, a hurtx of 50 puts the centre of the circle at 150.
    return {x + hurtx * dirx, y + hurty, kSwordReach};
}

void Hoplite::step() {
    const oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y)) hurtplayer();
    // The point is refreshed from the current pose before the circle is tested, or the sword would
    // hurt where it was a step ago.
    std::tie(hurtx, hurty) = sword_point(sprite_index, image_index);
    if (hero && real_eq(hero->inviTimer, 0) && collision_circle<oPlayer>(sword_zone(), this))
        hurtplayer();
    walk_and_swing();
    move_by_speeds(Whole::y_only);
    // This comes last because die makes the body and the pieces from his position after this
    // step's move and then removes him.
    if (real_le(hp, 0)) die();
}

void Hoplite::walk_and_swing() {
    // free is false from the start of a swing until the sword is out again: attack covers the
    // swing and stuck the rest. armed holds a plain hoplite back until his shield has returned.
    const bool free = real_eq(attack, 0) && real_eq(stuck, 0);
    const bool armed = !plain_ || !real_eq(shield, 0);
    if (free && !real_eq(onGround, 0) && sprite_index == spr_hoplite_walk) walk();
    fall(grav);
    if (land_on_ground()) {
        sprite_set_framed(*this, spr_hoplite_landing, 0);
        sound(kSndLand);
    }
    const bool facing_out = (real_lt(x, kLeftEdge) && real_eq(dirx, -1)) ||
                            (real_gt(x, kRightEdge) && real_eq(dirx, 1));
    // The turn only starts here; dirx flips when its animation ends. Setting the pose also keeps
    // the swing test below from starting an attack in the same step.
    if (facing_out && !real_eq(onGround, 0) && free && armed) {
        sprite_set_framed(*this, spr_hoplite_turn, 0);
        xspeed = 0;
    }
    // The box reaches 64 px ahead and none behind: at x 200 with dirx -1 it spans 136 to 200, so a
    // hero at his back does not set off a swing.
    if (instance_exists<oPlayer>() && free && armed && !real_eq(onGround, 0) &&
        !real_eq(canAttack, 0) && sprite_index != spr_hoplite_turn &&
        collision_rectangle<oPlayer>(x, y - 96, x + 64 * dirx, y + 64, this)) {
        sprite_set_framed(*this, spr_hoplite_swing, 0);
        if (plain_) {
            shield = 0;
            // The minus sign throws it behind him: facing right, with dirx 1, it leaves at -5, to
            // the left.
            fling_shield(*this)->hspeed = static_cast<float>(kShieldThrow * dirx);
        }
        // attack blocks walking and a second swing until the animation ends. canAttack stays 0
        // longer and is given back only after the sword has come loose.
        attack = 1;
        canAttack = 0;
        xspeed = 0;
    }
    if (!real_eq(attack, 0) && sprite_index == spr_hoplite_swing) {
        if (at_frame(*this, 26)) sound(kSndSwing);
        if (at_frame(*this, 30)) {
            effect(x + 54 * dirx, y, kStrike, -10, 1);
            sound(kSndStrike);
        }
    }
}

void Hoplite::die() {
    sound(kSndDie);
    // No sideways speed is given here, so this last shield goes straight up.
    if (plain_) fling_shield(*this);
    auto* body = instance_create_layer<oHiplite_die>(x, y, "Instances");
    body->image_xscale = static_cast<float>(dirx);
    // The sheet is stored on the body, which draws from it later, after the hoplite himself is
    // gone.
    body->partSet = sheet();
    for (const Piece& p : kPieces) {
        auto* part = instance_create_layer<oFlyPart>(static_cast<float>(x + p.dx * dirx),
                                                     static_cast<float>(y + p.dy), "Instances");
        part->depth = -10;
        part->sprite_index = sheet();
        part->image_index = static_cast<float>(p.part);
        part->image_xscale = static_cast<float>(dirx);
    }
    instance_destroy();
}

void Hoplite::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

void Hoplite::alarm3() {
    sprite_set_framed(*this, spr_hoplite_walk, 0);
}

// Both kinds share these changes of pose; stuck2 is handled by each kind before it calls this.
// stuck1 has no case here, so it lasts until alarm0 moves him on.
void Hoplite::common_animation_end() {
    switch (sprite_index) {
    case spr_hoplite_swing:
        attack = 0;
        // stuck is set as attack is cleared, so there is no step between them in which he counts
        // as free.
        stuck = 1;
        sprite_set_framed(*this, spr_hoplite_stuck1, 0);
        alarm[0] = plain_ ? kPlainStuck : kHardStuck;
        break;
    case spr_hoplite_landing:
        sprite_set_framed(*this, spr_hoplite_idle, 0);
        break;
    case spr_hoplite_idle:
        // While one of these flags is against him he goes on idling, and the test is made again at
        // the end of the next idle round.
        if (!real_eq(canAttack, 0) && real_eq(stuck, 0) && real_eq(attack, 0) &&
            (!plain_ || !real_eq(shield, 0)))
            sprite_set_framed(*this, spr_hoplite_walk, 0);
        break;
    case spr_hoplite_turn:
        sprite_set_framed(*this, spr_hoplite_walk, 0);
        // dirx flips only now, so through the whole turn the sword's offset is still measured from
        // the old facing.
        dirx = -dirx;
        break;
    default:
        break;
    }
}

void Hoplite::draw() {
    double dx = 0;
    if (sprite_index == spr_hoplite_stuck2) {
        // Only the picture moves; x and the box stay. At index 5.6 the pose is on frame 5, entry 1
        // of the table, so he is drawn 15 px further along dirx. Frames outside the table are
        // drawn in place.
        const double f = kv::floor(image_index) - kStaggerFirst;
        if (f >= 0 && f < static_cast<double>(kStaggerBack.size()))
            dx = kStaggerBack[static_cast<size_t>(f)] * dirx;
    } else if (sprite_index == spr_hoplite_swing) {
        const double f = kv::floor(image_index) - kWindFirst;
        if (f >= 0 && f < static_cast<double>(kWindBack.size()))
            dx = kWindBack[static_cast<size_t>(f)] * dirx;
    }
    // A sprite without an entry in kLooks gives no animation name, and he is not drawn.
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_at(anim, *this, sheet(), x + dx, y, dirx);
}

void oHiplite::alarm0() {
    sprite_set_framed(*this, spr_hoplite_stuck2, 1);
    // If the hero made a platform of the shield, it becomes a shield again where it stands. It is
    // marked unpunch so that another punch cannot turn it back, and speed 0 cancels the rise its
    // create gave it.
    if (const oHoplite_shieldplat* plat = first<oHoplite_shieldplat>()) {
        auto* s = instance_create_layer<oHoplite_shield>(plat->x, plat->y, "Instances");
        s->dirx = 1;
        s->unpunch = 1;
        s->speed = 0;
        for (oHoplite_shieldplat* p : with<oHoplite_shieldplat>())
            p->instance_destroy();
    }
    // This reaches a shield that was never punched too. It stops and hangs there until
    // animation_end sets move.
    for (oHoplite_shield* s : with<oHoplite_shield>()) {
        s->unpunch = 1;
        s->speed = 0;
    }
    alarm[1] = kRearm;
}

void oHiplite::alarm1() {
    canAttack = 1;
}

void oHiplite::alarm2() {
    // While fire boys are about he asks again every 10 steps. stuck stays 1 meanwhile, so he
    // neither walks nor swings.
    if (instance_exists<oFireBoy>()) {
        alarm[2] = kWaitFireBoys;
        return;
    }
    sprite_set_framed(*this, spr_hoplite_walk, 0);
    if (!instance_exists<oStatue>()) canAttack = 1;
    stuck = 0;
}

void oHiplite::animation_end() {
    if (sprite_index != spr_hoplite_stuck2) {
        common_animation_end();
        return;
    }
    sprite_set_framed(*this, spr_hoplite_idle, 0);
    for (oHoplite_shield* s : with<oHoplite_shield>())
        s->move = 1;
    // The shield sets off for him as this wait begins. At 3 px a step it can cover 480 px in the
    // 160 steps, more than the 320 px of the stage.
    alarm[2] = kRearm;
}

void oHiplite_hard::alarm0() {
    sprite_set_framed(*this, spr_hoplite_stuck2, 1);
}

void oHiplite_hard::animation_end() {
    if (sprite_index != spr_hoplite_stuck2) {
        common_animation_end();
        return;
    }
    // With no shield to wait for, the hard kind walks on at once. While a statue exists canAttack
    // is left as it is, but he is free to walk either way.
    sprite_set_framed(*this, spr_hoplite_walk, 0);
    if (!instance_exists<oStatue>()) canAttack = 1;
    stuck = 0;
}

void oHiplite_die::animation_end() {
    // The last frame is frozen and the body shoots up at 8 px a step, until outside_room removes
    // it.
    image_speed = 0;
    image_index = static_cast<float>(image_number() - 1);
    vspeed = -8;
    sound(kSndRise);
}

void oHiplite_die::outside_room() {
    instance_destroy();
}

void oHiplite_die::draw() {
    anim_draw_self("anim_hoplite_die", *this, static_cast<int>(partSet), image_xscale);
}

} // namespace kv
