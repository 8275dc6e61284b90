#include "engine/art/part_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/art/family_art.h"
#include "engine/art/feature_art.h"
#include "engine/art/paint.h"
#include "engine/art/shape_art.h"
#include "engine/art/sprite_art.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

using namespace art;

// What a part is of its figure. A head shows eyes (a boss's frowns and shows teeth, the hero's
// has his rosy cheek and small mouth under his spiky hair) and wears its kind's headwear; a wing is
// a see-through membrane with a vein; a hand in a box shape is a fist with its knuckles; an eye is
// a white with its pupil looking right (a figure whose eyes move on their own, as they roll when it
// is dizzy); the other roles keep their shape as given and name the part for the reader.
enum class Role {
    None,
    Head,
    Boss,
    Hero,
    Eye,
    Body,
    UpperArm,
    LowerArm,
    Hand,
    Figure,
    Leg,
    Foot,
    Tail,
    Wing,
    Weapon,
    Prop
};

struct PartLook {
    int first, last, sub_first, sub_last;
    Shape shape;
    int width, height;
    bool mirrored; // painted facing left (a width below 0)
    int dx, dy;    // the shape's centre from the subimage's origin
    // `colour`, the sheet's own or its family's, or none: the subimage stays clear
    enum class Paint { Given, Own, Family, None } paint;
    Rgba colour;
    Rgba second; // the hero's hair's colour (none: brown)
    Role role;
    Features features; // what the part wears (feature_art.h)
};

std::vector<PartLook>& part_looks() {
    static std::vector<PartLook> looks;
    return looks;
}

const PartLook* part_look(int spr, int sub) {
    for (const auto& l : part_looks())
        if (spr >= l.first && spr <= l.last && sub >= l.sub_first && sub <= l.sub_last) return &l;
    return nullptr;
}

bool head(Role r) {
    return r == Role::Head || r == Role::Boss || r == Role::Hero;
}

constexpr Rgba kPupil{24, 16, 30, 255};
constexpr Rgba kHair{90, 58, 30, 255};        // the hero's, unless his head's row names another
constexpr Rgba kSkin{242, 199, 155, 255};     // the face of a figure drawn whole
constexpr Rgba kMastWood{92, 58, 30, 255};    // a mast's pole
constexpr Rgba kMetal{182, 186, 196, 255};    // a crank, a brush's band
constexpr Rgba kHandleWood{150, 96, 48, 255}; // a brush's handle
constexpr Rgba kBristles{232, 210, 150, 255};
constexpr Rgba kWetPaint{212, 40, 40, 255}; // a brush's tips, a crank's knob
constexpr Rgba kBedroll{176, 62, 44, 255};  // the blanket rolled on top of a pack
constexpr Rgba kBuckle{214, 216, 224, 255};

// Over a pack shape painted in its w x h box at (x0, y0) of `img`: the blanket rolled across its
// top in a red of its own, the seam where it sits on the sack, a darker flap over the sack's top
// and two straps down from the roll to a buckle each at the flap's edge.
void paint_pack(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    const double e = pack_roll_height(h), flap = e + (h - e) * 0.4;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a) continue;
            const double px = x - x0 + 0.5, py = y - y0 + 0.5;
            const bool rim = p != fill,
                       strap = std::fabs(px - w * 0.3) < 1 || std::fabs(px - w * 0.7) < 1;
            if (py < e) // the roll, tied by the straps
                p = rim || py > e - 1 ? shade(kBedroll, outline)
                    : strap           ? shade(fill, 0.5)
                                      : kBedroll;
            else if (rim)
                continue;
            else if (strap && py < flap)
                p = py > flap - 2 ? kBuckle : shade(fill, 0.5);
            else if (py < flap)
                p = py > flap - 1 ? shade(fill, 0.55) : shade(fill, 0.8);
        }
}

// Whether the sheet is a creature's (an enemy or a boss): its parts get a dark outline.
bool creature_sheet(const SpriteLook* family) {
    return family && (family->family == Family::Enemy || family->family == Family::Boss);
}

// Over a drum shape painted in `part`: its head, a light skin in a metal hoop, the metal hoop
// round the foot of its shell and a light cord laced up and down the shell between them. Returns
// the shell's box below the head, where a face goes.
PaintBox paint_drum(Image& part, Rgba fill) {
    const int w = part.width(), h = part.height();
    const double e = drum_head_height(h) / 2;
    const Rgba metal{204, 208, 220, 255}, skin{242, 234, 214, 255}, cord = lighten(fill, 0.7);
    const double top = 2 * e + 1.5, foot = h - 3.0, turns = std::max(2, w / 12);
    const double period = w / turns, slope = 2 * (foot - top) / period,
                 thick = 0.6 * std::sqrt(1 + slope * slope);
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && part.at(x, y).a;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y) || !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) ||
                !opaque(x, y + 1))
                continue; // the outline stays
            const double px = x + 0.5, py = y + 0.5, u = px / w * 2 - 1, v = (py - e) / e;
            const double arc = e * std::sqrt(std::max(0.0, 1 - u * u));
            Rgba& p = part.at(x, y);
            if (u * u + v * v <= 1)
                p = u * u + v * v >= 0.6 ? metal : skin;
            else if (py < e + arc + 1.5 || py > h - e + arc - 3)
                p = metal;
            else {
                const double phase = px / period - std::floor(px / period);
                const double line = top + std::fabs(2 * phase - 1) * (foot - top);
                if (std::fabs(py - line) <= thick) p = cord;
            }
        }
    return {0, 2 * e, static_cast<double>(w), h - 2 * e};
}

// Over a hull shape painted in `fill` in the w x h box at (x0, y0): the seams of its planks, the
// lighter wale along the top of its side and a row of portholes, dark glass in brass rims.
void paint_hull(Image& img, int x0, int y0, int w, int h, Rgba fill) {
    const Rgba brass{208, 168, 80, 255}, glass{36, 28, 40, 255};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a || p != fill) continue; // the outline stays
            switch (hull_piece(x - x0 + 0.5, y - y0 + 0.5, w, h)) {
            case HullPiece::Plank:
                p = shade(fill, 0.7);
                break;
            case HullPiece::Wale:
                p = lighten(fill, 0.3);
                break;
            case HullPiece::Rim:
                p = brass;
                break;
            case HullPiece::Glass:
                p = glass;
                break;
            case HullPiece::None:
                break;
            }
        }
}

// On the skin of the hero's head painted in `skin` with its face in `face`: a rosy cheek below
// and behind his eyes and a small dark smile under them, as the story's pictures draw him.
void paint_hero_face(Image& part, PaintBox face, Rgba skin) {
    // Each a block of whole pixels, so that it reads the same on every head of his.
    auto block = [&](double u, double v, double w, double h, Rgba c) {
        const int bw = std::max(2, static_cast<int>(std::lround(face.w * w))),
                  bh = std::max(1, static_cast<int>(std::lround(face.h * h)));
        const int x0 = static_cast<int>(std::lround(face.x + face.w * u - bw / 2.0)),
                  y0 = static_cast<int>(std::lround(face.y + face.h * v - bh / 2.0));
        for (int y = std::max(0, y0); y < std::min(part.height(), y0 + bh); ++y)
            for (int x = std::max(0, x0); x < std::min(part.width(), x0 + bw); ++x)
                if (part.at(x, y) == skin) part.at(x, y) = c; // the outline and the eyes stay
    };
    block(0.32, 0.68, 0.16, 0.1, mixed(skin, Rgba{236, 96, 100, 255}, 0.5));
    block(0.7, 0.81, 0.2, 0.1, Rgba{120, 44, 52, 255});
}

// Over a shoe, glove or torso shape painted in `fill` in the w x h box at (x0, y0): a shoe's
// darker sole and the shine on its toe cap; a glove's cuff a shade darker, its hem and the line
// under its thumb; a torso's rim a shade darker all round, so that it reads as a round body
// whichever side his head is on.
void paint_outfit(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill,
                  double outline) {
    const Rgba edge = shade(fill, outline);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a) continue;
            const double px = x - x0 + 0.5, py = y - y0 + 0.5;
            Rgba c = p;
            if (shape == Shape::Glove) {
                const GlovePiece piece = glove_piece(px, py, w, h);
                if (piece == GlovePiece::Cuff) c = shade(fill, 0.86);
                if (piece == GlovePiece::Thumb &&
                    glove_piece(px, py + 1, w, h) == GlovePiece::Mitten)
                    c = edge;
                if (piece == GlovePiece::Mitten &&
                    glove_piece(px - 1, py, w, h) == GlovePiece::Cuff)
                    c = edge; // the cuff's hem
            } else if (shape == Shape::Torso) {
                if (in_torso_rim(px, py, w, h)) c = shade(fill, 0.8);
            } else {
                const ShoePiece piece = shoe_piece(px, py, w, h, shoe_turn(shape));
                if (piece == ShoePiece::Sole) c = shade(fill, 0.55);
                if (piece == ShoePiece::Toecap) c = lighten(fill, 0.3);
            }
            if (c == edge && p != edge) {
                p = c;
                continue;
            }
            if (c != p) p = shade(c, p == edge ? outline : 1);
        }
}

// The colours of a brush's pieces, by BrushPiece: the arm keeps the part's colour.
constexpr Rgba kBrushColours[] = {{}, {}, kHandleWood, kMetal, kBristles, kWetPaint};
// A toadstool's stem and spots, by ToadstoolPiece: the cap keeps the part's colour.
constexpr Rgba kToadstoolColours[] = {{}, {250, 248, 240, 255}, {236, 224, 196, 255}};
// A camera's pieces, by CameraPiece: the body keeps the part's colour.
constexpr Rgba kCameraColours[] = {
    {}, {}, {70, 70, 80, 255}, {96, 150, 210, 255}, kMetal, {255, 250, 214, 255}};
// An apron's pieces, by ApronPiece: the shirt keeps the part's colour.
constexpr Rgba kApronColours[] = {{}, {}, {246, 244, 236, 255}, {196, 190, 178, 255}};

// Over a shape painted in `fill` in the w x h box at (x0, y0): the pieces of the shapes made of
// more than one stuff in their own colours, each with its outline where the shape's was. A mast's
// pole is dark wood over the cloth, a crank box's crank metal with a red knob, a brush's handle
// wood, its band metal and its bristles straw with red paint on their tips, held by the arm in
// the part's colour, a pack's blanket, flap and straps as paint_pack paints them, and a heart's
// shine on its left lobe.
void paint_pieces(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill,
                  double outline) {
    if (shape == Shape::Pack) return paint_pack(img, x0, y0, w, h, fill, outline);
    if (shape == Shape::Hull) return paint_hull(img, x0, y0, w, h, fill);
    if (shape == Shape::Shoe || shape == Shape::ToeUp || shape == Shape::HeelUp ||
        shape == Shape::Glove || shape == Shape::Torso)
        return paint_outfit(img, x0, y0, w, h, shape, fill, outline);
    if (shape != Shape::Mast && shape != Shape::CrankBox && shape != Shape::Brush &&
        shape != Shape::Toadstool && shape != Shape::Camera && shape != Shape::Apron &&
        shape != Shape::SpikeBar && shape != Shape::Heart)
        return;
    const Rgba edge = shade(fill, outline);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a) continue;
            const double px = x - x0 + 0.5, py = y - y0 + 0.5;
            Rgba c = p;
            if (shape == Shape::Toadstool) {
                if (p != fill && p != edge) continue; // its face stays
                c = kToadstoolColours[static_cast<int>(
                    toadstool_piece(px / w * 2 - 1, py / h * 2 - 1))];
                if (!c.a) c = p;
            } else if (shape == Shape::Camera) {
                const Rgba k = kCameraColours[static_cast<int>(camera_piece(px, py, w, h))];
                if (k.a) c = k;
            } else if (shape == Shape::Apron) {
                const Rgba k = kApronColours[static_cast<int>(apron_piece(px, py, w, h))];
                if (k.a) c = k;
            } else if (shape == Shape::SpikeBar) {
                if (py >= spike_bar_height(h) && on_spike(px, py, w, h))
                    c = kMetal;
                else if (py < 2 && p == fill)
                    c = lighten(fill, 0.4); // the bar's lit top
            } else if (shape == Shape::Heart) {
                if (p == fill && on_heart_shine(px / w * 2 - 1, py / h * 2 - 1))
                    c = lighten(fill, 0.6);
            } else if (shape == Shape::Mast) {
                if (on_mast_pole(px, w)) c = kMastWood;
            } else if (shape == Shape::CrankBox) {
                const CrankPiece piece = crank_piece(px, py, w, h);
                if (piece != CrankPiece::None) c = piece == CrankPiece::Knob ? kWetPaint : kMetal;
            } else if (const BrushPiece piece = brush_piece(px, py, w, h);
                       piece != BrushPiece::None && piece != BrushPiece::Arm) {
                c = kBrushColours[static_cast<int>(piece)];
            }
            if (c != p) p = shade(c, p == edge ? outline : 1);
        }
}

// Over a nougat shape painted in `part`: a thin coat of chocolate on its top, pieces of nut set
// in the light nougat (pistachio green and almond brown, one to a cell of a grid, each placed by
// a hash of its cell) and the lower part dipped in chocolate, its edge running in waves. Returns
// the box of the nougat above the dip, where a face goes.
PaintBox paint_nougat(Image& part, Rgba fill) {
    const int w = part.width(), h = part.height();
    const Rgba chocolate{92, 50, 26, 255}, pistachio{134, 172, 82, 255}, almond{198, 146, 92, 255};
    const double dip = h * 0.64, coat = std::max(2.0, h * 0.04), wave = std::max(1.0, h * 0.015);
    const int cell = std::max(6, w / 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba& p = part.at(x, y);
            if (!p.a || p != fill) continue; // the outline stays
            const double px = x + 0.5, py = y + 0.5;
            const double edge = dip + wave * std::sin(px / w * 3 * kPi);
            if (py < coat || py > edge) {
                p = chocolate;
                continue;
            }
            const int cx = x / cell, cy = y / cell;
            const uint64_t k = hash_of(cx, cy, w);
            const double nx = (cx + 0.3 + 0.4 * static_cast<double>(k & 255) / 255) * cell,
                         ny = (cy + 0.3 + 0.4 * static_cast<double>((k >> 8) & 255) / 255) * cell;
            const double u = (px - nx) / (cell * 0.28), v = (py - ny) / (cell * 0.2);
            if (u * u + v * v <= 1 && ny < edge - 2) p = (k >> 16) & 1 ? pistachio : almond;
        }
    return {0, 0, static_cast<double>(w), dip};
}

// The look's shape in a box of its size centred at its offset from the origin, inside the frame,
// with what its role asks for (a face, a wing's membrane, a fist's knuckles) and the features it
// wears: its own, and on a head those of its kind's head (a hoplite's helmet and crest). What
// stands out of the part (a hat, wings) goes in the subimage round it; where the subimage leaves no
// room above, the part shrinks to make it. `img` is the subimage's new, clear picture.
void paint_look(Image& img, const SpriteInfo& info, const PartLook& look) {
    const int w = std::min(look.width, img.width()), h = std::min(look.height, img.height());
    const int x0 = std::clamp(info.xorig + look.dx - w / 2, 0, img.width() - w);
    const int y0 = std::clamp(info.yorig + look.dy - h / 2, 0, img.height() - h);
    const SpriteLook* family = sprite_look(info.number);
    Rgba fill = look.colour;
    if (look.paint == PartLook::Paint::Own || (look.paint == PartLook::Paint::Family && !family))
        fill = colour_of(hash_of(info.number, -2));
    else if (look.paint == PartLook::Paint::Family)
        fill = family->colour;
    const double outline = creature_sheet(family) ? kCreatureOutline : kOutlineShade;
    const Features features =
        look.features |
        (head(look.role) && family ? family->features & features_with(kFeatureOnHead) : 0);
    if (look.role == Role::Figure) { // the body in the whole box, the head on its top
        PartLook body = look, face = look;
        body.role = Role::Body;
        body.features = 0;
        paint_look(img, info, body);
        face.role = Role::Head;
        face.shape = Shape::Ellipse;
        face.paint = PartLook::Paint::Given;
        face.colour = kSkin;
        face.width = std::max(1, look.width * 3 / 4);
        face.height = std::max(1, std::min(face.width * 6 / 5, look.height / 2));
        face.dy = look.dy - look.height / 2 + face.height / 2;
        paint_look(img, info, face);
        return;
    }
    if (look.role == Role::Eye) { // the white in its shape, the pupil towards the front
        paint_shape_in(img, x0, y0, w, h, look.shape, fill, outline);
        const double cx = x0 + w * 0.62, cy = y0 + h * 0.55, rx = std::max(1.0, w * 0.28),
                     ry = std::max(1.0, h * 0.3);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                if (u * u + v * v <= 1 && img.at(x, y).a) img.at(x, y) = kPupil;
            }
        return;
    }
    if (!head(look.role) && look.role != Role::Wing && look.role != Role::Hand &&
        look.shape != Shape::Drum && look.shape != Shape::Nougat &&
        !features) { // the opaque shape goes straight onto the clear picture
        paint_shape_in(img, x0, y0, w, h, look.shape, fill, outline);
        paint_pieces(img, x0, y0, w, h, look.shape, fill, outline);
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
    paint_shape(part, look.shape, fill, outline);
    PaintBox face{0, 0, static_cast<double>(part.width()), static_cast<double>(part.height())};
    if (look.shape == Shape::Drum) face = paint_drum(part, fill);
    if (look.shape == Shape::Nougat) face = paint_nougat(part, fill);
    // A part's subimage is chosen by pose, not by time, so its eyes never blink.
    // The hero's eyes sit at the middle of his face, wide open under the fringe of his hair.
    const double eyes_lower = look.role == Role::Hero ? face.h * 0.11 : 0;
    if (head(look.role))
        paint_face(part, face.x, face.y + eyes_lower, face.w, face.h, look.role == Role::Boss, 0,
                   features);
    if (look.role == Role::Hero) paint_hero_face(part, face, fill);
    if (look.role == Role::Wing) { // see-through, lighter, a vein from its root along the middle
        // A pair of wings (twin) seen from above has the body between them, down the middle.
        const bool pair = look.shape == Shape::Twin;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                Rgba& p = part.at(x, y);
                if (!p.a) continue;
                const bool vein =
                    pair ? std::abs(x - part.width() / 2) <= std::max(1, part.width() / 14)
                         : std::abs(y - part.height() / 2) <= std::max(0, part.height() / 12);
                p = vein ? shade(fill, 0.6) : lighten(p, 0.35);
                p.a = vein ? 255 : 190;
            }
    } else if (look.role == Role::Hand &&
               look.shape == Shape::RoundedBox) { // a fist: knuckle lines across its front
        for (int k = 1; k < 4; ++k)
            for (int y = part.height() / 5; y < part.height() / 2; ++y) {
                Rgba& p = part.at(part.width() * k / 4, y);
                if (p.a) p = shade(fill, 0.45);
            }
    }
    for (int y = 0; y < part.height() && by + y < img.height(); ++y) {
        const Rgba* from = std::as_const(part).row(y);
        Rgba* to = img.row(by + y) + bx;
        for (int x = 0; x < part.width() && bx + x < img.width(); ++x)
            if (from[x].a) to[x] = from[x];
    }
    paint_features_on(img, frame, body, features, fill, 0);
    paint_pieces(img, bx, by, part.width(), part.height(), look.shape, fill, outline);
    paint_features_front(img, frame, body, features, fill);
    // The hero's spiky hair over his crown, so that it goes wherever his head goes.
    if (look.role == Role::Hero) {
        const int hw = std::min(w + 2, img.width()), hh = std::max(1, h * 7 / 10);
        const int hx = std::clamp(x0 + w / 2 - w / 9 - hw / 2, 0, img.width() - hw),
                  hy = std::clamp(y0 + h / 2 - h * 9 / 20 - hh / 2, 0, img.height() - hh);
        paint_shape_in(img, hx, hy, hw, hh, Shape::SpikyHair, look.second.a ? look.second : kHair,
                       outline);
    }
}

} // namespace

bool paint_part_look(Image& img, const SpriteInfo& info, int sub) {
    const PartLook* look = part_look(info.number, sub);
    if (!look) return false;
    if (look->paint == PartLook::Paint::None) return true;
    if (!look->mirrored) {
        paint_look(img, info, *look);
        return true;
    }
    // Painted facing right as usual, then turned about the middle of the shape's box, what
    // stands out of the box (hair, a hat) with it.
    Image right(img.width(), img.height());
    paint_look(right, info, *look);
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
    return look && (head(look->role) || look->role == Role::Figure);
}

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
    static const std::pair<const char*, Shape> shapes[] = {
        {"ellipse", Shape::Ellipse},     {"box", Shape::RoundedBox},
        {"triangle", Shape::Triangle},   {"capsule", Shape::Capsule},
        {"diamond", Shape::Diamond},     {"twin", Shape::Twin},
        {"slash", Shape::Slash},         {"backslash", Shape::Backslash},
        {"stilt", Shape::Stilt},         {"backstilt", Shape::Backstilt},
        {"needle", Shape::Needle},       {"backneedle", Shape::Backneedle},
        {"coil", Shape::Coil},           {"pawn", Shape::Pawn},
        {"drum", Shape::Drum},           {"spikeball", Shape::Spikeball},
        {"mushroom", Shape::Mushroom},   {"sax", Shape::Sax},
        {"pincer", Shape::Pincer},       {"chain", Shape::Chain},
        {"mast", Shape::Mast},           {"knee", Shape::Knee},
        {"crankbox", Shape::CrankBox},   {"brush", Shape::Brush},
        {"pack", Shape::Pack},           {"nougat", Shape::Nougat},
        {"hull", Shape::Hull},           {"gown", Shape::Gown},
        {"shoe", Shape::Shoe},           {"toeup", Shape::ToeUp},
        {"heelup", Shape::HeelUp},       {"glove", Shape::Glove},
        {"spikyhair", Shape::SpikyHair}, {"hairdome", Shape::HairDome},
        {"torso", Shape::Torso},         {"toadstool", Shape::Toadstool},
        {"camera", Shape::Camera},       {"apron", Shape::Apron},
        {"spikebar", Shape::SpikeBar},   {"heart", Shape::Heart}};
    static const std::pair<const char*, Role> roles[] = {
        {"-", Role::None},        {"eyes", Role::Head},          {"head", Role::Head},
        {"boss", Role::Boss},     {"hero", Role::Hero},          {"eye", Role::Eye},
        {"body", Role::Body},     {"upper_arm", Role::UpperArm}, {"lower_arm", Role::LowerArm},
        {"hand", Role::Hand},     {"figure", Role::Figure},      {"leg", Role::Leg},
        {"foot", Role::Foot},     {"tail", Role::Tail},          {"wing", Role::Wing},
        {"weapon", Role::Weapon}, {"prop", Role::Prop}};
    // A row names the first and last sprite of its range; the range runs by their numbers.
    std::unordered_map<std::string, int> numbers;
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (const SpriteInfo* s = sprite_find(n)) numbers.emplace(s->name, n);
    part_looks().clear();
    for (const auto& r : rows) {
        PartLook l{};
        const auto first = numbers.find(r.cells[0]), last = numbers.find(r.cells[1]);
        if (first == numbers.end() || last == numbers.end()) {
            const std::string& unknown = first == numbers.end() ? r.cells[0] : r.cells[1];
            add_table_error(error, path, r.line, "no sprite is named " + unknown);
            ok = false;
            continue;
        }
        l.first = first->second;
        l.last = last->second;
        l.sub_first = r.whole(2);
        l.sub_last = r.whole(3);
        l.width = std::abs(r.whole(5));
        l.mirrored = r.whole(5) < 0;
        l.height = r.whole(6);
        l.dx = r.whole(7);
        l.dy = r.whole(8);
        bool good = l.width > 0;
        bool shape_found = false, role_found = false;
        for (auto& [name, shape] : shapes)
            if (r.cells[4] == name) {
                l.shape = shape;
                shape_found = true;
            }
        for (auto& [name, role] : roles)
            if (r.cells[10] == name) {
                l.role = role;
                role_found = true;
            }
        // The colour, and after a slash the hero's hair's.
        const size_t slash = r.cells[9].find('/');
        const std::string c = r.cells[9].substr(0, slash);
        auto parse_colour = [](const std::string& cell, Rgba& out) {
            unsigned v = 0;
            char end = 0;
            if (cell.size() != 7 || cell[0] != '#' ||
                std::sscanf(cell.c_str() + 1, "%6x%c", &v, &end) != 1 ||
                cell.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                return false;
            out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                   static_cast<uint8_t>(v), 255};
            return true;
        };
        l.paint = c == "own"      ? PartLook::Paint::Own
                  : c == "family" ? PartLook::Paint::Family
                  : c == "none"   ? PartLook::Paint::None
                                  : PartLook::Paint::Given;
        if (l.paint == PartLook::Paint::Given) good = good && parse_colour(c, l.colour);
        if (!parse_features(r.cells[11], l.features)) {
            add_table_error(error, path, r.line,
                            std::string("expected features from: ") + feature_names());
            ok = false;
            continue;
        }
        const bool hero = r.cells[10] == "hero";
        if ((!hero && slash != std::string::npos) ||
            (slash != std::string::npos && !parse_colour(r.cells[9].substr(slash + 1), l.second))) {
            add_table_error(error, path, r.line,
                            hero ? "the hero's head's colour is its skin's, then optionally a "
                                   "slash and his hair's #RRGGBB"
                                 : "only the hero's head has a second colour after a slash");
            ok = false;
            continue;
        }
        if (!good || !shape_found || !role_found) {
            // The names are listed from the tables above, so a new shape or role is named too.
            auto names = [](const auto& table) {
                std::string list;
                for (const auto& entry : table)
                    list += (list.empty() ? "" : ", ") + std::string(entry.first);
                return list;
            };
            add_table_error(error, path, r.line,
                            "expected numbers, a shape (" + names(shapes) +
                                "), a width other than 0 (below 0: facing left), a height "
                                "above 0, a colour #RRGGBB, own, family or none and a role (" +
                                names(roles) + ")");
            ok = false;
            continue;
        }
        // The whole shape lies inside the subimage of every sprite of the range.
        const SpriteInfo* outside = nullptr;
        for (int n = l.first; n <= l.last && !outside; ++n) {
            const SpriteInfo* s = sprite_find(n);
            const int x0 = s ? s->xorig + l.dx - l.width / 2 : 0,
                      y0 = s ? s->yorig + l.dy - l.height / 2 : 0;
            if (s && (x0 < 0 || y0 < 0 || x0 + l.width > s->width || y0 + l.height > s->height))
                outside = s;
        }
        if (outside) {
            add_table_error(error, path, r.line,
                            "the " + r.cells[5] + "x" + r.cells[6] + " shape centred " +
                                r.cells[7] + ", " + r.cells[8] + " from the origin of " +
                                outside->name + " reaches outside its " +
                                std::to_string(outside->width) + "x" +
                                std::to_string(outside->height) + " subimage");
            ok = false;
            continue;
        }
        part_looks().push_back(l);
    }
    return ok;
}

} // namespace kv
