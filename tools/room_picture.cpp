// room_picture: draws a whole room, as its file places it, into one PNG at room scale, for
// reviewing a layout.
//
//   room_picture [--data DIR] ROOM OUT.png
//
// ROOM is a room file, or a room of the room table by name or number. The picture shows the
// room's layers (the terrain drawn from its "Collision" grid, with deadly drops in red and the
// turn markers in orange), then every placed instance as the file places it, before any of its
// events run: with its kind's sprite from the object table (or the sprite and frame its settings
// give, `sprite_index` and `image_index`), or else a box with the kind's name.
// Each coded instance carries its code number ("#7", yellow), each trigger and spawner its
// spawn number ("gen 1", cyan), and a cyan line joins each trigger to the spawners it wakes.
// Exits with 0 when the picture is written, 1 when the room or the picture cannot be, 2 on a
// bad argument or when the game's data cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game/game_init.h"
#include "kavlin_data_dir.h"
#include "rooms/room_layers.h"

namespace {

using namespace kv;

constexpr int rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}
constexpr int kSky = rgb(70, 90, 120), kBoxColour = rgb(255, 120, 200),
              kCodeColour = rgb(255, 230, 60);
constexpr int kGenColour = rgb(80, 230, 255), kDeadlyColour = rgb(230, 30, 30),
              kMarkerColour = rgb(255, 150, 30);
constexpr int kNameBox = 16; // the box of a kind without a sprite or mask
constexpr int kLineHeight = 9;

// Kinds that set the global gendoor to their own gen when touched, struck or cut.
const std::set<std::string> kTriggerKinds = {"oGendoor", "oRopestone", "oQuilboBlockLever",
                                             "oBouldrek_starter"};
const char* const kSpawner = "oAppear_common";

void fill(double x1, double y1, double x2, double y2, int colour, float alpha) {
    draw_set_colour(colour);
    draw_set_alpha(alpha);
    draw_rectangle(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                   static_cast<float>(y2), false);
}

void outline(double x1, double y1, double x2, double y2, int colour) {
    draw_set_colour(colour);
    draw_set_alpha(1);
    draw_rectangle(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                   static_cast<float>(y2), true);
}

// A line of 2-pixel dots, one every pixel along it.
void line(double x1, double y1, double x2, double y2, int colour) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    const int n = std::max(1, static_cast<int>(length));
    for (int i = 0; i <= n; ++i) {
        const double x = x1 + (x2 - x1) * i / n, y = y1 + (y2 - y1) * i / n;
        fill(x, y, x + 1, y + 1, colour, 0.8f);
    }
}

void label(double x, double y, const std::string& text, int colour) {
    const double w = string_width(text), h = string_height(text);
    fill(x - 1, y - 1, x + w, y + h - 1, 0, 0.6f);
    draw_set_colour(colour);
    draw_set_alpha(1);
    draw_text(static_cast<float>(x), static_cast<float>(y), text);
}

const Value* setting(const RoomInstance& inst, const std::string& name) {
    const Value* found = nullptr;
    for (const auto& [n, v] : inst.settings)
        if (n == name) found = &v;
    return found;
}

// The markers of the collision grid that the terrain art does not show.
void draw_markers(const RoomLayer& grid) {
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            const int t = grid.tiles[static_cast<size_t>(r) * grid.columns + c];
            const double x = c * kTileSize, y = r * kTileSize;
            if (t == tile_kind_of_char('x')) {
                fill(x, y, x + kTileSize - 1, y + kTileSize - 1, kDeadlyColour, 0.6f);
                line(x, y, x + kTileSize - 1, y + kTileSize - 1, kDeadlyColour);
                line(x + kTileSize - 1, y, x, y + kTileSize - 1, kDeadlyColour);
            } else if (t == tile_kind_of_char('!')) {
                fill(x + 5, y + 2, x + 10, y + 13, kMarkerColour, 0.8f);
            }
        }
}

void draw_instance(const RoomInstance& inst, const std::vector<ObjectRow>& objects) {
    const ObjectRow* row = find_object(objects, inst.kind);
    int sprite = row ? row->sprite : -1;
    const int mask = row ? row->mask : -1;
    // A placed instance's own sprite and frame, where its settings give them, as its first step
    // shows it.
    if (const Value* v = setting(inst, "sprite_index"); v && v->is_real())
        sprite = static_cast<int>(v->real());
    const Value* frame = setting(inst, "image_index");
    const int image = frame && frame->is_real() ? static_cast<int>(frame->real()) : 0;
    if (sprite >= 0 && sprite_find(sprite)) {
        draw_sprite_ext(sprite, image, static_cast<float>(inst.x), static_cast<float>(inst.y),
                        static_cast<float>(inst.xscale), static_cast<float>(inst.yscale),
                        static_cast<float>(inst.angle), c_white, 1);
        return;
    }
    double l = inst.x - kNameBox / 2.0, t = inst.y - kNameBox, r = inst.x + kNameBox / 2.0 - 1,
           b = inst.y - 1;
    if (const SpriteInfo* m = mask >= 0 ? sprite_find(mask) : nullptr) {
        const double x1 = inst.x + (m->bbox_left - m->xorig) * inst.xscale;
        const double x2 = inst.x + (m->bbox_right + 1 - m->xorig) * inst.xscale - 1;
        const double y1 = inst.y + (m->bbox_top - m->yorig) * inst.yscale;
        const double y2 = inst.y + (m->bbox_bottom + 1 - m->yorig) * inst.yscale - 1;
        l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    }
    fill(l, t, r, b, kBoxColour, 0.25f);
    outline(l, t, r, b, kBoxColour);
    label(l, t - kLineHeight, inst.kind, kBoxColour);
}

bool load_room(const std::string& data, const std::string& arg,
               const std::vector<ObjectRow>& objects, RoomFile& room, std::string& error) {
    std::vector<RoomRow> rooms;
    if (!load_room_table(data + "/rooms.tsv", rooms, error)) return false;
    const RoomNames names = room_names(objects, rooms);
    if (std::filesystem::is_regular_file(arg)) return read_room_file(arg, room, error, names);
    int number = room_number(rooms, arg);
    if (number < 0 && !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos &&
        arg.size() < 9)
        number = std::stoi(arg);
    const RoomRow* row = find_room(rooms, number);
    if (!row) {
        error = "no room file or room " + arg + "\n";
        return false;
    }
    return read_room_file(room_file_path(data, *row), room, error, names);
}

} // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> args;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (!a.empty() && a[0] == '-')
            bad = true;
        else
            args.push_back(a);
    }
    if (bad || args.size() != 2) {
        std::fprintf(stderr, "usage: room_picture [--data DIR] ROOM OUT.png\n");
        return 2;
    }
    std::vector<ObjectRow> objects;
    std::string error;
    if (!game_init(data, error) || !load_object_table(data + "/objects.tsv", objects, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    RoomFile room;
    if (!load_room(data, args[0], objects, room, error)) {
        std::fputs(error.c_str(), stderr);
        return 1;
    }
    if (!room.laid_out) {
        std::fprintf(stderr, "room_picture: %s is not laid out yet\n", room.name.c_str());
        return 1;
    }

    // The layers are drawn as the game draws them, with one camera over the whole room.
    World w;
    camera_set_view_pos(view_camera0, 0, 0);
    camera_set_view_size(view_camera0, static_cast<float>(room.width),
                         static_cast<float>(room.height));
    draw_frame_begin(0, 0, room.width, room.height);
    fill(0, 0, room.width - 1, room.height - 1, kSky, 1);
    RoomDesc desc = room_desc_from_file(room);
    std::vector<const Layer*> layers;
    for (const Layer& l : desc.layers)
        layers.push_back(&l);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer* a, const Layer* b) { return a->depth > b->depth; });
    for (const Layer* l : layers)
        draw_room_layer(*l);
    for (const RoomLayer& l : room.layers)
        if (l.type == RoomLayerType::Tiles && l.name == "Collision") draw_markers(l);

    for (const RoomInstance& inst : room.instances)
        draw_instance(inst, objects);

    // Triggers to the spawners they wake, then the labels over everything.
    for (const RoomInstance& trigger : room.instances) {
        const Value* gen = setting(trigger, "gen");
        if (!gen || !kTriggerKinds.count(trigger.kind)) continue;
        for (const RoomInstance& spawner : room.instances)
            if (spawner.kind == kSpawner && setting(spawner, "gen") &&
                *setting(spawner, "gen") == *gen)
                line(trigger.x, trigger.y, spawner.x, spawner.y, kGenColour);
    }
    for (const RoomInstance& inst : room.instances) {
        double y = inst.y + 2;
        if (inst.code >= 0) {
            label(inst.x, y, "#" + std::to_string(inst.code), kCodeColour);
            y += kLineHeight;
        }
        const Value* gen = setting(inst, "gen");
        if (gen && (inst.kind == kSpawner || kTriggerKinds.count(inst.kind)))
            label(inst.x, y, "gen " + gen->text(), kGenColour);
    }
    draw_set_alpha(1);
    draw_frame_end();
    if (!draw_screenshot(args[1])) {
        std::fprintf(stderr, "room_picture: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}
