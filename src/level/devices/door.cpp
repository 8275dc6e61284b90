#include "level/devices/door.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/keys.h"
#include "level/scenery/scenery_props.h"

namespace kv {

namespace {
constexpr int kSprOpen = spr_fx_poof;
constexpr int kSndOpen = snd_magic;
constexpr int kSprFrame = spr_doorframe;
constexpr int kPupil = 10, kFaces = 11, kFrameOffset = 5, kLeafOpen = 5;
constexpr double kMasterDoor = 4;
constexpr double kMouthStep = 0.2, kMouthLast = 4;
constexpr double kKeepOut = 8; // how far outside its box a hero walking in is put back
} // namespace

void oDoor::create() {
    alarm[1] = 1;
}

// One step late, so that the creation code has set the type the frame shows.
void oDoor::alarm1() {
    Instance* f = instance_create_layer<oDoorframe>(x, y, "Instances");
    f->image_index = static_cast<float>(type + kFrameOffset);
}

// The keys set it; on an open door it does nothing.
void oDoor::alarm0() {
    if (locked != 1) return;
    locked = 0;
    effect(x, y, kSprOpen, -11, 1);
    audio_play_sound(kSndOpen, 1, false);
}

void oDoor::step() {
    if (const oPlayer* h = first<oPlayer>()) {
        depth = h->x > x ? -15 : 10;
        if (locked > 0.5 && h->y < bbox_bottom() + kKeepOut && h->y > bbox_top()) {
            // A hero walking in is put back outside the box on the side it came from.
            if (h->bbox_right() > bbox_left() && h->x < x && real_gt(h->xspeed, 0)) {
                for (oPlayer* p : with<oPlayer>())
                    p->x = static_cast<float>(bbox_left() - kKeepOut);
            } else if (h->bbox_left() < bbox_right() && h->x > x && real_lt(h->xspeed, 0)) {
                for (oPlayer* p : with<oPlayer>())
                    p->x = static_cast<float>(bbox_right() + kKeepOut);
            }
        }
    }
    if (!(locked > 0.5) && doorFrame < kLeafOpen) doorFrame += 1;
    if (talking > 0.5) {
        masterFrame += kMouthStep;
        if (real_gt(masterFrame, kMouthLast)) masterFrame = 0;
    }
}

void oDoor::collide_fist(oFist& fist) {
    if (fist.used > 0.5 || !(locked > 0.5)) return;
    fist.strike();
    audio_play_sound(snd_fist_bounce, 1, false);
}

void oDoor::room_start() {
    const int t = static_cast<int>(type);
    sprite_art_make_frame(spr_door_body, t);
    sprite_art_make_frame(spr_door_body, kPupil);
    sprite_art_make(spr_door_leaf); // every frame of its opening
    if (type != kMasterDoor)
        sprite_art_make_frame(spr_door_body, kFaces + t);
    else
        sprite_art_make(spr_door_mouth); // a dialogue may make it talk
    // The frame it puts up in its first step.
    sprite_art_make_frame(kSprFrame, t + kFrameOffset);
}

void oDoor::draw() {
    if (!in_view(*this, 128)) return;
    draw_sprite(spr_door_body, static_cast<int>(type), x, y);
    if (!(locked > 0.5)) {
        draw_sprite(spr_door_leaf, static_cast<int>(doorFrame), x, y);
        return;
    }
    draw_sprite(spr_door_leaf, 0, x, y);
    if (type != kMasterDoor)
        draw_sprite(spr_door_body, kFaces + static_cast<int>(type), x, y);
    else
        draw_sprite(spr_door_mouth, talking > 0.5 ? static_cast<int>(masterFrame) : 0, x, y);
    // The pupils look 2 pixels toward the hero's head.
    double dx1 = 0, dy1 = 0;
    if (const oPlayer* h = first<oPlayer>()) {
        const double d = point_direction(x, y, h->x, h->y - 24.0);
        dx1 = lengthdir_x(2, d);
        dy1 = lengthdir_y(2, d);
    }
    draw_sprite(spr_door_body, kPupil, static_cast<float>(round(x - 8 + dx1)),
                static_cast<float>(round(y - 9 + dy1)));
    draw_sprite(spr_door_body, kPupil, static_cast<float>(round(x + 2 + dx1)),
                static_cast<float>(round(y - 5 + dy1)));
}

static KindRegistration<oDoor> reg("oDoor", [](KindBuilder<oDoor>& k) {
    k.var("type", &oDoor::type)
        .var("locked", &oDoor::locked)
        .var("doorFrame", &oDoor::doorFrame)
        .var("talking", &oDoor::talking)
        .var("masterFrame", &oDoor::masterFrame);
    k.collision<oFist>(&oDoor::collide_fist);
});

namespace {

Instance* door_of_id(int id) {
    return instance_find<oDoor>(id);
}

bool door_opens_to_key(const Instance& door, double type) {
    const auto& d = static_cast<const oDoor&>(door);
    return d.type == type && d.locked == 1;
}

const HookSetting set_find_door(find_door, door_of_id);
const HookSetting set_door_takes_key(door_takes_key, door_opens_to_key);

} // namespace

} // namespace kv
