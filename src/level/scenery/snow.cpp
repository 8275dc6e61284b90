/*
 * Runs the snow from zones that act once each time the hero enters. A start zone's own alarm then
 * makes flakes at intervals until the shared limit is reached, and goes on after the hero has
 * left. End and wind zones work on the flakes that exist, through their alarm or xbonus. Flakes
 * move in screen coordinates and get the camera's corner added only when drawn.
 */
#include "level/scenery/snow.h"

#include "core/view_size.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kMaxFlakes = 80, kSpawnSteps = 5;
constexpr double kAreaWidth = kWideViewWidth, kAreaHeight = kWideViewHeight;
constexpr double kWind = -2;
constexpr int kFrontLooks = 3;
constexpr double kStart = 0, kEnd = 1, kWindOn = 2, kWindOff = 3; // the zones' types
} // namespace

void oSnowStarter::alarm0() {
    // The count covers the flakes of all zones, so two running clocks still share one limit. A
    // single clock needs about 400 steps to fill it.
    if (instance_number<oSnowFlake>() >= kMaxFlakes) return; // stops until a start zone rearms it
    auto* f = instance_create_layer<oSnowFlake>(static_cast<float>(random_range(0, kAreaWidth)),
                                                static_cast<float>(random_range(0, kAreaHeight)),
                                                "Instances");
    f->xspeed = random_range(-0.9, -0.3);
    f->yspeed = random_range(1, 2);
    alarm[0] = kSpawnSteps;
}

// The flakes it makes, every look, are made with the room.
void oSnowStarter::room_start() {
    sprite_art_make(spr_snowflake);
}

void oSnowStarter::step() {
    if (!instance_exists<oPlayer>()) return;
    if (!place_meeting<oPlayer>(x, y)) {
        // Leaving the zone rearms it, so walking in again repeats its action.
        done = 0;
        return;
    }
    if (done > 0.5) return;
    done = 1;
    if (type == kStart) {
        for (oSnowFlake* f : with<oSnowFlake>())
            f->alarm[0] = -1; // a pending removal is called off
        alarm[0] = 1;
    } else if (type == kEnd) {
        // The clock runs on the start zone's alarm, not on this one's, so every zone is stopped;
        // otherwise new flakes would replace those removed. The random delays thin the snow out
        // gradually.
        for (oSnowStarter* z : with<oSnowStarter>())
            z->alarm[0] = -1;
        for (oSnowFlake* f : with<oSnowFlake>())
            f->alarm[0] = static_cast<int>(random_range(10, 180));
    } else if (type == kWindOn) {
        for (oSnowFlake* f : with<oSnowFlake>())
            f->xbonus = kWind; // only the flakes there now
    } else if (type == kWindOff) {
        for (oSnowFlake* f : with<oSnowFlake>())
            f->xbonus = 0;
    }
}

void oSnowFlake::create() {
    image_speed = 0;
    image_index = static_cast<float>(irandom(image_number()));
    // Looks 0 to 2 fall in front at depth -50, the others far behind at 102.
    depth = image_index < kFrontLooks ? -50 : 102;
}

void oSnowFlake::alarm0() {
    instance_destroy();
}

void oSnowFlake::step() {
    x += static_cast<float>(xspeed + xbonus);
    y += static_cast<float>(yspeed);
    // Both speeds point left or are 0 in xbonus, so no check is needed at the right edge. Wrapping
    // keeps the number of flakes constant: with a height of 270, a y of 271.5 becomes 1.5.
    if (x < 0) x = static_cast<float>(kAreaWidth - x);
    if (y > kAreaHeight) y -= static_cast<float>(kAreaHeight);
}

void oSnowFlake::draw() {
    draw_sprite(sprite_index, static_cast<int>(image_index), camera_get_view_x(view_camera0) + x,
                camera_get_view_y(view_camera0) + y);
}

static KindRegistration<oSnowStarter> reg_starter("oSnowStarter", [](KindBuilder<oSnowStarter>& k) {
    k.var("type", &oSnowStarter::type).var("done", &oSnowStarter::done);
});
static KindRegistration<oSnowFlake> reg_flake("oSnowFlake", [](KindBuilder<oSnowFlake>& k) {
    k.var("xspeed", &oSnowFlake::xspeed)
        .var("yspeed", &oSnowFlake::yspeed)
        .var("xbonus", &oSnowFlake::xbonus);
});

} // namespace kv
