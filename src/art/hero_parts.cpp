// The hero's parts: his shoes, flat or turned, his gloves, his round torso, his spiky hair and the
// dome of hair that is the back of his head, and his head, which shows his face under his hair.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/story_figures.h"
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

// The line round each of his parts: ink, as the story draws him, so that a light part stands out
// of a light backdrop by its line and of a dark one by itself; round a part too dark for ink to
// show (the dark skins' face, hair, gloves and shoes), a pale light instead, which stands out of
// the dark backdrops as the part itself does of the light ones.
Rgba edge_of(Rgba fill) {
    return too_dark_for_ink(fill) ? pale_edge(fill) : kStoryInk;
}

// Paints his line (edge_of `fill`) over the rim of the part in the w x h box at (x0, y0).
void paint_edge(Image& img, int x0, int y0, int w, int h, Rgba fill) {
    paint_rim(img, x0, y0, w, h, edge_of(fill));
}

// His hair, one stuff, in his line.
void paint_hair_edge(Image& img, int x0, int y0, int w, int h, Rgba fill, double) {
    paint_edge(img, x0, y0, w, h, fill);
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
    paint_edge(img, x0, y0, w, h, fill);
}

// A glove's cuff a shade darker, its hem and the line under its thumb.
void paint_glove(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    const Rgba line = edge_of(fill);
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        const GlovePiece piece = glove_piece(px, py, w, h);
        Rgba c = p;
        if (piece == GlovePiece::Cuff) c = shade(fill, 0.86);
        if (piece == GlovePiece::Thumb && glove_piece(px, py + 1, w, h) == GlovePiece::Mitten)
            c = line;
        if (piece == GlovePiece::Mitten && glove_piece(px - 1, py, w, h) == GlovePiece::Cuff)
            c = line; // the cuff's hem
        return c;
    });
    paint_edge(img, x0, y0, w, h, fill);
}

// A torso's rim a shade darker all round, so that it reads as a round body whichever side his
// head is on.
void paint_torso(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        return torso_reach(px, py, w, h) > 0.5 ? shade(fill, 0.8) : p;
    });
    paint_edge(img, x0, y0, w, h, fill);
}

// His fist, his glove clenched: a rounded box with his knuckles across its front, in his line.
void fist_cells(uint8_t* cells, int w, int h) {
    plain_shape(Shape::RoundedBox)(cells, w, h);
}

void paint_fist(Image& img, int x0, int y0, int w, int h, Rgba fill, double) {
    const Rgba line = edge_of(fill);
    for (int k = 1; k < 4; ++k)
        for (int y = y0 + h / 5; y < y0 + h / 2; ++y)
            if (Rgba& p = img.at(x0 + w * k / 4, y); p.a) p = line;
    paint_edge(img, x0, y0, w, h, fill);
}

constexpr PartShape kHeroShapes[] = {
    {"fist", fist_cells, paint_fist},
    {"shoe", shape_cells<in_shoe<kFlat>>, paint_shoe<kFlat>},
    {"toeup", shape_cells<in_shoe<kToeUp>>, paint_shoe<kToeUp>},
    {"heelup", shape_cells<in_shoe<kHeelUp>>, paint_shoe<kHeelUp>},
    {"glove", shape_cells<in_glove>, paint_glove},
    {"spikyhair", shape_cells<in_spiky_hair>, paint_hair_edge},
    {"hairdome", shape_cells<in_hair_dome>, paint_hair_edge},
    {"torso", shape_cells<in_torso>, paint_torso},
};

constexpr Rgba kHair{90, 58, 30, 255}; // his, unless his head's row names another

// The feature of a clown's red nose, which his face paints where his face has room for it.
Features red_nose() {
    static const Features f = [] {
        Features out = 0;
        parse_features("rednose", out);
        return out;
    }();
    return f;
}

// On the hero's head painted in `skin`, his line round it and his face (kHeroFace, as the story's
// pictures draw it) on its skin: the face's units as many pixels as the head is wide over the
// story head's width, each oval a block of whole pixels with its corners rounded off, so that it
// reads the same on every head of his. An eye is at least 4 x 5 pixels and its pupil at most
// half as wide and two pixels shorter, so that its white shows round the pupil on the smallest.
void paint_hero_face(Image& part, PaintBox face, const PartPlace& at) {
    const Rgba skin = at.fill;
    const int w = part.width(), h = part.height();
    std::vector<uint8_t> on_skin(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            on_skin[static_cast<size_t>(y) * w + x] = part.at(x, y) == skin;
    paint_edge(part, 0, 0, w, h, skin);
    const double s = face.w / 2 / kHeroHeadWidth, cx = face.x + face.w / 2,
                 cy = face.y + face.h / 2;
    struct Block {
        int x0, y0, bw, bh;
    };
    auto block = [&](double u, double v, double rx, double ry, int min_w, int min_h) {
        const int bw = std::max(min_w, static_cast<int>(std::lround(2 * rx * s))),
                  bh = std::max(min_h, static_cast<int>(std::lround(2 * ry * s)));
        return Block{static_cast<int>(std::lround(cx + u * s - bw / 2.0)),
                     static_cast<int>(std::lround(cy + v * s - bh / 2.0)), bw, bh};
    };
    auto paint = [&](const Block& b, auto colour) {
        for (int y = std::max(0, b.y0); y < std::min(h, b.y0 + b.bh); ++y)
            for (int x = std::max(0, b.x0); x < std::min(w, b.x0 + b.bw); ++x) {
                const double du = (x - b.x0 + 0.5) / b.bw * 2 - 1,
                             dv = (y - b.y0 + 0.5) / b.bh * 2 - 1;
                if (du * du + dv * dv <= 1 && on_skin[static_cast<size_t>(y) * w + x])
                    part.at(x, y) = colour(part.at(x, y));
            }
    };
    const HeroFace& f = kHeroFace;
    if (at.features & red_nose()) // a clown's, round and red between his eyes over his mouth
        paint(block((f.eyes[0].u + f.eyes[1].u) / 2, 2.4, 1.3, 1.3, 3, 3), [](Rgba) {
            return Rgba{228, 30, 40, 255};
        });
    paint(block(f.cheek.u, f.cheek.v, f.cheek.rx, f.cheek.ry, 1, 1),
          [&](Rgba p) { return mixed(p, alpha(kHeroCheek, 255), kHeroCheek.a / 255.0); });
    paint(block(f.mouth.u, f.mouth.v, f.mouth.rx, f.mouth.ry, 2, 1),
          [](Rgba) { return kHeroMouth; });
    for (const FaceOval& e : f.eyes) {
        const Block eye = block(e.u, e.v, e.rx, e.ry, 4, 5);
        Block pupil = block(e.u + f.pupil.u, e.v + f.pupil.v, f.pupil.rx, f.pupil.ry, 1, 2);
        pupil.bw = std::min(pupil.bw, eye.bw / 2);
        pupil.bh = std::min(pupil.bh, eye.bh - 2);
        pupil.x0 = std::min(pupil.x0, eye.x0 + eye.bw - pupil.bw);
        paint(eye, [](Rgba) { return kHeroEyeWhite; });
        paint(pupil, [](Rgba) { return kStoryInk; });
    }
}

// The hero's spiky hair over his crown, in the row's second colour, so that it goes wherever his
// head goes; none under what his skin wears over his crown.
void paint_hero_hair(Image& img, const PartPlace& at) {
    if (at.features & features_with(kFeatureCoversHair)) return; // his skin's hat or helmet
    const int w = at.w, h = at.h, x0 = at.x0, y0 = at.y0;
    const int hw = std::min(w + 2, img.width()), hh = std::max(1, h * 7 / 10);
    const int hx = std::clamp(x0 + w / 2 - w / 9 - hw / 2, 0, img.width() - hw),
              hy = std::clamp(y0 + h / 2 - h * 9 / 20 - hh / 2, 0, img.height() - hh);
    // Painted on a picture of its own, so that its line runs round it over his face too.
    const Rgba colour = at.look.second.a ? at.look.second : kHair;
    Image hair(hw, hh);
    paint_shape(hair, shape_cells<in_spiky_hair>, colour, at.outline);
    paint_edge(hair, 0, 0, hw, hh, colour);
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            if (hair.at(x, y).a) img.at(hx + x, hy + y) = hair.at(x, y);
}

constexpr PartRole kHeroRoles[] = {
    {"hero", kRoleHead | kRoleShowsHead | kRoleOwnPicture | kRoleSecondColour, nullptr,
     paint_hero_face, paint_hero_hair},
};

const PartShapeRegistration kHeroShapeRegistration(kHeroShapes);
const PartRoleRegistration kHeroRoleRegistration(kHeroRoles);

} // namespace

} // namespace kv
