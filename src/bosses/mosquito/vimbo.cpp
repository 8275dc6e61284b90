// The first mosquito boss, oVimbo: the chase with its poke, four dashes, the shoot run, the hurt
// and dizzy rise after each hit, and the defeat into the beaten mosquito's scene.
#include "bosses/boss_sheet.h"
#include "bosses/boss_stats.h"
#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "terrain/tiles.h"

namespace kv {

using namespace mosquito;

namespace {

// The arena.
constexpr double kCentreX = 240, kCentreY = 592;
constexpr float kReturnX = 240, kReturnY = 464;
constexpr float kShootX = -48, kShootY = 592;
constexpr float kLeftDashX = -76, kRightDashX = 556;
constexpr float kDashLow = 752, kDashHigh = 720;
constexpr double kRiseTop = 400, kShootEnd = 512;
constexpr float kDefeatY = 464, kDefeatDx = 42;

constexpr double kHp = 6, kFace = 1;
constexpr double kReturnSpeed = 3, kArrived = 4;
constexpr double kFacingZone = 32, kPokeSpotDx = 48, kPokeSpotDy = 80, kPokeSpot = 8;
constexpr double kChaseTop = 2, kChaseGrowth = 0.1;
constexpr int kDashTime = 120, kDashesPerRun = 4, kFirstShot = 200, kTurnAfter = 100;
constexpr float kCreep = 0.5f;
constexpr double kTrackZone = 8, kTrackGrowth = 0.2, kShootRunTop = 3;

// The values the harder fight changes.
double dash_speed() {
    return harder_fight() ? 8 : 6;
}
int approach_time() {
    return harder_fight() ? 40 : 80;
}
int shot_interval() {
    return harder_fight() ? 40 : 100;
}
double last_tracked_shot() {
    // Compared with dashcount, which counts shots during the shoot run. The fifth shot makes it 5,
    // above 4, so the run has five shots, or ten in the harder fight.
    return harder_fight() ? 9 : 4;
}

// The sheet of the fight at hand, whole: its poses through the fight and the beaten mosquito it
// leaves are drawn from it.
void fight_pictures() {
    sprite_art_make(boss_sheet(spr_gnat_skin0, spr_gnat_skin3));
}

KindRegistration<oVimbo> reg("oVimbo", [](KindBuilder<oVimbo>& k) {
    k.pictures(fight_pictures);
    k.var("moveafter", &oVimbo::moveafter)
        .var("moveup", &oVimbo::moveup)
        .var("attack", &oVimbo::attack)
        .var("immune", &oVimbo::immune)
        .var("dizzy", &oVimbo::dizzy)
        .var("dash", &oVimbo::dash)
        .var("dashcount", &oVimbo::dashcount)
        .var("shootphase", &oVimbo::shootphase)
        .var("movesp", &oVimbo::movesp)
        .var("partSet", &oVimbo::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oVimbo::on_fist);
    k.makes<oSparkleshot>();
});

oBossStats* stats() {
    return first<oBossStats>();
}

} // namespace

void oVimbo::create() {
    image_xscale = -1;
    audio_play_sound(kSndPhase, 1, false);
    // The health is kept in this separate object, not in the boss: on_fist takes from it, and the
    // phases read it back through hp().
    auto* s = instance_create_layer<oBossStats>(0, 0, "Instances");
    s->hp = kHp;
    s->hpmax = kHp;
    s->face = kFace;
    partSet = boss_sheet(spr_gnat_skin0, spr_gnat_skin3);
}

// The phases are separate flag tests, not one state variable, so a single step can pass through
// several of them. The step that reaches the centre, for example, sets moveafter and goes straight
// on into the chase below.
void oVimbo::step() {
    oPlayer* hero = first<oPlayer>();
    // The return to the arena's centre.
    if (flag(moveup)) {
        move_towards_point(kCentreX, kCentreY, kReturnSpeed);
        // The radius of 4 is larger than the 3 pixels covered in a step, so the mosquito cannot
        // hop over the centre. The snap then removes what distance is left.
        if (point_distance(x, y, kCentreX, kCentreY) < kArrived) {
            moveup = 0;
            x = static_cast<float>(kCentreX);
            y = static_cast<float>(kCentreY);
            // A hit clears moveafter, so the first arrival after it starts a new chase. This is
            // also where the mosquito becomes open to fists again.
            if (!flag(moveafter)) {
                moveafter = 1;
                audio_play_sound(kSndPhase, 1, false);
                movesp = (hp() <= 3 || harder_fight()) ? 3 : 1;
                immune = 0;
                if (hero) image_xscale = hero->x < kCentreX ? -1 : 1;
            }
        }
    }
    // The chase: hover beside and above the hero, facing it, and poke from there.
    if (flag(moveafter) && hero) {
        // The facing is frozen during a poke. Otherwise the spot, which depends on image_xscale,
        // would swap sides in the middle of the strike.
        if (!flag(attack)) {
            if (hero->x < x - kFacingZone)
                image_xscale = -1;
            else if (hero->x > x + kFacingZone)
                image_xscale = 1;
        }
        // The spot lies on the side the mosquito looks away from: facing left (-1) with the hero
        // at x 200, it is x 248, 80 above the hero's y.
        const double px = hero->x - kPokeSpotDx * image_xscale, py = hero->y - kPokeSpotDy;
        const double d = point_distance(x, y, px, py);
        if (d <= kPokeSpot && sprite_index != kPoke) {
            attack = 1;
            speed = 0;
            sprite_set_framed(*this, kPoke, 0);
        }
        if (d > kPokeSpot && !flag(attack)) {
            move_towards_point(px, py, movesp);
            // From 1 the speed takes about ten steps to reach 2. A chase that starts at 3 is
            // already above the limit and keeps its speed.
            if (real_lt(movesp, kChaseTop)) movesp += kChaseGrowth;
        }
    }
    poke_sound(*this);
    // The rise after a hit: slow while dizzy, faster once turned, not halting when beaten.
    if (flag(dizzy)) {
        if (sprite_index == kDizzy || hp() <= 0) {
            // Setting just vspeed keeps the sideways drift that animation_end gave, until the turn
            // zeroes speed. From 0, movesp needs about twenty steps of 0.05 to reach 1.
            vspeed = static_cast<float>(-movesp);
            if (hp() <= 0) {
                if (real_lt(movesp, 4)) movesp += 0.1;
            } else if (real_lt(movesp, 1)) {
                movesp += 0.05;
            }
        } else if (sprite_index == kIdle) {
            vspeed = static_cast<float>(-movesp);
            if (real_lt(movesp, 4)) movesp += 0.2;
        } else if (sprite_index == kTurn) {
            speed = 0;
            movesp = 0;
        }
        if (y < kRiseTop) {
            speed = 0;
            dizzy = 0;
            // Leaving here also skips the contact test at the end of the step, which dizzy no
            // longer blocks, so the hero is not hurt in the step of the win.
            if (real_eq(hp(), 0)) return defeat();
            // A hit during a dash cancels alarm[1], which would have cleared dash, so the flag is
            // still set here. The dashes left in that run are dropped and the shoot run follows at
            // once; a hit during the chase leads to the dashes instead.
            if (flag(dash))
                start_shoot_run();
            else if (hero)
                start_approach();
        }
    }
    // The shoot run: track the hero from above, shooting at each cycle, then leave to the right.
    if (flag(shootphase) && hero) {
        // The shooting pose is tested first, so the last shot plays out before the mosquito
        // leaves.
        if (sprite_index == kShoot) {
            sparkle_shot(*this);
        } else if (dashcount > last_tracked_shot()) {
            hspeed = kShootRunTop;
            alarm[2] = -1;
            // Past x 512 it is put back at 240, 464, and moveup then brings it 128 pixels down to
            // the centre, where the next chase begins.
            if (x > kShootEnd) {
                shootphase = 0;
                dashcount = 0;
                moveup = 1;
                sprite_set_framed(*this, kIdle, 0);
                image_xscale = -1;
                x = kReturnX;
                y = kReturnY;
                speed = 0;
            }
        } else if (std::abs(hero->x - x) > kTrackZone) {
            // Steering changes hspeed by 0.2 a step, so turning from 3 to -3 takes about 30 steps
            // and the mosquito overshoots a hero who doubles back.
            hspeed = static_cast<float>(
                clamp(hspeed + sign(hero->x - x) * kTrackGrowth, -kShootRunTop, kShootRunTop));
        }
    }
    // Touching the boss hurts, and so does the sting while the poke strikes; not while dizzy.
    if (hero && real_eq(hero->inviTimer, 0) && !flag(dizzy)) {
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
        if (sting_reaches_hero(*this)) hurtplayer();
    }
}

void oVimbo::start_shoot_run() {
    dash = 0;
    x = kShootX;
    y = kShootY;
    sprite_set_framed(*this, kHold, 0);
    shootphase = 1;
    alarm[2] = kFirstShot;
    image_xscale = 1;
    audio_play_sound(kSndPhase, 1, false);
    // From here dashcount counts shots instead of dashes, so the four dashes must not be carried
    // over.
    dashcount = 0;
}

void oVimbo::start_approach() {
    sprite_set_framed(*this, kDash, 0);
    y = choose<float>({kDashHigh, kDashLow});
    if (x < kCentreX) {
        image_xscale = -1;
        x = kLeftDashX;
    } else {
        image_xscale = 1;
        x = kRightDashX;
    }
    // On the left image_xscale is -1, which gives an hspeed of +0.5, inwards. In 80 steps it
    // creeps 40 pixels, from -76 to -36, before alarm0 starts the dash.
    hspeed = -image_xscale * kCreep;
    alarm[0] = approach_time();
    audio_play_sound(kSndPhase, 1, false);
}

void oVimbo::defeat() {
    play_defeat_music();
    // Without a hero there is no place for the beaten mosquito and none is made, but the
    // achievement and the removal still follow.
    if (oPlayer* hero = first<oPlayer>()) {
        auto* dead =
            instance_create_layer<oCS_VimboDead>(hero->x + kDefeatDx, kDefeatY, "Instances");
        dead->image_xscale = -1;
        sprite_set_framed(*dead, spr_gnatrix_die, 0);
        dead->friend_ = 1;
        dead->partset = partSet;
    }
    unlock_achievement(achis::Friends4Ever);
    instance_destroy();
}

void oVimbo::alarm0() {
    hspeed = static_cast<float>(-image_xscale * dash_speed());
    dash = 1;
    // The approach is immune, so a fist counts from the start of the dash until alarm1 ends it.
    immune = 0;
    dashcount += 1;
    alarm[1] = kDashTime;
    audio_play_sound(kSndDash, 1, false);
    mask_index = kMaskDash;
}

// Reached when a dash runs its full 120 steps without a hit. The fourth dash has made dashcount 4,
// which leads to the shoot run.
void oVimbo::alarm1() {
    speed = 0;
    dash = 0;
    immune = 1;
    mask_index = kMaskStand;
    if (real_eq(dashcount, kDashesPerRun))
        start_shoot_run();
    else
        start_approach();
}

void oVimbo::alarm2() {
    sprite_set_framed(*this, kShoot, 0);
    dashcount += 1;
    alarm[2] = shot_interval();
}

void oVimbo::alarm3() {
    // Turns it towards the centre: at x 100 it faces right, at x 300 left.
    image_xscale = x <= kCentreX ? 1 : -1;
    sprite_set_framed(*this, kTurn, 0);
    movesp = 0;
}

// Carries the sprite chains on: poke to idle, shoot to hold, and hurt to dizzy. The dizzy pose
// does not end here but through alarm3, which shows the turn; the turn's end gives idle, and with
// it the faster rise.
void oVimbo::animation_end() {
    if (sprite_index == kPoke) {
        sprite_index = kIdle;
        attack = 0;
    } else if (sprite_index == kHurt) {
        sprite_index = kDizzy;
        movesp = 0;
        dizzy = 1;
        alarm[3] = kTurnAfter;
        hspeed = x < 160 ? 1 : -1;
        audio_play_sound(kSndPhase, 1, false);
    } else if (sprite_index == kShoot) {
        sprite_index = kHold;
    } else if (sprite_index == kTurn) {
        sprite_set_framed(*this, kIdle, 0);
    }
}

void oVimbo::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    // An immune boss still uses up the fist, so the same fist cannot strike later when the
    // immunity ends.
    if (flag(immune)) {
        audio_play_sound(kSndBounce, 1, false);
        fist.strike_once();
        return;
    }
    fist.strike_once();
    if (oBossStats* s = stats()) s->hp -= 1;
    audio_play_sound(kSndHit, 10, false);
    if (audio_is_playing(kSndPoke)) audio_stop_sound(kSndPoke);
    if (audio_is_playing(kSndDash)) audio_stop_sound(kSndDash);
    attack = 0;
    // Stays set through the hurt, the rise and the approach, so one opening costs one health at
    // most.
    immune = 1;
    moveafter = 0;
    speed = 0;
    alarm[1] = -1;
    sprite_set_framed(*this, kHurt, 0);
    if (mask_index == kMaskDash) mask_index = kMaskStand;
}

void oVimbo::draw() {
    // Naming the turn as the last sprite takes the first nine looks, idle to turn. The dash scale
    // points against the travel, so it is negated to make the picture face the way it flies.
    draw_look(*this, mosquito_looks(kTurn), partSet,
              sprite_index == kDash ? -image_xscale : image_xscale);
}

void oVimbo::room_start() {
    make_look(*this, mosquito_looks(kTurn), static_cast<int>(partSet));
}

} // namespace kv
