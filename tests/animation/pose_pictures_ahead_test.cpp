// A fight's frames that draw a part from a pose sheet play long after its room was entered: each
// pose sheet's pictures are made with its part sheet's, whichever figure's room asks for the
// sheet, so that none is painted on the game's thread while the fight plays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv {
namespace {

TEST(PosePicturesAhead, EveryPoseSheetIsMadeWithItsPartSheet) {
    test::ensure_game();
    std::map<std::string, int> numbers;
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (const SpriteInfo* s = sprite_find(n)) numbers.emplace(s->name, n);
    int poses = 0;
    for (const auto& [name, number] : numbers) {
        const SpriteInfo* pose = sprite_find(number);
        const size_t at = name.rfind("_poses");
        if (!pose->is_part_sheet() || at == std::string::npos) continue;
        const auto part = numbers.find(std::string(name).replace(at, 6, "_parts"));
        const SpriteInfo* sheet = part == numbers.end() ? nullptr : sprite_find(part->second);
        ASSERT_NE(sheet, nullptr) << pose->name << " is the pose sheet of no part sheet";
        SCOPED_TRACE(sheet->name);
        ++poses;
        sprite_art_enter_room();
        sprite_art_make(sheet->number);
        sprite_art_make_room();
        for (int sub = 0; sub < pose->frames; ++sub)
            EXPECT_TRUE(sprite_frame_made(pose->number, sub)) << pose->name << " " << sub;
    }
    EXPECT_GT(poses, 0);
}

} // namespace
} // namespace kv
