// The magma man: its turns, its pause, the smash and its fire line, the fist and the lava pieces,
// and the bounce.
#include "common/draws_anim.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "enemies/fireline.h"
#include "enemies/magma_man.h"
#include "enemy_fixture.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {

namespace {

// Checks the magma man by building a small tile room, stepping the world and reading its sprite,
// alarms, speeds and spawned instances after exact step counts. The fixture sets up each scene: a
// frozen hero that serves as the smash's target or is kept out of its reach, and one magma man
// standing on the floor row. Most tests then set movespeed to 0, so that walking can't bring a
// turn into the timing. The counts hang together: state sprites play one frame a step, so
// animation lengths set how long turns and smashes last, while alarm[0] counts down to the idle
// pause.
class MagmaMan : public EnemyTest {
  protected:
    // A floor from `rows`, a still hero at (hx, kFloorY) and a magma man at (x, kFloorY).
    oMagmaMan* stage(const std::vector<std::string>& rows, float x, double dirx, float hx = 24) {
        // Building the level again also drops what the previous case left behind. Tests that loop
        // over cases rely on it: the slope test expects exactly one fire line in its second pass
        // too.
        level(rows, {{hx, kFloorY}});
        hero()->freeze = 1;
        auto* m = make<oMagmaMan>(x, kFloorY);
        // The heading is set after creation so that it replaces whatever the new instance began
        // with, and before the first step, which already acts on it.
        m->dirx = dirx;
        return m;
    }
    // A fist stays in the world after its hit. Removing the old ones leaves the next fist as the
    // only one that can strike, and makes first<oFist>() mean that new fist.
    void clear_fists() {
        for (oFist* f : with<oFist>())
            f->instance_destroy();
    }
};

TEST_F(MagmaMan, ItTurnsAtALedgeAWallAndTheRoomSideOverSolidFloor) {
    std::vector<std::string> ledge = kFlat, wall = kFlat;
    // Cells are 16 px wide, so the gap starts at x 15 * 16 = 240 and runs to the room's right end.
    for (int c = 15; c < 30; ++c)
        ledge[8][c] = ledge[9][c] = '.';
    for (int r = 5; r <= 7; ++r)
        wall[r][20] = '#';
    struct Case {
        const char* name;
        const std::vector<std::string>* rows;
        float x;
        double dirx;
        float turn_x;
    };
    // The turn points follow from the cells: the gap at 240 turns it 8 px early, at 232, and the
    // wall at 20 * 16 = 320 turns it 16 px early, at 304. At the room's left side it gets as far
    // as x 7.
    for (const Case c : {Case{"ledge", &ledge, 200, 1, 232}, Case{"wall", &wall, 280, 1, 304},
                         Case{"room side", &kFlat, 20, -1, 7}}) {
        SCOPED_TRACE(c.name);
        // The hero goes behind the walker, at 24 for a walk to the right and 400 for one to the
        // left. In front and within 128 px he would set off a smash instead of the turn.
        oMagmaMan* m = stage(*c.rows, c.x, c.dirx, c.dirx > 0 ? 24 : 400);
        EXPECT_GT(step_until(
                      w(), [&] { return m->sprite_index == spr_stoneman_turn; }, 100),
                  0);
        EXPECT_FLOAT_EQ(m->x, c.turn_x);
        EXPECT_EQ(m->dirx, -c.dirx);
        // The pause countdown is off during the turn, so the idle pose can't cut into it.
        EXPECT_EQ(m->alarm[0], -1);
        // The turn ends after its 21 frames; it walks the new way with the pause armed again.
        EXPECT_EQ(step_until(w(), [&] { return m->sprite_index == spr_stoneman_walk; }), 21);
        EXPECT_EQ(m->alarm[0], 299);
    }
}

TEST_F(MagmaMan, StandingStillBesideAWallInItsOwnColumnItFlipsEveryStep) {
    std::vector<std::string> rows = kFlat;
    rows[5][12] = '#'; // two cells above the foot cell of x 200
    // The hero at 440 is 240 px ahead, beyond the smash's reach, so nothing but the wall test acts
    // on the heading.
    oMagmaMan* m = stage(rows, 200, 1, 440);
    m->idle = 1; // xspeed stays 0: the wall test probes its own column
    for (double want : {-1, 1, -1, 1}) {
        steps(1);
        EXPECT_EQ(m->dirx, want);
        EXPECT_EQ(m->sprite_index, spr_stoneman_turn);
    }
}

TEST_F(MagmaMan, ItPausesAfter300StepsThenAfter299FromTheIdleEndWithTheIdleSoundAtFrame29) {
    oMagmaMan* m = stage(kFlat, 300, 1);
    m->movespeed = 0; // stays on the floor, away from the side
    EXPECT_EQ(step_until(
                  w(), [&] { return flag(m->idle); }, 400),
              300);
    steps(1);
    EXPECT_EQ(m->sprite_index, spr_stoneman_idle2);
    // Sounds are cleared just before the wait, so the two checks below pin the idle sound to one
    // step: silent at frame 28, playing one step later at frame 29.
    audio_reset();
    step_until(
        w(), [&] { return real_eq(m->image_index, 28); }, 40);
    EXPECT_FALSE(audio_is_playing(snd_stone_idle));
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_stone_idle));
    step_until(
        w(), [&] { return !flag(m->idle); }, 80);
    EXPECT_EQ(m->alarm[0], 299); // 300 set in the animation end, counted once in the same step
    EXPECT_EQ(step_until(
                  w(), [&] { return flag(m->idle); }, 400),
              299);
}

TEST_F(MagmaMan, TheSmashBoxReachesFrom64AboveTo32BelowAnd128Ahead) {
    struct Case {
        const char* name;
        float right; // where the hero's box ends, less the magma man's x (it faces left)
        float dy;    // the hero's y less the magma man's
        bool smash;
    };
    for (const Case c : {Case{"inside", -60, 0, true}, Case{"at the far edge", -128, 0, true},
                         Case{"past the far edge", -130, 0, false}, Case{"behind", 80, 0, false},
                         Case{"far above", -60, -200, false}}) {
        SCOPED_TRACE(c.name);
        oMagmaMan* m = stage(kFlat, 300, -1, 100);
        m->movespeed = 0;
        // The hero is shifted by the difference, so that the right edge of his box lands on 300 +
        // c.right whatever the box's width. At -128 the edge is at 172 and still counts; at -130
        // it is at 170 and doesn't.
        hero()->x += 300 + c.right - hero()->bbox_right();
        hero()->y += c.dy;
        steps(1);
        EXPECT_EQ(m->attack, c.smash ? 1 : 0);
        EXPECT_EQ(m->sprite_index, c.smash ? spr_stoneman_hitground1 : spr_stoneman_walk);
        EXPECT_EQ(m->cooldown, c.smash ? 120 : 0);
    }
}

TEST_F(MagmaMan, TheBlowComesAtTheWindUpsEndAndTheNextSmash120StepsAfterTheFirst) {
    oMagmaMan* m = stage(kFlat, 200, -1, 150);
    m->movespeed = 0;
    steps(1);
    ASSERT_EQ(m->attack, 1);
    audio_reset();
    EXPECT_EQ(step_until(w(), [&] { return m->sprite_index == spr_stoneman_hitground2; }), 16);
    EXPECT_EQ(global.screenShake, 16);
    EXPECT_TRUE(audio_is_playing(snd_small_land));
    EXPECT_TRUE(audio_is_playing(snd_fire));
    ASSERT_EQ(instance_number<oFireline>(), 1);
    oFireline* line = first<oFireline>();
    EXPECT_FLOAT_EQ(line->x, 200); // the foot cell's middle, its lower half
    EXPECT_FLOAT_EQ(line->y, 120);
    EXPECT_EQ(line->dirx, -1);
    bool burst = false;
    // One effect must lie 16 px ahead of the magma man, at 200 - 16 = 184 since it faces left.
    // Other effects may exist, so any match is enough.
    for (oEffect* e : with<oEffect>())
        burst |= e->x == 184 && e->y == 123;
    EXPECT_TRUE(burst);
    EXPECT_EQ(m->alarm[0], -1);
    // The recovery ends, it walks, and with the hero still there it smashes again once the
    // cooldown has run out.
    EXPECT_EQ(step_until(w(), [&] { return m->attack == 0; }), 20);
    // The cooldown was set to 120 in the step that began the smash. The wind-up used 16 steps and
    // the recovery 20, which leaves 84.
    EXPECT_EQ(step_until(w(), [&] { return m->attack == 1; }), 120 - 16 - 20);
}

TEST_F(MagmaMan, OverASlopeCellTheFireLineStartsOneCellLower) {
    for (bool slope : {false, true}) {
        SCOPED_TRACE(slope);
        std::vector<std::string> rows = kFlat;
        if (slope) rows[8][12] = '/';
        oMagmaMan* m = stage(rows, 200, 1);
        // The wind-up's end is called directly, with no step run. The blow therefore needs no hero
        // in reach, and the fire line is read where it was created.
        m->sprite_index = spr_stoneman_hitground1;
        m->animation_end();
        ASSERT_EQ(instance_number<oFireline>(), 1);
        // The flat floor gives the middle of row 7, 7 * 16 + 8 = 120. With the slope in row 8
        // below, the line starts at 8 * 16 + 8 = 136.
        EXPECT_FLOAT_EQ(first<oFireline>()->y, slope ? 136 : 120);
        EXPECT_EQ(first<oFireline>()->dirx, 1);
    }
}

TEST_F(MagmaMan, AHitDuringTheWindUpBreaksTheSmashOffWithNoFireLine) {
    oMagmaMan* m = stage(kFlat, 200, -1, 150);
    m->movespeed = 0;
    steps(3);
    ASSERT_EQ(m->sprite_index, spr_stoneman_hitground1);
    fist_at(m->x, m->y - 20, 1);
    steps(1);
    EXPECT_EQ(m->attack, 0);
    EXPECT_EQ(m->sprite_index, spr_stoneman_hit);
    // Forty steps outlast what was left of the 16-frame wind-up, so a smash that had survived the
    // hit would have shown its fire line by now.
    steps(40);
    EXPECT_EQ(instance_number<oFireline>(), 0);
}

TEST_F(MagmaMan, TenPlainHitsKillItAFistWhileHurtBouncesOffAndTheGoldFistHurts) {
    oMagmaMan* m = stage(kFlat, 200, -1, 440);
    m->movespeed = 0;
    steps(1);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        clear_fists();
        audio_reset();
        // This only places the fist; the hit lands during the next step, so the results are read
        // after it.
        fist_at(m->x, m->y - 20, -1);
        steps(1);
        EXPECT_EQ(m->hp, 10 - i);
        EXPECT_TRUE(audio_is_playing(snd_hit));
        EXPECT_TRUE(audio_is_playing(snd_magma_hurt));
        EXPECT_EQ(m->dirx, 1); // it faces the hero
        if (i == 1) {
            // Still reeling: a fist bounces off and starts the hurt animation over.
            steps(5);
            clear_fists();
            audio_reset();
            fist_at(m->x, m->y - 20, -1);
            steps(1);
            EXPECT_EQ(m->hp, 9);
            EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
            EXPECT_TRUE(audio_is_playing(snd_magma_hurt));
            EXPECT_FALSE(audio_is_playing(snd_hit));
            EXPECT_EQ(m->image_index, 0); // restarted
            EXPECT_EQ(first<oFist>()->used, 1);
        }
        // The next plain fist must wait until the hurt is over, or it would bounce off and the
        // count of hits would no longer match hp.
        step_until(
            w(), [&] { return !flag(m->hurt); }, 60);
    }
    // The tenth: sounds snd_hit, snd_magma_death and snd_break but not snd_magma_hurt; six lava
    // pieces and two bursts.
    clear_fists();
    audio_reset();
    // The position is copied now because the magma man is gone after the next step, and the pieces
    // and bursts are measured from it.
    const float x = m->x, y = m->y;
    fist_at(x, y - 20, -1);
    steps(1);
    EXPECT_EQ(instance_number<oMagmaMan>(), 0);
    for (int s : {38, 114, 175})
        EXPECT_TRUE(audio_is_playing(s)) << s;
    EXPECT_FALSE(audio_is_playing(snd_magma_hurt));
    std::vector<oLavapart*> pieces;
    for (oLavapart* p : with<oLavapart>())
        pieces.push_back(p);
    ASSERT_EQ(pieces.size(), 6u);
    struct Piece {
        float dx, hspeed, vspeed;
    };
    // Listed in order of creation: three pieces thrown left, then three thrown right, with the
    // image index equal to the place in the list. All start 44 px above the feet.
    const Piece want[] = {{0, -1, -1}, {-8, -1.5, 0}, {0, -1, 1},
                          {0, 1, 1},   {8, 1.5, 0},   {0, 1, -1}};
    for (int i = 0; i < 6; ++i) {
        // The first piece made is last in the collected list, so want[0] is compared with
        // pieces[5] and want[5] with pieces[0].
        oLavapart* p = pieces[5 - i]; // newest first
        EXPECT_EQ(p->sprite_index, spr_magma_man_lava);
        EXPECT_EQ(p->image_index, i);
        EXPECT_FLOAT_EQ(p->hspeed, want[i].hspeed);
        EXPECT_FLOAT_EQ(p->vspeed, want[i].vspeed);
        EXPECT_FLOAT_EQ(p->xstart, x + want[i].dx);
        EXPECT_FLOAT_EQ(p->ystart, y - 44);
    }
    int bursts = 0;
    // The fist struck at y - 20, the height of one of the bursts, so hit puffs are left out of the
    // count by their sprite.
    for (oEffect* e : with<oEffect>())
        bursts +=
            e->sprite_index != spr_fx_hit_puff && e->x == x && (e->y == y - 40 || e->y == y - 20);
    EXPECT_EQ(bursts, 2);
}

TEST_F(MagmaMan, TheGoldFistDamagesItWhileHurt) {
    oMagmaMan* m = stage(kFlat, 200, -1, 440);
    m->movespeed = 0;
    steps(1);
    fist_at(m->x, m->y - 20, -1);
    steps(2);
    ASSERT_EQ(m->hp, 9);
    clear_fists();
    // The type is set before the fist is made. The test's one fatal check lies above, so the reset
    // at the end is reached even if an expectation fails.
    global.fistType = 1;
    fist_at(m->x, m->y - 20, -1);
    steps(1);
    EXPECT_EQ(m->hp, 9 - fist_damage(*first<oFist>()));
    EXPECT_EQ(m->hurt, 1);
    EXPECT_EQ(m->image_index, 0);
    global.fistType = 0;
}

TEST_F(MagmaMan, ItBouncesWithDebrisAndSoundOnlyNearTheView) {
    for (bool near : {true, false}) {
        SCOPED_TRACE(near);
        std::vector<std::string> rows(10, std::string(80, '.'));
        rows[8] = rows[9] = std::string(80, '#');
        // The two bouncy cells span x 320 to 335 and 1120 to 1135, so the start points 328 and
        // 1128 are their middles. The bounce itself must happen at both; only debris and sound
        // depend on the view.
        rows[8][20] = rows[8][70] = 'B';
        oMagmaMan* m = stage(rows, near ? 328 : 1128, 1);
        m->movespeed = 0;
        step_until(
            w(), [&] { return m->yspeed < 0; }, 5);
        EXPECT_FLOAT_EQ(m->yspeed, -3);
        // The pause stands at its full 300 after the bounce step, unlike the 299 seen after a turn
        // or an idle pose ends.
        EXPECT_EQ(m->alarm[0], 300);
        EXPECT_EQ(instance_number<oFlyPart>(), near ? 10 : 0);
        EXPECT_EQ(audio_is_playing(snd_bounce), near);
    }
}

TEST_F(MagmaMan, ItIsDrawnOnSheet330FacingDirxTheTurnMirroredAndNothingFarFromTheView) {
    struct Case {
        int sprite;
        const char* anim;
        double xscale; // for dirx 1
    };
    oMagmaMan* m = stage(kFlat, 200, 1);
    for (const Case c :
         {Case{338, "anim_stoneman_walk", 1}, Case{337, "anim_stoneman_turn", -1},
          Case{339, "anim_stoneman_hitground1", 1}, Case{336, "anim_stoneman_hit", 1}}) {
        m->sprite_index = c.sprite;
        EXPECT_TRUE(draws(*m, c.anim, 330, m->x, m->y, c.xscale)) << c.sprite;
    }
    m->x += 700;
    // The record is emptied first, so that whatever it holds afterwards comes from this one draw
    // call.
    draw_record_clear();
    draw_record_enable(true);
    m->draw();
    EXPECT_TRUE(draw_record().empty());
    draw_record_enable(false);
}

TEST_F(MagmaMan, ItGivesOffFlamesAndPuffsFromItsHeadAlsoFarOutOfView) {
    std::vector<std::string> rows(10, std::string(120, '.'));
    rows[8] = rows[9] = std::string(120, '#');
    oMagmaMan* m = stage(rows, 1500, 1);
    m->movespeed = 0;
    auto made = [&](int sprite) {
        std::vector<oEffect*> found;
        for (oEffect* e : with<oEffect>())
            if (e->sprite_index == sprite) found.push_back(e);
        return found;
    };
    steps(2); // the flame after 2 steps
    ASSERT_EQ(made(1091).size(), 1u);
    oEffect* flame = made(1091)[0];
    EXPECT_FLOAT_EQ(flame->ystart, m->y - 65);
    EXPECT_EQ(flame->image_xscale, 1);
    EXPECT_FLOAT_EQ(flame->vspeed, -0.5);
    EXPECT_EQ(m->alarm[3], 10);
    steps(8); // the puff after 10, drifting up and back
    ASSERT_EQ(made(1097).size(), 1u);
    oEffect* puff = made(1097)[0];
    EXPECT_FLOAT_EQ(puff->ystart, m->y - 60);
    EXPECT_EQ(puff->image_xscale, -1);
    EXPECT_FLOAT_EQ(puff->hspeed, -0.2f);
    EXPECT_FLOAT_EQ(puff->vspeed, -0.2f);
    // The wait for the next puff isn't a fixed number: any value from 10 to 29 is accepted, unlike
    // the flame's exact 10.
    EXPECT_GE(m->alarm[2], 10);
    EXPECT_LT(m->alarm[2], 30);
}

TEST_F(MagmaMan, ItLeavesWithTheRoom) {
    std::vector<std::string> rows = kFlat;
    rows[8] = rows[9] = std::string(30, '.');
    level(rows, {{24, 40}});
    hero()->freeze = 1;
    make<oMagmaMan>(200, 100);
    step_until(
        w(), [&] { return instance_number<oMagmaMan>() == 0; }, 300);
    // The wait above also ends when its 300 steps run out, so this check is what proves the fall
    // took it out of play.
    EXPECT_EQ(instance_number<oMagmaMan>(), 0);
}

// The animation ends drive the states: each state sprite has its animation's frames, played one a
// step, so that the frames the code tests come up. The fixed mask has its feet on the origin row.
TEST_F(MagmaMan, TheStateSpritesCarryTheirAnimationsFramesAndTheMaskStandsOnItsOrigin) {
    struct Case {
        int sprite, frames;
    };
    // Other tests count on these lengths: the 21 frames of 337 are the 21 steps of a turn, and the
    // 16 of 339 are the wind-up before the blow. Changing an animation's length moves those counts
    // as well.
    for (const Case c :
         {Case{333, 73}, Case{336, 36}, Case{337, 21}, Case{338, 48}, Case{339, 16}, Case{340, 20},
          Case{385, 40}, Case{386, 15}, Case{387, 23}, Case{388, 16}, Case{389, 19}, Case{390, 27},
          Case{392, 40}, Case{393, 36}, Case{394, 15}, Case{395, 23}, Case{396, 27}}) {
        EXPECT_EQ(sprite_get_number(c.sprite), c.frames) << c.sprite;
        EXPECT_EQ(sprite_get_speed(c.sprite), 60) << c.sprite;
    }
    const SpriteInfo* mask = sprite_find(4200);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->bbox_bottom, mask->yorig);
    // With at most 15 px on either side of the origin column, the mask is no wider than 31 px,
    // just under two cells.
    EXPECT_LE(mask->xorig - mask->bbox_left, 15);
    EXPECT_LE(mask->bbox_right - mask->xorig, 15);
    const SpriteInfo* bat = sprite_find(4201);
    ASSERT_TRUE(bat);
    EXPECT_GT(bat->frames, 1); // its wings beat
}

} // namespace
} // namespace kv::test
