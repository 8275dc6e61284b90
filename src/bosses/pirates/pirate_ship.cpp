/*
 * Runs the ship as a chain of alarms and flags. Alarms 0 and 1 sail it in and drop a pirate, whose
 * landing sets `spin`; alarms 2 and 3 carry it further and set `out`; step() plays both animations
 * and then creates the fighters they stand for. The mama's landing sets `mama` and alarm 4, after
 * which the ship swings, throws and can be hit at its head. The ship's sprite and image_index are
 * hers, while the hull and head are drawn by fixed sprites.
 */
#include "bosses/pirates/pirate_ship.h"

#include <cmath>

#include "animation/animation.h"
#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirates.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/kind_of.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace pirates;

namespace {
constexpr int kHull = spr_pirateship, kHead = spr_pirateship_head, kSpinSheet = kSheetPirate1;
constexpr int kHullFront = 0, kHullBack = 1;
constexpr double kHeadWhole = 0, kHeadBroken = 1, kHeadHit = 2;
constexpr double kSail = 0.5, kSpeedStep = 0.01; // cruising speed and each step's change
constexpr int kSailInSteps = 430, kSailOnSteps = 150, kThrowEvery = 200, kHeadRecover = 30;
constexpr double kBob = 0.01, kBobTop = 0.5, kSink = 0.1, kSinkTop = 1;
constexpr double kSwingLeft = 96, kSwingRight = 160;
constexpr double kDeck = 79; // her x on the deck, from the ship's x
constexpr double kThrowFrame = 35;
constexpr double kSpinEnd = 10, kSpinStep = 0.25, kOutEnd = 15, kOutStep = 0.5;
constexpr double kDropX = 264; // the dropped pirate falls here from the room's top
constexpr double kHitOffset = -5;
constexpr int kAppear = spr_fx_poof;
constexpr int kSndLetOut = snd_chessmaster_hat, kSndSink = snd_big_defeat;

// A knife of a throw aboard: its post beside her facing, its height (a room y) and its delay.
struct ShipKnife {
    double dx, desy;
    int delay;
};
constexpr ShipKnife kOneKnife{0, 64, 100};
// Added to the single knife in the harder fight, one to each side of its post and at other
// heights, with delays 20 steps before and after its 100.
constexpr ShipKnife kHardKnives[] = {{-16, 48, 80}, {16, 80, 120}};
constexpr double kKnifeOut = 32, kKnifePost = 48, kKnifeY = 64;

// The head part's rectangle, from the ship's corner.
constexpr double kHeadL = 16, kHeadT = 44, kHeadR = 32, kHeadB = 76;

// What the ship's play brings out after its first steps, in the middle of the fight: the
// pirates' sheets and the mama's of the fight at hand, the bombs and knives they throw (a knife
// stuck fast in either look) and the knives' sparks. Made with the room.
void play_pictures() {
    for (const int sheet : {kSheetPirate1, kSheetPirate2, static_cast<int>(mama_sheet())})
        sprite_art_make(sheet);
    for (const int shot : {kind_of<oBomb>(), kind_of<oPirateknife2>()})
        if (const Kind* k = KindRegistry::get().find(shot); k && k->props.sprite >= 0)
            sprite_art_make(k->props.sprite);
    for (const int look : {spr_pirateknife, spr_pirateknife_hard, spr_fx_sparks})
        sprite_art_make(look);
}

KindRegistration<oPirateship> reg("oPirateship", [](KindBuilder<oPirateship>& k) {
    k.pictures(play_pictures);
    k.var("spin", &oPirateship::spin);
    k.var("out", &oPirateship::out);
    k.var("frame", &oPirateship::frame);
    k.var("frame2", &oPirateship::frame2);
    k.var("dead", &oPirateship::dead);
    k.var("mama", &oPirateship::mama);
    k.var("mamadir", &oPirateship::mamadir);
    k.var("head", &oPirateship::head);
    k.var("headhp", &oPirateship::headhp);
    k.var("off", &oPirateship::off);
    k.var("partSet", &oPirateship::partSet, SpriteSort::part_sheet);
});

// Covers just the sprites the ship takes on while she is aboard; a new one needs a row here to be
// drawn.
constexpr Look kAboard[] = {{kMamaIdle, "anim_piratemama_idle"},
                            {kMamaShoot, "anim_piratemama_shoot"},
                            {kMamaLanding, "anim_piratemama_landing"}};
} // namespace

void oPirateship::create() {
    image_speed = 0;
    image_index = 0;
    // Starts the bob: against 0.01 a step this carries the ship a little over 4 pixels up before
    // it turns back.
    vspeed = -0.3F;
    head = kHeadWhole;
    partSet = mama_sheet();
}

void oPirateship::alarm0() {
    hspeed = static_cast<float>(-kSail);
    alarm[1] = kSailInSteps;
}

void oPirateship::alarm1() {
    // The alarm re-arms itself for the next step while the ship still moves left, so braking from
    // -0.5 takes about 50 steps. The pirate drops once it has stopped.
    if (real_lt(hspeed, 0)) {
        hspeed += static_cast<float>(kSpeedStep);
        alarm[1] = 1;
        return;
    }
    instance_create_layer<oPirate1_fall>(static_cast<float>(kDropX), 0, "Instances");
}

void oPirateship::alarm2() {
    // The same one-step loop, here gaining speed up to 0.5; alarm 3 then lets it cruise for 150
    // steps before braking.
    if (real_lt(hspeed, kSail)) {
        hspeed += static_cast<float>(kSpeedStep);
        alarm[2] = 1;
        return;
    }
    alarm[3] = kSailOnSteps;
}

void oPirateship::alarm3() {
    if (real_gt(hspeed, 0)) {
        hspeed -= static_cast<float>(kSpeedStep);
        alarm[3] = 1;
        return;
    }
    out = 1;
    sound(kSndLetOut);
}

void oPirateship::alarm4() {
    // This only starts the throwing animation; the knives leave from aboard() when it reaches
    // frame 35.
    sprite_set_framed(*this, kMamaShoot, 0);
    alarm[4] = kThrowEvery;
}

void oPirateship::alarm5() {
    head = kHeadWhole;
}

void oPirateship::step() {
    if (real_lt(off, 0)) off += 1;
    // Must come before aboard() and be repeated each step: clearing `mama` stops her swing and
    // throws, and clearing alarm 5, set by the last hit, keeps the broken head from turning whole
    // again 30 steps later.
    if (flag(dead)) {
        mama = 0;
        vspeed = static_cast<float>(clamp(vspeed + kSink, -kSinkTop, kSinkTop));
        alarm[4] = alarm[5] = -1;
    }
    // Speeds up towards the starting height from either side, so the ship swings about it instead
    // of settling.
    const double bob = real_le(y, ystart) ? kBob : -kBob;
    vspeed = static_cast<float>(clamp(vspeed + bob, -kBobTop, kBobTop));
    if (flag(mama)) aboard();
    if (flag(spin)) {
        // A quarter frame a step: `frame` passes 10 after 41 steps, and the next step swaps the
        // drawing for a real pirate at the spot where draw() showed it.
        if (real_le(frame, kSpinEnd)) {
            frame += kSpinStep;
        } else {
            spin = 0;
            instance_create_layer<oPirate1>(x + 149, y + 97, "Instances");
            const oPirateship* ship = first<oPirateship>();
            // Placed from the first ship, the one oPirate2 stays glued to.
            instance_create_layer<oPirate2>(ship->x + 87, ship->y + 39, "Instances");
        }
    }
    if (flag(out)) {
        if (real_le(frame2, kOutEnd)) {
            frame2 += kOutStep;
        } else {
            out = 0;
            // Her height is a room y, whatever the bob; she starts in her drop sprite and falls to
            // the ground from there.
            instance_create_layer<oPiratemama>(x + 32, 208, "Instances");
            effect(x + 61, y + 115, kAppear, kSparkDepth, 1);
        }
    }
    head_hit();
}

// Her swing to and fro, her facing and her throw.
void oPirateship::aboard() {
    // Between 96 and 160 the speed is left alone; beyond either end it is pushed back by 0.01 a
    // step. Reaching 160 at 0.5, the ship drifts about 12 pixels further before it turns.
    if (real_ge(x, kSwingRight))
        hspeed = static_cast<float>(clamp(hspeed - kSpeedStep, -kSail, kSail));
    else if (real_le(x, kSwingLeft))
        hspeed = static_cast<float>(clamp(hspeed + kSpeedStep, -kSail, kSail));
    if (const oPlayer* hero = first<oPlayer>()) mamadir = real_lt(hero->x, x + kDeck) ? -1 : 1;
    // Needs image_index to equal 35: an animation speed that skips this frame throws nothing, and
    // one that lingers on it throws again each step.
    if (sprite_index == kMamaShoot && real_eq(image_index, kThrowFrame)) throw_knives();
}

void oPirateship::throw_knives() {
    const double kx = x + kDeck + mamadir * kKnifeOut, ky = y + kKnifeY;
    effect(kx, ky, kAppear, -10, 1);
    sound(snd_knives);
    auto launch = [&](const ShipKnife& k) {
        auto* knife = instance_create_layer<oPirateknife2>(static_cast<float>(kx),
                                                           static_cast<float>(ky), "Instances");
        const oPirateship* ship = first<oPirateship>();
        // With the ship at x 128 and her facing left, the post is 128 + 79 - 48 = 159, and the
        // harder fight adds posts at 143 and 175.
        knife->desx = ship->x + kDeck + (ship->mamadir * kKnifePost + k.dx);
        knife->desy = k.desy;
        knife->alarm[1] = k.delay;
    };
    launch(kOneKnife);
    if (harder_fight())
        for (const ShipKnife& k : kHardKnives)
            launch(k);
}

void oPirateship::head_hit() {
    const oFist* fist = first<oFist>();
    // The head takes hits only with her aboard and health left, and a fist already spent does not
    // count again.
    if (!fist || !flag(mama) || !real_gt(headhp, 0) || flag(fist->used)) return;
    if (!collision_rectangle<oFist>(x + kHeadL, y + kHeadT, x + kHeadR, y + kHeadB, this)) return;
    sound(kSndHit);
    sound(kSndOuch);
    spend_fist(*fist);
    // Shifts the drawing alone, so the bob keeps its true y. step() has already done its recovery
    // for this step, so the full 5 pixels show first.
    off = kHitOffset;
    headhp -= 1;
    head = kHeadHit;
    alarm[5] = kHeadRecover;
    if (real_le(headhp, 0)) defeat();
}

void oPirateship::defeat() {
    // Replaces the hit look that head_hit() has just set.
    head = kHeadBroken;
    // Hits on the head never touch the bar, which still holds the 1 point left from her 5 after
    // four hits on the ground.
    bar_set(0);
    dead = 1;
    victory(x + kDeck, y + 92, kSndSink);
}

void oPirateship::animation_end() {
    // Without this the throw would loop and pass its knife frame again before alarm 4 is due.
    if (sprite_index == kMamaLanding || sprite_index == kMamaShoot)
        sprite_set_framed(*this, kMamaIdle, 0);
}

// Its hull and its figurehead, whole, broken and hit, are made with the room.
void oPirateship::room_start() {
    sprite_art_make(kHull);
    sprite_art_make(kHead);
}

void oPirateship::draw() {
    // The bob moves y by fractions; rounding keeps the hull and all that is placed from it on
    // whole pixels vertically.
    const float Y = static_cast<float>(round(y));
    const float hull = static_cast<float>(Y + off);
    draw_sprite(kHull, kHullBack, x, hull);
    if (flag(mama)) {
        if (const char* anim = look_anim(kAboard, sprite_index)) {
            // The 79 across and 128 down match where her falling figure is dropped and lands, so
            // she does not jump when the ship takes over drawing her. She is drawn between the
            // hull's back and front, which lets the front cover her.
            AnimCall call =
                anim_call(*this, static_cast<int>(partSet), x + kDeck, hull + 128, mamadir);
            anim_draw(anim, *this, call);
        }
    }
    draw_sprite(kHead, static_cast<int>(head), x + 38, hull + 74);
    draw_sprite(kHull, kHullFront, x, hull);
    if (flag(spin)) anim_draw_at("anim_pirate1_spin", *this, kSpinSheet, x + 149, Y + 97, -1);
    if (flag(out))
        anim_draw_at("anim_piratemama_comeout", *this, static_cast<int>(partSet), x + 6, Y + 219,
                     -1);
}

} // namespace kv
