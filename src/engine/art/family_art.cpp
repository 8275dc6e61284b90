#include "engine/art/family_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/art/backdrop_art.h"
#include "engine/art/family_shapes.h"
#include "engine/art/family_things.h"
#include "engine/art/paint.h"
#include "engine/art/scenery_things.h"
#include "engine/art/thing_art.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

using namespace art;

// The body shapes besides the box and the disc; "flyer" is a round body with a wing each side.
constexpr auto kDiamondBody = [](double u, double v) { return std::fabs(u) + std::fabs(v) <= 1; };
constexpr auto kCapsuleBody = [](double u, double v) {
    const double cv = std::clamp(v, -0.4, 0.4);
    return u * u / 0.64 + (v - cv) * (v - cv) / 0.36 <= 1;
};
constexpr auto kFlyerBody = [](double u, double v) {
    const bool body = u * u / 0.36 + v * v / 0.64 <= 1;
    const double wu = std::fabs(u) - 0.62, wv = v + 0.35;
    return body || (wu * wu / 0.14 + wv * wv / 0.2 <= 1);
};
// A hooded head over a cloak flaring out to the ground.
constexpr auto kCloakBody = [](double u, double v) {
    const double hv = v + 0.45;
    return u * u + hv * hv <= 0.3 || (v > -0.5 && std::fabs(u) <= 0.35 + 0.65 * (v + 0.5) / 1.5);
};

// Eyes and, for a boss, a frown and teeth on a head or body filling `b`, eyes in its upper part
// towards the front (right). A visor takes the place of the eyes (a robot's), one eye that of two.
void paint_face_in(Image& img, Box b, bool boss, int sub, Features features) {
    const double r = std::max(1.5, std::min(b.w, b.h) * (boss ? 0.11 : 0.14));
    const double ey = b.y + b.h * 0.36, ex = b.x + b.w * 0.5 + r * 0.3;
    if (has(features, Feature::Visor)) {
        const Box band{b.x + b.w * 0.3, ey - r * 1.1, b.w * 0.68, r * 2.2};
        fill(img, band, kBoxBody, {30, 30, 40, 255}, kInk, false);
        fill(
            img, {band.x + band.w * 0.15, ey - r * 0.35, band.w * 0.8, r * 0.7},
            [](double, double) { return true; },
            boss ? Rgba{255, 60, 40, 255} : Rgba{90, 240, 255, 255}, {}, false);
    } else if (has(features, Feature::OneEye)) {
        paint_eye(img, ex + r * 1.1, ey, r * 1.6, sub);
    } else {
        paint_eye(img, ex, ey, r, sub);
        paint_eye(img, ex + r * 2.2, ey, r, sub);
    }
    if (!boss) return;
    if (!has(features, Feature::Visor))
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

// A creature: its features behind, its body in the room they leave, squashing a little on its
// base through the animation, the features on it, its face, and those in front. The body's
// shape is the template's, so that a creature's many frames call its test straight for each
// pixel; a boss's face frowns and shows teeth.
template <const auto& Body>
void paint_creature(Image& img, const SpriteInfo&, const SpriteLook& look, Rgba colour, int sub,
                    int frames) {
    const bool boss = look.family == Family::Boss;
    const int w = img.width(), h = img.height();
    const PaintBox frame{0, 0, static_cast<double>(w), static_cast<double>(h)};
    PaintBox room = body_room(frame, look.features);
    const double squash = 1 - 0.1 * tri(phase(sub, frames));
    room.y += room.h * (1 - squash);
    room.h *= squash;
    const Box body{room.x, room.y, room.w, room.h};
    paint_features_behind(img, frame, room, look.features, colour, sub, frames);
    fill(img, body, Body, colour, shade(colour, 0.25));
    paint_features_on(img, frame, room, look.features, colour, sub);
    paint_face_in(img, body, boss, sub, look.features);
    paint_features_front(img, frame, room, look.features, colour);
}

constexpr ShapeRow kCreatures[] = {
    {"ellipse", paint_creature<kDiscBody>},    {"box", paint_creature<kBoxBody>},
    {"diamond", paint_creature<kDiamondBody>}, {"capsule", paint_creature<kCapsuleBody>},
    {"flyer", paint_creature<kFlyerBody>},     {"cloak", paint_creature<kCloakBody>},
};

// A backdrop's plain palette: the background's painter paints it (backdrop_art.h).
constexpr ShapeRow kBackdrops[] = {{"world", nullptr}};

struct FamilyInfo {
    Family family;
    const char* name;
    std::span<const ShapeRow> shapes; // the shapes (or materials) the family knows
    Rgba colour;                      // its colour when a row gives none
    // The shapes it knows besides from a table of their own, and their painter (none for those
    // painted elsewhere).
    bool (*also_knows)(const std::string& shape) = nullptr;
    ShapePainter also_paint = nullptr;
};

const std::vector<FamilyInfo>& families() {
    static const std::vector<FamilyInfo> table = {
        {Family::Enemy,
         "enemy",
         creature_shapes(),
         {224, 96, 48, 255},
         creature_thing_known,
         paint_creature_thing},
        {Family::Boss,
         "boss",
         creature_shapes(),
         {200, 40, 60, 255},
         creature_thing_known,
         paint_creature_thing},
        {Family::Hazard, "hazard", hazard_shapes(), {220, 30, 30, 255}},
        {Family::Pickup, "pickup", pickup_shapes(), {255, 210, 60, 255}},
        {Family::Sparkle, "sparkle", sparkle_shapes(), {255, 250, 200, 255}},
        {Family::Platform, "platform", platform_shapes(), {140, 90, 45, 255}},
        {Family::Device, "device", device_shapes(), {124, 140, 168, 255}},
        {Family::Scenery,
         "scenery",
         scenery_shapes(),
         {110, 130, 100, 255},
         scenery_thing_known,
         paint_scenery_thing_look},
        {Family::Backdrop, "backdrop", kBackdrops, {90, 140, 110, 255}, backdrop_motif_known},
    };
    return table;
}

const FamilyInfo& info_of(Family f) {
    for (const auto& fi : families())
        if (fi.family == f) return fi;
    return families().front();
}

bool family_knows(const FamilyInfo& fam, const std::string& shape) {
    return shape_row(fam.shapes, shape) || thing_row(fam.family, shape) ||
           (fam.also_knows && fam.also_knows(shape));
}

std::vector<SpriteLook>& looks_table() {
    static std::vector<SpriteLook> table;
    return table;
}

} // namespace

namespace art {

const ShapeRow* shape_row(std::span<const ShapeRow> rows, const std::string& name) {
    for (const ShapeRow& row : rows)
        if (name == row.name) return &row;
    return nullptr;
}

std::span<const ShapeRow> creature_shapes() {
    return kCreatures;
}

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

void paint_eye_pair(Image& img, Rgba colour, int sub, bool angry) {
    const double w = img.width(), h = img.height();
    const Rgba lid = angry ? colour : mute(colour, 0.45), rim = angry ? kInk : Rgba{};
    const Rgba white = angry ? Rgba{250, 240, 214, 255} : Rgba{226, 226, 220, 255};
    struct Eye {
        double cx, cy, rx, ry;
        bool shut;
        double inner; // +1 when the nose is to the right of the eye, -1 to its left
    };
    const Eye eyes[] = {{w * 0.25, h * 0.46, w * 0.19, h * 0.34, sub >= 1, 1},
                        {w * 0.77, h * 0.5, w * 0.23, h * 0.42, sub >= 2, -1}};
    for (const Eye& e : eyes) {
        const Box socket{e.cx - e.rx - 1, e.cy - e.ry - 1, 2 * e.rx + 2, 2 * e.ry + 2};
        fill(img, socket, disc, lid, rim, false);
        const Box ball{e.cx - e.rx + 1, e.cy - e.ry + 1, 2 * e.rx - 2, 2 * e.ry - 2};
        if (e.shut) { // a lid closed over it, its lash line curving down
            fill(
                img, ball,
                [](double u, double v) { return std::fabs(v - 0.3 * (1 - u * u)) < 0.14; }, kInk,
                {}, false);
            continue;
        }
        fill(img, ball, disc, white, {}, false);
        if (angry) { // a brow sloping down towards the nose, over the top of the eye
            const double in = e.inner;
            fill(
                img, socket,
                [in](double u, double v) { return disc(u, v) && v < -0.45 + 0.5 * u * in; }, lid,
                rim, false);
            fill(
                img, socket,
                [in](double u, double v) {
                    return std::fabs(v - (-0.45 + 0.5 * u * in)) < 0.12 && disc(u, v);
                },
                kInk, {}, false);
        }
    }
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

bool load_sprite_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path,
                              {whole_column("first", 0, kSpriteNumberLimit - 1),
                               whole_column("last", 0, kSpriteNumberLimit - 1), "family", "shape",
                               "colour", "features"},
                              rows, error, 1);
    looks_table().clear();
    for (const auto& r : rows) {
        SpriteLook l;
        const FamilyInfo* fam = nullptr;
        for (const auto& fi : families())
            if (r.cells[2] == fi.name) fam = &fi;
        l.first = r.whole(0);
        l.last = r.whole(1);
        bool good = l.first <= l.last && fam;
        if (fam) {
            l.family = fam->family;
            l.shape = r.cells[3];
            good = good && family_knows(*fam, l.shape);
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
        looks_table().push_back(l);
    }
    return ok;
}

Rgba family_part_colour(const SpriteLook& look, int sub) {
    static constexpr double kTones[] = {1.0, 0.8, 1.15, 0.9};
    const double k = kTones[sub % 4];
    return k > 1 ? lighten(look.colour, k - 1) : shade(look.colour, k);
}

void paint_family_look(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub) {
    const FamilyInfo& fam = info_of(look.family);
    const ShapeRow* row = shape_row(fam.shapes, look.shape);
    if (!row) row = thing_row(look.family, look.shape);
    if (const ShapePainter paint = row ? row->paint : fam.also_paint)
        paint(img, info, look, look.colour, sub, std::max(1, info.frames));
}

} // namespace kv
