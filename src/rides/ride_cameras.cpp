/*
 * Drives the view from invisible points that travel through the room, for the ride and for walking
 * stretches. A camera's step() moves its point, and its end_step() eases the view after it, so the
 * view follows the position already reached in that step. Markers, starters and movers change the
 * speeds on touch and then remove themselves. The photographer stores the ride camera's position
 * in global.savepos as it passes.
 */
#include "rides/ride_cameras.h"

#include <algorithm>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kEase = 0.1;                    // the view closes a tenth of the way a step
constexpr double kHalfW = 160, kHalfH = 120;     // the first view's corner, from the point
constexpr double kScrollW = 320, kScrollH = 240; // the scrolling camera's clamp, any view size
constexpr double kHeroAhead = 320;               // the hero is held this far right of the view
constexpr double kPhotoReach = 128;              // the photographer fires within this, left
constexpr double kMadeCameraDx = 64, kMadeCameraBonus = 2;
constexpr int kSndClick = snd_flash;
constexpr double kClickFrame = 10, kDemise = 2;
constexpr double kDrawMargin = 128;

// The top of a view clamp: [0, room - view], or 0 with one log line when the room is smaller.
double clamp_top(double room, double view, const char* kind, bool& warned) {
    // A room of 480 and a view of 320 give 160. `warned` belongs to the caller and serves both its
    // axes, so a room too small both ways is logged once, not every step.
    if (room >= view) return room - view;
    if (!warned) {
        show_debug_message(std::string(kind) + ": the room (" + real_text(room) +
                           ") is smaller than the view (" + real_text(view) +
                           "); the view stays at 0");
        warned = true;
    }
    return 0;
}

// One axis of the cameras' view: eased a tenth of the way to `target`, clamped to [0, top]
// and lowered onto the views' grain.
double ease_axis(double from, double target, double top) {
    // From 100 towards 200 the view goes to 110, then 119, with slower steps as it closes in. The
    // clamp comes after the easing, so a target outside the room still brings the view right up to
    // the edge.
    return view_grain(clamp(lerp(from, target, kEase), 0, top));
}

} // namespace

// ---- the ride camera ----

void oVimbocamera::create() {
    // Puts the view in place at once; without this it would ease in from wherever it stood before.
    camera_set_view_pos(view_camera0, static_cast<float>(x - kHalfW),
                        static_cast<float>(y - kHalfH));
}

void oVimbocamera::step() {
    x += xspeed;
    y += yspeed;
    // Checked after the move, so the point may pass the sign by part of a step before it stops.
    // Without a sign it keeps going.
    if (const Instance* sign = world().first(kinds::oSignExit); sign && real_ge(x, sign->x)) {
        xspeed = 0;
        yspeed = 0;
    }
}

void oVimbocamera::end_step() {
    const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const double w = camera_get_view_width(view_camera0), h = camera_get_view_height(view_camera0);
    const double nx = ease_axis(vx, x - w / 2, clamp_top(room_width(), w, "oVimbocamera", warned_));
    const double ny =
        ease_axis(vy, y - h / 2, clamp_top(room_height(), h, "oVimbocamera", warned_));
    camera_set_view_pos(view_camera0, static_cast<float>(nx), static_cast<float>(ny));
}

// The marker works once: it hands over its speeds and goes, so it can't set them again while the
// camera is still over it.
void oVimbocamera_speed::on_camera(oVimbocamera& camera) {
    camera.xspeed = xspeed;
    camera.yspeed = yspeed;
    instance_destroy();
}

// ---- the ride's photographer ----

void oVimbosavepoint::create() {
    sprite_index = spr_photo_idle;
    if (real_eq(global.gamemode, kDemise)) visible = false;
}

void oVimbosavepoint::step() {
    const oVimbocamera* camera = first<oVimbocamera>();
    // The camera must be strictly within the 128 pixels left of the photographer: for x = 1000,
    // between 872 and 1000. `done` keeps a camera that lingers there from restarting the flash and
    // overwriting the saved position.
    if (camera && instance_exists(kinds::oPlayer_vimbo) && !real_eq(global.gamemode, kDemise) &&
        real_gt(camera->x, x - kPhotoReach) && real_lt(camera->x, x) && !(done > 0.5)) {
        done = 1;
        sprite_set_framed(*this, spr_ride_cameras_flash, 0);
        global.savepos[0] = camera->x;
        global.savepos[1] = camera->y;
    }
    if (sprite_index == spr_ride_cameras_flash && real_eq(image_index, kClickFrame))
        audio_play_sound(kSndClick, 1, false);
    photoframe = image_index;
}

void oVimbosavepoint::animation_end() {
    // Without the return to the idle sprite the flash would loop and click again on each round.
    if (sprite_index == spr_ride_cameras_flash) sprite_index = spr_photo_idle;
}

void oVimbosavepoint::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    anim_draw_at(sprite_index == spr_ride_cameras_flash ? "anim_photo_flash" : "anim_photo_idle",
                 *this, spr_photo_parts, x, y, image_xscale);
}

// ---- the scrolling camera of walking stretches ----

void oMovingcamera::room_start() {
    camera_set_view_pos(view_camera0, static_cast<float>(x - kHalfW),
                        static_cast<float>(y - kHalfH));
}

void oMovingcamera::step() {
    // Read before end_step() moves the view, so the hero is held against the view as the last step
    // left it. A photo halts the point only; the limits on the hero below still apply.
    const double vx = camera_get_view_x(view_camera0);
    if (!photo_being_taken()) {
        x += xspeed;
        y += yspeed;
    }
    oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    // Only a camera with a bonus hurts a hero left behind its left edge, and not while inviTimer
    // runs. The right edge holds the hero for every scrolling camera.
    if (bonus > 0 && real_lt(hero->x, vx) && real_eq(hero->inviTimer, 0)) hurtplayer();
    if (real_gt(hero->x, vx + kHeroAhead)) hero->x = static_cast<float>(vx + kHeroAhead);
}

void oMovingcamera::end_step() {
    // After a victory the view stands still, although step() goes on moving the point.
    if (global.victory > 0.5) return;
    const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const double w = camera_get_view_width(view_camera0), h = camera_get_view_height(view_camera0);
    const double nx =
        ease_axis(vx, x - w / 2, clamp_top(room_width(), kScrollW, "oMovingcamera", warned_));
    const double ny =
        ease_axis(vy, y - h / 2, clamp_top(room_height(), kScrollH, "oMovingcamera", warned_));
    camera_set_view_pos(view_camera0, static_cast<float>(nx), static_cast<float>(ny));
}

// Only off the right edge: a camera leaving by another side goes on.
void oMovingcamera::outside_room() {
    if (real_gt(x, room_width())) {
        xspeed = 0;
        yspeed = 0;
    }
}

void oCamerastarter::on_player(oPlayer&) {
    // Speeds go to every scrolling camera that exists, and the liquids get the same ones, so view
    // and liquid start together.
    for (oMovingcamera* c : with<oMovingcamera>()) {
        c->xspeed = xspeed;
        c->yspeed = yspeed;
    }
    set_liquid_speeds(xspeed, yspeed);
    // The new camera comes after the hand-over: it holds still until a mover gives it a speed.
    if (real_eq(type, 1)) {
        auto* made = instance_create_layer<oMovingcamera>(static_cast<float>(x + kMadeCameraDx),
                                                          static_cast<float>(y), "Instances");
        // Above 0, so this camera hurts a hero that falls behind its view.
        made->bonus = kMadeCameraBonus;
        cam = made->id;
    }
    instance_destroy();
}

void oCameramover::on_camera(oMovingcamera& camera) {
    // One camera's touch changes the speed of all scrolling cameras, but `destroys` removes only
    // the one that touched.
    for (oMovingcamera* c : with<oMovingcamera>()) {
        c->xspeed = xspeed;
        c->yspeed = yspeed;
    }
    if (real_eq(destroys, 1)) camera.instance_destroy();
    instance_destroy();
}

namespace {
KindRegistration<oVimbocamera> reg_ride_camera("oVimbocamera", [](KindBuilder<oVimbocamera>& k) {
    k.var("xspeed", &oVimbocamera::xspeed).var("yspeed", &oVimbocamera::yspeed);
});
KindRegistration<oVimbocamera_speed>
    reg_marker("oVimbocamera_speed", [](KindBuilder<oVimbocamera_speed>& k) {
        k.var("xspeed", &oVimbocamera_speed::xspeed).var("yspeed", &oVimbocamera_speed::yspeed);
        k.collision<oVimbocamera>(&oVimbocamera_speed::on_camera);
    });
// The photographer's sheet, which its waiting and its flash are drawn from (in Demise it is
// hidden).
void photographer_pictures() {
    if (!real_eq(global.gamemode, kDemise)) sprite_art_make(spr_photo_parts);
}
KindRegistration<oVimbosavepoint> reg_photo("oVimbosavepoint", [](KindBuilder<oVimbosavepoint>& k) {
    k.var("done", &oVimbosavepoint::done).var("photoframe", &oVimbosavepoint::photoframe);
    k.pictures(photographer_pictures);
});
KindRegistration<oMovingcamera> reg_camera("oMovingcamera", [](KindBuilder<oMovingcamera>& k) {
    k.var("xspeed", &oMovingcamera::xspeed)
        .var("yspeed", &oMovingcamera::yspeed)
        .var("bonus", &oMovingcamera::bonus);
});
KindRegistration<oCamerastarter> reg_starter("oCamerastarter", [](KindBuilder<oCamerastarter>& k) {
    k.var("type", &oCamerastarter::type)
        .var("xspeed", &oCamerastarter::xspeed)
        .var("yspeed", &oCamerastarter::yspeed)
        .var("cam", &oCamerastarter::cam);
    k.collision<oPlayer>(&oCamerastarter::on_player);
});
KindRegistration<oCameramover> reg_mover("oCameramover", [](KindBuilder<oCameramover>& k) {
    // The field `destroys` is bound under the name "destroy", so settings must use that name.
    k.var("xspeed", &oCameramover::xspeed)
        .var("yspeed", &oCameramover::yspeed)
        .var("destroy", &oCameramover::destroys);
    k.collision<oMovingcamera>(&oCameramover::on_camera);
});
} // namespace

// oMovingcamera::step() asks the first hook each step, and oCamerastarter calls the second once,
// with the x speed before the y speed. constinit has them ready before any start-up code that runs
// in an unfixed order, such as the registrations.
constinit Hook<bool()> photo_being_taken{"photo_being_taken"};
constinit Hook<void(double, double)> set_liquid_speeds{"set_liquid_speeds"};

} // namespace kv
