// The spider master's fight: the body on its thread with its head, and its six legs.
#include <string>

#include "bonus/bonus.h"
#include "bosses/boss_stats.h"
#include "bosses/lobby/lobby.h"
#include "bosses/lobby/lobby_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

using namespace lobby;

namespace {
// Runs a boss who hangs on a thread, chases the hero sideways and stamps with legs that are
// instances of their own. Once the body has sunk into place, alarm 1 sends the legs down by
// setting their alarm 0, and after enough stamps it starts a warning that ends in a lunge of the
// head. The head can be hurt only on its way back, and reaching full length sets alarm 1 again,
// which closes the loop. phase counts the hits and makes the rounds longer, quicker and wider. A
// beaten body stays in being and climbs away, because its alarms 7 and 8 still have to finish the
// fight.
constexpr double kHp = 6, kFace = 10;
constexpr int kDescentWait = 60, kFirstAttack = 180;
constexpr double kDescentBrake = 0.01;
constexpr double kChaseGain = 0.1, kTopSpeed = 1, kHardTopSpeed = 2;
constexpr double kWallProbe = 32;
constexpr double kHeadBelow = 32, kAimAbove = 24;
constexpr double kAimLow = 225, kAimHigh = 315;
// The reach must be a multiple of both speeds. step() aims only while headoffset is exactly 0: 128
// goes back by 2 in 64 steps and lands on it, but going back by 3 would end at -1 and the head
// would stop turning.
constexpr double kLungeOut = 4, kLungeBack = 2, kReach = 128;
constexpr int kReachRest = 180, kHardReachRest = 100;
constexpr double kBodyRadius = 32, kHeadRadius = 24;
constexpr int kWarnTremble = 2, kWarnLunge = 30;
constexpr int kStampEvery = 160, kStampFaster = 10;
constexpr double kTwoLegs = 2, kThreeLegs = 4;
constexpr int kSecondLegDelay = 3, kThirdLegDelay = 5;
constexpr int kAfterDefeat = 60, kMusicBack = 600;
constexpr double kClimbGain = 0.1, kClimbTop = -2;
constexpr double kHitShake = 8;
constexpr size_t kKickedLegs = 5; // a hit kicks legs 0 to 4
constexpr int kHead = spr_spidermaster_head, kHardHead = spr_spidermaster_head_hard;
constexpr double kThreadStep = 9;
constexpr int kSndAppear = snd_wake, kSndWarn = snd_spidermaster_warn, kSndHurt = snd_badcake_hit,
              kSndStamp = snd_small_land, kSndVictory = snd_victory;
constexpr int kDoorAfter = 2;

// The legs: rest point about the body, foot frame, sideways speed of the fall.
struct LegPlace {
    double xhome, yhome, foot, spdspecial;
};
// The order matters: 0 to 2 are the left legs from top to bottom and 3 to 5 the right ones, and
// alarm1() counts down from 2 or 5 to stay on one side. The signs of the last column send the
// falling legs inwards.
constexpr LegPlace kLegPlaces[oSpidermaster::kLegs] = {
    {-56, -52, 1, 0}, {-72, 0, 2, 1}, {-56, 52, 3, 2},
    {56, -52, 4, 0},  {72, 0, 5, -1}, {56, 52, 6, -2},
};

constexpr double kFloorLine = 592; // a falling leg lands past this row, on the row above it
constexpr double kHomeEase = 0.1;
constexpr int kTrembleEvery = 2, kFallAfter = 30, kLieFor = 60;
constexpr double kFallSpeed = 6;
constexpr double kStampShake = 4;

// What it draws from its first step: its thread, its body in the frame of the boss difficulty
// and the head of the fight at hand, in every look the head turns to. The legs it makes on its
// creation are a kind of their own.
void spidermaster_pictures() {
    sprite_art_make(spr_spidermaster_thread);
    sprite_art_make_frame(spr_spidermaster_body, static_cast<int>(global.bossdifficulty));
    sprite_art_make(harder_fight() ? kHardHead : kHead);
}

// A leg of the harder fight turns to its own sprite on its creation.
void leg_pictures() {
    if (harder_fight()) sprite_art_make(spr_hard_leg);
}

KindRegistration<oSpidermaster> reg("oSpidermaster", [](KindBuilder<oSpidermaster>& k) {
    k.pictures(spidermaster_pictures);
    k.makes<oSpidermasterLeg>();
    k.var("move", &oSpidermaster::move);
    k.var("attack", &oSpidermaster::attack);
    k.var("dead", &oSpidermaster::dead);
    k.var("headdir", &oSpidermaster::headdir);
    k.var("headoffset", &oSpidermaster::headoffset);
    k.var("headindex", &oSpidermaster::headindex);
    k.var("leg", &oSpidermaster::leg);
    k.var("legindex", &oSpidermaster::legindex);
    k.var("phase", &oSpidermaster::phase);
    k.var("subPhase", &oSpidermaster::subPhase);
    k.var("shake", &oSpidermaster::shake);
});

KindRegistration<oSpidermasterLeg> reg_leg("oSpidermasterLeg",
                                           [](KindBuilder<oSpidermasterLeg>& k) {
                                               k.pictures(leg_pictures);
                                               k.var("xhome", &oSpidermasterLeg::xhome);
                                               k.var("yhome", &oSpidermasterLeg::yhome);
                                               k.var("attack", &oSpidermasterLeg::attack);
                                               k.var("shake", &oSpidermasterLeg::shake);
                                               k.var("spdspecial", &oSpidermasterLeg::spdspecial);
                                               k.collision<oFist>(&oSpidermasterLeg::on_fist);
                                           });

// The leg stored at `index` of the body's table; an index outside the table takes the nearest
// end (with one log line).
oSpidermasterLeg* leg_at(const oSpidermaster& body, double index) {
    double i = index;
    if (i < 0 || i > static_cast<double>(oSpidermaster::kLegs - 1)) {
        static bool told = false;
        if (!told) {
            show_debug_message("spider master: leg " +
                               std::to_string(static_cast<long long>(index)) +
                               " outside its six; the nearest taken");
            told = true;
        }
        i = clamp(i, 0, static_cast<double>(oSpidermaster::kLegs - 1));
    }
    // The table holds ids and not pointers, so the leg is looked up afresh at each use, and
    // callers test the result for null.
    return instance_find<oSpidermasterLeg>(static_cast<int>(body.leg[static_cast<size_t>(i)]));
}
} // namespace

double oSpidermaster::head_x() const {
    return x + lengthdir_x(headoffset, headdir);
}
// At rest the head hangs 32 below the body. Fully out and pointing straight down, at 270 degrees,
// it is 32 + 128 = 160 below.
double oSpidermaster::head_y() const {
    return y + kHeadBelow + lengthdir_y(headoffset, headdir);
}

void oSpidermaster::create() {
    // He sinks at 1 for 60 steps, and then alarm2() takes off 0.01 a step for about 100 more, some
    // 110 pixels in all. The first attack, at 180 steps, so comes about 20 steps after the chase
    // begins.
    vspeed = 1;
    alarm[2] = kDescentWait;
    play_slot3(kMusicFight, true);
    make_bar(kHp, kFace);
    sound(kSndAppear);
    for (size_t k = 0; k < kLegs; ++k) {
        auto* l = instance_create_layer<oSpidermasterLeg>(x, y, "Instances");
        leg[k] = l->id;
        // The leg's step() adds these to the body's position, so they have to be offsets, in place
        // of the start position that the leg's own create() stores.
        l->xhome = kLegPlaces[k].xhome;
        l->yhome = kLegPlaces[k].yhome;
        l->image_index = static_cast<float>(kLegPlaces[k].foot);
        if (!real_eq(kLegPlaces[k].spdspecial, 0)) l->spdspecial = kLegPlaces[k].spdspecial;
    }
    alarm[1] = kFirstAttack;
}

void oSpidermaster::alarm2() {
    if (real_gt(vspeed, 0)) {
        vspeed -= static_cast<float>(kDescentBrake);
        alarm[2] = 1;
    } else {
        move = 1;
    }
}

void oSpidermaster::stamp_leg(double index, int delay) {
    if (oSpidermasterLeg* l = leg_at(*this, index)) l->alarm[0] = delay;
}

// Stamps phase + 2 times, then warns. In phase 0 that is two stamps of one leg, 160 steps apart;
// in phase 5 it is seven stamps of three legs, 110 steps apart. subPhase climbs by 1 from 0, so
// the test for equality is sure to be met.
void oSpidermaster::alarm1() {
    if (flag(dead)) return;
    if (!real_eq(subPhase, phase + 2)) {
        stamp_leg(legindex, 1);
        if (real_ge(phase, kTwoLegs)) stamp_leg(legindex - 1, kSecondLegDelay);
        if (real_ge(phase, kThreeLegs)) stamp_leg(legindex - 2, kThirdLegDelay);
        // The sides take turns, 2 for the left and 5 for the right, so legindex - 2 never falls
        // below 0 from here on.
        legindex = real_eq(legindex, 2) ? 5 : 2;
        subPhase += 1;
        alarm[1] = static_cast<int>(kStampEvery - kStampFaster * phase);
    } else {
        // alarm 1 is not set in this branch. step() sets it once the head is fully out, so no new
        // stamps are ordered during the warning and the lunge.
        shake = 1;
        headindex = 1;
        alarm[3] = kWarnTremble;
        alarm[4] = kWarnLunge;
        subPhase = 0;
        sound(kSndWarn);
    }
}

// This alarm keeps running after the warning. It does no harm to the picture, as alarm4() sets
// shake to 0 and the change of sign leaves it there.
void oSpidermaster::alarm3() {
    shake = -shake;
    alarm[3] = kWarnTremble;
}

void oSpidermaster::alarm4() {
    attack = 1;
    shake = 0;
}

HurtCircle oSpidermaster::body_zone() const {
    return {x, y, kBodyRadius};
}

HurtCircle oSpidermaster::head_zone() const {
    return {head_x(), head_y(), kHeadRadius};
}

void oSpidermaster::step() {
    oPlayer* hero = first<oPlayer>();
    // attack is set only when the lunge begins, so he goes on chasing through the warning. During
    // the lunge and after the defeat his speed loses a tenth each step.
    if (flag(move) && !flag(dead) && !flag(attack)) {
        if (hero) {
            const double top = harder_fight() ? kHardTopSpeed : kTopSpeed;
            hspeed = static_cast<float>(clamp(hspeed + kChaseGain * sign(hero->x - x), -top, top));
            // Only the side he is moving towards is probed, so a wall that stopped him does not
            // keep him from turning back.
            if (real_gt(hspeed, 0) && tile_at(*this, x + kWallProbe, y, tile_solid)) hspeed = 0;
            if (real_lt(hspeed, 0) && tile_at(*this, x - kWallProbe, y, tile_solid)) hspeed = 0;
        }
    } else {
        hspeed = static_cast<float>(lerp(hspeed, 0, 0.1));
    }

    // The head goes out in 32 steps and comes back in 64. Both rests, 180 and 100 steps, are
    // longer than the way back, so the head is home before the next round of stamps.
    if (flag(attack)) {
        headoffset += kLungeOut;
        if (real_ge(headoffset, kReach)) {
            attack = 0;
            headindex = 2;
            alarm[1] = harder_fight() ? kHardReachRest : kReachRest;
        }
    } else if (real_gt(headoffset, 0)) {
        headoffset -= kLungeBack;
        if (real_le(headoffset, 0)) headindex = 0;
    }

    if (hero && !flag(dead)) {
        // The aim moves only while the head is at rest, so a lunge goes out and back along one
        // line. Each step closes a tenth of the gap: from 270 towards 315 the first step gives
        // 274.5.
        if (!flag(attack) && real_eq(headoffset, 0)) {
            const double target =
                clamp(point_direction(x, y + kHeadBelow, hero->x, hero->y - kAimAbove), kAimLow,
                      kAimHigh);
            headdir = lerp(headdir, target, 0.1);
        }
        if (collision_circle<oPlayer>(body_zone(), this) ||
            collision_circle<oPlayer>(head_zone(), this))
            hurtplayer();
    }

    if (instance_exists<oFist>() && !flag(dead)) {
        oFist* fist = collision_circle<oFist>(head_zone(), this);
        if (fist && real_eq(fist->used, 0)) head_hit(*fist);
    }

    if (flag(dead)) {
        // The test of y keeps him from starting to climb again once outside_room() has stopped him
        // above the room.
        if (real_gt(vspeed, kClimbTop) && real_gt(y, 0)) vspeed -= static_cast<float>(kClimbGain);
        // Set in each step, as the head's return above would otherwise put it back to frame 0.
        headindex = 3;
    }
}

void oSpidermaster::head_hit(oFist& fist) {
    // During the lunge, and while the head is at rest, a fist only bounces off. The opening is the
    // way back alone.
    if (!flag(attack) && real_gt(headoffset, 0)) {
        sound(kSndHit);
        sound(kSndHurt);
        fist.strike();
        phase += 1;
        subPhase = 0;
        headindex = 3;
        for (size_t k = 0; k < kKickedLegs; ++k) {
            if (oSpidermasterLeg* l = instance_find<oSpidermasterLeg>(static_cast<int>(leg[k]))) {
                l->hspeed = static_cast<float>(random_range(-1, 1));
                l->vspeed = static_cast<float>(random_range(-1, 1));
            }
        }
        screenshake(kHitShake);
        // The health is read through first<oBossStats>(), which needs a bar to stand. Without one
        // the hit still raises phase but cannot end the fight.
        if (instance_exists<oBossStats>()) {
            for (oBossStats* bar : with<oBossStats>())
                bar->hp -= 1;
            if (real_le(first<oBossStats>()->hp, 0) && !flag(dead)) defeat();
        }
    } else {
        sound(kSndBounce);
        fist.strike();
    }
}

void oSpidermaster::defeat() {
    dead = 1;
    sound(kSndAppear);
    stop_all_music();
    play_slot3(kMusicVictory, false);
    // Stopping these three ends the stamps, the tremble and any lunge still waiting; the alarms
    // set next belong to the ending.
    alarm[1] = alarm[3] = alarm[4] = -1;
    alarm[7] = kAfterDefeat;
    alarm[8] = kMusicBack;
    global.skipPhase = 1;
    destroy_bars();
}

// In a rush the controller's own alarm 2 both leaves for the lobby and counts the boss.
void oSpidermaster::alarm7() {
    if (instance_exists<oBossrushController>()) {
        for (GameController* g : with<GameController>())
            g->alarm[2] = 1;
    } else {
        sound(kSndVictory);
        global.gendoor = kDoorAfter;
    }
}

// The room's own music again, as the controller plays it, with its alternation going on when
// the piece ends.
void oSpidermaster::alarm8() {
    for (GameController* g : with<GameController>()) {
        stop_all_music();
        audio_play_sound(g->music[0], 1, false);
        // The alarm counts steps, so the length in seconds is multiplied by the room speed: 90
        // seconds at 60 steps a second give 5400.
        g->alarm[0] = static_cast<int>(World::room_speed * audio_sound_length(g->music[0]));
    }
}

// Stops the climb once he is out of sight, so that he rests there while his last alarms run.
void oSpidermaster::outside_room() {
    if (flag(dead)) vspeed = 0;
}

void oSpidermaster::draw() {
    // The thread runs from the body up to the top of the view, and is drawn first so that body and
    // head cover it. With the body 100 below the top, n is about 11.1 and 12 pieces are drawn;
    // above the top n is negative and none are.
    const double n = (y - camera_get_view_y(view_camera0)) / kThreadStep;
    for (int i = 0; i < n; ++i)
        draw_sprite(spr_spidermaster_thread, 0, x, static_cast<float>(y - kThreadStep * i));
    draw_sprite_ext(spr_spidermaster_body, static_cast<int>(global.bossdifficulty), x, y,
                    image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    // shake moves only the picture; head_zone() does not follow the tremble.
    draw_sprite_ext(harder_fight() ? kHardHead : kHead, static_cast<int>(headindex),
                    static_cast<float>(head_x()), static_cast<float>(head_y() + shake),
                    image_xscale, image_yscale, static_cast<float>(headdir), image_blend,
                    image_alpha);
}

void oSpidermasterLeg::create() {
    // Holds the frame that the body picks for this leg's foot.
    image_speed = 0;
    xhome = xstart;
    yhome = ystart;
    hspeed = static_cast<float>(random_range(-1, 1));
    vspeed = static_cast<float>(random_range(-1, 1));
    if (harder_fight()) sprite_index = spr_hard_leg;
}

void oSpidermasterLeg::step() {
    const oSpidermaster* body = first<oSpidermaster>();
    if (!flag(attack)) {
        if (body) {
            const double hx = body->x + xhome, hy = body->y + yhome;
            // The speed is a tenth of the distance left, worked out anew each step: 40 away gives
            // 4, then 36 away gives 3.6. The leg so trails behind the moving body and slows as it
            // nears its place.
            move_towards_point(hx, hy, point_distance(x, y, hx, hy) * kHomeEase);
        }
    } else if (real_gt(y, kFloorLine)) {
        // Placing the leg above the line makes the landing happen once. Left below it, each step
        // would repeat the sound and the shake and set alarm 2 back to 60, and the leg would never
        // rise.
        y = static_cast<float>(kFloorLine - 1);
        vspeed = 0;
        hspeed = 0;
        sound_here(kSndStamp, x, y, false, 1);
        screenshake(kStampShake);
        alarm[2] = kLieFor;
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
}

// Setting attack takes the leg off its homing, and clearing speed stops it where it is. It
// trembles there for 30 steps before alarm1() lets it fall.
void oSpidermasterLeg::alarm0() {
    attack = 1;
    speed = 0;
    alarm[1] = kFallAfter;
    shake = 1;
    alarm[3] = kTrembleEvery;
}

void oSpidermasterLeg::alarm1() {
    // The fall is 6 a step with a fixed drift: a lower leg, at 2 sideways, slides 40 inwards over
    // a drop of 120.
    vspeed = static_cast<float>(kFallSpeed);
    hspeed = static_cast<float>(spdspecial);
    alarm[3] = -1;
    shake = 0;
}

// The leg needs no path of its own back up: with attack at 0 the next step() eases it home.
void oSpidermasterLeg::alarm2() {
    attack = 0;
}

void oSpidermasterLeg::alarm3() {
    shake = -shake;
    alarm[3] = kTrembleEvery;
}

// Only the fist is told of the meeting; the leg keeps its state, so a punch neither stops a fall
// nor costs the boss health.
void oSpidermasterLeg::on_fist(oFist& fist) {
    fist.strike_once();
}

void oSpidermasterLeg::draw() {
    const oSpidermaster* body = first<oSpidermaster>();
    if (body) {
        // Ten links are spaced evenly from the foot towards the body, the last at nine tenths of
        // the way: over a distance of 100 they stand at 0, 10 and so on up to 90. The foot is
        // drawn after them and covers the first.
        const double d = point_direction(x, y, body->x, body->y),
                     s = point_distance(x, y, body->x, body->y);
        for (int i = 0; i < 10; ++i)
            draw_sprite(sprite_index, 0, static_cast<float>(x + lengthdir_x(s * i / 10, d)),
                        static_cast<float>(y + lengthdir_y(s * i / 10, d) + shake));
    }
    draw_sprite(sprite_index, static_cast<int>(image_index), x, static_cast<float>(y + shake));
}

} // namespace kv
