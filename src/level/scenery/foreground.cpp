/*
 * Draws one foreground look by walking a constant table and painting, in table order, the parts
 * whose look number equals foreId. Positions are worked out from the camera on each draw; only
 * brightness, drift and flash opacity live on between steps. Alarms that rearm themselves move
 * those three: 0 and 1 raise and lower the lightning, 2 drifts a row, 5 and 4 raise and lower the
 * white flash. Room start sets off the lightning and the drift, while the flash waits for alarm 5
 * to be set from elsewhere.
 */
#include "level/scenery/foreground.h"

#include <algorithm>

#include "effects/tiling.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"

namespace kv {

namespace {

// What a look draws, in order: a row along the bottom of the screen, the side columns, a colour
// wash over the view, the pair of side pieces fixed in the room, the band along the lava.
enum class Item { Row, Columns, Wash, Pair, LavaBand };
// The wash's colour: the lightning's grey with a blue floor of 41, the lightning's grey, a
// fixed colour, or white at the flash's opacity.
enum class Wash { LightningBlue, Lightning, Fixed, Flash };

// Which fields count depends on item: a wash ignores the sprite, a pair ignores k and d, and
// Columns and LavaBand use the sprite alone.
struct Part {
    int look;
    Item item;
    int sprite = -1, frame = 0;
    double k = 0, d = 0, alpha = 1; // a row's lift and divisor, and its alpha or the wash's
    bool drift = false;             // a row shifted left by offset
    Wash wash = Wash::Fixed;
    int red = 0, green = 0, blue = 0;
    double mirror_x = 400; // where a pair's mirrored piece stands
};

constexpr Part row(int look, int spr, int frame, double k, double d, double alpha = 1,
                   bool drift = false) {
    return {look, Item::Row, spr, frame, k, d, alpha, drift};
}
constexpr Part wash(int look, Wash w, double alpha, int r = 0, int g = 0, int b = 0) {
    Part p{look, Item::Wash};
    p.wash = w;
    p.alpha = alpha;
    p.red = r;
    p.green = g;
    p.blue = b;
    return p;
}
constexpr Part pair(int look, int frame, double mirror_x = 400) {
    Part p{look, Item::Pair, spr_fore_stage_pair, frame};
    p.mirror_x = mirror_x;
    return p;
}

constexpr double kLightningWash = 0.5;

// Within a look, table order is drawing order: look 1 lays its wash over its columns, look 11 its
// flash over its side pieces. draw refuses looks from kForegroundLooks up, so a new look needs
// that number raised too.
constexpr Part kParts[] = {
    row(0, spr_fore_default_row, 0, 144, -0.8),
    Part{1, Item::Columns, spr_fore_jungle_columns},
    wash(1, Wash::LightningBlue, kLightningWash),
    wash(2, Wash::LightningBlue, kLightningWash),
    wash(3, Wash::Fixed, 0.1, 233, 69, 67),
    wash(4, Wash::Fixed, 0.1, 74, 0, 99),
    row(5, spr_fore_canvasburg1_2_row, 0, 144, -0.8),
    wash(6, Wash::Lightning, kLightningWash),
    row(7, spr_fore_canvasburg_drift_row, 0, 71, -0.9, 0.75, true),
    row(8, spr_fore_caves_row, 0, 144, -0.8),
    Part{9, Item::LavaBand, spr_fore_lava_band},
    row(10, spr_fore_cake_row, 0, 159, -0.8),
    pair(11, 6),
    wash(11, Wash::Flash, 0),
    pair(12, 0),
    pair(13, 1),
    row(14, spr_fore_tunevale_row, 0, 64, -0.8),
    pair(15, 2, 464),
    pair(16, 3),
    pair(17, 4),
    pair(18, 5),
    wash(19, Wash::Flash, 0),
    row(20, spr_fore_canvasburg_drift_row, 1, 71, -0.9, 0.75, true),
};

constexpr double kRowSpeed = -1.5; // the row scrolls two and a half times as fast as the level
constexpr double kColumnDivisor = -0.8;
constexpr int kColumnWidth = 32;
constexpr double kPairLeft = -80;
constexpr int kLightningTop = 255, kLightningStep = 30;
constexpr int kFirstFlash = 120, kNextFlash = 500;
constexpr int kClap = snd_thunder;
constexpr int kDriftLook = 7;
constexpr double kDriftLimit = 392, kDrift = 0.5;
constexpr double kFlashRise = 0.1, kFlashFall = 0.05;

} // namespace

void oForeground::room_start() {
    if (thunder > 0.5) alarm[0] = kFirstFlash;
    // Look 20 draws its row with the offset too, but only look 7 starts the drift.
    if (real_eq(foreId, kDriftLook)) {
        alarm[2] = 1;
        offsetLimit = kDriftLimit;
    }
    // The look's pictures are made while the room loads rather than in its first frame.
    for (const Part& p : kParts)
        if (real_eq(foreId, p.look) && p.sprite >= 0) sprite_art_make(p.sprite);
}

void oForeground::alarm0() {
    // The test comes before the addition, so from 0 the steps of 30 pass 240 and end at 270: nine
    // rises, then the tenth run hands over to alarm 1.
    if (col < kLightningTop) {
        col += kLightningStep;
        alarm[0] = 1;
    } else {
        alarm[1] = 1;
    }
}

void oForeground::alarm1() {
    if (col > 0) {
        col -= kLightningStep;
        alarm[1] = 1;
    } else {
        col = 0;
        // thunder is read again after each flash, so clearing it ends the lightning once the
        // current flash has faded and clapped.
        if (thunder > 0.5) alarm[0] = kNextFlash;
        audio_play_sound(kClap, 1, false);
    }
}

void oForeground::alarm2() {
    offset += kDrift;
    // From 0, the offset is 392 after 784 runs, which is still let through; the 785th makes it
    // 392.5 and wraps it.
    if (real_gt(offset, offsetLimit)) offset = 0;
    alarm[2] = 1;
}

void oForeground::alarm5() {
    // Ten additions of 0.1 to a double end just short of 1, so a plain == would miss and the flash
    // would go on rising. As the end is an equality, the rise counts on starting from a multiple
    // of 0.1 below 1.
    if (!real_eq(thunderAlpha, 1)) {
        thunderAlpha += kFlashRise;
        alarm[5] = 1;
    } else {
        alarm[4] = 1;
    }
}

void oForeground::alarm4() {
    if (!real_eq(thunderAlpha, 0)) {
        thunderAlpha -= kFlashFall;
        alarm[4] = 1;
    } else {
        // Clears the rounding left by twenty steps of 0.05, so that the next flash rises from an
        // exact 0.
        thunderAlpha = 0;
    }
}

void oForeground::draw() {
    const double look = kv::round(foreId);
    // A foreId that is not a whole number from 0 to 20 draws nothing.
    if (!real_eq(foreId, look) || look < 0 || look >= kForegroundLooks) return;
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const double cw = camera_get_view_width(view_camera0),
                 ch = camera_get_view_height(view_camera0);
    const double rh = room_height();
    for (const Part& p : kParts) {
        if (p.look != static_cast<int>(look)) continue;
        switch (p.item) {
        case Item::Row:
            // k is the row's height above the room's bottom while the view rests there. With k 144
            // and d -0.8, a view 64 higher adds -64 / -0.8 = 80, which puts the row at rh - 64,
            // the view's lower edge: it sinks faster than the level scrolls.
            draw_tiled_horizontal(p.sprite, p.frame, kRowSpeed * cx - (p.drift ? offset : 0),
                                  rh - p.k + (cy + ch - rh) / p.d, p.alpha);
            break;
        case Item::Columns:
            draw_tiled_vertical(p.sprite, 0, cx, cy / kColumnDivisor);
            draw_tiled_vertical(p.sprite, 1, cx + cw - kColumnWidth, cy / kColumnDivisor);
            break;
        case Item::Wash: {
            int colour = 0;
            double alpha = p.alpha;
            const int c = static_cast<int>(col);
            switch (p.wash) {
            case Wash::LightningBlue:
                // Between flashes col is 0 and the view still lies under (0, 0, 41) at half
                // opacity; a col of 30 gives (30, 30, 71).
                colour = make_colour_rgb(c, c, std::clamp(c + 41, 41, 255));
                break;
            case Wash::Lightning:
                colour = make_colour_rgb(std::clamp(c, 0, 255), std::clamp(c, 0, 255),
                                         std::clamp(c, 0, 255));
                break;
            case Wash::Fixed:
                colour = make_colour_rgb(p.red, p.green, p.blue);
                break;
            case Wash::Flash:
                colour = c_white;
                // Replaces the part's own alpha, which is 0 in the table.
                alpha = thunderAlpha;
                break;
            }
            draw_set_colour(colour);
            draw_set_alpha(static_cast<float>(alpha));
            draw_rectangle(static_cast<float>(cx), static_cast<float>(cy),
                           static_cast<float>(cx + cw), static_cast<float>(cy + ch), false);
            draw_set_alpha(1); // the colour stays the wash's
            break;
        }
        case Item::Pair:
            draw_sprite_ext(p.sprite, p.frame, kPairLeft, 0, 1, 1, 0, c_white, 1);
            draw_sprite_ext(p.sprite, p.frame, static_cast<float>(p.mirror_x), 0, -1, 1, 0, c_white,
                            1);
            break;
        case Item::LavaBand:
            // Without lava in the room the band is left out; otherwise it follows the lava's y on
            // each draw, with the view's width as its horizontal scale.
            if (const oLava* lava = first<oLava>())
                draw_sprite_ext(p.sprite, 0, static_cast<float>(cx), lava->y,
                                static_cast<float>(cw), 1, 0, c_white,
                                static_cast<float>(lavaAlpha));
            break;
        }
    }
}

static KindRegistration<oForeground> reg("oForeground", [](KindBuilder<oForeground>& k) {
    k.var("foreId", &oForeground::foreId);
    k.var("thunder", &oForeground::thunder);
    k.var("col", &oForeground::col);
    k.var("offset", &oForeground::offset);
    k.var("offsetLimit", &oForeground::offsetLimit);
    k.var("lavaAlpha", &oForeground::lavaAlpha);
    k.var("thunderAlpha", &oForeground::thunderAlpha);
});

} // namespace kv
