// The instance code of the ending rooms: the last ending room's dialogue box starts itself. Its
// settings make it active with the typewriter due, and its code wraps the first line, without the
// start hook and without freezing the hero.
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "story/dialogue.h"

namespace kv {
namespace {

const InstanceCodeRegistration registration{
    {rooms::Ending3, 1,
     [](Instance& inst) {
         if (auto* box = instance_find<oCS_Text>(inst.id)) dialogue_init(*box);
     }},
};

} // namespace
} // namespace kv
