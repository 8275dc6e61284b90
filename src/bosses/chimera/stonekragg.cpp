// The Stonekragg, the first fusion boss: made at (256, 224) on the floor, it never moves. It
// guards a line on its left (the hero past it is pushed back and hurt, the fist bounces), throws
// its scissor out and back, and is open at spot A while the scissor is out and at spot B while it
// catches. While the hero is in the air it raises its guard instead of throwing.
#include <array>

#include "bosses/chimera/fusion.h"
#include "bosses/kragg/kragg.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/fireline.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
// What it shows beside its sheet: its shots and their effects.
constexpr int kShows[] = {spr_kragg_scissor};
constexpr FusionRules kRules{spr_stonekragg_parts,
                             spr_stonekragg_parts2,
                             fusion_pictures::stonekragg,
                             ChimeraReturn::stays,
                             false,
                             false,
                             kShows};

// Its states.
constexpr int kIdle = spr_stonekragg_idle, kGuardUp = spr_stonekragg_protect1,
              kGuard = spr_stonekragg_protect2, kWindUp = spr_stonekragg_throw1,
              kThrown = spr_stonekragg_throw2, kCatch = spr_stonekragg_throw3,
              kBlock = spr_stonekragg_throw_block, kHurtA = spr_stonekragg_hurt1,
              kHurtB = spr_stonekragg_hurt2;
constexpr std::array<Look, 9> kLooks{{
    {kIdle, "anim_stonekragg_idle"},
    {kGuardUp, "anim_stonekragg_protect1"},
    {kGuard, "anim_stonekragg_protect2"},
    {kWindUp, "anim_stonekragg_throw1"},
    {kThrown, "anim_stonekragg_throw2"},
    {kCatch, "anim_stonekragg_throw3"},
    {kBlock, "anim_stonekragg_throw_block"},
    {kHurtA, "anim_stonekragg_hurt1"},
    {kHurtB, "anim_stonekragg_hurt2"},
}};

constexpr int kFirstThrow = 100, kNextThrow = 60, kCatchAfterBlock = 20;
constexpr double kGuardTop = 18;                // the guard lowers from this frame, backwards
constexpr double kNearLine = 40, kFarLine = 80; // the line's distance left of xstart
constexpr double kPush = -3;
// The open spots, relative to its position, never mirrored.
struct Spot {
    double left, top, right, bottom;
};
constexpr Spot kSpotA{-90, -120, -58, -52}, kSpotB{-50, -150, -18, -82};
// The throw: the scissor's start, its speeds and its turn.
constexpr double kScissorDx = -100, kScissorDy = -18, kScissorReturn = 0.4, kScissorSpeed = -6;
constexpr int kScissorTurn = 20;
constexpr double kCaughtPast = 4; // the scissor is caught once this far right of its start
constexpr int kScissorDebris = 10;
// The harder throw's fire line, on the 16 px grid 128 px to the left.
constexpr double kFireAhead = 128, kGrid = 16, kFireRaise = 8;
constexpr int kSprFireStart = spr_fx_blast;
constexpr double kEffectDepth = -11;
constexpr int kSndHurt = snd_boss_hurt, kSndThrow = snd_whoosh;
// Where its draw places its figure off its origin, in the frames that would leave the box that
// hurts bare: crouched to throw, catch or block, its body leans out left of the box, so it is
// drawn 30 px right (less as it winds down into the crouch and rises out of the catch); struck
// at spot B its hurt throws the body back to the right, so it is drawn 40 px left as it reels
// (half as far in the frames either side).
struct Shift {
    int sprite, first, last;
    double right;
};
constexpr Shift kShifts[] = {
    {kWindUp, 13, 13, 15}, {kWindUp, 14, 16, 30}, {kThrown, 0, 34, 30},  {kBlock, 0, 34, 30},
    {kCatch, 0, 6, 30},    {kCatch, 7, 8, 20},    {kCatch, 9, 11, 10},   {kHurtA, 0, 0, 30},
    {kHurtB, 0, 0, -20},   {kHurtB, 1, 20, -40},  {kHurtB, 21, 21, -20},
};

double drawn_right(const oStonekragg& self) {
    const int f = static_cast<int>(self.image_index);
    for (const Shift& s : kShifts)
        if (s.sprite == self.sprite_index && f >= s.first && f <= s.last) return s.right;
    return 0;
}

// Its variables; it meets nothing, so it takes no fist on its mask.
KindRegistration<oStonekragg> reg("oStonekragg", [](KindBuilder<oStonekragg>& k) {
    double oStonekragg::*hp = &oStonekragg::hp;
    double oStonekragg::*partSet = &oStonekragg::partSet;
    k.var("hp", hp);
    k.var("hurtlimit", &oStonekragg::hurtlimit);
    k.var("throwblock", &oStonekragg::throwblock);
    k.var("outblock", &oStonekragg::outblock);
    k.var("partSet", partSet, SpriteSort::part_sheet);
});

bool in_spot(const oStonekragg& self, const Spot& s) {
    return collision_rectangle<oFist>(self.x + s.left, self.y + s.top, self.x + s.right,
                                      self.y + s.bottom, &self) != nullptr;
}

// The harder throw sets the floor alight on the grid point 128 px ahead, spreading left.
void fire_line(const oStonekragg& self) {
    sound_here(snd_fire, self.x, self.y, false, 1);
    const double xx = self.x - kFireAhead - mod(self.x, kGrid);
    const double yy = (self.y - kFireRaise) - mod(self.y - kFireRaise, kGrid);
    auto* fire = instance_create_layer<oFireline>(static_cast<float>(xx + 8),
                                                  static_cast<float>(yy + 8), "Instances");
    fire->dirx = -1;
    effect(xx + 8, yy + 8, kSprFireStart, kEffectDepth, 1);
}
} // namespace

const FusionRules& stonekragg_rules() {
    return kRules;
}

const FusionRules& oStonekragg::rules() const {
    return kRules;
}

void oStonekragg::create() {
    FusionBoss::create();
    alarm[0] = kFirstThrow;
}

void oStonekragg::alarm0() {
    sprite_set_framed(*this, kWindUp, 0);
}

void oStonekragg::alarm1() {
    sprite_set_framed(*this, kCatch, 0);
    throwblock = 0;
    outblock = 0;
}

void oStonekragg::step() {
    oPlayer* hero = first<oPlayer>();
    // The hero in the air holds back every attack and raises the guard.
    if (hero) {
        if (!(hero->onGround > 0.5)) {
            alarm[0] = -1;
            if (sprite_index == kIdle)
                sprite_set_framed(*this, kGuardUp, 0);
            else if (sprite_index == kWindUp)
                throwblock = 1;
        } else if (sprite_index == kGuard) {
            sprite_index = kGuardUp;
            image_index = kGuardTop;
            image_speed = -1;
        } else if (sprite_index == kBlock && real_eq(outblock, 0)) {
            outblock = 1;
            alarm[1] = kCatchAfterBlock;
        }
    }
    if (sprite_index == kGuardUp && real_eq(image_speed, -1) && real_le(image_index, 0)) {
        image_speed = 1;
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = kNextThrow;
    }
    if (sprite_index == kThrown) {
        auto* scissor = first<oKraggScissor>();
        if (scissor && scissor->x > scissor->xstart + kCaughtPast) {
            for (oKraggScissor* s : with<oKraggScissor>())
                s->instance_destroy();
            sprite_set_framed(*this, kCatch, 0);
        }
    }
    hurtlimit = xstart - (sprite_index == kThrown || sprite_index == kBlock ? kFarLine : kNearLine);
    if (hero && hero->x >= hurtlimit) {
        hurtplayer();
        for (oPlayer* p : with<oPlayer>()) {
            p->onIce = 1;
            p->xspeed = kPush;
        }
    }
    // The fist: sent back at the line first, so that a fist at or past it never scores.
    if (oFist* fist = first<oFist>()) {
        if (fist->x >= hurtlimit && real_eq(fist->used, 0)) {
            audio_play_sound(snd_fist_bounce, 1, false);
            fist->strike();
        }
        if (real_eq(fist->used, 0) && ((sprite_index == kThrown && in_spot(*this, kSpotA)) ||
                                       (sprite_index == kCatch && in_spot(*this, kSpotB)))) {
            audio_play_sound(snd_hit, 1, false);
            fist->strike();
            sprite_index = sprite_index == kThrown ? kHurtA : kHurtB;
            image_index = 0;
            fusion_hit(*this);
            audio_play_sound(kSndHurt, 1, false);
        }
    }
    if (real_le(hp, 0)) {
        fusion_defeat_sounds();
        fusion_debris(x, y);
        paintings_glow_all();
        fusion_flash_foreground();
        for (oKraggScissor* s : with<oKraggScissor>()) {
            fusion_debris(s->x, s->y, kScissorDebris, 0);
            s->instance_destroy();
        }
        fusion_hand_back(*this);
        instance_destroy();
    }
}

void oStonekragg::animation_end() {
    switch (sprite_index) {
    case kWindUp:
        if (real_eq(throwblock, 1)) {
            sprite_index = kBlock;
            image_index = 0;
            break;
        }
        sprite_set_framed(*this, kThrown, 0);
        audio_play_sound(kSndThrow, 1, false);
        {
            auto* s = instance_create_layer<oKraggScissor>(static_cast<float>(x + kScissorDx),
                                                           static_cast<float>(y + kScissorDy),
                                                           "Instances");
            s->returnspd = kScissorReturn;
            s->hspeed = kScissorSpeed;
            s->alarm[0] = kScissorTurn;
        }
        if (harder_fight()) fire_line(*this);
        break;
    case kGuardUp:
        sprite_set_framed(*this, kGuard, 0);
        break;
    case kCatch:
    case kHurtB:
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = kNextThrow;
        break;
    case kHurtA:
        sprite_set_framed(*this, kThrown, 0);
        break;
    default:
        break; // the idle, the guard, the throw and the block loop
    }
}

void oStonekragg::draw() {
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_at(anim, *this, static_cast<int>(partSet), x + drawn_right(*this) * image_xscale,
                     y, image_xscale);
}

} // namespace kv
