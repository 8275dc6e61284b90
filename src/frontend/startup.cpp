/*
 * Leaves the start room for the title menu on a gamepad button or a key press, and first moves the
 * view 80 to the left where aspectratio is 1.
 */
#include "frontend/startup.h"

#include "core/globals.h"
#include "core/menu_keys.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"

namespace kv {

namespace {
constexpr int kAnyKey = 1;
}

void oStartup::room_start() {
    if (real_eq(global.aspectratio, 1)) camera_set_view_pos(view_camera0, -80, 0);
}

void oStartup::step() {
    if (gamepad_button_anykey() != -1 || keyboard_check_pressed(kAnyKey)) room_goto(rooms::Menu);
}

static KindRegistration<oStartup> reg_startup("oStartup");
static KindRegistration<obj_gmlive> reg_gmlive("obj_gmlive");
static KindRegistration<obj_blank> reg_blank("obj_blank");

} // namespace kv
