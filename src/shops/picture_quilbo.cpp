// Quilbo's locator shop: the cage and the item locator for tings, laid out about x 240.
#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"
#include "shops/shop_screens.h"
#include "story/transition.h"

namespace kv {

namespace {

// The same spacing as the other strips, 128 pixels from the centre to either arrow, but 80 further
// right, which is why the wide view starts at 0 instead of -80.
constexpr StripLayout kLayout{240, 112, 368, 176, 0};
constexpr int kSprLocators = spr_quilbo_locators;
constexpr double kRowName = 7, kRowType = 4, kRowPlain = 0, kRowGrey = 2;

struct Locator {
    const char* name;
    const char* type;
    double cost, icon;
};
// A row's position is its index in global.quilbo_item. The frames start at 1 because
// strip_picture() draws frame 0 over them as the border.
constexpr Locator kLocatorTable[kLocators] = {
    {"CAGE LOCATOR", "POINTS TO THE LOCATION OF CAGES.", 1500, 1},
    {"ITEM LOCATOR", "POINTS TO THE LOCATION OF MAGICIAN TOKENS\nAND GIFTS.", 1500, 2},
};

size_t index_of(double v) {
    return static_cast<size_t>(clamp(v, 0, kLocators - 1));
}
void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

} // namespace

void oPictureQuilbo::create() {
    strip_create(*this, kLayout);
    for (size_t n = 0; n < kLocators; ++n) {
        name[n] = kLocatorTable[n].name;
        type[n] = kLocatorTable[n].type;
        cost[n] = kLocatorTable[n].cost;
        icon[n] = kLocatorTable[n].icon;
    }
}

// The strip ignores input until this alarm fires, since strip_step() returns false while active is
// 0.
void oPictureQuilbo::alarm0() {
    active = 1;
}

void oPictureQuilbo::step() {
    if (!strip_step(*this, kLocators)) return;
    if (!real_eq(selectedVer, 0)) {
        sound(kSndMenuChoose);
        transition_in(kRoomWorldMap);
        return;
    }
    const size_t n = index_of(selected);
    // Either reason to refuse gives the same sound and changes nothing: the locator is already
    // owned, or the tings fall short. Exactly 1500 tings are enough and leave 0.
    if (!real_eq(global.quilbo_item[n], 0) || global.tings < cost[n]) {
        sound(kSndMenuRefuse);
        return;
    }
    global.tings -= cost[n];
    sound(kSndMenuChoose);
    global.quilbo_item[n] = 1;
}

// Unlike on the other two strips, the picture does not depend on the state, so the same two frames
// serve before and after a purchase.
void oPictureQuilbo::room_start() {
    for (size_t n = 0; n < kLocators; ++n)
        strip_make_picture(kSprLocators, static_cast<int>(icon[n]));
}

void oPictureQuilbo::draw() {
    draw_set_font(global.font_small);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    for (size_t n = 0; n < kLocators; ++n) {
        const double px = x + 50.0 * static_cast<double>(n);
        strip_picture(kSprLocators, static_cast<int>(icon[n]), static_cast<float>(px), y,
                      strip_scale(px, kLayout.centre));
    }
    strip_draw_arrows(*this, kLayout);

    const size_t n = index_of(selected);
    strip_text_begin();
    strip_text(kRowName, 240, 2, name[n]);
    strip_text(kRowType, 240, 104, type[n]);
    strip_text(kRowPlain, 240, 80, "COST: " + string(cost[n]));
    // The state is read again at each draw, so the row changes to OUT OF STOCK once step() has set
    // it to 1; another value leaves the row empty.
    if (real_eq(global.quilbo_item[n], 0))
        strip_text(kRowPlain, 240, 152, "PURCHASE");
    else if (real_eq(global.quilbo_item[n], 1))
        strip_text(kRowGrey, 240, 152, "OUT OF STOCK");
    strip_text(kRowPlain, 240, 176, "BACK TO MAP");
    shader_reset();
    strip_draw_cursor(kLayout);
}

namespace {
KindRegistration<oPictureQuilbo> reg("oPictureQuilbo", [](KindBuilder<oPictureQuilbo>& k) {
    strip_vars(k);
    k.var("name", &oPictureQuilbo::name);
    k.var("type", &oPictureQuilbo::type);
    k.var("cost", &oPictureQuilbo::cost);
    k.var("icon", &oPictureQuilbo::icon);
});
} // namespace

} // namespace kv
