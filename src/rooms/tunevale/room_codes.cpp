// The room creation code of the Tunevale rooms: four rooms reveal an achievement at every entry
// (the world's start, the level-5 time trial, the piano room's secret jump and the chase). No
// other Tunevale room has code of its own.
#include "engine/runner/room_loader.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

const RoomCodeRegistration registration{
    {rooms::Tunevale1_1, [] { open_achievement(achis::MasterOfTunevale); }},
    {rooms::Tunevale2_1, [] { open_achievement(achis::HighTempo); }},
    {rooms::Tunevale2_2, [] { open_achievement(achis::TheImpossibleJump); }},
    {rooms::Tunevale4_3, [] { open_achievement(achis::RespectTheSax); }},
};

} // namespace
} // namespace kv
