// The big stone boss in his arena: the step in its fixed order, the state machine of the
// animation ends, the fist and the cloud, the burst into the small form and the drawing. His
// attacks are in bouldrek_attacks.cpp.
#include <array>

#include "bosses/boss_sheet.h"
#include "bosses/boss_stats.h"
#include "bosses/bouldrek/bouldrek.h"
#include "bosses/bouldrek/bouldrek_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/vanishing_platforms.h"
#include "rides/rock_plum.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace bouldrek;

namespace {
constexpr double kWalk = 2; // run, jump and flight: pixels a step
constexpr double kLiftOff = -10;
constexpr double kLiftOffFrame = 18;
constexpr double kLeftWall = 0, kRightWall = 384, kWallGap = 8;
constexpr double kLeftStop = 40, kRightStop = 344;
constexpr double kHandOverHp = 4;
constexpr int kFirstAttack = 160;
constexpr int kTurnWait = 80, kHardTurnWait = 30;
constexpr int kKnockedWait = 60;
constexpr double kTurnDrawDx = 15;
constexpr double kPieceDepth = -10, kPieceFloor = 240;
constexpr int kCloudStanding = spr_cloud_standing; // the cloud's sprite until it starts to vanish
// Where the held boulder can be struck, and where the knocked one starts.
constexpr double kHoldDx = 66, kHoldDy = -100, kHoldRadius = 32;
constexpr double kPlumDx = 82, kPlumDy = -116, kPlumSpeed = 1.75;

// The pieces thrown off at the burst: subimage and offset (x mirrored with the facing).
struct Piece {
    double part, dx, dy;
};
constexpr std::array<Piece, 5> kPieces{
    {{29, 19, -49}, {46, -17, -44}, {41, -35, -60}, {36, -46, -86}, {32, -60, -43}}};

// The subPhase a turn opens for each phase.
constexpr std::array<double, 6> kPhaseAttacks{0, 1, 2, 5, 6, 8};

// What the fight brings out after his first pose: his whole sheet for the fight at hand (every
// attack and hurt, the pieces of his burst and the small form he hands over to, which keeps
// his sheet), the small form, the sparkle shots and the knocked boulder.
void fight_pictures() {
    sprite_art_make(boss_sheet(kSheet, kHardSheet));
}

KindRegistration<oBouldrek> reg("oBouldrek", [](KindBuilder<oBouldrek>& k) {
    k.pictures(fight_pictures);
    k.makes<oBouldrekSmall, oSparkleshot, oRockplum>();
    register_walker(k);
    k.var("stonex", &oBouldrek::stonex);
    k.var("phase", &oBouldrek::phase);
    k.var("subPhase", &oBouldrek::subPhase);
    k.var("stonecheck", &oBouldrek::stonecheck);
    k.var("partSet", &oBouldrek::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oBouldrek::on_fist);
    k.collision<oCloudDisappear>(&oBouldrek::on_cloud);
});
} // namespace

void oBouldrek::create() {
    image_xscale = -1;
    partSet = boss_sheet(kSheet, kHardSheet);
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = 10;
    bar->hpmax = 10;
    bar->face = 6;
    alarm[0] = kFirstAttack;
}

void oBouldrek::touch_down() {
    shake_background(2);
    sound(kSndThud);
    effect(x + 32, y, kDustBehind, 6, 1);
    effect(x + 32, y, kDustFront, kEffectDepth, 1);
    sprite_set_framed(*this, kRun, 0);
    xspeed = image_xscale * kWalk;
    screenshake(16);
    if (harder_fight()) fire_lines(x, y);
}

void oBouldrek::pile_hit() {
    for (int a : {1, 2, 3, 4, 0})
        alarm[static_cast<size_t>(a)] = -1;
    sprite_set_framed(*this, kHurtPile, 0);
    sound(kSndHurt);
    bar_lose_point();
    xspeed = 0;
    phase += 1;
    shake_background(8);
    sound_here(kSndThud, x, y, false, 1);
}

// The fist striking the held boulder out of his hands: it rolls on as a rock plum.
void oBouldrek::knock_boulder() {
    const oFist* fist =
        collision_circle<oFist>(x + kHoldDx * image_xscale, y + kHoldDy, kHoldRadius, this);
    if (!fist || !real_eq(fist->used, 0)) return;
    oFist::strike_all(*fist);
    audio_play_sound(kSndKnocked, 10, false);
    for (oFist* f : with<oFist>())
        f->alarm[0] = -1;
    sprite_set_framed(*this, kHurtBoulder, 0);
    alarm[4] = -1;
    auto* plum = instance_create_layer<oRockplum>(static_cast<float>(x + kPlumDx * image_xscale),
                                                  static_cast<float>(y + kPlumDy), "Instances");
    plum->xspeed = image_xscale * kPlumSpeed;
    sound(kSndHurt);
}

void oBouldrek::walls() {
    const bool left = real_eq(image_xscale, -1), right = real_eq(image_xscale, 1);
    if (!((left && bbox_left() - kWallGap < kLeftWall) ||
          (right && bbox_right() + kWallGap > kRightWall)))
        return;
    x = static_cast<float>(left ? kLeftStop : kRightStop);
    xspeed = 0;
    if (sprite_index == kRun) sprite_set_framed(*this, kTurn, 0);
}

void oBouldrek::hand_over() {
    const double s = image_xscale;
    for (const Piece& p : kPieces)
        bouldrek_effect(*this, p.part, x + p.dx * s, y + p.dy, s);
    sound(kSndThud);
    sound(kSndBoulder);
    auto* small = instance_create_layer<oBouldrekSmall>(x, y, "Instances");
    small->partSet = partSet;
    instance_destroy();
    // The handler runs on after the destroy: the clouds go with him.
    if (const oCloudDisappear* cloud = first<oCloudDisappear>()) {
        effect(cloud->x, cloud->y, kCloudGone, -10, 1);
        for (oCloudDisappear* c : with<oCloudDisappear>())
            c->instance_destroy();
    }
}

void oBouldrek::step() {
    // His gravity looks at the ground flag alone.
    fall(grav, false);
    if (land_on_ground()) touch_down();
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (flag(onGround) && stones_strike(x)) pile_hit();
    if (sprite_index == kHold && instance_exists<oFist>()) knock_boulder();
    if (sprite_index == kRun && (at_frame(*this, 6) || at_frame(*this, 19))) sound(kSndStep);
    walls();
    attack_frames();
    if (sprite_index == kJump) {
        if (whole_frame(*this) == kLiftOffFrame && real_ge(yspeed, 0)) yspeed = kLiftOff;
        if (real_ge(image_index, kLiftOffFrame)) xspeed = image_xscale * kWalk;
    }
    if (sprite_index == kInAir) xspeed = image_xscale * kWalk;
    move_by_speeds();
    if (bar_at_most(kHandOverHp)) hand_over();
}

void oBouldrek::animation_end() {
    if (sprite_index == kSmash || sprite_index == kThrow || sprite_index == kWhistle ||
        sprite_index == kLaser)
        sprite_set_framed(*this, kIdle, 0);
    if (sprite_index == kSummon) {
        // The boulder that fell into his hands, and every other one about.
        for (oLavaballMedium* b : with<oLavaballMedium>())
            b->instance_destroy();
        if (real_eq(subPhase, 6)) {
            sprite_set_framed(*this, kThrow, 0);
            alarm[4] = 1;
        } else {
            sprite_set_framed(*this, kHold, 0);
        }
    }
    if (sprite_index == kJump) sprite_set_framed(*this, kInAir, 0);
    if (sprite_index == kHurtBoulder) {
        sprite_set_framed(*this, kIdle, 0);
        alarm[5] = kKnockedWait;
    }
    if (sprite_index == kCrouch || sprite_index == kHurtPile) {
        sound(kSndCrouch);
        if (instance_exists<oRockplum>() || real_eq(subPhase, 7)) {
            sprite_set_framed(*this, kRun, 0);
            xspeed = image_xscale * kWalk;
            if (real_eq(subPhase, 7)) subPhase = 0;
        } else {
            sprite_set_framed(*this, kJump, 0);
        }
    }
    if (sprite_index == kTurn) {
        image_xscale = -image_xscale;
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = harder_fight() ? kHardTurnWait : kTurnWait;
        if (!real_eq(subPhase, 7)) {
            for (size_t p = 0; p < kPhaseAttacks.size(); ++p)
                if (real_eq(phase, static_cast<double>(p))) subPhase = kPhaseAttacks[p];
        }
    }
}

void oBouldrek::on_fist(oFist& fist) {
    fist_bounces(fist);
}

void oBouldrek::on_cloud(oCloudDisappear& cloud) {
    if (cloud.sprite_index == kCloudStanding) effect(cloud.x, cloud.y, kCloudGone, -10, 1);
    cloud.instance_destroy();
}

void oBouldrek::draw() {
    const char* anim = look_anim(kLooks, sprite_index);
    if (!anim) return;
    const double dx = sprite_index == kTurn ? kTurnDrawDx * image_xscale : 0;
    anim_draw_at(anim, *this, static_cast<int>(partSet), x + dx, y, image_xscale);
}

void oBouldrek::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
}

void bouldrek_effect(const oBouldrek& self, double part, double x, double y, double xscale) {
    auto* p = instance_create_layer<oRedBossPart>(static_cast<float>(x), static_cast<float>(y),
                                                  "Instances");
    p->sprite_index = static_cast<int>(self.partSet);
    p->image_speed = 0;
    p->image_index = static_cast<float>(part);
    p->image_xscale = static_cast<float>(xscale);
    p->hspeed = 0;
    p->vspeed = static_cast<float>(random_range(-1, 1));
    p->depth = kPieceDepth;
    p->landy = kPieceFloor;
}

} // namespace kv
