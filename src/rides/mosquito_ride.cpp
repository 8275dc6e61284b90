#include "rides/mosquito_ride.h"

#include <algorithm>

#include "animation/animation.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "hero/hero_collision.h"
#include "hero/hero_input.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

using namespace hero_input;

constexpr double kAccel = 0.5, kBrake = 0.1, kMaxSpeed = 2.5;
constexpr double kShotDx = 53, kShotDy = 10, kShotFrame = 6;
constexpr double kListenerDy = 24;
constexpr double kFollowAhead = 64, kFollowEase = 0.1;
constexpr int kRespawnWait = 250;
constexpr const char* kFlyAnim = "anim_kavgnat_idle";
constexpr int kSndShot = snd_spark;

constexpr double kShotSpeed = 10, kShotMargin = 32, kShotAhead = 8;
constexpr int kSprShot = spr_fuel_rides_flame, kSprShotGold = spr_shot_gold,
              kSprShotHit = spr_fx_pickup;

// Its flight, its hurt and its shot, and the shot it fires, made with the room: a ride's first
// steps may fire; the gold fist's parts, once it has it. And what its death leaves: the hero's
// hurt body and the riderless mosquito.
void rider_pictures() {
    for (const char* anim :
         {kFlyAnim, "anim_kavgnat_hurt", "anim_kavgnat_shoot", "anim_player_hurt"})
        anim_make(anim, rider_sheets());
    const bool gold = real_eq(global.fistType, 1);
    sprite_art_make(gold ? kSprShotGold : kSprShot);
    if (gold) make_gold_fist_sheets();
    AnimCall dropped;
    dropped.sheet = ride_part_sheet();
    anim_make("anim_gnatrix_dropped", dropped);
}

KindRegistration<oPlayer_vimbo, oPlayer> reg_rider("oPlayer_vimbo",
                                                   [](KindBuilder<oPlayer_vimbo>& k) {
                                                       k.var("cooldown", &oPlayer_vimbo::cooldown)
                                                           .var("shoot", &oPlayer_vimbo::shoot)
                                                           .var("cam", &oPlayer_vimbo::cam);
                                                       k.pictures(rider_pictures);
                                                   });
KindRegistration<oPlayer_vimbodead> reg_dropped("oPlayer_vimbodead");
KindRegistration<oVimbo_shot, oFist> reg_shot("oVimbo_shot");

bool solid_at(double px, double py) {
    return tile_at(px, py, TileCategory::solid);
}

// The direction of one axis: the stick beyond half way wins, else the two keys (both give 0).
double axis_direction(int stick, bool minus, bool plus) {
    double a = axis(stick);
    if (real_gt(a, 0.5)) return 1;
    if (real_lt(a, -0.5)) return -1;
    return (plus ? 1 : 0) - (minus ? 1 : 0);
}

// One axis's speed: accelerated by the input, else braked by 0.1 towards 0.
double fly_speed(double speed, double dir) {
    speed = std::clamp(speed + dir * kAccel, -kMaxSpeed, kMaxSpeed);
    if (!real_eq(speed, 0) && real_eq(dir, 0)) speed -= sign(speed) * kBrake;
    return speed;
}

// The shot's cooldown for each fist bonus; other values leave it as it is.
constexpr double kCooldowns[] = {20, 15, 10, 5};

} // namespace

// ---- the rider ----

void oPlayer_vimbo::create() {
    // In his flight pose from the frame he appears in, before his first step picks his pose.
    sprite_index = spr_kavgnat_idle;
    ledge = 0;
    heli = 0;
    dirx = 1;
    platydiff = 0;
    cheatscale = 1;
    cam = instance_exists<oVimbocamera>() ? 1 : 0;
    audio_listener_orientation(0, 0, 1, 0, -1, 0);
}

void oPlayer_vimbo::read_input() {
    key_left = held(global.key_left, gp_padl);
    key_right = held(global.key_right, gp_padr);
    key_up = held(global.key_up, gp_padu);
    key_down = held(global.key_down, gp_padd);
}

void oPlayer_vimbo::step() {
    read_input();
    cheatscale = real_eq(global.cheat[kCheatHugeParts], 1) ? 2 : 1;
    if (real_gt(cooldown, 0)) cooldown -= 1;

    movx = axis_direction(gp_axislh, flag(key_left), flag(key_right));
    movy = axis_direction(gp_axislv, flag(key_up), flag(key_down));
    xspeed = fly_speed(xspeed, movx);
    yspeed = fly_speed(yspeed, movy);

    collision_horizontal_tile(*this, TileCategory::solid);
    collision_up_tile(*this, TileCategory::solid);
    if (collision_all(*this, tile_hurt)) hurtplayer();

    if (real_ge(yspeed, 0) && (solid_at(bbox_left(), bbox_bottom() + yspeed + 1) ||
                               solid_at(bbox_right(), bbox_bottom() + yspeed + 1))) {
        double row = mod(y, 16);
        if (!real_eq(row, 0)) y = static_cast<float>(y - row + 15);
        yspeed = 0;
    }

    if (fist_held() && !flag(shoot) && real_le(cooldown, 0) && sprite_index != spr_kavgnat_hurt) {
        shoot = 1;
        int bonus = static_cast<int>(global.fistBonus);
        if (real_eq(global.fistBonus, bonus) && bonus >= 0 && bonus < 4)
            cooldown = kCooldowns[bonus];
    }
    if (sprite_index == spr_kavgnat_shoot && real_eq(image_index, kShotFrame)) {
        instance_create_layer<oVimbo_shot>(static_cast<float>(x + kShotDx),
                                           static_cast<float>(y + kShotDy), "Instances");
        audio_play_sound(kSndShot, 1, false);
    }

    if (oVimbocamera* camera = first<oVimbocamera>(); camera && flag(cam)) carried_by(*camera);

    x += static_cast<float>(xspeed);
    y += static_cast<float>(yspeed);
    audio_listener_position(x, y - kListenerDy, 0);
    keep_in_view();

    if (real_le(global.healthCurrent, 0) && !flag(global.dead)) return die();

    if (real_le(inviTimer, 0)) {
        image_alpha = 1;
    } else {
        image_alpha = mod(round(current_time() / 100), 2) == 0 ? 1 : 0;
        inviTimer -= 1;
    }

    if (flag(hurt)) {
        shoot = 0;
        sprite_set_framed(*this, spr_kavgnat_hurt, 0);
    } else {
        sprite_set_framed(*this, flag(shoot) ? spr_kavgnat_shoot : spr_kavgnat_idle, 0);
    }
}

// The camera's speed moves the rider too, on each axis only where his box has room.
void oPlayer_vimbo::carried_by(const oVimbocamera& camera) {
    double px = bbox_right() + 1 + std::abs(xspeed);
    double top = bbox_top();
    if (!solid_at(px, top) && !solid_at(px, top + 16) && !solid_at(px, top + 32) &&
        !solid_at(px, bbox_bottom()))
        x += static_cast<float>(camera.xspeed);
    double c = camera.yspeed;
    double below = bbox_bottom() + c + yspeed, above = bbox_top() + c + yspeed;
    if (!solid_at(bbox_left(), below) && !solid_at(bbox_right(), below) &&
        !solid_at(bbox_left(), above) && !solid_at(bbox_right(), above))
        y += static_cast<float>(c);
}

// Holds the rider inside the view; the left edge pushing him into a wall hurts him.
void oPlayer_vimbo::keep_in_view() {
    double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    double vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    if (real_le(x, vx + 1)) {
        x = static_cast<float>(vx + 1);
        if (solid_at(x, y) || solid_at(x, y - 16) || solid_at(x, y + 16) || solid_at(x, y - 32))
            hurtplayer();
    }
    if (real_ge(x, vx + vw - 1)) x = static_cast<float>(vx + vw - 1);
    if (real_le(y, vy + 1)) y = static_cast<float>(vy + 1);
    if (real_ge(y, vy + vh - 1)) y = static_cast<float>(vy + vh - 1);
}

// The rider falls off and the mosquito flies away; the respawn always waits the full time.
void oPlayer_vimbo::die() {
    for (GameController* g : with<GameController>())
        g->alarm[1] = kRespawnWait;
    global.dead = 1;
    audio_stop_all();
    audio_play_sound(snd_player_death, 1, false);
    if (auto* body = instance_create_layer<oPlayerDeath>(x, y, "Instances")) body->dirx = 1;
    instance_create_layer<oPlayer_vimbodead>(x, y, "Instances");
    instance_destroy();
}

// Without a ride camera the rider moves the view: eased towards him, 64 px ahead of him.
void oPlayer_vimbo::end_step() {
    if (flag(cam)) return;
    double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    double hw = camera_get_view_width(view_camera0) / 2,
           hh = camera_get_view_height(view_camera0) / 2;
    double max_x = std::max(0.0, room_width() - 2 * hw),
           max_y = std::max(0.0, room_height() - 2 * hh);
    double nx = std::clamp(lerp(vx, x + kFollowAhead - hw, kFollowEase), 0.0, max_x);
    double ny = std::clamp(lerp(vy, y - hh, kFollowEase), 0.0, max_y);
    nx -= mod(nx, 0.1);
    ny -= mod(ny, 0.1);
    nx = std::clamp(nx, 0.0, max_x);
    camera_set_view_pos(view_camera0, static_cast<float>(nx), static_cast<float>(ny));
}

void oPlayer_vimbo::room_start() {
    if (!flag(global.dead) && global.savepos[0] == 0 && global.savepos[1] == 0) {
        global.savepos[0] = xstart;
        global.savepos[1] = ystart;
    }
    anim_make(kFlyAnim, rider_sheets());
}

void oPlayer_vimbo::animation_end() {
    if (sprite_index == spr_kavgnat_shoot) shoot = 0;
}

void oPlayer_vimbo::draw() {
    const char* anim = sprite_index == spr_kavgnat_idle    ? kFlyAnim
                       : sprite_index == spr_kavgnat_hurt  ? "anim_kavgnat_hurt"
                       : sprite_index == spr_kavgnat_shoot ? "anim_kavgnat_shoot"
                                                           : nullptr;
    if (anim) anim_draw(anim, *this, rider_call(*this));
    if (flag(global.debug)) {
        draw_set_colour(c_white);
        draw_set_font(0);
        if (mask_index >= 0) draw_sprite(mask_index, 0, x, y);
    }
}

// ---- the riderless mosquito ----

void oPlayer_vimbodead::create() {
    hspeed = 2;
    vspeed = -0.5;
}

void oPlayer_vimbodead::draw() {
    AnimCall call;
    call.sheet = ride_part_sheet();
    call.x = x;
    call.y = y;
    call.xscale = image_xscale;
    call.yscale = image_yscale;
    call.angle = 0;
    call.colour = c_white;
    call.alpha = image_alpha;
    anim_draw("anim_gnatrix_dropped", *this, call);
}

// ---- the shot ----

void oVimbo_shot::create() {
    hspeed = kShotSpeed;
}

// Each test runs on the state before any removal, so a used shot with a wall ahead shows the
// hit twice.
void oVimbo_shot::step() {
    if (!in_view(*this, kShotMargin)) instance_destroy();
    if (flag(used) || flag(returning)) {
        effect(x, y, kSprShotHit, -10, 1);
        instance_destroy();
    }
    int t = tilemap_get_at_pixel(global.mapid, x + kShotAhead * dir, y);
    if (t == tile_solid || t == tile_ice_solid || t == tile_bounce_solid) {
        effect(x, y, kSprShotHit, -10, 1);
        instance_destroy();
    }
}

void oVimbo_shot::outside_room() {
    instance_destroy();
}

void oVimbo_shot::draw() {
    int s = real_eq(global.fistType, 1) ? kSprShotGold : kSprShot;
    draw_sprite_ext(s, static_cast<int>(image_index), x, y, image_xscale, image_yscale, image_angle,
                    c_white, 1);
}

} // namespace kv
