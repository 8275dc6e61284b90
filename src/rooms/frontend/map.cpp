// The world map's room code: every visit clears visitedshop, which the magician's room reads.
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "ids/rooms.h"

namespace kv {
namespace {

const bool registered = [] {
    register_room_code(rooms::Map, [] { global.visitedshop = 0; });
    return true;
}();

} // namespace
} // namespace kv
