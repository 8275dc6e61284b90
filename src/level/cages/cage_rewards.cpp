#include "level/cages/cage_rewards.h"

#include "engine/sound/audio.h"
#include "engine/drawing/draw.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/core/whole_number.h"
#include "engine/runner/world.h"
#include "bonus/level_timer.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "core/sound.h"
#include "hero/player.h"
#include "items/tings.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSprSparkle = 1074, kSprMedallion = 1175;
constexpr int kMedallionTime = 200;
constexpr double kCornerInset = 25, kTimerLift = 32;
constexpr int kPieceGrowTime = 120;
constexpr int kSprPim = 1003, kSprCollect = 1076;
constexpr int kSndPim = 37;
constexpr double kDrag = 0.01;

}  // namespace

void oCageMedallion::create() {
    level = summa = endd = 0;
    anim = -1;
    depth = -101;
    alarm[0] = kMedallionTime;
    alarm[1] = 1;
}

void oCageMedallion::alarm1() {
    summa = 0;
    const double l = round(level);
    if (!real_eq(l, level) || l < 0 || l >= kRegularLevels) return;  // no cages to count
    for (double opened : global.cage[static_cast<size_t>(l)]) summa += opened;
}

void oCageMedallion::animation_end() {
    if (sprite_index != kSprSparkle) return;
    sprite_index = kSprMedallion;
    anim = 0;
    if (flag(endd)) instance_destroy();
}

void oCageMedallion::alarm0() {
    endd = 1;
    anim = -1;
    sprite_set_framed(*this, kSprSparkle, 0);
}

void oCageMedallion::draw() {
    const float px = static_cast<float>(camera_get_view_x(view_camera0) + camera_get_view_width(view_camera0) - kCornerInset);
    float py = static_cast<float>(camera_get_view_y(view_camera0) + camera_get_view_height(view_camera0) - kCornerInset);
    if (instance_exists<oLevelTimer>()) py -= static_cast<float>(kTimerLift);
    draw_sprite(sprite_index, real_eq(anim, -1) ? static_cast<int>(image_index) : clamped_whole_number<int>(summa), px, py);
}

void oMedallionpiece::create() {
    up = 1;
    depth = -8;
    vspeed = -0.75f;
    image_speed = 0;
    image_index = 1;
    alarm[0] = kPieceGrowTime;
}

void oMedallionpiece::alarm0() { up = 0; }

void oMedallionpiece::step() {
    image_angle += 10;
    if (flag(up)) {
        image_xscale += 0.01f;
        image_yscale += 0.01f;
    } else {
        image_xscale -= 0.1f;
        image_yscale -= 0.1f;
        if (real_le(image_xscale, 0)) {
            effect(x, y, kSprSparkle, -8, 1);
            instance_destroy();
        }
    }
}

void oTing_special::create() {
    canCollect = 0;
    spd = 1;
    image_index = static_cast<float>(irandom(image_number()));
    depth = -9;
    if (real_eq(global.cheat[5], 1)) sprite_set_framed(*this, kSprPim, 0);
}

void oTing_special::alarm0() { canCollect = 1; }

void oTing_special::step() {
    // The goal: the hero, or its victory pose once the level is won.
    Instance* goal = first<oPlayer>();
    if (!goal) goal = first<oPlayerWin>();
    if (goal) {
        const double gx = goal->x, gy = goal->y - 8;
        if (flag(canCollect)) {
            const double d = point_direction(x, y, gx, gy);
            hspeed = static_cast<float>(lengthdir_x(spd, d));
            vspeed = static_cast<float>(lengthdir_y(spd, d));
            spd += 0.5;
        }
        if (flag(canCollect) && place_meeting(x, y, goal->object_index)) {
            if (real_eq(global.cheat[5], 1)) audio_play_sound(kSndPim, 1, false);
            else ting_sounds(-1);
            count_ting();
            effect(x, y, kSprCollect, -8, 1);
            ting_sparks(x, y);
            instance_destroy();
            return;
        }
    }
    hspeed = static_cast<float>(hspeed - sign(hspeed) * kDrag);
    vspeed = static_cast<float>(vspeed - sign(vspeed) * kDrag);
}

namespace {
KindRegistration<oCageMedallion> reg_medallion("oCageMedallion", [](KindBuilder<oCageMedallion>& k) {
    k.var("level", &oCageMedallion::level).var("summa", &oCageMedallion::summa);
    k.var("anim", &oCageMedallion::anim).var("endd", &oCageMedallion::endd);
});
KindRegistration<oMedallionpiece> reg_piece("oMedallionpiece", [](KindBuilder<oMedallionpiece>& k) {
    k.var("up", &oMedallionpiece::up);
});
KindRegistration<oTing_special> reg_ting("oTing_special", [](KindBuilder<oTing_special>& k) {
    k.var("canCollect", &oTing_special::canCollect).var("spd", &oTing_special::spd);
});
}  // namespace

}  // namespace kv
