/*
 * Checks a sprite's cells, fills a SpriteInfo from them, and registers sprites together with the
 * look of their placeholder pictures. parse_row works in stages, first that the numbers parse,
 * then that the values make sense together, and stops at the first fault. art_kind_of maps the
 * kind text to the look, which is stored under the sprite's number.
 */
#include "engine/readers/sprite_table.h"

#include <set>
#include <vector>

#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

// The position in this list is the cell index parse_row uses, both to read a cell and to name its
// column in a message, so a moved column must move there too.
const std::vector<std::string> kColumns = {
    "number", "name",      "kind",     "frames",     "width",       "height", "xorig",
    "yorig",  "bbox_left", "bbox_top", "bbox_right", "bbox_bottom", "speed",  "invented"};
const std::set<std::string> kKinds = {"part sheet", "animation state", "sprite", "effect",
                                      "mask",       "background",      "backdrop", "foreground",
                                      "light",      "hud",             "font",     "palette"};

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

// The row's fault, or "" when it is good.
std::string parse_row(const std::vector<std::string>& c, SpriteInfo& s) {
    // One target for each of columns 0 to 11, in column order. The null slots are the text columns
    // name and kind; speed and invented follow below because they need other checks.
    int* ints[] = {&s.number, nullptr,  nullptr,      &s.frames,   &s.width,      &s.height,
                   &s.xorig,  &s.yorig, &s.bbox_left, &s.bbox_top, &s.bbox_right, &s.bbox_bottom};
    for (size_t i = 0; i < std::size(ints); ++i)
        if (ints[i] && !parse_table_int(c[i], *ints[i]))
            return kColumns[i] + " \"" + c[i] + "\" is not a whole number";
    // Only checked, not kept in the SpriteInfo.
    int invented = 0;
    if (!parse_table_double(c[12], s.speed)) return "speed \"" + c[12] + "\" is not a number";
    if (!parse_table_int(c[13], invented) || (invented != 0 && invented != 1))
        return "invented \"" + c[13] + "\" is neither 0 nor 1";
    s.name = c[1];
    s.kind = c[2];
    if (s.number < 0) return "sprite number " + c[0] + " is negative";
    if (s.name.empty()) return "sprite " + c[0] + " has no name";
    if (!kKinds.count(s.kind)) return "sprite " + c[0] + " has the unknown kind \"" + s.kind + "\"";
    if (s.frames < 1) return "sprite " + c[0] + " has no frames";
    if (s.width < 1 || s.height < 1) return "sprite " + c[0] + " has no size";
    // The edges are inclusive pixel positions: a sprite 16 wide may have bbox_right up to 15, and
    // bbox_left equal to bbox_right is a box one pixel wide.
    if (s.bbox_left < 0 || s.bbox_left > s.bbox_right || s.bbox_right >= s.width ||
        s.bbox_top < 0 || s.bbox_top > s.bbox_bottom || s.bbox_bottom >= s.height)
        return "sprite " + c[0] + " has a bounding box outside its " + c[4] + "x" + c[5] +
               " pixels";
    if (s.speed < 0) return "sprite " + c[0] + " has a negative speed";
    return "";
}

} // namespace

bool load_sprite_table(const std::string& path, std::string& error) {
    return load_numbered_table<SpriteInfo>(path, kColumns, "sprite", parse_row, [](const SpriteInfo& s) {
        sprite_add(s);
        sprite_set_art_kind(s.number, art_kind_of(s.kind));
    }, error);
}

} // namespace kv
