// The second mosquito boss, oGnatrix: the talk that opens the fight, hunting with the poke,
// the hits that raise the phase, the hurt and dizzy drift, the turn into hunting or the climb to
// the phase's attack (gnatrix_attacks.cpp), and the defeat.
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
#include "hazards/bouncers.h"
#include "hazards/rules.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "terrain/tiles.h"

namespace kv {

using namespace mosquito;

namespace {

constexpr double kHp = 12, kFace = 3;
constexpr double kFacingZone = 32, kHoverDx = 48, kHoverDy = 80, kArrival = 8;
constexpr double kBackOff = -2, kGrowth = 0.1;
constexpr double kScreenTop = -32;
constexpr float kCentreX = 160, kDefeatX = 160, kDefeatY = -64;
constexpr double kDefeatDriftY = -48, kDefeatDrift = 1;
constexpr int kDriftTime = 100;
constexpr float kClimb = -3;

// The sheet of the fight at hand, whole: its poses through the fight and the beaten mosquito it
// leaves are drawn from it.
void fight_pictures() {
    sprite_art_make(boss_sheet(spr_gnat_skin2, spr_gnat_skin4));
}

KindRegistration<oGnatrix> reg("oGnatrix", [](KindBuilder<oGnatrix>& k) {
    k.pictures(fight_pictures);
    k.var("movesp", &oGnatrix::movesp)
        .var("phase", &oGnatrix::phase)
        .var("subPhase", &oGnatrix::subPhase)
        .var("immune", &oGnatrix::immune)
        .var("shootcount", &oGnatrix::shootcount)
        .var("dashcount", &oGnatrix::dashcount)
        .var("spikes_small", &oGnatrix::spikes_small)
        .var("spikes_medium", &oGnatrix::spikes_medium)
        .var("spikes_big", &oGnatrix::spikes_big)
        .var("partSet", &oGnatrix::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oGnatrix::on_fist);
    k.makes<oSparkleshot, oPricklyFall, oPricklyMedium>(); // its shots and the fruits it drops
});

// The phases after whose hit the boss hunts again at once.
bool hunting_phase(double phase) {
    // Phases 2, 3, 5, 6, 7, 9 and 11 climb instead, and each needs a branch in next_attack();
    // without one the boss would keep rising with subPhase at 0.
    return real_eq(phase, 1) || real_eq(phase, 4) || real_eq(phase, 8) || real_eq(phase, 10);
}

} // namespace

void oGnatrix::create() {
    image_xscale = -1;
    auto* s = instance_create_layer<oBossStats>(0, 0, "Instances");
    s->hp = kHp;
    s->hpmax = kHp;
    s->face = kFace;
    partSet = boss_sheet(spr_gnat_skin2, spr_gnat_skin4);
}

void oGnatrix::step() {
    oPlayer* hero = first<oPlayer>();
    if (real_eq(subPhase, 1) && hero) hunt();
    poke_sound(*this);
    // The test is strict, so a boss put back at y = -32 by back_to_hunting() does not count as
    // above the screen. defeat() destroys the instance, hence the return before the rest of the
    // step.
    if (y < kScreenTop) {
        if (hp() <= 0) return defeat();
        next_attack();
    }
    if (real_eq(subPhase, 7)) shooting();
    if (hero) {
        drops();
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
        if (sting_reaches_hero(*this)) hurtplayer();
        big_spike_zone();
    }
    end_dry_pass();
    big_spike_deflection();
}

// Hovers 48 pixels beside the hero on the side it faces from and 80 above, and pokes on arrival;
// with a fist out in phase 11 or in the harder fight it backs away instead.
void oGnatrix::hunt() {
    oPlayer* hero = first<oPlayer>();
    if (sprite_index == kPoke) return;
    // Within 32 pixels of the hero on either side the old facing stays, which keeps the target
    // from flipping between sides as the hero passes beneath.
    if (hero->x < x - kFacingZone)
        image_xscale = -1;
    else if (hero->x > x + kFacingZone)
        image_xscale = 1;
    // With the hero at (200, 180), facing right aims at (152, 100) and facing left at (248, 100).
    const double hx = hero->x - kHoverDx * image_xscale, hy = hero->y - kHoverDy;
    if ((real_eq(phase, 11) || harder_fight()) && instance_exists<oFist>())
        move_towards_point(hx, hy, kBackOff);
    else
        move_towards_point(hx, hy, movesp);
    // on_fist() resets movesp to 0, so a hunt after a hit starts slowly: at 0.1 a step it takes
    // about 20 steps to reach 2 and 40 to reach 4.
    const double cap = (phase > 8 || harder_fight()) ? 4 : 2;
    if (real_lt(movesp, cap)) movesp += kGrowth;
    if (point_distance(x, y, hx, hy) <= kArrival) {
        speed = 0;
        sprite_set_framed(*this, kPoke, 0);
    }
}

// Above the screen between activities: the attack of the phase starts.
void oGnatrix::next_attack() {
    // Reads subPhase afresh at each test: step() calls this on every step above the screen, and
    // the branch that sets subPhase shuts out the others and any repeat.
    const auto idle = [this] { return real_eq(subPhase, 0); };
    if (idle() && real_eq(phase, 2)) {
        subPhase = 2;
        spikes_small = 2;
        alarm[1] = 1;
    }
    if (idle() && real_eq(phase, 3)) {
        subPhase = 3;
        spikes_medium = 4;
        alarm[2] = 1;
    }
    if (idle() && real_eq(phase, 5)) {
        subPhase = 6;
        spikes_big = 1;
        alarm[3] = 1;
    }
    // One pass of each size: alarm1() hands on to alarm2() and that to alarm3() once their
    // counters are empty. Phases 6 and 7 then go on to four dashes, phase 11 straight back to
    // hunting.
    if (idle() && (real_eq(phase, 6) || real_eq(phase, 7) || real_eq(phase, 11))) {
        subPhase = 2;
        spikes_small = spikes_medium = spikes_big = 1;
        alarm[1] = 1;
    }
    if (idle() && real_eq(phase, 9)) {
        // A spike pass clears the climb's vspeed itself; the volley has no pass, so the climb is
        // stopped here.
        speed = 0;
        shootcount = 10;
        subPhase = 7;
        sprite_set_framed(*this, kHold, 0);
        image_xscale = 1;
        y = 48;
        x = -76;
        alarm[6] = 100;
    }
}

void oGnatrix::defeat() {
    play_defeat_music();
    auto* dead = instance_create_layer<oCS_VimboDead>(kDefeatX, kDefeatY, "Instances");
    dead->image_xscale = -1;
    dead->partset = partSet;
    if (oPlayer* hero = first<oPlayer>()) hero->bossVictory = 1;
    unlock_achievement(achis::PeskyInsects);
    instance_destroy();
}

void oGnatrix::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    if (flag(immune)) {
        audio_play_sound(kSndBounce, 1, false);
        fist.strike_once();
        return;
    }
    fist.strike_once();
    if (oBossStats* s = first<oBossStats>()) s->hp -= 1;
    audio_play_sound(kSndHit, 10, false);
    if (audio_is_playing(kSndPoke)) audio_stop_sound(kSndPoke);
    if (audio_is_playing(kSndDash)) audio_stop_sound(kSndDash);
    // Together with subPhase 0 this chooses what follows: the second hit makes phase 2, so after
    // the turn the boss climbs to two small passes.
    phase += 1;
    subPhase = 0;
    immune = 1;
    // A hit during a dash run leaves alarm[4] pending; uncancelled, it would start the next
    // wind-up in the middle of the hurt pose or the drift.
    alarm[4] = -1;
    alarm[5] = -1;
    speed = 0;
    movesp = 0;
    sprite_set_framed(*this, kHurt, 0);
    if (mask_index == kMaskDash) mask_index = kMaskStand;
}

void oGnatrix::animation_end() {
    switch (sprite_index) {
    case kTalk:
        sprite_set_framed(*this, kIdle, 0);
        subPhase = 1;
        break;
    case kPoke:
        sprite_index = kIdle;
        break;
    case kHurt:
        sprite_index = kDizzy;
        // A beaten boss gets no alarm[0], so it does not turn: it drifts towards (160, -48), and
        // step() calls defeat() once it is above y = -32.
        if (hp() <= 0) {
            move_towards_point(kDefeatX, kDefeatDriftY, kDefeatDrift);
        } else {
            alarm[0] = kDriftTime;
            vspeed = -1;
            // Drifts towards the centre and may cross it: hit at x = 100, it stops 100 steps later
            // near x = 200 and 100 pixels higher, where alarm0() turns it to face left.
            hspeed = x < kCentreX ? 1 : -1;
            audio_play_sound(kSndPhase, 1, false);
        }
        break;
    case kTurn:
        if (hunting_phase(phase)) {
            audio_play_sound(kSndPhase, 1, false);
            sprite_set_framed(*this, kIdle, 0);
            subPhase = 1;
            immune = 0;
        } else {
            sprite_set_framed(*this, kIdle, 0);
            // immune stays 1 and subPhase 0 through the climb. From y = 100 at 3 pixels a step, y
            // falls below -32 on step 45, and next_attack() takes over.
            vspeed = kClimb;
        }
        break;
    case kShoot:
        // shooting() neither follows the hero nor leaves while the shoot sprite is on, so this
        // return to the hold pose is what lets the volley go on.
        sprite_index = kHold;
        break;
    default:
        break;
    }
}

void oGnatrix::alarm0() {
    speed = 0;
    image_xscale = x <= kCentreX ? 1 : -1;
    sprite_set_framed(*this, kTurn, 0);
}

void oGnatrix::draw() {
    draw_look(*this, mosquito_looks(kSpikeMedium), partSet, image_xscale);
}

void oGnatrix::room_start() {
    make_look(*this, mosquito_looks(kSpikeMedium), static_cast<int>(partSet));
}

} // namespace kv
