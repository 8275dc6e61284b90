/*
 * Roams the arena, calls up bosses one after another and dies in a series of flashes. An
 * appearance starts in alarm2; alarm0 then picks the row of kSummons that nextBoss names, step
 * flies there and charges, alarm1 releases the boss, and step shrinks the figure away and moves
 * nextBoss on. The flags move, spawn, out and active mark how far this has got, and t is the
 * swelling that draw turns into scale. With dead set, alarm2 leads instead into alarm3, which
 * repeats itself until the final burst.
 */
#include "bosses/chimera/dark_chimera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "bonus/bonus.h"
#include "bosses/boss_stats.h"
#include "bosses/chimera/fusion.h"
#include "bosses/chimera/glass_painting.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/kind_of.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv {

namespace {

constexpr double kBarHp = 24, kBarFace = 16;
constexpr double kDrift = 2, kPull = 0.2, kCentreX = 160, kCentreY = 100;
constexpr double kFlight = 2, kArrive = 2, kDeathDrift = 1;
constexpr int kCharge = 30, kNextSummon = 200;
constexpr double kPulse = 0.01, kSwell = 0.3, kShrink = 0.5;
constexpr float kTurn = 5, kFastTurn = 15;
// Colours keep red in the lowest byte and blue in the third: 255 * 65536 = 16711680.
constexpr int kBlue = 16711680, kRed = 255;
constexpr int kSprTrail = spr_fx_puff, kSprHardTrail = spr_fx_map_gift_sparkle,
              kSprSpark = spr_fx_trail;
constexpr double kTrailDepth = -21, kSparkDepth = -21, kBurstDepth = -11;
constexpr int kSndRelease = snd_landing, kSndRoar = snd_thunder;
constexpr int kSndFlash = snd_boss_hurt, kSndBurst1 = snd_pop;
constexpr int kFlashSparks = 10, kBurstSparks = 30, kRedSteps = 10, kShakeEvery = 2;
constexpr double kFlashSpread = 5, kBurstSpread = 4, kShake = 8;
constexpr float kHeirX = 160, kHeirY = -16;
constexpr int kLeaveAfter = 300;

// One summon: the point the chimera charges at, the boss or bosses it releases there, the
// paintings it lights and the rules of the boss it releases.
struct Summon {
    double destx, desty;
    void (*release)();
    std::span<const PaintingPair> pictures;
    // A function, so the rules are fetched when they are needed and not while this table is being
    // built.
    const FusionRules& (*rules)();
};

template <class T> T* boss_at(float bx, float by) {
    return instance_create_layer<T>(bx, by, "Instances");
}

// The two enter above the room as mirror images, 128 pixels either side of the centre line x 160.
void release_vimbo_pair() {
    boss_at<oVimbomama>(288, -32);
    auto* second = boss_at<oVimbomama>(32, -32);
    second->image_xscale = -1;
    second->yspeed = 0;
}

// The index is nextBoss, and step adds 1 after each release, so the order of the rows is the order
// of the fight.
const std::array<Summon, 6> kSummons{{
    {256, 160, [] { boss_at<oStonekragg>(256, 224); }, fusion_pictures::stonekragg,
     stonekragg_rules},
    {160, 192, [] { boss_at<oPestmama>(160, 224); }, fusion_pictures::pestmama, pestmama_rules},
    {160, -32, release_vimbo_pair, fusion_pictures::vimbomama, vimbomama_rules},
    {64, 80, [] { boss_at<oKraggnat>(64, 32); }, fusion_pictures::kraggnat, kraggnat_rules},
    {48, 160, [] { boss_at<oSaxstone>(48, 224); }, fusion_pictures::saxstone, saxstone_rules},
    {160, -32, [] { boss_at<oHonker>(160, 0); }, fusion_pictures::honker, honker_rules},
}};

// The row of `nextBoss`; a value a room set outside the table gets a log line and no summon.
const Summon* summon_of(double nextBoss) {
    // The range test comes first so that the cast below cannot index outside the table: -1, 6 and
    // 2.5 all yield null.
    if (nextBoss >= 0 && nextBoss < static_cast<double>(kSummons.size()) &&
        real_eq(nextBoss, std::floor(nextBoss)))
        return &kSummons[static_cast<size_t>(nextBoss)];
    show_debug_message("oDarkChimera: no boss to summon for nextBoss " + std::to_string(nextBoss));
    return nullptr;
}

// The two speeds are drawn independently, so the sparks fill a square of velocities, up to spread
// on each axis.
void sparks(double x, double y, int count, double spread, double depth) {
    for (int i = 0; i < count; ++i) {
        auto* s = instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y),
                                                 "Instances");
        s->hspeed = static_cast<float>(random_range(-spread, spread));
        s->vspeed = static_cast<float>(random_range(-spread, spread));
        s->sprite_index = kSprSpark;
        s->depth = depth;
    }
}

bool is(double v) {
    return real_eq(v, 1);
}

KindRegistration<oDarkChimera> reg("oDarkChimera", [](KindBuilder<oDarkChimera>& k) {
    k.var("t", &oDarkChimera::t);
    k.var("tp", &oDarkChimera::tp);
    k.var("move", &oDarkChimera::move);
    k.var("spawn", &oDarkChimera::spawn);
    k.var("out", &oDarkChimera::out);
    k.var("active", &oDarkChimera::active);
    k.var("nextBoss", &oDarkChimera::nextBoss);
    k.var("destx", &oDarkChimera::destx);
    k.var("desty", &oDarkChimera::desty);
    k.var("dead", &oDarkChimera::dead);
    k.var("deadflash", &oDarkChimera::deadflash);
    k.var("deadShakex", &oDarkChimera::deadShakex);
    k.var("deadShakey", &oDarkChimera::deadShakey);
    k.var("emi", &oDarkChimera::emi);
    k.var("flames", &oDarkChimera::flames);
    k.collision<oFist>(&oDarkChimera::on_fist);
});

} // namespace

void oDarkChimera::create() {
    image_blend = harder_fight() ? make_colour_rgb(51, 0, 97) : kBlue;
    hspeed = static_cast<float>(random_range(-kDrift, kDrift));
    vspeed = static_cast<float>(random_range(-kDrift, kDrift));
    emi = emitter_init(*this);
    flames = audio_play_sound_on(emi, snd_flames, true, 1);
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kBarHp;
    bar->hpmax = kBarHp;
    bar->face = kBarFace;
}

// The bosses it is still to release are drawn from their sheets the moment each comes out, in
// the middle of the fight: made with the room.
void dark_chimera_pictures(double nextBoss) {
    if (const Kind* k = KindRegistry::get().find(kind_of<oDarkChimera>());
        k && k->props.sprite >= 0)
        sprite_art_make(k->props.sprite);
    // Also guards the iterator arithmetic below, which needs a whole nextBoss inside the table.
    if (!summon_of(nextBoss)) return;
    // Rows before nextBoss are skipped: starting at 4, only rows 4 and 5 are prepared.
    for (auto s = kSummons.begin() + static_cast<long>(nextBoss); s != kSummons.end(); ++s)
        fusion_make_pictures(s->rules());
}

void oDarkChimera::room_start() {
    dark_chimera_pictures(nextBoss);
}

void oDarkChimera::step() {
    audio_emitter_position(emi, x, y, 0);
    // The order of these branches matters: a flight to a summon point overrides the return to the
    // start, and both override the free drift.
    if (is(move)) {
        move_towards_point(destx, desty, kFlight);
        // The flight covers 2 pixels a step, so the distance is bound to fall below 2, as in 7, 5,
        // 3, 1. The spawn test lets the alarm be set once; set anew each step, it would never run
        // out.
        if (point_distance(x, y, destx, desty) < kArrive && real_eq(spawn, 0)) {
            spawn = 1;
            alarm[1] = kCharge;
        }
    } else if (is(dead)) {
        move_towards_point(xstart, ystart, kDeathDrift);
    } else if (is(active)) {
        // A constant pull towards the centre with speed capped at 2 on each axis makes it swing
        // about (160, 100); a full reversal from 2 to -2 takes 20 steps.
        if (x > kCentreX) hspeed -= static_cast<float>(kPull);
        if (x < kCentreX) hspeed += static_cast<float>(kPull);
        if (y > kCentreY) vspeed -= static_cast<float>(kPull);
        if (y < kCentreY) vspeed += static_cast<float>(kPull);
        hspeed = static_cast<float>(std::clamp<double>(hspeed, -kDrift, kDrift));
        vspeed = static_cast<float>(std::clamp<double>(vspeed, -kDrift, kDrift));
    }
    if (is(active)) {
        auto* trail = instance_create_layer<oEffect>(x, y, "Instances");
        trail->hspeed = static_cast<float>(random_range(-kDrift, kDrift));
        trail->vspeed = static_cast<float>(random_range(-kDrift, kDrift));
        trail->sprite_index = harder_fight() ? kSprHardTrail : kSprTrail;
        trail->depth = kTrailDepth;
        // tp is the speed of t and is pushed towards zero from either side, so the size pulses:
        // from t 1 and tp 0, t sinks through 0 to about -1 and comes back.
        if (real_gt(t, 0)) tp -= kPulse;
        if (real_lt(t, 0)) tp += kPulse;
        // Tested before spawn, which is still 1 while the figure shrinks; the other way round it
        // would go on swelling.
        if (is(out)) {
            t -= kShrink;
            // Gone until the boss's defeat brings it back; the flames stay silent.
            if (real_le(t, 0)) {
                speed = 0;
                // Clearing active here also keeps the contact test at the end of this same step
                // from hurting the hero.
                move = spawn = out = active = 0;
                // The next appearance summons from the following row.
                nextBoss += 1;
                audio_stop_sound(flames);
            }
        } else if (is(spawn)) {
            // Over the 30 steps of the charge t gains about 9, so the figure is drawn some 4.5
            // scale units larger before it shrinks.
            t += kSwell;
        } else {
            t += tp;
        }
        image_angle += is(spawn) ? kFastTurn : kTurn;
    }
    if (instance_exists<oPlayer>() && is(active) && real_eq(dead, 0) &&
        place_meeting<oPlayer>(x, y))
        hurtplayer();
}

void oDarkChimera::alarm0() {
    const Summon* s = summon_of(nextBoss);
    // Without a valid row move stays 0, and the figure just goes on drifting.
    if (!s) return;
    move = 1;
    destx = s->destx;
    desty = s->desty;
}

void oDarkChimera::alarm1() {
    const Summon* s = summon_of(nextBoss);
    if (!s) return;
    s->release();
    paintings_light(s->pictures);
    audio_play_sound(kSndRelease, 1, false);
    audio_play_sound(kSndRoar, 1, false);
    // Starts the shrinking in step, which ends this appearance.
    out = 1;
}

void oDarkChimera::alarm2() {
    // Restarts the pulse from a known size, since the last shrinking left t at or below 0.
    t = 1;
    tp = 0;
    active = 1;
    // The dying branch leaves alarm[0] alone, so this appearance schedules no further summon.
    if (is(dead)) {
        alarm[3] = 1;
        alarm[5] = kShakeEvery;
        stop_all_music();
    } else {
        alarm[0] = kNextSummon;
    }
}

void oDarkChimera::alarm3() {
    if (!real_eq(deadflash, 0)) {
        audio_play_sound(kSndFlash, 1, false);
        paintings_glow_all();
        for (oForeground* f : with<oForeground>())
            f->alarm[5] = 1;
        // Read before the count drops, so the flashes speed up: from a deadflash of 3 the waits
        // are 20, 15 and 10 steps, and then comes the burst.
        alarm[3] = static_cast<int>(5 + 5 * deadflash);
        deadflash -= 1;
        sparks(x, y, kFlashSparks, kFlashSpread, kSparkDepth);
        image_blend = kRed;
        // Ten steps of red equal the shortest wait between flashes, the one at deadflash 1.
        alarm[4] = kRedSteps;
        return;
    }
    audio_play_sound(kSndFlash, 1, false);
    audio_play_sound(kSndBurst1, 1, false);
    audio_play_sound(snd_dark_chimera_burst2, 1, false);
    for (oForeground* f : with<oForeground>())
        f->alarm[5] = 1;
    for (oGlasspainting* p : with<oGlasspainting>()) {
        p->light = 0;
        p->alarm[4] = 1;
    }
    sparks(x, y, kBurstSparks, kBurstSpread, kBurstDepth);
    // The bar's end lets the hero go: he has stood frozen since the last boss's last hit.
    for (oBossStats* bar : with<oBossStats>())
        bar->instance_destroy();
    // Outside a boss rush the villain takes over from above the room; in one, the controller's
    // alarm is set for 300 steps later.
    if (!instance_exists<oBossrushController>()) {
        make_villain_after_chimera(kHeirX, kHeirY);
        global.skipPhase = 2;
    } else {
        for (GameController* g : with<GameController>())
            g->alarm[2] = kLeaveAfter;
    }
    instance_destroy();
}

void oDarkChimera::alarm4() {
    image_blend = kBlue;
}

void oDarkChimera::alarm5() {
    deadShakex = random_range(-kShake, kShake);
    deadShakey = random_range(-kShake, kShake);
    // Sets itself again, so the shaking lasts until the instance is destroyed. The offsets are
    // used in draw alone and leave the position untouched.
    alarm[5] = kShakeEvery;
}

void oDarkChimera::on_fist(oFist& fist) {
    // A fist already used, or one thrown while the figure is gone, has no effect. Otherwise it
    // bounces off, and no health is taken here.
    if (!real_eq(fist.used, 0) || !is(active)) return;
    fist.strike();
    sound_here(snd_fist_bounce, fist.x, fist.y, false, 1);
}

// The figure is drawn swollen by t; its mask stays the sprite's own at unit scale.
void oDarkChimera::draw() {
    if (!is(active)) return;
    // t 0 draws at normal size, t 1 at 1.5 and t -1 at 0.5.
    const float scale = static_cast<float>(1 + t / 2);
    draw_sprite_ext(sprite_index, 0, static_cast<float>(x + deadShakex),
                    static_cast<float>(y + deadShakey), scale, scale, image_angle, image_blend, 1);
}

void oDarkChimera::destroy() {
    // Freed here when the figure dies and in room_end when the room closes with it still present.
    audio_emitter_free(emi);
}
void oDarkChimera::room_end() {
    audio_emitter_free(emi);
}

// Constant initialisation makes the hook ready before any dynamic initialiser runs, so one in
// another source file can fill it whatever the link order.
constinit Hook<void(float, float)> make_villain_after_chimera{"make_villain_after_chimera"};

} // namespace kv
