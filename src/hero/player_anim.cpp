// The hero's animation state is its sprite_index. The last stretch of the step chooses it from
// the hero's flags; the animation-end event moves on the states that are held until their
// animation has played once, and sends looping ones back into their tails.
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "hero/ring_swing.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The hero's animation states (sprite numbers; their animations are listed in player_draw.cpp).
enum : int {
    sIdle = 0,
    sWalk = 1,
    sRun = 2,
    sJump = 3,
    sToFall = 4,
    sLanding = 5,
    sFall = 6,
    sFistStart = 7,
    sFistLoad = 8,
    sFistThrow = 9,
    sFistInAir = 10,
    sHeli = 11,
    sHeliStop = 12,
    sDuckStart = 13,
    sDuckStop = 14,
    sDuckIdle = 15,
    sDuckMove = 16,
    sClimbIdle = 17,
    sClimbUp = 18,
    sClimbDown = 19,
    sClimbFistLoad = 20,
    sClimbFistThrow = 21,
    sLedge = 22,
    sLedgeIdle = 23,
    sRing = 24,
    sLedgeFistLoad = 25,
    sLedgeFistThrow = 26,
    sHurt = 27,
    sIdleFast = 28,
    sIdleFastStop = 29,
    sJumpRun = 30,
    sJumpSpin = 31,
    sPlant = 34,
    sRunStop = 36,
    sWinBoss = 37,
    sGrimace = 38,
    sIdleSpecial1 = 39,
    sIdleSpecial2 = 40,
    sIdleSpecial3 = 41,
    sIdleScared = 42,
    sEdgeRight = 44,
    sEdgeLeft = 45,
};

constexpr double kSpecialIdleAt = 180;
constexpr double kFastSlide = 4; // sliding faster than this on ice shows the fast idle

// Whether animation state `s` is one of `states`.
bool one_of(int s, std::initializer_list<int> states) {
    for (int v : states)
        if (s == v) return true;
    return false;
}

} // namespace

void oPlayer::set_state(int s) {
    sprite_set_framed(*this, s, 0);
}

void oPlayer::step_animation() {
    // 1. Planting, or the grimace without seeds.
    if (flag(plant)) {
        set_state(flag(global.superseeds) ? sPlant : sGrimace);
        return;
    }

    // 2. On a ring: the ring's angle, and its pose.
    if (flag(ring)) {
        if (RingSwing* r = ring_swing(ringId)) {
            image_angle = static_cast<float>(r->t);
            // By the ring's kind: the sick ring has set its pose when it caught the hero.
            if (r->ring_kind == RingSwing::Kind::pink)
                sprite_index = sRing;
            else if (r->ring_kind == RingSwing::Kind::full)
                sprite_index = sJumpSpin;
        }
        return;
    }

    // 3. In the air (a hero just off an edge still counts as on the ground).
    bool airborne =
        (!flag(onGround) && edgeJumpTimer == 0 && !flag(onPan)) || (flag(onPan) && flag(hurt));
    if (airborne) return animate_in_air();

    // 4. On the ground, moving.
    if (movx != 0) return animate_moving();

    // 5. On the ground, still.
    animate_still();
}

void oPlayer::animate_in_air() {
    const int s = sprite_index;
    if (flag(hurt))
        set_state(sHurt);
    else if (flag(ledge)) {
        if (flag(loadingFist))
            set_state(sLedgeFistLoad);
        else if (flag(fistThrown))
            set_state(sLedgeFistThrow);
        else if (!one_of(s, {sLedgeIdle, sLedgeFistLoad, sLedgeFistThrow}))
            set_state(sLedge);
    } else if (flag(loadingFist) && flag(onVine))
        set_state(sClimbFistLoad);
    else if (flag(fistThrown))
        set_state(flag(onVine) ? sClimbFistThrow : sFistInAir);
    else if (flag(heli))
        set_state(sHeli);
    else if (real_lt(yspeed, 0)) {
        if (flag(onVine))
            set_state(sClimbUp);
        else if (flag(running)) {
            if (s != sJumpSpin) set_state(sJumpRun);
        } else
            set_state(sJump);
    } else {
        if (flag(onVine))
            set_state(!real_eq(yspeed, 0) ? sClimbDown : sClimbIdle);
        else if (s == sJump)
            set_state(sToFall);
        else if (one_of(s, {sToFall, sHeliStop})) {
            // the fall transition and the end of the hover play out
        } else if (flag(running)) {
            if (s != sJumpRun) set_state(sJumpSpin);
        } else
            set_state(sFall);
    }
}

void oPlayer::animate_moving() {
    // The first frames of the stand-up and the duck play first.
    const int s = sprite_index;
    bool standing_up = s == sDuckStop && real_le(image_index, 3);
    if (flag(running)) {
        if (!standing_up) set_state(sRun);
    } else if (flag(duck)) {
        if (!(s == sDuckStart && real_le(image_index, 3))) set_state(sDuckMove);
    } else if (!standing_up) {
        set_state(sWalk);
    }
}

void oPlayer::animate_still() {
    const int s = sprite_index;
    if (flag(loadingFist)) {
        if (!one_of(s, {sFistStart, sFistLoad})) set_state(sFistStart);
    } else if (flag(fistThrown)) {
        set_state(sFistThrow);
    } else if (one_of(s, {sJump, sFall, sToFall, sFistInAir, sJumpSpin, sHeli, sHeliStop})) {
        set_state(sLanding);
    } else if (flag(duck)) {
        if (s != sDuckStart) set_state(sDuckIdle);
    } else if (one_of(s, {sDuckStop, sLanding})) {
        // the stand-up and the landing play out
    } else if (one_of(s, {sRun, sRunStop}) && !flag(onIce)) {
        if (s == sRun) {
            sprite_index = sRunStop;
            image_index = 0;
            if (global.skid_sound == 1) audio_play_sound(snd_player_anim_skid, 0, false);
        }
    } else if (flag(onIce) && abs(xspeed) > kFastSlide) {
        set_state(sIdleFast);
    } else if (s == sIdleFast) {
        set_state(sIdleFastStop);
    } else if (s == sIdleFastStop) {
        // plays out
    } else if (flag(bossVictory)) {
        set_state(sWinBoss);
    } else if (edgeAnimation == 1) {
        set_state(dirx == 1 ? sEdgeRight : sEdgeLeft);
    } else if (edgeAnimation == -1) {
        set_state(dirx == -1 ? sEdgeRight : sEdgeLeft);
    } else if (idleTime == kSpecialIdleAt) {
        if (!instance_exists(kinds::oBossStats) && room() != rooms::BossLobby)
            set_state(choose({sIdleSpecial1, sIdleSpecial2, sIdleSpecial3}));
        else
            set_state(sIdleScared);
    } else if (one_of(s, {sIdleSpecial1, sIdleSpecial2, sIdleSpecial3, sIdleScared})) {
        // a special idle plays to its end
    } else {
        set_state(sIdle);
    }
}

void oPlayer::animation_end() {
    // Assigning leaves image_index where the wrap left it, at the animation's start.
    switch (sprite_index) {
    case sJump:
        image_index = 8;
        break; // the rise repeats from frame 8
    case sLanding:
        sprite_index = sIdle;
        break;
    case sToFall:
        sprite_index = sFall;
        break;
    case sFistStart:
        sprite_index = sFistLoad;
        break;
    case sHeli:
        image_index = 16;
        break;
    case sHeliStop:
        sprite_index = sFall;
        break;
    case sClimbIdle:
        image_index = 29;
        break;
    case sClimbFistThrow:
        sprite_index = sClimbIdle;
        image_index = 29;
        break;
    case sLedge:
        sprite_index = sLedgeIdle;
        break;
    case sLedgeFistThrow:
        sprite_index = sLedgeIdle;
        break;
    case sHurt:
        image_index = 27;
        break; // the last frame is held
    case sIdleFast:
        image_index = 8;
        break;
    case sIdleFastStop:
        sprite_index = sIdle;
        break;
    case sJumpRun:
        sprite_index = sJumpSpin;
        break;
    case sPlant:
    case sGrimace:
        plant = 0;
        break; // the next step's choice replaces the sprite
    case sRunStop:
        sprite_index = sIdle;
        break;
    case sDuckStart:
        set_state(sDuckIdle);
        break;
    case sDuckStop:
        set_state(sIdle);
        break;
    case sIdleSpecial1:
    case sIdleSpecial2:
    case sIdleSpecial3:
    case sIdleScared:
        set_state(sIdle);
        idleTime = 0;
        break;
    default:
        break; // loops from its first frame
    }
}

} // namespace kv
