// The Romama test room (data/rooms/sandbox/Romama.room): the stage entered from level 13, as the
// Canvasburg room before it leaves mamaUnlockWhich.
#include "core/globals.h"
#include "engine/runner/room_loader.h"

namespace kv {
namespace {

const RoomCodeRegistration registration("Romama", [] { global.mamaUnlockWhich = 1; });

} // namespace
} // namespace kv
