// SaveSandbox: a room outside the game's order for trying the save folder by hand. Its creation
// code reveals an achievement, earns two others (two notices stacked, unless an earlier run
// with the same save folder earned them already) and saves the current slot, where one was
// chosen (kavlin --slot).
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "ids/achievements.h"
#include "save/achievements.h"
#include "save/save.h"

namespace kv {
namespace {

const RoomCodeRegistration registration("SaveSandbox", [] {
    open_achievement(achis::TheImpossibleJump);
    unlock_achievement(achis::MasterOfMirthwick);
    unlock_achievement(achis::MasterOfRudurEdadoza);
    save_current_slot();
});

} // namespace
} // namespace kv
