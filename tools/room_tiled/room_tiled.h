// The room_tiled tool's parts: a room file's text with its blank lines and comments
// (room_text.cpp), the XML of a map written and read (xml.cpp), the terrain tile set's picture
// (tile_set.cpp), the way to the map (to_map.cpp), the way back (from_map.cpp) and the command
// line (main.cpp, which also says what the tool does).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/drawing/image.h"
#include "engine/readers/room_file.h"

namespace room_tiled {

using namespace kv;

constexpr int kCell = 16;          // a tile's size in pixels, in the room and the tile set
constexpr int kTileSetColumns = 9; // the tile set's picture: 9 by 3 tiles of kinds 1 to 27
constexpr size_t kMapFileLimit = 256u << 20;
constexpr const char* kTileSetPicture = "terrain.png";
constexpr unsigned kFlipBits = 0xF0000000u; // a gid's flip and rotation flags

// ---- the room file's text (room_text.cpp) ----

// The blank lines and comments of a room file, by the line they stand with.
struct Trivia {
    std::string before;  // whole lines (blank or comment) above the line, each with its "\n"
    std::string comment; // the end of the line after its last word
    std::string line;    // a layer's or instance's line without its end, as the file has it
};

struct Layout {
    std::map<std::string, Trivia> header;  // by the line's first word: room, size, view, ...
    std::vector<std::string> header_order; // those first words in the file's order
    bool room_code_line = true;            // false: the file leaves "room-code no" unsaid
    std::vector<Trivia> layers;
    std::vector<Trivia> instances;
    std::vector<std::string> settings; // each instance's setting lines as they stand
    std::string instance_before;       // the "before" of instances that have none of their own
    std::string end;                   // the lines after the last line
};

std::vector<std::string> split_lines(const std::string& text);
bool is_blank(char c);
// Where the blank lines and comments of `text`, a file the room reader has read, stand.
Layout layout_of(const std::string& text);
// A layer's or instance's line as the room writer writes it (reading the names of `names`), or ""
// when it is none.
std::string written_line(const std::string& line, const RoomNames& names);
// The room file of `room` (whose instances' settings are left to `layout`) with the blank lines
// and comments of `layout`.
std::string room_text(const RoomFile& room, const Layout& layout, const RoomNames& names);

// The shortest text that reads back as the same double.
std::string number_text(double v);
bool read_number(const std::string& s, double& out);
bool read_whole(const std::string& s, int& out);

// Says `what` on the error stream and gives the exit status of a failure.
int fail_with(const std::string& what);

// ---- XML (xml.cpp) ----

std::string xml_escape(const std::string& s, bool attribute);

struct Xml {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Xml>> children;
    std::string text;

    const std::string* attribute(const std::string& key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
    std::string attribute_or(const std::string& key, const std::string& fallback) const {
        const std::string* v = attribute(key);
        return v ? *v : fallback;
    }
    const Xml* child(const std::string& key) const {
        for (const auto& c : children)
            if (c->name == key) return c.get();
        return nullptr;
    }
};

// The document's element with everything inside it, or nullptr with `error` saying where and
// what is wrong.
std::unique_ptr<Xml> read_xml(const std::string& text, std::string& error);

// ---- the tile set (tile_set.cpp) ----

Image tile_set_picture();

// ---- the two ways and the command line ----

int to_map(const std::string& room_path, const std::string& map_path, const RoomNames& names);
int from_map(const std::string& map_path, const std::string& room_path, const RoomNames& names);

} // namespace room_tiled
