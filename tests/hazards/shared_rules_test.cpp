// The two rules every hazard shares, over all the kinds they concern: the thrown fist sent back
// from a fist-proof hazard, and the hurt on contact.
#include "hazard_fixture.h"

#include "core/globals.h"
#include "engine/core/kind.h"
#include "hazards/bouncers.h"
#include "hazards/cutlery.h"
#include "hazards/drawing_tools.h"
#include "hazards/pins.h"
#include "hazards/prickly_fruit.h"
#include "hazards/prickly_paths.h"
#include "hazards/snowballs.h"
#include "hazards/spike_traps.h"
#include "hazards/yinyang.h"

namespace kv::test {
namespace {

// Runs two checks over hazards picked by name, so a kind joins a check by adding its string to
// that test's table. Each pass calls fresh() and level(), creates the hazard through the kind
// registry, holds it at a chosen point with hang_at, then steps and reads the fist or the hero.
// The hazard must be placed before the step, since the outcome is read straight after it.
class SharedRules : public HazardTest {
  protected:
    Instance& make_kind(const std::string& name, float x, float y) {
        const Kind* k = KindRegistry::get().find(name);
        EXPECT_NE(k, nullptr) << name;
        return *instance_create_layer(x, y, "Instances", k->number);
    }
    // Puts a hazard at (x, y) still; the swings hang there straight below their anchors.
    static void hang_at(Instance& h, float x, float y) {
        h.x = h.xstart = x, h.y = h.ystart = y;
        // The ball hangs 64 below its anchor at angle 0, so the anchor replaces the start set
        // above: for y 120 it is 56.
        if (auto* s = dynamic_cast<oPricklySwing*>(&h)) s->t = 0, s->ystart = y - 64;
        // This swing hangs 80 below its anchor: y 120 puts the anchor at 40.
        if (dynamic_cast<oPricklybigSwing*>(&h)) h.ystart = y - 80;
    }
};

TEST_F(SharedRules, AFreshFistIsSentBackOnceWithOneSparkAndASpentOnePassesWithout) {
    const char* kinds[] = {
        "oPricklyfruit",    "oPricklySwing", "oPricklyBounce", "oPricklyFall",     "oPricklyMedium",
        "oStoneheadBounce", "oPrickly",      "oPricklyBig",    "oPricklybigSwing", "oScissors",
        "oSwissKnifeSuper", "oFork",         "oPaintblob"};
    for (const char* name : kinds) {
        // The one kind here that lets a fresh fist through, neither returned nor used.
        const bool passes = std::string(name) == "oPaintblob";
        for (double spent : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(name) + (spent > 0 ? " spent" : " fresh"));
            fresh();
            level(open_room(), 350, 207);
            Instance& h = make_kind(name, 200, 120);
            hang_at(h, 200, 120);
            oFist& f = fist_at(200, 120);
            f.used = spent;
            steps(1);
            const bool sent_back = spent == 0 && !passes;
            EXPECT_EQ(f.returning, sent_back ? 1 : 0);
            // The condition groups as (spent or sent back), so a fist spent beforehand must stay
            // spent.
            EXPECT_EQ(f.used, spent > 0 || sent_back ? 1 : 0);
            EXPECT_EQ(effects(1073), sent_back ? 1 : 0);
            steps(1);
            EXPECT_EQ(effects(1073), sent_back ? 1 : 0) << "once";
        }
    }
}

TEST_F(SharedRules, ContactHurtsButNotAnInvincibleOrAFrozenHero) {
    const char* kinds[] = {
        "oPricklyfruit",   "oPricklySwing",    "oPricklyBounce",   "oPricklyFall",
        "oPricklyMedium",  "oStoneheadBounce", "oPaintblob",       "oLavaball",
        "oLavaballMedium", "oLavaballBig",     "oSnowball",        "oPrickly",
        "oPricklyBig",     "oPricklybigSwing", "oThunder",         "oLavapart",
        "oSpiketHor",      "oSpiketVerSmall",  "oSpiketVerBig",    "oPinRight",
        "oPinLeft",        "oPinDown",         "oPinUp",           "oPinDual",
        "oYinyangEvil",    "oScissors",        "oSwissKnifeSuper", "oFork"};
    enum Hero { kPlain, kInvincible, kFrozen };
    for (const char* name : kinds) {
        for (Hero state : {kPlain, kInvincible, kFrozen}) {
            // The state prints as its number: "oFork 2" is the fork against a frozen hero.
            SCOPED_TRACE(std::string(name) + " " + std::to_string(state));
            fresh();
            level(open_room(), 300, 207);
            // The hero's first step gives him his box, which the contact below needs.
            steps(1);
            oPlayer& p = *hero();
            p.inviTimer = state == kInvincible ? 20 : 0;
            p.freeze = state == kFrozen ? 1 : 0;
            // The hero's box reaches 64 up from his feet near y 207, so y 190 lies inside it.
            Instance& h = make_kind(name, 300, 190);
            hang_at(h, 300, 190);
            steps(1);
            // A hit sets the timer to 80, which the invincible hero's 20 cannot be mistaken for.
            EXPECT_EQ(p.inviTimer == 80, state == kPlain);
        }
    }
}

} // namespace
} // namespace kv::test
