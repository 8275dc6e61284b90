// LonelyCliff: the background and two of the dialogues follow the story's chaos event when
// they are created.
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"

namespace kv {
namespace {

constexpr int kChaosBackground = 40;
constexpr int kCliffBackground = 14;

void cliff_background(Instance& back) {
    bool chaos = real_eq(global.chaosevent, 1) || real_eq(global.chaosevent, 2);
    instance_set(back, "backId", chaos ? kChaosBackground : kCliffBackground);
}

// These two lines are only spoken during the chaos event of a game not yet completed.
void chaos_dialogue(Instance& text) {
    if (real_eq(global.chaosevent, 0) || real_eq(global.gamecompleted, 1)) text.instance_destroy();
}

const InstanceCodeRegistration registration{
    {rooms::LonelyCliff, 1, cliff_background},
    {rooms::LonelyCliff, 12, chaos_dialogue},
    {rooms::LonelyCliff, 15, chaos_dialogue},
};

} // namespace
} // namespace kv
