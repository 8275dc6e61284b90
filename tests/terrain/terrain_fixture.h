// Rooms for the terrain tests: a "Collision" tile layer drawn as text with the room files'
// characters (engine/readers/room_file.h: '.' empty, '#' solid, '=' platform, '/' and '\' full
// slopes, 'I' ice, 'B' bouncy, '^' hurting, '~' water, ...), and the hero and blocks placed in
// code.
//
// The hero gets a test mask of the shape the terrain scripts are built around: 13 pixels wide
// from x - 7 to x + 5, 48 high from y - 47 to y (24 high in the small form). Blocks get a
// 16 by 16 mask with the origin at the top left, scaled for longer blocks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/room_file.h"
#include "engine/runner/room.h"
#include "engine/runner/world.h"
#include "game_fixture.h"
#include "hero/player.h"

namespace kv::test {

constexpr int spr_cell = 9300;
constexpr int spr_hero = 9301;
constexpr int spr_hero_small = 9302;

inline void add_terrain_sprites() {
    SpriteInfo cell;
    cell.number = spr_cell;
    cell.name = "spr_test_cell";
    cell.width = cell.height = 16;
    cell.bbox_right = cell.bbox_bottom = 15;
    sprite_add(cell);
    SpriteInfo hero;
    hero.number = spr_hero;
    hero.name = "spr_test_hero";
    hero.width = 13;
    hero.height = 48;
    hero.xorig = 7;
    hero.yorig = 47;
    hero.bbox_right = 12;
    hero.bbox_bottom = 47;
    sprite_add(hero);
    hero.number = spr_hero_small;
    hero.name = "spr_test_hero_small";
    hero.height = 24;
    hero.yorig = 23;
    hero.bbox_bottom = 23;
    sprite_add(hero);
}

class TerrainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensure_game();
        globals_set_defaults(global);
        add_terrain_sprites();
    }
    void TearDown() override {
        world_.reset();
        global.mapid = -1;
    }

    // Starts a room whose collision layer is drawn by `rows`, and publishes the layer's tile map
    // as the controller's room start does.
    void start(const std::vector<std::string>& rows) {
        world_.reset();
        world_ = std::make_unique<World>();
        std::vector<std::pair<char, int>> legend;
        for (int k = 1; k < kTileKinds; ++k)
            legend.emplace_back(kTileChars[k], k);
        RoomDesc room;
        room.number = 0;
        room.name = "TerrainTest";
        room.width = rows.empty() ? 0 : static_cast<int>(rows[0].size()) * 16;
        room.height = static_cast<int>(rows.size()) * 16;
        room.layers.push_back(tile_layer_from_text("Collision", rows, legend));
        world_->hooks.room_source.set([room](int) { return room; });
        world_->start(0);
        global.mapid = layer_tilemap_get_id("Collision");
    }

    oPlayer& hero(float x, float y, int mask = spr_hero) {
        auto* p = instance_create_layer<oPlayer>(x, y, "Instances");
        p->mask_index = mask;
        return *p;
    }

    // A block of `cells_wide` by `cells_high` cells with its top-left corner at (x, y).
    template <class T> T& block(float x, float y, float cells_wide = 1, float cells_high = 1) {
        auto* b = instance_create_layer<T>(x, y, "Instances");
        b->mask_index = spr_cell;
        b->image_xscale = cells_wide;
        b->image_yscale = cells_high;
        return *b;
    }

    std::unique_ptr<World> world_;
};

} // namespace kv::test
