// The pirate mama: her starts, the volley table, her cycle, her hits and bounces, her flight
// back into the ship and her own defeat. Alarms she sets in the step or a collision count their
// steps (alarm 0 = 200 after a hit, alarm 2 = 5); alarm 1 = 400, set at the end of the throw,
// fires after 399 (the runtime's rule).
#include <array>
#include <vector>

#include "ids/sounds.h"
#include "pirate_fixture.h"

namespace kv::test {
namespace {

constexpr int kIdle = 430, kShoot = 431, kJump1 = 432, kFly = 434, kLanding = 435, kDrop = 436,
              kHurt = 437;

class Mama : public PirateTest {
  protected:
    oPiratemama* m = nullptr;
    // The stage with the hero far left, harmless, and her standing on the floor at x 200.
    void stand(double difficulty = 0) {
        begin(40);
        harmless();
        hero()->freeze = 1;
        global.bossdifficulty = difficulty;
        m = make<oPiratemama>(200, kStageFloor);
    }
    // Her throw at the step before frame 35, her next attack not yet due.
    void at_throw_frame() {
        m->alarm[0] = -1;
        m->sprite_index = kShoot;
        m->image_index = 34;
        m->image_speed = 1;
    }
    // Her hovering, `rise` steps after a take-off.
    void hovering() {
        m->sprite_index = kFly;
        m->fly = 1;
        m->onGround = 0;
        m->yspeed = 0;
        m->y = kStageFloor - 80;
        m->alarm[0] = -1;
        m->alarm[1] = 300;
    }
    oFist* fist_at_head(double dx = 0, double dy = -76) { return fist_at(m->x + dx, m->y + dy, 1); }
};

TEST_F(Mama, StandingShesStillInHerDropUntilAlarm0) {
    stand();
    EXPECT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 5);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 5);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 7);
    EXPECT_DOUBLE_EQ(m->partSet, 405);
    EXPECT_EQ(m->sprite_index, kDrop);
    EXPECT_EQ(until([&] { return m->sprite_index != kDrop; }), 200);
    EXPECT_EQ(m->sprite_index, kShoot);
    EXPECT_EQ(voices(snd_small_land), 0); // no landing
    EXPECT_EQ(voices(snd_ouch), 1);
}

TEST_F(Mama, FromAboveSheFallsLandsAndStandsIdle) {
    begin(40);
    harmless();
    m = make<oPiratemama>(200, 208);
    EXPECT_GT(until([&] { return m->sprite_index == kLanding; }, 50), 0);
    EXPECT_FLOAT_EQ(m->y, kStageFloor);
    EXPECT_EQ(voices(snd_small_land), 1);
    EXPECT_EQ(voices(snd_in), 0); // no knives to knock loose
    EXPECT_EQ(effects(1089) + effects(1088), 2);
    EXPECT_EQ(until([&] { return m->sprite_index == kIdle; }, 50), 31);
}

TEST_F(Mama, LandingKnocksEveryThrownKnifeLoose) {
    begin(40);
    harmless();
    oPirateknife* stuck = make<oPirateknife>(100, 208);
    stuck->stuck = 1;
    oPirateknife* flying = make<oPirateknife>(300, 50);
    m = make<oPiratemama>(200, 208);
    ASSERT_GT(until([&] { return m->sprite_index == kLanding; }, 50), 0);
    EXPECT_EQ(voices(snd_in), 1);
    for (oPirateknife* k : {stuck, flying}) {
        EXPECT_EQ(k->alarm[1], 4);
        EXPECT_DOUBLE_EQ(k->off, 3); // 4, lowered in the knife's own step that follows hers
    }
}

TEST_F(Mama, TheVolleyTableByPhaseAndSubPhase) {
    struct Case {
        double phase, subPhase, difficulty;
        std::vector<double> knife_hard; // each thrown knife's `hard`, in order
        int aimed, bombs;
        double subPhaseAfter;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0}, 0, 0, -1},
        {1, 0, 1, {0, 1, 1}, 0, 0, -1},
        {2, 0, 1, {1, 0, 1, 1}, 0, 0, -1},
        {3, 0, 0, {0, 0, 0, 0}, 0, 0, -1},
        {1, 1, 0, {}, 5, 0, 0},
        {2, 2, 0, {}, 5, 0, 1},
        {3, 2, 0, {0}, 0, 0, 2},
        {3, 1, 1, {}, 0, 1, 1},
        {0, 3, 0, {}, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 100 + c.subPhase * 10 + c.difficulty);
        stand(c.difficulty);
        steps(1);
        m->phase = c.phase;
        m->subPhase = c.subPhase;
        at_throw_frame();
        steps(1);
        std::vector<double> hards;
        for (const oPirateknife* k : oldest_first<oPirateknife>())
            hards.push_back(k->hard);
        EXPECT_EQ(hards, c.knife_hard);
        EXPECT_EQ(instance_number<oPirateknife2>(), c.aimed);
        EXPECT_EQ(instance_number<oBomb>(), c.bombs);
        EXPECT_DOUBLE_EQ(m->subPhase, c.subPhaseAfter);
        EXPECT_DOUBLE_EQ(m->shootThing, 1);
    }
}

TEST_F(Mama, VolleysThrowFromHerHandWithTheirSpeedsAndPosts) {
    stand();
    steps(1);
    at_throw_frame();
    steps(1);
    std::vector<std::pair<double, double>> speeds;
    for (const oPirateknife* k : oldest_first<oPirateknife>()) {
        EXPECT_FLOAT_EQ(k->xstart, 200 - 32);
        EXPECT_FLOAT_EQ(k->ystart, kStageFloor - 64);
        speeds.emplace_back(k->xspeed, k->yspeed);
    }
    EXPECT_EQ(speeds,
              (std::vector<std::pair<double, double>>{{-1.75, -8}, {-1.25, -7}, {-0.5, -6}}));

    stand();
    steps(1);
    m->phase = 2;
    m->subPhase = 2;
    at_throw_frame();
    steps(1);
    std::vector<std::array<double, 3>> posts;
    for (const oPirateknife2* k : oldest_first<oPirateknife2>())
        posts.push_back({k->desx, k->desy, static_cast<double>(k->alarm[1])});
    EXPECT_EQ(
        posts,
        (std::vector<std::array<double, 3>>{
            {192, 32, 100}, {192, 64, 160}, {192, 96, 220}, {192, 128, 280}, {192, 160, 340}}));

    // Phase 3's single throws: a loose knife, or in the harder mode a bomb.
    stand();
    steps(1);
    m->phase = 3;
    m->subPhase = 3;
    at_throw_frame();
    steps(1);
    const oPirateknife* k = first<oPirateknife>();
    EXPECT_DOUBLE_EQ(k->done, 1);
    EXPECT_DOUBLE_EQ(k->xspeed, -1);
    EXPECT_DOUBLE_EQ(k->yspeed, -6);
}

TEST_F(Mama, OneVolleyPerPassOverFrame35) {
    stand();
    steps(1);
    at_throw_frame();
    m->image_speed = 0.25; // frame 35 lasts several steps
    steps(12);
    EXPECT_EQ(instance_number<oPirateknife>(), 3);
}

TEST_F(Mama, TakesOffAfterTheThrowHoversAndDropsAfter400) {
    stand();
    steps(1);
    m->subPhase = 3; // nothing to throw: the table's last row
    at_throw_frame();
    ASSERT_GT(until([&] { return m->sprite_index == kJump1; }, 100), 0);
    EXPECT_DOUBLE_EQ(m->fly, 1);
    EXPECT_EQ(m->alarm[1], 399); // set in the throw's end, counted in the same step
    EXPECT_EQ(voices(snd_throw), 1);
    // She rises until 40 steps of 0.1 have slowed her from 4 to a hover about 80 above the floor.
    int taken = until([&] { return m->yspeed > -1e-5; }, 100);
    EXPECT_EQ(taken, 40);
    EXPECT_NEAR(m->y, kStageFloor - 80, 3);
    const float hover = m->y;
    taken += until([&] { return m->sprite_index == kFly; }, 100);
    steps(100);
    taken += 100;
    EXPECT_FLOAT_EQ(m->y, hover);
    taken += until([&] { return m->sprite_index == kDrop; }, 400);
    EXPECT_EQ(taken, 399); // alarm 1 = 400 set in the throw's end
    EXPECT_DOUBLE_EQ(m->fly, 0);
    EXPECT_EQ(m->alarm[0], 120);
    EXPECT_GT(until([&] { return m->sprite_index == kLanding; }, 100), 0);
}

TEST_F(Mama, TheFistHurtsHerOnlyAtHerHeadWhileSheHovers) {
    struct Case {
        const char* what;
        int sprite;
        bool hover;
        double dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {"hovering, at the head", kFly, true, 0, -76, true},
        {"hovering, the head's top", kFly, true, 16, -92, true},
        {"hovering, at the body", kFly, true, 0, -30, false},
        {"standing", kIdle, false, 0, -76, false},
        {"throwing", kShoot, false, 0, -76, false},
        {"taking off", kJump1, false, 0, -76, false},
        {"dropping", kDrop, false, 0, -76, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stand();
        steps(1);
        m->sprite_index = c.sprite;
        if (c.hover) hovering();
        audio_reset();
        oFist* f = fist_at_head(c.dx, c.dy);
        steps(1);
        EXPECT_DOUBLE_EQ(f->used, 1);
        EXPECT_EQ(effects(1073), 1);
        EXPECT_DOUBLE_EQ(bar_hp(), c.hit ? 4 : 5);
        EXPECT_DOUBLE_EQ(m->phase, c.hit ? 1 : 0);
        EXPECT_EQ(voices(snd_hit) + voices(snd_vimbomama_ouch), c.hit ? 2 : 0);
        EXPECT_EQ(voices(snd_fist_bounce) + voices(snd_ouch), c.hit ? 0 : 2);
        if (!c.hit) continue;
        EXPECT_EQ(m->sprite_index, kHurt);
        EXPECT_EQ(m->alarm[1], -1);
        EXPECT_EQ(m->alarm[0], 200 - 0);
        EXPECT_DOUBLE_EQ(m->fly, 0);
        EXPECT_LT(m->yspeed, 0); // the hop at -3, falling again
        steps(1);                // the same fist again: nothing
        EXPECT_DOUBLE_EQ(bar_hp(), 4);
        EXPECT_EQ(effects(1073), 1);
        // Hurt while she falls from her hover, then dropping: she lands as from a drop.
        EXPECT_EQ(until([&] { return m->sprite_index == kDrop; }, 100),
                  15 - 1); // 15 frames from the hit
        EXPECT_GT(until([&] { return m->sprite_index == kLanding; }, 100), 0);
        EXPECT_FLOAT_EQ(m->y, kStageFloor);
    }
}

TEST_F(Mama, LandingWhileHurtPlaysNoLanding) {
    stand();
    steps(1);
    m->sprite_index = kHurt;
    m->image_index = 0;
    m->onGround = 0;
    m->y = kStageFloor - 6;
    m->yspeed = 2;
    EXPECT_EQ(until([&] { return m->onGround > 0.5; }, 15), 3);
    EXPECT_EQ(m->sprite_index, kHurt);
    EXPECT_GT(until([&] { return m->sprite_index == kDrop; }, 20), 0);
    steps(50);
    EXPECT_EQ(m->sprite_index, kDrop); // standing in the drop's loop until alarm 0
    EXPECT_EQ(voices(snd_small_land), 0);
    EXPECT_FLOAT_EQ(m->y, kStageFloor);
}

TEST_F(Mama, InPhase4SheLeavesTheRoomIntoTheShip) {
    stand();
    oPirateship* s = ship_at(100, 60);
    steps(1);
    m->phase = 4;
    m->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(m->sprite_index, kJump1);
    EXPECT_DOUBLE_EQ(m->fly, 1);
    const int id = m->id;
    ASSERT_GT(until([&] { return instance_find(id) == nullptr; }, 200), 0);
    const oPirate1_fall* figure = first<oPirate1_fall>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->sprite_index, kDrop);
    EXPECT_NEAR(figure->xstart, s->x + 79, 1);
    EXPECT_FLOAT_EQ(figure->ystart, 0);
    EXPECT_DOUBLE_EQ(bar_hp(), 5); // the bar stays for the ship's part
    // She lands aboard.
    EXPECT_GT(until([&] { return s->mama > 0.5; }, 300), 0);
}

TEST_F(Mama, LeavingTheRoomBeforePhase4DoesNotRemoveHer) {
    stand();
    ship_at(100, 60);
    steps(1);
    m->y = -200;
    m->fly = 1;
    m->onGround = 0;
    steps(2);
    EXPECT_TRUE(instance_exists<oPiratemama>());
}

TEST_F(Mama, WithoutAShipSheLeavesTheRoomWithNoFigure) {
    stand();
    steps(1);
    m->phase = 4;
    m->alarm[0] = 1;
    ASSERT_GT(until([] { return !instance_exists<oPiratemama>(); }, 200), 0);
    EXPECT_EQ(instance_number<oPirate1_fall>(), 0);
    int lines = 0;
    for (const std::string& l : debug_log_lines())
        lines += l.find("oPiratemama") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Mama, HerOwnDefeatRunsOnceAndRemovesHer) {
    stand();
    steps(1);
    set_bar_hp(1);
    hovering();
    fist_at_head();
    steps(1);
    EXPECT_FALSE(instance_exists<oPiratemama>());
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    EXPECT_EQ(game()->alarm[2], 600);
    EXPECT_EQ(voices(mus_after_fight), 1);
    EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[12], 1);
    ASSERT_EQ(instance_number<oPirate1_fall>(), 1);
    EXPECT_EQ(first<oPirate1_fall>()->sprite_index, kJump1);
    // Nothing runs it again: the room change stays 600 steps after the one defeat.
    steps(250);
    EXPECT_EQ(game()->alarm[2], 350);
    EXPECT_EQ(voices(mus_after_fight), 1);
    EXPECT_FALSE(instance_exists<oPiratemama>());
}

TEST_F(Mama, HurtsTheHeroInEveryState) {
    for (int sprite : {kIdle, kShoot, kFly}) {
        SCOPED_TRACE(sprite);
        begin(200);
        global.healthCurrent = 3;
        m = make<oPiratemama>(200, kStageFloor);
        steps(1);
        m->sprite_index = sprite;
        steps(1);
        EXPECT_TRUE(hurt());
    }
}

} // namespace
} // namespace kv::test
