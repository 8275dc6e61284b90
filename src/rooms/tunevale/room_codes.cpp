// The room creation code of the Tunevale rooms: four rooms reveal an achievement at every entry
// (the world's start, the level-5 time trial, the piano room's secret jump and the chase). No
// other Tunevale room has code of its own.
#include "engine/runner/room_loader.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

struct Reveal {
    int room;
    int achievement;
};

constexpr Reveal kReveals[] = {
    {rooms::Tunevale1_1, achis::MasterOfTunevale},
    {rooms::Tunevale2_1, achis::HighTempo},
    {rooms::Tunevale2_2, achis::TheImpossibleJump},
    {rooms::Tunevale4_3, achis::RespectTheSax},
};

const bool registered = [] {
    for (const Reveal& r : kReveals) {
        const int achievement = r.achievement;
        register_room_code(r.room, [achievement] { open_achievement(achievement); });
    }
    return true;
}();

} // namespace
} // namespace kv
