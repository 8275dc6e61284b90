/*
 * A pan lies free until the hero touches it, then follows him, taking its tilt from his slope,
 * ground and air state and keeping up his speed in its own direction. The pan's `used` and the
 * hero's `onPan` are set together at mounting. An obstacle marker ends the ride: the hero is
 * released, a flying piece is left and the pan is destroyed.
 */
#include "items/pan.h"

#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/cue_marker.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndBreak = snd_leave;
constexpr double kMountSpeed = 2, kDriveSpeed = 1;
constexpr double kPieceTurn = -10;
constexpr float kLevel = 0, kTipForward = 1, kTipBack = 2;

} // namespace

void oPan::create() {
    image_speed = 0;
    image_index = 0;
}

// A hero already riding cannot take a second pan, and a used pan cannot be mounted again. The
// pan's direction decides the ride: with dirx -1 the hero is turned left and starts at xspeed -2,
// whichever way he came.
void oPan::on_player(oPlayer&) {
    oPlayer* hero = first<oPlayer>();
    if (flag(used) || flag(hero->onPan)) return;
    used = 1;
    for (oPlayer* p : with<oPlayer>()) {
        p->onPan = 1;
        p->dirx = dirx;
        p->xspeed = dirx * kMountSpeed;
        p->canHeli = 1;
        p->end_hover();
    }
}

void oPan::step() {
    oPlayer* hero = first<oPlayer>();
    if (!flag(used) || !hero) return;
    x = hero->x;
    y = hero->y;
    // The tilt: frame 1 on a slope when the hero faces the slope's direction, 2 when it faces
    // against it; level on the ground; in the air 2 while rising and 1 while falling.
    if (flag(hero->onSlope)) {
        // If neither pair of directions matches, for instance when either value is 0, the frame of
        // the step before stays.
        if ((hero->dirx == 1 && hero->slopdir == 1) || (hero->dirx == -1 && hero->slopdir == -1))
            image_index = kTipForward;
        else if ((hero->dirx == 1 && hero->slopdir == -1) ||
                 (hero->dirx == -1 && hero->slopdir == 1))
            image_index = kTipBack;
    } else if (flag(hero->onGround)) {
        image_index = kLevel;
    } else {
        // An yspeed of 0 in the air counts as falling.
        image_index = real_lt(hero->yspeed, 0) ? kTipBack : kTipForward;
    }
    // The drive: at least 1 a step in the riding direction; faster is left alone.
    if (dirx == 1 && hero->xspeed <= kDriveSpeed)
        for (oPlayer* p : with<oPlayer>())
            p->xspeed = kDriveSpeed;
    // Mirrored for the left: an xspeed of 0 or -0.5 becomes -1, while the -2 given at mounting
    // fails the test and stands.
    if (dirx == -1 && hero->xspeed >= -kDriveSpeed)
        for (oPlayer* p : with<oPlayer>())
            p->xspeed = -kDriveSpeed;
}

void oPan::on_obstacle(oCueMarker&) {
    oPlayer* hero = first<oPlayer>();
    if (!flag(used) || !hero) return; // a free pan ignores obstacles
    // Must be cleared before the pan goes, since a hero left with `onPan` set would be refused by
    // every other pan.
    for (oPlayer* p : with<oPlayer>())
        p->onPan = 0;
    audio_play_sound(kSndBreak, 1, false);
    // The piece carries on with the hero's speed at the moment of the break; its turn is -10 for a
    // rightward ride and 10 for a leftward one.
    if (auto* piece = instance_create_layer<oFlyPart>(hero->x, hero->y, "Instances")) {
        piece->sprite_index = spr_piece;
        piece->hspeed = static_cast<float>(hero->xspeed);
        piece->vspeed = static_cast<float>(hero->yspeed);
        piece->rotate = kPieceTurn * dirx;
    }
    instance_destroy();
}

// A ridden pan is drawn at the hero's position as it is now, not at the copy taken in the step, so
// the two stay together if he has moved since. With no hero a used pan is not drawn.
void oPan::draw() {
    if (!flag(used)) {
        draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, static_cast<float>(dirx),
                        1, 0, c_white, 1);
    } else if (oPlayer* hero = first<oPlayer>()) {
        draw_sprite_ext(sprite_index, static_cast<int>(image_index), hero->x, hero->y,
                        static_cast<float>(dirx), 1, 0, c_white, 1);
    }
}

static KindRegistration<oPan> reg("oPan", [](KindBuilder<oPan>& k) {
    k.pictures([] { sprite_art_make(spr_piece); }); // what is left of it when it breaks
    k.var("dirx", &oPan::dirx).var("used", &oPan::used);
    k.collision<oPlayer>(&oPan::on_player);
    k.collision<oCueMarker>(&oPan::on_obstacle);
});

} // namespace kv
