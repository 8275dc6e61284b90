// The saxophone boss in his arena, oBrassolo: he walks, turns at the walls x 0 and 320, jumps,
// stomps toward the hero from stage 8 on and blows his volleys (brassolo_volleys.cpp). Only a
// good note hurts him; his defeat completes level 7 and hands over to the defeat actor.
#include "bosses/brassolo/brassolo.h"
#include "bonus/bonus.h"
#include "bosses/boss_sheet.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "bosses/brassolo/brassolo_volleys.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "save/achievements.h"
#include "save/best_times.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace brassolo;

namespace {

constexpr double kStompFrom = 8, kStompsMax = 5;
constexpr double kWallLeft = 0, kWallRight = 320, kWallGap = 8;
constexpr float kSnapLeft = 40, kSnapRight = 280;
constexpr double kTakeOffFrame = 8, kTakeOff = -7;
constexpr double kWalkSpeed = 2, kSteer = 0.2;
constexpr int kFirstBlow = 120, kAfterTurn = 80, kStompWait = 10;
constexpr int kLevel = 7;
constexpr int kVictorySlot = 3, kVictoryPriority = 10;
constexpr int kSndLandThud = snd_small_land;

// The upper end is left out, so a range of 5 to 8 takes stages 5, 6 and 7 and leaves 8 to the next
// case.
bool in_range(double v, double lo, double hi_excl) {
    return real_ge(v, lo) && real_lt(v, hi_excl);
}

// His sheet of the fight at hand, whole: he turns to every pose in play, and the actor of his
// defeat, made the step he falls, draws its frames from it. The notes he blows draw from theirs.
void arena_pictures() {
    sprite_art_make(boss_sheet(kSheet, kHardSheet));
}

KindRegistration<oBrassolo> reg("oBrassolo", [](KindBuilder<oBrassolo>& k) {
    k.pictures(arena_pictures);
    k.makes<oBadNote, oBadNoteBomb, oBadNoteMini>();
    k.var("phase", &oBrassolo::phase);
    k.var("shootTime", &oBrassolo::shootTime);
    k.var("stomps", &oBrassolo::stomps);
    k.var("canAchi", &oBrassolo::canAchi);
    k.var("partSet", &oBrassolo::partSet, SpriteSort::part_sheet);
    register_walker(k);
    k.collision<oFist>(&oBrassolo::on_fist);
    k.collision<oGoodNote>(&oBrassolo::on_good_note);
});

} // namespace

// The health carried in global.saxHp picks the starting stage, so it must be set before he is
// created. With 9 left, phase and shootTime are both 4: he opens with volley 4 and the bar stands
// at 9 of 12.
void oBrassolo::create() {
    image_xscale = -1;
    phase = 13 - global.saxHp;
    shootTime = phase;
    make_bar(global.saxHp);
    canAchi = real_eq(global.saxHp, kBarHp) ? 1 : 0;
    alarm[0] = kFirstBlow;
    partSet = boss_sheet(kSheet, kHardSheet);
}

void oBrassolo::alarm0() {
    sprite_set_framed(*this, kBlow, 0);
    if (in_range(shootTime, 5, 8) && real_le(phase, 8)) {
        sound(kSndStream);
        // Half speed keeps the stream frames in play for twice as many steps, and blow_stream
        // makes one mini note a step. The slow play lasts until the blow ends or a good note hits
        // him.
        image_speed = 0.5;
    }
}

// Phases 4 to 7 walk before the jump: 30 steps at speed 2 bring him 60 pixels on in phases 4 and
// 5, 50 steps bring him 100 in phases 6 and 7. In the other phases he jumps at once.
void oBrassolo::alarm1() {
    if (real_eq(phase, 1) || real_eq(phase, 2) || real_eq(phase, 3) || real_ge(phase, 8)) {
        sprite_set_framed(*this, kJump, 0);
        return;
    }
    sprite_set_framed(*this, kWalk, 0);
    alarm[2] = in_range(phase, 6, 8) ? 50 : 30;
    xspeed = kWalkSpeed * image_xscale;
}

void oBrassolo::alarm2() {
    xspeed = 0;
    sprite_set_framed(*this, kJump, 0);
}

void oBrassolo::touch_down() {
    shake_background(2);
    sound(kSndLandThud);
    sound(kSndLand);
    effect(x, y - 8, kDustBack, 6, 1);
    effect(x, y + 8, kDust, kEffectDepth, 1);
    // A stomp landing rearms alarm 1, which jumps again from phase 8 on. The fifth landing still
    // does so, but the sixth finds stomps at 5 and takes the other branch: he keeps his xspeed and
    // walks on to the wall, where he turns.
    if (real_ge(phase, kStompFrom) && real_lt(stomps, kStompsMax)) {
        xspeed = 0;
        sprite_set_framed(*this, kIdle, 0);
        stomps += 1;
        alarm[1] = kStompWait;
    } else {
        sprite_set_framed(*this, kWalk, 0);
    }
}

void oBrassolo::step() {
    // His gravity looks at the ground flag alone.
    fall(grav, false);
    if (land_on_ground()) touch_down();

    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();

    if (in_pose(*this, kBlow)) {
        blow_volley(*this);
        blow_stream(*this);
    }

    if (in_pose(*this, kWalk) && (at_frame(*this, 0) || at_frame(*this, 25))) sound(kSndStep);

    const bool facing_left = image_xscale < 0;
    // Only the wall he faces is tested, so once turned he can leave it. A jump that reaches the
    // wall is held there without turning; the turn waits until he has landed in the walk pose.
    if ((facing_left && bbox_left() - kWallGap < kWallLeft) ||
        (!facing_left && bbox_right() + kWallGap > kWallRight)) {
        x = facing_left ? kSnapLeft : kSnapRight;
        xspeed = 0;
        if (in_pose(*this, kWalk)) sprite_set_framed(*this, kTurn, 0);
    }

    if (in_pose(*this, kJump)) {
        // Rounding down lets a fractional index such as 8.5 still count as the take-off frame, and
        // the yspeed test keeps a second step on that frame from launching him again while he
        // rises.
        if (real_eq(std::floor(image_index), kTakeOffFrame) && real_ge(yspeed, 0))
            yspeed = kTakeOff;
        if (real_ge(image_index, kTakeOffFrame)) {
            const oPlayer* hero = first<oPlayer>();
            // A stomp jump steers by 0.2 a step, so from standstill he needs 5 steps to reach the
            // limit of 1. Other jumps hold the walking speed the way he faces.
            if (hero && real_ge(phase, kStompFrom) && real_lt(stomps, kStompsMax))
                xspeed = clamp(hero->x < x ? xspeed - kSteer : xspeed + kSteer, -1, 1);
            else
                xspeed = kWalkSpeed * image_xscale;
        }
    }

    move_by_speeds();

    if (x <= 0) x = 1;
    if (x >= room_width()) x = static_cast<float>(room_width() - 1);

    // Last in the step, since defeat destroys him.
    if (bar_beaten()) defeat();
}

void oBrassolo::defeat() {
    // The old music must stop before the victory track starts, or the track would be silenced with
    // it.
    stop_all_music();
    for (GameController* g : with<GameController>())
        g->music[kVictorySlot] = mus_after_fight;
    audio_play_sound(mus_after_fight, kVictoryPriority, true);
    for (oPlayer* p : with<oPlayer>())
        p->bossVictory = 1;
    Instance* dead = instance_create_layer(x, y, "Instances", kinds::oCS_BrassoloDead);
    dead->image_xscale = image_xscale;
    global.levelcompleted[kLevel] = 1;
    save_leveltime(kLevel);
    // The first achievement needs canAchi and no boss rush under way; the second comes with every
    // defeat.
    if (flag(canAchi) && !instance_exists<oBossrushController>())
        unlock_achievement(achis::RespectTheSax);
    unlock_achievement(achis::TheMightySaxophone);
    instance_destroy();
}

// The end of a pose decides what comes next. A finished blow or flinch counts shootTime down and
// arms another blow, or arms alarm 1 to move on. As a flinch counts like a blow, a hit can cost
// him a volley.
void oBrassolo::animation_end() {
    const int pose = sprite_index;
    if (pose == kBlow || pose == kHurt) {
        sprite_set_framed(*this, kIdle, 0);
        image_speed = 1;
        if (real_eq(phase, 8)) {
            alarm[1] = 60;
        } else if (in_range(phase, 5, 8) && in_range(shootTime, 5, 8)) {
            alarm[1] = 40;
        } else {
            shootTime -= 1;
            // Up to phase 4 he blows down to volley 1: from 3 come 3, 2, 1, then he moves. Above
            // phase 8 he stops after volley 8: from 10 come 10, 9, 8, and at 7 he moves.
            if (real_lt(shootTime, 1) || (real_le(shootTime, 7) && real_ge(phase, 8)))
                alarm[1] = 60;
            else
                alarm[0] = 60;
        }
    } else if (pose == kJump) {
        // Holding the last frame until he lands keeps the index from wrapping to 0 and playing the
        // take-off again in the air.
        image_index = static_cast<float>(image_number() - 1);
    } else if (pose == kTurn) {
        image_xscale = -image_xscale;
        sprite_set_framed(*this, kIdle, 0);
        // Each turn starts the countdown afresh from the current phase, which hits may have raised
        // since the last one.
        shootTime = phase;
        alarm[0] = kAfterTurn;
    }
}

void oBrassolo::on_fist(oFist&) {
    fist_bounce();
}

void oBrassolo::on_good_note(oGoodNote& note) {
    good_note_burst(note);
    // A turn, walk or jump is not broken off by a flinch, because the flip of his facing and the
    // way to the wall hang on those poses. The hit still costs him a point.
    if (!in_pose(*this, kTurn) && !in_pose(*this, kWalk) && !in_pose(*this, kJump))
        sprite_set_framed(*this, kHurt, 0);
    image_speed = 1;
    bar_lose_point();
    // Raised together with the lost bar point, this keeps phase at 13 minus his health.
    // global.saxHp keeps the value he entered with.
    phase += 1;
    note.instance_destroy();
}

void oBrassolo::draw() {
    brassolo::draw(*this, static_cast<int>(partSet));
}

void oBrassolo::room_start() {
    sprite_art_make(static_cast<int>(partSet));
}

} // namespace kv
