// Toys4_1: the master door's dialogue depends on whether the hero holds the master key when the
// dialogue instance is created.
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"

namespace kv {
namespace {

void master_door_dialogue(Instance& text) {
    const char* const speaker = "MASTER DOOR";
    std::vector<const char*> lines;
    if (real_eq(global.masterkey, 1)) {
        lines = {"OH, YOU GOT THE KEY? COLOUR ME SURPRISED.",
                 "WELL, YOU HAVE PROVEN YOURSELF WORTHY. YOU SHALL PASS."};
    } else {
        lines = {"HMM, YOU WISH TO GET PAST ME, LITTLE ONE? HA, YOU DON'T HAVE WHAT IT TAKES!",
                 "MY KEY IS GUARDED BY THE CHESSMASTER AND HE IS A FORMIDABLE FOE!",
                 "COME BACK ONCE YOU HAVE THE MASTER KEY..."};
    }
    for (size_t row = 0; row < lines.size(); ++row) {
        instance_set(text, "text[" + std::to_string(row) + ",0]", speaker);
        instance_set(text, "text[" + std::to_string(row) + ",1]", lines[row]);
    }
    instance_set(text, "bonus", 21);
}

const InstanceCodeRegistration registration{
    {rooms::Toys4_1, 3, master_door_dialogue},
};

} // namespace
} // namespace kv
