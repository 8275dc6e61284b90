// The small stone boss that ends the fight, and the body he leaves.
#include <array>

#include "bosses/bouldrek/bouldrek.h"
#include "bosses/bouldrek/bouldrek_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/rings/furniture.h"
#include "save/achievements.h"
#include "save/best_times.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace bouldrek;

namespace {
constexpr int kFirstJump = 120, kRings = 100, kNextJump = 80;
constexpr double kTakeOffFrame = 14, kTakeOff = -6, kHopAcross = 1.5;
constexpr double kFistHop = -2;
constexpr double kStoneRise = -1, kStoneKnock = 3;
constexpr double kLeftWall = 0, kRightWall = 384;
// Shared by the rings and by the puffs in victory(), which come at both points even if a ring is
// already gone.
constexpr std::array<std::pair<double, double>, 2> kRingPoints{{{96, 128}, {288, 128}}};
constexpr int kVictorySlot = 3;
constexpr int kLevel = 10;
constexpr int kRoomChange = 600;
constexpr double kBodyFloor = 255, kBodyFall = 6;

constexpr std::array<Look, 5> kSmallLooks{{
    {spr_bouldrek_small_spawn, "anim_bouldrek_small_spawn"},
    {spr_bouldrek_small_idle, "anim_bouldrek_small_idle"},
    {spr_bouldrek_small_jump, "anim_bouldrek_small_jump"},
    {spr_bouldrek_small_hurt, "anim_bouldrek_small_hurt"},
    {spr_bouldrek_small_land, "anim_bouldrek_small_land"},
}};

KindRegistration<oBouldrekSmall> reg_small("oBouldrekSmall", [](KindBuilder<oBouldrekSmall>& k) {
    k.makes<oPinkring>(); // the two rings of his fight
    register_walker(k);
    k.var("partSet", &oBouldrekSmall::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oBouldrekSmall::on_fist);
});
KindRegistration<oBouldrekDead> reg_dead("oBouldrekDead", [](KindBuilder<oBouldrekDead>& k) {
    k.var("done", &oBouldrekDead::done);
    k.var("partSet", &oBouldrekDead::partSet, SpriteSort::part_sheet);
});
} // namespace

void oBouldrekSmall::create() {
    image_xscale = -1;
    // The rings come 20 steps before the first jump.
    alarm[0] = kFirstJump;
    alarm[1] = kRings;
    // From now on a hit on the pile starts no new cooldown, so it can throw again once it is back
    // at idle.
    for (oStonePile* pile : with<oStonePile>())
        pile->smallTime = 1;
    partSet = kSheet;
}

// One turn of the fight's loop: this starts the wind-up, step() takes off at frame 14, and
// touch_down() sets this alarm again for 80 steps after the landing.
void oBouldrekSmall::alarm0() {
    sprite_set_framed(*this, kSmallJump, 0);
}

void oBouldrekSmall::alarm1() {
    for (auto [rx, ry] : kRingPoints)
        instance_create_layer<oPinkring>(static_cast<float>(rx), static_cast<float>(ry),
                                         "Instances");
    sound(kSndLaser);
    for (auto [rx, ry] : kRingPoints)
        effect(rx, ry, kCloudPuff, kEffectDepth, 1);
}

void oBouldrekSmall::touch_down() {
    shake_background(4);
    sound(kSndSmallLand);
    effect(x, y - 8, kDustBehind, 6, 1);
    effect(x, y + 8, kDustFront, kEffectDepth, 1);
    sprite_set_framed(*this, kSmallLand, 0);
    xspeed = 0;
    alarm[0] = kNextJump;
    screenshake(8);
    if (harder_fight()) fire_lines(x, y);
}

void oBouldrekSmall::victory() {
    // Has to come before the new track starts, or that would be stopped as well.
    stop_all_music();
    for (GameController* g : with<GameController>())
        g->music[kVictorySlot] = mus_after_fight;
    audio_play_sound(mus_after_fight, 10, true);
    for (oPlayer* hero : with<oPlayer>()) {
        if (flag(hero->ring)) hero->ring = 0;
        hero->bossVictory = 1;
    }
    for (GameController* g : with<GameController>())
        g->alarm[2] = kRoomChange;
    // The body takes over place, sheet and facing while the boss still exists; its create() has
    // run by the time the fields are written, so they stand.
    auto* body = instance_create_layer<oBouldrekDead>(x, y, "Instances");
    body->partSet = partSet;
    body->image_xscale = image_xscale;
    for (auto [rx, ry] : kRingPoints)
        effect(rx, ry, kCloudPuff, kEffectDepth, 1);
    for (oPinkring* ring : with<oPinkring>())
        ring->instance_destroy();
    global.levelcompleted[kLevel] = 1;
    save_leveltime(kLevel);
    unlock_achievement(achis::TopStone);
    // The bar stays at 0, so a boss left in the room would go through the victory again on the
    // next step.
    instance_destroy();
}

void oBouldrekSmall::step() {
    // Its gravity looks at the ground flag alone.
    fall(grav, false);
    if (land_on_ground()) touch_down();
    // The stones strike in the air too.
    if (stones_strike(x)) {
        sound(kSndHurt);
        sound(kSndSmallLand);
        bar_lose_point();
        effect(x, y - 64, kPuff, -12, 1);
        // Comes after touch_down(), so a strike on the step of a landing shows the hurt sprite and
        // replaces the stop with the knock.
        sprite_set_framed(*this, kSmallHurt, 0);
        yspeed = kStoneRise;
        // stones_strike() lets through only x up to 112 or from 272, so one test is enough to
        // knock him outward: x 100 goes left at 3, x 300 goes right.
        xspeed = x < kRightSide ? -kStoneKnock : kStoneKnock;
    }
    if (x < kLeftWall) x = 1;
    if (x > kRightWall) x = 383;
    // Frame 14 can last several steps; the check on yspeed keeps him from pushing off again while
    // he already rises.
    if (sprite_index == kSmallJump && whole_frame(*this) == kTakeOffFrame && real_ge(yspeed, 0)) {
        yspeed = kTakeOff;
        xspeed = image_xscale * kHopAcross;
    }
    if (const oPlayer* hero = first<oPlayer>()) {
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
        // Facing is fixed in the air. It is set after the take-off above, so a hop goes the way he
        // faced on the step before.
        if (flag(onGround)) image_xscale = hero->x < x ? -1 : 1;
    }
    move_by_speeds();
    if (bar_at_most(0)) victory();
}

void oBouldrekSmall::on_fist(oFist& fist) {
    if (!fist_bounces(fist)) return;
    // A fist costs him no health. On the ground he hops away from it: with the fist at 90 and the
    // boss at 100, he goes right.
    if (flag(onGround)) {
        yspeed = kFistHop;
        xspeed = fist.x <= x ? 1 : -1;
    }
}

void oBouldrekSmall::animation_end() {
    if (sprite_index == kSmallSpawn || sprite_index == kSmallLand) sprite_index = kSmallIdle;
    // Holding the last frame keeps a long jump from wrapping round to frame 14 in its fall, where
    // yspeed is no longer negative and he would take off in mid-air.
    if (sprite_index == kSmallJump || sprite_index == kSmallHurt)
        image_index = static_cast<float>(image_number() - 1);
}

void oBouldrekSmall::draw() {
    if (const char* anim = look_anim(kSmallLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), image_xscale);
}

void oBouldrekDead::create() {
    vspeed = kBodyFall;
    image_speed = 0;
}

void oBouldrekDead::step() {
    // The body drops 6 a step and can overshoot: from y 250 it goes to 256 and is put back to 255.
    if (y > kBodyFloor && real_eq(done, 0)) {
        y = kBodyFloor;
        vspeed = 0;
        done = 1;
        image_speed = 1;
        sound(kSndThud);
        shake_background(8);
    }
}

void oBouldrekDead::animation_end() {
    image_index = static_cast<float>(image_number() - 1);
}

void oBouldrekDead::draw() {
    anim_draw_self("anim_bouldrek_small_dead", *this, static_cast<int>(partSet), image_xscale);
}

} // namespace kv
