#include "engine/art/sprite_table.h"

#include <set>
#include <unordered_map>
#include <vector>

#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"
#include "engine/readers/text_fields.h"

namespace kv {

namespace {

constexpr int kMaxOffset = kSpriteSizeLimit; // an origin may lie outside the picture
constexpr double kMaxSpeed = 1000;           // frames per second

const std::vector<TableColumn> kColumns = {whole_column("number", 0, kSpriteNumberLimit - 1),
                                           "name",
                                           "kind",
                                           whole_column("frames", 1, kSpriteFrameLimit),
                                           whole_column("width", 1, kSpriteSizeLimit),
                                           whole_column("height", 1, kSpriteSizeLimit),
                                           whole_column("xorig", -kMaxOffset, kMaxOffset),
                                           whole_column("yorig", -kMaxOffset, kMaxOffset),
                                           whole_column("bbox_left", 0, kSpriteSizeLimit - 1),
                                           whole_column("bbox_top", 0, kSpriteSizeLimit - 1),
                                           whole_column("bbox_right", 0, kSpriteSizeLimit - 1),
                                           whole_column("bbox_bottom", 0, kSpriteSizeLimit - 1),
                                           real_column("speed", 0, kMaxSpeed),
                                           flag_column("invented")};
const std::set<std::string> kKinds = {
    "part sheet", "animation state", "sprite", "effect", "mask", "background",
    "backdrop",   "foreground",      "light",  "hud",    "font", "palette"};

// The look of the placeholder pictures for a kind hint: part sheets show body parts, backgrounds
// and foregrounds their layers, lights a soft glow, the palette its colour rows; everything else
// a shape of its own.
ArtKind art_kind_of(const std::string& kind) {
    if (kind == "part sheet") return ArtKind::PartSheet;
    if (kind == "background") return ArtKind::Background;
    if (kind == "backdrop") return ArtKind::Backdrop;
    if (kind == "foreground") return ArtKind::Foreground;
    if (kind == "light") return ArtKind::Light;
    if (kind == "palette") return ArtKind::Palette;
    return ArtKind::Shape;
}

// The row's fault, or "" when it is good: the columns hold each number in its range, the
// bounding box must lie inside the picture.
std::string parse_row(const TableRow& row, SpriteInfo& s) {
    const auto& c = row.cells;
    s.number = row.whole(0);
    s.name = c[1];
    s.kind = c[2];
    s.frames = row.whole(3);
    s.width = row.whole(4);
    s.height = row.whole(5);
    s.xorig = row.whole(6);
    s.yorig = row.whole(7);
    s.bbox_left = row.whole(8);
    s.bbox_top = row.whole(9);
    s.bbox_right = row.whole(10);
    s.bbox_bottom = row.whole(11);
    s.speed = row.real(12);
    if (!is_code_name(s.name))
        return "sprite " + c[0] + "'s name \"" + s.name +
               "\" is not a name (a letter or _, then letters, digits and _)";
    if (!kKinds.count(s.kind)) return "sprite " + c[0] + " has the unknown kind \"" + s.kind + "\"";
    if (s.bbox_left > s.bbox_right || s.bbox_right >= s.width || s.bbox_top > s.bbox_bottom ||
        s.bbox_bottom >= s.height)
        return "sprite " + c[0] + " has a bounding box outside its " + c[4] + "x" + c[5] +
               " pixels";
    return "";
}

// Where the table last read gives each of its sprites, "path:line", by number.
std::unordered_map<int, std::string>& table_rows() {
    static std::unordered_map<int, std::string> rows;
    return rows;
}

} // namespace

bool load_sprite_table(const std::string& path, std::string& error, const SpriteCheck& check) {
    table_rows().clear();
    return load_numbered_table<SpriteInfo>(
        path, kColumns, "sprite",
        [&](const TableRow& row, SpriteInfo& s) {
            std::string fault = parse_row(row, s);
            if (fault.empty() && check) fault = check(s);
            // The first good row of a number is the one kept; a later one is refused.
            if (fault.empty())
                table_rows().try_emplace(s.number, path + ":" + std::to_string(row.line));
            return fault;
        },
        [](const SpriteInfo& s) {
            sprite_add(s);
            sprite_set_art_kind(s.number, art_kind_of(s.kind));
        },
        error);
}

std::string sprite_table_row(int number) {
    const auto it = table_rows().find(number);
    return it == table_rows().end() ? "" : it->second;
}

} // namespace kv
