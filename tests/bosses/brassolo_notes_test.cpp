// What the saxophone boss blows: the volleys by shootTime and difficulty, the stream, and the
// bomb and mini notes. The bomb's blast lasts 19 steps, not 20: its alarm 3, set by alarm 2,
// fires one step before its count (the runtime's alarm rule).
#include <algorithm>
#include <cmath>
#include <vector>

#include "brassolo_fixture.h"
#include "common/zone_edges.h"

namespace kv::test {
namespace {

using namespace brassolo;

template <class T> std::vector<T*> in_creation_order() {
    std::vector<T*> all;
    for (T* i : with<T>())
        all.push_back(i);
    std::sort(all.begin(), all.end(), [](const T* a, const T* b) { return a->id < b->id; });
    return all;
}

class Volleys : public BrassoloTest {};

TEST_F(Volleys, AtFrame26EachShootTimeBlowsItsNotesAndTheHarderFightItsExtraBomb) {
    // A bomb as the boss, facing left, leaves it: hspeed, vspeed (before the first step's
    // gravity), alarm 0 (-1: not armed), alarm 1.
    struct Bomb {
        float h, v;
        int a0, a1;
    };
    struct Case {
        double shootTime, difficulty;
        int bad;
        std::vector<Bomb> bombs;
    };
    const Bomb burst60{-1, -4, 60, -1};
    const std::vector<Case> cases = {
        {0, 0, 0, {}},
        {0, 1, 0, {}},
        {1, 0, 1, {}},
        {1, 1, 1, {burst60}},
        {2, 0, 0, {burst60}},
        {2, 1, 0, {burst60, {-2, -4.5f, -1, 10}}},
        {3, 0, 0, {burst60, {-2, -5, 80, -1}}},
        {3, 1, 0, {burst60, {-2, -5, 80, -1}}},
        {4, 0, 0, {{-1.5f, -4, -1, 10}}},
        {4, 1, 0, {{-1.5f, -4, -1, 10}, {-1, -5, -1, 10}}},
        {5, 1, 0, {}},
        {6, 0, 0, {}},
        {7, 1, 0, {}},
        {8, 0, 1, {}},
        {8, 1, 1, {{-1, -4, 30, -1}}},
        {9, 0, 0, {{-1.5f, -4, -1, 10}, {-2, -3.5f, -1, 10}, {-1, -4.5f, -1, 10}}},
        {9, 1, 0, {{-1.5f, -4, -1, 10}, {-2, -3.5f, -1, 10}, {-1, -4.5f, -1, 10}}},
        {10, 0, 0, {burst60, {-2, -5, 80, -1}, {-2, -3, 40, -1}}},
        {10, 1, 0, {burst60, {-2, -5, 80, -1}, {-2, -3, 40, -1}}},
        {11, 1, 1, {{-1, -4, 30, -1}}},
        {12, 0, 0, {burst60}},
        {12, 1, 0, {burst60, {-2, -4.5f, -1, 10}}},
        {13, 0, 0, {}},
        {13, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shootTime " << c.shootTime << " difficulty " << c.difficulty);
        fresh();
        oBrassolo& b = arena_boss(12, 200, -1);
        global.bossdifficulty = c.difficulty;
        b.alarm[0] = -1;
        b.shootTime = c.shootTime;
        b.sprite_index = kBlow;
        b.image_index = 25;
        mark();
        steps(1);
        ASSERT_FLOAT_EQ(b.image_index, 26);
        EXPECT_EQ(starts(kSndBlow), 1);
        EXPECT_EQ(instance_number<oBadNote>(), c.bad);
        for (const oBadNote* n : in_creation_order<oBadNote>()) {
            EXPECT_FLOAT_EQ(n->xstart, 168);
            EXPECT_FLOAT_EQ(n->ystart, 175);
            EXPECT_DOUBLE_EQ(n->yspeed, -4);
            EXPECT_DOUBLE_EQ(n->dirx, -1);
        }
        const std::vector<oBadNoteBomb*> bombs = in_creation_order<oBadNoteBomb>();
        ASSERT_EQ(bombs.size(), c.bombs.size());
        for (size_t i = 0; i < bombs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(bombs[i]->xstart, 168);
            EXPECT_FLOAT_EQ(bombs[i]->ystart, 175);
            EXPECT_FLOAT_EQ(bombs[i]->hspeed, c.bombs[i].h);
            EXPECT_NEAR(bombs[i]->vspeed, c.bombs[i].v + 0.1, 1e-5); // its first step's gravity
            EXPECT_EQ(bombs[i]->alarm[0], c.bombs[i].a0);
            EXPECT_EQ(bombs[i]->alarm[1], c.bombs[i].a1);
        }
        // The stream blows (5 to 7) make only their mini note of the frame.
        const bool stream = c.shootTime >= 5 && c.shootTime <= 7;
        EXPECT_EQ(instance_number<oBadNoteMini>(), stream ? 1 : 0);
    }
}

TEST_F(Volleys, TheStreamBlows21MiniNotesAtHalfSpeedOr11AtFullThenANoteAndAShake) {
    struct Case {
        double sax_hp, shootTime, difficulty;
        int minis, bombs;
    };
    for (const Case c : {Case{8, 5, 0, 21, 0}, Case{4, 6, 0, 11, 0}, Case{6, 7, 1, 21, 1}}) {
        SCOPED_TRACE(c.sax_hp);
        fresh();
        oBrassolo& b = arena_boss(c.sax_hp, 200, -1);
        global.bossdifficulty = c.difficulty;
        b.shootTime = c.shootTime; // phase 9 (health 4) keeps the blow at full speed
        ASSERT_EQ(until_pose(b, kBlow), 120);
        ASSERT_GT(step_until(w(), [&] { return real_eq(b.image_index, 35); }), 0);
        EXPECT_EQ(instance_number<oBadNoteMini>(), c.minis);
        for (const oBadNoteMini* m : in_creation_order<oBadNoteMini>()) {
            EXPECT_FLOAT_EQ(m->xstart, 168);
            EXPECT_GE(m->ystart, 167 - 4);
            EXPECT_LE(m->ystart, 167 + 4);
            EXPECT_FLOAT_EQ(m->hspeed, -4);
            EXPECT_GE(m->vspeed, -1);
            EXPECT_LE(m->vspeed, 1);
        }
        ASSERT_EQ(instance_number<oBadNote>(), 1);
        EXPECT_FLOAT_EQ(first<oBadNote>()->xstart, 168);
        EXPECT_FLOAT_EQ(first<oBadNote>()->ystart, 167);
        EXPECT_DOUBLE_EQ(first<oBackground>()->shake, 4);
        EXPECT_EQ(instance_number<oBadNoteBomb>(), c.bombs);
        if (c.bombs) {
            EXPECT_FLOAT_EQ(first<oBadNoteBomb>()->ystart, 175);
            EXPECT_FLOAT_EQ(first<oBadNoteBomb>()->hspeed, -1);
        }
        steps(1);
        EXPECT_EQ(instance_number<oBadNoteMini>(), c.minis); // frame 36 blows nothing
    }
}

class BombNote : public BrassoloTest {
  protected:
    // A floor `cols` wide whose top is at y 240, with the hero at hero_x (none when negative).
    void floor_room(float hero_x = -1, int cols = 40) {
        if (hero_x >= 0)
            level(sax_floor(cols), std::pair<float, float>{hero_x, kSaxFloor});
        else
            level(sax_floor(cols));
    }
    oBadNoteBomb* bomb(double x, double y) {
        auto* b = make<oBadNoteBomb>(x, y);
        b->vspeed = 0;
        return b;
    }
    // Steps until the bomb has landed; -1 when it does not within `limit`.
    int until_landed(const oBadNoteBomb& b, int limit = 300) {
        return step_until(
            w(), [&] { return b.bomb > 0.5; }, limit);
    }
};

TEST_F(BombNote, TheAirBurstThrowsEightMiniNotesInAStarInItsOrderAndGoes) {
    floor_room();
    oBadNoteBomb* b = bomb(200, 100);
    b->alarm[0] = 5;
    mark();
    steps(5);
    EXPECT_FALSE(instance_exists<oBadNoteBomb>());
    EXPECT_EQ(starts(kSndHit), 1);
    EXPECT_EQ(effects(kBurst), 1);
    const std::vector<oBadNoteMini*> minis = in_creation_order<oBadNoteMini>();
    const float d = 0.7f;
    const std::vector<std::pair<float, float>> speeds = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                         {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    ASSERT_EQ(minis.size(), speeds.size());
    for (size_t i = 0; i < minis.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(minis[i]->vspeed, speeds[i].first);
        EXPECT_FLOAT_EQ(minis[i]->hspeed, speeds[i].second);
        EXPECT_EQ(minis[i]->depth, -9);
        // The facing follows hspeed; 0 keeps the default.
        EXPECT_FLOAT_EQ(minis[i]->image_xscale, speeds[i].second < 0 ? -1 : 1);
    }
    minis[2]->hspeed = 0;
    minis[2]->image_xscale = -1;
    steps(1);
    EXPECT_FLOAT_EQ(minis[2]->image_xscale, -1);
}

TEST_F(BombNote, AGroundBombBlinksWhiteFirstThenRedAndWhiteEveryTenSteps) {
    floor_room();
    oBadNoteBomb* b = bomb(200, -2000); // far above: it falls for the whole test
    b->gravity = 0;
    b->alarm[1] = 10;
    const std::vector<std::pair<int, int>> colours = {
        {9, c_white}, {1, 255}, {9, 255}, {1, c_white}, {10, 255}};
    for (const auto& [n, colour] : colours) {
        steps(n);
        EXPECT_EQ(b->image_blend, colour);
    }
}

TEST_F(BombNote, ItLandsOnlyWhereItsOriginMeetsTile1AndOverAPitFallsOnForGood) {
    // Platform tiles at y 160 and ice at 192 above the floor: it falls through both.
    std::vector<std::string> rows = sax_floor(40);
    rows[10].replace(10, 4, "====");
    rows[12].replace(10, 4, "IIII");
    rows[15].replace(30, 10, std::string(10, '.')); // a pit from x 480 on
    rows[16].replace(30, 10, std::string(10, '.'));
    level(rows);
    oBadNoteBomb* b = bomb(184, 100);
    ASSERT_GT(until_landed(*b), 0);
    EXPECT_GE(b->y, 240);
    EXPECT_LT(b->y, 245);
    EXPECT_FLOAT_EQ(b->speed, 0);
    EXPECT_FLOAT_EQ(b->gravity, 0);
    EXPECT_FALSE(b->visible);

    oBadNoteBomb* over_pit = bomb(560, 100);
    const int id = over_pit->id;
    EXPECT_EQ(until_landed(*over_pit, 600), -1);
    ASSERT_NE(instance_find<oBadNoteBomb>(id), nullptr); // no outside-room end
    EXPECT_GT(over_pit->y, 272);
}

TEST_F(BombNote, TheBlastHurtsWithin80PixelsEitherSideFor19StepsAndWidensOutward) {
    struct Case {
        float from_left; // the hero's box left edge from the landing point (the box is 13 wide)
        bool hurt;
    };
    for (const Case c :
         {Case{80, true}, Case{81, false}, Case{-80 - 12, true}, Case{-81 - 12, false}}) {
        SCOPED_TRACE(c.from_left);
        fresh();
        floor_room(300);
        oBadNoteBomb* b = bomb(200, 236);
        ASSERT_GT(until_landed(*b), 0);
        oPlayer& h = *hero();
        h.x = static_cast<float>(h.x + (b->x + c.from_left - h.bbox_left()));
        steps(1);
        EXPECT_EQ(hurt(), c.hurt);
    }

    fresh();
    floor_room();
    oBadNoteBomb* b = bomb(200, 236);
    ASSERT_GT(until_landed(*b), 0);
    const int id = b->id;
    const auto blasts_at = [](double dx) {
        int n = 0;
        for (oEffect* e : with<oEffect>())
            n += e->sprite_index == kBurst && real_eq(e->x, 200 + dx);
        return n;
    };
    EXPECT_EQ(blasts_at(0), 1);
    steps(9);
    EXPECT_EQ(blasts_at(32) + blasts_at(-32), 0);
    steps(1);
    EXPECT_EQ(blasts_at(32) + blasts_at(-32), 2);
    EXPECT_EQ(step_until(w(), [&] { return instance_find<oBadNoteBomb>(id) == nullptr; }), 9);
    EXPECT_EQ(blasts_at(64) + blasts_at(-64), 2);
}

// The blast reaches 80 pixels either side of the bomb, from 8 above it to 16 below: the hero's
// box just inside each edge is hurt, a pixel further out it is not (above and below it is tried
// 60 pixels aside, clear of the note's own mask).
TEST_F(BombNote, TheBlastHurtsOnlyWithinItsEdges) {
    floor_room(300);
    oBadNoteBomb* b = bomb(200, 200);
    b->gravity = 0;
    b->bomb = 1;
    expect_zone_edges(
        *hero(), HurtRect{200 - 80, 200 - 8, 200 + 80, 200 + 16}, [&] { b->step(); }, kEverySide,
        Across{260, 204});
}

TEST_F(BombNote, ATimerRunningOutDuringTheBlastBurstsItThereAndEndsTheBlast) {
    floor_room();
    oBadNoteBomb* b = bomb(200, 236);
    b->alarm[0] = 20;
    const int landed = until_landed(*b);
    ASSERT_GT(landed, 0);
    ASSERT_LT(landed, 20);
    steps(19 - landed);
    EXPECT_EQ(instance_number<oBadNoteBomb>(), 1);
    steps(1);
    EXPECT_EQ(instance_number<oBadNoteBomb>(), 0);
    EXPECT_EQ(instance_number<oBadNoteMini>(), 8);
}

TEST_F(BombNote, ItAndTheMiniNoteHurtTheHeroOnTouch) {
    for (bool mini : {false, true}) {
        SCOPED_TRACE(mini);
        fresh();
        floor_room(200);
        if (mini)
            make<oBadNoteMini>(200, 220);
        else
            bomb(200, 200)->gravity = 0;
        steps(1);
        EXPECT_TRUE(hurt());
    }
}

} // namespace
} // namespace kv::test
