// The sprites that play (more than one frame, a speed above 0) show a motion: each frame differs
// as a picture from the one before it, so that a torch flickers, a squash squashes and the
// variants a kind picks at random are each their own. The few whose frames are alike on purpose
// are listed with the reason in tests/art/alike_frames.tsv; a listed sprite whose frames have
// come to differ is reported too, so that the list stays true. Each frame is made once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

// The kinds of sprite the game draws frame by frame (a part sheet's subimages are parts, an
// animation state's frames pace a cut-out figure and are never drawn).
bool plays(const SpriteInfo& info) {
    return info.frames > 1 && info.speed > 0 &&
           (info.kind == "sprite" || info.kind == "effect" || info.kind == "foreground");
}

bool same_picture(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.left() != b.left() ||
        a.top() != b.top())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y))) return false;
    return true;
}

TEST(AnimatedFrames, EachFrameOfASpriteThatPlaysDiffersFromTheOneBefore) {
    test::ensure_game();
    const std::string path = std::string(KAVLIN_DATA_DIR) + "/../tests/art/alike_frames.tsv";
    std::vector<TableRow> rows;
    std::string error;
    ASSERT_TRUE(read_table_file(path, {"sprite", "reason"}, rows, error)) << error;
    std::map<std::string, int> listed; // a sprite listed as alike, and its line
    for (const TableRow& r : rows) {
        EXPECT_FALSE(r.cells[1].empty()) << path << ":" << r.line << ": no reason given";
        EXPECT_TRUE(listed.emplace(r.cells[0], r.line).second)
            << path << ":" << r.line << ": " << r.cells[0] << " listed twice";
    }
    int playing = 0;
    std::set<std::string> names;
    detail::g_sprites.for_each([&](const SpriteInfo& info) {
        names.insert(info.name);
        if (!plays(info)) {
            EXPECT_FALSE(listed.count(info.name))
                << path << ":" << listed[info.name] << ": " << info.name << " does not play";
            return;
        }
        ++playing;
        const ArtKind kind = sprite_art_kind(info.number);
        Image before = make_placeholder(info, kind, 0);
        std::vector<int> alike; // the frames that repeat the one before
        for (int sub = 1; sub < info.frames; ++sub) {
            Image now = make_placeholder(info, kind, sub);
            if (same_picture(now, before)) alike.push_back(sub);
            before = std::move(now);
        }
        if (listed.count(info.name)) {
            EXPECT_FALSE(alike.empty()) << path << ":" << listed[info.name] << ": " << info.name
                                        << " is listed as alike, but every frame differs";
            return;
        }
        std::string frames;
        for (int sub : alike)
            frames += " " + std::to_string(sub);
        EXPECT_TRUE(alike.empty()) << info.name << " (" << info.number << ", " << info.frames
                                   << " frames): frames" << frames << " repeat the frame before";
    });
    for (const auto& [name, line] : listed)
        EXPECT_TRUE(names.count(name)) << path << ":" << line << ": no sprite " << name;
    EXPECT_GT(playing, 300); // the game's table was read and the check saw its sprites
}

} // namespace
} // namespace kv
