// Breakout: a room outside the game's order showing the breakout game. Only the first breakout
// room gives the spare balls, so this room's code gives them.
#include "core/globals.h"
#include "engine/runner/room_loader.h"

namespace kv {
namespace {

const RoomCodeRegistration registration("Breakout", [] { global.breakoutLives = 4; });

} // namespace
} // namespace kv
