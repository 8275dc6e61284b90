#include "test_kinds.h"

#include "engine/runner/room_loader.h"

namespace kv::test {

namespace {
// The runtime's tests hold room files to the format's rules alone: the rules of what a room must
// hold are the game's.
std::vector<std::string> no_game_rules(const RoomFile&, const std::vector<ObjectRow>&,
                                       const std::vector<RoomRow>&) {
    return {};
}
const HookSetting<RoomRules> set_no_game_rules(game_room_rules, no_game_rules);
} // namespace

std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

void add_test_sprites() {
    SpriteInfo s;
    s.number = spr_box;
    s.name = "spr_box";
    s.frames = 4;
    s.width = s.height = 16;
    s.bbox_right = s.bbox_bottom = 15;
    s.speed = 60;
    sprite_add(s);
    s.number = spr_slow;
    s.name = "spr_slow";
    s.speed = 30;
    sprite_add(s);
}

void ensure_kinds() {
    add_test_sprites();
    if (!KindRegistry::get().finalized()) KindRegistry::get().finalize({});
}

} // namespace kv::test
