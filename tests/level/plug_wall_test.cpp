#include "core/globals.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices_fixture.h"
#include "level/spawners/quilbo_plug.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class PlugWallTest : public DevicesTest {};

TEST_F(PlugWallTest, ThePlugStartsItsTriggerChainOnAFirstPlayAndOnAReplay) {
    struct Case {
        double skipPhase;
        int last_gen, last_at;
        bool music_stops;
    };
    // The plug's alarm 0 sets the next alarm in its own alarm turn, before alarms 1 and 2: they
    // fire one step earlier than their count, so 259 and 159 steps after the hit.
    for (const Case c : {Case{0, 3, 259, true}, Case{1, 2, 159, false}}) {
        fresh();
        floor_with_hero(kHeroX);
        global.skipPhase = c.skipPhase;
        oQuilboPlug& p = *make<oQuilboPlug>(kHeroX + 100, 60);
        auto* f = make<oFist>(p.x, p.y);
        p.collide_fist(*f);
        EXPECT_EQ(f->returning, 1);
        EXPECT_EQ(p.done, 1);
        EXPECT_EQ(playing(snd_fist_bounce), 1);
        auto* g = first<oGame>();
        g->alarm[0] = 500; // music alternation running
        steps(99);
        EXPECT_EQ(global.gendoor, 0);
        steps(1);
        EXPECT_EQ(global.gendoor, 1);
        EXPECT_EQ(playing(snd_quilbo_plug_chain), 1);
        EXPECT_EQ(g->alarm[0] == -1, c.music_stops);
        steps(c.last_at - 101);
        EXPECT_EQ(global.gendoor, 1);
        steps(1);
        EXPECT_EQ(global.gendoor, c.last_gen);
        // Knocked out for good: a second hit does nothing.
        auto* f2 = make<oFist>(p.x, p.y);
        p.collide_fist(*f2);
        EXPECT_EQ(f2->returning, 0);
    }
}

TEST_F(PlugWallTest, ThePanWallStopsAHeroOnFootFromEitherSideButNotOnThePan) {
    struct Case {
        const char* what;
        float dx, dy;
        double xspeed, onPan;
        float expected_dx;
    };
    // The wall's box runs from x - 16 to x + 15.
    const Case cases[] = {
        {"walking in from the left", -20, 0, 2, 0, -24},
        {"walking in from the right", 22, 0, -2, 0, 23},
        {"on the pan", -20, 0, 2, 1, -20},
        {"64 above", -20, -64, 2, 0, -20},
        {"63 above", -20, -63, 2, 0, -24},
    };
    for (const Case& c : cases) {
        fresh();
        floor_with_hero(kHeroX);
        steps(1);
        oPanWall& w = *make<oPanWall>(kHeroX + 100, kFloorY);
        oPlayer& h = *hero();
        h.x = w.x + c.dx;
        h.y = w.y + c.dy;
        h.xspeed = c.xspeed;
        h.onPan = c.onPan;
        w.step();
        EXPECT_EQ(h.x, w.x + c.expected_dx) << c.what;
        EXPECT_EQ(h.xspeed, c.expected_dx == c.dx ? c.xspeed : 0) << c.what;
    }
}

TEST_F(PlugWallTest, ThePanWallFlickersAndTheBoardShowsItsText) {
    floor_with_hero(kHeroX);
    oPanWall& w = *make<oPanWall>(kHeroX + 100, kFloorY);
    // Its animation end sets the alarm (30 to 60) before the alarms' turn of that same step, so
    // the alarm has already counted once by the end of the step: it shows again n - 1 steps on.
    int n = 0;
    while (w.visible) {
        steps(1);
        ASSERT_LT(++n, 100);
    }
    const int wait = w.alarm[0];
    EXPECT_GE(wait, 29);
    EXPECT_LE(wait, 59);
    EXPECT_EQ(w.image_speed, 0);
    steps(wait - 1);
    EXPECT_FALSE(w.visible);
    steps(1);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.image_speed, 1);
    EXPECT_EQ(w.image_index, 0);
    // The board without creation code shows "0", 10 pixels right of its origin.
    oCalculation& b = *make<oCalculation>(40, 20);
    std::vector<DrawCall> texts = drawn("draw_text");
    bool found = false;
    for (const DrawCall& t : texts)
        found = found || (t.text == "0" && t.args[0] == 50 && t.args[1] == 20);
    EXPECT_TRUE(found);
    b.text = "12+21=";
    texts = drawn("draw_text");
    found = false;
    for (const DrawCall& t : texts)
        found = found || t.text == "12+21=";
    EXPECT_TRUE(found);
}

} // namespace
} // namespace kv::test
