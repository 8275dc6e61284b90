// The per-part drawing of the hero and of the rider, and the hero's draw event choosing its
// animation.
#include <algorithm>
#include <string>

#include "animation/animation.h"
#include "core/globals.h"
#include "enemies/dark_kavlin.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "hero/draw_player.h"
#include "hero_fixture.h"
#include "ids/sprites.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

// The draw calls below are handed this sheet, and the draw event is expected to choose it by
// itself for the hero the fixture sets up. A part that still reports it has not been swapped for
// one of another sheet.
constexpr int kSheet = spr_player_skin0; // skin 0's part sheet

// The first six arguments of a recorded draw_sprite_ext call, in their order. Angle, colour and
// alpha are left out, so no test built on this type notices a change in them.
struct Drawn {
    int sprite, sub;
    double x, y, xscale, yscale;
};

// Each test starts with a hero on the flat level and an empty, running draw record. Tests change
// the hero and the globals step by step, and a setting stays for the checks after it, so the order
// of the checks matters.
class Draw : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        level(kFlat, 100, 127);
        p = hero();
        // The part scale is multiplied by this value, so 1 lets the scales passed in come out
        // unchanged.
        p->cheatscale = 1;
        draw_record_clear();
        draw_record_enable(true);
    }
    void TearDown() override {
        // Recording is switched by a free function, not by the fixture, so it has to be turned off
        // here or it would run on into later tests.
        draw_record_enable(false);
        HeroTest::TearDown();
    }
    // The sprites drawn since the last call.
    std::vector<Drawn> drawn() {
        std::vector<Drawn> out;
        // Calls other than draw_sprite_ext are skipped here and then lost when the record is
        // cleared. A test that wants the debug text has to read draw_record() itself before
        // calling this.
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_sprite_ext")
                out.push_back({static_cast<int>(c.args[0]), static_cast<int>(c.args[1]), c.args[2],
                               c.args[3], c.args[4], c.args[5]});
        draw_record_clear();
        return out;
    }
    // One part drawn through draw_player at (10, 20), scales (1, 1).
    std::vector<Drawn> part(Instance& self, int sub) {
        // The result holds whatever was recorded since the last clearing, not just this part, so a
        // drawing made earlier has to be collected with drawn() first.
        draw_player(self, kSheet, sub, 10, 20, 1, 1, 0, c_white, 1);
        return drawn();
    }
    oPlayer* p = nullptr;
};

void expect_one(const std::vector<Drawn>& d, int sprite, int sub, double x, double y) {
    // A wrong count leaves the function here, before d[0] is read from a list that may be empty.
    // Scales are not compared; tests that care about them check them on their own.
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
    // The platform offset is added to y alone, 20 + 3 = 23. The part scale turns 1 into 2 in both
    // directions but leaves the anchor at x 10.
    expect_one(d, kSheet, 50, 10, 23);
    EXPECT_DOUBLE_EQ(d[0].xscale, 2);
    EXPECT_DOUBLE_EQ(d[0].yscale, 2);
}

TEST_F(Draw, AFistInFlightHidesTheHandParts) {
    // The fist stands at the room's origin, away from the hero: that one exists is enough to hide
    // the parts.
    instance_create_layer<oFist>(0, 0, "Instances");
    for (int sub : {85, 89, 94, 96, 98, 105, 110, 112, 117, 119, 120, 123, 124})
        EXPECT_TRUE(part(*p, sub).empty()) << sub;
    // Neighbours of the hidden numbers, such as 86 and 88 between 85 and 89, must still draw,
    // which catches a list that has been widened into a range.
    for (int sub : {86, 88, 95, 99, 104, 111, 118, 121, 125})
        EXPECT_EQ(part(*p, sub).size(), 1u) << sub;
    p->fistPower = 20;
    EXPECT_TRUE(part(*p, 92).empty()); // hidden even at full charge
}

TEST_F(Draw, AFullChargeDrawsTheChargedFistBesideTheHero) {
    p->fistPower = 20;
    p->fistframe = 2;
    p->dirx = -1;
    // The place comes from the hero and not from the (10, 20) passed in: 34 to the right when
    // facing left, and 42 up. The part is 126 plus the charge frame, here 126 + 2 = 128.
    expect_one(part(*p, 92), kSheet, 128, p->x + 34, p->y - 42);
    p->fistframe = 0.5;
    p->ledge = 1;
    // Holding a ledge moves the charged fist a further 8 right and 8 down. Frame 0.5 still gives
    // the first part, 126.
    expect_one(part(*p, 85), kSheet, 126, p->x + 34 + 8, p->y - 42 + 8);
    global.fistType = 1;
    expect_one(part(*p, 85), 76, 41, p->x + 34, p->y - 42); // the gold form has no ledge term
    p->fistPower = 19.5;
    // The charged form needs the full 20. At 19.5 the part goes through the ordinary gold swap,
    // which subtracts 85: 92 - 85 = 7, drawn at the position passed in.
    expect_one(part(*p, 92), 76, 7, 10, 20); // below full: an ordinary gold part
}

TEST_F(Draw, TheGoldFistSwapsPartsUpTo130) {
    global.fistType = 1;
    // The last part that is swapped: 130 - 85 = 45 on the gold sheet. Part 131 keeps its number
    // and its sheet.
    expect_one(part(*p, 130), 76, 45, 10, 20);
    expect_one(part(*p, 131), kSheet, 131, 10, 20);
    global.skin = 19;
    // Skin 19 takes its gold parts from sheet 82 instead of 76, with the same numbering: 85 - 85 =
    // 0.
    expect_one(part(*p, 85), 82, 0, 10, 20);
}

TEST_F(Draw, TheSuperHelicopterAndTheCurseSwapTheirParts) {
    global.superheli = 1;
    expect_one(part(*p, 57), 77, 0, 10, 20);
    expect_one(part(*p, 56), kSheet, 56, 10, 20);
    // Part 27 needs both superheli and heli: with superheli alone it stays 27, and once heli is
    // set it becomes 24. Part 57 is swapped without heli.
    expect_one(part(*p, 27), kSheet, 27, 10, 20);
    p->heli = 1;
    expect_one(part(*p, 27), kSheet, 24, 10, 20);
    global.superheli = 0;
    global.curse = 1;
    // The swapped part sits one pixel higher, 20 - 1 = 19. A curse of 0 swaps as well, as the next
    // test shows with part 23, while -1 leaves the part alone.
    expect_one(part(*p, 22), kSheet, 34, 10, 19);
    global.curse = -1;
    expect_one(part(*p, 22), kSheet, 22, 10, 20);
}

TEST_F(Draw, ASmallHeroOnALedgeIsDrawnLowerExceptTheCursedPart) {
    p->tiny = 2;
    p->ledge = 1;
    // Small and on a ledge, the part is drawn 8 lower, 20 + 8 = 28. The cursed part below keeps
    // its own 19 and does not get the 8.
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
    // For the hero, part 85 would be hidden by the fist in flight or else taken from the gold
    // sheet. draw_player goes by the instance it is given, so for the double only the platform
    // offset remains, 20 + 5 = 25, and cheatscale is ignored.
    auto d = part(*dark, 85);
    expect_one(d, kSheet, 85, 10, 25);
    EXPECT_DOUBLE_EQ(d[0].xscale, 1);
}

TEST_F(Draw, TheRiderIsShiftedRightAndGoldUpTo125WithSkinThreesSheet) {
    p->platydiff = 2;
    draw_kavgnat(*p, kSheet, 60, 10, 20, -1, 1, 0, c_white, 1);
    // The rider moves 10 to the right, 10 + 10 = 20, with xscale -1 here and with 1 below, so the
    // shift is not mirrored with the figure.
    expect_one(drawn(), kSheet, 60, 20, 22);
    global.fistType = 1;
    draw_kavgnat(*p, kSheet, 125, 10, 20, 1, 1, 0, c_white, 1);
    // The same subtraction of 85 as for the hero, 125 - 85 = 40, but it ends at 125 here instead
    // of 130.
    expect_one(drawn(), 76, 40, 20, 22);
    draw_kavgnat(*p, kSheet, 126, 10, 20, 1, 1, 0, c_white, 1);
    expect_one(drawn(), kSheet, 126, 20, 22);
    global.skin = 3;
    draw_kavgnat(*p, kSheet, 85, 10, 20, 1, 1, 0, c_white, 1);
    expect_one(drawn(), 82, 0, 20, 22);
}

TEST_F(Draw, ASkinOutsideTheTableFallsBackToSkinZero) {
    global.skin = 40;
    // The expected sheet is read from the table itself, so the test holds whatever the entries
    // are. The skins 40 and -1 cover both ends of the index check.
    EXPECT_EQ(hero_part_sheet(), global.skins[0]);
    global.skin = -1;
    EXPECT_EQ(hero_part_sheet(), global.skins[0]);
    global.skin = 5;
    EXPECT_EQ(hero_part_sheet(), global.skins[5]);
}

// Facing left mirrors the whole figure about the hero's vertical line, offsets and parts alike;
// the small hero is drawn at half size about its origin.
TEST_F(Draw, TheDrawEventDrawsTheAnimationOfTheStateMirroredAndHalvedBySize) {
    p->sprite_index = spr_player_walk; // the walk, whose parts stand on both sides of the anchor
    p->image_index = 8;
    p->draw();
    // This first drawing is the yardstick for the three cases below, which take it as facing right
    // at full size.
    auto d = drawn();
    ASSERT_FALSE(d.empty());
    bool both_sides = false;
    for (const Drawn& one : d) {
        EXPECT_EQ(one.sprite, kSheet);
        both_sides = both_sides || one.x > p->x;
    }
    ASSERT_TRUE(both_sides);
    struct Case {
        double dirx, tiny;
    };
    for (Case c : {Case{-1, 1}, Case{1, 2}, Case{-1, 2}}) {
        SCOPED_TRACE(testing::Message() << "dirx " << c.dirx << " tiny " << c.tiny);
        p->dirx = c.dirx;
        p->tiny = c.tiny;
        p->draw();
        auto m = drawn();
        ASSERT_EQ(m.size(), d.size());
        // Mirroring and size combine horizontally: dirx -1 with tiny 2 gives -0.5, so a part 6 to
        // the right lands 3 to the left with its xscale halved and negated. Vertically only the
        // size counts.
        const double k = c.dirx / c.tiny;
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(m[i].sub, d[i].sub);
            EXPECT_NEAR(m[i].x - p->x, (d[i].x - p->x) * k, 1e-4) << i;
            EXPECT_NEAR(m[i].y - p->y, (d[i].y - p->y) / c.tiny, 1e-4) << i;
            EXPECT_DOUBLE_EQ(m[i].xscale, d[i].xscale * k) << i;
            EXPECT_DOUBLE_EQ(m[i].yscale, d[i].yscale / c.tiny) << i;
        }
    }
    p->dirx = 1;
    p->tiny = 1;
    // Sprites without an animation in the hero's own draw event. 33 and 43 belong to the bodies
    // for winning and drowning, and 46 is one past the last state.
    for (int none : {32, 33, 35, 43, 46}) {
        p->sprite_index = none;
        p->draw();
        EXPECT_TRUE(drawn().empty()) << none;
    }
}

// Each animation state draws exactly its own animation (compared with a direct call of the
// named one, so two swapped entries fail), whose frames its sprite paces one for one; and so do
// the bodies that take the hero's place.
TEST_F(Draw, EveryStateAndEveryBodyDrawsItsOwnAnimation) {
    // The position in this table is the sprite index, so an entry added or removed in the middle
    // shifts all those after it. A null marks a sprite for which the hero draws nothing.
    const char* const names[46] = {"idle",
                                   "walk",
                                   "run",
                                   "jump",
                                   "tofall",
                                   "landing",
                                   "fall",
                                   "fist_start",
                                   "fist_load",
                                   "fist_throw",
                                   "fist_inair",
                                   "heli",
                                   "heli_stop",
                                   "duck_start",
                                   "duck_stop",
                                   "duck_idle",
                                   "duck_move",
                                   "climb_idle",
                                   "climb_up",
                                   "climb_down",
                                   "climb_fist_load",
                                   "climb_fist_throw",
                                   "ledge",
                                   "ledge_idle",
                                   "ring",
                                   "ledge_fist_load",
                                   "ledge_fist_throw",
                                   "hurt",
                                   "idle_fast",
                                   "idle_fast_stop",
                                   "jump_run",
                                   "jump_spin",
                                   nullptr,
                                   nullptr,
                                   "plant",
                                   nullptr,
                                   "run_stop",
                                   "win_boss",
                                   "grimace",
                                   "idle_special1",
                                   "idle_special2",
                                   "idle_special3",
                                   "idle_scared",
                                   nullptr,
                                   "edge_right",
                                   "edge_left"};
    // The ring matters to state 24 alone, which draws nothing without one. Being level with the
    // hero, it lets the direct call below go without an angle.
    auto* r =
        instance_create_layer<oPinkring>(p->x + 100, p->y, "Instances"); // straight to the right
    p->ringId = r->id;
    p->dirx = -1;
    for (int state = 0; state < 46; ++state) {
        if (!names[state]) continue;
        const std::string name = std::string("anim_player_") + names[state];
        SCOPED_TRACE(testing::Message() << "state " << state << " " << name);
        EXPECT_EQ(sprite_get_number(state), anim_frame_count(name));
        AnimCall call;
        call.sheet = kSheet;
        // On a ring the hero is drawn 48 pixels towards it, here straight to the right; the other
        // states are drawn at his own position.
        call.x = state == 24 ? p->x + 48 : p->x;
        call.y = p->y;
        call.xscale = -1;
        // Frame 0 must draw something, so two empty lists cannot pass as equal there. Frame 5 may
        // be empty as long as both sides agree.
        for (float frame : {0.0f, 5.0f}) {
            p->sprite_index = state;
            p->image_index = frame;
            p->draw();
            auto got = drawn();
            ASSERT_TRUE(anim_draw(name, *p, call));
            auto want = drawn();
            if (frame == 0) {
                EXPECT_FALSE(want.empty());
            }
            ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].sub, want[i].sub);
                EXPECT_DOUBLE_EQ(got[i].x, want[i].x);
                EXPECT_DOUBLE_EQ(got[i].y, want[i].y);
            }
        }
    }
    // The bodies: each sprite with its animation, again compared with a direct call.
    struct Body {
        Instance* self;
        int sprite;
        const char* anim;
    };
    const Body bodies[] = {
        {instance_create_layer<oPlayerWin>(p->x, p->y, "Instances"), 33, "anim_player_win"},
        {instance_create_layer<oPlayerWin>(p->x, p->y, "Instances"), 106, "anim_kavgnat_win"},
        {instance_create_layer<oPlayerDeathfall>(p->x, p->y, "Instances"), -1,
         "anim_player_deathfall"},
        {instance_create_layer<oPlayerDeath>(p->x, p->y, "Instances"), 27, "anim_player_hurt"},
        {instance_create_layer<oPlayerDeath>(p->x, p->y, "Instances"), 43, "anim_player_drown"},
    };
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.anim);
        // A sprite of -1 keeps the one the body was created with. The two winning bodies are of
        // one type and differ only in the sprite set here.
        if (b.sprite >= 0) b.self->sprite_index = b.sprite;
        b.self->image_index = 0;
        b.self->image_xscale = 1;
        // Only this type is given a dirx. Facing right matches the direct call below, whose scale
        // is left at its default.
        if (auto* death = dynamic_cast<oPlayerDeath*>(b.self)) death->dirx = 1;
        b.self->draw();
        auto got = drawn();
        EXPECT_FALSE(got.empty());
        AnimCall call;
        call.sheet = kSheet;
        call.sheet2 = ride_part_sheet();
        call.x = b.self->x;
        call.y = b.self->y;
        ASSERT_TRUE(anim_draw(b.anim, *b.self, call));
        auto want = drawn();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Unlike the states above, the sheet is compared too, since a body may draw from two
            // of them.
            EXPECT_EQ(got[i].sprite, want[i].sprite);
            EXPECT_EQ(got[i].sub, want[i].sub);
            EXPECT_DOUBLE_EQ(got[i].x, want[i].x);
        }
        // The win on the mosquito draws the mosquito's parts from the ride's sheet.
        if (std::string(b.anim) == "anim_kavgnat_win") {
            EXPECT_TRUE(std::any_of(want.begin(), want.end(),
                                    [](const Drawn& d) { return d.sprite == ride_part_sheet(); }));
        }
    }
}

TEST_F(Draw, TheDebugOverlayListsTheStateAtTheViewCorner) {
    p->draw();
    int texts = 0;
    for (const DrawCall& c : draw_record())
        texts += c.function == "draw_text";
    EXPECT_EQ(texts, 0);
    draw_record_clear();
    global.debug = 1;
    p->draw();
    std::vector<std::string> lines;
    // Only text starting exactly at the view's left edge counts as a line of the overlay.
    for (const DrawCall& c : draw_record())
        if (c.function == "draw_text" && c.args[0] == camera_get_view_x(view_camera0))
            lines.push_back(c.text);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "xspeed: 0");
    EXPECT_EQ(lines[12], "ring: 0");
}

TEST_F(Draw, OnARingTheHeroIsDrawnUnmirroredTowardsTheRing) {
    auto* r = instance_create_layer<oPinkring>(p->x + 100, p->y, "Instances");
    p->ring = 1;
    p->ringId = r->id;
    p->sprite_index = spr_player_ring;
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
        // Right of the hero the shift is (48, 0), above him (0, -48), so the two drawings differ
        // by 48 both ways. The same difference for each part means that the figure moves as a
        // whole and does not turn with the ring.
        EXPECT_NEAR(right[i].x - above[i].x, 48, 1e-3);
        EXPECT_NEAR(right[i].y - above[i].y, 48, 1e-3);
    }
    p->ringId = -1; // no ring: nothing at all
    p->draw();
    EXPECT_TRUE(drawn().empty());
}

} // namespace
} // namespace kv::test
