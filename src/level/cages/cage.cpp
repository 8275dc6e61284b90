/*
 * Carries a cage from its fall through the fist's hits to its break. Creation only sets alarm 0,
 * which looks up the cage's record through cage_entry and makes it golden or gives it a locator.
 * on_fist lowers hp and at zero calls break_open, which pays out and sets alarm 1; that alarm puts
 * the lid and the remains in the cage's place. spriteSet ties these stages together, being the
 * sheet that is drawn and that the lid takes over.
 */
#include "level/cages/cage.h"

#include <string>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/locator.h"
#include "items/tings.h"
#include "level/cages/cage_rewards.h"
#include "level/scenery/scenery_props.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {

constexpr int kSheetClosed = spr_cage_closed_parts, kSheetBroken = spr_cage_broken_parts,
              kSheetGolden = spr_cage_golden_parts;
constexpr int kSprRemains = spr_cage_remains, kSprRemainsGolden = spr_cage_remains_golden;
constexpr int kSprBreak = spr_fx_poof;
constexpr double kFallTop = 4;
constexpr int kBreakWait = 40;
constexpr int kGlimmetPairs = 5;
constexpr int kLidFrame = 3;

} // namespace

// Gives a pointer into the global table, so writing through it records the cage. A cageId of -1 is
// a deliberate "not recorded" and returns without a log line.
double* cage_entry(double level, double cageId) {
    if (real_eq(cageId, -1)) return nullptr;
    const double l = round(level), c = round(cageId);
    // Comparing with the rounded value turns away fractions: 2.5 differs from whatever it rounds
    // to, so it is logged and gets nullptr.
    if (real_eq(l, level) && real_eq(c, cageId) && l >= 0 && l < kRegularLevels && c >= 0 &&
        c < kCagesPerLevel)
        return &global.cage[static_cast<size_t>(l)][static_cast<size_t>(c)];
    show_debug_message("oCage: level " + real_text(level) + ", cage " + real_text(cageId) +
                       " is outside the cage table; the cage is not recorded");
    return nullptr;
}

void oCage::create() {
    spriteSet = kSheetClosed;
    // The record is looked up later because level and cageId may be set only after creation.
    alarm[0] = 1;
}

void oCage::alarm0() {
    double* opened = cage_entry(level, cageId);
    // A cage without an entry is never turned golden here and gets no locator.
    if (!opened) return;
    if (real_eq(*opened, 1)) {
        golden = 1;
        spriteSet = kSheetGolden;
    } else if (flag(global.quilbo_item[0])) {
        instance_create_layer<oLocator>(x, y, "Instances")->target = id;
    }
}

void oCage::step() {
    // At 0.2 a step the fall reaches its limit of about 4 after some 20 steps.
    if (!flag(onGround) && real_le(yspeed, kFallTop)) yspeed += grav;
    // Stands between gravity and the move, so a change it makes to yspeed already holds for this
    // step.
    collision_down_tile(*this, TileCategory::onground);
    onGround = (onground_tile(*this, 8, TileCategory::onground) && real_ge(yspeed, 0)) ? 1 : 0;
    // Moves by whole pixels: at a yspeed of 0.4 the cage stays put, at 1.2 it falls by 1.
    y = static_cast<float>(y + round(yspeed));
}

void oCage::on_fist(oFist& fist) {
    // The broken cage stays for 40 more steps; the hp test keeps another fist from breaking it,
    // and paying out, a second time.
    if (flag(fist.used) || !real_gt(hp, 0)) return;
    fist.strike();
    // With the default hp of 2, a damage of 1 leaves 1 and the second such hit breaks the cage.
    hp -= fist_damage(fist);
    audio_play_sound(snd_cage_hit, 10, false);
    sprite_index = spr_cage_hit;
    image_index = 0;
    if (real_le(hp, 0)) break_open();
}

void oCage::break_open() {
    // A golden cage returns early: it writes no record, frees no Glimmets and keeps its golden
    // sheet for the lid.
    if (flag(golden)) {
        alarm[1] = kBreakWait;
        audio_play_sound(snd_cage_break, 10, false);
        audio_play_sound(snd_golden, 10, false);
        moving_ting_burst(x, y); // eight tings in eight directions, collectable after 40 steps
        return;
    }
    spriteSet = kSheetBroken;
    alarm[1] = kBreakWait;
    // Only a cage with an entry is recorded and shows the medallion; the Glimmets below come out
    // either way.
    if (double* opened = cage_entry(level, cageId)) {
        *opened = 1;
        instance_create_layer<oCageMedallion>(x, y, "Instances")->level = level;
    }
    audio_play_sound(snd_cage_break, 10, false);
    audio_play_sound(snd_cage_freed, 1, false);
    // Each turn sends one Glimmet to the right and one to the left, so five turns free ten, evenly
    // split.
    for (int i = 0; i < kGlimmetPairs; ++i) {
        instance_create_layer<oGlimmet>(x, y - 32, "Instances")->hspeed =
            static_cast<float>(random_range(0.5, 2));
        instance_create_layer<oGlimmet>(x, y - 32, "Instances")->hspeed =
            static_cast<float>(random_range(-0.5, -2));
    }
    auto* piece = instance_create_layer<oFlyPart>(x - 8, y - 16, "Instances");
    piece->sprite_index = spr_cage_piece;
    piece->vspeed = -3;
    piece->hspeed = -3;
    piece->rotate = -10;
    piece->depth = -16;
}

void oCage::animation_end() {
    // Ends the hit animation that on_fist started; without it the cage would never return to idle.
    if (sprite_index == spr_cage_hit) sprite_index = spr_cage_idle;
}

void oCage::alarm1() {
    auto* lid = instance_create_layer<oEnemyDead>(x - 33, y - 51, "Instances");
    // The lid is cut from the sheet in use at the break, golden for a golden cage and broken for
    // the others.
    lid->sprite_index = static_cast<int>(spriteSet);
    lid->image_speed = 0;
    lid->image_index = kLidFrame;
    lid->vspeed = -8;
    instance_create_layer<oScenery>(x, y, "Instances")->sprite_index =
        flag(golden) ? kSprRemainsGolden : kSprRemains;
    effect(x, y - 16, kSprBreak, -14, 1);
    // Comes last, as the lines above still read the cage's position, spriteSet and golden.
    instance_destroy();
}

// Its sheet and the animation it stands in are made and read with the room, not in its first
// step, and so is the finder it makes then.
void oCage::room_start() {
    const int sheet = static_cast<int>(spriteSet);
    sprite_art_make(sheet);
    if (flag(global.quilbo_item[0])) sprite_art_make(spr_locator);
    if (sprite_index == spr_cage_idle)
        anim_make("anim_cage_idle", anim_call(*this, sheet, x, y, image_xscale));
}

void oCage::draw() {
    const int sheet = static_cast<int>(spriteSet);
    // sprite_index only picks the animation and spriteSet supplies the parts, so two animations
    // serve all three sheets.
    if (sprite_index == spr_cage_idle)
        anim_draw_self("anim_cage_idle", *this, sheet, image_xscale);
    else if (sprite_index == spr_cage_hit)
        anim_draw_self("anim_cage_hit", *this, sheet, image_xscale);
}

namespace {
// Its sheets, and what its breaking shows: the piece, the remains and the medallion that counts
// it.
void cage_pictures() {
    // All three sheets are made together because spriteSet changes while the room runs.
    for (const int spr : {kSheetClosed, kSheetBroken, kSheetGolden, spr_cage_piece, kSprRemains,
                          kSprRemainsGolden, spr_medallion})
        sprite_art_make(spr);
}

KindRegistration<oCage> reg("oCage", [](KindBuilder<oCage>& k) {
    k.pictures(cage_pictures);
    k.var("hp", &oCage::hp).var("grav", &oCage::grav).var("yspeed", &oCage::yspeed);
    k.var("xspeed", &oCage::xspeed).var("onGround", &oCage::onGround).var("onIce", &oCage::onIce);
    k.var("onSlope", &oCage::onSlope).var("golden", &oCage::golden).var("cageId", &oCage::cageId);
    k.var("level", &oCage::level).var("spriteSet", &oCage::spriteSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oCage::on_fist);
});
} // namespace

} // namespace kv
