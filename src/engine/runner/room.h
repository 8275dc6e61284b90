// What a room is made of: size, views, layers (instances, tile maps, backgrounds) and the
// instances placed in it. Rooms come from the room files (or are built in code by tests).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace kv {

constexpr int kTileSize = 16;

struct Tilemap {
    int columns = 0, rows = 0;
    int tile_width = kTileSize, tile_height = kTileSize;
    float x = 0, y = 0;     // the layer's offset in the room
    std::vector<int> cells; // row-major tile values, 0 empty
    int at_cell(int cx, int cy) const {
        if (cx < 0 || cy < 0 || cx >= columns || cy >= rows) return -1;
        return cells[static_cast<size_t>(cy) * columns + cx];
    }
    void set_cell(int cx, int cy, int v) {
        if (cx < 0 || cy < 0 || cx >= columns || cy >= rows) return;
        cells[static_cast<size_t>(cy) * columns + cx] = v;
    }
};

enum class LayerType { Instances, Tiles, Background };

struct Layer {
    std::string name;
    LayerType type = LayerType::Instances;
    double depth = 0;
    bool visible = true;
    Tilemap tiles; // tile layers
    // Background layers: a sprite (or -1 for a plain colour), tiled or not.
    int bg_sprite = -1;
    int bg_colour = 0;
    float bg_alpha = 1;
    bool bg_htiled = false, bg_vtiled = false, bg_stretch = false;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
};

struct PlacedInstance {
    std::string kind; // kind name
    // The kind's number, found once as the room's file is read; -1 where the room was built in
    // code, whose kinds the entry finds by name.
    int number = -1;
    float x = 0, y = 0;
    float xscale = 1, yscale = 1, angle = 0;
    int frame = -1; // the subimage it stands still on, -1: its sprite plays as usual
    int colour = 16777215;
    // Creation-code settings in the order given; a name may carry indices ("music[0]").
    std::vector<std::pair<std::string, Value>> settings;
    int code = -1; // number of its creation code among the room's coded instances, -1 none
    int line = 0;  // where it stands in its room's file (0 for rooms built in code)
};

struct ViewDesc {
    bool enabled = true;
    float x = 0, y = 0;
    int width = 480, height = 270;
};

struct RoomDesc {
    int number = -1;
    std::string name;
    std::string path; // the file it was read from, "" for a room built in code
    int width = 480, height = 270;
    ViewDesc view;
    std::vector<Layer> layers;
    std::vector<PlacedInstance> instances;
    // The room's own creation code, run in no instance after the placed instances are built.
    std::function<void()> creation_code;
    // The number of the room whose instances' code it runs, where that is not its own: a copy of
    // a room of the table, given by a file and played under a number of its own, runs the code
    // of the room its file gives.
    int code_number = -1;

    Layer* find_layer(const std::string& name);
};

// Builds a tile layer from rows of text, one character per 16-pixel tile, using a legend that
// maps characters to tile values (characters not in it are empty).
Layer tile_layer_from_text(const std::string& name, const std::vector<std::string>& rows,
                           const std::vector<std::pair<char, int>>& legend, double depth = 0);

} // namespace kv
