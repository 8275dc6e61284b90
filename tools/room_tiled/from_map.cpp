// The way back: a map as the editor saves it read into a room file, written only once it reads
// back as one.
#include "room_tiled.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/readers/files.h"

namespace room_tiled {

namespace {

// Turns the parsed map into a RoomFile and its Layout in one pass. The helpers has, text, whole,
// number and flag read whichever element's properties stand in props_: the map's first, then each
// layer's, and an object's while instance runs. Most faults are added to error_ and reading goes
// on, so one run can list several; room and layout are fit for use only when read returns true.
class MapReader {
  public:
    explicit MapReader(std::string& error) : error_(error) {}

    bool read(const Xml& map, RoomFile& room, Layout& layout) {
        if (map.name != "map")
            return fail("the file is not a map: its element is <" + map.name + ">");
        if (map.attribute_or("infinite", "0") != "0")
            return fail(
                "the map is infinite: make it a fixed size (Map > Map Properties > Infinite)");
        if (map.attribute_or("orientation", "orthogonal") != "orthogonal")
            return fail("the map is not orthogonal");
        // From here to the loop over the children, props_ holds the map's own properties. All of
        // them must be taken before that loop, which overwrites props_ with each layer's.
        props_ = properties_of(map);
        layout.room_code_line = false;
        // The mere presence of the property makes the room not laid out; the next check then
        // refuses a value other than "none".
        room.laid_out = !has("layout");
        if (has("layout") && text("layout") != "none")
            fail("the map property layout is \"none\" or absent");
        if (!whole("room", room.number))
            fail("the map property room (the room's number) is missing");
        room.name = text("name");
        if (room.laid_out && (!whole("width", room.width) || !whole("height", room.height)))
            fail("a laid-out room needs the map properties width and height (pixels)");
        // The presence of the property is kept apart from its value: room_text leaves out a false
        // room-code unless room_code_line says that the file had the line.
        if (has("room-code")) {
            layout.room_code_line = true;
            flag("room-code", room.room_code);
        }
        if (has("view")) {
            std::istringstream in(text("view"));
            std::string x, y, width, height, more;
            in >> x >> y >> width >> height;
            // Enabled doubles as the result of the parse. "0 0 640 480" passes; "0 0 640" leaves
            // height empty, which read_whole refuses, and a fifth word makes the last test fail.
            room.view.enabled = read_number(x, room.view.x) && read_number(y, room.view.y) &&
                                read_whole(width, room.view.width) &&
                                read_whole(height, room.view.height) && !(in >> more);
            if (!room.view.enabled) fail("the map property view is not \"x y width height\"");
        }
        if (has("spawns-without-trigger")) {
            std::istringstream in(text("spawns-without-trigger"));
            for (std::string word; in >> word;) {
                int n;
                if (!read_whole(word, n))
                    fail("spawns-without-trigger: \"" + word + "\" is not a whole number");
                room.spawns_without_trigger.push_back(n);
            }
        }
        // Dotted property names carry the header's trivia. The split is at the last dot, so
        // "size.before" gives key "size" and part "before". "instance" and "end" are tested before
        // the general case, since they are not header lines and would otherwise land in
        // layout.header.
        for (const auto& [name, value] : props_) {
            const size_t dot = name.rfind('.');
            if (dot == std::string::npos) continue;
            const std::string key = name.substr(0, dot), part = name.substr(dot + 1);
            if (name == "header.order") {
                std::istringstream in(value);
                for (std::string word; in >> word;)
                    layout.header_order.push_back(word);
            } else if (key == "instance" && part == "before")
                layout.instance_before = value;
            else if (key == "end" && part == "before")
                layout.end = value;
            else if (part == "before")
                layout.header[key].before = value;
            else if (part == "comment")
                layout.header[key].comment = value;
        }

        // Without a readable firstgid this stays 0, and tiles() then refuses every cell but the
        // empty one. A map with no terrain placed can still be read.
        firstgid_ = 0;
        if (const Xml* tileset = map.child("tileset"))
            read_whole(tileset->attribute_or("firstgid", ""), firstgid_);
        for (const auto& child : map.children) {
            const Xml& e = *child;
            if (e.name == "group")
                return fail("layer groups are not taken: move the layers out of group " +
                            e.attribute_or("name", ""));
            if (e.name != "layer" && e.name != "imagelayer" && e.name != "objectgroup") continue;
            const std::string name = e.attribute_or("name", "");
            // Replaces the map's properties with this layer's, so nothing of the map can be looked
            // up through the helpers from here on.
            props_ = properties_of(e);
            RoomLayer layer;
            layer.name = name;
            if (has("depth") && !number("depth", layer.depth))
                fail("layer " + name + ": depth is not a number");
            bool hidden = false;
            flag("hidden", hidden);
            layer.visible = !hidden;
            const Trivia trivia{text("before"), text("comment"), text("line")};
            if (e.name == "layer") {
                layer.type = RoomLayerType::Tiles;
                tiles(e, layer);
            } else if (e.name == "imagelayer") {
                layer.type = RoomLayerType::Background;
                if ((has("x") && !number("x", layer.x)) || (has("y") && !number("y", layer.y)))
                    fail("layer " + name + ": x or y is not a number");
                // Set first because layer_number leaves its target alone when the attribute is
                // absent: a layer without an opacity is fully opaque.
                layer.alpha = 1;
                layer_number(e, "opacity", layer.alpha);
                layer.htiled = e.attribute_or("repeatx", "0") == "1";
                layer.vtiled = e.attribute_or("repeaty", "0") == "1";
                // A sprite's name is read as the room file gives it, against the sprite table.
                if (has("sprite") && !whole("sprite", layer.sprite))
                    layer.sprite_name = text("sprite");
                flag("stretch", layer.stretch);
            } else {
                layer.type = RoomLayerType::Instances;
                // Objects are appended in the order they stand in the map, across all object
                // layers, and that is the order of the instances in the room file.
                for (const auto& object : e.children)
                    if (object->name == "object") instance(*object, room, layout);
            }
            if (!room.laid_out)
                continue; // a room not laid out has no layers: the map's hold its instances
            // The layer and its trivia are pushed as a pair and skipped as a pair, because
            // room_text matches room.layers and layout.layers by index.
            room.layers.push_back(std::move(layer));
            layout.layers.push_back(trivia);
        }
        // Success means that no fault was added, so the caller must hand in an empty error string.
        return error_.empty();
    }

  private:
    // Adds one line per fault, which from_map splits again to put the map's path before each. The
    // constant false lets read() stop with "return fail(...)".
    bool fail(const std::string& what) {
        error_ += what + "\n";
        return false;
    }

    // A value comes from the attribute or, when there is none, from the element's text, where
    // Tiled puts strings of several lines. If a name occurs twice, the later value wins.
    static std::map<std::string, std::string> properties_of(const Xml& e) {
        std::map<std::string, std::string> found;
        if (const Xml* list = e.child("properties"))
            for (const auto& p : list->children)
                if (p->name == "property") {
                    const std::string* value = p->attribute("value");
                    std::string v = value ? *value : p->text;
                    // The lines above a line may stand as their number of blank lines.
                    const std::string name = p->attribute_or("name", "");
                    const bool lines =
                        name == "before" ||
                        (name.size() > 7 && name.compare(name.size() - 7, 7, ".before") == 0);
                    // "2" becomes two newlines, while text that is not all digits is kept as it
                    // is. The limit of five digits keeps std::stoul in range and the string below
                    // 100000 characters.
                    if (lines && !v.empty() && v.size() < 6 &&
                        v.find_first_not_of("0123456789") == std::string::npos)
                        v = std::string(std::stoul(v), '\n');
                    found[name] = v;
                }
        return found;
    }
    bool has(const std::string& key) const { return props_.count(key) != 0; }
    // A missing property and an empty one both give "", so callers for whom the difference matters
    // ask has() first.
    std::string text(const std::string& key) const {
        auto found = props_.find(key);
        return found == props_.end() ? "" : found->second;
    }
    // False for a missing property as well as for a malformed one. Callers with an optional
    // property therefore test has() before it, and the field keeps its default when the property
    // is absent.
    bool whole(const std::string& key, int& out) const {
        return has(key) && read_whole(text(key), out);
    }
    bool number(const std::string& key, double& out) const {
        return has(key) && read_number(text(key), out);
    }
    // An absent property leaves out as it was, so the caller's initial value is the default.
    void flag(const std::string& key, bool& out) {
        if (!has(key)) return;
        const std::string v = text(key);
        if (v != "true" && v != "false") fail("property " + key + " is neither true nor false");
        out = v == "true";
    }
    void layer_number(const Xml& e, const std::string& key, double& out) {
        if (const std::string* v = e.attribute(key))
            if (!read_number(*v, out))
                fail("layer " + e.attribute_or("name", "") + ": " + key + " is not a number");
    }

    void tiles(const Xml& e, RoomLayer& layer) {
        const std::string name = layer.name;
        const Xml* data = e.child("data");
        // Besides bounding the grid, this makes sure that columns is not zero before the column
        // and row of a cell are worked out by division below.
        if (!whole_attribute(e, "width", layer.columns) ||
            !whole_attribute(e, "height", layer.rows) || layer.columns <= 0 || layer.rows <= 0 ||
            static_cast<long>(layer.columns) * layer.rows > kTileGridCellLimit) {
            fail("tile layer " + name + ": its width and height are not a size of 1 to " +
                 std::to_string(kTileGridCellLimit) + " tiles");
            return;
        }
        if (!data || data->attribute_or("encoding", "") != "csv" ||
            data->attribute("compression")) {
            fail("tile layer " + name +
                 ": its data is not CSV (Map > Map Properties > Tile Layer Format: CSV)");
            return;
        }
        std::istringstream in(data->text);
        // Cells are split at commas only, so the first cell of a later row still has the line
        // break in front of it; the trim below removes it.
        for (std::string cell; std::getline(in, cell, ',');) {
            const size_t a = cell.find_first_not_of(" \t\n"), b = cell.find_last_not_of(" \t\n");
            if (a == std::string::npos) {
                if (in.eof()) break; // the newline after the last cell
                fail("tile layer " + name + ": an empty cell in its data");
                return;
            }
            cell = cell.substr(a, b - a + 1);
            char* end = nullptr;
            const unsigned long gid = std::strtoul(cell.c_str(), &end, 10);
            const size_t index = layer.tiles.size();
            // Counted from 1 for the reader of the message: with 4 columns, index 6 is column 3,
            // row 2.
            const std::string where = "tile layer " + name + ", column " +
                                      std::to_string(index % layer.columns + 1) + ", row " +
                                      std::to_string(index / layer.columns + 1) + ": ";
            // The first character must be a digit because strtoul also takes a sign and would turn
            // "-1" into a huge number. *end catches trailing characters, as in "12x".
            if (*end || !std::isdigit(static_cast<unsigned char>(cell[0])) || gid > 0xFFFFFFFFul) {
                fail(where + "\"" + cell + "\" is not a tile number");
                return;
            }
            // Tiled keeps flips and turns in the high bits of the tile number, so they must be
            // ruled out before firstgid_ is subtracted.
            if (gid & kFlipBits) {
                fail(where + "a flipped or turned tile: terrain tiles are taken as they stand");
                return;
            }
            // Tile number 0 is the empty cell and stays kind 0; the set's first tile is kind 1.
            // With firstgid_ 5, tile number 7 gives 7 - 5 + 1 = 3.
            const long kind = gid == 0 ? 0 : static_cast<long>(gid) - firstgid_ + 1;
            if (gid != 0 && (firstgid_ <= 0 || kind < 1 || kind >= kTileKinds)) {
                fail(where + "tile " + cell + " is not one of the terrain tile set");
                return;
            }
            layer.tiles.push_back(static_cast<int>(kind));
        }
        // The loop itself does not stop at columns times rows, so data that is too short and data
        // that is too long are both caught here.
        if (layer.tiles.size() != static_cast<size_t>(layer.columns) * layer.rows)
            fail("tile layer " + name + ": " + std::to_string(layer.tiles.size()) + " tiles for " +
                 std::to_string(layer.columns) + " by " + std::to_string(layer.rows));
    }

    bool whole_attribute(const Xml& e, const std::string& key, int& out) {
        const std::string* v = e.attribute(key);
        return v && read_whole(*v, out);
    }

    // Appends one entry each to room.instances, layout.instances and layout.settings, even when a
    // fault was found. room_text pairs the three by index, so none may be skipped alone.
    void instance(const Xml& e, RoomFile& room, Layout& layout) {
        RoomInstance inst;
        inst.kind = e.attribute_or("type", e.attribute_or("class", ""));
        if (inst.kind.empty()) inst.kind = e.attribute_or("name", "");
        const std::string what = "object " + e.attribute_or("id", "?") + " (" + inst.kind + "): ";
        if (inst.kind.empty()) fail(what + "no type: give it the kind of instance as its type");
        inst.placed = room.laid_out;
        const std::string* x = e.attribute("x");
        const std::string* y = e.attribute("y");
        // In a room that is not laid out the object's position is not read at all.
        if (room.laid_out && !(x && y && read_number(*x, inst.x) && read_number(*y, inst.y)))
            fail(what + "no position");
        // The helpers must see the object's properties for a while and the layer's again
        // afterwards. There must be no return between here and the restore.
        const auto saved = props_;
        props_ = properties_of(e);
        if (has("code") && (!whole("code", inst.code) || inst.code < 0))
            fail(what + "code is not a whole number of 0 or more");
        if ((has("xscale") && !number("xscale", inst.xscale)) ||
            (has("yscale") && !number("yscale", inst.yscale)) ||
            (has("angle") && !number("angle", inst.angle)))
            fail(what + "xscale, yscale or angle is not a number");
        if (has("frame") &&
            (!whole("frame", inst.frame) || inst.frame < 0 || inst.frame > kRoomFrameLimit))
            fail(what + "frame is not a whole number from 0 to " + std::to_string(kRoomFrameLimit));
        // Setting lines stand indented; a line typed in the editor without its indent gets it.
        std::string settings;
        // "speed 3" becomes "    speed 3", while blank, indented and comment lines keep their
        // start. Without the indent, layout_of would take the line for a statement of its own.
        // Each line gets its newline back, and an empty property gives no lines.
        for (const std::string& line : split_lines(text("settings")))
            settings +=
                (line.empty() || is_blank(line[0]) || line[0] == '#' ? "" : "    ") + line + "\n";
        // The map's properties, read first, gave the "before" of objects without their own.
        layout.instances.push_back({has("before") ? text("before") : layout.instance_before,
                                    text("comment"), text("line")});
        layout.settings.push_back(settings);
        props_ = saved;
        room.instances.push_back(std::move(inst));
    }

    // Belongs to the caller and must outlive the reader.
    std::string& error_;
    std::map<std::string, std::string> props_;
    int firstgid_ = 0;
};

} // namespace

// Returns 0 on success and 1 through fail_with, which prints the reason. Each stage needs the one
// before it: read the file, parse the XML, build the room, make its text, check that text, write
// it.
int from_map(const std::string& map_path, const std::string& room_path, const RoomNames& names) {
    std::string text, error;
    std::string fault = read_file_capped(map_path, kMapFileLimit, text);
    if (!fault.empty()) return fail_with(fault);
    std::unique_ptr<Xml> map = read_xml(text, error);
    if (!map) return fail_with(map_path + ": " + error);
    RoomFile room;
    Layout layout;
    if (!MapReader(error).read(*map, room, layout)) {
        std::string listed;
        for (const std::string& line : split_lines(error))
            listed += map_path + ": " + line + "\n";
        return fail_with(listed);
    }
    const std::string out = room_text(room, layout, names);
    RoomFile check;
    // The parsed copy is thrown away; only whether it parses counts. This is also the first check
    // of the instances' setting lines, which MapReader passes on as plain text.
    if (!parse_room_file(out, room_path, check, error, names))
        return fail_with(map_path + " does not give a room file, which is left as it was:\n" +
                         error);
    if (!write_file_safely(room_path, out, error)) return fail_with(error);
    return 0;
}

} // namespace room_tiled
