// The villain's first fight, in the Cake world's last room. Each of the four ball phases raises
// the shield at home, throws flames from the upper post, runs its attacks and ends in the ball;
// the two orb phases sweep lasers from the posts until the orb is knocked out and punched back
// into him. Six damage points beat him.
#include <cmath>

#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/gloomkin/darkball.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "level/scenery/foreground.h"
#include "save/achievements.h"

namespace kv {

using namespace vexhollow;

namespace {

constexpr double kTravelSpeed = 4; // also the distance within which a post is reached
constexpr double kUpperX = 272, kUpperY = 112;
constexpr double kLowerX = 288, kLowerY = 224;
constexpr double kNoHeroX = 160, kNoHeroY = 240; // where the ball heads without a hero
constexpr double kOrbDx = -50, kOrbDy = -74;     // the orb in his hand
constexpr double kOrbReach = 12;
constexpr double kHp = 6;
constexpr double kFace = 17;
constexpr double kBallRise = 32;

enum State {
    kRaise = 0,
    kToUpper = 1,
    kAtUpper = 2,
    kVolley = 3,
    kBallState = 4,
    kHurtState = 5,
    kToHome = 6,
    kThunderState = 7,
    kToLower = 8,
    kSway = 9,
    kBackUp = 10,
    kOrbToUpper = 11,
    kUpperSweep = 12,
    kOrbToLower = 13,
    kLowerSweep = 14,
    kLosing = 15,
    kAfterLoss = 16,
    kDarkBalls = 17,
};

// What he draws himself from his first steps, in which he leaves his first pose: his sheet of the
// fight at hand, whole, and his ball, which his defeat draws too, and the thunder he calls down.
void vexhollow_pictures() {
    sprite_art_make(part_sheet());
    sprite_art_make(kBall);
    sprite_art_make(kSprThunder);
    sprite_art_make(kSprStrike);
}

KindRegistration<oVexhollow> reg("oVexhollow", [](KindBuilder<oVexhollow>& k) {
    k.pictures(vexhollow_pictures);
    k.makes<oVexhollowShield, oDarkballFlame, oFlamefall, oSwaybullet, oDarkball, oCorelit,
            oCorelitShot>();
    k.var("phase", &oVexhollow::phase);
    k.var("subPhase", &oVexhollow::subPhase);
    k.var("attackPhase", &oVexhollow::attackPhase);
    k.var("shootTimes", &oVexhollow::shootTimes);
    k.var("thunder", &oVexhollow::thunder);
    k.var("thunderhurt", &oVexhollow::thunderhurt);
    k.var("swayTimes", &oVexhollow::swayTimes);
    k.var("laser", &oVexhollow::laser);
    k.var("laserAngle", &oVexhollow::laserAngle);
    k.var("previousFlame", &oVexhollow::previousFlame);
    k.var("feet", &oVexhollow::feet);
    k.var("ballHp", &oVexhollow::ballHp);
    k.var("shield", &oVexhollow::shield);
    k.var("playerDead", &oVexhollow::playerDead);
    k.var("partSet", &oVexhollow::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oVexhollow::on_fist);
});

bool in(double subPhase, State s) {
    return real_eq(subPhase, s);
}

void no_bar_once() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    show_debug_message("oVexhollow: no oBossStats; the fight's health is not kept");
}

} // namespace

namespace vexhollow {

bool bar_empty() {
    const std::optional<double> hp = boss_hp();
    if (!hp) {
        no_bar_once();
        return false;
    }
    return real_le(*hp, 0);
}

void bar_lose_point() {
    if (!instance_exists<oBossStats>()) no_bar_once();
    boss_hp_lower(1);
}

void thunder_flash() {
    for (oForeground* f : with<oForeground>())
        f->alarm[5] = 1;
}

} // namespace vexhollow

void oVexhollow::create() {
    image_xscale = -1;
    shield = {-1, -1, -1, -1};
    oBossStats* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
    bar->face = kFace;
    for (GameController* g : with<GameController>()) {
        int& slot = g->music[kMusicSlot];
        if (audio_is_playing(slot)) audio_stop_sound(slot);
        slot = kMusic;
        audio_play_sound(slot, 1, true);
    }
    partSet = part_sheet();
}

void oVexhollow::alarm0() {
    subPhase = kToUpper;
}

void oVexhollow::alarm1() {
    sprite_set_framed(*this, kShoot, 0);
}

// The next attack: 0 the falling flames, 1 and 3 the thunder, 2 the swaying bullets. The sway
// attack keeps its animation for the way to the lower post.
void oVexhollow::alarm2() {
    if (real_eq(attackPhase, 0)) {
        subPhase = kVolley;
    } else if (real_eq(attackPhase, 1) || real_eq(attackPhase, 3)) {
        subPhase = kThunderState;
        thunder = 9;
    } else if (real_eq(attackPhase, 2)) {
        subPhase = kToLower;
        swayTimes = real_eq(phase, 3) ? 6 : 3;
    }
    if (!real_eq(attackPhase, 2)) sprite_set_framed(*this, kThrow, 0);
    attackPhase -= 1;
}

void oVexhollow::alarm3() {
    sprite_set_framed(*this, kOut, 0);
}

void oVexhollow::alarm4() {
    sprite_set_framed(*this, kAttack, 0);
    shootTimes = 13;
    laserAngle = in(subPhase, kLowerSweep) ? 205 : 272;
    laser = 1;
}

void oVexhollow::step() {
    drip();
    if (sprite_index == kShoot) shoot_actions();
    if (sprite_index == kAttack) laser_shot();
    if (in(subPhase, kToUpper) || in(subPhase, kBackUp) || in(subPhase, kOrbToUpper) ||
        in(subPhase, kAfterLoss)) {
        if (travel(kUpperX, kUpperY)) at_upper_post();
    }
    if (in(subPhase, kToHome) && travel(xstart, ystart)) at_home();
    if ((in(subPhase, kToLower) || in(subPhase, kOrbToLower)) && travel(kLowerX, kLowerY))
        at_lower_post();
    if (sprite_index == kThrow) throw_actions();
    ball_run();
    if (thunderhurt > 0.5) electrified_floor();
    if (global.healthCurrent <= 0 && real_eq(playerDead, 0)) {
        playerDead = 1;
        audio_play_sound(kSndCrawl, 1, false);
    }
    if (in(subPhase, kLowerSweep)) orb_knock_out();
    if (in(subPhase, kDarkBalls)) orb_hit();
    if (bar_empty()) {
        unlock_achievement(achis::CloakOfDarkness);
        instance_create_layer<oVexhollow_dead>(x, y, "Instances");
        instance_destroy();
    }
}

void oVexhollow::room_start() {
    sprite_art_make(static_cast<int>(partSet));
}

// Heads for the point at the travel speed; true on arrival (within the speed), placed on it.
bool oVexhollow::travel(double tx, double ty) {
    move_towards_point(tx, ty, kTravelSpeed);
    if (!(point_distance(x, y, tx, ty) < kTravelSpeed)) return false;
    speed = 0;
    x = static_cast<float>(tx);
    y = static_cast<float>(ty);
    return true;
}

void oVexhollow::at_upper_post() {
    image_xscale = -1;
    if (in(subPhase, kAfterLoss)) {
        subPhase = kDarkBalls;
        alarm[1] = 60;
    } else if (in(subPhase, kOrbToUpper)) {
        sprite_set_framed(*this, kHold, 0);
        subPhase = kUpperSweep;
        alarm[4] = 30;
    } else if (in(subPhase, kBackUp)) {
        alarm[2] = 10;
        subPhase = kAtUpper;
    } else if (in(subPhase, kToUpper)) {
        alarm[1] = 20;
        subPhase = kAtUpper;
    }
}

// Home again: the shields are raised anew, or from phase 4 on the orb is taken.
void oVexhollow::at_home() {
    subPhase = kRaise;
    if (phase < 4) {
        sprite_set_framed(*this, kShoot, 0);
    } else {
        for (oCorelit* c : with<oCorelit>())
            c->instance_destroy();
        sprite_set_framed(*this, kTake, 0);
        audio_play_sound(kSndShields, 1, false);
    }
}

void oVexhollow::at_lower_post() {
    if (in(subPhase, kOrbToLower)) {
        sprite_set_framed(*this, kHold, 0);
        subPhase = kLowerSweep;
        alarm[4] = 30;
    } else if (in(subPhase, kToLower)) {
        subPhase = kSway;
        sprite_set_framed(*this, kShoot, 0);
    }
}

void oVexhollow::animation_end() {
    switch (sprite_index) {
    case kShoot:
        if (in(subPhase, kRaise)) {
            sprite_set_framed(*this, kIdle, 0);
            alarm[0] = 10;
        } else if (in(subPhase, kAtUpper)) {
            sprite_set_framed(*this, kIdle, 0);
            shootTimes = 10 + 5 * phase;
            alarm[2] = real_eq(phase, 3) ? 240 : 10;
        } else if (in(subPhase, kSway)) {
            sprite_set_framed(*this, kIdle, 0);
            if (real_le(swayTimes, 0))
                subPhase = kBackUp;
            else
                alarm[1] = 30;
        } else if (in(subPhase, kDarkBalls)) {
            sprite_set_framed(*this, kIdle, 0);
            alarm[1] = static_cast<int>(60 - 2 * phase);
        }
        break;
    case kThrow:
        if (in(subPhase, kLosing)) subPhase = kAfterLoss;
        sprite_set_framed(*this, kIdle, 0);
        break;
    case kOut:
        ball_begins();
        break;
    case kHurt:
        sprite_set_framed(*this, kIdle, 0);
        subPhase = kToHome;
        break;
    case kTake:
        sprite_set_framed(*this, kHold, 0);
        subPhase = kOrbToUpper;
        alarm[4] = 30;
        break;
    case kAttack:
        sprite_set_framed(*this, kHold, 0);
        subPhase = in(subPhase, kUpperSweep) ? kOrbToLower : kOrbToUpper;
        break;
    default:
        break;
    }
}

// The curl-up's end: the ball, 32 pixels higher, heads for the hero; the flames go out and the
// shield pieces start circling.
void oVexhollow::ball_begins() {
    subPhase = kBallState;
    ballHp = harder_fight() ? 4 : clamp(2 + phase, 0, 4);
    sound_here(kSndBall, x, y, false, 1);
    y -= kBallRise;
    sprite_set_framed(*this, kBall, 0);
    if (const oPlayer* hero = first<oPlayer>())
        move_towards_point(hero->x, hero->y, kTravelSpeed);
    else
        move_towards_point(kNoHeroX, kNoHeroY, kTravelSpeed);
    for (oDarkballFlame* f : with<oDarkballFlame>()) {
        effect(f->x, f->y, kSprBlast, -11, 1);
        effect(f->x, f->y - 32, kSprBlastEnd, -11, 1);
        f->instance_destroy();
    }
    for (int id : shield)
        if (oVexhollowShield* s = instance_find<oVexhollowShield>(id)) s->spin = 1;
}

// Each punch on the ball pops the shield piece `ballHp` names once lowered; the punch after the
// last piece is a damage point. Off the ball the fist bounces.
void oVexhollow::on_fist(oFist& fist) {
    if (!real_eq(fist.used, 0)) return;
    if (in(subPhase, kBallState)) {
        audio_play_sound(kSndHit, 1, false);
        ballHp -= 1;
        if (ballHp >= 0) {
            const int id = shield[static_cast<size_t>(ballHp)];
            if (oVexhollowShield* s = instance_find<oVexhollowShield>(id)) {
                const double px = x + s->xs, py = y + s->ys;
                sound_here(kSndPop, px, py, false, 1);
                effect(px, py, kSprBurst, -16, 1);
                s->instance_destroy();
            }
        }
        if (ballHp <= -1) {
            bar_lose_point();
            audio_play_sound(kSndHurt, 1, false);
            phase += 1;
            if (real_eq(phase, 1))
                attackPhase = 1;
            else if (real_eq(phase, 2))
                attackPhase = 3;
            else if (real_eq(phase, 3))
                attackPhase = 2;
            subPhase = kHurtState;
            sprite_set_framed(*this, kHurt, 0);
            speed = 0;
            thunder_flash();
        } else {
            // Faster, and away from the hero: the written speed turns the components first.
            speed += 1;
            if (const oPlayer* hero = first<oPlayer>())
                hspeed = static_cast<float>(hero->x > x ? -std::fabs(hspeed) : std::fabs(hspeed));
        }
    } else {
        sound_here(kSndFistOff, x, y, false, 1);
    }
    fist.strike();
}

// A fist at the orb in his hand knocks it loose, used or not (a returning fist too).
void oVexhollow::orb_knock_out() {
    const double ox = x + kOrbDx, oy = y + kOrbDy;
    if (!instance_exists<oFist>() || !collision_circle<oFist>(ox, oy, kOrbReach, this)) return;
    instance_create_layer<oCorelit>(static_cast<float>(ox), static_cast<float>(oy), "Instances");
    alarm[4] = -1;
    sprite_set_framed(*this, kThrow, 0);
    sound_here(kSndFistOff, x, y, false, 1);
    const oFist* fist = first<oFist>();
    oFist::strike_all(*fist);
    subPhase = kLosing;
}

// The punched orb flying into him is a damage point; a drifting orb is not.
void oVexhollow::orb_hit() {
    const oCorelit* orb = first<oCorelit>();
    if (!orb || !place_meeting<oCorelit>(x, y) || !(orb->bounce > 0.5)) return;
    for (oCorelit* c : with<oCorelit>()) {
        c->used = 1;
        c->hspeed = -5;
    }
    bar_lose_point();
    audio_play_sound(kSndHurt, 1, false);
    thunder_flash();
    phase += 1;
    subPhase = kHurtState;
    sprite_set_framed(*this, kHurt, 0);
    alarm[1] = -1;
}

} // namespace kv
