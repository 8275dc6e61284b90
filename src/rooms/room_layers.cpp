#include "rooms/room_layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "art/world_art.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

void rect(float x1, float y1, float x2, float y2, int colour, float alpha = 1) {
    draw_set_colour(colour);
    draw_set_alpha(alpha);
    draw_rectangle(x1, y1, x2, y2, false);
}

bool water(int t) {
    return t == tile_water || (t >= tile_water_2 && t <= tile_water_4);
}
bool filled(int t) {
    return t > 0 && t != tile_marker && t < tile_lily_ground && !water(t) && t != tile_hurt;
}

// The terrain is drawn from the tile sheets of the room's world look (art/world_art.h):
// a cell takes the block of its material's texture under its place in the room, so the texture
// runs on across cells, and ground open to the sky gets its world's surface on top. `put` takes
// each picture of a cell (sheet and subimage) in drawing order.
template <class Put>
void each_piece(const WorldLook& look, int t, int above, int cx, int cy, Put put) {
    auto tile = [&](TerrainPiece piece, int variant = 0) {
        put(look.tiles_sprite, terrain_piece_frame(piece, cx, cy, variant));
    };
    auto cap = [&](CapPiece piece) { put(look.caps_sprite, cap_piece_frame(piece, cx)); };
    if (t >= tile_slope_right && t <= tile_slope_left_lower)
        return tile(TerrainPiece::Slope, t - tile_slope_right);
    if (t >= tile_ice_slope_first && t <= tile_ice_slope_last)
        return tile(TerrainPiece::IceSlope, t - tile_ice_slope_first);
    switch (t) {
    case tile_solid:
        tile(TerrainPiece::Ground);
        if (!filled(above)) cap(CapPiece::Surface);
        break;
    case tile_platform:
        tile(TerrainPiece::Plank);
        break;
    case tile_ice_solid:
        tile(TerrainPiece::Ice);
        if (!filled(above)) cap(CapPiece::Frost);
        break;
    case tile_ice_platform:
        tile(TerrainPiece::IcePlank);
        break;
    case tile_bounce_solid:
        tile(TerrainPiece::Bounce);
        break;
    case tile_bounce_platform:
        tile(TerrainPiece::BouncePlank);
        break;
    case tile_hurt:
        tile(TerrainPiece::Hurt);
        break;
    default:
        if (water(t))
            tile(TerrainPiece::Water,
                 (t == tile_water ? 0 : t - tile_water_2 + 1) + (water(above) ? 0 : kWaterKinds));
        break; // markers and the other kinds are not seen
    }
}

// The slopes' pictures follow the collision's height tables.
void give_slopes_to_the_art() {
    static bool given = false;
    if (given) return;
    given = true;
    std::array<std::array<double, kTerrainCell>, kSlopeKinds> tops{};
    for (int k = 0; k < kSlopeKinds; ++k)
        if (const SlopeTable* table = slope_table_of_tile(tile_slope_right + k))
            for (int i = 0; i < kTerrainCell; ++i)
                tops[static_cast<size_t>(k)][static_cast<size_t>(i)] =
                    (*table)[static_cast<size_t>(i)];
    set_terrain_slopes(tops);
}

void draw_terrain(const Tilemap& map) {
    const WorldLook* look = world_look_of_room(world().room_name());
    if (!look) return;
    give_slopes_to_the_art();
    draw_set_alpha(1);
    const Camera& cam = world().camera(0);
    int c0 = std::max(0, static_cast<int>(std::floor((cam.x - map.x) / map.tile_width)));
    int r0 = std::max(0, static_cast<int>(std::floor((cam.y - map.y) / map.tile_height)));
    int c1 = std::min(map.columns - 1,
                      static_cast<int>(std::floor((cam.x + cam.width - map.x) / map.tile_width)));
    int r1 = std::min(map.rows - 1,
                      static_cast<int>(std::floor((cam.y + cam.height - map.y) / map.tile_height)));
    // A cap stands above its cell: the row below the view is looked at too.
    r1 = std::min(map.rows - 1, r1 + 1);
    for (int cy = r0; cy <= r1; ++cy)
        for (int cx = c0; cx <= c1; ++cx) {
            int t = map.at_cell(cx, cy);
            if (t <= 0) continue;
            const float x = map.x + cx * map.tile_width, y = map.y + cy * map.tile_height;
            each_piece(*look, t, map.at_cell(cx, cy - 1), cx, cy,
                       [x, y](int spr, int sub) { draw_sprite(spr, sub, x, y); });
        }
}

void draw_background(const Layer& l) {
    const Camera& cam = world().camera(0);
    if (l.bg_sprite < 0) {
        rect(cam.x, cam.y, cam.x + cam.width - 1, cam.y + cam.height - 1, l.bg_colour, l.bg_alpha);
        return;
    }
    int w = std::max(1, sprite_get_width(l.bg_sprite)),
        h = std::max(1, sprite_get_height(l.bg_sprite));
    float x0 = l.x, y0 = l.y;
    if (l.bg_htiled) x0 -= static_cast<float>(w * std::ceil((x0 - cam.x) / w));
    if (l.bg_vtiled) y0 -= static_cast<float>(h * std::ceil((y0 - cam.y) / h));
    for (float y = y0; y < cam.y + cam.height; y += static_cast<float>(h)) {
        for (float x = x0; x < cam.x + cam.width; x += static_cast<float>(w)) {
            draw_sprite_ext(l.bg_sprite, 0, x + sprite_get_xoffset(l.bg_sprite),
                            y + sprite_get_yoffset(l.bg_sprite), 1, 1, 0, c_white, l.bg_alpha);
            if (!l.bg_htiled) break;
        }
        if (!l.bg_vtiled) break;
    }
}

// Asks for every cell picture of the terrain layer of a room of the look, each once: a cell's
// pictures are frames of the look's two sheets, and a flag for each frame says what was asked.
// The cells are walked row by row, as a draw of the whole room would take them; most are empty
// and cost only their test. The asks go `into` those given (a thread asking ahead of an entry),
// else as sprite_art_make_frame's.
void ask_terrain_pictures(const Layer& layer, const WorldLook* look, PictureAsks* into) {
    if (layer.type != LayerType::Tiles || layer.name != kTerrainLayer || !look) return;
    auto flags_of = [](int spr) {
        const SpriteInfo* info = sprite_find(spr);
        return std::vector<char>(info ? static_cast<size_t>(std::max(1, info->frames)) : 0);
    };
    std::vector<char> tiles_asked = flags_of(look->tiles_sprite),
                      caps_asked = flags_of(look->caps_sprite);
    auto ask = [&](int spr, int sub) {
        std::vector<char>& asked = spr == look->tiles_sprite ? tiles_asked : caps_asked;
        if (asked.empty()) return; // no such sheet: nothing to make
        // A frame is asked for as a draw takes it, modulo the sheet's frames (which it is
        // within but on a sheet short of frames: the division is left to that case).
        const auto n = static_cast<int>(asked.size());
        const auto at = static_cast<size_t>(sub >= 0 && sub < n ? sub : ((sub % n) + n) % n);
        if (asked[at]) return;
        asked[at] = 1;
        if (into)
            into->make_frame(spr, sub);
        else
            sprite_art_make_frame(spr, sub);
    };
    const Tilemap& map = layer.tiles;
    const auto columns = static_cast<size_t>(std::max(0, map.columns));
    for (int cy = 0; cy < map.rows; ++cy) {
        const int* row = map.cells.data() + static_cast<size_t>(cy) * columns;
        const int* above = cy > 0 ? row - columns : nullptr; // the top row has none: -1
        for (int cx = 0; cx < map.columns; ++cx)
            if (const int t = row[cx]; t > 0)
                each_piece(*look, t, above ? above[cx] : -1, cx, cy, ask);
    }
}

} // namespace

void make_room_layer_pictures(const Layer& layer) {
    give_slopes_to_the_art();
    ask_terrain_pictures(layer, world_look_of_room(world().room_name()), nullptr);
}

// The room's layers' pictures (as make_room_layer_pictures and the runner ask for them) and the
// frame each placed instance shows first of its kind's own sprite; what the instances ask for as
// they start is made with the room. The room is read and its pictures are asked for on the
// thread that makes them, so that neither holds up the step that asks.
static void make_pictures_before_entry(int room) {
    if (!sprite_art_makes_ahead()) return;
    const World& w = world();
    const std::shared_future<RoomDesc> desc = read_room_ahead(w, room);
    if (!desc.valid()) return;
    give_slopes_to_the_art(); // the slopes' pictures read them there
    // The looks' textures' table is set up on this thread, so that the process's end, which
    // waits for the thread that paints from it, does so before the table goes.
    if (const WorldLook* here = world_look_of_room(w.room_name())) world_look_ground_painted(*here);
    sprite_art_make_before_entry([desc](PictureAsks& asks) {
        const RoomDesc& d = desc.get();
        const WorldLook* look = world_look_of_room(d.name);
        for (const Layer& l : d.layers) {
            if (l.bg_sprite >= 0) asks.make(l.bg_sprite);
            if (l.visible) ask_terrain_pictures(l, look, &asks);
        }
        for (const PlacedInstance& p : d.instances)
            if (const Kind* k = KindRegistry::get().find(p.kind); k && k->props.sprite >= 0)
                asks.make_shown(k->props.sprite, static_cast<float>(std::max(p.frame, 0)));
    });
}

void draw_room_layer(const Layer& layer) {
    int colour = draw_get_colour();
    float alpha = draw_get_alpha();
    if (layer.type == LayerType::Tiles && layer.name == kTerrainLayer)
        draw_terrain(layer.tiles);
    else if (layer.type == LayerType::Background)
        draw_background(layer);
    draw_set_colour(colour);
    draw_set_alpha(alpha);
}

static const HookSetting set_pictures_before_entry(make_room_pictures_before_entry,
                                                   make_pictures_before_entry);

} // namespace kv
