// The room files of data/rooms/: one text file per room with its size, view, layers (the
// "Collision" tile grid drawn as characters), and its placed instances in room order with their
// creation-code settings. docs/room-format.md describes the format; this is its one reader.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/setting_range.h"
#include "engine/core/value.h"

namespace kv {

// Tile kinds 0 (empty) to 27 of a tile grid, one character each: kTileChars[kind].
constexpr int kTileKinds = 28;
constexpr char kTileChars[] = ".#=/\\rRFfIi}{uUDdBb~^!sxpwvz";
static_assert(sizeof(kTileChars) == kTileKinds + 1, "one character per tile kind");

// The kind a grid character stands for, or -1 when it stands for none.
int tile_kind_of_char(char c);

// The format's limits, far beyond what any room needs; a file outside them is an error. They keep
// every number the game derives from a room (boxes, tiles, pixel positions) within range.
constexpr double kRoomCoordinateLimit = 1e6; // positions, view positions and depths: -1e6 to 1e6
constexpr int kRoomSizeLimit = 1000000;      // room and view sizes: 1 to 1e6 pixels
constexpr double kRoomScaleLimit = 1000;     // scales: -1000 to 1000
constexpr double kRoomAngleLimit = 1e6;      // angles in degrees: -1e6 to 1e6
constexpr int kRoomFrameLimit = 65535;       // a placed instance's still frame: 0 to 65535
constexpr long kTileGridCellLimit = 4000000; // the cells of one tile grid
constexpr int kSettingIndexLimit = 99999;    // each index of a setting name: 0 to 99999
// Every name a file gives (the room's, a layer's, a kind's, a variable's) is at most this many
// characters, so that a path made of it stays within what a file system takes.
constexpr size_t kRoomNameLimit = 64;
// A setting's number lies within -kSettingLimit to kSettingLimit (setting_range.h); the variable it
// sets may take a narrower range, which the room checker and the game hold it to.

enum class RoomLayerType { Instances, Tiles, Background };

struct RoomLayer {
    std::string name;
    RoomLayerType type = RoomLayerType::Instances;
    double depth = 0;
    bool visible = true;
    // Tile layers: `rows` rows of `columns` tile kinds, row by row from the top left.
    int columns = 0, rows = 0;
    std::vector<int> tiles;
    // Background layers.
    int sprite = -1;
    std::string sprite_name; // the name the file gives, "" for a number
    // The table of that name: a sprite's, or another table's, which the checker refuses.
    SettingName sprite_table = SettingName::none;
    int line = 0; // where its line stands in its file (0 for rooms built in code)
    double alpha = 1;
    double x = 0, y = 0; // where the picture's top left corner stands in the room
    bool htiled = false, vtiled = false, stretch = false;
};

// How a setting stands in its file.
struct SettingSource {
    int line = 0;
    std::string name; // the name the file gives as its value, "" for a number or string
    SettingName table = SettingName::none; // the table of that name
    std::string comment; // the comment at the end of its line, without the '#' and outer blanks
};

struct RoomInstance {
    std::string kind;    // a kind name, or "?" where a room not laid out yet leaves it open
    bool placed = false; // has a position (every instance of a laid-out room has one)
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    int frame = -1; // the subimage it stands still on, -1: its sprite plays as usual
    int code = -1;  // its creation code's number among the room's coded instances, -1 none
    // Creation-code settings in order; a name may carry indices ("music[0]", "text[2,1]").
    std::vector<std::pair<std::string, Value>> settings;
    int line = 0; // where it stands in its file (0 for rooms built in code)
    // How each setting stands in the file (empty for rooms built in code).
    std::vector<SettingSource> setting_sources;
};

struct RoomView {
    bool enabled = false;
    double x = 0, y = 0;
    int width = 0, height = 0;
};

struct RoomFile {
    int number = -1;
    std::string name;
    int line = 0; // where its "room" line stands (0 for rooms built in code)
    // A room not laid out yet has no size, view, layers or positions: only its instances.
    bool laid_out = false;
    int width = 0, height = 0;
    bool room_code = false; // the room has creation code of its own (written in the game)
    RoomView view;
    // Spawn numbers that no trigger of the room carries, on purpose (a boss or a plug sets
    // them, or nothing does).
    std::vector<int> spawns_without_trigger;
    std::vector<RoomLayer> layers;
    std::vector<RoomInstance> instances; // in room order
};

// A name a setting may give in place of a number: the number it stands for, in its table.
struct NamedNumber {
    int number = -1;
    SettingName table = SettingName::none;
};
// The names a setting may give in place of a number, each with the number it stands for: the
// game's kinds, sprites, sounds and rooms (room_names in engine/runner/room_loader.h gathers them).
using RoomNames = std::map<std::string, NamedNumber>;

// Reads a room file. On a fault returns false and writes one "path:line: what" line per fault
// to `error`; `out` then holds what could be read. A setting whose value is a name
// (`obj = oLavaball`, `snd = snd_key1`, `next = Map`) holds that name's number from `names`, and
// the room's own name its own number (a room's); any other name is a fault of its line. Which
// table's names a setting takes is its variable's to say (check_room). A background's sprite is a
// name or a number, and only a sprite's name is right there (check_room).
bool read_room_file(const std::string& path, RoomFile& out, std::string& error,
                    const RoomNames& names = {});
// The same, from text; `source` names it in messages.
bool parse_room_file(const std::string& text, const std::string& source, RoomFile& out,
                     std::string& error, const RoomNames& names = {});

// The room as room-file text, which parse_room_file reads back to the same room; a setting read
// as a name is written as that name.
std::string format_room_file(const RoomFile& room);

// A number as messages give it: whole ones in full ("1000000"), others as a room file writes them.
std::string number_text(double v);
// "-16777216 to 16777216": a setting range as messages give it.
std::string range_text(const SettingRange& range);
// A text as a room file writes it, in quotes, with its quotes, backslashes and control
// characters as escapes ("a\x00b").
std::string string_literal(const std::string& s);
// A message with the control characters and the bytes that are not UTF-8 of the text it quotes
// written as escapes, as a string of a room file writes them, so that the whole of it is shown
// wherever it is printed (a NUL byte would end it there, a stray byte garble it, an escape
// sequence clear the terminal).
std::string shown(const std::string& what);

// Splits a setting name: "text[2,1]" gives "text" and {2, 1}, "music[0]" gives "music" and {0},
// "gen" gives "gen" and {}. False when the name is not of that form.
bool split_setting_name(const std::string& name, std::string& variable, std::vector<int>& index);

} // namespace kv
