// The nougat man: its push on the hero, its turns, its fall off a ledge and the fist bouncing.
#include "effects/effect.h"
#include "enemies/nougat_man.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"

namespace kv::test {
namespace {

constexpr int kWalk = spr_nougatman_walk, kTurn = spr_nougatman_turn;

// Open air to the right of a short floor (cells 0 to 9) that the hero stands on.
const std::vector<std::string> kLedgeAndAir = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "##########....................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
};

class Nougatman : public EnemyTest {
  protected:
    oNougatman* at(double x, double y, double dirx = -1) {
        auto* n = make<oNougatman>(x, y);
        n->dirx = dirx;
        return n;
    }
};

TEST_F(Nougatman, ItsMaskStandsOnItsFeetAndItsSpritesRunAFrameAStep) {
    ensure_game();
    EXPECT_EQ(KindRegistry::get().find("oNougatman")->props.mask, 4700);
    const SpriteInfo* m = sprite_find(4700);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bbox_bottom, m->yorig);
    EXPECT_LE(m->xorig - m->bbox_left, 15);
    EXPECT_LE(m->bbox_right - m->xorig, 15);
    for (int s : {kWalk, kTurn})
        EXPECT_EQ(sprite_find(s)->speed, 60) << s;
}

// The hero stands still on the floor at y 127; the nougat man hangs in the air beside him (no
// gravity) at the height that puts the edge of its band where the case wants it.
TEST_F(Nougatman, ItPutsAHeroWithinItsBandSixteenPixelsBeyondItsBoxOnEitherSide) {
    struct Case {
        const char* what;
        double side; // -1 the hero on its left, 1 on its right
        double y;    // the nougat man's y (its box's bottom; the top is 111 above)
        bool pushed;
    };
    for (const Case c :
         {Case{"left, level", -1, 127, true}, Case{"right, level", 1, 127, true},
          Case{"at its top", -1, 238, false}, Case{"just below its top", -1, 237, true},
          Case{"8 below its bottom", 1, 119, false}, Case{"7 below its bottom", 1, 120, true}}) {
        SCOPED_TRACE(c.what);
        level(kLedgeAndAir, {{120, 127}});
        oPlayer* h = hero();
        // 5 px of gap between the boxes: within the 8 that count.
        const double nx = c.side < 0 ? h->bbox_right() + 5 + 15 : h->bbox_left() - 5 - 16;
        oNougatman* n = at(nx, c.y);
        n->grav = 0;
        const double left = n->bbox_left(), right = n->bbox_right();
        const float hero_x = h->x;
        n->step();
        if (!c.pushed)
            EXPECT_EQ(h->x, hero_x);
        else
            EXPECT_EQ(h->x, c.side < 0 ? left - 16 : right + 16);
        EXPECT_EQ(h->inviTimer, 0); // never hurt
    }
}

// The push ignores terrain: a hero pinned against a wall is put inside it, and the nougat man
// walks on until its own wall probe turns it.
TEST_F(Nougatman, APushPutsAHeroPinnedAtAWallIntoItAndReleasesAHangingOne) {
    std::vector<std::string> rows = kFlat;
    rows[5][4] = rows[6][4] = rows[7][4] = '#';
    level(rows, {{100, kFloorY}});
    oPlayer* h = hero();
    h->x = 96;
    h->ledge = 1;
    oNougatman* n = at(110, kFloorY);
    const double left = n->bbox_left();
    n->step();
    EXPECT_EQ(h->x, left - 16);
    EXPECT_EQ(h->x, 79); // inside the wall column 64 to 79
    EXPECT_EQ(h->ledge, 0);
    EXPECT_EQ(h->alarm[4], 10);
}

TEST_F(Nougatman, OnTheGroundAWallOrAMarkerTurnsItAfterTheTurnInTheAirAtOnce) {
    struct Case {
        const char* what;
        char tile;
        double y;
        bool turn_animation;
    };
    for (const Case c : {Case{"wall", '#', kFloorY, true}, Case{"marker", '!', kFloorY, true},
                         Case{"wall, in the air", '#', kFloorY - 20, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = kFlat;
        for (int r = 3; r <= 7; ++r)
            rows[r][20] = c.tile;
        level(rows);
        oNougatman* n = at(300, c.y, 1);
        n->grav = c.y == kFloorY ? 0.2 : 0; // the one in the air stays there
        ASSERT_GT(step_until(
                      w(), [&] { return n->sprite_index == kTurn || n->dirx == -1; }, 60),
                  0);
        if (!c.turn_animation) {
            EXPECT_EQ(n->dirx, -1);
            EXPECT_EQ(n->sprite_index, kWalk);
            continue;
        }
        // It stands through the turn's ten frames, facing on; the step the turn ends in (the
        // animation's end comes before the step) walks it back.
        const float turned_at = n->x;
        steps(9);
        EXPECT_EQ(n->dirx, 1);
        EXPECT_EQ(n->x, turned_at);
        steps(1);
        EXPECT_EQ(n->dirx, -1);
        EXPECT_EQ(n->sprite_index, kWalk);
        EXPECT_EQ(n->x, turned_at - 1);
    }
}

TEST_F(Nougatman, ItWalksOffALedgeOntoTheFloorBelow) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 10; ++c)
        rows[5][c] = rows[6][c] = rows[7][c] = '#'; // a step 48 px high
    level(rows);
    oNougatman* n = at(140, kFloorY - 48, 1);
    steps(60);
    EXPECT_EQ(n->y, kFloorY);
    EXPECT_EQ(n->dirx, 1);
    EXPECT_EQ(n->sprite_index, kWalk);
    EXPECT_GT(n->x, 190);
}

TEST_F(Nougatman, TheFistBouncesOffOncePerThrowAndHurtsNothing) {
    level(kFlat, {{100, kFloorY}});
    hero()->freeze = 1;
    oNougatman* n = at(300, kFloorY);
    n->grav = 0;
    oFist* f = fist_at(300, kFloorY - 40, 1);
    n->on_fist(*f);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(instance_number<oEffect>(), 1);
    n->on_fist(*f); // the spent fist passes
    EXPECT_EQ(instance_number<oEffect>(), 1);
}

TEST_F(Nougatman, WithoutASpawnersDirectionItFacesLeftAndASpawnerTurnsIt) {
    for (const double given : {0.0, 1.0}) {
        SCOPED_TRACE(given);
        level(kFlat);
        global.gendoor = 0;
        auto* s = make<oAppear_common>(200, kFloorY);
        s->gen = 5;
        s->obj = kind_of<oNougatman>();
        s->dirx = given;
        global.gendoor = 5;
        steps(1);
        oNougatman* n = first<oNougatman>();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->dirx, given == 0 ? -1 : 1);
    }
}

} // namespace
} // namespace kv::test
