// The pest's fight: the pest, which splits in two after its third hit, its bombs, and the toy
// floor they break. The arena's coordinates are fixed: walls at x 16 and 304, the ground at y 192,
// the centre at (160, 100), flight between y 16 and 176.
#include <array>
#include <cmath>

#include "animation/animation.h"
#include "bosses/boss_sheet.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/chessmaster/chessmaster.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "save/best_times.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The pest's states.
constexpr int kIdle = spr_menace_idle, kJump = spr_menace_jump, kWalled = spr_menace_walled,
              kWalledJump = spr_menace_walled_jump, kHurt = spr_menace_walled_hurt,
              kDead = spr_menace_dead, kThrow = spr_menace_throw;
constexpr int kSplitBall = spr_pest_ball_split;
constexpr int kBallMask = mask_pest_ball, kBodyMask = mask_enemy;
constexpr int kSheet = spr_menace_parts, kHardSheet = spr_menace_parts2,
              kSplitSheet = spr_menace_parts3, kHardSplitSheet = spr_menace_parts4;
constexpr std::array<Look, 7> kLooks{{
    {kIdle, "anim_menace_idle"},
    {kJump, "anim_menace_jump"},
    {kWalled, "anim_menace_walled"},
    {kWalledJump, "anim_menace_walled_jump"},
    {kHurt, "anim_menace_walled_hurt"},
    {kDead, "anim_menace_dead"},
    {kThrow, "anim_menace_throw"},
}};

// Frames drawn moved by these, facing right, so that his body stays over his box, which still
// stands there and hurts: the last frames of his take-offs, which carry his figure up off the
// ground, or out from the wall, before the launch moves him, and the bottom of his dying
// bounce, which drops him below the floor his box stands on.
struct Held {
    int sprite, frame;
    double dx, dy;
};
constexpr Held kHeld[] = {
    {kJump, 10, -2, 24}, {kJump, 11, -13, 38}, {kWalledJump, 6, -16, -3}, {kWalledJump, 7, -36, -9},
    {kDead, 15, 0, -18}, {kDead, 16, 0, -18},  {kDead, 17, 0, -9}};

constexpr double kLeftWall = 16, kRightWall = 304, kGround = 192, kTop = 16, kBottom = 176;
constexpr double kCentreX = 160, kCentreY = 100, kCentreReach = 6;
constexpr double kLift = 32;       // a launch from the ground starts this far up
constexpr double kSplitSpin = 100; // the spin-up splits the pest at this tspeed
constexpr double kSpin = 30;
constexpr double kSplitBar = 6; // the bar after the third hit
constexpr double kHp = 9, kFace = 13, kSplitFace = 14;
constexpr int kStartWait = 120, kBombWait = 20, kWallStay = 120, kThrowWait = 60, kIdleWait = 60;
constexpr double kWallStayPerHit = 10, kSplitDelay = 80;
constexpr double kHurtGravity = 0.2;
constexpr double kWindUpFrame = 5, kReleaseFrame = 28;
constexpr double kHandDx = 34, kHandDy = 56, kBombDx = 47, kBombDy = 81;
constexpr double kBombReach = 50, kHardBombReach = 40, kBlindBombSpeed = 2, kHardBombRise = -2;
constexpr int kVictoryWait = 600, kLevel = 23;

constexpr int kSndLaunch = snd_leap, kSndWall = snd_catch, kSndCentre = snd_orbwidow_spin,
              kSndSplit = snd_explosion, kSndWindUp = snd_magic, kSndRelease = snd_ship_pirate_bomb,
              kSndContact = snd_pestmama_touch, kSndBounce = snd_fist_bounce, kSndHit = snd_hit,
              kVictoryMusic = mus_after_fight;
constexpr int kHandFlash = spr_fx_burst, kBurst = spr_fx_blast;
constexpr double kEffectDepth = -11;

// The bomb.
constexpr double kFallTop = 4, kBreakReach = 16, kSturdy = 5, kSparkleDy = 8;
constexpr int kBurstWait = 10;
constexpr int kSndSparkles = snd_shots;

bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}
bool split_sheet(double sheet) {
    return real_eq(sheet, kSplitSheet) || real_eq(sheet, kHardSplitSheet);
}

// The fist struck: its puff, a sound, and the fist sent back.
void strike(oFist& fist, int snd) {
    fist.strike();
    audio_play_sound(snd, 1, false);
}

KindRegistration<oToyBossFloor, oBlock> reg_floor("oToyBossFloor",
                                                  [](KindBuilder<oToyBossFloor>& k) {
                                                      k.var("edge", &oToyBossFloor::edge);
                                                  });
KindRegistration<oToyBossFloorEdge> reg_edge("oToyBossFloorEdge");

// What the fight brings out after its first pose: the sheets of both halves for the fight at
// hand (its own and the split-off pest's), the spin ball of each in the fight's look, the
// split-off pest's sparkle bombs and the bombs themselves.
void fight_pictures() {
    for (const int sheet :
         {boss_sheet(kSheet, kHardSheet), boss_sheet(kSplitSheet, kHardSplitSheet)})
        sprite_art_make(sheet);
    for (const int ball : {spr_pest_ball, kSplitBall})
        sprite_art_make_frame(ball, static_cast<int>(global.bossdifficulty));
    sprite_art_make(spr_sparkle_bomb);
}

KindRegistration<oThePest> reg_pest("oThePest", [](KindBuilder<oThePest>& k) {
    k.pictures(fight_pictures);
    k.makes<oPestBomb>();
    k.var("red", &oThePest::red);
    k.var("phase", &oThePest::phase);
    k.var("subPhase", &oThePest::subPhase);
    k.var("spinSpeed", &oThePest::spinSpeed);
    k.var("t", &oThePest::t);
    k.var("tspeed", &oThePest::tspeed);
    k.var("delay", &oThePest::delay);
    k.var("dirx", &oThePest::dirx);
    k.var("hp", &oThePest::hp);
    k.var("dead", &oThePest::dead);
    k.var("otherPest", &oThePest::otherPest);
    k.var("partSet", &oThePest::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oThePest::on_fist);
});
KindRegistration<oPestBomb> reg_bomb("oPestBomb", [](KindBuilder<oPestBomb>& k) {
    k.makes<oSparkleshot>(); // a sparkle bomb's burst sends two
    k.var("xspeed", &oPestBomb::xspeed);
    k.var("yspeed", &oPestBomb::yspeed);
    k.var("grav", &oPestBomb::grav);
    k.var("explo", &oPestBomb::explo);
    k.collision<oToyBossFloor>(&oPestBomb::on_floor);
});
} // namespace

// ---- the floor ----

void oToyBossFloor::create() {
    oBlock::create();
    image_speed = 0;
    edge = instance_create_layer<oToyBossFloorEdge>(x, y, "Instances")->id;
}

// ---- the pest ----

void oThePest::create() {
    tspeed = kSpin;
    alarm[0] = kStartWait;
    if (!instance_exists<oBossStats>()) {
        auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
        bar->hp = kHp;
        bar->hpmax = kHp;
        bar->face = kFace;
    }
    partSet = boss_sheet(kSheet, kHardSheet);
}

// Neither pest leaves the ground or a wall while a bomb of either is in the room.
void oThePest::alarm0() {
    if (instance_exists<oPestBomb>())
        alarm[0] = kBombWait;
    else
        sprite_set_framed(*this, kJump, 0);
}

void oThePest::alarm1() {
    if (instance_exists<oPestBomb>())
        alarm[1] = kBombWait;
    else
        sprite_set_framed(*this, kWalledJump, 0);
}

void oThePest::alarm2() {
    sprite_set_framed(*this, kThrow, 0);
}

void oThePest::step() {
    if (sprite_index == spr_pest_ball) {
        t -= dirx * tspeed;
        if (!(t > -360 && t < 360)) t = 0;
    }
    mask_index = sprite_index == spr_pest_ball ? kBallMask : kBodyMask;

    if (real_eq(subPhase, 1)) {
        // An aimed flight bounces between the two lines until a side wall stops it.
        if (y > kBottom) {
            y = static_cast<float>(kBottom);
            vspeed = -vspeed;
        }
        if (y < kTop) {
            y = static_cast<float>(kTop);
            vspeed = -vspeed;
        }
        if (x < kLeftWall || x > kRightWall) {
            sound_here(kSndWall, x, y, false, 1);
            speed = 0;
            if (x < kCentreX) {
                x = static_cast<float>(kLeftWall);
                dirx = 1;
            } else {
                x = static_cast<float>(kRightWall);
                dirx = -1;
            }
            sprite_set_framed(*this, kWalled, 0);
            subPhase = 0;
            alarm[1] = static_cast<int>(kWallStay - kWallStayPerHit * phase + delay);
            if (delay > 0) delay = 0;
        }
    }
    if (real_eq(subPhase, 4) && point_distance(x, y, kCentreX, kCentreY) < kCentreReach) {
        speed = 0;
        x = static_cast<float>(kCentreX);
        y = static_cast<float>(kCentreY);
        subPhase = 5;
        sound_here(kSndCentre, x, y, false, 1);
    }
    if (real_eq(subPhase, 5)) {
        if (tspeed < kSplitSpin)
            tspeed += 1;
        else
            split();
    }
    if (real_eq(subPhase, 2) && y >= kGround) {
        subPhase = 0;
        speed = 0;
        gravity = 0;
        y = static_cast<float>(kGround);
        if (!flag(dead)) {
            sprite_set_framed(*this, kIdle, 0);
            alarm[2] = kThrowWait;
        }
    }
    if (sprite_index == kThrow) {
        if (at_frame(*this, kWindUpFrame)) {
            effect(x + kHandDx * dirx, y - kHandDy, kHandFlash, kEffectDepth, 1);
            sound_here(kSndWindUp, x, y, false, 1);
        }
        if (at_frame(*this, kReleaseFrame)) throw_bombs();
    }
    if (const oPlayer* hero = first<oPlayer>(); hero && !flag(dead)) {
        if (sprite_index == kIdle) dirx = hero->x < x ? -1 : 1;
        if (place_meeting<oPlayer>(x, y)) {
            if (!audio_is_playing(kSndContact)) audio_play_sound(kSndContact, 1, false);
            hurtplayer();
        }
    }
}

void oThePest::split() {
    sound_here(kSndSplit, x, y, false, 1);
    effect(x, y, kBurst, kEffectDepth, 1);
    red = 1;
    hspeed = static_cast<float>(-spinSpeed);
    dirx = -1;
    subPhase = 1;
    delay = (kSplitDelay - kWallStayPerHit * phase) / 2;
    sprite_set_framed(*this, spr_pest_ball, 0);
    tspeed = kSpin;
    auto* other = instance_create_layer<oThePest>(x, y, "Instances");
    otherPest = other->id;
    other->partSet = boss_sheet(kSplitSheet, kHardSplitSheet);
    other->otherPest = id;
    other->red = 1;
    other->hspeed = static_cast<float>(other->spinSpeed);
    other->dirx = 1;
    other->subPhase = 1;
    sprite_set_framed(*other, spr_pest_ball, 0);
    other->tspeed = kSpin;
    other->alarm[0] = -1; // its opening jump never comes
    for (oBossStats* bar : with<oBossStats>())
        bar->face = kSplitFace;
}

void oThePest::throw_bombs() {
    sound_here(kSndRelease, x, y, false, 1);
    const oPlayer* hero = first<oPlayer>();
    const double reach = hero ? point_distance(x, 0, hero->x, 0) : 0;
    auto bomb = [&](double divisor) {
        auto* b = instance_create_layer<oPestBomb>(static_cast<float>(x + kBombDx * dirx),
                                                   static_cast<float>(y - kBombDy), "Instances");
        if (split_sheet(partSet)) b->sprite_index = spr_sparkle_bomb;
        b->xspeed = hero ? reach / divisor * dirx : kBlindBombSpeed * dirx;
        return b;
    };
    bomb(kBombReach);
    if (harder_fight()) bomb(kHardBombReach)->yspeed = kHardBombRise;
}

// The take-off from the ground or a wall, at the end of its jump.
void oThePest::launch() {
    subPhase = 1;
    sound_here(kSndLaunch, x, y, false, 1);
    if (sprite_index == kJump) y -= static_cast<float>(kLift);
    sprite_set_framed(*this, spr_pest_ball, 0);
    const std::optional<double> bar = boss_hp();
    if (bar && real_eq(*bar, kSplitBar) && !flag(red)) {
        move_towards_point(kCentreX, kCentreY, spinSpeed);
        subPhase = 4;
        return;
    }
    const bool left_half = x <= kCentreX;
    dirx = left_half ? 1 : -1;
    if (const oPlayer* hero = first<oPlayer>()) {
        const bool behind = left_half ? hero->x <= x + 16 : hero->x >= x - 16;
        if (behind)
            hspeed = static_cast<float>(dirx * spinSpeed);
        else
            move_towards_point(hero->x, hero->y - 24, spinSpeed);
    } else {
        hspeed = static_cast<float>(dirx * spinSpeed);
    }
}

void oThePest::animation_end() {
    switch (sprite_index) {
    case kJump:
    case kWalledJump:
        launch();
        break;
    case kHurt:
        if (flag(dead))
            sprite_set_framed(*this, kDead, 0);
        else
            image_index = static_cast<float>(image_number() - 1);
        break;
    case kDead:
        image_index = static_cast<float>(image_number() - 1);
        break;
    case kThrow:
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = kIdleWait;
        break;
    default:
        break;
    }
}

bool oThePest::other_dead() const {
    const oThePest* other = instance_find<oThePest>(static_cast<int>(otherPest));
    return other && flag(other->dead);
}

void oThePest::on_fist(oFist& fist) {
    if (flag(fist.used) || flag(dead)) return;
    if (sprite_index == kWalled || sprite_index == kWalledJump)
        hit(fist);
    else
        strike(fist, kSndBounce);
}

void oThePest::hit(oFist& fist) {
    strike(fist, kSndHit);
    phase += 1;
    subPhase = 2;
    boss_hp_lower(1);
    if (flag(red)) hp -= 1;
    if (hp <= 0) {
        dead = 1;
        if (other_dead()) {
            stop_all_music();
            play_boss_music(kVictoryMusic);
            for (GameController* g : with<GameController>())
                g->alarm[2] = kVictoryWait;
            for (oPlayer* hero : with<oPlayer>())
                hero->bossVictory = 1;
            unlock_achievement(achis::PlaytimeIsOver);
            global.levelcompleted[kLevel] = 1;
            save_leveltime(kLevel);
        }
    }
    sprite_set_framed(*this, kHurt, 0);
    gravity = static_cast<float>(kHurtGravity);
    hspeed = static_cast<float>(dirx); // it drifts away from the wall as it falls
    alarm[0] = alarm[1] = alarm[2] = -1;
}

void oThePest::draw() {
    if (sprite_index == spr_pest_ball) {
        const int ball = split_sheet(partSet) ? kSplitBall : spr_pest_ball;
        draw_sprite_ext(ball, static_cast<int>(global.bossdifficulty), x, y,
                        static_cast<float>(-dirx), 1, static_cast<float>(t), c_white, 1);
        return;
    }
    double dx = 0, dy = 0;
    for (const Held& t : kHeld)
        if (sprite_index == t.sprite && real_eq(std::floor(image_index), t.frame)) {
            dx = t.dx * dirx;
            dy = t.dy;
        }
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_at(anim, *this, static_cast<int>(partSet), x + dx, y + dy, dirx);
}

void oThePest::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
}

// ---- the bomb ----

void oPestBomb::step() {
    if (real_le(yspeed, kFallTop) && !flag(explo)) yspeed += grav;
    if (const oPlayer* hero = first<oPlayer>();
        hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) {
        hurtplayer();
        sound_here(kSndSplit, x, y, false, 1);
        effect(x, y, kBurst, kEffectDepth, 1);
        instance_destroy(); // removed after the step: the rest of this step still runs
    }
    // A burst breaks the floor pieces about it one a step, the nearest first, until none is
    // left in reach or the nearest is a sturdy one.
    if (flag(explo) && sprite_index == spr_breaking_bomb &&
        collision_rectangle<oToyBossFloor>(x - kBreakReach, y - kBreakReach, x + kBreakReach,
                                           y + kBreakReach, this)) {
        if (oToyBossFloor* piece = instance_nearest<oToyBossFloor>(x, y);
            piece && !real_eq(piece->image_index, kSturdy)) {
            if (Instance* edge = instance_find<oToyBossFloorEdge>(static_cast<int>(piece->edge)))
                edge->instance_destroy();
            piece->instance_destroy();
        }
    }
    x += static_cast<float>(xspeed);
    y += static_cast<float>(round(yspeed));
}

// Only a bomb at or above the ground line bursts: one that fell into a hole falls on.
void oPestBomb::on_floor(oToyBossFloor&) {
    if (flag(explo) || y > kGround) return;
    explo = 1;
    xspeed = 0;
    yspeed = 0;
    y = static_cast<float>(kGround);
    visible = false;
    alarm[0] = kBurstWait;
    sound_here(kSndSplit, x, y, false, 1);
    effect(x, y, kBurst, kEffectDepth, 1);
    if (sprite_index == spr_sparkle_bomb) {
        audio_play_sound(kSndSparkles, 1, false);
        for (double dir : {-1.0, 1.0})
            instance_create_layer<oSparkleshot>(x, static_cast<float>(y - kSparkleDy), "Instances")
                ->dirx = dir;
    }
}

void oPestBomb::alarm0() {
    instance_destroy();
}
void oPestBomb::outside_room() {
    instance_destroy();
}

void oPestBomb::animation_end() {
    image_speed = 0;
    image_index = 2;
}

} // namespace kv
