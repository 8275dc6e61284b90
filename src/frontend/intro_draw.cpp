// The intro's drawing. The magician scene is drawn straight into the room; the picture scene is
// composed at draw end on the intro's own surface (the pictures in the colour channels, then
// the mask in the alpha channel) and laid over the room by the next frame's draw event. The
// surface stands for the 1920 x 1080 picture space at 1 / kIntroCompose of its size.
#include "animation/animation.h"
#include "core/view_size.h"
#include "engine/art/sprite_art.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "frontend/intro.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// The surface measures 480 by 270, which is 1920 by 1080 divided by 4.
constexpr int kSpace = 1920 / kIntroCompose, kSpaceHeight = 1080 / kIntroCompose;
constexpr float kShrink = 1.0f / kIntroCompose;
// Positions are written in picture space and shrunk here, so 960 becomes 240 on the surface, and
// the two vertical centres become 135 and 120.
constexpr float kPictureX = 960 * kShrink;
constexpr float kWideCentre = 540 * kShrink, kSmallCentre = 480 * kShrink;
constexpr float kOverlayX = 688 * kShrink, kOverlayY = 840 * kShrink;
constexpr int sprBase = spr_intro_base, sprParts = spr_intromagician1_parts,
              sprPictures = spr_intro_pictures, sprMask = mask_intro;
constexpr int sprOverlay = spr_intro_overlay, sprCloud = spr_intro_cloud;

// Null for a sprite with no parts animation, the overlay among them, so that draw() leaves the
// magician out.
const char* magician_animation(int sprite) {
    switch (sprite) {
    case spr_intromagician1:
        return "anim_intromagician1";
    case spr_intromagician2:
        return "anim_intromagician2";
    case spr_intromagician3:
        return "anim_intromagician3";
    case spr_intromagician4:
        return "anim_intromagician4";
    default:
        return nullptr;
    }
}

bool shows_pictures(double phase) {
    return real_eq(phase, 1) || real_eq(phase, 4) || real_eq(phase, 5) || real_eq(phase, 6);
}

} // namespace

void oIntro::make_pictures() const {
    for (int spr : {sprBase, sprCloud, sprMask})
        sprite_art_make(spr);
    // Only the first picture's frame is made: the second one starts at `imagealpha` 0 and cannot
    // be seen yet.
    sprite_art_make_frame(sprPictures, static_cast<int>(imageindex1));
}

void oIntro::draw_begin() {
    // `surf` starts at -1, so the first call creates the surface, and a surface lost later is
    // replaced here before draw() and draw_end() test for it.
    if (!surface_exists(surf)) surf = surface_create(kSpace, kSpaceHeight);
}

void oIntro::draw() {
    const auto s = static_cast<float>(size);
    draw_sprite_ext(sprBase, 0, xstart, ystart, s, s, 0, c_white, 1);
    if (const char* anim = magician_animation(sprite_index)) {
        AnimCall call;
        call.sheet = sprParts;
        call.x = x;
        call.y = y;
        call.xscale = call.yscale = size;
        anim_draw(anim, *this, call);
    }
    // This shows what draw_end() composed in the previous frame. The surface's alpha decides where
    // the room stays visible around the picture.
    if (shows_pictures(phase) && surface_exists(surf))
        draw_surface_stretched(surf, -80, 0, kWideViewWidth, kWideViewHeight);
    const auto cs = static_cast<float>(cloudscale);
    // Drawn last, so the cloud covers both the magician and the pictures.
    draw_sprite_ext(sprCloud, static_cast<int>(image_index), x, y, cs, cs, 0, c_white,
                    static_cast<float>(cloudalpha));
}

void oIntro::draw_end() {
    if (!surface_exists(surf)) return;
    const float cy = smallscreen > 0.5 ? kSmallCentre : kWideCentre;
    const auto shake = static_cast<float>(exploy) * kShrink;
    const auto colour = static_cast<int>(imagecolour);
    surface_set_target(surf);
    // Alpha must start at 0 everywhere: the mask alone raises it later, and whatever the mask
    // misses stays transparent.
    draw_clear_alpha(c_white, 0);
    gpu_set_colourwriteenable(true, true, true, false);
    draw_set_colour(0);
    // Black goes under the pictures with alpha writes off, so a gap beside a picture shows black
    // inside the mask and nothing outside it.
    draw_rectangle(0, 0, kSpace, kSpaceHeight, false);
    draw_set_colour(c_white);
    const auto s1 = static_cast<float>(imagescale) * kShrink,
               s2 = static_cast<float>(imagescale2) * kShrink;
    // Scales and the shake shrink like the positions: a scale of 3.575 draws at 0.89375, and an
    // `exploy` of 8 moves the picture by 2 surface pixels.
    draw_sprite_ext(sprPictures, static_cast<int>(imageindex1), kPictureX, cy + shake, s1, s1, 0,
                    colour, 1);
    // The second picture lies over the first, so raising `imagealpha` from 0 to 1 fades from one
    // to the other.
    draw_sprite_ext(sprPictures, static_cast<int>(imageindex2), kPictureX, cy + shake, s2, s2, 0,
                    colour, static_cast<float>(imagealpha));
    // The overlay follows the second picture's scale and fade but not its shake. An `imagealpha`
    // of exactly 0 counts as opaque here, while 0.25 draws it at a quarter.
    if (sprite_index == sprOverlay) {
        draw_sprite_ext(sprOverlay, static_cast<int>(image_index), kOverlayX, kOverlayY, s2, s2, 0,
                        c_white, real_eq(imagealpha, 0) ? 1.f : static_cast<float>(imagealpha));
    }
    // From here only alpha is written, so the mask cuts the shape without painting over the
    // pictures. Its centre leaves out the shake: the opening holds still while the pictures move
    // in it.
    gpu_set_colourwriteenable(false, false, false, true);
    const auto star = static_cast<float>(starsize) * kShrink;
    draw_sprite_ext(sprMask, 0, kPictureX, cy, star, star, 0, c_white, 1);
    // The write mask is drawing state that outlives this call; left on alpha only, later drawing
    // would lose its colours.
    gpu_set_colourwriteenable(true, true, true, true);
    surface_reset_target();
}

} // namespace kv
