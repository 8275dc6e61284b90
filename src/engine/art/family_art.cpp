#include "engine/art/family_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/art/family_shapes.h"
#include "engine/art/paint.h"
#include "engine/core/hook.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

using namespace art;

// Eyes and, for a boss, a frown and teeth on a head or body filling `b`, eyes in its upper part
// towards the front (right). A visor takes the place of the eyes (a robot's), one eye that of two.
void paint_face_in(Image& img, Box b, bool boss, int sub, Features features) {
    const double r = std::max(1.5, std::min(b.w, b.h) * (boss ? 0.11 : 0.14));
    const double ey = b.y + b.h * 0.36, ex = b.x + b.w * 0.5 + r * 0.3;
    const bool visor = features & features_with(kFeatureVisor);
    if (visor) {
        const Box band{b.x + b.w * 0.3, ey - r * 1.1, b.w * 0.68, r * 2.2};
        fill(img, band, kBoxBody, {30, 30, 40, 255}, kInk, false);
        fill(
            img, {band.x + band.w * 0.15, ey - r * 0.35, band.w * 0.8, r * 0.7},
            [](double, double) { return true; },
            boss ? Rgba{255, 60, 40, 255} : Rgba{90, 240, 255, 255}, {}, false);
    } else if (features & features_with(kFeatureOneEye)) {
        paint_eye(img, ex + r * 1.1, ey, r * 1.6, sub);
    } else {
        paint_eye(img, ex, ey, r, sub);
        paint_eye(img, ex + r * 2.2, ey, r, sub);
    }
    if (!boss) return;
    if (!visor)
        for (double bx : {ex, ex + r * 2.2}) {
            fill(
                img, {bx - r * 1.2, ey - r * 2.1, r * 2.4, r * 0.9},
                [bx, ex](double u, double v) {
                    return std::fabs(v - (bx <= ex ? u : -u) * 0.6) < 0.5;
                },
                kInk, {}, false);
        }
    const Box mouth{b.x + b.w * 0.3, b.y + b.h * 0.6, b.w * 0.55, b.h * 0.18};
    fill(
        img, mouth, [](double u, double v) { return u * u + v * v * 0.5 <= 1; }, {90, 10, 20, 255},
        kInk, false);
    fill(
        img, mouth, [](double u, double v) { return v < -0.1 && (v + 1) / 0.9 < tri((u + 1) * 3); },
        kWhite, {}, false);
}

struct FamilyInfo {
    Family family;
    const char* name;
    Rgba colour; // its colour when a row gives none
};

constexpr FamilyInfo kFamilies[] = {
    {Family::Enemy, "enemy", {224, 96, 48, 255}},
    {Family::Boss, "boss", {200, 40, 60, 255}},
    {Family::Hazard, "hazard", {220, 30, 30, 255}},
    {Family::Pickup, "pickup", {255, 210, 60, 255}},
    {Family::Sparkle, "sparkle", {255, 250, 200, 255}},
    {Family::Platform, "platform", {140, 90, 45, 255}},
    {Family::Device, "device", {124, 140, 168, 255}},
    {Family::Scenery, "scenery", {110, 130, 100, 255}},
    {Family::Backdrop, "backdrop", {90, 140, 110, 255}},
};

const FamilyInfo& info_of(Family f) {
    for (const auto& fi : kFamilies)
        if (fi.family == f) return fi;
    return kFamilies[0];
}

// The shapes registered for a family: a table of rows, or those a test knows with their painter.
struct Registered {
    Family family;
    std::span<const ShapeRow> rows;
    bool (*knows)(const std::string& shape) = nullptr;
    ShapePainter paint = nullptr;
};

std::vector<Registered>& registered() {
    static std::vector<Registered> list;
    return list;
}

// Whether the family knows the shape, and its painter (none for a shape painted elsewhere). A
// shape that two of the family's rows or registrations give stops the program.
bool find_shape(Family family, const std::string& shape, ShapePainter& paint) {
    bool found = false;
    const auto give = [&](ShapePainter p) {
        if (found) given_twice("ShapeRegistration", info_of(family).name + (" shape " + shape));
        found = true;
        paint = p;
    };
    paint = nullptr;
    for (const Registered& r : registered()) {
        if (r.family != family) continue;
        for (const ShapeRow& row : r.rows)
            if (shape == row.name) give(row.paint);
        if (r.knows && r.knows(shape)) give(r.paint);
    }
    return found;
}

std::vector<SpriteLook>& looks_table() {
    static std::vector<SpriteLook> table;
    return table;
}

} // namespace

namespace art {

void paint_eye(Image& img, double cx, double cy, double r, int sub) {
    const bool blink = sub % 8 == 7; // now and then a closed eye, so the frames differ
    if (blink) {
        fill(
            img, {cx - r, cy - r * 0.25, 2 * r, r * 0.5}, [](double, double) { return true; }, kInk,
            {}, false);
        return;
    }
    fill(img, {cx - r, cy - r, 2 * r, 2 * r}, disc, kWhite, kInk, false);
    const double pr = std::max(0.8, r * 0.5);
    fill(img, {cx + r * 0.35 - pr, cy - pr, 2 * pr, 2 * pr}, disc, kInk, {}, false);
}

} // namespace art

void paint_face(Image& img, double x, double y, double w, double h, bool boss, int sub,
                Features features) {
    paint_face_in(img, {x, y, w, h}, boss, sub, features);
}

const char* family_name(Family f) {
    return info_of(f).name;
}

const std::vector<SpriteLook>& sprite_looks() {
    return looks_table();
}

const SpriteLook* sprite_look(int spr) {
    for (const auto& l : looks_table())
        if (spr >= l.first && spr <= l.last) return &l;
    return nullptr;
}

namespace {

// What is wrong with row `l` against the rows read before it (of lines `lines`), since the first
// row to cover a sprite wins: a row whose every sprite earlier rows cover draws none, and one that
// covers some sprites of an earlier row but not all of them takes them unseen. Only a row wholly
// inside a later one comes first, as the exception to its range.
std::string overlap_fault(const SpriteLook& l, const std::vector<int>& lines) {
    int covered = 0, first_line = 0;
    std::string outside; // of the first earlier row that meets it but is not all inside it
    std::vector<bool> taken(static_cast<size_t>(l.last - l.first + 1), false);
    for (size_t i = 0; i < looks_table().size(); ++i) {
        const SpriteLook& e = looks_table()[i];
        if (e.last < l.first || e.first > l.last) continue;
        if (!first_line) first_line = lines[i];
        if ((e.first < l.first || e.last > l.last) && outside.empty())
            outside = "its sprites " + std::to_string(l.first) + " to " + std::to_string(l.last) +
                      " meet those of line " + std::to_string(lines[i]) + " (" +
                      std::to_string(e.first) + " to " + std::to_string(e.last) +
                      "), which come first and are not all inside it";
        for (int n = std::max(e.first, l.first); n <= std::min(e.last, l.last); ++n)
            if (!taken[static_cast<size_t>(n - l.first)]) {
                taken[static_cast<size_t>(n - l.first)] = true;
                ++covered;
            }
    }
    if (covered == l.last - l.first + 1)
        return "rows before it (line " + std::to_string(first_line) +
               " the first) cover every sprite of it, which it gives no look";
    return outside;
}

} // namespace

bool load_sprite_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path,
                              {whole_column("first", 0, kSpriteNumberLimit - 1),
                               whole_column("last", 0, kSpriteNumberLimit - 1), "family", "shape",
                               "colour", "features"},
                              rows, error, 1);
    looks_table().clear();
    std::vector<int> lines; // of the rows kept
    for (const auto& r : rows) {
        SpriteLook l;
        const FamilyInfo* fam = nullptr;
        for (const auto& fi : kFamilies)
            if (r.cells[2] == fi.name) fam = &fi;
        l.first = r.whole(0);
        l.last = r.whole(1);
        bool good = l.first <= l.last && fam;
        if (fam) {
            l.family = fam->family;
            l.shape = r.cells[3];
            ShapePainter paint;
            good = good && find_shape(fam->family, l.shape, paint);
        }
        const std::string& c = r.cells[4];
        l.own_colour = c == "-";
        if (!l.own_colour) {
            unsigned v = 0;
            good =
                good && c.size() == 7 && c[0] == '#' && std::sscanf(c.c_str() + 1, "%6x", &v) == 1;
            l.colour = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v), 255};
        } else if (fam) {
            l.colour = fam->colour;
        }
        if (!parse_features(r.cells[5], l.features)) {
            add_table_error(error, path, r.line,
                            std::string("expected features from: ") + feature_names());
            ok = false;
            continue;
        }
        if (!good) {
            add_table_error(error, path, r.line,
                            "expected first <= last, a family (enemy, boss, hazard, pickup, "
                            "sparkle, platform, device, "
                            "scenery, backdrop), a shape of that family and a colour #RRGGBB or -");
            ok = false;
            continue;
        }
        if (const std::string fault = overlap_fault(l, lines); !fault.empty()) {
            add_table_error(error, path, r.line, fault);
            ok = false;
            continue;
        }
        looks_table().push_back(l);
        lines.push_back(r.line);
    }
    return ok;
}

Rgba family_part_colour(const SpriteLook& look, int sub) {
    static constexpr double kTones[] = {1.0, 0.8, 1.15, 0.9};
    const double k = kTones[sub % 4];
    return k > 1 ? lighten(look.colour, k - 1) : shade(look.colour, k);
}

void paint_family_look(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub) {
    ShapePainter paint;
    if (find_shape(look.family, look.shape, paint) && paint)
        paint(img, info, look, look.colour, sub, std::max(1, info.frames));
}

namespace art {

ShapeRegistration::ShapeRegistration(Family family, std::span<const ShapeRow> rows) {
    registered().push_back({family, rows});
}

ShapeRegistration::ShapeRegistration(Family family, bool (*knows)(const std::string& shape),
                                     ShapePainter paint) {
    registered().push_back({family, {}, knows, paint});
}

std::vector<ShapeRow> family_shape_rows(Family family) {
    std::vector<ShapeRow> rows;
    for (const Registered& r : registered())
        if (r.family == family) rows.insert(rows.end(), r.rows.begin(), r.rows.end());
    return rows;
}

} // namespace art

} // namespace kv
