/*
 * Answers whether a menu is confirmed or left in this step by reading the input state afresh on
 * each call, keeping nothing in between.
 */
#include "frontend/menu_keys.h"

#include "engine/input.h"
#include "game/globals.h"

namespace kv {

namespace {
int pad() { return static_cast<int>(global.gamepad_index); }
bool pad_pressed(int button) { return gamepad_button_check_pressed(pad(), button) > 0.5; }
}  // namespace

bool key_menu_accept() {
    const bool pressed = keyboard_check_pressed(vk_space) || keyboard_check_pressed(vk_enter) ||
                         pad_pressed(gp_face1) || pad_pressed(gp_start) || pad_pressed(gp_select) ||
                         keyboard_check_pressed(static_cast<int>(global.key_jump));
    // Alt is tested as held, not as newly pressed, and it blocks the gamepad and jump key too.
    return pressed && !keyboard_check(vk_lalt);
}

bool key_menu_escape() {
    return keyboard_check_pressed(vk_escape) || pad_pressed(gp_face2) ||
           keyboard_check_pressed(static_cast<int>(global.key_fist));
}

}  // namespace kv
