// The way to the map: a room file as a map of the editor, with the tile set's picture beside it.
#include "room_tiled.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/readers/files.h"

namespace room_tiled {

namespace {

class MapWriter {
  public:
    std::string out;

    void open(int indent, const std::string& tag,
              const std::vector<std::pair<std::string, std::string>>& attributes,
              bool empty = false) {
        out += std::string(indent, ' ') + "<" + tag;
        for (const auto& [k, v] : attributes)
            out += " " + k + "=\"" + xml_escape(v, true) + "\"";
        out += empty ? "/>\n" : ">\n";
    }
    void close(int indent, const std::string& tag) {
        out += std::string(indent, ' ') + "</" + tag + ">\n";
    }

    // Properties as the editor writes them; a text with line ends stands as the element's text.
    struct Property {
        std::string name, type, value;
    };
    void properties(int indent, const std::vector<Property>& list) {
        if (list.empty()) return;
        open(indent, "properties", {});
        for (const Property& p : list) {
            std::string line = std::string(indent + 1, ' ') + "<property name=\"" +
                               xml_escape(p.name, true) + "\"";
            if (!p.type.empty()) line += " type=\"" + p.type + "\"";
            if (p.value.find('\n') != std::string::npos)
                line += ">" + xml_escape(p.value, false) + "</property>\n";
            else
                line += " value=\"" + xml_escape(p.value, true) + "\"/>\n";
            out += line;
        }
        close(indent, "properties");
    }
};

using Properties = std::vector<MapWriter::Property>;

// The lines above a line, where they are only blank lines, as their number: the editor would
// drop a text of nothing but line ends.
MapWriter::Property lines_property(const std::string& name, const std::string& lines) {
    if (lines.find_first_not_of('\n') == std::string::npos)
        return {name, "int", std::to_string(lines.size())};
    return {name, "", lines};
}

void add_trivia(Properties& list, const std::string& prefix, const Trivia& trivia) {
    if (!trivia.before.empty()) list.push_back(lines_property(prefix + "before", trivia.before));
    if (!trivia.comment.empty()) list.push_back({prefix + "comment", "", trivia.comment});
}

// A layer's or instance's line, kept where the room writer would write it otherwise.
void add_line(Properties& list, const Trivia& trivia, const RoomNames& names) {
    if (!trivia.line.empty() && written_line(trivia.line, names) != trivia.line)
        list.push_back({"line", "", trivia.line});
}

std::string bool_text(bool b) {
    return b ? "true" : "false";
}

// The map's size in cells: the room's, or its largest tile layer's where that is larger.
std::pair<int, int> map_cells(const RoomFile& room) {
    int columns = room.laid_out ? (room.width + kCell - 1) / kCell : 1;
    int rows = room.laid_out ? (room.height + kCell - 1) / kCell : 1;
    for (const RoomLayer& layer : room.layers)
        if (layer.type == RoomLayerType::Tiles)
            columns = std::max(columns, layer.columns), rows = std::max(rows, layer.rows);
    return {columns, rows};
}

// The layer the instances go into: the layer "Instances", else the first object layer; the
// layers' count where there is none (a room not laid out has no layers).
size_t instance_layer(const RoomFile& room) {
    size_t holder = room.layers.size();
    for (size_t l = 0; l < room.layers.size(); ++l)
        if (room.layers[l].type == RoomLayerType::Instances &&
            (holder == room.layers.size() || room.layers[l].name == "Instances"))
            holder = l;
    return holder;
}

// The map's own properties: the room's header lines, and the blank lines and comments that
// stand with them, before the instances and at the end.
Properties map_properties(const RoomFile& room, const Layout& layout) {
    Properties props = {{"room", "int", std::to_string(room.number)}, {"name", "", room.name}};
    if (room.laid_out) {
        props.push_back({"width", "int", std::to_string(room.width)});
        props.push_back({"height", "int", std::to_string(room.height)});
    } else {
        props.push_back({"layout", "", "none"});
    }
    if (room.room_code || layout.room_code_line)
        props.push_back({"room-code", "bool", bool_text(room.room_code)});
    if (room.view.enabled)
        props.push_back({"view", "",
                         number_text(room.view.x) + " " + number_text(room.view.y) + " " +
                             std::to_string(room.view.width) + " " +
                             std::to_string(room.view.height)});
    if (!room.spawns_without_trigger.empty()) {
        std::string list;
        for (int n : room.spawns_without_trigger)
            list += (list.empty() ? "" : " ") + std::to_string(n);
        props.push_back({"spawns-without-trigger", "", list});
    }
    for (const auto& [key, trivia] : layout.header)
        add_trivia(props, key + ".", trivia);
    std::string order;
    for (const std::string& key : layout.header_order)
        order += (order.empty() ? "" : " ") + key;
    props.push_back({"header.order", "", order});
    if (!layout.instance_before.empty())
        props.push_back(lines_property("instance.before", layout.instance_before));
    if (!layout.end.empty()) props.push_back(lines_property("end.before", layout.end));
    return props;
}

// The terrain tile set, its picture beside the map, each tile with the character that stands
// for it in a room file.
void write_tile_set(MapWriter& w) {
    const int tiles = kTileKinds - 1;
    w.open(1, "tileset",
           {{"firstgid", "1"},
            {"name", "terrain"},
            {"tilewidth", std::to_string(kCell)},
            {"tileheight", std::to_string(kCell)},
            {"tilecount", std::to_string(tiles)},
            {"columns", std::to_string(kTileSetColumns)}});
    const Image picture = tile_set_picture();
    w.open(2, "image",
           {{"source", kTileSetPicture},
            {"width", std::to_string(picture.width())},
            {"height", std::to_string(picture.height())}},
           true);
    for (int k = 1; k < kTileKinds; ++k) {
        w.open(2, "tile", {{"id", std::to_string(k - 1)}});
        w.properties(3, {{"char", "", std::string(1, kTileChars[k])}});
        w.close(2, "tile");
    }
    w.close(1, "tileset");
}

// The properties of instance `n`: what its line says beyond its kind and place, its settings, and
// the blank lines and comments that stand with it.
Properties instance_properties(const RoomFile& room, const Layout& layout, size_t n,
                               const RoomNames& names) {
    const RoomInstance& inst = room.instances[n];
    Properties p;
    if (inst.code >= 0) p.push_back({"code", "int", std::to_string(inst.code)});
    if (inst.xscale != 1 || inst.yscale != 1) {
        p.push_back({"xscale", "float", number_text(inst.xscale)});
        p.push_back({"yscale", "float", number_text(inst.yscale)});
    }
    if (inst.angle != 0) p.push_back({"angle", "float", number_text(inst.angle)});
    if (inst.frame >= 0) p.push_back({"frame", "int", std::to_string(inst.frame)});
    if (!layout.settings[n].empty()) p.push_back({"settings", "", layout.settings[n]});
    // Objects whose "before" is the map's "instance.before" leave it to the map.
    const Trivia& trivia = layout.instances[n];
    if (trivia.before != layout.instance_before)
        p.push_back(lines_property("before", trivia.before));
    if (!trivia.comment.empty()) p.push_back({"comment", "", trivia.comment});
    add_line(p, trivia, names);
    return p;
}

// The object layer that holds the room's instances, each an object at its place.
void write_instances(MapWriter& w, const RoomFile& room, const Layout& layout,
                     const RoomNames& names, int id, const std::string& name,
                     const Properties& layer_props) {
    w.open(1, "objectgroup", {{"id", std::to_string(id)}, {"name", name}});
    w.properties(2, layer_props);
    for (size_t n = 0; n < room.instances.size(); ++n) {
        const RoomInstance& inst = room.instances[n];
        w.open(2, "object",
               {{"id", std::to_string(n + 1)},
                {"name", inst.kind},
                {"type", inst.kind},
                {"x", number_text(inst.x)},
                {"y", number_text(inst.y)}});
        w.properties(3, instance_properties(room, layout, n, names));
        w.open(3, "point", {}, true);
        w.close(2, "object");
    }
    w.close(1, "objectgroup");
}

// A tile layer, its tiles as comma-separated values row by row.
void write_tiles(MapWriter& w, const RoomLayer& layer, const std::string& id, const Properties& p) {
    w.open(1, "layer",
           {{"id", id},
            {"name", layer.name},
            {"width", std::to_string(layer.columns)},
            {"height", std::to_string(layer.rows)}});
    w.properties(2, p);
    w.out += "  <data encoding=\"csv\">\n";
    for (int r = 0; r < layer.rows; ++r) {
        for (int c = 0; c < layer.columns; ++c) {
            w.out += std::to_string(layer.tiles[static_cast<size_t>(r) * layer.columns + c]);
            if (r + 1 < layer.rows || c + 1 < layer.columns) w.out += ",";
        }
        w.out += "\n";
    }
    w.out += "</data>\n";
    w.close(1, "layer");
}

// A background layer as an image layer, its sprite, place and stretch as properties.
void write_background(MapWriter& w, const RoomLayer& layer, const std::string& id, Properties p) {
    std::vector<std::pair<std::string, std::string>> a = {{"id", id}, {"name", layer.name}};
    if (layer.alpha != 1) a.push_back({"opacity", number_text(layer.alpha)});
    if (layer.htiled) a.push_back({"repeatx", "1"});
    if (layer.vtiled) a.push_back({"repeaty", "1"});
    if (layer.sprite_name.empty())
        p.push_back({"sprite", "int", std::to_string(layer.sprite)});
    else
        p.push_back({"sprite", "", layer.sprite_name});
    p.push_back({"x", "float", number_text(layer.x)});
    p.push_back({"y", "float", number_text(layer.y)});
    p.push_back({"stretch", "bool", bool_text(layer.stretch)});
    w.open(1, "imagelayer", a);
    w.properties(2, p);
    w.close(1, "imagelayer");
}

std::string map_text(const RoomFile& room, const Layout& layout, const RoomNames& names) {
    const auto [columns, rows] = map_cells(room);
    const size_t holder = instance_layer(room);
    const bool extra_group = holder == room.layers.size(); // a room not laid out has no layers

    MapWriter w;
    w.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    w.open(0, "map",
           {{"version", "1.10"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"width", std::to_string(columns)},
            {"height", std::to_string(rows)},
            {"tilewidth", std::to_string(kCell)},
            {"tileheight", std::to_string(kCell)},
            {"infinite", "0"},
            {"nextlayerid", std::to_string(room.layers.size() + 1 + extra_group)},
            {"nextobjectid", std::to_string(room.instances.size() + 1)}});
    w.properties(1, map_properties(room, layout));
    write_tile_set(w);
    for (size_t l = 0; l < room.layers.size(); ++l) {
        const RoomLayer& layer = room.layers[l];
        const std::string id = std::to_string(l + 1);
        Properties p = {{"depth", "float", number_text(layer.depth)},
                        {"hidden", "bool", bool_text(!layer.visible)}};
        add_trivia(p, "", layout.layers[l]);
        add_line(p, layout.layers[l], names);
        if (layer.type == RoomLayerType::Tiles) {
            write_tiles(w, layer, id, p);
        } else if (layer.type == RoomLayerType::Background) {
            write_background(w, layer, id, p);
        } else if (l == holder) {
            write_instances(w, room, layout, names, static_cast<int>(l + 1), layer.name, p);
        } else {
            w.open(1, "objectgroup", {{"id", id}, {"name", layer.name}});
            w.properties(2, p);
            w.close(1, "objectgroup");
        }
    }
    if (extra_group)
        write_instances(w, room, layout, names, static_cast<int>(room.layers.size() + 1),
                        "Instances", {});
    w.close(0, "map");
    return w.out;
}

} // namespace

int to_map(const std::string& room_path, const std::string& map_path, const RoomNames& names) {
    std::string text, error;
    std::string fault = read_file_capped(room_path, kRoomFileLimit, text);
    if (!fault.empty()) return fail_with(fault);
    RoomFile room;
    if (!parse_room_file(text, room_path, room, error, names)) return fail_with(error);
    const Layout layout = layout_of(text);
    for (RoomInstance& inst : room.instances)
        inst.settings.clear(); // they stand in the layout as the file has them
    const std::string back = room_text(room, layout, names);
    if (back != text) {
        const std::vector<std::string> a = split_lines(text), b = split_lines(back);
        size_t n = 0;
        while (n < a.size() && n < b.size() && a[n] == b[n])
            ++n;
        std::fprintf(
            stderr,
            "room_tiled: warning: %s:%zu is not written as the room writer writes it; the way back "
            "from the map writes it as \"%s\"\n",
            room_path.c_str(), n + 1, n < b.size() ? b[n].c_str() : "");
    }
    const std::string picture =
        (std::filesystem::path(map_path).parent_path() / kTileSetPicture).string();
    if (!write_png(tile_set_picture(), picture)) return fail_with(picture + ": cannot be written");
    if (!write_file_safely(map_path, map_text(room, layout, names), error)) return fail_with(error);
    return 0;
}

} // namespace room_tiled
