// oVoidPlat and oJailPlat: moving platforms that play a stood-on animation under the hero, hold
// its last frame, and run it back once the hero has left.
#include "platforms/pressed_platforms.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kVoidIdle = spr_void_idle, kVoidPressed = spr_void_pressed;
constexpr int kJailIdle = spr_jail_idle, kJailPressed = spr_jail_pressed;
} // namespace

// Each turns to its stood-on animation under the hero.
static KindRegistration<oVoidPlat, oMovingParent>
    reg_void("oVoidPlat",
             [](KindBuilder<oVoidPlat>& k) { k.pictures([] { sprite_art_make(kVoidPressed); }); });
static KindRegistration<oJailPlat, oMovingParent>
    reg_jail("oJailPlat", [](KindBuilder<oJailPlat>& k) {
        k.var<std::vector<double>>("ydiff", &oJailPlat::ydiff);
        k.pictures([] { sprite_art_make(kJailPressed); });
    });

void oVoidPlat::create() {
    oMovingParent::create();
    respawn = 1;
    // step and animation_end work only through idle_ and pressed_, which stay at -1 until a create
    // sets them.
    idle_ = kVoidIdle;
    pressed_ = kVoidPressed;
}

void oJailPlat::create() {
    oMovingParent::create();
    respawn = 1;
    // Seven offsets looked up by frame, which step copies from image_index: at image 3 the offset
    // is 4.
    ydiff = {0, 2, 3, 4, 4, 3, 2};
    idle_ = kJailIdle;
    pressed_ = kJailPressed;
    frame_from_image_ = true;
}

void PressedPlatform::step() {
    oMovingParent::step();
    if (frame_from_image_) frame = image_index;
    if (flag(playerHere)) {
        // Without this check image_index would go back to 0 on each step the hero stands here, and
        // the animation would never advance.
        if (sprite_index != pressed_) {
            sprite_index = pressed_;
            image_index = 0;
            image_speed = 1;
        }
    } else if (sprite_index == pressed_) {
        // A hero who returns during the run back does not turn it round; it ends first, and the
        // press then starts afresh.
        image_speed = -1;
    }
    // image_index is 0 at the start of the press too; the speed of -1 tells the end of the run
    // back from it.
    if (sprite_index == pressed_ && image_speed == -1 && image_index == 0) {
        sprite_index = idle_;
        image_speed = 1;
        image_index = 0;
    }
}

void PressedPlatform::animation_end() {
    if (sprite_index == pressed_) {
        // Speed 0 holds the last frame, index 6 of 7 for instance, until step sets -1.
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
    } else {
        sprite_index = idle_;
    }
}

void PressedPlatform::draw() {
    draw_sprite(sprite_index, static_cast<int>(image_index), x, y);
}

} // namespace kv
