// The Romama test room (data/rooms/sandbox/Romama.room): the stage entered from level 13, as the
// Canvasburg room before it leaves mamaUnlockWhich.
#include "core/globals.h"
#include "engine/runner/room_loader.h"

namespace kv {
namespace {

const bool registered = [] {
    register_sandbox_room_code("Romama", [] { global.mamaUnlockWhich = 1; });
    return true;
}();

} // namespace
} // namespace kv
