/*
 * Loads a table of background layers and draws those of the set that backId names. The loader
 * fills one shared list in file order, which is also the drawing order, so it has to run before a
 * room starts or nothing is drawn. At room start the object picks the animations its set needs;
 * these are alarms that set themselves or one another again and change the opacity, the drifts and
 * the lava swing. The draw then turns each layer's enum values into a position, an opacity and a
 * drawing call.
 */
#include "effects/background.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "core/globals.h"
#include "effects/tiling.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// How a layer is drawn: tiled along x, tiled along y, tiled over the view, one picture, one
// picture at the layer's alpha.
enum class Form { row, column, tiled, picture, faded };
// The order must match the enum, here and in the two lists below: the loader casts a word's index
// straight to the enum value.
constexpr std::array<const char*, 5> kForms = {"row", "column", "tiled", "picture", "faded"};
// Where it is drawn along x: the view's x over the divisor; 0; the view's x; the two drifts of
// set 22, leftward; the view's x plus a screen, less the 4:3 view's shift, over the divisor.
enum class XAt { camera_over, zero, camera, drift, drift2, tower };
constexpr std::array<const char*, 6> kXAts = {"camera_over", "zero",   "camera",
                                              "drift",       "drift2", "tower"};
// ... and along y: the band of the room's height at y_by, band_height tall; the view's y over
// y_by; the shake plus y_by; 0; the view's y.
enum class YAt { band, camera_over, shake, zero, camera };
constexpr std::array<const char*, 5> kYAts = {"band", "camera_over", "shake", "zero", "camera"};
// The loader takes index 1 as pulsing, so these two must keep their order.
constexpr std::array<const char*, 2> kAlphas = {"full", "pulsing"};

struct BackLayer {
    int set;
    Form form;
    int sprite, sub;
    XAt x;
    double x_divisor;
    YAt y;
    double y_by, band_height;
    // Used by the row, tiled and faded forms; the column and picture calls take no alpha.
    bool pulsing; // drawn at the pulsing alpha `opa` rather than 1
};

// Every set's layers, each set from its back layer to its front one (data/game/backgrounds.tsv).
std::vector<BackLayer>& layers() {
    static std::vector<BackLayer> all;
    return all;
}

// The index of `cell` among `words`, or -1.
template <size_t N>
int word_index(const std::string& cell, const std::array<const char*, N>& words) {
    for (size_t i = 0; i < N; ++i)
        if (cell == words[i]) return static_cast<int>(i);
    return -1;
}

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

bool load_background_layers(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(
        path,
        {whole_column("set", 0, kBackgroundSets - 1), "form", "sprite",
         whole_column("sub", 0, kSpriteFrameLimit - 1), "x", real_column("x_divisor", 0, 100), "y",
         real_column("y_by", -10000, 10000), real_column("band_height", 0, 10000), "alpha"},
        rows, error);
    const std::unordered_map<std::string, int> numbers = sprite_numbers();
    // The old layers go even when the read failed, so a failed load does not leave the former list
    // in place.
    layers().clear();
    for (const TableRow& r : rows) {
        const int form = word_index(r.cells[1], kForms), x = word_index(r.cells[4], kXAts),
                  y = word_index(r.cells[6], kYAts), alpha = word_index(r.cells[9], kAlphas);
        const auto sprite = numbers.find(r.cells[2]);
        std::string fault;
        // The tests run in order and a row reports its first fault only. The row is then skipped,
        // while good rows are still added, so a false result can come with a partly filled list.
        if (form < 0)
            fault = "form " + r.cells[1] + " is none of row, column, tiled, picture, faded";
        else if (sprite == numbers.end())
            fault = "no sprite is named " + r.cells[2];
        else if (x < 0)
            fault =
                "x " + r.cells[4] + " is none of camera_over, zero, camera, drift, drift2, tower";
        else if (y < 0)
            fault = "y " + r.cells[6] + " is none of band, camera_over, shake, zero, camera";
        else if (alpha < 0)
            fault = "alpha " + r.cells[9] + " is neither full nor pulsing";
        else if ((x == static_cast<int>(XAt::camera_over) || x == static_cast<int>(XAt::tower)) &&
                 r.real(5) <= 0)
            fault = "x " + r.cells[4] + " divides by x_divisor, which must be above 0";
        else if (y == static_cast<int>(YAt::camera_over) && r.real(7) <= 0)
            fault = "y camera_over divides by y_by, which must be above 0";
        if (!fault.empty()) {
            add_table_error(error, path, r.line, fault);
            ok = false;
            continue;
        }
        layers().push_back({r.whole(0), static_cast<Form>(form), sprite->second, r.whole(3),
                            static_cast<XAt>(x), r.real(5), static_cast<YAt>(y), r.real(7),
                            r.real(8), alpha == 1});
    }
    return ok;
}

void oBackground::create() {
    // A default that room_start replaces for some sets; set 6 pulses at this rate.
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
    // Set 22 also took the slowest pulse above, so it drifts and pulses at once.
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
    for (const BackLayer& l : layers())
        if (real_eq(backId, l.set)) sprite_art_make(l.sprite);
}

void oBackground::alarm0() {
    if (shake != 0) {
        // Flips the side and takes one off the size every 2 steps: 5, -4, 3, -2, 1, 0. A whole
        // starting value reaches 0 exactly, and the alarm is then left unset.
        shake = -(shake - sign(shake));
        alarm[0] = 2;
    }
}

void oBackground::alarm1() {
    // Fades down and hands over to alarm 2, which fades up and hands back, so the pulse runs on
    // between about 0.5 and 1. At 0.1 a step one way takes 5 changes, at 0.01 it takes 50; the
    // step of the handover changes nothing.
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
    // The wrap comes once the limit is passed, not on reaching it: at 0.5 a step and a limit of
    // 320 the offset returns to 0 on the 641st step.
    if (real_gt(offset, offsetLimit)) offset = 0;
    alarm[3] = 1;
}

void oBackground::alarm4() {
    offset2 += kDrift2;
    // At half the speed of the first drift, a limit of 320 is passed on the 1281st step.
    if (real_gt(offset2, offsetLimit)) offset2 = 0;
    alarm[4] = 1;
}

void oBackground::alarm5() {
    // The speed changes only outside the band from -32 to 32, pulled back by 0.05 a step, and is
    // constant inside it. At 33 with a speed of 1, the speed becomes 0.95 and the position 33.95.
    if (real_gt(lavapos, kLavaSwingReach)) lavat -= kLavaSwingPull;
    if (real_lt(lavapos, -kLavaSwingReach)) lavat += kLavaSwingPull;
    lavapos += lavat;
    alarm[5] = 1;
}

void oBackground::draw() {
    const double set = kv::round(backId);
    // Fractional ids and ids outside the table's range draw nothing, so 5.5 does not fall back to
    // a neighbouring set.
    if (!real_eq(backId, set) || set < 0 || set >= kBackgroundSets) return;
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    for (const BackLayer& l : layers()) {
        if (l.set != static_cast<int>(set)) continue;
        double x = 0, y = 0;
        switch (l.x) {
        case XAt::camera_over:
            // Positions are in the room, so the divisor sets the parallax: with the view at 100
            // and a divisor of 2 the layer is drawn at 50, which is -50 on screen, and it scrolls
            // at half the view's speed.
            x = cx / l.x_divisor;
            break;
        case XAt::zero:
            x = 0;
            break;
        case XAt::camera:
            x = cx;
            break;
        case XAt::drift:
            x = -offset;
            break;
        case XAt::drift2:
            x = -offset2;
            break;
        case XAt::tower:
            // With the view at 100 and a divisor of 2 this gives 338, or 298 in a 4:3 view.
            x = (cx + kTowerStep - (real_eq(global.aspectratio, 0) ? kNarrowViewShift : 0)) /
                l.x_divisor;
            break;
        }
        switch (l.y) {
        case YAt::band:
            y = get_backdes(l.y_by, l.band_height);
            break;
        case YAt::camera_over:
            y = cy / l.y_by;
            break;
        case YAt::shake:
            // The shake alternates in sign, so the layer jumps above and below its resting height
            // y_by.
            y = shake + l.y_by;
            break;
        case YAt::zero:
            y = 0;
            break;
        case YAt::camera:
            y = cy;
            break;
        }
        const double alpha = l.pulsing ? opa : 1;
        switch (l.form) {
        case Form::row:
            draw_tiled_horizontal(l.sprite, l.sub, x, y, alpha);
            break;
        case Form::column:
            draw_tiled_vertical(l.sprite, l.sub, x, y);
            break;
        case Form::tiled:
            draw_tiled(l.sprite, l.sub, x, y, alpha);
            break;
        case Form::picture:
            draw_sprite(l.sprite, l.sub, static_cast<float>(x), static_cast<float>(y));
            break;
        case Form::faded:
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
