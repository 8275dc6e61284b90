// The terrain tile set of the maps: one tile per terrain kind from 1 on, its shape the terrain's
// and its colour the terrain's material.
#include "room_tiled.h"

#include <cmath>
#include <cstdint>

namespace room_tiled {

namespace {

// Whether pixel (x, y) of a tile of `kind` (y down, 0 to 15) is terrain.
bool terrain_pixel(char c, int x, int y) {
    const double u = x + 0.5, v = y + 0.5; // the pixel's centre
    switch (c) {
    case '=':
    case 'i':
    case 'b':
        return v < 5; // stood on from above
    case '/':
    case '}':
        return v > kCell - u; // rising, full cell
    case '\\':
    case '{':
        return v > u; // falling, full cell
    case 'r':
    case 'u':
        return v > kCell - u / 2; // rising, lower half
    case 'R':
    case 'U':
        return v > kCell / 2.0 - u / 2; // rising, upper half
    case 'F':
    case 'D':
        return v > u / 2; // falling, upper half
    case 'f':
    case 'd':
        return v > kCell / 2.0 + u / 2; // falling, lower half
    case '^':
        return v > kCell - 2 * std::fabs(std::fmod(u, 8.0) - 4) * 2; // spikes
    case '!':
        return std::fabs(u - 8) + std::fabs(v - 8) < 7; // a diamond
    case 'x':
        return std::fabs(u - v) < 2 || std::fabs(u + v - kCell) < 2 || x == 0 || y == 0 ||
               x == kCell - 1 || y == kCell - 1; // a crossed box
    default:
        return true;
    }
}

Rgba terrain_colour(char c) {
    switch (c) {
    case 'I':
    case 'i':
    case '}':
    case '{':
    case 'u':
    case 'U':
    case 'D':
    case 'd':
        return {150, 220, 250, 255};
    case 'B':
    case 'b':
        return {240, 110, 200, 255};
    case '~':
        return {40, 90, 220, 200};
    case 'w':
        return {40, 150, 220, 200};
    case 'v':
        return {40, 200, 200, 200};
    case 'z':
        return {90, 60, 220, 200};
    case '^':
        return {220, 60, 60, 255};
    case '!':
        return {255, 150, 30, 255};
    case 's':
        return {60, 180, 60, 255};
    case 'x':
        return {200, 20, 20, 255};
    case 'p':
        return {170, 80, 220, 255};
    case '=':
        return {200, 150, 90, 255};
    default:
        return {140, 95, 55, 255};
    }
}

} // namespace

Image tile_set_picture() {
    const int tiles = kTileKinds - 1;
    Image image(kTileSetColumns * kCell, (tiles + kTileSetColumns - 1) / kTileSetColumns * kCell);
    for (int k = 1; k < kTileKinds; ++k) {
        const int left = (k - 1) % kTileSetColumns * kCell, top = (k - 1) / kTileSetColumns * kCell;
        const Rgba colour = terrain_colour(kTileChars[k]);
        const Rgba edge{static_cast<uint8_t>(colour.r * 3 / 5),
                        static_cast<uint8_t>(colour.g * 3 / 5),
                        static_cast<uint8_t>(colour.b * 3 / 5), colour.a};
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                if (!terrain_pixel(kTileChars[k], x, y)) continue;
                // A darker rim where the terrain meets the empty part or the tile's edge.
                const bool rim = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1 ||
                                 !terrain_pixel(kTileChars[k], x - 1, y) ||
                                 !terrain_pixel(kTileChars[k], x, y - 1) ||
                                 !terrain_pixel(kTileChars[k], x + 1, y);
                image.at(left + x, top + y) = rim ? edge : colour;
            }
    }
    return image;
}

} // namespace room_tiled
