// The stone dog, the stoneman and the stone head, and the sprites and masks they rely on.
#include <algorithm>

#include "animation/animation.h"
#include "common/draws_anim.h"
#include "core/globals.h"
#include "enemies/enemy_dead.h"
#include "enemies/fragments.h"
#include "enemies/stone/stone.h"
#include "enemy_fixture.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "hazards/lava_ball.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {

namespace {

class Stone : public EnemyTest {
  protected:
    // `rows` (the flat floor when none) and a still hero at `hero_x`.
    void room(double hero_x, std::vector<std::string> rows = kFlat) {
        level(rows, {{static_cast<float>(hero_x), kFloorY}});
        hero()->freeze = 1;
    }
    template <class T> T* at(double x, double dirx, double y = kFloorY) {
        T* t = make<T>(x, y);
        t->dirx = dirx;
        return t;
    }
    // A fist standing on `self`'s body, struck from the side of `from_x`.
    oFist* punch(const Instance& self, double from_x) {
        return fist_at(from_x < self.x ? self.x - 4 : self.x + 4, self.y - 16,
                       from_x < self.x ? 1 : -1);
    }
};

// ---- the data ----

TEST_F(Stone, FramesTheCodeTestsComeOneAStepAndTheMasksStandOnTheirOrigins) {
    struct Frames {
        int sprite, count;
    };
    for (const Frames f :
         {Frames{343, 26}, Frames{333, 73}, Frames{335, 114}, Frames{341, 17}, Frames{380, 16}}) {
        SCOPED_TRACE(f.sprite);
        const SpriteInfo* s = sprite_find(f.sprite);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->frames, f.count);
        EXPECT_EQ(s->speed, 60); // one frame a step: every frame is landed on
    }
    struct Mask {
        const char* kind;
        int mask;
    };
    for (const Mask m : {Mask{"oStonedog", 4150}, Mask{"oStoneman1", 4151}, Mask{"oBrushboy", 4152},
                         Mask{"oStonehead", 4153}}) {
        SCOPED_TRACE(m.kind);
        EXPECT_EQ(KindRegistry::get().find(m.kind)->props.mask, m.mask);
        const SpriteInfo* s = sprite_find(m.mask);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bbox_bottom, s->yorig);
        EXPECT_LE(s->xorig - s->bbox_left, 15);
        EXPECT_LE(s->bbox_right - s->xorig, 15);
    }
}

// ---- the stone dog ----

TEST_F(Stone, TheDogLeapsGapsAndTheRoomsSideHopsAtWallsAndTurnsAtMarkers) {
    struct Case {
        const char* what;
        int col;   // the cell ahead that matters
        char tile; // '.' a gap in the floor, '#' a wall, '!' a marker on the floor, 'm' markers up
                   // to three cells high
        double dirx_after;
        double x = 232, y = kFloorY;
    };
    for (const Case c :
         {Case{"gap", 10, '.', -1}, Case{"wall", 10, '#', 1}, Case{"marker", 10, '!', 1},
          Case{"marker in a leap", 10, 'm', 1, 200, kFloorY - 20},
          Case{"room side", -1, 0, -1, 40}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = kFlat;
        if (c.tile == '.') rows[8][c.col] = rows[9][c.col] = '.';
        if (c.tile == '#') rows[5][c.col] = rows[6][c.col] = rows[7][c.col] = '#';
        if (c.tile == '!') rows[7][c.col] = '!';
        if (c.tile == 'm') rows[5][c.col] = rows[6][c.col] = rows[7][c.col] = '!';
        room(440, rows);
        oStonedog* d = at<oStonedog>(c.x, -1, c.y);
        EXPECT_LT(step_until(
                      w(), [&] { return d->yspeed < 0; }, 200),
                  200);
        EXPECT_EQ(d->yspeed, -6);
        EXPECT_EQ(d->dirx, c.dirx_after);
        EXPECT_TRUE(audio_is_playing(snd_leap));
        steps(2);
        EXPECT_EQ(d->xspeed, 3 * d->dirx); // three pixels a step in the air, once off the ground
        EXPECT_EQ(d->sprite_index, spr_stonedog_jump);
    }
}

// In a leap it closes on a wall at three pixels a step: its mask must not reach into the wall
// before the probe in the column beside its foot cell sees it, or the landing lifts it on top.
TEST_F(Stone, ADogLeapingAtAWallTurnsWithoutReachingIntoIt) {
    std::vector<std::string> rows = kFlat;
    for (int r = 0; r <= 7; ++r)
        rows[r][10] = '#';
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        room(440, rows);
        oStonedog* d = at<oStonedog>(200 + start, -1, kFloorY - 16);
        for (int i = 0; i < 40; ++i) {
            steps(1);
            ASSERT_EQ(instance_number<oStonedog>(), 1);
            ASSERT_GT(d->bbox_left(), 175) << "step " << i;
        }
        EXPECT_EQ(d->dirx, 1);
    }
}

TEST_F(Stone, ADogAtTheRoomsSideLeapsOutAndGoes) {
    room(440);
    oStonedog* d = at<oStonedog>(24, -1);
    const int id = d->id;
    EXPECT_LT(step_until(
                  w(), [&] { return !instance_exists(id); }, 300),
              300);
    EXPECT_EQ(instance_number<oEnemyDead>(), 0);
}

TEST_F(Stone, TheDogPausesAfter300StepsThenEvery299AfterItsIdleAndTriesAgainInTheAir) {
    room(440);
    oStonedog* d = at<oStonedog>(200, -1);
    d->movespeed = 0;
    EXPECT_EQ(step_until(w(), [&] { return d->idle == 1; }), 300);
    EXPECT_EQ(d->xspeed, 0);
    steps(1);
    EXPECT_EQ(d->sprite_index, spr_stonedog_idle);
    // Set in the animation end, before the alarms' turn: it counts down in that step already.
    step_until(w(), [&] { return d->idle == 0; });
    EXPECT_EQ(d->alarm[0], 299);
    EXPECT_EQ(step_until(w(), [&] { return d->idle == 1; }), 299);

    // The pause coming in the air waits a full round again.
    d->idle = 0;
    d->alarm[0] = 1;
    d->y -= 40;
    d->onGround = 0;
    steps(1);
    EXPECT_EQ(d->idle, 0);
    EXPECT_EQ(d->alarm[0], 300);
}

TEST_F(Stone, ABounceTileThrowsTheDogUpAndEndsItsPause) {
    std::vector<std::string> rows = kFlat;
    rows[8][12] = 'B';
    room(440, rows);
    oStonedog* d = at<oStonedog>(200, -1);
    d->movespeed = 0;
    d->idle = 1;
    step_until(
        w(), [&] { return d->yspeed < 0; }, 5);
    EXPECT_EQ(d->yspeed, -4);
    EXPECT_EQ(d->idle, 0);
    EXPECT_EQ(d->alarm[0], 300);
}

TEST_F(Stone, AHitPushesTheDogAwayFromTheFistAndAWallStopsAndThrowsItUp) {
    std::vector<std::string> rows = kFlat;
    for (int r = 5; r <= 7; ++r)
        rows[r][10] = '#';
    room(400, rows);
    oStonedog* d = at<oStonedog>(192, 1);
    steps(2);
    punch(*d, d->x + 20);
    steps(1);
    EXPECT_EQ(d->hp, 1);
    EXPECT_EQ(d->hurt, 1);
    EXPECT_EQ(d->xspeed, -1); // away from the fist
    EXPECT_EQ(d->dirx, 1);    // facing the hero
    EXPECT_EQ(d->alarm[0], -1);
    EXPECT_TRUE(audio_is_playing(snd_hit));
    step_until(
        w(), [&] { return d->yspeed < 0; }, 30);
    EXPECT_EQ(d->xspeed, 0);
    EXPECT_EQ(d->yspeed, -6);
    EXPECT_EQ(d->dirx, -1);
    EXPECT_FLOAT_EQ(d->x, 191); // stopped in the cell beside the wall
    step_until(
        w(), [&] { return d->hurt == 0; }, 30);
    EXPECT_EQ(d->alarm[0], 299);
}

TEST_F(Stone, ABossDogStartsInALeapAndBreaksAtItsFirstHitWithoutTheHitSound) {
    room(400);
    oStonedog* d = at<oStonedog>(200, 1, kFloorY - 64);
    d->hp = 1;
    d->yspeed = -5.5;
    steps(1);
    EXPECT_EQ(d->xspeed, 3);
    EXPECT_EQ(d->sprite_index, spr_stonedog_jump);
    punch(*d, d->x + 20);
    steps(1);
    EXPECT_EQ(instance_number<oStonedog>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_stonedog_hurt);
    EXPECT_FALSE(audio_is_playing(snd_hit));
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
}

// ---- the stoneman ----

class Stoneman : public Stone {
  protected:
    oStoneman1* man(double x, double dirx) {
        auto* s = at<oStoneman1>(x, dirx);
        return s;
    }
    // Lets the running hurt animation play out.
    void rest(oStoneman1* s) {
        step_until(
            w(), [&] { return s->hurt == 0; }, 60);
    }
};

TEST_F(Stoneman, ItTurnsToAHeroBehindItAndKeepsTurningForOneAtItsX) {
    struct Case {
        double hero_dx;
        bool turns;
    };
    for (const Case c : {Case{60, true}, Case{-300, false}, Case{0, true}}) {
        SCOPED_TRACE(c.hero_dx);
        room(400 + c.hero_dx);
        oStoneman1* s = man(400, -1);
        steps(1);
        EXPECT_EQ(s->sprite_index, c.turns ? spr_stoneman_turn : spr_stoneman_idle1);
        if (!c.turns) continue;
        EXPECT_EQ(s->alarm[0], -1);
        EXPECT_EQ(step_until(
                      w(), [&] { return s->dirx == 1; }, 40),
                  21);
        // At its x the hero is behind it again at once; ahead, he is in the throw box now.
        EXPECT_EQ(s->sprite_index, c.hero_dx == 0 ? spr_stoneman_turn : spr_stoneman_stone_drop);
        EXPECT_EQ(s->alarm[0], -1);
    }
}

TEST_F(Stoneman, AHeroInTheBoxGetsAStoneAtFrame102ThenTheCooldownWaitsForAnIdleLoop) {
    struct Case {
        double edge; // where the hero's right edge stands, from the stoneman's x (facing left)
        bool throws;
    };
    for (const Case c : {Case{-100, true}, Case{-240, true}, Case{-241, false}}) {
        SCOPED_TRACE(c.edge);
        room(200);
        hero()->x += static_cast<float>(300 + c.edge - hero()->bbox_right());
        oStoneman1* s = man(300, -1);
        steps(1);
        EXPECT_EQ(s->attack, c.throws ? 1 : 0);
        if (!c.throws) continue;
        EXPECT_EQ(s->sprite_index, spr_stoneman_stone_drop);
        EXPECT_EQ(s->alarm[0], -1);
        EXPECT_EQ(step_until(
                      w(), [&] { return audio_is_playing(snd_cast); }, 200),
                  49);
        EXPECT_EQ(step_until(
                      w(), [&] { return instance_number<oLavaball>() > 0; }, 200),
                  53);
        oLavaball* stone = first<oLavaball>();
        EXPECT_FLOAT_EQ(stone->xstart, 300 - 51);
        EXPECT_FLOAT_EQ(stone->ystart, kFloorY - 30);
        EXPECT_EQ(stone->dirx, -1);
        EXPECT_EQ(stone->hp, 4);
        step_until(
            w(), [&] { return s->attack == 0; }, 40);
        EXPECT_EQ(s->cooldown, 1);
        EXPECT_EQ(s->sprite_index, spr_stoneman_idle1);
        EXPECT_EQ(s->alarm[0], 119); // set in the animation end: counted in that step
        // The next throw waits until the idle loop has ended once.
        EXPECT_EQ(step_until(
                      w(), [&] { return s->attack == 1; }, 40),
                  10);
        EXPECT_EQ(s->cooldown, 0);
    }
}

TEST_F(Stoneman, FrameEventsRunWithOrWithoutAHero) {
    for (bool with_hero : {true, false}) {
        SCOPED_TRACE(with_hero);
        room(20);
        oStoneman1* s = man(300, -1);
        if (!with_hero) hero()->instance_destroy();
        s->attack = 1;
        s->sprite_index = spr_stoneman_idle2;
        s->image_index = 28;
        steps(1);
        EXPECT_TRUE(audio_is_playing(snd_stone_idle));
        s->sprite_index = spr_stoneman_stone_drop;
        s->image_index = 101;
        steps(1);
        EXPECT_EQ(instance_number<oLavaball>(), 1);
    }
    // An idle variation's end arms the next one, which comes 119 steps on.
    oStoneman1* s = first<oStoneman1>();
    s->attack = 0;
    s->sprite_index = spr_stoneman_idle3;
    s->image_index = 24;
    steps(1);
    EXPECT_EQ(s->sprite_index, spr_stoneman_idle1);
    EXPECT_EQ(step_until(
                  w(), [&] { return s->sprite_index != spr_stoneman_idle1; }, 200),
              119);
}

TEST_F(Stoneman, AHitDropsTheStoneOnlyWhileItIsHeld) {
    struct Case {
        double frame; // of the throw when the fist arrives
        bool dropped;
        int stones;
    };
    for (const Case c :
         {Case{53, false, 0}, Case{54, true, 1}, Case{101, true, 1}, Case{102, false, 1}}) {
        SCOPED_TRACE(c.frame);
        room(20);
        oStoneman1* s = man(300, -1);
        s->attack = 1;
        s->sprite_index = spr_stoneman_stone_drop;
        s->image_index = static_cast<float>(c.frame - 1); // the step's advance lands on the frame
        punch(*s, s->x - 20);
        steps(1);
        EXPECT_EQ(s->hp, 4);
        EXPECT_EQ(s->attack, 0);
        EXPECT_EQ(s->sprite_index, spr_stoneman_hit);
        EXPECT_EQ(instance_number<oLavaball>(), c.stones);
        if (c.stones == 0) continue;
        oLavaball* stone = first<oLavaball>();
        EXPECT_FLOAT_EQ(stone->xstart, c.dropped ? 300 - 16 : 300 - 51);
        EXPECT_EQ(stone->dirx, c.dropped ? 1 : -1); // a dropped stone flies away from the fist
    }
}

TEST_F(Stoneman, WhileHurtAPlainFistBouncesOffAndTheGoldFistCounts) {
    room(20);
    oStoneman1* s = man(300, -1);
    punch(*s, 20);
    steps(1);
    EXPECT_EQ(s->hp, 4);
    EXPECT_TRUE(audio_is_playing(snd_hit));
    EXPECT_TRUE(audio_is_playing(snd_groan));
    steps(10);
    audio_reset();
    oFist* f = punch(*s, 20);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(s->hp, 4);
    EXPECT_EQ(s->image_index, 0); // the hurt starts over
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_TRUE(audio_is_playing(snd_groan));
    EXPECT_FALSE(audio_is_playing(snd_hit));

    global.fistType = 1;
    steps(10);
    punch(*s, 20);
    steps(1);
    EXPECT_EQ(s->hp, 1); // the gold fist's damage of 3
    EXPECT_EQ(s->image_index, 0);
    global.fistType = 0;
}

TEST_F(Stoneman, TheFifthPlainHitBreaksItIntoSixPiecesAndItStandsAgainWithFullHp) {
    room(520);
    oStoneman1* s = man(300, 1);
    s->alarm[0] = -1;
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        EXPECT_EQ(s->dead, 0);
        punch(*s, 520);
        steps(1);
        if (hit < 5) rest(s);
    }
    EXPECT_EQ(s->dead, 1);
    EXPECT_TRUE(audio_is_playing(snd_breakout_lost));
    EXPECT_EQ(s->dirx, 1);
    struct Piece {
        double dx, dy;
        int image;
        double hspeed;
    };
    const Piece table[6] = {{-16, -44, 18, -0.3}, {-10, -83, 9, -0.8},  {-19, -16, 43, -0.8},
                            {1, -16, 47, -0.5},   {-26, -28, 31, -0.5}, {15, -29, 39, -0.3}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* piece = instance_find<oStonemanparts>(static_cast<int>(s->p[i]));
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->xstart, 300 + table[i].dx);
        EXPECT_FLOAT_EQ(piece->ystart, kFloorY + table[i].dy);
        EXPECT_EQ(piece->image_index, table[i].image);
        EXPECT_FLOAT_EQ(piece->hspeed, static_cast<float>(table[i].hspeed));
        EXPECT_EQ(piece->image_xscale, 1);
    }
    // In pieces: not drawn, and the fist passes unspent.
    draw_record_clear();
    draw_record_enable(true);
    s->draw();
    EXPECT_TRUE(draw_record().empty());
    draw_record_enable(false);
    oFist* f = punch(*s, 520);
    steps(1);
    EXPECT_EQ(f->used, 0);
    f->instance_destroy();

    step_until(
        w(), [&] { return s->dead == 0; }, 900);
    EXPECT_EQ(s->dead, 0);
    EXPECT_EQ(s->hp, 5);
    EXPECT_EQ(s->attack, 1); // up again, it throws at once at the hero in its box
    EXPECT_EQ(instance_number<oStonemanparts>(), 0);
}

TEST_F(Stoneman, APieceThatIsGoneCountsAsBackWithOneLogLine) {
    room(20);
    oStoneman1* s = man(300, -1);
    s->hp = 1;
    punch(*s, 20);
    steps(1);
    ASSERT_EQ(s->dead, 1);
    for (oStonemanparts* p : with<oStonemanparts>())
        p->instance_destroy();
    debug_log_clear();
    steps(2);
    EXPECT_EQ(s->dead, 0);
    EXPECT_EQ(s->hp, 5);
    int lines = 0;
    for (const std::string& l : debug_log_lines())
        lines += l.find("oStoneman1") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// ---- the stone head ----

class Stonehead : public Stone {};

TEST_F(Stonehead, AHeroAheadGetsTheHeadThrownOnceAtFrame10) {
    room(200);
    oStonehead* h = at<oStonehead>(300, -1);
    steps(1);
    EXPECT_EQ(h->attack, 1);
    EXPECT_EQ(h->xspeed, 0);
    EXPECT_EQ(step_until(
                  w(), [&] { return h->willAttack == 0; }, 40),
              10);
    EXPECT_EQ(h->sprite_index, spr_stonehead_throw);
    ASSERT_EQ(instance_number<oStoneheadBounce>(), 1);
    oStoneheadBounce* head = first<oStoneheadBounce>();
    EXPECT_FLOAT_EQ(head->xstart, h->x - 8);
    EXPECT_FLOAT_EQ(head->ystart, h->y - 52);
    EXPECT_EQ(head->xspeed, -3);
    EXPECT_EQ(head->yspeed, -3);
    EXPECT_EQ(head->image_xscale, -1);
    EXPECT_TRUE(audio_is_playing(snd_throw));
    step_until(
        w(), [&] { return h->attack == 0; }, 40);
    // Headless, it never attacks again and draws no head.
    steps(20);
    EXPECT_EQ(h->attack, 0);
    EXPECT_EQ(instance_number<oStoneheadBounce>(), 1);
    EXPECT_TRUE(draws(*h, "anim_stoneman_walk", 329, h->x, h->y, -1));
}

TEST_F(Stonehead, APunchKnocksTheHeadOffAwayFromTheFistAndTheKillingPunchToo) {
    struct Case {
        double hp;
        double fist_side; // the fist's x from the figure's
        double head_xspeed;
    };
    for (const Case c : {Case{5, -20, 2}, Case{5, 20, -2}, Case{1, -20, 2}}) {
        SCOPED_TRACE(c.hp);
        SCOPED_TRACE(c.fist_side);
        room(200);
        oStonehead* h = at<oStonehead>(300, -1);
        h->hp = c.hp;
        steps(4);
        ASSERT_EQ(h->attack, 1); // a throw under way, before frame 10
        const float hx = h->x;
        punch(*h, h->x + c.fist_side);
        steps(1);
        ASSERT_EQ(instance_number<oStoneheadBounce>(), 1);
        EXPECT_EQ(first<oStoneheadBounce>()->xspeed, c.head_xspeed);
        EXPECT_FLOAT_EQ(first<oStoneheadBounce>()->xstart, hx - 8);
        if (c.hp == 1) {
            EXPECT_EQ(instance_number<oStonehead>(), 0);
            ASSERT_EQ(instance_number<oEnemyDead>(), 1);
            EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_stonehead_hurt);
            continue;
        }
        EXPECT_EQ(h->hp, 4);
        EXPECT_EQ(h->attack, 0);
        EXPECT_EQ(h->willAttack, 0);
        EXPECT_EQ(h->sprite_index, spr_stonehead_hurt);
        EXPECT_TRUE(audio_is_playing(snd_hit));
        // Headless it takes every new fist, the hurt unprotected.
        steps(2);
        punch(*h, h->x + c.fist_side);
        steps(1);
        EXPECT_EQ(h->hp, 3);
        EXPECT_EQ(instance_number<oStoneheadBounce>(), 1);
    }
}

TEST_F(Stonehead, ThePlantingHeroStartlesItOffItsHeadButTheSuperSeedPoseDoesNot) {
    struct Case {
        double superseeds;
        bool startled;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.superseeds);
        room(150); // 150 px ahead: beyond the throw's 128, within the startle's 160
        oStonehead* h = at<oStonehead>(300, -1);
        h->movespeed = 0;
        global.superseeds = c.superseeds;
        hero()->freeze = 0;
        hero()->plant = 1;
        step_until(
            w(),
            [&] {
                return hero()->sprite_index == (c.startled ? spr_player_grimace : spr_player_plant);
            },
            10);
        steps(1);
        EXPECT_EQ(h->willAttack, c.startled ? 0 : 1);
        EXPECT_EQ(h->hurt, c.startled ? 1 : 0);
        EXPECT_EQ(h->hp, 5);
        EXPECT_EQ(instance_number<oStoneheadBounce>(), c.startled ? 1 : 0);
        if (c.startled) {
            EXPECT_EQ(first<oStoneheadBounce>()->xspeed, 2); // away from the hero
        }
        global.superseeds = 0;
    }
}

TEST_F(Stonehead, ABounceCallsTheThrowOffAndWithoutAHeroItOnlyPatrols) {
    std::vector<std::string> rows = kFlat;
    rows[8][18] = 'B';
    room(20, rows); // the hero has left the sight box since the throw began
    oStonehead* h = at<oStonehead>(296, -1);
    h->attack = 1;
    steps(1);
    EXPECT_EQ(h->attack, 0);
    EXPECT_EQ(h->yspeed, -3);
    EXPECT_EQ(h->willAttack, 1);

    room(20);
    h = at<oStonehead>(300, -1);
    hero()->instance_destroy();
    steps(200);
    EXPECT_EQ(h->willAttack, 1);
    EXPECT_EQ(h->attack, 0);
    EXPECT_LT(h->x, 300);
}

TEST_F(Stonehead, ATurnFlipsDirxAtItsStartAndIsDrawnWithTheOldFacing) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 10; ++c)
        rows[8][c] = rows[9][c] = '.';
    room(440, rows);
    oStonehead* h = at<oStonehead>(180, -1);
    h->willAttack = 0; // the body alone is drawn
    step_until(
        w(), [&] { return h->sprite_index == spr_stoneman_turn; }, 40);
    EXPECT_EQ(h->dirx, 1);
    EXPECT_EQ(h->xspeed, 0);
    EXPECT_TRUE(draws(*h, "anim_stoneman_turn", 329, h->x, h->y, -1));
    step_until(
        w(), [&] { return h->sprite_index == spr_stoneman_walk; }, 40);
    EXPECT_EQ(h->dirx, 1);
    steps(2);
    EXPECT_EQ(h->xspeed, 1);
}

// Alarm 4 rests 10 steps at 8, alarm 5, set inside alarm 4 before its own turn, only 9 after
// the step that found 8; so the head stays 10 steps at 8 and 11 at -8. The sway goes on headless.
TEST_F(Stonehead, TheHeadSwaysAndRestsLongerOnTheLeft) {
    room(20);
    oStonehead* h = at<oStonehead>(300, -1);
    h->movespeed = 0;
    h->willAttack = 0;
    std::vector<double> seen;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        seen.push_back(h->headx);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.begin() + 10, 0.0), 9); // starts 10 steps on
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 8.0), 10);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), -8.0), 11);
    EXPECT_NEAR(h->heady, -0.1 * h->headx, 1e-9);
}

// The head it throws is the head it wore, tumbling as it flies: every picture of the flying head
// has the worn head's stone, its mean colour, and its eyes looking ahead (no dark jaw ball).
TEST_F(Stonehead, TheThrownHeadKeepsTheLookOfTheHeadItWore) {
    struct Look {
        double rgb[3] = {0, 0, 0};
        bool eyes_ahead = false;
    };
    auto look = [](int spr, int sub) {
        Look l;
        const Image* img = sprite_frame_image(spr, sub);
        const SpriteInfo* info = sprite_find(spr);
        EXPECT_TRUE(img && info);
        int opaque = 0, ahead = 0, behind = 0;
        for (int y = 0; img && info && y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) {
                const Rgba c = img->at(x, y);
                if (!c.a) continue;
                ++opaque;
                l.rgb[0] += c.r, l.rgb[1] += c.g, l.rgb[2] += c.b;
                if (c.r > 240 && c.g > 240 && c.b > 240)
                    ++(img->left() + x >= info->xorig ? ahead : behind);
            }
        for (double& v : l.rgb)
            v /= std::max(opaque, 1);
        l.eyes_ahead = ahead > behind;
        return l;
    };
    const Look worn = look(spr_stonehead_head, 0);
    EXPECT_TRUE(worn.eyes_ahead);
    for (int sub = 0; sub < sprite_get_number(spr_stonehead_bounce); ++sub) {
        SCOPED_TRACE(sub);
        const Look flying = look(spr_stonehead_bounce, sub);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(flying.rgb[k], worn.rgb[k], 12) << k;
        EXPECT_TRUE(flying.eyes_ahead);
    }
}

} // namespace
} // namespace kv::test
