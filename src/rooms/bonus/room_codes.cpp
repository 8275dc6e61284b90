// The room creation code of the bonus rooms: the cliff climb of the mountain world and the dark
// magician's challenge reveal the achievements for their fast clears at every entry.
#include "engine/runner/room_loader.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

const RoomCodeRegistration registration{
    {rooms::BonusMountain2, [] { open_achievement(achis::MagiciansApprentice); }},
    {rooms::BonusDarkMagician, [] { open_achievement(achis::ReignOfTerror); }},
};

} // namespace
} // namespace kv
