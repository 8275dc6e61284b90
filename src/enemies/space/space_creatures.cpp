/*
 * Drives two space enemies that wait for the hero to be ahead of them, rush in their facing
 * direction and curve upwards out of the room once past their stop distance. In both, step() sets
 * the flags and speeds, while animation_end() moves the sprite on to the next pose and, for the
 * dasher, starts the dash itself. The free functions at the top hold what the two share: the start
 * and stop tests, contact damage, the fist hit and drawing. Nothing here changes dirx, so neither
 * turns round when the hero gets behind it.
 */
#include "enemies/space/space_creatures.h"

#include <algorithm>

#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/enemy.h"
#include "enemies/enemy_dead.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kChaseMask = mask_space_chase, kPlainMask = mask_enemy;
constexpr double kStartLead = 48;
constexpr int kStartSound = snd_ship_pirate_jump, kDashSound = snd_dash, kHitSound = snd_hit,
              kStruckSound = snd_vimbomama_ouch, kDeathSound = snd_enemy_death;
constexpr int kDashSoundWait = 10;
constexpr int kPart = spr_piece;
constexpr double kDrawMargin = 128;

// Flyer sprites.
constexpr int kFIdle = spr_spaceflyer_idle, kFSetOff = spr_spaceflyer_chase1,
              kFChase = spr_spaceflyer_chase2, kFTurnAway = spr_spaceflyer_chase3,
              kFOut = spr_spaceflyer_out, kFHurt = spr_spaceflyer_hurt,
              kFDead = spr_spaceflyer_dead;
// Dasher sprites.
constexpr int kDIdle = spr_spacedasher_idle, kDWindUp = spr_spacedasher_start,
              kDDashStart = spr_spacedasher_dash1, kDDash = spr_spacedasher_dash2,
              kDHurt = spr_spacedasher_hurt, kDDead = spr_spacedasher_dead;

struct Pose {
    int sprite;
    const char* anim;
};
// The two dead sprites have no entry, so draw_pose() draws nothing for them. A new pose needs a
// row here to be seen.
constexpr Pose kPoses[] = {
    {kFIdle, "anim_spaceflyer_idle"},        {kFSetOff, "anim_spaceflyer_chase1"},
    {kFChase, "anim_spaceflyer_chase2"},     {kFTurnAway, "anim_spaceflyer_chase3"},
    {kFOut, "anim_spaceflyer_out"},          {kFHurt, "anim_spaceflyer_hurt"},
    {kDIdle, "anim_spacedasher_idle"},       {kDWindUp, "anim_spacedasher_start"},
    {kDDashStart, "anim_spacedasher_dash1"}, {kDDash, "anim_spacedasher_dash2"},
    {kDHurt, "anim_spacedasher_hurt"},
};

// Called at the top of each step, so a sprite changed later, as in animation_end(), gets its mask
// on the following step.
void set_mask(Instance& self, int chase_sprite) {
    self.mask_index = self.sprite_index == chase_sprite ? kChaseMask : kPlainMask;
}

// Past stopdistance from the start in the facing direction; only an exact facing of 1 or -1.
bool past_stop(const Instance& self, double dirx, double stopdistance) {
    // The comparison is strict: from a start at x 100 with a stopdistance of 300, a creature
    // facing right is not past at 400 but is at 401.
    return (self.x > self.xstart + stopdistance && dirx == 1) ||
           (self.x < self.xstart - stopdistance && dirx == -1);
}

// The hero more than 48 px ahead in the facing direction, with the creature in view.
bool hero_ahead(const Instance& self, const oPlayer& hero, double dirx, double margin) {
    return ((dirx == 1 && hero.x > self.x + kStartLead) ||
            (dirx == -1 && hero.x < self.x - kStartLead)) &&
           in_view(self, margin);
}

void hero_contact(Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}

float clamped(double v, double lo, double hi) {
    return static_cast<float>(std::clamp(v, lo, hi));
}

// The fist hit both kinds share; true when it took damage (the fist was unused). On death it
// throws the part and leaves the body.
template <class T> bool take_fist(T& self, oFist& fist, int hurt_sprite, int dead_sprite) {
    // A fist counts once, but the hurt flag is not tested, so a new fist does damage even during
    // the hurt animation.
    if (fist.used != 0) return false;
    fist.strike();
    self.hp -= fist_damage(fist);
    // A killing blow leaves this sound out: the struck sound still plays, and the death sound is
    // handed to enemy_die().
    if (self.hp > 0) audio_play_sound(kHitSound, 10, false);
    audio_play_sound(kStruckSound, 10, false);
    self.hurt = 1;
    self.sprite_index = hurt_sprite;
    self.image_index = 0;
    // Only the horizontal speed is lost. The moving flag stays, so a creature hit in its rush
    // speeds up again from 0 on its next step.
    self.hspeed = 0;
    if (self.hp <= 0) {
        // The part always flies right, spinning against the facing.
        auto* part = instance_create_layer<oFlyPart>(self.x, self.y, "Instances");
        part->sprite_index = kPart;
        part->hspeed = 2;
        part->vspeed = 0;
        part->rotate = -10 * self.dirx;
        enemy_die(self, dead_sprite, spr_spaceflyer_parts, self.dirx, kDeathSound);
    }
    return true;
}

void draw_pose(Instance& self, double dirx) {
    if (!in_view(self, kDrawMargin)) return;
    for (const Pose& p : kPoses)
        if (self.sprite_index == p.sprite)
            anim_draw_at(p.anim, self, spr_spaceflyer_parts, self.x, self.y, dirx);
}
} // namespace

// ---- the flyer ----

void oSpaceflyer::create() {
    sprite_index = kFIdle;
}

void oSpaceflyer::step() {
    set_mask(*this, kFChase);
    // Nothing here clears out again, so leaving is final even if the creature drifts back inside
    // the distance.
    if (past_stop(*this, dirx, stopdistance)) out = 1;
    if (flag(out)) {
        // Halving brakes it within a few steps, 3.25 to 1.625 to 0.8125, while the lift builds by
        // 0.1 a step; from a sinking speed of 2 the full climb of -4 takes about 60 steps.
        hspeed = hspeed / 2;
        vspeed = clamped(vspeed - 0.1, -4, 4);
        // The hurt pose is left to finish, and kFOut is excluded because otherwise each step would
        // put the turn-away pose back.
        if (!flag(hurt) && sprite_index != kFOut) sprite_set_framed(*this, kFTurnAway, 0);
        return; // a leaving flyer neither chases nor hurts
    }
    oPlayer* hero = first<oPlayer>();
    // With no hero the flyer keeps the speeds it has, as nothing below runs.
    if (!hero) return;
    if (flag(moving)) {
        // From rest, 0.05 a step reaches the limit of 3.25 in about 65 steps.
        hspeed = clamped(hspeed + 0.05 * dirx, -3.25, 3.25);
        // Exactly at the height both rules run, one after the other.
        const double aim = hero->y - 24;
        // The flyer aims 24 pixels above the hero's origin and overshoots, since only its speed is
        // steered. At the exact height a speed of 1 goes to 1.2 and back to 1, but a speed of 2 is
        // held at 2 by the limit and ends at 1.8.
        if (real_le(y, aim)) vspeed = clamped(vspeed + 0.2, -2, 2);
        if (real_ge(y, aim)) vspeed = clamped(vspeed - 0.2, -2, 2);
    } else if (hero_ahead(*this, *hero, dirx, 32)) {
        moving = 1;
        sprite_set_framed(*this, kFSetOff, 0);
        audio_play_sound(kStartSound, 1, false);
    }
    hero_contact(*this);
}

void oSpaceflyer::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case kFSetOff:
        sprite_set_framed(*this, kFChase, 0);
        break;
    case kFTurnAway:
        sprite_set_framed(*this, kFOut, 0);
        break;
    case kFHurt:
        hurt = 0;
        // The order matters: out is tested first, because a leaving flyer usually has moving set
        // too. One hit while chasing goes through the set-off pose again, and has the plain mask
        // until kFChase returns.
        sprite_set_framed(*this, flag(out) ? kFOut : flag(moving) ? kFSetOff : kFIdle, 0);
        break;
    default:
        break;
    }
}

void oSpaceflyer::on_fist(oFist& fist) {
    take_fist(*this, fist, kFHurt, kFDead);
}

void oSpaceflyer::outside_room() {
    instance_destroy();
}

void oSpaceflyer::draw() {
    draw_pose(*this, dirx);
}

// ---- the dasher ----

void oSpacedasher::step() {
    set_mask(*this, kDDash);
    if (past_stop(*this, dirx, stopdistance)) out = 1;
    oPlayer* hero = first<oPlayer>();
    if (flag(out)) {
        vspeed = clamped(vspeed - 0.1, -4, 4); // it curves up at its dash speed
    } else if (flag(moving)) {
        // The dash starts from the recoil speed, so facing right it goes from -0.5 to 6 in 13
        // steps.
        hspeed = clamped(hspeed + 0.5 * dirx, -6, 6);
    } else if (hero && hero_ahead(*this, *hero, dirx, 16) && !flag(back)) {
        // Besides marking the wind-up, back closes this branch, so the wind-up is not restarted on
        // every step the hero stays ahead.
        back = 1;
        hspeed = static_cast<float>(-dirx * 0.5);
        sprite_index = kDWindUp;
        image_index = 0;
        audio_play_sound(kStartSound, 1, false);
    }
    hero_contact(*this); // a leaving dasher still hurts
}

// Into the dash, with its sound 10 steps on.
static void start_dash(oSpacedasher& self) {
    // From here step() takes the moving branch. Clearing back ends the wind-up state, which is
    // what animation_end() checks before it calls this.
    self.moving = 1;
    self.back = 0;
    sprite_set_framed(self, kDDashStart, 0);
    self.alarm[0] = kDashSoundWait;
}

void oSpacedasher::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case kDWindUp:
        if (flag(back)) start_dash(*this);
        break;
    case kDDashStart:
        sprite_set_framed(*this, kDDash, 0);
        break;
    case kDHurt:
        hurt = 0;
        // A dasher already under way only replays the dash start; calling start_dash() would set
        // the alarm and sound the dash a second time.
        if (flag(moving))
            sprite_set_framed(*this, kDDashStart, 0);
        else
            start_dash(*this); // a dasher hit before it dashed dashes now
        break;
    default:
        break;
    }
}

void oSpacedasher::alarm0() {
    audio_play_sound(kDashSound, 1, false);
}

void oSpacedasher::on_fist(oFist& fist) {
    // A hit in the wind-up stops the recoil and leaves back at 1, so the dasher hangs still until
    // its hurt animation ends. A hit while leaving makes it rise straight up, because that branch
    // of step() never restores hspeed.
    take_fist(*this, fist, kDHurt, kDDead);
}

void oSpacedasher::outside_room() {
    instance_destroy();
}

void oSpacedasher::draw() {
    draw_pose(*this, dirx);
}

static KindRegistration<oSpaceflyer> reg_flyer("oSpaceflyer", [](KindBuilder<oSpaceflyer>& k) {
    k.var("dirx", &oSpaceflyer::dirx);
    k.var("moving", &oSpaceflyer::moving);
    k.var("out", &oSpaceflyer::out);
    k.var("hp", &oSpaceflyer::hp);
    k.var("hurt", &oSpaceflyer::hurt);
    k.var("stopdistance", &oSpaceflyer::stopdistance);
    k.collision<oFist>(&oSpaceflyer::on_fist);
});

static KindRegistration<oSpacedasher> reg_dasher("oSpacedasher", [](KindBuilder<oSpacedasher>& k) {
    k.var("dirx", &oSpacedasher::dirx);
    k.var("back", &oSpacedasher::back);
    k.var("moving", &oSpacedasher::moving);
    k.var("out", &oSpacedasher::out);
    k.var("hp", &oSpacedasher::hp);
    k.var("hurt", &oSpacedasher::hurt);
    k.var("stopdistance", &oSpacedasher::stopdistance);
    k.collision<oFist>(&oSpacedasher::on_fist);
});

} // namespace kv
