// The toy car: its start under the hero, engine sound and exhaust, the stop at a marker, the
// replacements and its emitter.
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "platform_fixture.h"
#include "platforms/toy_car.h"

namespace kv::test {
namespace {

using ToyCar = PlatformTest;

// A car on the floor (its box 24 high down to row 12) at x 200 in a room `cells` wide.
std::vector<std::string> road(int cells, int marker_col = -1) {
    std::vector<std::string> rows = kOpen;
    for (auto& r : rows)
        r.resize(static_cast<size_t>(cells), r[0]);
    if (marker_col >= 0) rows[11][static_cast<size_t>(marker_col)] = '!';
    return rows;
}
constexpr float kCarX = 200, kCarY = 183;

TEST_F(ToyCar, StartsUnderTheHeroWithItsSoundThenEngineAndExhaust) {
    level(road(40), 500, 207, {placed("oToycar", kCarX, kCarY)});
    auto& car = *first<oToycar>();
    steps(5);
    EXPECT_EQ(car.x, kCarX); // waiting
    EXPECT_EQ(car.image_speed, 0.5f);
    stand_on(car, kCarX);
    steps(1);
    EXPECT_EQ(car.moveOnContact, 0);
    EXPECT_EQ(car.x, kCarX - 3); // moving already in the step of the start, with the hero
    EXPECT_EQ(hero()->x, kCarX - 3);
    EXPECT_TRUE(audio_is_playing(snd_dash));
    EXPECT_FALSE(audio_is_playing(snd_toy_car_engine));
    EXPECT_EQ(effects(1091), 0);
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_toy_car_engine));
    ASSERT_EQ(effects(1091), 1);
    EXPECT_EQ(first<oEffect>()->x, car.x + 3 + 32); // behind a car driving left, before its move
    steps(9);
    EXPECT_EQ(effects(1091), 1);
    steps(1);
    EXPECT_EQ(effects(1091), 2);
}

TEST_F(ToyCar, StopsAtTheMarkerFallingSilentWithoutExhaust) {
    level(road(40, 8), 500, 207, {placed("oToycar", kCarX, kCarY)}); // marker at x 128
    auto& car = *first<oToycar>();
    steps(1);
    stand_on(car, kCarX);
    steps(40);
    EXPECT_EQ(car.movespeed, 0);
    EXPECT_LT(car.x, 147);
    EXPECT_GE(car.x, 128);
    const float stopped = car.x;
    steps(30);
    EXPECT_EQ(car.x, stopped);
    EXPECT_FALSE(audio_is_playing(snd_toy_car_engine));
    EXPECT_EQ(effects(1091), 0);             // the last puff is gone and none follows
    EXPECT_EQ(first<oToycar>()->id, car.id); // in view: not replaced
}

TEST_F(ToyCar, ADrivenCarIsReplacedFarOutOfViewOrAtOnceOutOfTheRoom) {
    for (int cells : {200, 40}) { // x 736 lies 256 beyond the view; a room 640 wide ends first
        SCOPED_TRACE(cells);
        fresh();
        level(road(cells), 60, 207, {with_settings("oToycar", kCarX, kCarY, {{"dirx", 1}})});
        oToycar* car = first<oToycar>();
        const int old = car->id, emi = car->emi;
        steps(1);
        stand_on(*car, kCarX); // starts it, then steps off onto the floor
        steps(1);
        hero()->x = 60;
        hero()->y = 207;
        float last_x = car->x;
        while (instance_find<oToycar>(old)) {
            last_x = instance_find<oToycar>(old)->x;
            steps(1);
        }
        if (cells == 200)
            EXPECT_GT(last_x + 3, 736);
        else
            EXPECT_LT(last_x + 3, 736);
        oToycar* fresh_car = first<oToycar>();
        ASSERT_NE(fresh_car, nullptr);
        EXPECT_EQ(fresh_car->x, kCarX);
        EXPECT_EQ(fresh_car->moveOnContact, 1);
        EXPECT_EQ(fresh_car->dirx, 1);
        EXPECT_FALSE(audio_emitter_exists(emi));
        EXPECT_EQ(effects(1074), 1);
    }
}

TEST_F(ToyCar, AWaitingCarOutOfViewStaysAndTheRoomEndFreesItsEmitter) {
    level(road(200), 60, 207, {placed("oToycar", 2000, kCarY)});
    auto& car = *first<oToycar>();
    const int id = car.id, emi = car.emi;
    steps(30);
    EXPECT_EQ(first<oToycar>()->id, id);
    EXPECT_TRUE(audio_emitter_exists(emi));
    enter(3);
    EXPECT_FALSE(audio_emitter_exists(emi));
}

} // namespace
} // namespace kv::test
