#include "rooms/room_layers.h"

#include <algorithm>
#include <cmath>

#include "engine/drawing/draw.h"
#include "engine/runner/room_loader.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// Placeholder tile colours, blue-green-red as the engine's colours are.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int kEarth = rgb(124, 82, 48), kEarthDark = rgb(92, 58, 32), kGrass = rgb(70, 170, 60);
constexpr int kPlank = rgb(196, 150, 90), kPlankDark = rgb(120, 84, 44);
constexpr int kIce = rgb(150, 220, 245), kIceLight = rgb(235, 250, 255);
constexpr int kBounce = rgb(240, 90, 190), kBounceLight = rgb(255, 190, 235);
constexpr int kHurt = rgb(150, 24, 24), kSpike = rgb(230, 230, 230);
constexpr int kWaterLooks[4] = {rgb(40, 110, 230), rgb(30, 160, 170), rgb(70, 70, 200), rgb(20, 130, 110)};

void rect(float x1, float y1, float x2, float y2, int colour, float alpha = 1) {
    draw_set_colour(colour);
    draw_set_alpha(alpha);
    draw_rectangle(x1, y1, x2, y2, false);
}

bool water(int t) { return t == tile_water || (t >= tile_water_2 && t <= tile_water_4); }
bool filled(int t) { return t > 0 && t != tile_marker && t < tile_lily_ground && !water(t) && t != tile_hurt; }

// A slope: one column of fill from the surface to the cell's bottom for each pixel column, its
// top pixel in the surface colour.
void slope(float x, float y, const SlopeTable& table, int fill, int top) {
    for (int i = 0; i < kCell; ++i) {
        float s = static_cast<float>(table[static_cast<size_t>(i)]);
        rect(x + i, y + s, x + i, y + kCell - 1, fill);
        rect(x + i, y + s, x + i, y + s, top);
    }
}

void plank(float x, float y, int colour, int edge) {
    rect(x, y, x + kCell - 1, y + 3, colour);
    rect(x, y + 4, x + kCell - 1, y + 4, edge);
}

void draw_tile(int t, int above, float x, float y, int cx, int cy) {
    const float r = x + kCell - 1, b = y + kCell - 1;
    if (const SlopeTable* table = slope_table_of_tile(t)) {
        bool ice = t >= tile_ice_slope_first && t <= tile_ice_slope_last;
        slope(x, y, *table, ice ? kIce : kEarth, ice ? kIceLight : kGrass);
        return;
    }
    switch (t) {
    case tile_solid:
        rect(x, y, r, b, kEarth);
        rect(x + 3 + (cx * 5 + cy * 3) % 8, y + 6 + (cx + cy * 7) % 7, x + 5 + (cx * 5 + cy * 3) % 8,
             y + 7 + (cx + cy * 7) % 7, kEarthDark);
        if (!filled(above)) rect(x, y, r, y + 2, kGrass);
        break;
    case tile_platform: plank(x, y, kPlank, kPlankDark); break;
    case tile_ice_solid:
        rect(x, y, r, b, kIce);
        if (!filled(above)) rect(x, y, r, y + 1, kIceLight);
        rect(x + 3, y + 5, x + 8, y + 5, kIceLight);
        break;
    case tile_ice_platform: plank(x, y, kIce, kIceLight); break;
    case tile_bounce_solid:
        rect(x, y, r, b, kBounce);
        for (int k = 2; k < kCell; k += 5) rect(x, y + k, r, y + k + 1, kBounceLight);
        break;
    case tile_bounce_platform: plank(x, y, kBounce, kBounceLight); break;
    case tile_hurt:
        rect(x, y + 8, r, b, kHurt);
        for (int k = 0; k < 4; ++k) {
            float sx = x + k * 4;
            for (int h = 0; h < 8; ++h) {
                float half = (8 - h) / 4.0f;
                rect(sx + 2 - half, y + h, sx + 1 + half, y + h, kSpike);
            }
        }
        break;
    default:
        if (water(t)) {
            int look = t == tile_water ? 0 : t - tile_water_2 + 1;
            rect(x, y, r, b, kWaterLooks[look], 0.55f);
            if (!water(above)) rect(x, y, r, y + 1, kIceLight, 0.8f);
        }
        break;  // markers and the other kinds are not seen
    }
}

void draw_terrain(const Tilemap& map) {
    const Camera& cam = world().camera(0);
    int c0 = std::max(0, static_cast<int>(std::floor((cam.x - map.x) / map.tile_width)));
    int r0 = std::max(0, static_cast<int>(std::floor((cam.y - map.y) / map.tile_height)));
    int c1 = std::min(map.columns - 1, static_cast<int>(std::floor((cam.x + cam.width - map.x) / map.tile_width)));
    int r1 = std::min(map.rows - 1, static_cast<int>(std::floor((cam.y + cam.height - map.y) / map.tile_height)));
    for (int cy = r0; cy <= r1; ++cy)
        for (int cx = c0; cx <= c1; ++cx) {
            int t = map.at_cell(cx, cy);
            if (t <= 0) continue;
            draw_tile(t, map.at_cell(cx, cy - 1), map.x + cx * map.tile_width, map.y + cy * map.tile_height, cx, cy);
        }
}

void draw_background(const Layer& l) {
    const Camera& cam = world().camera(0);
    if (l.bg_sprite < 0) {
        rect(cam.x, cam.y, cam.x + cam.width - 1, cam.y + cam.height - 1, l.bg_colour, l.bg_alpha);
        return;
    }
    int w = std::max(1, sprite_get_width(l.bg_sprite)), h = std::max(1, sprite_get_height(l.bg_sprite));
    float x0 = l.x, y0 = l.y;
    if (l.bg_htiled) x0 -= static_cast<float>(w * std::ceil((x0 - cam.x) / w));
    if (l.bg_vtiled) y0 -= static_cast<float>(h * std::ceil((y0 - cam.y) / h));
    for (float y = y0; y < cam.y + cam.height; y += static_cast<float>(h)) {
        for (float x = x0; x < cam.x + cam.width; x += static_cast<float>(w)) {
            draw_sprite_ext(l.bg_sprite, 0, x + sprite_get_xoffset(l.bg_sprite), y + sprite_get_yoffset(l.bg_sprite),
                            1, 1, 0, c_white, l.bg_alpha);
            if (!l.bg_htiled) break;
        }
        if (!l.bg_vtiled) break;
    }
}

}  // namespace

void draw_room_layer(const Layer& layer) {
    int colour = draw_get_colour();
    float alpha = draw_get_alpha();
    if (layer.type == LayerType::Tiles && layer.name == kTerrainLayer) draw_terrain(layer.tiles);
    else if (layer.type == LayerType::Background) draw_background(layer);
    draw_set_colour(colour);
    draw_set_alpha(alpha);
}

}  // namespace kv
