/*
 * Draws the hero and its ride one animation part at a time, swapping the sheet or frame where a
 * power, a skin or the hero's state calls for it. The animation mechanism reaches draw_player and
 * draw_kavgnat through the two hooks set here, and the part number it passes decides which swaps
 * can apply. The rest of the state comes from the drawing instance's HeroLook and from the
 * globals, read afresh for each part. The sheet makers repeat the drawers' skin tests, so the two
 * sides must change together.
 */
#include "hero/draw_player.h"

#include <cmath>
#include <string>

#include "animation/animation.h"
#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// Sheets of the gold fist (part 85 + n is subimage n) and of the super helicopter (57 + n).
constexpr int kSheetGoldFist = spr_player_goldfist, kSheetGoldFistAlt = spr_player_goldfist2;
constexpr int kSheetSuperHeli = spr_player_superheli, kSheetSuperHeliAlt = spr_player_superheli2;
constexpr int kSkinOwnSheets = 19;  // the hero skin with gold and super sheets of its own
constexpr int kSkinRideGoldAlt = 3; // the ride's gold sheet spr_player_goldfist2 is this skin's
// Subtracting the first part gives the frame on the gold sheet: parts 85 to 130 become frames 0 to
// 45. The ride stops at 125, frame 40, and takes later parts from the sheet it was given.
constexpr int kFirstFistPart = 85, kLastGoldPart = 130, kLastRideGoldPart = 125;
constexpr int kFirstHeliPart = 57, kLastHeliPart = 59;
// Both bases mark the same spot in the part numbering, as 126 - 85 = 41.
constexpr double kChargedFistGold = 41, kChargedFistPlain = 126; // + fistframe
constexpr double kFullCharge = 20;
constexpr double kRideShift = 10;

// The hand parts the thrown fist stands in for.
bool hand_part(int sub) {
    // The gaps matter: 95, 111, 118, 121 and 122 are still drawn while a fist is out.
    return sub == 85 || (sub >= 89 && sub <= 94) || (sub >= 96 && sub <= 98) ||
           (sub >= 105 && sub <= 110) || (sub >= 112 && sub <= 117) || sub == 119 || sub == 120 ||
           sub == 123 || sub == 124;
}

int whole(double v) {
    return clamped_whole_number<int>(v);
}
int colour_of(double c) {
    // Keeps the low 24 bits, so -1 becomes 0xFFFFFF; long long leaves room for values beyond int.
    return static_cast<int>(static_cast<long long>(std::trunc(c)) & 0xFFFFFF);
}

const HeroLook& look_of(const Instance& self) {
    static const HeroLook plain;
    // An instance without a HeroLook is drawn with the default one, so the drawers need no null
    // check.
    const auto* look = dynamic_cast<const HeroLook*>(&self);
    return look ? *look : plain;
}

// A skin index read from the globals, kept inside a table of `count` entries.
int skin_index(double skin, int count, const char* what) {
    int s = whole(skin);
    if (s >= 0 && s < count) return s;
    // One flag serves both skin tables: after the first bad index from either, later ones fall
    // back to 0 silently.
    static bool reported = false;
    if (!reported)
        show_debug_message(std::string(what) + " " + real_text(skin) +
                           " is not a skin; using skin 0");
    reported = true;
    return 0;
}

// Both routines are the animation mechanism's part drawers.
const HookSetting<AnimPartDraw> set_hero_part_drawer(hero_part_drawer, draw_player);
const HookSetting<AnimPartDraw> set_ride_part_drawer(ride_part_drawer, draw_kavgnat);

} // namespace

int hero_part_sheet() {
    return global.skins[static_cast<size_t>(skin_index(global.skin, kSkinCount, "hero skin"))];
}

void make_hero_power_sheets() {
    make_gold_fist_sheets();
    make_super_heli_sheet();
}

void make_gold_fist_sheets() {
    const int skin = whole(global.skin);
    // The hero's sheet comes first, then the ride's, as they switch on different skins: skin 19
    // needs the alternative for the hero only, skin 3 for the ride only, and other skins ask for
    // the plain sheet twice.
    sprite_art_make(skin == kSkinOwnSheets ? kSheetGoldFistAlt : kSheetGoldFist);
    sprite_art_make(skin == kSkinRideGoldAlt ? kSheetGoldFistAlt : kSheetGoldFist);
}

void make_super_heli_sheet() {
    sprite_art_make(whole(global.skin) == kSkinOwnSheets ? kSheetSuperHeliAlt : kSheetSuperHeli);
}

int ride_part_sheet() {
    return global
        .skinsgnat[static_cast<size_t>(skin_index(global.skingnat, kGnatSkinCount, "ride skin"))];
}

AnimCall rider_sheets() {
    AnimCall call;
    call.sheet = hero_part_sheet();
    call.sheet2 = ride_part_sheet();
    return call;
}

AnimCall rider_call(const Instance& self) {
    AnimCall call = rider_sheets();
    // The instance's own image_xscale is not passed on, unlike its vertical scale, angle and
    // alpha.
    call.xscale = 1;
    call.yscale = self.image_yscale;
    call.angle = self.image_angle;
    call.colour = c_white;
    call.alpha = self.image_alpha;
    return call;
}

// The cases run in order and the first match ends the call, so a part gets at most one swap.
void draw_player(Instance& self, double sheet, double sub, double x, double y, double xscale,
                 double yscale, double angle, double colour, double alpha) {
    const HeroLook& h = look_of(self);
    int spr = whole(sheet), n = whole(sub), col = colour_of(colour);
    auto put = [&](int s, int frame, double px, double py, double scale) {
        draw_sprite_ext(s, frame, static_cast<float>(px), static_cast<float>(py),
                        static_cast<float>(xscale * scale), static_cast<float>(yscale * scale),
                        static_cast<float>(angle), col, static_cast<float>(alpha));
    };

    // 1. The dark double: only the platform offset, no special parts, no part scale.
    if (self.object_index == kinds::oDarkKavlin) {
        put(spr, n, x, y + h.platydiff, 1);
        return;
    }

    auto draw = [&](int s, int frame, double px, double py) {
        // cheatscale enlarges the part about its own position; it does not move that position.
        put(s, frame, px, py, h.cheatscale);
    };
    bool skin_own = whole(global.skin) == kSkinOwnSheets;
    bool gold = global.fistType == 1;
    double ledge_drop = h.tiny == 2 && flag(h.ledge) ? 8 : 0;

    // 2. The thrown fist stands in for the hand.
    if (hand_part(n) && instance_exists<oFist>()) return;

    // 3. The fully charged fist, at a fixed place beside the drawing instance.
    if (h.fistPower >= kFullCharge && (n == 85 || n == 92)) {
        // Placed from the instance, not from the part's x and y. tiny divides the offset, so it
        // must not be zero: facing 1, the fist sits 34 pixels left at tiny 1 and 17 at tiny 2.
        double fx = self.x - 34 * h.dirx / h.tiny;
        double fy = self.y - (42 + h.platydiff) / h.tiny;
        if (gold) {
            draw(skin_own ? kSheetGoldFistAlt : kSheetGoldFist,
                 whole(kChargedFistGold + h.fistframe), fx, fy);
        } else {
            double d = flag(h.ledge) ? 8 * h.dirx : 0, e = flag(h.ledge) ? 8 : 0;
            draw(spr, whole(kChargedFistPlain + h.fistframe), fx - d, fy + e);
        }
        return;
    }

    // 4. The gold fist.
    if (gold && n >= kFirstFistPart && n <= kLastGoldPart) {
        draw(skin_own ? kSheetGoldFistAlt : kSheetGoldFist, n - kFirstFistPart, x,
             y + h.platydiff + ledge_drop);
        return;
    }

    bool superheli = flag(global.superheli);
    // 5. The super helicopter's blades.
    if (superheli && n >= kFirstHeliPart && n <= kLastHeliPart) {
        draw(skin_own ? kSheetSuperHeliAlt : kSheetSuperHeli, n - kFirstHeliPart, x,
             y + h.platydiff);
        return;
    }
    // 6. Its hover pose.
    if (superheli && flag(h.heli) && n == 27) {
        draw(spr, 24, x, y + h.platydiff);
        return;
    }
    // 7. The curse marks the eyes.
    if (global.curse >= 0 && (n == 22 || n == 23)) {
        // Curse 0 counts as a curse; only a negative value leaves the eyes as they are.
        draw(spr, 34, x, y + h.platydiff - 1);
        return;
    }
    // 8. The part as it is.
    draw(spr, n, x, y + h.platydiff + ledge_drop);
}

void draw_kavgnat(Instance& self, double sheet, double sub, double x, double y, double xscale,
                  double yscale, double angle, double colour, double alpha) {
    const HeroLook& h = look_of(self);
    int spr = whole(sheet), n = whole(sub);
    if (n >= kFirstFistPart && n <= kLastRideGoldPart && global.fistType == 1) {
        // The hero's skin picks this sheet, not the ride's. Part 90, for example, becomes frame 5.
        spr = whole(global.skin) == kSkinRideGoldAlt ? kSheetGoldFistAlt : kSheetGoldFist;
        n -= kFirstFistPart;
    }
    // The shift is added after scaling, so it goes right even when xscale is negative.
    draw_sprite_ext(spr, n, static_cast<float>(x + kRideShift), static_cast<float>(y + h.platydiff),
                    static_cast<float>(xscale), static_cast<float>(yscale),
                    static_cast<float>(angle), colour_of(colour), static_cast<float>(alpha));
}

} // namespace kv
