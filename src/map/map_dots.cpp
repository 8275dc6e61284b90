/*
 * Lays evenly spaced dots along the straight line between two map nodes, and holds the table of
 * node pairs that are joined. The land painting takes its roads from the same table, so a changed
 * pair alters the picture as well.
 */
#include "map/map_dots.h"

#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "ids/sprites.h"
#include "map/medallion.h"

namespace kv {

namespace {

constexpr float kGap = 8;

} // namespace

const std::array<std::pair<int, int>, 43> kMapPaths = {{
    {1, 2},   {2, 3},   {3, 4},   {2, 5},   {5, 6},   {6, 7},   {7, 8},   {6, 9},   {9, 10},
    {10, 11}, {11, 12}, {11, 13}, {13, 14}, {13, 15}, {14, 16}, {15, 16}, {16, 17}, {17, 18},
    {18, 19}, {19, 20}, {20, 21}, {21, 22}, {22, 23}, {22, 24}, {24, 25}, {25, 26}, {26, 27},
    {27, 28}, {1, 29},  {5, 30},  {7, 31},  {10, 32}, {15, 33}, {19, 34}, {22, 35}, {27, 36},
    {2, 37},  {16, 38}, {18, 39}, {8, 40},  {40, 41}, {20, 42}, {42, 43},
}};

double map_dots(double from, double to) {
    const oMapMedallion* a = map_node(from);
    const oMapMedallion* b = map_node(to);
    // Only the far node's state counts: a closed `from` does not hide the path.
    if (!a || !b || !(b->unlocked > 0.5)) return 0;
    const float x0 = a->x, y0 = a->y, x1 = b->x, y1 = b->y;
    // Single precision, as the engine keeps positions and angles.
    const float dir = static_cast<float>(point_direction(x0, y0, x1, y1));
    const float dist = static_cast<float>(point_distance(x0, y0, x1, y1));
    // Each dot is measured afresh from the start, so the rounding to whole pixels does not add up.
    // At a distance of 40 the dots fall at 0, 8, 16, 24 and 32; two nodes on one spot get none.
    for (int i = 0;; ++i) {
        const float along = kGap * static_cast<float>(i);
        const float px = x0 + static_cast<float>(lengthdir_x(along, dir));
        const float py = y0 + static_cast<float>(lengthdir_y(along, dir));
        if (!(point_distance(px, py, x1, y1) > 0 && dist - along > 0)) break;
        draw_sprite(spr_map_dots_dot, 0, static_cast<float>(round(px)),
                    static_cast<float>(round(py)));
    }
    return 0;
}

} // namespace kv
