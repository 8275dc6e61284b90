#include "effects/background.h"

#include "core/globals.h"
#include "effects/tiling.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// How a layer is drawn: a row (H), a column (V), copies over the view (T), one picture (P), one
// picture with an alpha (E).
enum class Form { H, V, T, P, E };
// Where it is drawn along x: cx / f; 0; cx; -offset; -offset2; (cx + 576 - k) / f with k 80 in 4:3.
enum class XAt { CamDiv, Zero, Cam, Drift, Drift2, Tower };
// ... and along y: get_backdes(a, b); cy / a; shake + a; 0; cy.
enum class YAt { Band, CamDiv, Shake, Zero, Cam };

struct BackLayer {
    int set;
    Form form;
    int sprite, sub;
    XAt x;
    double fx;
    YAt y;
    double ya, yb;
    bool pulsing; // alpha opa instead of 1
};

constexpr double kBand = 288;
constexpr double kTallBand = 360;

struct X {
    XAt at;
    double f;
};
struct Y {
    YAt at;
    double a, b;
};
constexpr X cxd(double f) {
    return {XAt::CamDiv, f};
}
constexpr X x0{XAt::Zero, 0}, xcam{XAt::Cam, 0}, drift{XAt::Drift, 0}, drift2{XAt::Drift2, 0};
constexpr X tower{XAt::Tower, 1.05};
constexpr Y band(double offset = 0, double height = kBand) {
    return {YAt::Band, offset, height};
}
constexpr Y cyd(double f) {
    return {YAt::CamDiv, f, 0};
}
constexpr Y shaken(double add = 0) {
    return {YAt::Shake, add, 0};
}
constexpr Y y0{YAt::Zero, 0, 0}, ycam{YAt::Cam, 0, 0};
constexpr bool opa = true, one = false;

constexpr BackLayer L(int set, Form f, int spr, int sub, X x, Y y, bool pulsing = one) {
    return {set, f, spr, sub, x.at, x.f, y.at, y.a, y.b, pulsing};
}

using enum Form;

// The 43 sets, each from its back layer to its front one.
constexpr BackLayer kLayers[] = {
    L(0, H, spr_back_wide, 0, cxd(1.1), band()),
    L(0, H, spr_back_wide, 1, cxd(1.2), band()),
    L(0, H, spr_back_wide, 2, cxd(1.3), band(16)),
    L(0, H, spr_back_wide, 3, cxd(1.4), band(32)),
    L(1, H, spr_back_jungle, 0, cxd(1.2), band()),
    L(2, V, spr_back_jungle_climb, 0, cxd(1.4), cyd(1.2)),
    L(2, V, spr_back_jungle_climb, 1, cxd(1.4), cyd(1.4)),
    L(2, V, spr_back_jungle_climb, 2, cxd(1.4), cyd(1.6)),
    L(3, P, spr_back_jungle_arena, 1, x0, shaken()),
    L(4, H, spr_back_tunevale, 0, cxd(1.1), band()),
    L(4, H, spr_back_tunevale, 1, cxd(1.2), band()),
    L(4, H, spr_back_tunevale, 2, cxd(1.3), band()),
    L(5, H, spr_back_tunevale_hills, 0, cxd(1.3), band()),
    L(5, H, spr_back_tunevale_hills, 1, cxd(1.2), band(), opa),
    L(6, H, spr_back_tunevale3, 0, cxd(1.3), band()),
    L(6, E, spr_back_tunevale3, 1, xcam, ycam),
    L(6, E, spr_back_tunevale3, 2, xcam, ycam, opa),
    L(7, T, spr_back_tunevale2, 0, cxd(1.2), cyd(1.2)),
    L(8, P, spr_back_tunevale_arena, 0, x0, shaken()),
    L(9, H, spr_back_mountain1, 0, cxd(1.2), band()),
    L(9, H, spr_back_mountain1, 1, cxd(1.3), band()),
    L(9, H, spr_back_mountain1, 2, cxd(1.2), band(), opa),
    L(10, H, spr_back_mountain2, 0, cxd(1.2), band()),
    L(11, T, spr_back_mountain_climb, 0, cxd(1.4), cyd(1.2)),
    L(11, T, spr_back_mountain_climb, 1, cxd(1.4), cyd(1.4)),
    L(11, T, spr_back_mountain_climb, 2, cxd(1.4), cyd(1.6)),
    L(12, H, spr_back_mountain4, 0, cxd(1.2), band()),
    L(12, H, spr_back_mountain4, 1, cxd(1.3), band()),
    L(13, P, spr_back_mountain_arena, 0, x0, shaken(-8)),
    L(14, H, spr_back_mountain4, 2, cxd(1.2), band()),
    L(14, H, spr_back_mountain4, 3, cxd(1.3), band()),
    L(15, T, spr_back_canvasburg1, 0, cxd(1.2), cyd(1.2)),
    L(16, T, spr_back_canvasburg1, 1, cxd(1.2), cyd(1.2)),
    L(17, H, spr_back_canvasburg2_1, 0, cxd(1.2), band(0, kTallBand)),
    L(18, H, spr_back_canvasburg2_3, 0, cxd(1.1), band()),
    L(18, H, spr_back_canvasburg2_3, 1, cxd(1.2), band()),
    L(18, H, spr_back_canvasburg2_3, 2, cxd(1.3), band()),
    L(18, H, spr_back_canvasburg2_3, 3, cxd(1.4), band()),
    L(18, H, spr_back_canvasburg2_3, 4, cxd(1.2), band(), opa),
    L(19, H, spr_back_canvasburg3_1, 2, cxd(1.2), band()),
    L(19, H, spr_back_canvasburg3_1, 3, cxd(1.3), band()),
    L(20, H, spr_back_canvasburg3_1, 0, cxd(1.2), band()),
    L(20, H, spr_back_canvasburg3_1, 1, cxd(1.3), band()),
    L(21, H, spr_back_canvasburg3_2, 0, cxd(1.3), band()),
    L(22, H, spr_back_narrow, 0, x0, shaken(-8)),
    L(22, H, spr_back_narrow, 3, x0, shaken(-8), opa),
    L(22, H, spr_back_narrow, 1, drift2, shaken(-24)),
    L(22, H, spr_back_narrow, 2, drift, shaken(-24)),
    L(23, T, spr_back_changer_picture, 0, cxd(1.2), cyd(1.2)),
    L(24, H, spr_back_caves, 0, cxd(1.3), band()),
    L(24, H, spr_back_caves, 1, cxd(1.4), band()),
    L(24, H, spr_back_caves, 2, cxd(1.9), band()),
    L(25, T, spr_back_changer_picture, 1, cxd(1.2), cyd(1.2)),
    L(26, H, spr_back_caves2_1, 0, cxd(1.3), y0),
    L(27, T, spr_back_changer_picture, 2, cxd(1.2), cyd(1.2)),
    L(28, P, spr_back_caves_arena, 0, x0, shaken()),
    L(29, H, spr_back_toys3_2, 0, cxd(1.2), band()),
    L(30, T, spr_back_toys_wall, 0, cxd(1.4), cyd(1.4)),
    L(30, T, spr_back_toys_veil, 0, cxd(1.4), cyd(1.4)),
    L(31, H, spr_back_toys, 0, cxd(1.1), band()),
    L(31, H, spr_back_toys, 1, cxd(1.2), band()),
    L(31, H, spr_back_toys, 2, cxd(1.3), band()),
    L(32, P, spr_back_toys_arena, 0, x0, shaken()),
    L(33, H, spr_back_cake, 0, cxd(1.2), band()),
    L(33, H, spr_back_cake, 1, cxd(1.3), band()),
    L(34, H, spr_back_cake2, 0, cxd(1.2), band()),
    L(34, H, spr_back_cake2, 2, cxd(1.3), band()),
    L(34, H, spr_back_cake2, 4, cxd(1.8), band()),
    L(35, H, spr_back_cake2, 1, cxd(1.2), band()),
    L(35, H, spr_back_cake2, 3, cxd(1.3), band()),
    L(35, H, spr_back_cake2, 4, cxd(1.8), band()),
    L(36, H, spr_back_cake, 0, cxd(1.2), band()),
    L(36, P, spr_back_cake, 2, tower, band()),
    L(36, H, spr_back_cake, 1, cxd(1.3), band()),
    L(37, H, spr_back_cake4_4_sky, 0, cxd(1.2), band()),
    L(37, H, spr_back_cake4_4_near, 1, cxd(1.4), band()),
    L(38, P, spr_back_chimera_arena, 1, x0, shaken()),
    L(39, H, spr_back_final, 0, cxd(1.3), band()),
    L(40, H, spr_back_final, 2, cxd(1.2), band()),
    L(40, H, spr_back_mountain4, 3, cxd(1.3), band()),
    L(41, H, spr_back_boss_rush_sky, 0, cxd(1.3), band()),
    L(41, H, spr_back_boss_rush, 1, cxd(1.2), band(), opa),
    L(42, H, spr_back_dark_magician, 0, cxd(1.1), band()),
    L(42, H, spr_back_dark_magician, 1, cxd(1.2), band()),
    L(42, H, spr_back_dark_magician, 2, cxd(1.3), band()),
};

constexpr double kFirstPulse = 0.1;
constexpr double kSlowPulse = 0.05;
constexpr double kSlowestPulse = 0.01;
constexpr double kLowOpa = 0.5;
constexpr double kTowerStep = 576;
constexpr double kNarrowViewShift = 80; // 4:3 views are 160 pixels narrower, centred
constexpr int kDriftSet = 22;
constexpr double kDriftLimit = 320;
constexpr double kDrift = 0.5, kDrift2 = 0.25;
constexpr int kUnreadDriftSet = 37;
constexpr double kUnreadDriftLimit = 256;
constexpr int kLavaSwingSet = 38;
constexpr double kLavaSwingReach = 32, kLavaSwingPull = 0.05;

bool is_set(double id, std::initializer_list<int> sets) {
    for (int s : sets)
        if (real_eq(id, s)) return true;
    return false;
}

} // namespace

void oBackground::create() {
    opachange = kFirstPulse;
}

void oBackground::room_start() {
    if (is_set(backId, {5, 41})) {
        opachange = kSlowPulse;
        alarm[1] = 1;
    } else if (is_set(backId, {6})) {
        alarm[1] = 1;
    } else if (is_set(backId, {9, 18, 22})) {
        opachange = kSlowestPulse;
        alarm[1] = 1;
    }
    if (is_set(backId, {kDriftSet})) {
        alarm[3] = 1;
        alarm[4] = 1;
        offsetLimit = kDriftLimit;
    }
    // Two counters no layer reads, kept as the game runs them.
    if (is_set(backId, {kUnreadDriftSet})) {
        alarm[4] = 1;
        offsetLimit = kUnreadDriftLimit;
    }
    if (is_set(backId, {kLavaSwingSet})) alarm[5] = 1;
    // The set's pictures are made while the room loads rather than in its first frame.
    for (const BackLayer& l : kLayers)
        if (real_eq(backId, l.set)) sprite_art_make(l.sprite);
}

void oBackground::alarm0() {
    if (shake != 0) {
        shake = -(shake - sign(shake));
        alarm[0] = 2;
    }
}

void oBackground::alarm1() {
    if (real_gt(opa, kLowOpa)) {
        opa -= opachange;
        alarm[1] = 1;
    } else {
        alarm[2] = 1;
    }
}

void oBackground::alarm2() {
    if (real_lt(opa, 1)) {
        opa += opachange;
        alarm[2] = 1;
    } else {
        alarm[1] = 1;
    }
}

void oBackground::alarm3() {
    offset += kDrift;
    if (real_gt(offset, offsetLimit)) offset = 0;
    alarm[3] = 1;
}

void oBackground::alarm4() {
    offset2 += kDrift2;
    if (real_gt(offset2, offsetLimit)) offset2 = 0;
    alarm[4] = 1;
}

void oBackground::alarm5() {
    if (real_gt(lavapos, kLavaSwingReach)) lavat -= kLavaSwingPull;
    if (real_lt(lavapos, -kLavaSwingReach)) lavat += kLavaSwingPull;
    lavapos += lavat;
    alarm[5] = 1;
}

void oBackground::draw() {
    const double set = kv::round(backId);
    if (!real_eq(backId, set) || set < 0 || set >= kBackgroundSets) return;
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    for (const BackLayer& l : kLayers) {
        if (l.set != static_cast<int>(set)) continue;
        double x = 0, y = 0;
        switch (l.x) {
        case XAt::CamDiv:
            x = cx / l.fx;
            break;
        case XAt::Zero:
            x = 0;
            break;
        case XAt::Cam:
            x = cx;
            break;
        case XAt::Drift:
            x = -offset;
            break;
        case XAt::Drift2:
            x = -offset2;
            break;
        case XAt::Tower:
            x = (cx + kTowerStep - (real_eq(global.aspectratio, 0) ? kNarrowViewShift : 0)) / l.fx;
            break;
        }
        switch (l.y) {
        case YAt::Band:
            y = get_backdes(l.ya, l.yb);
            break;
        case YAt::CamDiv:
            y = cy / l.ya;
            break;
        case YAt::Shake:
            y = shake + l.ya;
            break;
        case YAt::Zero:
            y = 0;
            break;
        case YAt::Cam:
            y = cy;
            break;
        }
        const double alpha = l.pulsing ? opa : 1;
        switch (l.form) {
        case Form::H:
            draw_tiled_horizontal(l.sprite, l.sub, x, y, alpha);
            break;
        case Form::V:
            draw_tiled_vertical(l.sprite, l.sub, x, y);
            break;
        case Form::T:
            draw_tiled(l.sprite, l.sub, x, y, alpha);
            break;
        case Form::P:
            draw_sprite(l.sprite, l.sub, static_cast<float>(x), static_cast<float>(y));
            break;
        case Form::E:
            draw_sprite_ext(l.sprite, l.sub, static_cast<float>(x), static_cast<float>(y), 1, 1, 0,
                            c_white, static_cast<float>(alpha));
            break;
        }
    }
}

static KindRegistration<oBackground> reg("oBackground", [](KindBuilder<oBackground>& k) {
    k.var("backId", &oBackground::backId);
    k.var("shake", &oBackground::shake);
    k.var("opa", &oBackground::opa);
    k.var("opachange", &oBackground::opachange);
    k.var("offset", &oBackground::offset);
    k.var("offset2", &oBackground::offset2);
    k.var("offsetLimit", &oBackground::offsetLimit);
    k.var("lavapos", &oBackground::lavapos);
    k.var("lavat", &oBackground::lavat);
});

} // namespace kv
