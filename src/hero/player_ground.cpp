// The middle stretch of the hero's step: ground contact and landing with its sounds and dust,
// teetering at tile edges, the running flag and its sound, ducking and standing up with the
// collision masks, dropping from a ledge, and grabbing and leaving vines.
#include <string>
#include <unordered_map>

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/hero_input.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {

using namespace hero_input;

constexpr int kSndLand = snd_land, kSndLandPan = snd_land_pan, kSndRun = snd_run,
              kSndVine = snd_vine, kSndDuck = snd_duck, kSndWoah = snd_woah,
              kSndVoidPlat = snd_void_plat;
constexpr int kMaskStand = mask_player;
constexpr double kDustFall = 55; // steps of falling that raise dust on landing
constexpr double kEdgeJumpSteps = 10;
constexpr double kWoahAt = 20;
constexpr int kVineRegrab = 20, kLedgeRegrab = 10;
constexpr int kRoomToys4_3 = rooms::Toys4_3; // stepping between its platforms makes no sound

// The landing sound of each platform kind; kinds not listed sound 0. -1 is none.
const std::unordered_map<int, int>& platform_sounds() {
    static const std::unordered_map<int, int> sounds = {
        {kinds::oMovingCloud, snd_land_pan},
        {kinds::oCloudPath, snd_land_pan},
        {kinds::oCloudBounce, snd_land_pan},
        {kinds::oCloudDisappear, snd_land_pan},
        {kinds::oFallLily, snd_land_lily},
        {kinds::oMovingLily, snd_land_lily},
        {kinds::oFlowerPlatform2, snd_land_lily},
        {kinds::oPlantedLily, snd_land_lily},
        {kinds::oBlockbouncy, -1},
        {kinds::oBlockbouncyHalf, -1},
        {kinds::oEraser, -1},
        {kinds::oPenbouncy, -1},
        {kinds::oCymbalPlat, snd_land_cymbal},
        {kinds::oCymbalPlat2, snd_land_cymbal},
        {kinds::oCymbalTrap, snd_land_cymbal},
        {kinds::oBongo_left, snd_land_bongo_left},
        {kinds::oMonk_plat, snd_land_bongo_left},
        {kinds::oBongo_middle, snd_land_bongo_middle},
        {kinds::oBongo_right, snd_land_bongo_right},
        {kinds::oVoidPlat, kSndVoidPlat},
    };
    return sounds;
}

// Plays the landing sound that belongs to the kind of the platform instance `inst` (0: none
// found, the ordinary sound).
void landing_sounds(int inst) {
    constexpr int kPriority = 10;
    Instance* p = inst != 0 ? instance_find(inst) : nullptr;
    if (p && p->object_index == kinds::oPaintplatform) {
        // Painted platforms laid side by side sound once, not once each.
        if (!audio_is_playing(kSndVoidPlat)) audio_play_sound(kSndVoidPlat, kPriority, false);
        return;
    }
    auto it = platform_sounds().find(p ? p->object_index : -1);
    int snd = it != platform_sounds().end() ? it->second : kSndLand;
    if (snd >= 0) audio_play_sound(snd, kPriority, false);
}

} // namespace

void oPlayer::step_ground() {
    ground_contact();
    teeter();
    running_flag();
    running_sound();
    duck_down();
    stand_up();
    drop_from_ledge();
    vines();
}

void oPlayer::ground_contact() {
    double d = flag(onSlope) ? abs(xspeed) + 1 : 0;
    bool tile_contact = onground_tile(*this, d, TileCategory::onground);
    bool block_contact = onground_instance(*this, d, kind_of<oBlockHalf>()) ||
                         onground_instance(*this, d, kind_of<oBlock>());
    bool contact = (tile_contact || block_contact || flag(onSlope)) && real_ge(yspeed, 0) &&
                   !flag(ring) && !flag(ledge) && !flag(onVine);

    if (!contact) {
        in_the_air();
    } else if (!flag(onGround)) {
        land(tile_contact, block_contact);
    } else if (room() != kRoomToys4_3 && block_contact) {
        // Standing: stepping onto another platform sounds once per new platform.
        Instance* p = collision_line(x, y - 1, x, y + 8, kind_of<oBlockHalf>(), this);
        int pid = p ? p->id : 0;
        if (pid != 0 && pid != previousPlat && p->object_index != kinds::oPlum) {
            previousPlat = pid;
            landing_sounds(pid);
        }
    }
}

void oPlayer::land(bool tile_contact, bool block_contact) {
    if (tile_contact || flag(onSlope)) {
        audio_play_sound(flag(onPan) ? kSndLandPan : kSndLand, 10, false);
    } else if (block_contact) {
        int p = onground_get(*this);
        previousPlat = p;
        landing_sounds(p);
    }
    hurt = 0;
    fistThrown = 0;
    onGround = 1;
    edgeJumpTimer = kEdgeJumpSteps;
    justringed = 0;
    if (airTime >= kDustFall) effect(x, y, spr_fx_player_ground_dust, -9, 1);
    airTime = 0;
    if (flag(global.superheli) && flag(heli)) {
        end_hover();
        sprite_set_framed(*this, spr_player_heli_stop, 0);
    }
}

void oPlayer::in_the_air() {
    plant = 0;
    onGround = 0;
    currentPlat = -1;
    if (edgeJumpTimer > 0) edgeJumpTimer -= 1;
}

// Blocks never make the hero teeter, only the edges of the ground tiles.
void oPlayer::teeter() {
    if (flag(onGround)) {
        auto ground = [](double px, double py) { return tile_at(px, py, TileCategory::onground); };
        auto empty = [](double px, double py) { return tile_at(px, py, TileCategory::open); };
        if (ground(bbox_left(), y + 8) && empty(x, y + 8) && empty(bbox_left() - 16, y - 16) &&
            empty(x, y) && xspeed == 0) {
            edgeAnimation = 1;
        } else if (ground(bbox_right(), y + 8) && empty(x, y + 8) &&
                   empty(bbox_right() + 16, y - 16) && empty(x, y) && xspeed == 0) {
            edgeAnimation = -1;
        } else {
            edgeAnimation = 0;
            edgeWoahTimer = 0;
        }
        if (sprite_index == spr_player_edge_left || sprite_index == spr_player_edge_right) {
            // Counts to 21 and stops, so the woah sounds once per stay at an edge.
            if (edgeWoahTimer <= kWoahAt) edgeWoahTimer += 1;
            if (edgeWoahTimer == kWoahAt) audio_play_sound(kSndWoah, 1, false);
        }
    } else {
        if (audio_is_playing(kSndWoah)) audio_stop_sound(kSndWoah);
        edgeAnimation = 0;
        edgeWoahTimer = 0;
    }
}

// In the air the running flag keeps its value.
void oPlayer::running_flag() {
    if ((run_held() && !flag(duck) && xspeed != 0 && movx != 0 && !flag(ring) && !flag(freeze)) ||
        global.curse == 1) {
        if (flag(onGround)) running = 1;
    } else if (flag(onGround)) {
        if (global.style_run == 0 || (global.style_run == 1 && movx == 0)) running = 0;
    }
}

void oPlayer::running_sound() {
    if (flag(running) && flag(onGround) && movx != 0) {
        if (!audio_is_playing(kSndRun)) audio_play_sound(kSndRun, 1, true);
    } else if (audio_is_playing(kSndRun)) {
        audio_stop_sound(kSndRun);
    }
}

void oPlayer::duck_down() {
    bool down_input =
        flag(key_down) || stick_down() || flag(key_left_crouch) || flag(key_right_crouch);
    if (down_input && flag(onGround) && !flag(onVine) && !flag(loadingFist) && !flag(ledge) &&
        !flag(freeze) && !flag(plant) && global.curse != 1) {
        running = 0;
        if (!flag(duck)) {
            audio_play_sound(kSndDuck, 1, false);
            duck = 1;
            sprite_set_framed(*this, spr_player_duck_start, 0);
        }
        if (!flag(ring)) mask_index = mask_player_small;
        fistThrown = 0;
    }
}

// Where the head has room (a small hero always has), and the mask.
void oPlayer::stand_up() {
    auto head_room = [this] {
        return !tile_at(bbox_left(), bbox_top() - 32, TileCategory::solid) &&
               !tile_at(bbox_right(), bbox_top() - 32, TileCategory::solid) &&
               !tile_at(bbox_left(), bbox_top() - 16, TileCategory::solid) &&
               !tile_at(bbox_right(), bbox_top() - 16, TileCategory::solid);
    };
    bool no_down = !flag(key_down) && axis(gp_axislv) < kStickThreshold && !flag(key_left_crouch) &&
                   !flag(key_right_crouch);
    if ((no_down && (head_room() || tiny == 2)) || !flag(onGround)) {
        if (flag(duck)) {
            duck = 0;
            sprite_set_framed(*this, spr_player_duck_stop, 0);
        }
        if (!flag(ring)) mask_index = tiny == 1 ? kMaskStand : mask_player_small;
    }
}

void oPlayer::drop_from_ledge() {
    if ((flag(key_down) || stick_down()) && flag(ledge) && !flag(loadingFist)) {
        ledge = 0;
        alarm[4] = kLedgeRegrab;
    }
}

// Touching a vine grabs it, no key needed.
void oPlayer::vines() {
    if (!instance_exists(kinds::oBlockVine)) return;
    Instance* v = instance_place(x, y, kinds::oBlockVine);
    if (v && !flag(onVine) && flag(canVine) && !flag(ring)) {
        onVine = 1;
        audio_play_sound(kSndVine, 10, false);
        running = 0;
        hurt = 0;
        canVine = 0;
        onIce = 0;
        canHeli = 0;
        end_hover();
        airTime = 0;
        edgeJumpTimer = 0;
        fallJumpTimer = 0;
        xspeed = 0;
        yspeed = 0;
        x = v->x + 8;
    }
    if (flag(onVine) && !place_meeting(x, y, kinds::oBlockVine)) {
        onVine = 0;
        alarm[0] = kVineRegrab;
    }
}

} // namespace kv
