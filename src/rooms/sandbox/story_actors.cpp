// The StoryActors test room (data/rooms/sandbox/StoryActors.room): the line-up stands only while
// the story's late event runs, so the room's code starts that event and places the ten actors,
// each playing the character its sprite names, the mosquito at the right end. The villain's
// descent starts above the room's top edge, where no placed instance may stand.
#include <array>

#include "core/globals.h"
#include "cutscenes/final_lineup.h"
#include "cutscenes/vexhollow_actor.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"

namespace kv {
namespace {

constexpr std::array<int, 10> kCharacters = {1215, 1217, 1221, 1242, 1228,
                                             1246, 1235, 1202, 193,  199};
constexpr float kFirstX = 2920, kGap = 40, kFloor = 319;
constexpr float kVillainX = 2700, kVillainY = -16;

const RoomCodeRegistration registration("StoryActors", [] {
    global.chaosevent = 1;
    float x = kFirstX;
    for (int sprite : kCharacters) {
        if (auto* npc = instance_create_layer<oCS_finalnpc>(x, kFloor, "Instances"))
            npc->sprite_index = sprite;
        x += kGap;
    }
    instance_create_layer<oCS_Vexhollow4>(kVillainX, kVillainY, "Instances");
});

} // namespace
} // namespace kv
