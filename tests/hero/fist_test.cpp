// Charging and throwing the fist, its flight out and back, and the damage of a blow.
#include "core/globals.h"
#include "engine/drawing/draw.h"
#include "engine/runner/runner.h"
#include "engine/sound/audio.h"
#include "hero_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/paint_platform.h"
#include "platforms/planted_lily.h"

namespace kv::test {
namespace {

// A floor as kWideFlat's, wider, for the fist's longest reach.
const std::vector<std::string> kWideFlat = {
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "########################################", "########################################",
};

class Fist : public HeroTest {
  protected:
    oFist* fist() { return first<oFist>(); }
    // The fist control held for one step: the throw comes in the step after, with a charge of 1.
    void throw_tap() {
        hold_for(kFist, 1);
        steps(1);
    }
};

TEST_F(Fist, ChargesForFortyStepsAndThrowsAFullCharge) {
    oPlayer& p = level(kWideFlat, 100, kFloorY);
    steps(2);
    hold(kFist);
    steps(13);
    EXPECT_DOUBLE_EQ(p.fistPower, 6.5);
    EXPECT_FALSE(audio_is_playing(snd_fist_charge));
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_fist_charge)); // the charge sound from a charge of 7
    steps(26);
    EXPECT_DOUBLE_EQ(p.fistPower, 20);
    EXPECT_EQ(p.loadingFist, 1);
    EXPECT_EQ(p.sprite_index, spr_player_fist_load); // charging
    steps(3);
    EXPECT_DOUBLE_EQ(p.fistPower, 20);
    EXPECT_DOUBLE_EQ(p.fistframe, 1.5); // turning while full
    let_go(kFist);
    steps(1);
    ASSERT_NE(fist(), nullptr);
    EXPECT_DOUBLE_EQ(fist()->dif, 144);
    EXPECT_DOUBLE_EQ(fist()->spd, 5);
    EXPECT_DOUBLE_EQ(fist()->storepower, 30);
    EXPECT_EQ(fist()->dir, 1);
    EXPECT_EQ(fist()->air, 0);
    EXPECT_FLOAT_EQ(fist()->x, p.x + 6);
    EXPECT_FLOAT_EQ(fist()->y, p.y - 26);
    EXPECT_EQ(fist()->sprite_index, spr_fist_skin0); // skin 0's fist
    EXPECT_EQ(p.fistPower, 0);
    EXPECT_EQ(p.fistThrown, 1);
    EXPECT_EQ(p.alarm[1], 22);
    EXPECT_EQ(p.alarm[5], 10);
    EXPECT_FALSE(audio_is_playing(snd_fist_charge));
    EXPECT_TRUE(audio_is_playing(snd_fist_throw));
}

TEST_F(Fist, FliesToItsReachTurnsAndIsCaughtByTheHero) {
    oPlayer& p = level(kWideFlat, 100, kFloorY);
    steps(2);
    hold(kFist);
    steps(40);
    let_go(kFist);
    steps(1);
    ASSERT_NE(fist(), nullptr);
    const float start = fist()->xstart;
    float far = start;
    int slowing = 0, out = 0;
    while (fist() && fist()->returning < 0.5) {
        steps(1);
        ++out;
        if (fist()->x > start + 144 && fist()->returning < 0.5) ++slowing;
        far = std::max<float>(far, fist()->x);
    }
    ASSERT_NE(fist(), nullptr);
    EXPECT_NEAR(fist()->spdReturn, 0.25, 1e-9); // 5 less 7 slowings of 0.75, negated
    EXPECT_EQ(fist()->dir, -1);
    EXPECT_EQ(fist()->used, 0);
    EXPECT_GT(far - start, 144);
    EXPECT_LT(far - start, 144 + 5 * 7);
    int back = 0;
    while (fist() && back < 200) {
        steps(1);
        ++back;
    }
    EXPECT_EQ(fist(), nullptr); // caught
    EXPECT_LT(back, 60);
    EXPECT_EQ(p.fistThrown, 0);
    EXPECT_EQ(p.fistCooldown, 0);
}

// A slowing that leaves a hair above 0 counts as 0: the fist turns in that step.
TEST_F(Fist, ASpeedWithinTheToleranceOfNoneTurnsIt) {
    level(kWideFlat, 100, kFloorY);
    steps(2);
    hold(kFist);
    steps(10);
    let_go(kFist);
    steps(1);
    ASSERT_NE(fist(), nullptr);
    oFist& f = *fist();
    f.x = static_cast<float>(f.xstart + f.dif + 1);
    f.spd = 0.75 + 0.000004;
    steps(1);
    EXPECT_EQ(f.returning, 1);
    EXPECT_EQ(f.dir, -1);
}

struct ReachCase {
    const char* name;
    int hold_steps; // fist held this many steps on the ground; 0: thrown from the air
    double bonus;
    double dif, spd, storepower;
};

class Reach : public Fist, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, TheReachFollowsTheChargeAndThePowerLevel) {
    const ReachCase& c = GetParam();
    oPlayer& p = level(kWideFlat, 100, kFloorY);
    global.fistBonus = c.bonus;
    steps(2);
    if (c.hold_steps > 0) {
        hold(kFist);
        steps(c.hold_steps);
        let_go(kFist);
        steps(1);
    } else {
        hold(kJump);
        steps(3);
        hold(kFist);
        steps(1);
        let_go(kFist);
        EXPECT_EQ(p.fistThrown, 1);
    }
    ASSERT_NE(fist(), nullptr);
    EXPECT_DOUBLE_EQ(fist()->dif, c.dif);
    EXPECT_DOUBLE_EQ(fist()->spd, c.spd);
    EXPECT_DOUBLE_EQ(fist()->storepower, c.storepower);
    EXPECT_EQ(fist()->air, c.hold_steps > 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Throws, Reach,
                         ::testing::Values(
                             // A key held for one step charges twice (the release step charges
                             // too): a charge of 1.
                             ReachCase{"tap", 1, 0, 68, 5, 11},
                             ReachCase{"half", 20, 0, 106, 5, 20.5},
                             ReachCase{"full", 40, 0, 144, 5, 30},
                             ReachCase{"air", 0, 0, 104, 5, 20},
                             ReachCase{"power_2", 40, 2, 152, 9, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fist, ChargesAndThrowsWhileHangingOnALedge) {
    oPlayer& p = level(
        {
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "...............#########################",
            "...............#########################",
            "...............#########################",
            "...............#########################",
            "########################################",
            "########################################",
        },
        226, kFloorY);
    steps(2);
    hold(kJump);
    while (p.ledge < 0.5 && p.yspeed <= 0)
        steps(1);
    let_go(kJump);
    ASSERT_EQ(p.ledge, 1);
    hold(kFist);
    steps(5);
    EXPECT_EQ(p.loadingFist, 1);
    EXPECT_EQ(p.sprite_index, spr_player_ledge_fist_load); // charging on a ledge
    let_go(kFist);
    steps(1);
    ASSERT_NE(fist(), nullptr);
    EXPECT_FLOAT_EQ(fist()->x, p.x); // from a ledge: above the hero whatever the facing
    EXPECT_FLOAT_EQ(fist()->y, p.y - 16);
    EXPECT_EQ(p.ledge, 1);
}

TEST_F(Fist, AThrowFromTheAirEndsTheHover) {
    oPlayer& p = level(kWideFlat, 100, kFloorY - 96);
    steps(3);
    hold(kJump);
    steps(2);
    ASSERT_EQ(p.heli, 1);
    hold(kFist);
    steps(1);
    EXPECT_EQ(p.heli, 0);
    EXPECT_EQ(p.sprite_index, spr_player_fist_inair); // the throw in the air shows at once
    EXPECT_FALSE(audio_is_playing(snd_heli));
    ASSERT_NE(fist(), nullptr);
    EXPECT_DOUBLE_EQ(fist()->dif, 104);
}

TEST_F(Fist, NoSecondThrowWhileAFistIsOut) {
    oPlayer& p = level(kWideFlat, 100, kFloorY);
    steps(2);
    throw_tap();
    steps(30); // both flags cleared by their alarms
    ASSERT_NE(fist(), nullptr);
    EXPECT_EQ(p.fistThrown, 0);
    EXPECT_EQ(p.fistCooldown, 0);
    hold(kFist);
    steps(3);
    EXPECT_EQ(p.loadingFist, 0);
    EXPECT_EQ(instance_number<oFist>(), 1);
}

TEST_F(Fist, AWallAheadSendsItBackUsed) {
    oPlayer& p = level(
        {
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            ".......#................................",
            ".......#................................",
            "########################################",
            "########################################",
        },
        100, kFloorY);
    steps(2);
    throw_tap();
    ASSERT_NE(fist(), nullptr);
    steps(1);
    EXPECT_EQ(fist()->returning, 1);
    EXPECT_EQ(fist()->used, 1);
    EXPECT_EQ(fist()->dir, -1);
    const std::string dump = dump_instances({"oFist"}); // what --dump oFist prints
    for (const char* shown :
         {" dir=-1 ", " storepower=11 ", " returning=1 ", " used=1 ", " skin=[59,59,66,"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << " in " << dump;
    (void)p;
}

// The returning fist turns upside down once the hero has been to its left, and stays so; it
// faces right whenever the hero is not to its left, and is never mirrored back.
TEST_F(Fist, OnceTheHeroHasBeenToItsLeftTheReturningFistStaysFlipped) {
    oPlayer& p = level(kWideFlat, 400, kFloorY);
    p.dirx = -1;
    steps(2);
    throw_tap();
    steps(10);
    oFist* f = fist();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->image_xscale, -1); // thrown to the left
    f->returning = 1;               // sent back, as a struck kind does
    struct Step {
        float hero_dx;
        float xscale, yscale;
    };
    for (Step s : {Step{-100, -1, -1}, Step{100, 1, -1}, Step{-100, 1, -1}, Step{100, 1, -1}}) {
        SCOPED_TRACE(s.hero_dx);
        p.x = f->x + s.hero_dx;
        steps(1);
        ASSERT_EQ(fist(), f);
        EXPECT_EQ(f->image_xscale, s.xscale);
        EXPECT_EQ(f->image_yscale, s.yscale);
    }
}

TEST_F(Fist, AChargedThrowOnIcePushesTheHeroBack) {
    oPlayer& p = level(
        {
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "........................................",
            "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII",
            "########################################",
        },
        200, kFloorY);
    steps(2);
    hold(kFist);
    steps(40);
    let_go(kFist);
    steps(1);
    EXPECT_DOUBLE_EQ(p.xspeed, -2); // power 20 / 10 against the facing
}

TEST_F(Fist, TheHeroGoneTheFistPuffsAndGoes) {
    oPlayer& p = level(kWideFlat, 100, kFloorY);
    steps(2);
    throw_tap();
    ASSERT_NE(fist(), nullptr);
    p.instance_destroy();
    steps(1);
    EXPECT_EQ(fist(), nullptr);
}

TEST_F(Fist, APaintingFistLeavesPlatformsOfItsColourOverPaintTiles) {
    std::vector<std::string> rows = kWideFlat;
    rows[6] = std::string(rows[6].size(), 'p'); // the row the fist flies through
    level(rows, 100, kFloorY);
    global.paintfist = 1;
    steps(2);
    throw_tap();
    ASSERT_NE(fist(), nullptr);
    const float flight = fist()->y;
    steps(5);
    int made = 0;
    for (oPaintplatform* plat : with<oPaintplatform>()) {
        ++made;
        EXPECT_FLOAT_EQ(plat->y, flight - 8);
        bool rainbow = false; // a colour of the fist's rainbow, of full value
        for (int hue = 0; hue <= 255; ++hue)
            rainbow = rainbow || plat->col == make_colour_hsv(hue, 128, 255);
        EXPECT_TRUE(rainbow) << plat->col;
    }
    EXPECT_GT(made, 0);
}

// The special control on the ground plants: with the super seeds, on a lily's place (the tile
// where the hero stands or the one above it), a lily grows 82 pixels above the hero's feet;
// elsewhere, or without the seeds, the hero only grimaces.
struct PlantCase {
    const char* what;
    double seeds;
    int lily_row; // the row of the lily's tile in the hero's column, -1 for none
    bool grows;
};

class Plant : public Fist, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(Plant, TheSuperSeedsPlantALilyOnALilysPlace) {
    const PlantCase& c = GetParam();
    std::vector<std::string> rows = kWideFlat;
    if (c.lily_row >= 0) rows[static_cast<size_t>(c.lily_row)][6] = 's'; // x 96 to 111
    oPlayer& p = level(rows, 100, kFloorY);
    ASSERT_TRUE(land());
    global.superseeds = c.seeds;
    hold_for(kSpecial, 1);
    EXPECT_DOUBLE_EQ(p.plant, 1);
    EXPECT_EQ(audio_is_playing(snd_super_seed_plant), c.seeds > 0);
    const oPlantedLily* lily = first<oPlantedLily>();
    ASSERT_EQ(lily != nullptr, c.grows);
    if (!lily) return;
    EXPECT_FLOAT_EQ(lily->x, p.x);
    EXPECT_FLOAT_EQ(lily->y, p.y - 82);
}

INSTANTIATE_TEST_SUITE_P(Places, Plant,
                         ::testing::Values(PlantCase{"where the hero stands", 1, 7, true},
                                           PlantCase{"above that", 1, 6, true},
                                           PlantCase{"no lily's place", 1, -1, false},
                                           PlantCase{"without the seeds", 0, 7, false}));

struct DamageCase {
    double fistType, air, storepower, damage;
};

class Damage : public Fist, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, ABlowOfTheFistDoesTheDamageOfItsThrow) {
    const DamageCase& c = GetParam();
    level(kWideFlat, 100, kFloorY);
    global.fistType = c.fistType;
    auto* f = instance_create_layer<oFist>(50, 50, "Instances");
    f->air = c.air;
    f->storepower = c.storepower;
    EXPECT_DOUBLE_EQ(fist_damage(*f), c.damage);
    EXPECT_DOUBLE_EQ(fist_damage(*hero()), 1); // anything but the fist strikes for 1
}

INSTANTIATE_TEST_SUITE_P(Throws, Damage,
                         ::testing::Values(DamageCase{0, 0, 15, 1}, DamageCase{0, 0, 20, 2},
                                           DamageCase{0, 0, 29.5, 2}, DamageCase{0, 0, 30, 3},
                                           DamageCase{0, 1, 10, 3}, DamageCase{1, 0, 15, 3},
                                           DamageCase{1, 0, 20, 4}, DamageCase{1, 0, 30, 5},
                                           DamageCase{1, 1, 20, 5}));

} // namespace
} // namespace kv::test
