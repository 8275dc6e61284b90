// The pick-ups, small, gold and shiny, and their sparkles: fading rings and stars.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/art/family_shapes.h"

namespace kv::art {

namespace {

// The pick-ups' outlines, each of its own (a coin's turns, below).
constexpr auto kGem = [](double u, double v) {
    return v < -0.3 ? std::fabs(u) <= 0.7 + (v + 1) * 0.43 && v > -0.8
                    : std::fabs(u) <= (1 - v) / 1.3 * 1.0;
};
constexpr auto kStar = [](double u, double v) {
    const double r = std::sqrt(u * u + v * v), a = std::atan2(u, -v);
    return r <= 0.45 + 0.55 * std::pow(tri(a * 5 / (2 * kPi) + 0.5), 2.2);
};
constexpr auto kHeart = [](double u, double v) {
    const double x = u * 1.2, y = -v * 1.2 + 0.25;
    const double q = x * x + y * y - 1;
    return q * q * q - x * x * y * y * y <= 0;
};
constexpr auto kKey = [](double u, double v) {
    const double ring = u * u + (v + 0.6) * (v + 0.6);
    const bool bow = ring <= 0.16 && ring >= 0.03;
    const bool shaft = std::fabs(u) <= 0.14 && v >= -0.25 && v <= 1;
    const bool bit = u >= 0 && u <= 0.5 && ((v >= 0.45 && v <= 0.6) || (v >= 0.78 && v <= 0.95));
    return bow || shaft || bit;
};
constexpr auto kGift = [](double u, double v) {
    return std::fabs(u) <= 0.9 && v >= -0.55 && v <= 0.95;
};
constexpr auto kMedal = [](double u, double v) {
    return std::max(std::fabs(u) * 0.87 + std::fabs(v) * 0.5, std::fabs(v)) <= 0.95;
};
constexpr auto kBell = [](double u, double v) {
    const double t = (v + 1) / 2;
    return (t > 0.1 && t < 0.85 && std::fabs(u) <= 0.35 + 0.55 * t * t) ||
           (t >= 0.85 && std::fabs(u) <= 0.2);
};
constexpr auto kFist = [](double u, double v) {
    const double r = 0.35, cu = std::clamp(u, -1 + r, 1 - r), cv = std::clamp(v, -0.7 + r, 1 - r);
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
};
constexpr auto kArrow = [](double u, double v) {
    return (u < 0.1 && u > -0.95 && std::fabs(v) <= 0.35) ||
           (u >= 0.1 && std::fabs(v) <= (1 - u) / 0.9);
};

// The box a pick-up fills, half a pixel in from the picture's edges.
Box pickup_box(const Image& img) {
    return {0.5, 0.5, img.width() - 1.0, img.height() - 1.0};
}

// The pick-up's body: its outline in its colour, with a dark rim.
template <class In> void paint_outline(Image& img, const In& outline, Rgba colour) {
    fill(img, pickup_box(img), outline, colour, shade(colour, 0.5));
}

// The shine over every pick-up: a bright spot up on the left, and a twinkle that comes and goes
// with the frames.
void paint_shine(Image& img, int sub, int frames) {
    const int w = img.width(), h = img.height();
    const double p = phase(sub, frames);
    const double sr = std::max(1.0, std::min(w, h) * 0.12);
    fill(img, {w * 0.28 - sr, h * 0.28 - sr, 2 * sr, 2 * sr}, disc, kWhite, {}, false);
    if (frames > 1 && sub % 2 == 0) {
        const double tx = w * (0.7 + 0.1 * std::sin(2 * kPi * p)), ty = h * 0.25,
                     tr = std::max(2.0, std::min(w, h) * 0.22);
        fill(
            img, {tx - tr, ty - tr, 2 * tr, 2 * tr},
            [](double u, double v) {
                return std::fabs(u) * std::fabs(v) < 0.02 && std::fabs(u) + std::fabs(v) < 1;
            },
            kWhite, {}, false);
    }
}

// A pick-up that is its outline and the shine.
template <const auto& Outline>
void paint_plain(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    paint_outline(img, Outline, colour);
    paint_shine(img, sub, frames);
}

// How wide a turning coin shows at this frame: whole face on, a little over half edge on.
double coin_spin(int sub, int frames) {
    return 0.55 + 0.45 * std::fabs(std::cos(kPi * phase(sub, frames)));
}

// A turning coin's face, narrowed across to its spin.
auto coin_face(double spin) {
    return [spin](double u, double v) { return (u / spin) * (u / spin) + v * v <= 1; };
}

// A coin turning through its frames, a ring struck into its face.
void paint_coin(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const int w = img.width(), h = img.height();
    const double spin = coin_spin(sub, frames);
    paint_outline(img, coin_face(spin), colour);
    fill(
        img, {w * 0.25, h * 0.25, w * 0.5, h * 0.5},
        [spin](double u, double v) {
            const double r = (u / spin) * (u / spin) + v * v;
            return r <= 1 && r >= 0.5;
        },
        shade(colour, 0.75), {}, false);
    paint_shine(img, sub, frames);
}

// The rainbow ting: a ting turning as an ordinary one does, its face striped across in the
// colours of the rainbow, the stripes running along through the frames.
void paint_rainbow_ting(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub,
                        int frames) {
    static constexpr Rgba kBands[] = {{236, 56, 56, 255}, {248, 150, 40, 255}, {250, 226, 64, 255},
                                      {84, 200, 84, 255}, {64, 136, 236, 255}, {156, 86, 216, 255}};
    constexpr int kCount = static_cast<int>(std::size(kBands));
    const double spin = coin_spin(sub, frames);
    const auto face = coin_face(spin);
    paint_outline(img, face, kBands[0]);
    for (int k = 0; k < kCount; ++k)
        fill(
            img, {1.5, 1.5, img.width() - 3.0, img.height() - 3.0},
            [face, k, sub](double u, double v) {
                const int band = static_cast<int>(std::floor((u + v + 2) * 1.6)) + sub;
                return face(u, v) && ((band % kCount) + kCount) % kCount == k;
            },
            kBands[k], {}, false);
    paint_shine(img, sub, frames);
}

// The magician's token: a silver coin turning as a ting does, struck with the magician's top
// hat, black with a red band.
void paint_token(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const int w = img.width(), h = img.height();
    const double spin = coin_spin(sub, frames);
    paint_outline(img, coin_face(spin), colour);
    const Box face{w * 0.1, h * 0.12, w * 0.8, h * 0.76};
    fill(
        img, face,
        [spin](double u, double v) {
            return (std::fabs(u) <= 0.36 * spin && v >= -0.8 && v <= 0.45) ||
                   (std::fabs(u) <= spin && v > 0.45 && v <= 0.75);
        },
        {34, 28, 40, 255}, {}, false);
    fill(
        img, face,
        [spin](double u, double v) { return std::fabs(u) <= 0.36 * spin && v > 0.15 && v <= 0.4; },
        {214, 40, 48, 255}, {}, false);
    paint_shine(img, sub, frames);
}

// A gift with a ribbon across and a bow.
void paint_gift(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const int w = img.width(), h = img.height();
    paint_outline(img, kGift, colour);
    fill(
        img, pickup_box(img),
        [](double u, double v) {
            return (std::fabs(u) <= 0.15 && v >= -0.55) ||
                   (std::fabs(v - 0.2) <= 0.13 && std::fabs(u) <= 0.9);
        },
        {230, 40, 80, 255}, {}, false);
    fill(
        img, {w * 0.25, 0.5, w * 0.5, h * 0.3},
        [](double u, double v) { return u * u + v * v <= 1 && std::fabs(u) > 0.15; },
        {230, 40, 80, 255}, {}, false);
    paint_shine(img, sub, frames);
}

// An orb with a lighter heart.
void paint_orb(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub, int frames) {
    const int w = img.width(), h = img.height();
    paint_outline(img, disc, colour);
    fill(img, {w * 0.15, h * 0.15, w * 0.7, h * 0.7}, disc, lighten(colour, 0.35), {}, false);
    paint_shine(img, sub, frames);
}

// A fist, the gaps between its fingers along its top.
void paint_fist(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    paint_outline(img, kFist, colour);
    for (int k = 1; k < 4; ++k)
        fill(
            img, pickup_box(img),
            [k](double u, double v) { return v < -0.1 && std::fabs(u - (-1 + k * 0.5)) < 0.08; },
            shade(colour, 0.55), {}, false);
    paint_shine(img, sub, frames);
}

constexpr ShapeRow kPickups[] = {
    {"coin", paint_coin},
    {"gem", paint_plain<kGem>},
    {"star", paint_plain<kStar>},
    {"heart", paint_plain<kHeart>},
    {"key", paint_plain<kKey>},
    {"gift", paint_gift},
    {"medal", paint_plain<kMedal>},
    {"bell", paint_plain<kBell>},
    {"orb", paint_orb},
    {"fist", paint_fist},
    {"arrow", paint_plain<kArrow>},
    {"rainbowting", paint_rainbow_ting},
    {"token", paint_token},
};

// Sparkles and pick-up effects are smaller than a pick-up, growing and fading through their
// frames, with no outline and no shine.

// The box a ring or a star fills at phase `p` of its frames, growing from the middle.
Box sparkle_box(const Image& img, double p) {
    const int w = img.width(), h = img.height();
    const double size = 0.35 + 0.35 * p; // of the picture
    return {w * (1 - size) / 2, h * (1 - size) / 2, w * size, h * size};
}

// A ring fading as it grows.
void paint_ring(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const double p = phase(sub, frames);
    const Box b = sparkle_box(img, p);
    const double thick = std::max(0.2, 2.2 / std::max(1.0, std::min(b.w, b.h)));
    fill(
        img, b,
        [thick](double u, double v) {
            const double r = u * u + v * v;
            return r <= 1 && r >= (1 - thick) * (1 - thick);
        },
        with_alpha(colour, 1 - 0.75 * p), {}, false);
}

// A thin four-pointed star fading as it grows.
void paint_twinkle(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                   int frames) {
    const double p = phase(sub, frames);
    const Box b = sparkle_box(img, p);
    const double thin = std::max(0.12, 1.0 / std::max(1.0, std::min(b.w, b.h)));
    fill(
        img, b,
        [thin](double u, double v) {
            return std::fabs(u) * std::fabs(v) < thin * 0.5 && std::fabs(u) + std::fabs(v) <= 1;
        },
        with_alpha(colour, 1 - 0.75 * p), {}, false);
}

// A thin ring that opens out and is gone in a moment, half see-through from its first frame:
// bursts play over the HUD too, which must stay readable under them.
void paint_burst(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const int w = img.width(), h = img.height();
    const double p = phase(sub, frames);
    const double open = 0.45 + 0.55 * p;
    const Box rb{w * (1 - open) / 2, h * (1 - open) / 2, w * open, h * open};
    const double thick = std::max(0.1, 1.6 / std::max(1.0, std::min(rb.w, rb.h) / 2));
    fill(
        img, rb,
        [thick](double u, double v) {
            const double r = std::sqrt(u * u + v * v);
            return r <= 1 && r >= 1 - thick;
        },
        with_alpha(colour, 0.6 * (1 - p) * (1 - p)), {}, false);
}

constexpr ShapeRow kSparkles[] = {
    {"ring", paint_ring},
    {"star", paint_twinkle},
    {"burst", paint_burst},
};

const ShapeRegistration kPickupShapes(Family::Pickup, kPickups);
const ShapeRegistration kSparkleShapes(Family::Sparkle, kSparkles);

} // namespace

} // namespace kv::art
