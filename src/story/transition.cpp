#include "story/transition.h"

#include "core/controller.h"
#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/sound.h"
#include "core/view_size.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"

namespace kv {

namespace {

// covers the view in both aspect ratios
constexpr int kMaskWidth = kWideViewWidth, kMaskHeight = kWideViewHeight;
constexpr int c_black = 0;

constexpr double kOpenRadius = 500;
constexpr double kOpenRate = 0.02;
constexpr int kOpenLife = 52; // steps until the opening iris is gone
constexpr int kOpenDelay = 4; // steps of black before the hole grows

constexpr double kCloseTarget = -10;
constexpr double kCloseRate = 0.075;
constexpr double kHeroRise = 32; // the hole closes this far above the hero's origin
constexpr double kMapHeroRise = 16;
// the victory pose that keeps the hole on the view

constexpr int kBannerWait = 600; // steps of black with the world banner
constexpr int kBannerDelay = 30;
constexpr int kBannerHold = 300;
constexpr double kBannerFade = 0.01;
constexpr int kJingleSlot = 2;
constexpr double kLastBonusWorld = 10; // its node shows no banner
constexpr double kFinalWorld = 9;

void keep_surface(int& dark) {
    if (!surface_exists(dark)) {
        surface_free(dark);
        dark = surface_create(kMaskWidth, kMaskHeight);
    }
}

void free_surface(int dark) {
    if (surface_exists(dark)) surface_free(dark);
}

// The black mask with a round hole at (hx, hy) of the view, `radius` wide. Subtracting white
// turns the room black; subtracting the black disc leaves it as it is.
void draw_mask(int dark, double hx, double hy, double radius) {
    const float cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    if (surface_exists(dark)) {
        surface_set_target(dark);
        draw_clear(c_white);
        if (radius > 0)
            draw_circle_color(static_cast<float>(hx), static_cast<float>(hy),
                              static_cast<float>(radius), c_black, c_black, false);
        surface_reset_target();
    }
    if (surface_exists(dark)) {
        gpu_set_blendmode(bm_subtract);
        draw_surface(dark, cx, cy);
        gpu_set_blendmode(bm_normal);
    }
}

} // namespace

void make_ahead_for_room(int room) {
    if (room == rooms::Map) paint_map_land_ahead();
    make_room_pictures_before_entry(room);
}

oTransitionIn* transition_in(int room) {
    // The next room's pictures are made while the iris closes (the map's land among them), unless
    // they are being made already, so that its entry finds them made.
    make_ahead_for_room(room);
    auto* iris = instance_create_layer<oTransitionIn>(0, 0, "Instances");
    if (iris) iris->destination = room;
    return iris;
}

// ---- the opening iris ----

void oTransitionOut::create() {
    dark = surface_create(kMaskWidth, kMaskHeight);
    alarm[0] = kOpenLife;
    alarm[1] = kOpenDelay;
}

void oTransitionOut::alarm0() {
    instance_destroy();
}
void oTransitionOut::alarm1() {
    grow = 1;
}

void oTransitionOut::end_step() {
    if (grow > 0.5) radius = lerp(radius, kOpenRadius, kOpenRate);
}

void oTransitionOut::destroy() {
    free_surface(dark);
}
// A room change before the iris is done removes it without its destroy event.
void oTransitionOut::room_end() {
    free_surface(dark);
}
void oTransitionOut::draw_begin() {
    keep_surface(dark);
}

void oTransitionOut::draw() {
    draw_mask(dark, camera_get_view_width(view_camera0) / 2,
              camera_get_view_height(view_camera0) / 2, radius);
}

// ---- the closing iris ----

void oTransitionIn::create() {
    dark = surface_create(kMaskWidth, kMaskHeight);
    radius = kOpenRadius;
    alarm[3] = 1;

    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    posx = cx + camera_get_view_width(view_camera0) / 2;
    posy = cy + camera_get_view_height(view_camera0) / 2;
    if (oPlayer* hero = first<oPlayer>()) {
        // The hero riding the mosquito and an invisible hero leave the hole on the view.
        if (hero->visible && hero->object_index != kind_of<oPlayer_vimbo>()) {
            posx = hero->x;
            posy = hero->y - kHeroRise;
        }
    } else if (Instance* win = kv::world().first(kinds::oPlayerWin)) {
        if (win->sprite_index != spr_kavgnat_win) {
            posx = win->x;
            posy = win->y - kHeroRise;
        }
    } else if (Instance* map_hero = kv::world().first(kinds::oMapPlayer)) {
        posx = map_hero->x;
        posy = map_hero->y - kMapHeroRise;
    }
}

bool oTransitionIn::banner_due() const {
    return real_ge(world, 0) && !real_eq(world, global.previousworld) &&
           !real_eq(world, kLastBonusWorld);
}

void oTransitionIn::alarm3() {
    if (!banner_due()) return;
    for (GameController* game : with<GameController>()) {
        game->music[kJingleSlot] = mus_world_banner;
        audio_play_sound(mus_world_banner, 1, false);
    }
}

void oTransitionIn::step() {
    if (real_ge(world, 0) && real_le(radius, 0) && key_menu_accept()) alarm[0] = 1;
}

void oTransitionIn::end_step() {
    if (done > 0.5) return;
    if (radius < 0) {
        done = 1;
        radius = 0;
        if (banner_due()) {
            global.previousworld = world;
            alarm[0] = kBannerWait;
            alarm[1] = kBannerDelay;
        } else {
            alarm[0] = 1;
        }
    } else {
        radius = lerp(radius, kCloseTarget, kCloseRate);
    }
}

void oTransitionIn::alarm1() {
    if (real_lt(opa, 1)) {
        opa += kBannerFade;
        alarm[1] = 1;
    } else {
        alarm[2] = kBannerHold;
    }
}

void oTransitionIn::alarm2() {
    if (real_gt(opa, 0)) {
        opa -= kBannerFade;
        alarm[2] = 1;
    }
}

void oTransitionIn::alarm0() {
    stop_all_music();
    draw_texture_flush();
    room_goto(static_cast<int>(destination));
}

void oTransitionIn::destroy() {
    free_surface(dark);
}
void oTransitionIn::room_end() {
    free_surface(dark);
}
void oTransitionIn::draw_begin() {
    keep_surface(dark);
}

void oTransitionIn::draw() {
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const double cw = camera_get_view_width(view_camera0),
                 ch = camera_get_view_height(view_camera0);
    draw_mask(dark, posx - cx, posy - cy, radius);

    const bool world_banner =
        (real_ge(world, 1) && real_le(world, 7)) || real_eq(world, kFinalWorld);
    if (!world_banner) return;
    int sub = static_cast<int>(round(world)) - 1;
    if (real_eq(world, kFinalWorld)) sub = real_eq(global.chaosevent, 0) ? 2 : 7;
    draw_sprite_ext(spr_world_banner, sub, static_cast<float>(cx + cw / 2),
                    static_cast<float>(cy + ch / 2), 1, 1, 0, c_white, static_cast<float>(opa));
}

static KindRegistration<oTransitionOut> reg_out("oTransitionOut",
                                                [](KindBuilder<oTransitionOut>& k) {
                                                    k.var("posx", &oTransitionOut::posx);
                                                    k.var("posy", &oTransitionOut::posy);
                                                });
static KindRegistration<oTransitionIn> reg_in("oTransitionIn", [](KindBuilder<oTransitionIn>& k) {
    k.var("destination", &oTransitionIn::destination, SettingName::room);
    k.var("world", &oTransitionIn::world);
});

constinit Hook<void()> paint_map_land_ahead{"paint_map_land_ahead"};
constinit Hook<void(int)> make_room_pictures_before_entry{"make_room_pictures_before_entry"};

} // namespace kv
