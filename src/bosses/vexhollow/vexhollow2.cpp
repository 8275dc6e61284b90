// The villain's final form: at home he charges, then runs the entry of his pattern that comes
// next; when the pattern ends he flies to his side (right on even phases, left mirrored on odd
// ones) and fires pea pairs until the fist strikes the box about his body. A strip above him
// sends every fist back. Each hit loads the next pattern; the sixth beats him.
#include <cmath>

#include "bosses/boss_stats.h"
#include "bosses/vexhollow/vexhollow2_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "save/achievements.h"

namespace kv {

using namespace vexhollow2;
using vexhollow::thunder_flash;

namespace {

// One round runs kCharging, an attack state, kAfter, then home to kCharging for the next entry.
// When the entries run out it goes kPause, kToSide, kSidePose, and only a hit leads out of
// kSidePose, back to kAfter.
enum State {
    kCharging = 0,
    kLaserApproach = 1,
    kLaserShot = 2,
    kToSide = 3,
    kSidePose = 4,
    kAfter = 5,
    kBolts = 6,
    kThunderState = 7,
    kFists = 8,
    kBalls = 9,
    kPause = 12,
};

// The side posts lie 48 pixels in from the edges of a 320 wide field: 320 - 272 = 48.
constexpr double kRightX = 272, kLeftX = 48, kSideY = 192;
constexpr double kSideSpeed = 4, kHomeSpeed = 2;
constexpr double kHp = 6, kFace = 19;
constexpr int kSndHurt = snd_boss_hurt;

// The patterns loaded after hits 1 to 5.
constexpr double kPatterns[5][10] = {
    {3, 2, 3, 1, 0, 0, 0, 0, 0, 0}, {2, 5, 2, 0, 0, 0, 0, 0, 0, 0}, {4, 3, 2, 1, 0, 0, 0, 0, 0, 0},
    {4, 5, 4, 1, 0, 0, 0, 0, 0, 0}, {5, 1, 4, 3, 3, 3, 3, 0, 0, 0},
};

KindRegistration<oVexhollow2> reg("oVexhollow2", [](KindBuilder<oVexhollow2>& k) {
    k.var("phase", &oVexhollow2::phase);
    k.var("subPhase", &oVexhollow2::subPhase);
    k.var("attack", &oVexhollow2::attack);
    k.var("attack_current", &oVexhollow2::attack_current);
    k.var("hue", &oVexhollow2::hue);
    k.var("huespeed", &oVexhollow2::huespeed);
    k.var("huescale", &oVexhollow2::huescale);
    k.var("hueLock", &oVexhollow2::hueLock);
    k.var("laserx", &oVexhollow2::laserx);
    k.var("lasertimes", &oVexhollow2::lasertimes);
    k.var("bolts", &oVexhollow2::bolts);
    k.var("peashot", &oVexhollow2::peashot);
    k.var("spiketimes", &oVexhollow2::spiketimes);
    k.var("thunderhurt", &oVexhollow2::thunderhurt);
    k.var("previousFlame", &oVexhollow2::previousFlame);
    k.var("sprVexhollow2_idle", &oVexhollow2::sprVexhollow2_idle, SettingName::sprite);
    k.var("sprVexhollow2_spawn", &oVexhollow2::sprVexhollow2_spawn, SettingName::sprite);
    k.var("sprVexhollow2_shoot", &oVexhollow2::sprVexhollow2_shoot, SettingName::sprite);
    k.var("sprVexhollow2_sideshoot", &oVexhollow2::sprVexhollow2_sideshoot, SettingName::sprite);
    k.var("sprVexhollow2_hurt", &oVexhollow2::sprVexhollow2_hurt, SettingName::sprite);
    k.var("sprVexhollow2_fist", &oVexhollow2::sprVexhollow2_fist, SettingName::sprite);
});

bool in(double subPhase, State s) {
    return real_eq(subPhase, s);
}
// The pose fields are doubles because they are registered as variables; the sprite calls want an
// int.
int spr(double v) {
    return static_cast<int>(v);
}

} // namespace

namespace vexhollow2 {

// Two layers in one colour: the glow at fixed size and full strength, and over it the halo at half
// strength, which alone follows `scale`.
void draw_glow(const Instance& self, double hue, double scale) {
    const int colour = make_colour_hsv(hue, 255, 255);
    draw_sprite_ext(kSprGlow, 0, self.x, self.y, 1, 1, 0, colour, 1);
    const auto s = static_cast<float>(scale);
    draw_sprite_ext(kSprHalo, 0, self.x, self.y, s, s, 0, colour, 0.5f);
}

// Prepares just frame 0 of each picture, the one frame draw_glow uses.
void make_glow() {
    sprite_art_make_frame(kSprGlow, 0);
    sprite_art_make_frame(kSprHalo, 0);
}

// Hands back the new effect at rest; the caller gives it its motion.
Instance& spark(double x, double y) {
    auto* e =
        instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y), "Instances");
    e->sprite_index = kSprSpark;
    e->depth = -7;
    return *e;
}

} // namespace vexhollow2

// Starts the chain of alarms: 60 steps to the charge in alarm0, another 60 to the choice of attack
// in alarm1.
void oVexhollow2::create() {
    laserx = xstart;
    alarm[0] = 60;
    oBossStats* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
    bar->face = kFace;
    const bool hard = harder_fight();
    if (hard) sprite_index = kIdle.hard;
    // The chosen set is stored in the fields, and later tests compare the sprite with those
    // fields, so the rest of the fight needs no second question about difficulty.
    auto pick = [hard](const Pose& p) { return static_cast<double>(hard ? p.hard : p.body); };
    sprVexhollow2_idle = pick(kIdle);
    sprVexhollow2_spawn = pick(kSpawn);
    sprVexhollow2_shoot = pick(kShoot);
    sprVexhollow2_sideshoot = pick(kSideShoot);
    sprVexhollow2_hurt = pick(kHurt);
    sprVexhollow2_fist = pick(kFistPose);
    make_glow();
}

// The pattern's entry at `attack_current`; an index outside the ten entries reads as the end.
double oVexhollow2::current_code() {
    const double i = attack_current;
    // Adding 0.5 before the cut rounds to the nearest entry: 2.9999 reads entry 2 + 1 = 3. The
    // bound is 9.5 because 9.5 itself would round to 10, past the array.
    if (i >= 0 && i < 9.5) return attack[static_cast<size_t>(i + 0.5)];
    static bool logged = false;
    if (!logged) {
        logged = true;
        show_debug_message(
            "oVexhollow2: attack index past the pattern's ten entries; read as its end");
    }
    return 0;
}

void oVexhollow2::alarm0() {
    sprite_set_framed(*this, spr(sprVexhollow2_spawn), 0);
    audio_play_sound(snd_vexhollow2_charge, 1, false);
    alarm[1] = 60;
}

// Turns the pattern's code into a state, a locked glow colour and the alarm that opens the attack.
// The laser needs no alarm, since step() moves him as soon as the state is set. All counters are
// refilled here, so each attack starts with a full count whatever ran before.
void oVexhollow2::alarm1() {
    huespeed = 0;
    hueLock = 1;
    huescale = 0.5;
    lasertimes = 4;
    bolts = 2;
    peashot = 1;
    spiketimes = 4;
    const double code = current_code();
    if (real_eq(code, 1)) {
        hue = 200;
        subPhase = kLaserApproach;
        if (const oPlayer* hero = first<oPlayer>()) laserx = hero->x;
    } else if (real_eq(code, 2)) {
        hue = 35;
        subPhase = kBolts;
        alarm[2] = 30;
    } else if (real_eq(code, 3)) {
        hue = 125;
        subPhase = kThunderState;
        alarm[2] = 30;
    } else if (real_eq(code, 4)) {
        hue = 0;
        subPhase = kFists;
        alarm[4] = 30;
    } else if (real_eq(code, 5)) {
        hue = 175;
        subPhase = kBalls;
        alarm[2] = 30;
    }
    // Moved on now, so after_attack already reads the following entry. With {2, 5, 2, 0, ...} the
    // bolts at index 0 leave 1, whose code 5 sends him home for the balls; after the third attack
    // index 3 reads 0 and the pattern is over.
    attack_current += 1;
}

void oVexhollow2::alarm2() {
    sprite_set_framed(*this, spr(sprVexhollow2_shoot), 0);
}

void oVexhollow2::alarm3() {
    thunderhurt = 0;
}

void oVexhollow2::alarm4() {
    sprite_set_framed(*this, spr(sprVexhollow2_fist), 0);
    // An even count faces him one way, an odd one the other. The count drops in attack_frames only
    // after this, so 4, 3, 2, 1 gives fists from the right, left, right, left.
    image_xscale = real_eq(std::fmod(spiketimes, 2.0), 0) ? 1 : -1;
}

void oVexhollow2::alarm5() {
    subPhase = kToSide;
}

// Reaches 48 pixels up and to both sides but only 24 down. Touching it hurts the hero in every
// state, not just during attacks.
HurtRect oVexhollow2::body_zone() const {
    return {x - 48, y - 48, x + 48, y + 24};
}

// The movement comes before the fist test, so in the very step he lands at his side and takes the
// side pose he can already be hit.
void oVexhollow2::step() {
    // While locked, the hue stays at the colour alarm1 gave the attack; otherwise it runs up to
    // 255 and starts again from 0.
    if (!(hueLock > 0.5)) {
        if (real_lt(hue, 255))
            hue += huespeed;
        else
            hue = 0;
    }
    particles();
    if (in(subPhase, kToSide)) side_flight();
    if (in(subPhase, kLaserApproach)) laser_approach();
    if (in(subPhase, kAfter)) after_attack();
    // Both tests are needed: kCharging also covers the idle wait before alarm0, and the spawn
    // sprite may still be playing after alarm1 has picked an attack. From then on the loop no
    // longer holds it, and animation_end returns him to idle.
    if (is(sprVexhollow2_spawn) && in(subPhase, kCharging)) charging();
    attack_frames();
    fist_test();
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(body_zone(), this)) hurtplayer();
    if (thunderhurt > 0.5) electrified_floor();
}

void oVexhollow2::particles() {
    if (is(sprVexhollow2_sideshoot)) {
        for (int i = 0; i < 2; ++i) {
            Instance& e = spark(x + random_range(-22, 22), y);
            e.speed = static_cast<float>(random_range(5, 7));
            // The second range mirrors the first about the vertical: 180 - 170 = 10 and 180 - 240
            // = -60.
            e.direction = static_cast<float>(real_eq(image_xscale, 1) ? random_range(170, 240)
                                                                      : random_range(10, -60));
        }
    } else if (is(sprVexhollow2_shoot)) {
        for (int i = 0; i < 2; ++i) {
            Instance& e = spark(x + random_range(-22, 22), y);
            e.direction = static_cast<float>(random_range(180, 360));
            e.speed = static_cast<float>(random_range(5, 7));
        }
    } else {
        Instance& e = spark(x + random_range(-22, 22), y + 28);
        e.vspeed = static_cast<float>(random_range(1, 3));
    }
}

void oVexhollow2::side_flight() {
    const bool right = real_eq(std::fmod(phase, 2.0), 0);
    const double tx = right ? kRightX : kLeftX;
    move_towards_point(tx, kSideY, kSideSpeed);
    // Less than one step away counts as arrived, and he is then placed exactly; waiting for an
    // exact match could have him step to and fro across the point.
    if (!(point_distance(x, y, tx, kSideY) < kSideSpeed)) return;
    speed = 0;
    x = static_cast<float>(tx);
    y = static_cast<float>(kSideY);
    subPhase = kSidePose;
    sprite_set_framed(*this, spr(sprVexhollow2_sideshoot), 0);
    // Only the left side sets the scale. The right side relies on fist_end and hit having put it
    // back to 1.
    if (!right) image_xscale = -1;
}

// Lines up over `laserx` while no laser lives, and fires once there.
void oVexhollow2::laser_approach() {
    if (instance_exists<oVexhollow2_laser>()) return;
    // Each step covers a fifth of what is left, so he slows down and never quite gets there; hence
    // the 0.4 limit and the snap below. From 100 pixels away it takes about 25 steps.
    x = static_cast<float>(lerp(x, laserx, 0.2));
    if (!(point_distance(x, y, laserx, y) < 0.4)) return;
    subPhase = kLaserShot;
    x = static_cast<float>(laserx);
    instance_create_layer<oVexhollow2_laser>(x, y, "Instances");
    // Counted at the shot, so when the fourth shot's animation ends shoot_end finds 0 and closes
    // the attack.
    lasertimes -= 1;
    sprite_set_framed(*this, spr(sprVexhollow2_shoot), 0);
}

void oVexhollow2::after_attack() {
    if (real_eq(current_code(), 0)) {
        // Leaving kAfter matters: in that state this would run every step and set the alarm back
        // to 30 each time, so it would never ring.
        subPhase = kPause;
        alarm[5] = 30;
        return;
    }
    move_towards_point(xstart, ystart, kHomeSpeed);
    if (!(point_distance(x, y, xstart, ystart) < kHomeSpeed)) return;
    subPhase = kCharging;
    speed = 0;
    x = xstart;
    y = ystart;
    alarm[0] = 20;
    sprite_set_framed(*this, spr(sprVexhollow2_idle), 0);
}

// Frames 10 to 15 of the spawn loop until the attack is chosen.
void oVexhollow2::charging() {
    // Over the 60 steps of a charge the colour speed gains about 12 and the halo scale about 0.6;
    // alarm1 then resets both.
    huespeed += 0.2;
    huescale += 0.01;
    auto* e = instance_create_layer<oEffect>(x, y, "Instances");
    e->sprite_index = kSprOrbSpark;
    e->depth = -12;
    e->direction = static_cast<float>(random(360));
    e->speed = 2;
    if (real_eq(image_index, 15)) image_index = 10;
}

void oVexhollow2::attack_frames() {
    const double f = image_index;
    if (is(sprVexhollow2_shoot)) {
        if (in(subPhase, kBolts)) {
            if (real_le(9, f) && real_le(f, 11)) {
                instance_create_layer<oFlamefall>(x, y, "Instances")->vspeed = -5;
                sound_here(kSndThrow, x, y, false, 1);
            }
            // With `bolts` at 2 the throw is rewound twice, so its frames play three times before
            // the animation may end.
            if (real_eq(f, 12) && bolts > 0) {
                bolts -= 1;
                image_index = 0;
            }
        } else if (in(subPhase, kThunderState)) {
            // Flashes on him lead up to frame 8, where the strike electrifies the floor; alarm3
            // switches it off 80 steps later.
            if (f < 8) effect(x, y, kSprThunder, -14, 1);
            if (real_eq(f, 8)) {
                audio_play_sound(snd_vexhollow2_strike, 1, false);
                effect(x, y, kSprStrike, -14, 1);
                thunder_flash();
                thunderhurt = 1;
                alarm[3] = 80;
            }
        } else if (in(subPhase, kBalls) && real_le(10, f) && real_le(f, 11)) {
            auto* ball = instance_create_layer<oVexhollow2_grumbletball>(x, y, "Instances");
            // Always negative, so each ball starts upwards, with a random drift to either side.
            ball->vspeed = static_cast<float>(random_range(-1, -6));
            ball->hspeed = static_cast<float>(random_range(-2, 2));
            sound_here(kSndThrow, x, y, false, 1);
        }
    }
    if (is(sprVexhollow2_fist) && real_eq(f, 7)) {
        const bool fromRight = real_eq(image_xscale, 1);
        // The fist starts at the room edge he was turned to by alarm4, and is mirrored to match.
        auto* wall =
            instance_create_layer<oVexhollow2_fist>(fromRight ? 320.0f : 0.0f, 0, "Instances");
        wall->image_xscale = fromRight ? -1.0f : 1.0f;
        spiketimes -= 1;
    }
}

// The strip above him sends a fresh fist back in every pose; in the side pose the box about
// his body takes the hit, in the same step.
void oVexhollow2::fist_test() {
    oFist* fist = first<oFist>();
    // `used` is read once, before both tests, so a fist touching strip and box together still
    // lands its hit after being sent back.
    if (!fist || !real_eq(fist->used, 0)) return;
    if (collision_rectangle<oFist>(x - 78, y - 48, x + 64, y - 24, this)) {
        audio_play_sound(snd_fist_bounce, 1, false);
        oFist::strike_all(*fist);
    }
    if (is(sprVexhollow2_sideshoot) &&
        collision_rectangle<oFist>(x - 16, y - 16, x + 16, y + 16, this))
        hit(*fist);
}

// Runs from the side pose only. Resetting the index and going to kAfter makes the next step read
// entry 0 of the newly loaded pattern and fly home.
void oVexhollow2::hit(oFist& fist) {
    audio_play_sound(kSndHurt, 1, false);
    oFist::strike_all(fist);
    phase += 1;
    subPhase = kAfter;
    attack_current = 0;
    thunder_flash();
    sprite_set_framed(*this, spr(sprVexhollow2_hurt), 0);
    image_xscale = 1;
    vexhollow::bar_lose_point();
    // Read after the point is taken and before defeat() removes the bar it depends on.
    const bool beaten = vexhollow::bar_empty();
    lasertimes = 4;
    bolts = 2;
    peashot = 1;
    spiketimes = 4;
    // Phase 1 takes row 0, {3, 2, 3, 1}: thunder, bolts, thunder, lasers. Beyond 5 no row matches
    // and the old pattern stays.
    for (int p = 1; p <= 5; ++p)
        if (real_eq(phase, p)) {
            const double* a = kPatterns[p - 1];
            vexhollow_pattern(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        }
    // Last, because defeat() destroys him.
    if (beaten) defeat();
}

void oVexhollow2::vexhollow_pattern(double a0, double a1, double a2, double a3, double a4,
                                    double a5, double a6, double a7, double a8, double a9) {
    attack = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9};
}

// The bar, the chomping Grumblets and the pea shots go with him; what else is in the air stays.
void oVexhollow2::defeat() {
    for (oBossStats* b : with<oBossStats>())
        b->instance_destroy();
    for (oGrumbletChomp* g : with<oGrumbletChomp>())
        g->instance_destroy();
    for (oVexhollow2_peashot* p : with<oVexhollow2_peashot>())
        p->instance_destroy();
    unlock_achievement(achis::BattleForTheGreatCorelit);
    instance_create_layer<oVexhollow2_dead>(x, y, "Instances");
    instance_destroy();
}

// Called each step while `thunderhurt` is set: three sparks at random places along the floor, and
// harm to a hero inside the band.
void oVexhollow2::electrified_floor() {
    for (int i = 0; i < 3; ++i)
        effect(random_range(0, 320), 262, kSprThunder, -14, 1);
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(band_zone(), this)) hurtplayer();
}

HurtRect oVexhollow2::band_zone() const {
    return {0, 246, 320, 270};
}

void oVexhollow2::animation_end() {
    if (is(sprVexhollow2_spawn) || is(sprVexhollow2_hurt))
        sprite_set_framed(*this, spr(sprVexhollow2_idle), 0);
    else if (is(sprVexhollow2_fist))
        fist_end();
    else if (is(sprVexhollow2_shoot))
        shoot_end();
    else if (is(sprVexhollow2_sideshoot))
        pea_pair();
}

// A shoot-based attack's end, or with lasers left the aim of the next one.
void oVexhollow2::shoot_end() {
    // The other attacks are named by state because their `lasertimes` is still the 4 from alarm1;
    // the count alone would send them into a laser approach.
    if (real_eq(lasertimes, 0) || in(subPhase, kBolts) || in(subPhase, kThunderState) ||
        in(subPhase, kBalls)) {
        subPhase = kAfter;
        huespeed = 0.5;
        hueLock = 0;
        huescale = 0.25;
    } else {
        if (const oPlayer* hero = first<oPlayer>()) laserx = hero->x;
        subPhase = kLaserApproach;
    }
    sprite_set_framed(*this, spr(sprVexhollow2_idle), 0);
}

void oVexhollow2::fist_end() {
    sprite_set_framed(*this, spr(sprVexhollow2_idle), 0);
    if (spiketimes > 0) {
        alarm[4] = 60;
    } else {
        subPhase = kAfter;
        // The fourth fist leaves him mirrored, so he is turned back before the flight.
        image_xscale = 1;
    }
}

// The side pose loops from frame 4; a pair leaves at the first loop's end, then every fifth.
void oVexhollow2::pea_pair() {
    // Rewound before the early return, so the pose keeps looping on the rounds that fire nothing.
    image_index = 4;
    peashot -= 1;
    if (!real_eq(peashot, 0)) return;
    sound_here(kSndThrow, x, y, false, 1);
    for (float vs : {-5.0f, 5.0f}) {
        auto* p = instance_create_layer<oVexhollow2_peashot>(x, y, "Instances");
        p->vspeed = vs;
        // Flies towards the middle: -3 from the right side, where the scale is 1, and 3 from the
        // left, where it is -1.
        p->hspeed = -3 * image_xscale;
        p->hue = hue;
    }
    effect(x, y, kSprBurst, -12, 1);
    peashot = 5;
}

void oVexhollow2::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, 1, 0, c_white,
                    image_alpha);
    draw_glow(*this, hue, huescale);
    int overlay = kIdle.overlay;
    // The two arrays are matched by position, so a pose added to one needs its partner at the same
    // place in the other. A sprite found in neither keeps the idle overlay.
    const double vars[] = {sprVexhollow2_idle,      sprVexhollow2_spawn, sprVexhollow2_shoot,
                           sprVexhollow2_sideshoot, sprVexhollow2_hurt,  sprVexhollow2_fist};
    const Pose poses[] = {kIdle, kSpawn, kShoot, kSideShoot, kHurt, kFistPose};
    for (size_t i = 0; i < 6; ++i)
        if (is(vars[i])) {
            overlay = poses[i].overlay;
            break;
        }
    // Drawn last, so it lies over the glow, and at full strength even when the body fades with
    // `image_alpha`.
    draw_sprite_ext(overlay, static_cast<int>(image_index), x, y, image_xscale, 1, 0, c_white, 1);
    draw_debug(255);
}

} // namespace kv
