// The chess fight: the chessmaster's turns by phase, his flight over the black king and home,
// the held ribbon throw, the two endings; the kings' punch, jump, landing, goal and wall turn;
// the ribbon's flight.
//
// Alarm numbers as the runtime counts them: alarm 1 = 1 set by alarm 0 fires in the same step;
// alarms set in an animation end fire one step before their count: the move 9 steps after the
// hat closes or a ribbon ends (alarm 1 = 10), the ribbon 59 (alarm 3 = 60), the defeat dialogue
// 9 after the defeat animation (alarm 2 = 10). The punch's alarm 0 = 100 and the goal's alarm 4 =
// 30 are set in a collision and a step: they fire after their full count.
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/boss_fixture.h"
#include "bosses/chessmaster/chessmaster.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "enemies/toys.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/keys.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_chessmaster_idle, kHatShoot = spr_chessmaster_hat_shoot,
              kHatStop = spr_chessmaster_hat_stop, kThrow = spr_chessmaster_throw,
              kMove = spr_chessmaster_move, kLose = spr_chessmaster_lose;
constexpr int kKingIdle = spr_chessking_idle, kKingJump = spr_chessking_jump,
              kKingWin = spr_chessking_win;
constexpr float kFloor = 223; // a king standing on the floor has this y
constexpr float kHomeX = 300, kHomeY = 80;

// 576 by 272: the floor's top at y 224 under the whole width; `wall_col`, when given, a column
// of solid tiles from the top down to the floor.
std::vector<std::string> board(int wall_col = -1) {
    std::vector<std::string> rows(17, std::string(36, '.'));
    for (int r = 14; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(36, '#');
    if (wall_col >= 0)
        for (int r = 0; r < 14; ++r)
            rows[static_cast<size_t>(r)][static_cast<size_t>(wall_col)] = '#';
    return rows;
}

class ChessTest : public BossTest {
  protected:
    oChessmaster* m = nullptr;
    oChessmaster_king1* white = nullptr;
    oChessmaster_king2* black = nullptr;

    // The board with the hero at `hero_x` (none when negative), the kings standing, then the
    // chessmaster at his place.
    void begin(float hero_x = -1, double difficulty = 0) {
        if (hero_x >= 0)
            level(board(), std::pair<float, float>{hero_x, kFloor});
        else
            level(board());
        global.bossdifficulty = difficulty;
        global.cheat[kCheatInvincible] = 1;
        white = make<oChessmaster_king1>(48, kFloor);
        black = make<oChessmaster_king2>(432, kFloor);
        m = make<oChessmaster>(kHomeX, kHomeY);
    }
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
    int until_state(int sprite, int limit = 3000) {
        return until([&] { return m->sprite_index == sprite; }, limit);
    }
    // A punch: an unused fist on the king's middle.
    void punch(Instance& king) {
        fist_at(king.x, king.y - 26, 1);
        steps(1);
    }
};

// Which chess boys a turn throws, in order ('1' or '2'), and what follows the hat: runs the
// turn from its alarm 0 until the hat has closed.
struct Turn {
    double phase; // the phase the turn raises to
    double difficulty;
    std::string boys;
    bool ribbon; // a ribbon follows (alarm 3), else the move (alarm 1)
};

TEST_F(ChessTest, EachTurnThrowsItsChessBoysThenARibbonOrTheMove) {
    const Turn turns[] = {
        {2, 0, "11", false},   {3, 0, "112", false}, {4, 0, "111", true}, {5, 0, "11122", true},
        {6, 0, "11111", true}, {2, 1, "11", true},   {3, 1, "112", true},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message() << "phase " << t.phase << " difficulty " << t.difficulty);
        begin(-1, t.difficulty);
        EXPECT_DOUBLE_EQ(m->partSet, t.difficulty == 1 ? 580 : 579);
        m->phase = t.phase - 1;
        m->alarm[0] = 1;
        std::string thrown;
        int n1 = 0, n2 = 0;
        ASSERT_GT(until([&] {
                      if (instance_number<oChessboy1>() > n1) thrown += '1';
                      if (instance_number<oChessboy2>() > n2) thrown += '2';
                      n1 = instance_number<oChessboy1>();
                      n2 = instance_number<oChessboy2>();
                      return m->sprite_index == kIdle && (m->alarm[1] > 0 || m->alarm[3] > 0);
                  }),
                  0);
        EXPECT_EQ(thrown, t.boys);
        EXPECT_DOUBLE_EQ(m->phase, t.phase);
        EXPECT_EQ(m->alarm[3] > 0, t.ribbon);
        EXPECT_EQ(m->alarm[1] > 0, !t.ribbon);
    }
}

TEST_F(ChessTest, TheFirstTurnMovesAtOnceAndTheSeventhDoesNothing) {
    begin();
    m->alarm[0] = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(m->phase, 1);
    EXPECT_DOUBLE_EQ(m->moveToPiece, 1); // alarm 1 = 1 from alarm 0 fired in the same step

    begin();
    m->phase = 6;
    m->alarm[0] = 1;
    steps(200);
    EXPECT_DOUBLE_EQ(m->phase, 7);
    EXPECT_EQ(m->sprite_index, kIdle);
    EXPECT_DOUBLE_EQ(m->moveToPiece, 0);
    EXPECT_EQ(instance_number<oChessboy1>() + instance_number<oChessboy2>(), 0);
}

TEST_F(ChessTest, TheMoveWaitsForTheChessBoys) {
    begin();
    auto* boy = make<oChessboy2>(150, kFloor);
    m->alarm[1] = 1;
    steps(30);
    EXPECT_DOUBLE_EQ(m->moveToPiece, 0);
    boy->instance_destroy();
    EXPECT_LE(until([&] { return m->moveToPiece == 1; }), 5);
}

TEST_F(ChessTest, HeFliesOverTheBlackKingRidesItsJumpAndFliesHome) {
    begin();
    m->moveToPiece = 1;
    EXPECT_EQ(until_state(kMove), 68); // 135 px at 2 a step
    EXPECT_FLOAT_EQ(m->x, black->x);
    EXPECT_FLOAT_EQ(m->y, black->y - 112);
    ASSERT_GT(until([&] { return black->sprite_index == kKingJump; }), 0);
    EXPECT_FLOAT_EQ(m->image_index, 6);
    EXPECT_DOUBLE_EQ(black->xlimit, 432 - 64);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    steps(5);
    EXPECT_DOUBLE_EQ(m->moveToPiece, 1); // following the jump until the animation ends
    EXPECT_LT(m->x, 432);
    ASSERT_GT(until([&] { return m->moveToPiece == 2; }), 0);
    EXPECT_DOUBLE_EQ(white->active, 0);
    ASSERT_GT(until([&] { return m->moveToPiece == 0; }), 0);
    EXPECT_FLOAT_EQ(m->x, kHomeX);
    EXPECT_FLOAT_EQ(m->y, kHomeY);
    EXPECT_DOUBLE_EQ(white->active, 1);
    ASSERT_GT(until([&] { return black->onGround == 1; }), 0);
    EXPECT_FLOAT_EQ(black->x, 432 - 64);
}

TEST_F(ChessTest, WithoutABlackKingTheFlightDoesNothing) {
    begin();
    black->instance_destroy();
    m->moveToPiece = 1;
    steps(30);
    EXPECT_FLOAT_EQ(m->x, kHomeX);
    EXPECT_FLOAT_EQ(m->y, kHomeY);
    EXPECT_EQ(m->sprite_index, kIdle);
}

TEST_F(ChessTest, TheRibbonThrowHoldsAtFrame24UntilTheRibbonIsBack) {
    begin();
    m->phase = 6;
    m->alarm[3] = 1;
    ASSERT_GT(until([] { return instance_exists<oChessRibbon>(); }), 0);
    EXPECT_FLOAT_EQ(m->image_index, 18);
    EXPECT_FLOAT_EQ(first<oChessRibbon>()->xstart, kHomeX + 27);
    EXPECT_FLOAT_EQ(first<oChessRibbon>()->ystart, kHomeY + 98);
    steps(60);
    EXPECT_EQ(m->sprite_index, kThrow);
    EXPECT_FLOAT_EQ(m->image_index, 24);
    EXPECT_FLOAT_EQ(m->image_speed, 0);
    ASSERT_GT(until([] { return !instance_exists<oChessRibbon>(); }), 0);
    EXPECT_FLOAT_EQ(m->image_speed, 1);
    ASSERT_GT(until_state(kIdle), 0);
    EXPECT_EQ(m->alarm[1], 9); // phase 6: on to the move (alarm 1 = 10, counted in this step)
}

TEST_F(ChessTest, TheStoryEndingHandsTheKeyAndLeaves) {
    begin(100);
    m->alarm[4] = 1;
    steps(1);
    EXPECT_EQ(m->sprite_index, kLose);
    EXPECT_DOUBLE_EQ(m->lose, 1);
    ASSERT_GT(until([&] { return m->alarm[2] > 0; }), 0);
    EXPECT_FLOAT_EQ(m->image_speed, 0);
    EXPECT_FLOAT_EQ(m->image_index, static_cast<float>(m->image_number() - 1));
    EXPECT_EQ(until([] { return instance_exists<oCS_Text>(); }), 9);
    oCS_Text* box = first<oCS_Text>();
    EXPECT_DOUBLE_EQ(box->bonus, 20);
    EXPECT_DOUBLE_EQ(box->rows(), 2);
    EXPECT_EQ(box->row(0, 0), "CHESSMASTER");
    EXPECT_EQ(box->row(1, 1),
              "HERE'S THE MASTER KEY. NOW GET OUT OF HERE BEFORE I CHALLENGE YOU TO A REMATCH!");

    cutscene_end(*box, 20);
    box->instance_destroy();
    ASSERT_GT(until([] { return instance_exists<oMasterKey>(); }), 0);
    EXPECT_FLOAT_EQ(first<oMasterKey>()->xstart, kHomeX - 40);
    EXPECT_FALSE(instance_exists<oPlayer>());
    EXPECT_TRUE(instance_exists<oPlayerWin>());
    EXPECT_EQ(game()->alarm[2], 300);
    EXPECT_GT(until_state(kIdle), 0);
    EXPECT_EQ(instance_number<oChessboy1>() + instance_number<oChessboy2>(), 0);
}

TEST_F(ChessTest, WithoutAHeroThereIsNoDialogueButTheKeyStillLeaves) {
    begin();
    m->lose = 1;
    m->alarm[2] = 1;
    steps(1);
    EXPECT_FALSE(instance_exists<oCS_Text>());
    sprite_set_framed(*m, kHatShoot, 0);
    ASSERT_GT(until([] { return instance_exists<oMasterKey>(); }), 0);
    EXPECT_EQ(game()->alarm[2], 300);
}

TEST_F(ChessTest, InTheBossRushHeStartsTheFightAndLeavesForTheLobby) {
    level(board());
    make<oBossrushController>(0, 0);
    white = make<oChessmaster_king1>(48, kFloor);
    m = make<oChessmaster>(kHomeX, kHomeY);
    EXPECT_DOUBLE_EQ(white->active, 1); // a chessmaster made after the kings activates them
    EXPECT_EQ(game()->music[3], mus_boss_fight);
    EXPECT_EQ(voices(mus_boss_fight), 1);
    m->alarm[4] = 1;
    ASSERT_GT(until([&] { return game()->alarm[2] > 0; }), 0);
    EXPECT_EQ(game()->alarm[2], 9);
    EXPECT_EQ(m->alarm[2], -1);
}

TEST_F(ChessTest, TheFistBouncesOffHimOnce) {
    begin(100);
    oFist* f = fist_at(m->x, m->y, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    // The hover moves only the drawing.
    steps(40);
    EXPECT_FLOAT_EQ(m->y, kHomeY);
    EXPECT_NE(m->yoffset, 0);
}

TEST_F(ChessTest, SevenPunchesWinTheRaceAfterSixTurns) {
    begin(10);
    white->active = 1; // the opening dialogue's end
    int punches = 0;
    std::vector<float> punched_from;
    while (white->sprite_index != kKingWin && punches < 10) {
        // The hero's part between punches: every chess boy he meets is beaten.
        ASSERT_GT(until([&] {
                      for (oChessboy1* b : with<oChessboy1>())
                          b->instance_destroy();
                      for (oChessboy2* b : with<oChessboy2>())
                          b->instance_destroy();
                      return white->active == 1 || white->sprite_index == kKingWin;
                  }),
                  0);
        if (white->sprite_index == kKingWin) break;
        punched_from.push_back(white->x);
        punch(*white);
        ++punches;
        ASSERT_GT(until([&] { return white->onGround == 1 && white->sprite_index != kKingJump; }),
                  0);
    }
    EXPECT_EQ(punches, 7);
    for (size_t i = 0; i + 1 < punched_from.size(); ++i)
        EXPECT_LE(punched_from[i], 399) << i;
    EXPECT_GT(punched_from.back(), 399);
    EXPECT_GE(white->x, 460);
    EXPECT_DOUBLE_EQ(m->phase, 6);
    EXPECT_FLOAT_EQ(black->x, 432 - 6 * 64);
    EXPECT_EQ(until([&] { return m->lose == 1; }), 30);
}

// ---- the kings ----

struct Punch {
    const char* what;
    double onGround, active;
    int sprite;
    bool jumps;
};

TEST_F(ChessTest, APunchMovesTheWhiteKingOnlyOnTheHerosTurn) {
    const Punch cases[] = {
        {"standing, active", 1, 1, kKingIdle, true},
        {"inactive", 1, 0, kKingIdle, false},
        {"in the air", 0, 1, kKingJump, false},
        {"on the goal", 1, 1, kKingWin, false},
    };
    for (const Punch& c : cases) {
        SCOPED_TRACE(c.what);
        begin(10);
        steps(1);
        white->onGround = c.onGround;
        white->active = c.active;
        white->sprite_index = c.sprite;
        const double before = white->xlimit;
        if (!flag(c.onGround)) white->y = 150; // high in the air
        punch(*white);
        EXPECT_EQ(effects(1073), 1);
        EXPECT_EQ(voices(snd_fist_bounce), 1);
        EXPECT_DOUBLE_EQ(white->xlimit, c.jumps ? before + 64 : before);
        EXPECT_DOUBLE_EQ(white->active, c.jumps ? 0 : c.active);
        EXPECT_EQ(m->alarm[0] > 0, c.jumps);
    }
}

TEST_F(ChessTest, TheKingJumpsOneSquareAndFromPast399StartsNoTurnButWins) {
    begin(10);
    white->active = 1;
    punch(*white);
    EXPECT_EQ(m->alarm[0], 100);
    EXPECT_EQ(white->sprite_index, kKingJump);
    ASSERT_GT(until([&] { return white->onGround == 1; }), 0);
    const float jumped = white->x - 48;
    EXPECT_TRUE(jumped == 63 || jumped == 64) << jumped;
    EXPECT_EQ(white->sprite_index, kKingIdle);
    EXPECT_EQ(effects(1089), 1);
    EXPECT_EQ(effects(1088), 1);

    begin(10);
    white->x = 400;
    white->xlimit = 400;
    white->active = 1;
    punch(*white);
    EXPECT_EQ(m->alarm[0], -1);
    ASSERT_GT(until([&] { return white->onGround == 1; }), 0);
    EXPECT_GE(white->x, 460);
    EXPECT_EQ(white->sprite_index, kKingWin);
    EXPECT_EQ(m->alarm[4], 30);
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_EQ(voices(mus_after_fight), 1);
    EXPECT_EQ(until_state(kLose), 30);
}

TEST_F(ChessTest, AKingTurnsFromAWallInTheAirOnly) {
    level(board(10)); // a wall at x 160 to 175
    auto* k = make<oChessmaster_king1>(150, kFloor);
    k->xlimit = 400;
    k->xspeed = 1;
    k->yspeed = -3;
    k->onGround = 0;
    ASSERT_GT(until([&] { return k->xspeed < 0; }, 30), 0);
    EXPECT_LT(k->x, 160);

    auto* standing = make<oChessmaster_king2>(150, kFloor);
    standing->xlimit = 0;
    standing->xspeed = 1; // a wall ahead, but on the ground
    steps(1);
    EXPECT_GT(standing->xspeed, 0);
}

TEST_F(ChessTest, AKingMadeStandingLandsWithoutEffectsOrSound) {
    begin(10);
    steps(30);
    EXPECT_EQ(effects(1089), 0);
    EXPECT_EQ(voices(snd_small_land), 0);
    EXPECT_FLOAT_EQ(white->y, kFloor);
    EXPECT_FLOAT_EQ(black->image_xscale, -1);
    // The black king is the chessmaster's: the fist only bounces off it.
    punch(*black);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_DOUBLE_EQ(black->xlimit, 432);
}

// ---- the ribbon ----

TEST_F(ChessTest, TheRibbonSinksTurnsThroughWallsAndEndsPastItsStart) {
    level(board(5)); // a wall on its way out, at x 80 to 95
    auto* m2 = make<oChessmaster>(kHomeX, kHomeY);
    m2->image_speed = 0;
    auto* r = make<oChessRibbon>(200, 60);
    float lowest = r->y, leftmost = r->x, last_y = r->y, fastest = 0;
    const int life = until([&] {
        if (!instance_exists<oChessRibbon>()) return true;
        last_y = r->y;
        fastest = std::max(fastest, static_cast<float>(r->hspeed));
        if (!r->returning && r->x < r->xstart - 1) {
            EXPECT_FLOAT_EQ(m2->image_speed, 0);
        }
        lowest = std::max(lowest, static_cast<float>(r->y));
        leftmost = std::min(leftmost, static_cast<float>(r->x));
        return false;
    });
    ASSERT_GT(life, 0);
    // On the way back 0.2 a step, 65 times, brings it to 5 within the tolerance, where it stays;
    // a 66th step would send it back at 5.2 and end it early.
    EXPECT_NEAR(fastest, 5, 1e-5);
    EXPECT_EQ(life, 160);
    EXPECT_NEAR(lowest - 60, 60, 2); // 30 steps of 2 pixels down
    EXPECT_LT(leftmost, 80);         // through the wall and beyond
    EXPECT_FLOAT_EQ(last_y, 60);     // risen back to its start height
    EXPECT_FLOAT_EQ(m2->image_speed, 1);
    EXPECT_GT(effects(1072), 0);
}

TEST_F(ChessTest, AUsedFistPassesTheRibbon) {
    level(board(), std::pair<float, float>{400, kFloor});
    auto* r = make<oChessRibbon>(300, 100);
    oFist* f = fist_at(300, 100, -1);
    f->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(f->returning, 0);
    EXPECT_EQ(effects(1073), 0);
    EXPECT_EQ(voices(snd_fist_bounce), 0);
    EXPECT_TRUE(instance_exists<oChessRibbon>());
    oFist* fresh = fist_at(r->x, r->y, -1);
    steps(1);
    EXPECT_DOUBLE_EQ(fresh->used, 1);
    EXPECT_TRUE(instance_exists<oChessRibbon>());
}

} // namespace
} // namespace kv::test
