// The fairy's garden: freed cages raise the hero's base health at 10, 50, 120 and all 168
// cages, one upgrade a visit. The controller counts the cages, writes the fairy's lines into
// the room's dialogue box (which the room file places before it) and, after the dialogue, lets
// the fairy cast her spell or sends the hero back to the map.
#include <array>
#include <span>

#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/kinds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kGoHomeDelay = 250;

constexpr const char* kGoodLuck = "COME BACK ONCE YOU'VE DONE THAT. GOOD LUCK ON YOUR JOURNEY!";

// One row of the table per upgrade given so far: the cages needed, the three rows below the
// threshold and the row once it is reached.
struct Upgrade {
    double cages;
    std::array<const char*, 3> below;
    const char* reached;
};
constexpr Upgrade kUpgrades[] = {
    {10,
     {"YOUR QUEST HAS ONLY JUST BEGUN, KAVLIN. I'M HERE TO HELP YOU.",
      "IF YOU CAN BREAK OPEN 10 CAGES IN TOTAL I CAN INCREASE YOUR BASE HEALTH BY ONE.", kGoodLuck},
     "IT LOOKS LIKE YOU HAVE BROKEN OPEN 10 CAGES IN TOTAL! I CAN NOW INCREASE YOUR BASE HEALTH BY "
     "ONE."},
    {50,
     {"YOU'RE DOING GREAT! KEEP IT UP, KAVLIN.",
      "IF YOU CAN BREAK OPEN 50 CAGES IN TOTAL I CAN INCREASE YOUR BASE HEALTH BY ONE.", kGoodLuck},
     "GREAT! IT LOOKS LIKE YOU HAVE BROKEN OPEN 50 CAGES IN TOTAL! I CAN NOW INCREASE YOUR BASE "
     "HEALTH BY ONE."},
    {120,
     {"YOU'RE DOING AMAZING! KEEP IT UP, KAVLIN.",
      "IF YOU CAN BREAK OPEN 120 CAGES IN TOTAL I CAN INCREASE YOUR BASE HEALTH BY ONE.",
      kGoodLuck},
     "AMAZING! IT LOOKS LIKE YOU HAVE BROKEN OPEN 120 CAGES IN TOTAL! I CAN NOW INCREASE YOUR BASE "
     "HEALTH BY ONE."},
    {168,
     {"YOU'VE DONE AN AMAZING JOB FREEING ALL THE GLIMMETS SO FAR, KAVLIN.",
      "IF YOU CAN BREAK OPEN ALL THE CAGES I CAN INCREASE YOUR BASE HEALTH ONE MORE TIME.",
      kGoodLuck},
     "SUPERB! IT LOOKS LIKE YOU HAVE BROKEN OPEN ALL THE CAGES! I CAN NOW INCREASE YOUR BASE "
     "HEALTH "
     "BY ONE FOR THE LAST TIME."},
};
static_assert(std::size(kUpgrades) == kFennoraUpgrades);
constexpr std::array<const char*, 3> kAllGiven = {
    "YOU'VE DONE IT, KAVLIN.",
    "YOU MANAGED TO FREE ALL THE GLIMMETS AND RESTORED BALANCE TO THE WORLD.",
    "I THINK YOU DESERVE A LONG BREAK!"};

void write_rows(std::span<const char* const> lines) {
    for (oCS_Text* box : with<oCS_Text>()) {
        for (size_t r = 0; r < lines.size(); ++r) {
            box->text.set(r, 0, "FENNORA");
            box->text.set(r, 1, lines[r]);
        }
    }
}

} // namespace

void oFennorashop::create() {
    for (i = 0; i < kRegularLevels; ++i)
        for (j = 0; j < kCagesPerLevel; ++j)
            cagesum += global.cage[static_cast<size_t>(i)][static_cast<size_t>(j)];
    // A value outside 0 to 4 writes nothing: the box keeps its placeholder row.
    const double given = global.fennoraupgrade;
    for (size_t n = 0; n < std::size(kUpgrades); ++n) {
        if (!real_eq(given, static_cast<double>(n))) continue;
        if (cagesum < kUpgrades[n].cages) {
            write_rows(kUpgrades[n].below);
        } else {
            const char* reached[] = {kUpgrades[n].reached};
            write_rows(reached);
            increase = 1;
        }
    }
    if (real_eq(given, kFennoraUpgrades)) write_rows(kAllGiven);
}

void oFennorashop::alarm0() {
    if (increase > 0.5) {
        for (Instance* f : with(kinds::oCS_Fennora))
            sprite_set_framed(*f, spr_fennora_magic1, 0);
    } else {
        transition_in(kRoomWorldMap);
    }
}

void oFennorashop::alarm1() {
    global.fennoraupgrade += 1;
    global.healthMax += 1; // the current health is left as it is
    if (real_eq(global.fennoraupgrade, kFennoraUpgrades))
        unlock_achievement(achis::FennorasBlessing);
    for (oPlayer* p : with<oPlayer>()) {
        instance_create_layer<oPlayerWin>(p->x, p->y, "Instances");
        p->instance_destroy();
    }
    alarm[2] = kGoHomeDelay;
}

void oFennorashop::alarm2() {
    transition_in(kRoomWorldMap);
}

namespace {
KindRegistration<oFennorashop> reg("oFennorashop", [](KindBuilder<oFennorashop>& k) {
    k.var("cagesum", &oFennorashop::cagesum);
    k.var("i", &oFennorashop::i);
    k.var("j", &oFennorashop::j);
    k.var("increase", &oFennorashop::increase);
});
} // namespace

} // namespace kv
