// The room creation code of the bonus rooms: the cliff climb of the mountain world and the dark
// magician's challenge reveal the achievements for their fast clears at every entry.
#include "engine/runner/room_loader.h"
#include "ids/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

constexpr int kAchiCliffhanger = 28;
constexpr int kAchiDarkMagician = 30;

const bool registered = [] {
    register_room_code(rooms::BonusMountain2, [] { open_achievement(kAchiCliffhanger); });
    register_room_code(rooms::BonusDarkMagician, [] { open_achievement(kAchiDarkMagician); });
    return true;
}();

} // namespace
} // namespace kv
