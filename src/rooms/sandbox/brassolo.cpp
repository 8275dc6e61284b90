// The saxophone boss's arena (data/rooms/sandbox/Brassolo.room): the controller's instance code
// gives the boss full health, as the chase leaves it. It runs before the boss's create event,
// which reads it; the room's creation code would come too late.
#include "core/globals.h"
#include "engine/runner/room_loader.h"

namespace kv {
namespace {

constexpr double kFullHealth = 12;

const InstanceCodeRegistration registration("Brassolo", 0,
                                            [](Instance&) { global.saxHp = kFullHealth; });

} // namespace
} // namespace kv
