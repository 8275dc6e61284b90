// The pirate mama: her cycle on the ground (wait, throw her volley, jump, hover, drop), her hits
// at the head while she hovers, her flight back into the ship and her defeat.
#include <cmath>

#include "animation/animation.h"
#include "bosses/boss_stats.h"
#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/pirates/pirates.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace pirates;

namespace {
constexpr int kFirstAttack = 200, kAfterDrop = 120, kAfterHit = 200, kHover = 400, kRearm = 5;
constexpr double kHpMax = 5, kFace = 7;
constexpr double kRiseSlows = 0.1;
constexpr double kJump = -4, kLeave = -8, kHop = -3;
constexpr double kShootFrame = 35, kDropLoop = 6;
constexpr double kHandX = -32, kHandY = -64; // where her throws leave, from her feet
constexpr double kLastPhase = 4, kRepeatPhase = 3;
// Her head, from her feet: the only place the fist hurts her.
constexpr double kHeadHalf = 16, kHeadTop = -92, kHeadBottom = -60;
constexpr double kShipDeck = 79;
constexpr int kDustFar = spr_fx_dust_back, kDustNear = spr_fx_dust_front, kAppear = spr_fx_poof;
constexpr double kDustFarDepth = 6;
constexpr int kSndLand = snd_small_land, kSndJump = snd_throw, kSndKnives = snd_knives,
              kSndLoose = snd_in, kSndHurt = snd_vimbomama_ouch;
constexpr int kKnockLoose = 4;
// Her hurt's first frames throw her figure up off her feet while her box stays where it stands:
// they are drawn this much lower, so that she reels over the box that still hurts.
constexpr double kHurtDrop[] = {20, 35, 30, 35, 22, 12};

// A thrown knife of a volley: its speeds and whether it takes the harder mode's `hard`.
struct Throw {
    double xspeed, yspeed;
    bool hard;
};
constexpr Throw kThree[] = {{-1.75, -8, false}, {-1.25, -7, true}, {-0.5, -6, true}};
constexpr Throw kFour[] = {
    {-1.75, -8, true}, {-1.5, -7, false}, {-0.5, -8, true}, {-0.25, -7, true}};

// Five aimed knives, in a row along y 32 or in a column down x 192, each 60 steps later.
constexpr int kAimDelays[] = {100, 160, 220, 280, 340};
constexpr double kRowX[] = {32, 64, 96, 128, 160};
constexpr double kRowY = 32, kColumnX = 192;
constexpr double kColumnY[] = {32, 64, 96, 128, 160};

constexpr Look kLooks[] = {
    {kMamaIdle, "anim_piratemama_idle"},   {kMamaShoot, "anim_piratemama_shoot"},
    {kMamaJump1, "anim_piratemama_jump1"}, {kMamaJump2, "anim_piratemama_jump2"},
    {kMamaFly, "anim_piratemama_fly"},     {kMamaLanding, "anim_piratemama_landing"},
    {kMamaDrop, "anim_piratemama_drop"},   {kMamaHurt, "anim_piratemama_hurt"},
};

KindRegistration<oPiratemama> reg("oPiratemama", [](KindBuilder<oPiratemama>& k) {
    register_walker(k);
    k.var("fly", &oPiratemama::fly);
    k.var("phase", &oPiratemama::phase);
    k.var("subPhase", &oPiratemama::subPhase);
    k.var("shootThing", &oPiratemama::shootThing);
    k.var("partSet", &oPiratemama::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oPiratemama::on_fist);
});

oPirateknife* throw_knife(double x, double y, const Throw& t) {
    auto* knife = instance_create_layer<oPirateknife>(static_cast<float>(x), static_cast<float>(y),
                                                      "Instances");
    knife->xspeed = t.xspeed;
    knife->yspeed = t.yspeed;
    if (t.hard) knife->hard = global.bossdifficulty;
    return knife;
}

void aim_knife(double x, double y, double desx, double desy, int delay) {
    auto* knife = instance_create_layer<oPirateknife2>(static_cast<float>(x), static_cast<float>(y),
                                                       "Instances");
    knife->desx = desx;
    knife->desy = desy;
    knife->alarm[1] = delay;
}
} // namespace

void oPiratemama::create() {
    image_xscale = -1;
    alarm[0] = kFirstAttack;
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHpMax;
    bar->hpmax = kHpMax;
    bar->face = kFace;
    partSet = mama_sheet();
    sprite_index = kMamaDrop;
}

void oPiratemama::step() {
    // Hovering her rise slows and she does not fall; else her gravity looks at the ground flag
    // alone.
    if (flag(fly)) {
        if (!flag(onGround) && real_lt(yspeed, 0)) yspeed += kRiseSlows;
    } else {
        fall(grav, false);
    }
    if (land_on_ground() && sprite_index == kMamaDrop) touch_down();
    const oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (sprite_index == kMamaShoot && real_eq(std::floor(image_index), kShootFrame) &&
        !flag(shootThing))
        volley();
    move_by_speeds();
}

// Landing from the drop: the dust, and every thrown knife knocked loose.
void oPiratemama::touch_down() {
    image_speed = 1;
    sprite_set_framed(*this, kMamaLanding, 0);
    sound(kSndLand);
    effect(x, y, kDustFar, kDustFarDepth, 1);
    effect(x, y + 8, kDustNear, kSparkDepth, 1);
    xspeed = 0;
    if (!instance_exists<oPirateknife>()) return;
    sound(kSndLoose);
    for (oPirateknife* k : with<oPirateknife>()) {
        k->alarm[1] = kKnockLoose;
        k->off = kKnockLoose;
    }
}

// The throw's frame: the first row of the volley table that matches.
void oPiratemama::volley() {
    shootThing = 1;
    alarm[2] = kRearm;
    const double hx = x + kHandX, hy = y + kHandY;
    effect(hx, hy, kAppear, -10, 1);
    sound(kSndKnives);
    if (real_eq(phase, kRepeatPhase) && real_gt(subPhase, 0)) {
        if (harder_fight()) {
            auto* bomb = instance_create_layer<oBomb>(static_cast<float>(hx),
                                                      static_cast<float>(hy), "Instances");
            bomb->xspeed = -subPhase - 1;
            bomb->image_xscale = 1;
        } else {
            oPirateknife* knife = throw_knife(hx, hy, {-1, -(3 + subPhase), false});
            knife->done = 1;
        }
    } else if (real_eq(subPhase, 0) && (real_eq(phase, 0) || real_eq(phase, 1))) {
        for (const Throw& t : kThree)
            throw_knife(hx, hy, t);
        subPhase = -1;
    } else if (real_eq(subPhase, 0) && (real_eq(phase, 2) || real_eq(phase, 3))) {
        for (const Throw& t : kFour)
            throw_knife(hx, hy, t);
        subPhase = -1;
    } else if (real_eq(subPhase, 1)) {
        for (size_t i = 0; i < std::size(kRowX); ++i)
            aim_knife(hx, hy, kRowX[i], kRowY, kAimDelays[i]);
        subPhase = 0;
    } else if (real_eq(subPhase, 2)) {
        for (size_t i = 0; i < std::size(kColumnY); ++i)
            aim_knife(hx, hy, kColumnX, kColumnY[i], kAimDelays[i]);
        subPhase = 1;
    }
}

void oPiratemama::take_off(double rise) {
    sprite_set_framed(*this, kMamaJump1, 0);
    fly = 1;
    yspeed = rise;
    effect(x, y, kDustFar, kDustFarDepth, 1);
    effect(x, y, kDustNear, kSparkDepth, 1);
    sound(kSndJump);
}

void oPiratemama::alarm0() {
    if (real_eq(phase, kLastPhase)) {
        take_off(kLeave); // for good: she leaves the room into the ship
        return;
    }
    sprite_set_framed(*this, kMamaShoot, 0);
    sound(kSndOuch);
    if (real_lt(subPhase, 0)) subPhase = phase;
}

void oPiratemama::alarm1() {
    fly = 0;
    sprite_set_framed(*this, kMamaDrop, 0);
    alarm[0] = kAfterDrop;
}

void oPiratemama::alarm2() {
    shootThing = 0;
}

void oPiratemama::animation_end() {
    switch (sprite_index) {
    case kMamaLanding:
        sprite_set_framed(*this, kMamaIdle, 0);
        xspeed = 0;
        break;
    case kMamaShoot:
        if (real_eq(phase, kRepeatPhase) && real_gt(subPhase, 0)) {
            sprite_set_framed(*this, kMamaShoot, 0);
            subPhase -= 1;
        } else {
            take_off(kJump);
            alarm[1] = kHover;
        }
        break;
    case kMamaHurt:
        fly = 0;
        sprite_set_framed(*this, kMamaDrop, 0);
        break;
    case kMamaDrop:
        image_index = static_cast<float>(kDropLoop);
        break;
    case kMamaJump1:
        sprite_set_framed(*this, kMamaJump2, 0);
        break;
    case kMamaJump2:
        sprite_set_framed(*this, kMamaFly, 0);
        break;
    default:
        break;
    }
}

void oPiratemama::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    const bool hittable = real_eq(fly, 1) && real_eq(yspeed, 0) &&
                          collision_rectangle<oFist>(x - kHeadHalf, y + kHeadTop, x + kHeadHalf,
                                                     y + kHeadBottom, this);
    if (!hittable) {
        sound(kSndBounce);
        sound(kSndOuch);
        spend_fist(fist);
        return;
    }
    sound(kSndHit);
    sound(kSndHurt);
    spend_fist(fist);
    bar_lose_point();
    phase += 1;
    alarm[1] = -1;
    sprite_set_framed(*this, kMamaHurt, 0);
    fly = 0;
    yspeed = kHop;
    alarm[0] = kAfterHit;
    if (real_le(bar_hp(), 0)) defeat();
}

// Her own defeat. Her flying figure takes her place, so she leaves the play: left in it she
// would go on attacking the beaten hero, and a later hit would run the defeat again.
void oPiratemama::defeat() {
    victory(x, y, -1);
    instance_destroy();
}

void oPiratemama::outside_room() {
    if (!real_eq(phase, kLastPhase)) return;
    if (const oPirateship* ship = first<oPirateship>()) {
        auto* figure = instance_create_layer<oPirate1_fall>(ship->x + static_cast<float>(kShipDeck),
                                                            0, "Instances");
        figure->sprite_index = kMamaDrop;
        figure->image_xscale = -1;
    } else {
        show_debug_message("oPiratemama: no oPirateship to fall back into; she leaves the play");
    }
    instance_destroy();
}

void oPiratemama::draw() {
    const double frame = std::floor(image_index);
    const double drop = sprite_index == kMamaHurt && frame >= 0 && frame < std::size(kHurtDrop)
                            ? kHurtDrop[static_cast<size_t>(frame)]
                            : 0;
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_at(anim, *this, static_cast<int>(partSet), x, y + drop, image_xscale);
}

} // namespace kv
