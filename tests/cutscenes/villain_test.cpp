// The villain's three cutscene actors, step by step through their scenes: the fall and landing,
// the dialogues they open, the shots and what they set off, the flight, the emitter and the
// drawing by pose.
#include <algorithm>

#include "bosses/chessmaster/chessmaster.h"
#include "bosses/chimera/dark_chimera.h"
#include "core/globals.h"
#include "cutscene_fixture.h"
#include "cutscenes/gloomkin_actor.h"
#include "cutscenes/vexhollow_actor.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "engine/drawing/draw.h"
#include "game/game.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using test::CutsceneTest;
using test::placed;
using test::step_until;

class VillainTest : public CutsceneTest {
  protected:
    // Presses until the box is read to its end (false when it never ends).
    bool read_box() {
        for (int i = 0; i < 400 && box(); ++i) {
            if (box()->active > 0.5 && box()->wait < 0.5)
                press();
            else
                steps(1);
        }
        return box() == nullptr;
    }
    // Steps until `v` shows `sprite`; the steps taken, or -1.
    int until_sprite(const Instance* v, int sprite, int limit = 400) {
        return step_until(
            w(), [&] { return v->sprite_index == sprite; }, limit);
    }
    // How many times `snd` starts during `n` steps.
    int starts_of(int snd, int n) {
        int starts = 0;
        std::vector<int> seen;
        for (const auto& v : audio_debug_playing())
            if (v.sound == snd) seen.push_back(v.instance);
        for (int i = 0; i < n; ++i) {
            steps(1);
            for (const auto& v : audio_debug_playing())
                if (v.sound == snd &&
                    std::find(seen.begin(), seen.end(), v.instance) == seen.end()) {
                    seen.push_back(v.instance);
                    ++starts;
                }
        }
        return starts;
    }
    static int puffs(double depth) {
        int n = 0;
        for (auto* e : with<oEffect>())
            n += e->sprite_index == spr_fx_puff && e->depth == depth;
        return n;
    }
};

TEST_F(VillainTest, FirstSceneFromTheFallToTheFlight) {
    tall_scene(20, {placed("oCS_Gloomkin", 150, 287)}, 107);
    oPlayer& h = *hero();
    h.dirx = -1;
    oCS_Text starter;
    cutscene_end(starter, 22);
    auto* v = first<oCS_Vexhollow>();
    ASSERT_NE(v, nullptr);
    const int id = v->id;
    const int emi = v->emi;
    EXPECT_TRUE(audio_emitter_exists(emi));
    EXPECT_DOUBLE_EQ(h.freeze, 1);
    EXPECT_DOUBLE_EQ(h.dirx, 1);
    EXPECT_DOUBLE_EQ(v->depth, -8);
    EXPECT_FLOAT_EQ(v->image_xscale, -1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_flames);

    // 80 steps at its creation point, leaving a puff of flame each step.
    steps(5);
    EXPECT_EQ(puffs(-11), 5);
    steps(74);
    EXPECT_FLOAT_EQ(v->y, 80);
    steps(1); // alarm 0: the fall
    EXPECT_FLOAT_EQ(v->vspeed, 4);
    EXPECT_TRUE(audio_is_playing(snd_thunder));
    EXPECT_TRUE(audio_is_playing(v->sndFlam));
    EXPECT_FLOAT_EQ(first<oCS_Gloomkin>()->image_xscale, 1);
    EXPECT_DOUBLE_EQ(first<oCS_Gloomkin>()->done, 1);

    // Tested at 256 in the 44th step after the fall begins, put down at 288, once.
    const int flames = v->sndFlam;
    int fall = 0;
    while (!(v->done > 0.5) && fall < 100) {
        steps(1);
        ++fall;
    }
    EXPECT_EQ(fall, 44);
    EXPECT_FLOAT_EQ(v->y, 288);
    EXPECT_FLOAT_EQ(v->vspeed, 0);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_spawn);
    EXPECT_FALSE(audio_is_playing(flames));
    EXPECT_TRUE(audio_is_playing(snd_fire));
    EXPECT_TRUE(audio_is_playing(snd_heavy_land));
    // Twenty puffs fly from the landing point (each moved once since).
    int burst_at_landing = 0;
    for (auto* e : with<oEffect>())
        burst_at_landing +=
            std::abs(e->x - e->hspeed - v->x) < 0.01 && std::abs(e->y - e->vspeed - 288) < 0.01;
    EXPECT_EQ(burst_at_landing, 20);
    EXPECT_EQ(v->alarm[1], 30);

    EXPECT_EQ(until_sprite(v, spr_vexhollow_idle), 17);
    EXPECT_EQ(game()->alarm[0], -1); // every music track stopped

    // 30 steps after the landing the first dialogue comes, made on the hero.
    for (int i = 0; i < 40 && !box(); ++i)
        steps(1);
    ASSERT_NE(box(), nullptr);
    EXPECT_DOUBLE_EQ(box()->bonus, 23);
    EXPECT_FLOAT_EQ(box()->x, h.x - 16);
    EXPECT_EQ(box()->row(1, 0), "VEXHOLLOW");
    EXPECT_DOUBLE_EQ(box()->rows(), 5);
    ASSERT_TRUE(read_box());
    EXPECT_EQ(v->sprite_index, spr_vexhollow_shoot);
    EXPECT_DOUBLE_EQ(h.freeze, 1);

    // The shot: sound snd_cast once at frame 22; at its end the Gloomkin gives way to its eyes.
    const float gx = first<oCS_Gloomkin>()->x, gy = first<oCS_Gloomkin>()->y;
    EXPECT_EQ(starts_of(151, 33), 1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_shoot);
    steps(1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_idle);
    EXPECT_EQ(instance_number<oCS_Gloomkin>(), 0);
    auto* eyes = first<oGrumbletEyes>();
    ASSERT_NE(eyes, nullptr);
    EXPECT_FLOAT_EQ(eyes->x, gx);
    EXPECT_FLOAT_EQ(eyes->y, gy - 16);
    EXPECT_DOUBLE_EQ(eyes->dirx, 1);
    EXPECT_EQ(eyes->sprite_index, spr_gloomkin_eyes);
    EXPECT_TRUE(audio_is_playing(snd_magic));
    EXPECT_EQ(v->alarm[2], 179); // 180, set before the alarms of the same step counted it

    for (int i = 0; i < 200 && !box(); ++i)
        steps(1);
    ASSERT_NE(box(), nullptr);
    EXPECT_DOUBLE_EQ(box()->bonus, 24);
    EXPECT_DOUBLE_EQ(box()->rows(), 7);
    ASSERT_TRUE(read_box());
    EXPECT_EQ(v->sprite_index, spr_vexhollow_out);
    EXPECT_DOUBLE_EQ(h.freeze, 0);

    // The leave-taking ends: flames, the flight and the next music 60 steps later.
    EXPECT_EQ(until_sprite(v, spr_vexhollow_flames), 6);
    EXPECT_FLOAT_EQ(v->vspeed, -5);
    EXPECT_TRUE(audio_is_playing(snd_leave));
    EXPECT_TRUE(audio_is_playing(v->sndFlam));
    EXPECT_EQ(game()->music[0], mus_cake1_1);
    EXPECT_EQ(game()->music[1], mus_cake1_2);
    EXPECT_EQ(game()->alarm[0], 59);
    for (int i = 0; i < 200 && instance_find(id); ++i)
        steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
    EXPECT_FALSE(audio_emitter_exists(emi));
    EXPECT_FALSE(audio_is_playing(snd_flames)); // its sounds went with the emitter
}

TEST_F(VillainTest, WithoutTheGloomkinTheSecondDialogueStillComes) {
    tall_scene(20, {}, 107);
    auto* v = instance_create_layer<oCS_Vexhollow>(336, 288, "Instances");
    v->alarm[0] = -1;
    v->done = 1;
    v->sprite_index = spr_vexhollow_shoot;
    v->image_index = 0;
    steps(40);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_idle);
    EXPECT_EQ(instance_number<oGrumbletEyes>(), 0);
    EXPECT_GT(v->alarm[2], 0);
}

TEST_F(VillainTest, TheEmitterIsFreedByTheRoomsEndToo) {
    scene({}, 107);
    auto* v1 = instance_create_layer<oCS_Vexhollow>(336, 80, "Instances");
    auto* v2 = instance_create_layer<oCS_Vexhollow2>(208, 100, "Instances");
    auto* v3 = instance_create_layer<oCS_Vexhollow3>(100, 100, "Instances");
    const std::vector<int> emitters = {v1->emi, v2->emi, v3->emi};
    for (int e : emitters)
        EXPECT_TRUE(audio_emitter_exists(e));
    enter(kRoom);
    for (int e : emitters)
        EXPECT_FALSE(audio_emitter_exists(e));
}

TEST_F(VillainTest, FallingVillainOfTheCakeWorldLandsAndLeavesAfterItsShot) {
    // The chase waits low in the shaft: one standing at y 320 or higher would close at once.
    tall_scene(200, {placed("oBadcake_chase", 240, 3100)}, 110);
    oCS_Text starter;
    cutscene_start(starter, 25);
    auto* v = first<oCS_Vexhollow2>();
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    EXPECT_TRUE(audio_is_playing(snd_thunder));
    EXPECT_TRUE(audio_is_playing(v->sndFlam));
    int fall = 0;
    while (!(v->done > 0.5) && fall < 100) {
        steps(1);
        ++fall;
    }
    EXPECT_EQ(fall, 53);         // made between steps: 52 steps of falling, then the landing
    EXPECT_FLOAT_EQ(v->y, 3024); // exactly where it is tested
    EXPECT_EQ(v->sprite_index, spr_vexhollow_spawn);
    EXPECT_EQ(puffs(-11) >= 20, true);
    EXPECT_EQ(v->alarm[1], -1); // it opens no dialogue of its own
    EXPECT_EQ(until_sprite(v, spr_vexhollow_idle), 17);

    cutscene_end(starter, 25);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_shoot);
    EXPECT_EQ(starts_of(151, 33), 1);
    // The shot's end wakes the chase and goes straight on to the flight: pose 652 is never shown.
    steps(1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_flames);
    // Its alarm 0 = 1, set in the animation end, fires in the same step: the eyes surface.
    EXPECT_TRUE(first<oBadcake_chase>()->visible);
    EXPECT_FLOAT_EQ(first<oBadcake_chase>()->image_speed, 1);
    EXPECT_FLOAT_EQ(v->vspeed, -5);
    EXPECT_TRUE(audio_is_playing(snd_leave));
    EXPECT_TRUE(audio_is_playing(v->sndFlam));
}

TEST_F(VillainTest, StandingVillainFlashesTheThunderAndLeaves) {
    scene({placed("oCS_Vexhollow3", 300, 120), placed("oForeground", 0, 0)}, 116);
    auto* v = first<oCS_Vexhollow3>();
    EXPECT_EQ(v->sprite_index, spr_vexhollow_idle);
    oCS_Text box;
    box.currentLine = 2;
    cutscene_bonus(box, 26);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_shoot);
    steps(19);
    EXPECT_EQ(first<oForeground>()->alarm[5], 1); // frame 19: the thunder flash
    steps(3);
    EXPECT_EQ(instance_number<oDarkChimera>(), 0); // only in the chimera's room
    EXPECT_GT(first<oForeground>()->thunderAlpha, 0);
    const int leaves = starts_of(193, 12);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_flames);
    EXPECT_FLOAT_EQ(v->vspeed, -6);
    // The dialogue ends while it rises: pose 652 is shown, and its end starts the flight again.
    cutscene_end(box, 26);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_out);
    EXPECT_EQ(starts_of(193, 7), 1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_flames);
}

TEST_F(VillainTest, InTheChimerasRoomTheShotStartsTheFight) {
    scene({placed("oCS_Vexhollow3", 300, 120)}, 119);
    auto* v = first<oCS_Vexhollow3>();
    oCS_Text box;
    cutscene_end(box, 27);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_shoot);
    EXPECT_EQ(starts_of(151, 22), 1);
    auto* chimera = first<oDarkChimera>();
    ASSERT_NE(chimera, nullptr);
    EXPECT_FLOAT_EQ(chimera->xstart, 160); // made there; it drifts off at once
    EXPECT_FLOAT_EQ(chimera->ystart, 96);
    EXPECT_EQ(puffs(-21), 10);
    bool sparkle = false;
    for (auto* e : with<oEffect>())
        sparkle |= e->sprite_index == spr_fx_burst && e->x == 160 && e->y == 96;
    EXPECT_TRUE(sparkle);
    while (v->sprite_index == spr_vexhollow_shoot)
        steps(1);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_flames);
    EXPECT_DOUBLE_EQ(global.skipPhase, 1);
    EXPECT_EQ(chimera->alarm[0], 99); // 100, set in the animation end: counted in that step
    EXPECT_EQ(game()->music[2], mus_chimera_fight);
    EXPECT_TRUE(audio_is_playing(mus_chimera_fight));
}

TEST_F(VillainTest, DrawnByPoseWithTheFeetLeftOutWhileFeetIsFalse) {
    scene({placed("oCS_Vexhollow3", 300, 120)});
    auto* v = first<oCS_Vexhollow3>();
    auto drawn = [] {
        std::vector<std::pair<double, double>> out; // sprite, subimage
        for (const auto& c : draw_record())
            if (c.function == "draw_sprite_ext" &&
                (c.args[0] == spr_vexhollow_parts || c.args[0] == spr_vexhollow_flames))
                out.emplace_back(c.args[0], c.args[1]);
        return out;
    };
    auto feet = [](const std::vector<std::pair<double, double>>& parts) {
        return std::count_if(parts.begin(), parts.end(), [](const auto& p) {
            return p.first == 647 && p.second >= 10 && p.second <= 14;
        });
    };
    draw_record_enable(true);
    steps(1);
    EXPECT_GT(feet(drawn()), 0);
    v->feet = 0;
    draw_record_clear();
    steps(1);
    EXPECT_FALSE(drawn().empty());
    EXPECT_EQ(feet(drawn()), 0);
    v->sprite_index = spr_vexhollow_flames;
    v->image_index = 1;
    draw_record_clear();
    steps(1);
    EXPECT_EQ(drawn(), (std::vector<std::pair<double, double>>{{638, 0}}));
    v->sprite_index = spr_gloomkin_idle; // a sprite without a pose draws nothing
    draw_record_clear();
    steps(1);
    EXPECT_TRUE(drawn().empty());
}

} // namespace
} // namespace kv
