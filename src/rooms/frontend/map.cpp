// The world map's room code: every visit clears visitedshop, which the magician's room reads.
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "ids/rooms.h"

namespace kv {
namespace {

const RoomCodeRegistration registration{
    {rooms::Map, [] { global.visitedshop = 0; }},
};

} // namespace
} // namespace kv
