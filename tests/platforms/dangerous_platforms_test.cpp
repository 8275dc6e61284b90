// The crusher, the knives and the screw: activation and cycle of the crusher, the hurting and
// fist-turning rectangles, the knife folding out once.
#include "common/zone_edges.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "platform_fixture.h"
#include "platforms/dangerous_platforms.h"

namespace kv::test {
namespace {

using DangerousPlatforms = PlatformTest;

std::vector<std::string> wide_open() {
    std::vector<std::string> rows = kOpen;
    for (auto& r : rows)
        r += std::string(100, r[0]);
    return rows;
}

// A fist standing still at (x, y), thrown or spent as asked.
oFist* fist_at(float x, float y, bool used) {
    auto* f = instance_create_layer<oFist>(x, y, "Instances");
    f->spd = 0;
    f->dif = 1000;
    f->used = used;
    return f;
}

TEST_F(DangerousPlatforms, TheCrusherWaitsForTheViewThenRisesAndSlamsEvery90Steps) {
    level(wide_open(), 500, 207,
          {placed("oPricklyCrusher", 200, 100), placed("oPricklyCrusher", 1500, 100)});
    auto& near = *nth<oPricklyCrusher>(0);
    auto& far = *nth<oPricklyCrusher>(1);
    std::vector<int> crashes;
    float top = 100, bottom = 100;
    for (int i = 1; i <= 400; ++i) {
        const double dir = near.diry;
        steps(1);
        if (dir == 1 && near.diry == -1) crashes.push_back(i);
        top = std::min<float>(top, near.y);
        bottom = std::max<float>(bottom, near.y);
    }
    EXPECT_EQ(near.active, 1);
    EXPECT_EQ(far.active, 0);
    EXPECT_EQ(far.y, 100);
    ASSERT_GE(crashes.size(), 3u);
    EXPECT_EQ(crashes[1] - crashes[0], 90);
    EXPECT_EQ(crashes[2] - crashes[1], 90);
    EXPECT_NEAR(top, 100 - 94, 0.5);
    EXPECT_NEAR(bottom, 100 + 4, 0.5);
}

TEST_F(DangerousPlatforms, TheCrusherHurtsInTheBandUnderItAndTurnsAFistBackOnce) {
    // Under it at its start: the band from 8 below its box (132) down 40 more meets the hero.
    level(kOpen, 200, 207, {placed("oPricklyCrusher", 200, 100)});
    steps(2);
    EXPECT_GT(hero()->inviTimer, 0);

    for (bool used : {false, true}) {
        SCOPED_TRACE(used);
        fresh();
        level(kOpen, 500, 207, {placed("oPricklyCrusher", 200, 100)});
        steps(1);
        oFist* f = fist_at(200, 136, used); // between the box's bottom and the hurting band
        steps(1);
        EXPECT_EQ(f->returning, used ? 0 : 1);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(effects(1073), used ? 0 : 1);
    }
}

// The hero's box just inside each edge of a zone is hurt, a pixel further out it is not. The
// crusher's band runs from 2 pixels inside either side of its box, from 8 to 48 below its bottom
// (held still, so that the step tests the band where it was put); the screw's point lies from
// 72 to 25 pixels left of it, from 3 to 19 below.
TEST_F(DangerousPlatforms, TheCrushersBandAndTheScrewsPointHurtOnlyWithinTheirEdges) {
    level(kOpen, 500, 207, {placed("oPricklyCrusher", 200, 100)});
    auto& crusher = *first<oPricklyCrusher>();
    steps(1); // the hero takes his mask
    crusher.active = 1;
    crusher.moveOnContact = 1;
    {
        SCOPED_TRACE("crusher");
        const double left = crusher.bbox_left(), right = crusher.bbox_right(),
                     bottom = crusher.bbox_bottom();
        expect_zone_edges(*hero(), HurtRect{left + 2, bottom + 8, right - 2, bottom + 48},
                          [&] { crusher.step(); });
    }
    fresh();
    level(kOpen, 500, 207, {placed("oScrew", 300, 100)});
    auto& screw = *first<oScrew>();
    steps(1);
    SCOPED_TRACE("screw");
    expect_zone_edges(*hero(), HurtRect{300 - 72, 100 + 3, 300 - 25, 100 + 19},
                      [&] { screw.step(); });
}

TEST_F(DangerousPlatforms, AHeroRidingTheCrusherIsNeverHurt) {
    level(kOpen, 500, 207, {placed("oPricklyCrusher", 200, 150)});
    auto& c = *first<oPricklyCrusher>();
    steps(1);
    stand_on(c, 200);
    for (int i = 0; i < 90; ++i) {
        steps(1);
        EXPECT_EQ(hero()->inviTimer, 0);
    }
}

TEST_F(DangerousPlatforms, TheFistFoldsAKnifeOutOnceAndTheHeroMeetsTheOldBladeInThatStep) {
    // The hero at x 150 overlaps only the folded blade (x 143 to 182 beside the knife at 200).
    level(kOpen, 150, 207, {placed("oSwissKnifeLeft", 200, 191)});
    auto& knife = *first<oSwissKnifeLeft>();
    steps(1);
    fist_at(181, 170, false); // in the upright blade
    steps(1);
    EXPECT_EQ(knife.opened, 1);
    EXPECT_EQ(knife.image_index, 1);
    EXPECT_TRUE(audio_is_playing(snd_in));
    EXPECT_EQ(hero()->inviTimer, 0); // tested against the upright blade
    steps(1);
    EXPECT_GT(hero()->inviTimer, 0);
    audio_stop_all();
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    oFist* again = fist_at(160, 198, false); // in the folded blade
    steps(1);
    EXPECT_EQ(again->returning, 1);
    EXPECT_FALSE(audio_is_playing(snd_in));
    EXPECT_EQ(knife.image_index, 1);
}

TEST_F(DangerousPlatforms, TheRightKnifeAndTheScrewHurtAndTurnTheFistBeside) {
    struct Case {
        const char* kind;
        float fist_x, fist_y, hero_x;
    };
    const Case cases[] = {{"oSwissKnifeRight", 219, 170, 219}, {"oScrew", 150, 200, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fresh();
        level(kOpen, c.hero_x, 207, {placed(c.kind, 200, 191)});
        steps(1);
        oFist* f = fist_at(c.fist_x, c.fist_y, false);
        steps(1);
        EXPECT_EQ(f->returning, 1);
        EXPECT_GT(hero()->inviTimer, 0);
    }
}

} // namespace
} // namespace kv::test
