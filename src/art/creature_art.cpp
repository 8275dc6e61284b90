// The enemies' and bosses' bodies: a body shape in the family's colour, the features the kind
// wears behind, on and in front of it, and a face; the creatures of a shape of their own are in
// family_things.cpp.
#include <algorithm>
#include <cmath>

#include "engine/art/family_shapes.h"

namespace kv::art {

namespace {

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
    paint_face(img, body.x, body.y, body.w, body.h, boss, sub, look.features);
    paint_features_front(img, frame, room, look.features, colour);
}

constexpr ShapeRow kCreatures[] = {
    {"ellipse", paint_creature<kDiscBody>},    {"box", paint_creature<kBoxBody>},
    {"diamond", paint_creature<kDiamondBody>}, {"capsule", paint_creature<kCapsuleBody>},
    {"flyer", paint_creature<kFlyerBody>},     {"cloak", paint_creature<kCloakBody>},
};

const ShapeRegistration kEnemies(Family::Enemy, kCreatures);
const ShapeRegistration kBosses(Family::Boss, kCreatures);

} // namespace

} // namespace kv::art
