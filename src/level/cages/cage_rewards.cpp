/*
 * Puts a cage medallion in the lower right corner of the view for a limited time. Alarm 1 adds up
 * the level's cage entries, and alarm 0 later starts the closing sparkle. animation_end acts when
 * the sparkle sprite runs out: with endd unset it brings in the count frame, with endd set it also
 * removes the medallion. draw reads anim to choose between the running animation and the count.
 */
#include "level/cages/cage_rewards.h"

#include "bonus/level_timer.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSprSparkle = spr_fx_burst;
constexpr int kMedallionTime = 200;
constexpr double kCornerInset = 25, kTimerLift = 32;

} // namespace

void oCageMedallion::create() {
    alarm[0] = kMedallionTime;
    // The count waits a step because the creator can write level only after create has run.
    alarm[1] = 1;
}

void oCageMedallion::alarm1() {
    summa = 0;
    // The rounded copy is the array index. A level such as 2.5 differs from it and leaves summa at
    // 0.
    const double l = round(level);
    if (!real_eq(l, level) || l < 0 || l >= kRegularLevels) return; // no cages to count
    for (double opened : global.cage[static_cast<size_t>(l)])
        summa += opened;
}

void oCageMedallion::animation_end() {
    if (sprite_index != kSprSparkle) return;
    sprite_index = spr_medallion;
    anim = 0;
    if (flag(endd)) instance_destroy();
}

void oCageMedallion::alarm0() {
    endd = 1;
    anim = -1;
    sprite_set_framed(*this, kSprSparkle, 0);
}

void oCageMedallion::draw() {
    const float px = static_cast<float>(camera_get_view_x(view_camera0) +
                                        camera_get_view_width(view_camera0) - kCornerInset);
    float py = static_cast<float>(camera_get_view_y(view_camera0) +
                                  camera_get_view_height(view_camera0) - kCornerInset);
    if (instance_exists<oLevelTimer>()) py -= static_cast<float>(kTimerLift);
    // The sum serves directly as the frame number: three entries of 1 show frame 3.
    draw_sprite(sprite_index,
                real_eq(anim, -1) ? static_cast<int>(image_index)
                                  : clamped_whole_number<int>(summa),
                px, py);
}

namespace {
KindRegistration<oCageMedallion>
    reg_medallion("oCageMedallion", [](KindBuilder<oCageMedallion>& k) {
        k.var("level", &oCageMedallion::level).var("summa", &oCageMedallion::summa);
        k.var("anim", &oCageMedallion::anim).var("endd", &oCageMedallion::endd);
    });
} // namespace

} // namespace kv
