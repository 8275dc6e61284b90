// What the parts of the figures are: a head shows eyes (a boss's frowns and shows teeth) and wears
// its kind's headwear (a hooded face only its eyes); a wing is a see-through membrane with a vein,
// a clear wing an insect's, veined and nearly clear; a hand in a box shape is a fist with its
// knuckles; an eye is a white with its pupil looking right (a figure whose eyes move on their own,
// as they roll when it is dizzy); a figure is a body with a head on its top, drawn whole; the other
// roles keep their shape as given and name the part for the reader. The hero's head is in
// hero_parts.cpp.
#include <algorithm>
#include <cstdlib>

#include "engine/art/family_art.h"
#include "engine/art/paint.h"
#include "engine/art/part_art.h"

namespace kv {

namespace {

using namespace art;

constexpr Rgba kPupil{24, 16, 30, 255};
constexpr Rgba kSkin{242, 199, 155, 255}; // the face of a figure drawn whole

// A part's subimage is chosen by pose, not by time, so its eyes never blink.
void paint_head(Image& part, PaintBox face, const PartPlace& at) {
    paint_face(part, face.x, face.y, face.w, face.h, false, 0, at.features);
}
void paint_boss_head(Image& part, PaintBox face, const PartPlace& at) {
    paint_face(part, face.x, face.y, face.w, face.h, true, 0, at.features);
}

// The white in its shape, the pupil towards the front.
void paint_eye(Image& img, const PartPlace& at) {
    const int x0 = at.x0, y0 = at.y0, w = at.w, h = at.h;
    paint_shape_in(img, x0, y0, w, h, at.look.shape->cells, at.fill, at.outline);
    const double cx = x0 + w * 0.62, cy = y0 + h * 0.55, rx = std::max(1.0, w * 0.28),
                 ry = std::max(1.0, h * 0.3);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1 && img.at(x, y).a) img.at(x, y) = kPupil;
        }
}

// See-through, lighter, a vein from its root along the middle. A pair of wings (twin) seen from
// above has the body between them, down the middle.
void paint_wing(Image& part, PaintBox, const PartPlace& at) {
    const bool pair = at.look.shape == &part_shape(Shape::Twin);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            Rgba& p = part.at(x, y);
            if (!p.a) continue;
            const bool vein =
                pair ? std::abs(x - part.width() / 2) <= std::max(1, part.width() / 14)
                     : std::abs(y - part.height() / 2) <= std::max(0, part.height() / 12);
            p = vein ? shade(at.fill, 0.6) : lighten(p, 0.35);
            p.a = vein ? 255 : 190;
        }
}

// An insect's wing: a clear membrane, only tinted, so that what it crosses (her face) reads
// through it, inside a rim of vein, a vein along its length from its root at the top and veins
// branching from it to the rim.
void paint_clear_wing(Image& part, PaintBox, const PartPlace& at) {
    const int w = part.width(), h = part.height();
    const Rgba vein = shade(at.fill, 0.45);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba& p = part.at(x, y);
            if (!p.a) continue;
            // The branches leave the middle vein at a third and two thirds of its length, slanting
            // down to the rim.
            const double off = std::abs(x + 0.5 - w / 2.0);
            const bool branch = std::abs(y + 0.5 - (h / 3.0 + off * 0.9)) < 0.7 ||
                                std::abs(y + 0.5 - (h * 2 / 3.0 + off * 0.9)) < 0.7;
            p = off < 0.6 || branch ? vein : Rgba{at.fill.r, at.fill.g, at.fill.b, 70};
        }
    // The membrane keeps some opacity everywhere, so the rim painted over it is the shape's own.
    paint_rim(part, 0, 0, w, h, vein);
}

// A fist: knuckle lines across its front.
void paint_hand(Image& part, PaintBox, const PartPlace& at) {
    if (at.look.shape != &part_shape(Shape::RoundedBox)) return;
    for (int k = 1; k < 4; ++k)
        for (int y = part.height() / 5; y < part.height() / 2; ++y) {
            Rgba& p = part.at(part.width() * k / 4, y);
            if (p.a) p = shade(at.fill, 0.45);
        }
}

// The body in the whole box, the head on its top.
void paint_figure(Image& img, const PartPlace& at) {
    const PartLook& look = at.look;
    PartLook body = look, face = look;
    body.role = &part_role("body");
    body.features = 0;
    paint_part(img, at.info, body);
    face.role = &part_role("head");
    face.shape = &part_shape(Shape::Ellipse);
    face.paint = PartLook::Paint::Given;
    face.colour = kSkin;
    face.width = std::max(1, look.width * 3 / 4);
    face.height = std::max(1, std::min(face.width * 6 / 5, look.height / 2));
    face.dy = look.dy - look.height / 2 + face.height / 2;
    paint_part(img, at.info, face);
}

constexpr uint8_t kHead = kRoleHead | kRoleShowsHead | kRoleOwnPicture;

constexpr PartRole kRoles[] = {
    {"eyes", kHead, nullptr, paint_head},
    {"head", kHead, nullptr, paint_head},
    // A face under a hood: its eyes, and none of its kind's headwear, which the hood covers.
    {"hooded", kRoleShowsHead | kRoleOwnPicture, nullptr, paint_head},
    {"boss", kHead, nullptr, paint_boss_head},
    {"eye", 0, paint_eye},
    {"body"},
    {"upper_arm"},
    {"lower_arm"},
    {"hand", kRoleOwnPicture, nullptr, paint_hand},
    {"figure", kRoleShowsHead, paint_figure},
    {"leg"},
    {"foot"},
    {"tail"},
    {"wing", kRoleOwnPicture, nullptr, paint_wing},
    {"clearwing", kRoleOwnPicture, nullptr, paint_clear_wing},
    {"weapon"},
    {"prop"},
};

const PartRoleRegistration kRoleRegistration(kRoles);

} // namespace

} // namespace kv
