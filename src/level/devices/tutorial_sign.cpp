/*
 * Step finds out whether the hero is at the sign, opens the dialogue box when up is held, and
 * moves the prompt's offset, which draw then adds to its height.
 */
#include "level/devices/tutorial_sign.h"

#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "story/dialogue.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kPadUp = 32781, kPadStickV = 32786;
constexpr double kBob = 0.1;

constexpr const char* kAdvice[] = {
    "WALK AND JUMP AROUND WITH THE MOVEMENT KEYS. YOU CAN CUSTOMIZE THE CONTROLS IN THE OPTIONS.",
    "YOU CAN GRAB LEDGES AND REACH HIGHER AREAS BY JUMPING WHILE HANGING ON THE LEDGE.",
    "YOU CAN CROSS LARGE GAPS WITH A RUNNING START. PRESS THE JUMP BUTTON WHILE IN THE AIR TO "
    "BEGIN HOVERING.",
};

bool up_held() {
    const int pad = static_cast<int>(global.gamepad_index);
    // The stick counts as up once it is pushed more than halfway to its negative side.
    return keyboard_check(static_cast<int>(global.key_up)) ||
           gamepad_button_check(pad, kPadUp) > 0.5 || gamepad_axis_value(pad, kPadStickV) < -0.5;
}

} // namespace

void oSignTutorial::step() {
    if (oPlayer* hero = first<oPlayer>()) {
        playerHere = place_meeting<oPlayer>(x, y) ? 1 : 0;
        // A hero in the air or frozen opens no box, even with up held.
        if (flag(playerHere) && flag(hero->onGround) && !flag(hero->freeze) && up_held()) {
            auto* box = instance_create_layer<oCS_Text>(hero->x - 16, hero->y - 16, "Instances");
            for (int i = 0; i < 3; ++i) {
                // `text` is a double, so it is matched against each index rather than used as one;
                // a value other than 0, 1 or 2 leaves the new box's text unset here.
                if (!real_eq(text, i)) continue;
                box->text.set(0, 0, Value("SIGN"));
                box->text.set(0, 1, Value(kAdvice[i]));
            }
        }
    } else {
        playerHere = 0;
    }
    // A constant pull of 0.1 toward 0 makes the bob. From yy 0 and speed 1 the offset goes 1, 1.9,
    // 2.7 and so on up to 5.5, then back through 0 to about -5.5. The bob runs on while the prompt
    // is hidden.
    if (real_gt(yy, 0))
        yspeed -= kBob;
    else if (real_lt(yy, 0))
        yspeed += kBob;
    yy += yspeed;
}

void oSignTutorial::draw() {
    draw_self();
    if (flag(playerHere))
        draw_sprite_ext(spr_prompt, 0, x, static_cast<float>(y - 64 + yy), -1, 1, 90, c_white, 1);
}

namespace {
// The prompt it shows over itself while the hero stands at it.
void prompt_pictures() {
    sprite_art_make(spr_prompt);
}
KindRegistration<oSignTutorial> reg("oSignTutorial", [](KindBuilder<oSignTutorial>& k) {
    k.pictures(prompt_pictures);
    k.var("text", &oSignTutorial::text).var("playerHere", &oSignTutorial::playerHere);
    k.var("yy", &oSignTutorial::yy).var("yspeed", &oSignTutorial::yspeed);
});
} // namespace

} // namespace kv
