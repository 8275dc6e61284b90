#include "map/binoculars.h"

#include "core/globals.h"
#include "core/view_size.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"
#include "map/map_player.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSurfaceWidth = kWideViewWidth, kSurfaceHeight = kWideViewHeight;
constexpr double kHeldX = 121, kHeldY = 141; // the window's point during the villain's event
constexpr double kGlide = 0.1;
constexpr float kGrowth = 0.01f;
constexpr double kSideMargin = 115;             // the centre's nearest to the view's sides
constexpr double kTopNear = 113, kTopFar = 127; // the centre's range below the view's top

int surface_of(double id) {
    return static_cast<int>(id);
}

} // namespace

void oBinoculars::create() {
    image_xscale = 0;
    image_yscale = 0;
}

// Room-start events go by depth, so this runs before the hero has taken its stored place and
// its hold: the window starts where the hero stands in the layout and glides from there. The
// window's picture and the overlay are made with the room, not in its first step (the first
// touch of the overlay's half a megabyte cost more than its drawing).
void oBinoculars::room_start() {
    sprite_art_make(spr_binoculars_window);
    if (flag(global.gamecompleted)) visible = false;
    if (visible) make_overlay();
    if (const oMapPlayer* hero = first<oMapPlayer>()) {
        const bool held = flag(hero->chaos);
        x = held ? static_cast<float>(kHeldX) : hero->x;
        y = held ? static_cast<float>(kHeldY) : hero->y;
    }
}

// Either Alt key with Enter: the controller toggles full screen on it.
void oBinoculars::begin_step() {
    if (keyboard_check(vk_alt) && keyboard_check(vk_enter)) resized = 1;
}

void oBinoculars::step() {
    if (const oMapPlayer* hero = first<oMapPlayer>()) {
        const bool held = flag(hero->chaos);
        xx = held ? kHeldX : hero->x;
        yy = held ? kHeldY : hero->y;
    }
    x = static_cast<float>(lerp(x, xx, kGlide));
    y = static_cast<float>(lerp(y, yy, kGlide));
    if (real_lt(image_xscale, 1)) {
        image_xscale += kGrowth;
        image_yscale += kGrowth;
    }
}

void oBinoculars::make_overlay() {
    if (!surface_exists(surface_of(dark))) dark = surface_create(kSurfaceWidth, kSurfaceHeight);
}

void oBinoculars::draw_begin() {
    make_overlay();
}

void oBinoculars::draw() {
    const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const double vw = camera_get_view_width(view_camera0),
                 vh = camera_get_view_height(view_camera0);
    if (flag(resized)) {
        draw_set_colour(0);
        draw_rectangle(static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vx + vw),
                       static_cast<float>(vy + vh), false);
        resized = 0;
    }
    if (!surface_exists(surface_of(dark))) return;
    surface_set_target(surface_of(dark));
    draw_clear(c_white);
    const double wx = round(clamp(x - vx, kSideMargin, vw - kSideMargin));
    const double wy = round(clamp(y - vy, kTopNear, kTopFar));
    draw_sprite_ext(spr_binoculars_window, 0, static_cast<float>(wx), static_cast<float>(wy),
                    image_xscale, image_yscale, 0, c_white, 1);
    surface_reset_target();
    gpu_set_blendmode(bm_subtract);
    draw_surface(surface_of(dark), static_cast<float>(vx), static_cast<float>(vy));
    gpu_set_blendmode(bm_normal);
}

void oBinoculars::room_end() {
    if (surface_exists(surface_of(dark))) surface_free(surface_of(dark));
}

void oBinoculars::destroy() {
    if (surface_exists(surface_of(dark))) surface_free(surface_of(dark));
}

static KindRegistration<oBinoculars> reg("oBinoculars", [](KindBuilder<oBinoculars>& k) {
    k.var("xx", &oBinoculars::xx)
        .var("yy", &oBinoculars::yy)
        .var("dark", &oBinoculars::dark)
        .var("resized", &oBinoculars::resized);
});

} // namespace kv
