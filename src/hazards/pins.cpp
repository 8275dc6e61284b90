// The pins, fixed in the scenery: each shows a looping 39-frame animation from a random frame and
// hurts the hero who touches it. The pin platform is a platform piece with a pin under it; only
// the strip under the piece hurts.
#include "hazards/pins.h"
#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kFrames = 39;
constexpr double kDualDrop = 3; // the dual pin's upward pin lies this far below its platform piece

void draw_pin(Pin& self, const char* anim, double xscale, double dy = 0) {
    anim_draw_at(anim, self, spr_pin_parts, self.x, self.y + dy, xscale);
}
} // namespace

void Pin::create() {
    frame = irandom_range(0, kFrames - 1);
}

void Pin::step() {
    increase_frame(*this, kFrames);
    hurt_on_contact(*this);
}

void oPinRight::draw() {
    draw_pin(*this, "anim_pin_left", -1);
}
void oPinLeft::draw() {
    draw_pin(*this, "anim_pin_left", 1);
}
void oPinDown::draw() {
    draw_pin(*this, "anim_pin_down", 1);
}
void oPinUp::draw() {
    draw_pin(*this, "anim_pin_up", 1);
}
void oPinDual::draw() {
    draw_pin(*this, "anim_pin_platform", 1);
    draw_pin(*this, "anim_pin_up", 1, kDualDrop);
}

void oPinPlatform::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

HurtRect oPinPlatform::pin_zone() const {
    return {x - 1, y + 8, x + 1, y + 40};
}

void oPinPlatform::step() {
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(pin_zone(), this)) hurtplayer();
}

void oPinPlatform::draw() {
    draw_sprite(spr_pin_piece, 0, x, y);
    draw_sprite(sprite_index, -1, x, y + 4);
}

// A pin's animation plays through every frame of its sheet.
static void pin_pictures() {
    sprite_art_make(spr_pin_parts);
}
template <class T> static void pin_vars(KindBuilder<T>& k) {
    k.template var<double>("frame", &T::frame);
    k.pictures(pin_pictures);
}
static KindRegistration<oPinRight> reg_right("oPinRight", pin_vars<oPinRight>);
static KindRegistration<oPinLeft> reg_left("oPinLeft", pin_vars<oPinLeft>);
static KindRegistration<oPinDown> reg_down("oPinDown", pin_vars<oPinDown>);
static KindRegistration<oPinUp> reg_up("oPinUp", pin_vars<oPinUp>);
static KindRegistration<oPinDual> reg_dual("oPinDual", pin_vars<oPinDual>);
static KindRegistration<oPinPlatform, oBlockHalf>
    reg_platform("oPinPlatform", [](KindBuilder<oPinPlatform>& k) {
        k.pictures([] { sprite_art_make(spr_pin_piece); }); // its piece, over the pin
    });

} // namespace kv
