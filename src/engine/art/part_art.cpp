#include "engine/art/part_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/art/family_art.h"
#include "engine/art/frame_marks.h"
#include "engine/art/paint.h"
#include "engine/art/sprite_art.h"
#include "engine/core/hook.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

using namespace art;

// The names of the plain shapes in the table, by Shape.
constexpr const char* kPlainNames[] = {"ellipse", "box",       "triangle", "capsule",
                                       "diamond", "twin",      "slash",    "backslash",
                                       "stilt",   "backstilt", "needle",   "backneedle"};

const std::array<PartShape, std::size(kPlainNames)>& plain_shapes() {
    static const auto shapes = [] {
        std::array<PartShape, std::size(kPlainNames)> s{};
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = {kPlainNames[i], plain_shape(static_cast<Shape>(i))};
        return s;
    }();
    return shapes;
}

// The role of a part that keeps its shape as given.
constexpr PartRole kPlainRole{"-"};

// The registered tables, in the order of their registration.
std::vector<std::span<const PartShape>>& shape_tables() {
    static std::vector<std::span<const PartShape>> tables;
    return tables;
}
std::vector<std::span<const PartRole>>& role_tables() {
    static std::vector<std::span<const PartRole>> tables;
    return tables;
}

const PartShape* find_shape(const std::string& name) {
    for (const PartShape& s : plain_shapes())
        if (name == s.name) return &s;
    for (const auto& table : shape_tables())
        for (const PartShape& s : table)
            if (name == s.name) return &s;
    return nullptr;
}

const PartRole* find_role(const std::string& name) {
    if (name == kPlainRole.name) return &kPlainRole;
    for (const auto& table : role_tables())
        for (const PartRole& r : table)
            if (name == r.name) return &r;
    return nullptr;
}

// Every shape's or role's name, comma-separated, for messages.
std::string shape_names() {
    std::string list;
    for (const PartShape& s : plain_shapes())
        list += (list.empty() ? "" : ", ") + std::string(s.name);
    for (const auto& table : shape_tables())
        for (const PartShape& s : table)
            list += ", " + std::string(s.name);
    return list;
}
std::string role_names(uint8_t traits = 0) {
    std::string list = traits ? "" : kPlainRole.name;
    for (const auto& table : role_tables())
        for (const PartRole& r : table)
            if ((r.traits & traits) == traits)
                list += (list.empty() ? "" : ", ") + std::string(r.name);
    return list;
}

std::vector<PartLook>& part_looks() {
    static std::vector<PartLook> looks;
    return looks;
}

const PartLook* part_look(int spr, int sub) {
    for (const auto& l : part_looks())
        if (spr >= l.first && spr <= l.last && sub >= l.sub_first && sub <= l.sub_last) return &l;
    return nullptr;
}

// A row of the skin looks: the parts of sheets first..last that their part looks paint `from`
// (or, for `own`, the sheet's own colour or its family's) are painted `to` instead, with `second`
// in place of their second colour when it is given, and wear `features` besides their own.
struct SkinLook {
    int first, last;
    bool own;
    Rgba from, to, second;
    Features features;
};

std::vector<SkinLook>& skin_looks() {
    static std::vector<SkinLook> looks;
    return looks;
}

const SkinLook* skin_look(int spr, const PartLook& look) {
    for (const auto& s : skin_looks())
        if (spr >= s.first && spr <= s.last &&
            (s.own ? look.paint == PartLook::Paint::Own || look.paint == PartLook::Paint::Family
                   : look.paint == PartLook::Paint::Given && look.colour == s.from))
            return &s;
    return nullptr;
}

// The first and last sprite a row's first two cells name, by number; false with the fault added
// to `error` when either names no sprite.
bool row_sprites(const TableRow& r, const std::unordered_map<std::string, int>& numbers,
                 const std::string& path, std::string& error, int& first, int& last) {
    const auto a = numbers.find(r.cells[0]), b = numbers.find(r.cells[1]);
    if (a == numbers.end() || b == numbers.end()) {
        add_table_error(error, path, r.line,
                        "no sprite is named " + (a == numbers.end() ? r.cells[0] : r.cells[1]));
        return false;
    }
    first = a->second;
    last = b->second;
    return true;
}

// Whether the sheet is a creature's (an enemy or a boss): its parts get a dark outline.
bool creature_sheet(const SpriteLook* family) {
    return family && (family->family == Family::Enemy || family->family == Family::Boss);
}

} // namespace

void mark_part_look_frames(FrameMarks& marks) {
    for (const PartLook& l : part_looks())
        for (int n = l.first; n <= l.last; ++n)
            marks.mark(n, l.sub_first, l.sub_last);
}

PartShapeRegistration::PartShapeRegistration(std::span<const PartShape> rows) {
    for (const PartShape& s : rows)
        if (find_shape(s.name)) given_twice("PartShapeRegistration", s.name);
    shape_tables().push_back(rows);
}

PartRoleRegistration::PartRoleRegistration(std::span<const PartRole> rows) {
    for (const PartRole& r : rows)
        if (find_role(r.name)) given_twice("PartRoleRegistration", r.name);
    role_tables().push_back(rows);
}

const PartRole& part_role(const char* name) {
    const PartRole* role = find_role(name);
    if (!role)
        registration_fault(
            "PartRoleRegistration",
            (std::string("of ") + name + " used, but nothing linked in gives it").c_str());
    return *role;
}

const PartShape& part_shape(Shape shape) {
    return plain_shapes()[static_cast<size_t>(shape)];
}

// The look's shape in a box of its size centred at its offset from the origin, inside the frame,
// with what its role paints on it (a face, a wing's membrane, a fist's knuckles) and the features
// it wears: its own, and on a head those of its kind's head (a hoplite's helmet and crest). What
// stands out of the part (a hat, wings) goes in the subimage round it; where the subimage leaves no
// room above, the part shrinks to make it. `img` is the subimage's new, clear picture.
namespace {

void paint_look(Image& img, const SpriteInfo& info, const PartLook& look, const SpriteLook* family,
                Rgba fill) {
    const int w = std::min(look.width, img.width()), h = std::min(look.height, img.height());
    const int x0 = std::clamp(info.xorig + look.dx - w / 2, 0, img.width() - w);
    const int y0 = std::clamp(info.yorig + look.dy - h / 2, 0, img.height() - h);
    // A part of cloth is edged in its own colour, which is no edge.
    const double outline = look.edge == PartLook::Edge::Cloth ? 1.0
                           : creature_sheet(family)           ? kCreatureOutline
                                                              : kOutlineShade;
    const PartRole& role = *look.role;
    const PartShape& shape = *look.shape;
    const Features features =
        look.features |
        (role.traits & kRoleHead && family ? family->features & features_with(kFeatureOnHead) : 0);
    const PartPlace at{info, look, x0, y0, w, h, fill, outline, features};
    if (role.whole) return role.whole(img, at);
    if (!(role.traits & kRoleOwnPicture) && !shape.surface &&
        !features) { // the opaque shape goes straight onto the clear picture
        paint_shape_in(img, x0, y0, w, h, shape.cells, fill, outline);
        if (shape.pieces) shape.pieces(img, x0, y0, w, h, fill, outline);
        return;
    }
    // The room round the part that its features may take, inside the subimage.
    // Wings spread as wide as the subimage lets them; the rest stays close round the part.
    const double gx = std::min(x0, img.width() - x0 - w) * 1.0,
                 up = std::min(static_cast<double>(y0), h * 0.6);
    const double side = features & features_with(kFeatureSpreads) ? gx : std::min(gx, w * 0.3);
    PaintBox frame{x0 - side, y0 - up, w + 2 * side,
                   std::min(static_cast<double>(img.height()), y0 + h * 1.3) - (y0 - up)};
    PaintBox body{static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(w),
                  static_cast<double>(h)};
    if (up < h * 0.3 && body_room(body, features).h < h) {
        frame = body;
        body = body_room(body, features);
    }
    paint_features_behind(img, frame, body, features, fill, 0, 1);
    // The part and its face are painted on a picture of the part's own, which clips the face to
    // the part's box.
    const int bx = static_cast<int>(std::lround(body.x)),
              by = static_cast<int>(std::lround(body.y));
    Image part(std::max(1, static_cast<int>(std::lround(body.w))),
               std::max(1, static_cast<int>(std::lround(body.h))));
    paint_shape(part, shape.cells, fill, outline);
    PaintBox face{0, 0, static_cast<double>(part.width()), static_cast<double>(part.height())};
    if (shape.surface) face = shape.surface(part, fill);
    if (role.on_part) role.on_part(part, face, at);
    for (int y = 0; y < part.height() && by + y < img.height(); ++y) {
        const Rgba* from = std::as_const(part).row(y);
        Rgba* to = img.row(by + y) + bx;
        for (int x = 0; x < part.width() && bx + x < img.width(); ++x)
            if (from[x].a) to[x] = from[x];
    }
    paint_features_on(img, frame, body, features, fill, 0);
    if (shape.pieces) shape.pieces(img, bx, by, part.width(), part.height(), fill, outline);
    paint_features_front(img, frame, body, features, fill);
    if (role.over) role.over(img, at);
}

// Paints the part in the colours its look gives, the sheet's skin look already worn.
void paint_worn_part(Image& img, const SpriteInfo& info, const PartLook& look) {
    const SpriteLook* family = sprite_look(info.number);
    Rgba fill = look.colour;
    if (look.paint == PartLook::Paint::Own || (look.paint == PartLook::Paint::Family && !family))
        fill = colour_of(hash_of(info.number, -2));
    else if (look.paint == PartLook::Paint::Family)
        fill = family->colour;
    paint_look(img, info, look, family, fill);
    // A part too dark for its dark outline to show, on a figure that stands in the dark, is
    // edged in a pale light of its own colour instead.
    if (look.edge == PartLook::Edge::Pale && too_dark_for_ink(fill))
        paint_rim(img, 0, 0, img.width(), img.height(), pale_edge(fill));
}

} // namespace

void paint_part(Image& img, const SpriteInfo& info, const PartLook& look) {
    const SkinLook* skin = skin_look(info.number, look);
    if (!skin) return paint_worn_part(img, info, look);
    PartLook worn = look;
    worn.paint = PartLook::Paint::Given;
    worn.colour = skin->to;
    if (skin->second.a) worn.second = skin->second;
    worn.features |= skin->features;
    paint_worn_part(img, info, worn);
}

bool paint_part_look(Image& img, const SpriteInfo& info, int sub) {
    const PartLook* look = part_look(info.number, sub);
    if (!look) return false;
    if (look->paint == PartLook::Paint::None) return true;
    if (!look->mirrored) {
        paint_part(img, info, *look);
        return true;
    }
    // Painted facing right as usual, then turned about the middle of the shape's box, what
    // stands out of the box (hair, a hat) with it.
    Image right(img.width(), img.height());
    paint_part(right, info, *look);
    const int w = std::min(look->width, img.width());
    const int x0 = std::clamp(info.xorig + look->dx - w / 2, 0, img.width() - w);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int turned = 2 * x0 + w - 1 - x;
            if (right.at(x, y).a && turned >= 0 && turned < img.width())
                img.at(turned, y) = right.at(x, y);
        }
    return true;
}

void paint_part_sheet(Image& img, const SpriteInfo& info, int sub) {
    if (paint_part_look(img, info, sub)) return;
    static constexpr Shape shapes[] = {Shape::Ellipse, Shape::RoundedBox, Shape::Triangle,
                                       Shape::Capsule};
    // A figure of a family: a creature's parts keep its colour; any other thing's parts each
    // show the family look in its usual state, so a cage's parts read as cage.
    const SpriteLook* family = sprite_look(info.number);
    if (family && family->family != Family::Enemy && family->family != Family::Boss) {
        paint_family_look(img, info, *family, 0);
        return;
    }
    paint_shape(img, shapes[sub % 4],
                family ? family_part_colour(*family, sub) : colour_of(hash_of(info.number, sub)),
                creature_sheet(family) ? kCreatureOutline : kOutlineShade);
}

bool part_look_is_head(int spr, int sub) {
    const PartLook* look = part_look(spr, sub);
    return look && look->role->traits & kRoleShowsHead;
}

namespace {

// After the colour's slash, a part's second colour, or "pale" or "cloth" for the edge of a part of
// no second colour; false with the fault added to `error` when the cell gives neither.
bool read_after_slash(const TableRow& r, size_t slash, const std::string& path, std::string& error,
                      PartLook& l) {
    const bool second = l.role && l.role->traits & kRoleSecondColour;
    const std::string after = slash == std::string::npos ? "" : r.cells[9].substr(slash + 1);
    if (!second && after == "pale") l.edge = PartLook::Edge::Pale;
    if (!second && after == "cloth") l.edge = PartLook::Edge::Cloth;
    if (slash != std::string::npos &&
        (second ? !parse_colour(after, l.second) : l.edge == PartLook::Edge::Ink)) {
        add_table_error(error, path, r.line,
                        second ? "the " + r.cells[10] +
                                     " part's colour is its own, then optionally a slash and "
                                     "its second #RRGGBB"
                               : "only a " + role_names(kRoleSecondColour) +
                                     " part has a second colour after a slash; another "
                                     "part may take /pale or /cloth");
        return false;
    }
    return true;
}

// The part look a row of the table gives; false with the fault added to `error` when a cell of
// it is wrong.
bool read_part_row(const TableRow& r, const std::unordered_map<std::string, int>& numbers,
                   const std::string& path, std::string& error, PartLook& l) {
    if (!row_sprites(r, numbers, path, error, l.first, l.last)) return false;
    l.sub_first = r.whole(2);
    l.sub_last = r.whole(3);
    l.width = std::abs(r.whole(5));
    l.mirrored = r.whole(5) < 0;
    l.height = r.whole(6);
    l.dx = r.whole(7);
    l.dy = r.whole(8);
    bool good = l.width > 0;
    l.shape = find_shape(r.cells[4]);
    l.role = find_role(r.cells[10]);
    // The colour, and after a slash the second.
    const size_t slash = r.cells[9].find('/');
    const std::string c = r.cells[9].substr(0, slash);
    l.paint = c == "own"      ? PartLook::Paint::Own
              : c == "family" ? PartLook::Paint::Family
              : c == "none"   ? PartLook::Paint::None
                              : PartLook::Paint::Given;
    if (l.paint == PartLook::Paint::Given) good = good && parse_colour(c, l.colour);
    if (!parse_features(r.cells[11], l.features)) {
        add_table_error(error, path, r.line,
                        std::string("expected features from: ") + feature_names());
        return false;
    }
    if (!read_after_slash(r, slash, path, error, l)) return false;
    if (!good || !l.shape || !l.role) {
        // The names are listed from the registrations, so a new shape or role is named too.
        add_table_error(error, path, r.line,
                        "expected numbers, a shape (" + shape_names() +
                            "), a width other than 0 (below 0: facing left), a height "
                            "above 0, a colour #RRGGBB, own, family or none and a role (" +
                            role_names() + ")");
        return false;
    }
    return true;
}

// The first sprite of the look's range whose subimage its whole shape does not lie inside; null
// when it lies inside every one.
const SpriteInfo* sprite_outside(const PartLook& l) {
    for (int n = l.first; n <= l.last; ++n) {
        const SpriteInfo* s = sprite_find(n);
        const int x0 = s ? s->xorig + l.dx - l.width / 2 : 0,
                  y0 = s ? s->yorig + l.dy - l.height / 2 : 0;
        if (s && (x0 < 0 || y0 < 0 || x0 + l.width > s->width || y0 + l.height > s->height))
            return s;
    }
    return nullptr;
}

// The line of the first row kept that covers a subimage of the look's; 0 for none.
int first_covering_line(const PartLook& l, const std::vector<int>& lines) {
    for (size_t i = 0; i < part_looks().size(); ++i) {
        const PartLook& e = part_looks()[i];
        if (e.first <= l.last && e.last >= l.first && e.sub_first <= l.sub_last &&
            e.sub_last >= l.sub_first)
            return lines[i];
    }
    return 0;
}

// Whether the row's look fits the subimages of its range, which run forwards, and gives some of
// them their look; false with the fault added to `error` where not. `covered` holds the
// subimages the rows kept before it give their looks, `lines` those rows' lines.
bool check_part_range(const TableRow& r, const PartLook& l, const FrameMarks& covered,
                      const std::vector<int>& lines, const std::string& path, std::string& error) {
    if (const SpriteInfo* outside = sprite_outside(l)) {
        add_table_error(error, path, r.line,
                        "the " + r.cells[5] + "x" + r.cells[6] + " shape centred " + r.cells[7] +
                            ", " + r.cells[8] + " from the origin of " + outside->name +
                            " reaches outside its " + std::to_string(outside->width) + "x" +
                            std::to_string(outside->height) + " subimage");
        return false;
    }
    if (l.first > l.last || l.sub_first > l.sub_last) {
        add_table_error(error, path, r.line,
                        l.first > l.last
                            ? r.cells[0] + " comes after " + r.cells[1]
                            : "its subimages run from " + r.cells[2] + " back to " + r.cells[3]);
        return false;
    }
    // The first row to cover a subimage wins: a row whose every subimage rows before it
    // cover gives none its look.
    bool wins = false;
    for (int n = l.first; n <= l.last && !wins; ++n)
        for (int sub = l.sub_first; sub <= l.sub_last && !wins; ++sub)
            wins = sprite_find(n) && !covered.has(n, sub);
    if (!wins) {
        add_table_error(error, path, r.line,
                        "rows before it (line " + std::to_string(first_covering_line(l, lines)) +
                            " the first) cover every subimage of it, which it gives no look");
        return false;
    }
    return true;
}

} // namespace

bool read_part_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    const int last_frame = kSpriteFrameLimit - 1, size = kSpriteSizeLimit;
    bool ok = read_table_file(path,
                              {"first", "last", whole_column("sub_first", 0, last_frame),
                               whole_column("sub_last", 0, last_frame), "shape",
                               whole_column("width", -size, size), whole_column("height", 1, size),
                               whole_column("dx", -size, size), whole_column("dy", -size, size),
                               "colour", "role", "features"},
                              rows, error, 1);
    // A row names the first and last sprite of its range; the range runs by their numbers.
    const auto numbers = sprite_numbers();
    part_looks().clear();
    FrameMarks covered;     // the subimages the rows kept give their looks
    std::vector<int> lines; // of the rows kept
    for (const auto& r : rows) {
        PartLook l{};
        if (!read_part_row(r, numbers, path, error, l) ||
            !check_part_range(r, l, covered, lines, path, error)) {
            ok = false;
            continue;
        }
        for (int n = l.first; n <= l.last; ++n)
            if (sprite_find(n)) covered.mark(n, l.sub_first, l.sub_last);
        part_looks().push_back(l);
        lines.push_back(r.line);
    }
    return ok;
}

bool read_skin_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, {"first", "last", "from", "to", "features"}, rows, error, 1);
    const auto numbers = sprite_numbers();
    skin_looks().clear();
    for (const auto& r : rows) {
        SkinLook s{};
        if (!row_sprites(r, numbers, path, error, s.first, s.last)) {
            ok = false;
            continue;
        }
        s.own = r.cells[2] == "own";
        const size_t slash = r.cells[3].find('/');
        const bool colours =
            (s.own || parse_colour(r.cells[2], s.from)) &&
            parse_colour(r.cells[3].substr(0, slash), s.to) &&
            (slash == std::string::npos || parse_colour(r.cells[3].substr(slash + 1), s.second));
        if (!colours) {
            add_table_error(error, path, r.line,
                            "expected the colour of the parts, #RRGGBB or own, and theirs "
                            "instead, #RRGGBB, optionally a slash and their second #RRGGBB");
            ok = false;
            continue;
        }
        if (!parse_features(r.cells[4], s.features)) {
            add_table_error(error, path, r.line,
                            std::string("expected features from: ") + feature_names());
            ok = false;
            continue;
        }
        skin_looks().push_back(s);
    }
    return ok;
}

} // namespace kv
