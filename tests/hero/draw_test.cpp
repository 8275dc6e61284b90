// The per-part drawing of the hero and of the rider, and the hero's draw event choosing its
// animation.
#include "animation/animation.h"
#include "engine/draw.h"
#include "enemies/enemy_kinds.h"
#include "game/globals.h"
#include "hero/draw_player.h"
#include "hero_fixture.h"
#include "level/furniture.h"

namespace kv::test {
namespace {

constexpr int kSheet = 78;  // skin 0's part sheet

struct Drawn {
    int sprite, sub;
    double x, y, xscale, yscale;
};

class Draw : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        level(kFlat, 100, 127);
        p = hero();
        p->cheatscale = 1;
        draw_record_clear();
        draw_record_enable(true);
    }
    void TearDown() override {
        draw_record_enable(false);
        HeroTest::TearDown();
    }
    // The sprites drawn since the last call.
    std::vector<Drawn> drawn() {
        std::vector<Drawn> out;
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_sprite_ext")
                out.push_back({static_cast<int>(c.args[0]), static_cast<int>(c.args[1]), c.args[2], c.args[3],
                               c.args[4], c.args[5]});
        draw_record_clear();
        return out;
    }
    // One part drawn through draw_player at (10, 20), scales (1, 1).
    std::vector<Drawn> part(Instance& self, int sub) {
        draw_player(self, kSheet, sub, 10, 20, 1, 1, 0, c_white, 1);
        return drawn();
    }
    oPlayer* p = nullptr;
};

void expect_one(const std::vector<Drawn>& d, int sprite, int sub, double x, double y) {
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].sprite, sprite);
    EXPECT_EQ(d[0].sub, sub);
    EXPECT_DOUBLE_EQ(d[0].x, x);
    EXPECT_DOUBLE_EQ(d[0].y, y);
}

TEST_F(Draw, APlainPartTakesThePlatformOffsetAndThePartScale) {
    p->platydiff = 3;
    p->cheatscale = 2;
    auto d = part(*p, 50);
    expect_one(d, kSheet, 50, 10, 23);
    EXPECT_DOUBLE_EQ(d[0].xscale, 2);
    EXPECT_DOUBLE_EQ(d[0].yscale, 2);
}

TEST_F(Draw, AFistInFlightHidesTheHandParts) {
    instance_create_layer<oFist>(0, 0, "Instances");
    for (int sub : {85, 89, 94, 96, 98, 105, 110, 112, 117, 119, 120, 123, 124}) EXPECT_TRUE(part(*p, sub).empty()) << sub;
    for (int sub : {86, 88, 95, 99, 104, 111, 118, 121, 125}) EXPECT_EQ(part(*p, sub).size(), 1u) << sub;
    p->fistPower = 20;
    EXPECT_TRUE(part(*p, 92).empty());  // hidden even at full charge
}

TEST_F(Draw, AFullChargeDrawsTheChargedFistBesideTheHero) {
    p->fistPower = 20;
    p->fistframe = 2;
    p->dirx = -1;
    expect_one(part(*p, 92), kSheet, 128, p->x + 34, p->y - 42);
    p->fistframe = 0.5;
    p->ledge = 1;
    expect_one(part(*p, 85), kSheet, 126, p->x + 34 + 8, p->y - 42 + 8);
    global.fistType = 1;
    expect_one(part(*p, 85), 76, 41, p->x + 34, p->y - 42);  // the gold form has no ledge term
    p->fistPower = 19.5;
    expect_one(part(*p, 92), 76, 7, 10, 20);  // below full: an ordinary gold part
}

TEST_F(Draw, TheGoldFistSwapsPartsUpTo130) {
    global.fistType = 1;
    expect_one(part(*p, 130), 76, 45, 10, 20);
    expect_one(part(*p, 131), kSheet, 131, 10, 20);
    global.skin = 19;
    expect_one(part(*p, 85), 82, 0, 10, 20);
}

TEST_F(Draw, TheSuperHelicopterAndTheCurseSwapTheirParts) {
    global.superheli = 1;
    expect_one(part(*p, 57), 77, 0, 10, 20);
    expect_one(part(*p, 56), kSheet, 56, 10, 20);
    expect_one(part(*p, 27), kSheet, 27, 10, 20);
    p->heli = 1;
    expect_one(part(*p, 27), kSheet, 24, 10, 20);
    global.superheli = 0;
    global.curse = 1;
    expect_one(part(*p, 22), kSheet, 34, 10, 19);
    global.curse = -1;
    expect_one(part(*p, 22), kSheet, 22, 10, 20);
}

TEST_F(Draw, ASmallHeroOnALedgeIsDrawnLowerExceptTheCursedPart) {
    p->tiny = 2;
    p->ledge = 1;
    expect_one(part(*p, 50), kSheet, 50, 10, 28);
    global.curse = 0;
    expect_one(part(*p, 23), kSheet, 34, 10, 19);
}

TEST_F(Draw, TheDarkDoubleDrawsItsPartsPlainly) {
    auto* dark = instance_create_layer<oDarkKavlin>(0, 0, "Instances");
    dark->platydiff = 5;
    dark->cheatscale = 2;
    instance_create_layer<oFist>(0, 0, "Instances");
    global.fistType = 1;
    global.curse = 0;
    auto d = part(*dark, 85);
    expect_one(d, kSheet, 85, 10, 25);
    EXPECT_DOUBLE_EQ(d[0].xscale, 1);
}

TEST_F(Draw, TheRiderIsShiftedRightAndGoldUpTo125WithSkinThreesSheet) {
    p->platydiff = 2;
    draw_kavgnat(*p, kSheet, 60, 10, 20, -1, 1, 0, c_white, 1);
    expect_one(drawn(), kSheet, 60, 20, 22);
    global.fistType = 1;
    draw_kavgnat(*p, kSheet, 125, 10, 20, 1, 1, 0, c_white, 1);
    expect_one(drawn(), 76, 40, 20, 22);
    draw_kavgnat(*p, kSheet, 126, 10, 20, 1, 1, 0, c_white, 1);
    expect_one(drawn(), kSheet, 126, 20, 22);
    global.skin = 3;
    draw_kavgnat(*p, kSheet, 85, 10, 20, 1, 1, 0, c_white, 1);
    expect_one(drawn(), 82, 0, 20, 22);
}

TEST_F(Draw, ASkinOutsideTheTableFallsBackToSkinZero) {
    global.skin = 40;
    EXPECT_EQ(hero_part_sheet(), global.skins[0]);
    global.skin = -1;
    EXPECT_EQ(hero_part_sheet(), global.skins[0]);
    global.skin = 5;
    EXPECT_EQ(hero_part_sheet(), global.skins[5]);
}

TEST_F(Draw, TheDrawEventDrawsTheAnimationOfTheStateMirroredAndHalvedBySize) {
    p->sprite_index = 0;
    p->image_index = 0;
    p->draw();
    auto d = drawn();
    ASSERT_FALSE(d.empty());
    for (const Drawn& one : d) EXPECT_EQ(one.sprite, kSheet);
    p->dirx = -1;
    p->tiny = 2;
    p->draw();
    auto mirrored = drawn();
    ASSERT_EQ(mirrored.size(), d.size());
    EXPECT_DOUBLE_EQ(std::abs(mirrored[0].xscale), 0.5);
    for (int none : {32, 33, 35, 43, 46}) {
        p->sprite_index = none;
        p->draw();
        EXPECT_TRUE(drawn().empty()) << none;
    }
}

// A misnamed animation draws nothing without a word: every state the hero shows must reach its
// animation in the data, and so must the bodies that take the hero's place.
TEST_F(Draw, EveryStateAndEveryBodyDrawsItsAnimation) {
    auto* r = instance_create_layer<oPinkring>(p->x + 100, p->y, "Instances");
    p->ringId = r->id;
    for (int state = 0; state <= 45; ++state) {
        if (state == 32 || state == 33 || state == 35 || state == 43) continue;
        p->sprite_index = state;
        p->image_index = 0;
        p->draw();
        EXPECT_FALSE(drawn().empty()) << "state " << state;
    }
    auto body = [&](Instance* b, int sprite) {
        if (sprite >= 0) b->sprite_index = sprite;
        b->image_index = 0;
        b->draw();
        EXPECT_FALSE(drawn().empty()) << b->object_index << " " << sprite;
    };
    body(instance_create_layer<oPlayerWin>(p->x, p->y, "Instances"), 33);
    body(instance_create_layer<oPlayerWin>(p->x, p->y, "Instances"), 106);
    body(instance_create_layer<oPlayerDeathfall>(p->x, p->y, "Instances"), -1);
    body(instance_create_layer<oPlayerDeath>(p->x, p->y, "Instances"), 27);
    body(instance_create_layer<oPlayerDeath>(p->x, p->y, "Instances"), 43);
}

TEST_F(Draw, TheDebugOverlayListsTheStateAtTheViewCorner) {
    p->draw();
    int texts = 0;
    for (const DrawCall& c : draw_record()) texts += c.function == "draw_text";
    EXPECT_EQ(texts, 0);
    draw_record_clear();
    global.debug = 1;
    p->draw();
    std::vector<std::string> lines;
    for (const DrawCall& c : draw_record())
        if (c.function == "draw_text" && c.args[0] == camera_get_view_x(view_camera0)) lines.push_back(c.text);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "xspeed: 0");
    EXPECT_EQ(lines[12], "ring: 0");
}

TEST_F(Draw, OnARingTheHeroIsDrawnUnmirroredTowardsTheRing) {
    auto* r = instance_create_layer<oPinkring>(p->x + 100, p->y, "Instances");
    p->ring = 1;
    p->ringId = r->id;
    p->sprite_index = 24;
    p->image_index = 0;
    p->dirx = 1;
    p->draw();
    auto right = drawn();
    p->dirx = -1;
    p->draw();
    auto left = drawn();
    ASSERT_FALSE(right.empty());
    ASSERT_EQ(left.size(), right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_DOUBLE_EQ(left[i].xscale, right[i].xscale);
        EXPECT_DOUBLE_EQ(left[i].x, right[i].x);
    }
    // Drawn 48 pixels towards the ring: to its right, then straight above.
    r->y = p->y - 100;
    r->x = p->x;
    p->draw();
    auto above = drawn();
    ASSERT_EQ(above.size(), right.size());
    for (size_t i = 0; i < above.size(); ++i) {
        EXPECT_NEAR(right[i].x - above[i].x, 48, 1e-3);
        EXPECT_NEAR(right[i].y - above[i].y, 48, 1e-3);
    }
    p->ringId = -1;  // no ring: nothing at all
    p->draw();
    EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace kv::test
