// The game's display tables (level, world and achievement names, text colours) and the skin
// part sheets, read from data/game/*.tsv. The game start copies them into the globals.
#pragma once

#include <array>
#include <string>

#include "core/globals.h"

namespace kv {

struct GameTables {
    std::array<std::string, kLevelCount> levelname{};
    std::array<double, kLevelCount> levelcolour{};
    std::array<int, kLevelCount> levelworld{}; // the map's world number of each level, 1 up
    std::array<std::string, kWorldCount> worldname{};
    std::array<double, kWorldCount> worldcolour{};
    int hub_world = 0; // the world the map names where the hero stands at no level
    std::array<std::string, kAchievementCount> achi{};
    std::array<std::string, kAchievementCount> achi_description{}; // lines broken by '\n'
    std::array<int, kSkinCount> skins{};
    std::array<int, kGnatSkinCount> skinsgnat{};
};

// The subimages the part sheets of each set of skins must hold: as many as the animations drawn
// from them take (0: any number).
struct SkinSheetNeeds {
    int hero = 0, ride = 0;
};

// Reads levels.tsv, worlds.tsv, achievements.tsv and skins.tsv from `dir` (data/game). Every
// index must appear exactly once, and every skin must name a part sheet of the sprite table (read
// first) with at least the frames `needs` asks of its set; faults are reported in `error` (file,
// line, what) and the entries concerned stay empty or 0. Returns false when anything was wrong.
bool load_game_tables(const std::string& dir, std::string& error, SkinSheetNeeds needs = {});

// The tables last loaded (empty before the first load).
const GameTables& game_tables();

} // namespace kv
