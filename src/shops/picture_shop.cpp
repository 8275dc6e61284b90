// The item and skin shop: 34 wares for tings on a gliding strip about x 160.
#include <span>

#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"
#include "shops/shop_screens.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr StripLayout kLayout{160, 32, 288, 96, -80};
constexpr int kSprWares = spr_shop_wares, kLockedPicture = 1;
constexpr double kRowName = 7, kRowType = 4, kRowPlain = 0, kRowGrey = 2;
// States kept in global.shop_item: anything above 0 shows the icon, and only 1 can be bought.
constexpr double kLocked = 0, kOnSale = 1, kSoldOut = 2;

constexpr const char* kHeroSkin = "A SKIN FOR KAVLIN.";
constexpr const char* kCheckpointSkin = "A SKIN FOR CHECKPOINTS.";

struct Ware {
    const char* name;
    const char* type;
    double cost;
};

// The order matters beyond this table: the row is the index into global.shop_item, the skin ranges
// below count from it, and oStartBonus reads wares 1, 2 and 4 by number.
constexpr Ware kWares[kShopWares] = {
    {"EXTRA LIFE", "GIVES YOU AN EXTRA LIFE.", 100},
    {"BIG POWER-UP", "START THE NEXT LEVEL WITH\nA BIG POWER-UP.", 50},
    {"FIST PACK", "START THE NEXT LEVEL WITH\nA FULLY LOADED GOLDEN FIST.", 100},
    {"TING MAGNET", "TINGS MOVE TOWARDS YOU WHEN YOU\nGET CLOSE TO THEM.", 1500},
    {"BETTER POWER-UPS", "GET EXTRA HP FROM BIG POWER-UPS.", 1500},
    {"BLUE KAVLIN", kHeroSkin, 200},
    {"VORTEX SUIT", kHeroSkin, 300},
    {"HEAVYMETAL SUIT", kHeroSkin, 300},
    {"LOCKJAW SUIT", kHeroSkin, 300},
    {"SHOCKROCKET SUIT", kHeroSkin, 300},
    {"SUPERHELI SUIT", kHeroSkin, 300},
    {"TRAILWARDEN KAVLIN", kHeroSkin, 300},
    {"ROCKSTAR KAVLIN", kHeroSkin, 300},
    {"AURORA KAVLIN", kHeroSkin, 300},
    {"SPACE KAVLIN", kHeroSkin, 300},
    {"SPIDER KAVLIN", kHeroSkin, 300},
    {"CHESS KAVLIN", kHeroSkin, 300},
    {"CLOWN KAVLIN", kHeroSkin, 300},
    {"DARK KAVLIN", kHeroSkin, 500},
    {"FKAVKENSTEIN'S MONSTER", kHeroSkin, 500},
    {"JACK-O-KAV", kHeroSkin, 500},
    {"GBC DARK KAVLIN", kHeroSkin, 500},
    {"DESIGNER", kCheckpointSkin, 100},
    {"JUNIOR", kCheckpointSkin, 100},
    {"SNACK", kCheckpointSkin, 100},
    {"TRAILWARDEN", kCheckpointSkin, 100},
    {"GREENBOI", kCheckpointSkin, 100},
    {"STONEMAN", kCheckpointSkin, 100},
    {"SPACEMAN", kCheckpointSkin, 100},
    {"SPIDER", kCheckpointSkin, 100},
    {"JACK", kCheckpointSkin, 100},
    {"CLOWN", kCheckpointSkin, 100},
    {"VEXHOLLOW", kCheckpointSkin, 100},
    {"SNES", kCheckpointSkin, 100},
};

// The wares that unlock a skin: hero skins 1 to 16 from wares 5 to 20, hero skin 21 from ware
// 21, checkpoint skins 1 to 12 from wares 22 to 33.
constexpr int kFirstHeroSkinWare = 5, kOddSkinWare = 21, kOddSkin = 21, kFirstCheckpointWare = 22;

// Keeps the index within 0 to 33, so a cursor value set by name from outside cannot reach past the
// arrays.
size_t index_of(double v) {
    return static_cast<size_t>(clamp(v, 0, kShopWares - 1));
}

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

} // namespace

void oPictureShop::create() {
    strip_create(*this, kLayout);
    for (size_t n = 0; n < kShopWares; ++n) {
        name[n] = kWares[n].name;
        type[n] = kWares[n].type;
        cost[n] = kWares[n].cost;
        // Ware 0 gets frame 2 and ware 33 frame 35, after the border (0) and the locked picture
        // (1).
        icon[n] = static_cast<double>(n) + 2;
    }
    // Lives are not counted in "CASUAL": the extra life is never on sale there. The write goes
    // into the saved global at every visit.
    if (real_eq(global.gamemode, 0)) global.shop_item[0] = kSoldOut;
}

void oPictureShop::room_start() {
    for (size_t n = 0; n < kShopWares; ++n)
        strip_make_picture(kSprWares, ware_picture(n));
}

// A sold-out ware keeps its icon, so in casual mode the extra life still shows its picture
// although buy() refuses it.
int oPictureShop::ware_picture(size_t n) const {
    return global.shop_item[n] > 0 ? static_cast<int>(icon[n]) : kLockedPicture;
}

void oPictureShop::alarm0() {
    active = 1;
}

void oPictureShop::step() {
    if (!strip_step(*this, kShopWares)) return;
    if (!real_eq(selectedVer, 0)) {
        sound(kSndMenuChoose);
        transition_in(kRoomWorldMap);
        return;
    }
    buy();
}

void oPictureShop::buy() {
    const size_t n = index_of(selected);
    // Testing for kOnSale exactly refuses locked and sold-out wares alike. The test comes before
    // the writes, so a refused purchase costs nothing; with 200 tings and a cost of 200 it goes
    // through and leaves 0.
    if (!real_eq(global.shop_item[n], kOnSale) || global.tings < cost[n]) {
        sound(kSndMenuRefuse);
        return;
    }
    global.tings -= cost[n];
    sound(kSndMenuChoose);
    const int ware = static_cast<int>(n);
    // The extra life returns before the state is changed, so it stays on sale and can be bought
    // again while the tings last.
    if (ware == 0) {
        global.lives += 1;
        return;
    }
    // The ware is closed once paid for; wares 1 and 2 go back on sale when oStartBonus hands them
    // out.
    global.shop_item[n] = kSoldOut;
    // Skin slots count from 1: ware 5 gives 5 - 5 + 1 = 1, ware 20 gives 16, and ware 22 gives
    // checkpoint slot 1. Ware 21 needs its own case, as the formula would give 17, not 21. Wares 1
    // to 4 match no branch: their sold-out state is the whole effect here.
    if (ware >= kFirstHeroSkinWare && ware < kOddSkinWare)
        global.unlock_skin[n - kFirstHeroSkinWare + 1] = 1;
    else if (ware == kOddSkinWare)
        global.unlock_skin[kOddSkin] = 1;
    else if (ware >= kFirstCheckpointWare)
        global.unlock_checkpoint[n - kFirstCheckpointWare + 1] = 1;
}

void oPictureShop::draw() {
    draw_set_font(global.font_small);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    for (size_t n = 0; n < kShopWares; ++n) {
        // x is the place of picture 0 and the others follow 50 pixels apart, the same step
        // strip_step() glides by. The two must agree, or the selected picture would not come to
        // rest at the start position.
        const double px = x + 50.0 * static_cast<double>(n);
        strip_picture(kSprWares, ware_picture(n), static_cast<float>(px), y,
                      strip_scale(px, kLayout.centre));
    }
    strip_draw_arrows(*this, kLayout);

    strip_text_begin();
    const size_t n = index_of(selected);
    const double state = global.shop_item[n];
    // A locked ware keeps its name, type and cost hidden and shows just LOCKED above the way back.
    if (!real_eq(state, kLocked)) {
        strip_text(kRowName, 160, 2, name[n]);
        strip_text(kRowType, 160, 104, type[n]);
        strip_text(kRowPlain, 160, 80, "COST: " + string(cost[n]));
    }
    if (real_eq(state, kLocked))
        strip_text(kRowGrey, 160, 152, "LOCKED");
    else if (real_eq(state, kOnSale))
        strip_text(kRowPlain, 160, 152, "PURCHASE");
    else if (real_eq(state, kSoldOut))
        strip_text(kRowGrey, 160, 152, "OUT OF STOCK");
    strip_text(kRowPlain, 160, 176, "BACK TO MAP");
    shader_reset();
    // Drawn after the shader is reset, so the cursor keeps its own colours.
    strip_draw_cursor(kLayout);
}

namespace {
KindRegistration<oPictureShop> reg("oPictureShop", [](KindBuilder<oPictureShop>& k) {
    strip_vars(k);
    k.var("name", &oPictureShop::name);
    k.var("type", &oPictureShop::type);
    k.var("cost", &oPictureShop::cost);
    k.var("icon", &oPictureShop::icon);
});
} // namespace

} // namespace kv
