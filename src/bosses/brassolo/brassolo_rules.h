// What the saxophone boss's kinds share: the pose table, the fist bounce, the good note's burst,
// the health bar, the shove of a pursuer, the background shake and the notes he blows.
#pragma once

#include <array>

#include "animation/animation.h"
#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

class oGoodNote;

namespace brassolo {

// Poses: the states of the three Brassolo kinds.
constexpr int kWalk = spr_brassolo_walk, kBlow = spr_brassolo_blow, kHurt = spr_brassolo_hurt,
              kTurn = spr_brassolo_turn, kIdle = spr_brassolo_idle, kJump = spr_brassolo_jump,
              kDead = spr_brassolo_dead;
constexpr std::array<Look, 7> kLooks{{
    {kWalk, "anim_brassolo_walk"},
    {kBlow, "anim_brassolo_blow"},
    {kHurt, "anim_brassolo_hurt"},
    {kTurn, "anim_brassolo_turn"},
    {kIdle, "anim_brassolo_idle"},
    {kJump, "anim_brassolo_jump"},
    {kDead, "anim_brassolo_dead"},
}};
constexpr int kSheet = spr_brassolo_parts, kHardSheet = spr_brassolo_parts2;

constexpr int kSndStep = snd_small_land, kSndLand = snd_brassolo_land,
              kSndFistOff = snd_fist_bounce, kSndHit = snd_explosion, kSndHit2 = snd_brassolo_hit,
              kSndBlow = snd_saxstone_blow;
constexpr int kSndStream = snd_warn;

constexpr int kBurst = spr_fx_blast, kDust = spr_fx_dust_front, kDustBack = spr_fx_dust_back;
constexpr double kEffectDepth = -11;

constexpr int kBarHp = 12; // full health, in the bar and in saxHp
constexpr int kFace = 5;   // the bar's face subimage

inline bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}
inline bool in_pose(const Instance& self, int sprite) {
    return self.sprite_index == sprite;
}

// A sound at priority 1, not looping.
void sound(int snd);

// The fist, read through its kind (the first one) and written to every one: an unspent fist
// sends a spark and sound snd_fist_bounce and is sent back, spent. Nothing for a spent fist.
void fist_bounce();

// A good note striking a Brassolo kind: its two sounds and the burst at the note.
void good_note_burst(const oGoodNote& note);

// The health bar: a new one full of `hp` of 12; `hp` read from the first bar (none: not beaten)
// and a lost point written to every bar (none: nothing, one log line).
void make_bar(double hp);
bool bar_beaten();
void bar_lose_point();

// A pursuer's shove: the hero hurt (when he can be), then every hero let go of a ledge and sent
// sliding right on ice at 3 pixels a step.
void shove_hero();

// The background jolts by `amount`, shrinking back to still.
void shake_background(double amount);

// A bad note hopping out of the horn at (x, y), walking the way `dirx` points.
void blow_bad_note(double x, double y, double dirx);

// The pose drawn from `sheet`, only within the view grown by 128; a sprite outside the table
// draws nothing.
void draw(Instance& self, int sheet);

// The sheet of his first two meetings, whole (Kind::pictures): he turns to his poses in play.
void meeting_pictures();

} // namespace brassolo
} // namespace kv
