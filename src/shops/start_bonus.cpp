/*
 * Turns a sold-out big power-up or fist pack into extra health or a loaded fist when the room
 * starts, and puts the ware back on sale in the same pass, so one purchase pays out once.
 */
#include "shops/start_bonus.h"

#include "core/globals.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr size_t kBigPowerUp = 1, kFistPack = 2, kBetterPowerUps = 4;
constexpr double kOnSale = 1, kBought = 2;
constexpr int kSprFlash = spr_fx_pop;
constexpr double kFlashY = 32, kPip = 8, kPipsLeft = 20;

bool bought(size_t ware) {
    return real_eq(global.shop_item[ware], kBought);
}

} // namespace

void oStartBonus::room_start() {
    if (bought(kBigPowerUp)) {
        global.shop_item[kBigPowerUp] = kOnSale;
        const int points = bought(kBetterPowerUps) ? 4 : 2;
        global.healthBonus += points;
        // One flash on each new pip of the heads-up display, left to right.
        const double last = kPipsLeft + kPip * global.healthMax + kPip * global.healthBonus;
        // With healthMax 3 and healthBonus now 2, last is 20 + 24 + 16 = 60, and d = 1, 0 gives x
        // 52, then 60.
        for (int d = points - 1; d >= 0; --d)
            effect_hud(last - kPip * d, kFlashY, kSprFlash, 1);
    }
    if (bought(kFistPack)) {
        global.shop_item[kFistPack] = kOnSale;
        global.fistType = 1;
        global.fistBonus = 3;
    }
}

namespace {
KindRegistration<oStartBonus> reg("oStartBonus");
} // namespace

} // namespace kv
