/*
 * Checks the falling dark band and the ending scene of the escape. The band tests place it by hand
 * around the hero and look for the catch, the drawing and the release of its sound emitter. The
 * ending tests follow vimbophase from 0 to 3: a wait, the mosquito's flight to the hero, a pause
 * on the hero's place, and a last wait before the transition.
 */
#include "core/globals.h"
#include "engine/core/log.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"
#include "level/devices/dark_escape.h"
#include "level/devices_fixture.h"
#include "story/transition.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 200;

class DarkEscapeTest : public DevicesTest {};

TEST_F(DarkEscapeTest, TheBandCatchesTheHeroOnlyPast32PixelsBelowAndAsksOnce) {
    floor_with_hero(kHeroX);
    oDarkceiling& c = *make<oDarkceiling>(0, 0);
    // Stopped, so the band stays where the test puts it and the distance to the hero is exact: 32
    // pixels below is still free.
    c.vspeed = 0;
    c.y = hero()->y + 32;
    steps(3);
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    EXPECT_EQ(c.caught, 0);
    // A frozen hero is never caught.
    hero()->freeze = 1;
    c.y = hero()->y + 100;
    steps(3);
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    hero()->freeze = 0;
    // Arming the game's alarm gives the catch something to cancel; the -1 expected after the step
    // shows that it did.
    first<oGame>()->alarm[0] = 300;
    steps(1);
    EXPECT_EQ(c.caught, 1);
    EXPECT_EQ(first<oGame>()->alarm[0], -1); // the music stopped
    // The count is taken well after the catch, so a band that asked again in later steps would
    // show more than one transition.
    steps(20);
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_EQ(first<oTransitionIn>()->destination, 127);
}

TEST_F(DarkEscapeTest, TheBandFillsTheViewAboveItsEdgeAndFreesItsEmitter) {
    floor_with_hero(kHeroX);
    oDarkceiling& c = *make<oDarkceiling>(0, 40);
    const int emi = static_cast<int>(c.emi);
    EXPECT_TRUE(audio_emitter_exists(emi));
    const std::vector<DrawCall> fill = drawn("draw_rectangle");
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].args[0], camera_get_view_x(view_camera0));
    EXPECT_EQ(fill[0].args[2],
              camera_get_view_x(view_camera0) + camera_get_view_width(view_camera0));
    // The fill reaches one pixel past the band's y, whatever height the band has come to.
    EXPECT_EQ(fill[0].args[3], c.y + 1);
    EXPECT_EQ(drawn("draw_sprite", spr_darkceiling).size(), 30u);
    c.instance_destroy();
    steps(1);
    EXPECT_FALSE(audio_emitter_exists(emi));
}

TEST_F(DarkEscapeTest, TheEndingFreezesTheHeroStopsTheBandAndTheMosquitoStopsOnTheHero) {
    floor_with_hero(kHeroX + 3); // not a multiple of the mosquito's 8 pixels a step
    oDarkceiling& c = *make<oDarkceiling>(0, -300);
    oDarkending& e = *make<oDarkending>(400, kFloorY - 10);
    steps(1);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(hero()->freeze, 1);
    EXPECT_EQ(hero()->dirx, 1);
    EXPECT_EQ(c.vspeed, 0);
    EXPECT_EQ(e.y, hero()->y);
    EXPECT_EQ(e.x, 0);
    // With the step before, 180 steps have now passed in phase 0; the next one starts the flight.
    steps(179);
    EXPECT_EQ(e.vimbophase, 0);
    steps(1);
    EXPECT_EQ(e.vimbophase, 1);
    EXPECT_TRUE(e.visible);
    double last = e.vimbox;
    while (e.vimbophase == 1) {
        steps(1);
        EXPECT_LE(e.vimbox, kHeroX + 3);
        EXPECT_GE(e.vimbox, last);
        last = e.vimbox;
    }
    // Moves of 8 from 0 give 200 and then 208, so stopping at 203 means the last move is cut short
    // at the hero.
    EXPECT_EQ(e.vimbox, kHeroX + 3);
    EXPECT_EQ(e.vimbophase, 2);
    // The hero's instance is gone once the mosquito arrives, so nothing after this point may rely
    // on hero().
    EXPECT_EQ(instance_number<oPlayer>(), 0);
    EXPECT_EQ(e.sprite_index, spr_kavgnat_idle);
    steps(60);
    EXPECT_EQ(e.vimbophase, 3);
    // Alarm 1 sets alarm 2 in its own alarm turn, before alarm 2's: it fires after 199 steps.
    steps(198);
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    steps(1);
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_EQ(first<oTransitionIn>()->destination, 175);
}

TEST_F(DarkEscapeTest, WithoutAHeroTheMosquitoFliesOnAndABadSkinDrawsSkinZero) {
    floor_with_hero(kHeroX);
    oDarkending& e = *make<oDarkending>(0, 0);
    remove_hero();
    // Running the alarm by hand skips the long wait and starts the flight at once. Ten steps of 8
    // pixels give 80, and with nobody to stop on the phase stays at 1.
    e.alarm0();
    steps(10);
    EXPECT_EQ(e.vimbox, 80);
    EXPECT_EQ(e.vimbophase, 1);
    // A saved skin outside the tables draws with skin 0.
    global.skingnat = 99;
    e.vimbox = 100;
    debug_log_clear();
    const std::vector<DrawCall> parts = drawn("draw_sprite_ext");
    // One part drawn with skin 0's sprite is enough, since the scene draws other parts with the
    // same function.
    bool skin0 = false;
    for (const DrawCall& p : parts)
        skin0 = skin0 || p.args[0] == global.skinsgnat[0];
    EXPECT_TRUE(skin0);
}

} // namespace
} // namespace kv::test
