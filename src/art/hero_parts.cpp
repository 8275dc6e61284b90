// The hero's parts: his shoes, flat or turned, his gloves, his round torso, his spiky hair and the
// dome of hair that is the back of his head, and his head, which shows his face under his hair.
#include <algorithm>
#include <cmath>

#include "engine/art/family_art.h"
#include "engine/art/paint.h"
#include "engine/art/part_art.h"

namespace kv {

namespace {

using namespace art;

// The pieces of a shoe shape w x h pixels, its toe to the right (the way a figure faces
// unflipped): the upper, the darker sole along its bottom and the lighter cap over its toe;
// None outside it. A turned shoe is the shoe as large as fits its frame, turned about the
// frame's centre, by `turn` radians, the toe lifted for a positive turn.
enum class ShoePiece { None, Upper, Sole, Toecap };
ShoePiece shoe_piece(double px, double py, int w, int h, double turn) {
    const double c = std::cos(turn), s = std::sin(std::fabs(turn)), c2 = c * c - s * s;
    const double len = (w * c - h * s) / c2, tall = (h * c - w * s) / c2;
    const double x = px - w / 2.0, y = py - h / 2.0, sn = std::sin(turn);
    // Back into the flat shoe's own frame, len x tall pixels from its top-left corner.
    const double X = x * c - y * sn + len / 2, Y = x * sn + y * c + tall / 2;
    if (X < 0 || X > len || Y < 0 || Y > tall) return ShoePiece::None;
    const double hx = len * 0.6, r = std::min(hx, tall) * 0.4; // the heel and ankle
    const double cx = std::clamp(X, r, hx - r), cy = std::clamp(Y, r, tall - r);
    const bool heel = (X - cx) * (X - cx) + (Y - cy) * (Y - cy) <= r * r;
    const double tu = (X - len * 0.6) / (len * 0.4), tv = (Y - tall) / (tall * 0.62);
    if (!heel && tu * tu + tv * tv > 1 && !(X < len * 0.6 && Y > tall * 0.38))
        return ShoePiece::None;
    if (Y > tall * 0.78) return ShoePiece::Sole;
    return X > len * 0.72 ? ShoePiece::Toecap : ShoePiece::Upper;
}

// A shoe flat, its toe raised (a foot stepping forward) or its heel raised (a foot pushing off
// behind): which way it tilts, and how far a tilted shoe is turned, in radians.
constexpr int kHeelUp = -1, kFlat = 0, kToeUp = 1;
constexpr double kShoeTurn = 0.45;

// The pieces of a glove shape w x h pixels, a mitten reaching to the front (right) from the cuff
// round its wrist at the back, its thumb standing up from its top; None outside it.
enum class GlovePiece { None, Cuff, Mitten, Thumb };
GlovePiece glove_piece(double px, double py, int w, int h) {
    const double u = px / w, v = py / h;
    const double mu = (u - 0.6) / 0.4, mv = (v - 0.6) / 0.4;
    const double tu = (u - 0.5) / 0.16, tv = (v - 0.24) / 0.24;
    if (mu * mu + mv * mv <= 1) return GlovePiece::Mitten;
    if (tu * tu + tv * tv <= 1) return GlovePiece::Thumb;
    if (u <= 0.3 && v >= 0.22 && v <= 0.96) return GlovePiece::Cuff;
    return GlovePiece::None;
}

// How far the pixel centred (px, py) of a torso shape w x h pixels lies from its middle: below 1
// inside the shape, a round body between an oval and a box, the same above and below, before and
// behind, so that it reads as a body whichever side of it the head is on. Its rim, past 0.5, is
// painted a shade darker.
double torso_reach(double px, double py, int w, int h) {
    const double u = std::fabs(px / w * 2 - 1), v = std::fabs(py / h * 2 - 1);
    return u * u * std::sqrt(u) + v * v * std::sqrt(v);
}

template <int tilt> bool in_shoe(double px, double py, double, double, int w, int h) {
    return shoe_piece(px, py, w, h, tilt * kShoeTurn) != ShoePiece::None;
}

bool in_glove(double px, double py, double, double, int w, int h) {
    return glove_piece(px, py, w, h) != GlovePiece::None;
}

bool in_torso(double px, double py, double, double, int w, int h) {
    return torso_reach(px, py, w, h) <= 1;
}

// A shock of hair swept back, its spikes up along the top, hanging lower at the back (left) than
// over the forehead at the front.
bool in_spiky_hair(double px, double py, double, double, int w, int h) {
    // The outline in the frame, from its back bottom corner round over the spikes: (across, down)
    // as fractions of the frame.
    static constexpr double kHair[][2] = {{0.03, 0.86}, {0.10, 0.22}, {0.35, 0.39}, {0.48, 0.00},
                                          {0.68, 0.33}, {0.94, 0.06}, {1.00, 0.78}, {0.74, 0.61},
                                          {0.42, 0.72}, {0.16, 0.67}};
    const double u = px / w, v = py / h;
    bool in = false;
    for (size_t i = 0, j = std::size(kHair) - 1; i < std::size(kHair); j = i++) {
        const double ui = kHair[i][0], vi = kHair[i][1], uj = kHair[j][0], vj = kHair[j][1];
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) in = !in;
    }
    return in;
}

// A head seen from behind, all hair, round below and spiky along its top.
bool in_hair_dome(double px, double py, double, double, int w, int h) {
    const double u = px / w * 2 - 1, v = py / h * 2 - 1;
    // The dome: an oval from a fifth of the way down to the bottom, as wide as the frame.
    const double dv = (v - 0.2) / 0.8;
    if (u * u + dv * dv <= 1) return true;
    // Over it, four broad spikes standing up from the dome, their tips leaning back (left) as
    // his hair is swept.
    if (std::fabs(u) > 0.9 || v > 0) return false;
    const double t = (u + 0.9) / 1.8 * 4, f = t - std::floor(t);
    const double tip = 0.35; // where across each spike its tip stands
    const double rise = f < tip ? f / tip : (1 - f) / (1 - tip);
    return v >= -0.45 - 0.55 * rise;
}

// A shoe's darker sole and the shine on its toe cap.
template <int tilt>
void paint_shoe(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        const ShoePiece piece = shoe_piece(px, py, w, h, tilt * kShoeTurn);
        return piece == ShoePiece::Sole     ? shade(fill, 0.55)
               : piece == ShoePiece::Toecap ? lighten(fill, 0.3)
                                            : p;
    });
}

// A glove's cuff a shade darker, its hem and the line under its thumb.
void paint_glove(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba edge) {
        const GlovePiece piece = glove_piece(px, py, w, h);
        Rgba c = p;
        if (piece == GlovePiece::Cuff) c = shade(fill, 0.86);
        if (piece == GlovePiece::Thumb && glove_piece(px, py + 1, w, h) == GlovePiece::Mitten)
            c = edge;
        if (piece == GlovePiece::Mitten && glove_piece(px - 1, py, w, h) == GlovePiece::Cuff)
            c = edge; // the cuff's hem
        return c;
    });
}

// A torso's rim a shade darker all round, so that it reads as a round body whichever side his
// head is on.
void paint_torso(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        return torso_reach(px, py, w, h) > 0.5 ? shade(fill, 0.8) : p;
    });
}

constexpr PartShape kHeroShapes[] = {
    {"shoe", shape_cells<in_shoe<kFlat>>, paint_shoe<kFlat>},
    {"toeup", shape_cells<in_shoe<kToeUp>>, paint_shoe<kToeUp>},
    {"heelup", shape_cells<in_shoe<kHeelUp>>, paint_shoe<kHeelUp>},
    {"glove", shape_cells<in_glove>, paint_glove},
    {"spikyhair", shape_cells<in_spiky_hair>},
    {"hairdome", shape_cells<in_hair_dome>},
    {"torso", shape_cells<in_torso>, paint_torso},
};

constexpr Rgba kHair{90, 58, 30, 255}; // his, unless his head's row names another

// On the skin of the hero's head painted in `skin` with its face in `face`: his eyes at the
// middle of his face, wide open under the fringe of his hair, a rosy cheek below and behind them
// and a small dark smile under them, as the story's pictures draw him.
void paint_hero_face(Image& part, PaintBox face, const PartPlace& at) {
    const Rgba skin = at.fill;
    paint_face(part, face.x, face.y + face.h * 0.11, face.w, face.h, false, 0, at.features);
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

// The hero's spiky hair over his crown, in the row's second colour, so that it goes wherever his
// head goes.
void paint_hero_hair(Image& img, const PartPlace& at) {
    const int w = at.w, h = at.h, x0 = at.x0, y0 = at.y0;
    const int hw = std::min(w + 2, img.width()), hh = std::max(1, h * 7 / 10);
    const int hx = std::clamp(x0 + w / 2 - w / 9 - hw / 2, 0, img.width() - hw),
              hy = std::clamp(y0 + h / 2 - h * 9 / 20 - hh / 2, 0, img.height() - hh);
    paint_shape_in(img, hx, hy, hw, hh, shape_cells<in_spiky_hair>,
                   at.look.second.a ? at.look.second : kHair, at.outline);
}

constexpr PartRole kHeroRoles[] = {
    {"hero", kRoleHead | kRoleShowsHead | kRoleOwnPicture | kRoleSecondColour, nullptr,
     paint_hero_face, paint_hero_hair},
};

const PartShapeRegistration kHeroShapeRegistration(kHeroShapes);
const PartRoleRegistration kHeroRoleRegistration(kHeroRoles);

} // namespace

} // namespace kv
