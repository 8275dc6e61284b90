#include "bosses/boss_stats.h"

#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kSlotSprite = spr_boss_stats_slot; // subimage 0 an empty slot, 1 a filled unit
constexpr int kBarEndSprite = spr_boss_stats_bar_end;
constexpr int kFaceSprite = spr_boss_stats_face;
constexpr int kHardFaceSprite = spr_boss_stats_hard_face;
constexpr double kSlotSpacing = 6;
constexpr double kSlideExtra = 22; // the slide covers the fixed slot under the face as well
constexpr double kBarRise = 22;    // the bar's top above the view's bottom edge
constexpr double kFaceRise = 32;
constexpr double kFaceInset = 21; // the face and its slot, left of the view's right edge

// What settings may give: a slot a point, no more of them than the widest view holds, and the
// face from a sprite.
constexpr SettingRange kPoints{0, 80};
constexpr SettingRange kSprite{-1, kSpriteNumberLimit - 1};

double slide_end(const oBossStats& b) {
    return -kSlideExtra - kSlotSpacing * b.hpmax;
}
} // namespace

namespace {
int face_sprite() {
    return harder_fight() ? kHardFaceSprite : kFaceSprite;
}
} // namespace

void make_boss_bar_pictures() {
    for (const int spr : {kSlotSprite, kBarEndSprite, face_sprite()})
        sprite_art_make(spr);
}

void oBossStats::create() {
    alarm[0] = 1;
    faceSprite = face_sprite();
    // Its pictures are made with the room it starts in, not in the first step that draws it.
    make_boss_bar_pictures();
}

void oBossStats::alarm0() {
    if (real_gt(baroffset, slide_end(*this))) {
        baroffset -= 1;
        alarm[0] = 1;
    }
}

void oBossStats::step() {
    if (!real_le(hp, 0) || !instance_exists<oPlayer>() || flag(nofreeze)) return;
    oPlayer* p = first<oPlayer>();
    if (!flag(p->freeze)) {
        p->freeze = 1;
        p->xspeed = 0;
    }
}

void oBossStats::destroy() {
    if (!instance_exists<oPlayer>()) return;
    oPlayer* p = first<oPlayer>();
    if (flag(p->freeze)) p->freeze = 0;
}

void oBossStats::draw() {
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const double right = cx + camera_get_view_width(view_camera0);
    const double bar_y = cy + camera_get_view_height(view_camera0) - kBarRise;
    const double face_y = cy + camera_get_view_height(view_camera0) - kFaceRise;
    auto put = [](int spr, int sub, double x, double y) {
        draw_sprite(spr, sub, static_cast<float>(x), static_cast<float>(y));
    };
    draw_set_colour(c_white);
    for (int i = 0; real_lt(i, hpmax); ++i)
        put(kSlotSprite, 0, right + baroffset + kSlotSpacing * i + 1, bar_y);
    put(kBarEndSprite, 0, right + baroffset - 1, bar_y);
    // Filled units take the slots from the right end, so that health drains from the left.
    for (int i = 0; real_lt(i, hp); ++i)
        put(kSlotSprite, 1,
            right - 28 - kSlotSpacing * i + baroffset + kSlideExtra + kSlotSpacing * hpmax + 1,
            bar_y);
    put(kSlotSprite, 0, right - kFaceInset, bar_y);
    put(static_cast<int>(faceSprite), static_cast<int>(face), right - kFaceInset, face_y);
}

static KindRegistration<oBossStats> reg("oBossStats", [](KindBuilder<oBossStats>& k) {
    k.var("hp", &oBossStats::hp, kPoints);
    k.var("hpmax", &oBossStats::hpmax, kPoints);
    k.var("face", &oBossStats::face);
    k.var("nofreeze", &oBossStats::nofreeze);
    k.var("baroffset", &oBossStats::baroffset);
    k.var("faceSprite", &oBossStats::faceSprite, SettingName::sprite, kSprite);
});

} // namespace kv
