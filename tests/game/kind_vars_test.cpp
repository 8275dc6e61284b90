// Every kind that keeps a state of its own registers its variables, so that a room can set them
// and a dump shows them. The kinds that register none (none of their own, none from a parent
// kind) are listed here, grouped by the reason they have none.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/kind.h"
#include "game_fixture.h"

namespace kv {
namespace {

// One reason and the kinds that share it. The test keeps the reason's pointer and prints it when a
// kind no longer fits its group.
struct NoVariables {
    const char* why;
    std::vector<std::string> kinds;
};

// The names must be spelt as the kinds are registered, and each may stand in one group only. A new
// kind without variables needs an entry here, and a kind that gains its first variable must be
// taken out, or the test below fails.
const NoVariables kNoVariables[] = {
    {"a block or marker: its place and box are all it is",
     {"oBlock", "oBlockHalf", "oBlockDanger", "oBlockHurt", "oBlockTop", "oBlockWater",
      "oBlockMagic", "oBlockVine", "oSeedarea", "oWaterstopper", "oCueMarker", "oEnemy",
      "oPinPlatform", "oScrew", "oEraser"}},
    {"scenery: its sprite, frame, depth and alarms are built-in values",
     {"oScenery",       "oTorch",      "oTrebble",         "oFamily",       "oMonflower",
      "oMonstones",     "oScenrubber", "oScenBrushplant",  "oInkflower",    "oScenHole",
      "oScenToypillar", "oScen8ball",  "oScenCake",        "oScenUtensils", "oScenPin1",
      "oScenPin2",      "oScenPin3",   "oScenPin4",        "oScenPin5",     "oSandpile1",
      "oSandpile2",     "oSandrock",   "oDoorframe",       "oRopeSmall",    "oScenNoseless",
      "oFrobble",       "oQuilboText", "oLightbulb",       "oLightbulb2",   "oSpikeSparkle1",
      "oSpikeSparkle2", "oMusicPlant", "oViolin",          "oScenInkpipe",  "oScenInkdrop",
      "oScenBubbles",   "oScenEyes",   "oPanWall",         "oKey2",         "oGendoor_hint",
      "oCloudwall",     "oArcadePipe", "oToyBossFloorEdge"}},
    {"an effect, shot or part moved by the built-in motion its maker gives it",
     {"oEffect",
      "oEffectHud",
      "oEffect_ting",
      "oTingJump",
      "oRopestoneDone",
      "oScenNotes",
      "oGlimmet",
      "oLavapart",
      "oDarkball",
      "oSnowballsender",
      "oSwissKnifeSuper",
      "oPricklyfruit",
      "oGoodNote",
      "oPlayer_vimbodead",
      "oFakewater1",
      "oFakewater2",
      "oBadNoteMini",
      "oSwaybullet",
      "oCorelitShot",
      "oBreakout_ting",
      "oSpacepot_part",
      "oSpaceray_ball",
      "oVexhollow2_grumbletball",
      "oBadcake_ball",
      "oSecretGlimmet"}},
    {"a giver at room start: the shop's states in globals are its state", {"oStartBonus"}},
    {"a trigger the hero touches: its place and box are all it is",
     {"oTentacleman_starter", "oRedboss_starter"}},
    {"a pick-up: what it gives is kept in globals",
     {"oSuperpower", "oMediumpower", "oGoldfist", "oPowerup_seeds", "oPowerup_superheli",
      "oAnticurse"}},
    {"a cutscene figure: its sprite is its state",
     {"oCS_Vimbo", "oCS_clown", "oCS_painter", "oCS_monk", "oCS_ring", "oCS_musician", "oCS_quilbo",
      "oCS_quilbo2", "oCS_spark", "oCS_darkmagician", "oCS_icecream", "oKraggWakeup"}},
    {"a front-end or map figure: built-in values and globals only",
     {"oStartup", "obj_gmlive", "obj_blank", "oMenuTransition", "oMenu_logo_full", "oMap_gift",
      "oMap_kavgnat"}},
};

// Compares two sets of names in both directions: the table above and the kinds whose registration
// holds no variable. The checks are EXPECTs, so one run reports all the names that differ instead
// of stopping at the first.
TEST(KindVariables, OnlyKindsWithoutAStateOfTheirOwnRegisterNoVariable) {
    test::ensure_game();
    std::map<std::string, const char*> listed;
    // Flattens the groups into one map from name to reason. emplace leaves an existing entry alone
    // and returns false in second, so a name given in two groups is reported and keeps its first
    // reason.
    for (const NoVariables& group : kNoVariables)
        for (const std::string& name : group.kinds)
            EXPECT_TRUE(listed.emplace(name, group.why).second) << name << " listed twice";
    std::set<std::string>
        found; // the game's kinds (not the tests') whose registration holds no variable
    // A kind is taken only if its vars are empty. oTorch, for example, is found and listed, so it
    // passes both loops below; with one variable registered it would no longer be found, and the
    // last loop would report it with the scenery reason.
    for (const Kind* k : KindRegistry::get().by_number())
        if (!k->explicit_props && k->vars.empty()) found.insert(k->name);
    // Catches a kind that registers nothing and has no reason in the table: either its variables
    // were forgotten, or it belongs in one of the groups.
    for (const std::string& name : found)
        EXPECT_TRUE(listed.count(name)) << name << " registers no variable";
    // The other direction keeps the table from going stale. A listed name that no registered kind
    // bears, after a renaming or a misspelling, is not in found either and fails here too, though
    // the message speaks of variables.
    for (const auto& [name, why] : listed)
        EXPECT_TRUE(found.count(name))
            << name << " now registers variables, though listed as " << why;
}

} // namespace
} // namespace kv
