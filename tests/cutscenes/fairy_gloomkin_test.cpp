// The fairy's and the Gloomkin's cutscene actors: their animation chains, what they hand out and
// release, the Gloomkin's drop and landing and its boss by room, and their drawing.
#include <algorithm>

#include "bosses/gloomkin/gloomkin_bosses.h"
#include "core/scripts.h"
#include "cutscene_fixture.h"
#include "cutscenes/fennora.h"
#include "cutscenes/gloomkin_actor.h"
#include "effects/effect.h"
#include "engine/drawing/draw.h"
#include "game/game.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "items/keys.h"
#include "items/pan.h"
#include "items/room_powerups.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using test::CutsceneTest;
using test::placed;
using test::step_until;

constexpr float kFairyX = 200, kFairyY = 100;

class FairyTest : public CutsceneTest {
  protected:
    // A level wide enough for her to stand far outside the view.
    oCS_Fennora& fairy_scene(int number, std::vector<PlacedInstance> more = {}) {
        fresh();
        more.push_back(placed("oCS_Fennora", kFairyX, kFairyY));
        std::vector<std::string> rows(8, std::string(100, '.'));
        rows.insert(rows.end(), 2, std::string(100, '#'));
        level(rows, kHeroX, test::kFloorY, more, number);
        clear_iris();
        box_ = instance_create_layer<oCS_Text>(400, 0, "Instances");
        box_->wait = 1; // paused for her magic
        return *first<oCS_Fennora>();
    }
    // Steps until the fairy shows `sprite` (at most `limit` steps); the steps taken, or -1.
    int until(int sprite, int limit = 200) {
        return step_until(
            w(), [&] { return first<oCS_Fennora>()->sprite_index == sprite; }, limit);
    }
    oCS_Text* box_ = nullptr;
};

TEST_F(FairyTest, MagicOutsideTheShopGivesThePresentAndLetsTheDialogueGoOn) {
    oCS_Fennora& f = fairy_scene(10);
    EXPECT_EQ(f.sprite_index, spr_fennora_sleep);
    EXPECT_DOUBLE_EQ(f.dirx, -1);
    sprite_set_framed(f, spr_fennora_magic1, 0);
    EXPECT_EQ(until(spr_fennora_magic2), 18);
    EXPECT_EQ(instance_number<oBigpower>(), 0);
    EXPECT_EQ(until(spr_fennora_magic3), 17);
    // The present 64 pixels left of and 16 below her, with a sparkle, and its sound at the
    // room's fixed point.
    auto* present = first<oBigpower>();
    ASSERT_NE(present, nullptr);
    EXPECT_FLOAT_EQ(present->x, kFairyX - 64);
    EXPECT_FLOAT_EQ(present->y, kFairyY + 16);
    bool sparkle = false;
    for (auto* e : with<oEffect>())
        sparkle |= e->sprite_index == spr_fx_burst && e->x == kFairyX - 64 && e->depth == -10;
    EXPECT_TRUE(sparkle);
    const auto voices = audio_debug_playing();
    auto snd = std::find_if(voices.begin(), voices.end(),
                            [](const auto& v) { return v.sound == snd_magic; });
    ASSERT_NE(snd, voices.end());
    EXPECT_DOUBLE_EQ(snd->x, 320);
    EXPECT_DOUBLE_EQ(snd->y, 160);
    EXPECT_DOUBLE_EQ(box_->wait, 1);
    EXPECT_EQ(until(spr_fennora_idle), 18);
    EXPECT_DOUBLE_EQ(box_->wait, 0);
    EXPECT_EQ(instance_number<oBigpower>(), 1);
}

TEST_F(FairyTest, MagicInTheShopOnlyGrantsTheUpgrade) {
    oCS_Fennora& f = fairy_scene(131, {placed("oFennorashop", 0, 0)});
    sprite_set_framed(f, spr_fennora_magic1, 0);
    ASSERT_GT(until(spr_fennora_magic3), 0);
    // The garden's alarm 1, set to 1 at the spell's end, fires in that step: the upgrade.
    EXPECT_DOUBLE_EQ(global.fennoraupgrade, 1);
    EXPECT_EQ(instance_number<oBigpower>(), 0);
    EXPECT_FALSE(audio_is_playing(snd_magic));
    ASSERT_GT(until(spr_fennora_idle), 0);
    EXPECT_DOUBLE_EQ(box_->wait, 1);
}

TEST_F(FairyTest, WakesAndTalksAndLoopsIdleSleepAndTalk) {
    oCS_Fennora& f = fairy_scene(10);
    steps(130);
    EXPECT_EQ(f.sprite_index, spr_fennora_sleep); // asleep until woken
    oCS_Text box;
    cutscene_start(box, 1);
    EXPECT_EQ(until(spr_fennora_talk), 40);
    steps(100);
    EXPECT_EQ(f.sprite_index, spr_fennora_talk);
    sprite_set_framed(f, spr_fennora_idle, 0);
    steps(100);
    EXPECT_EQ(f.sprite_index, spr_fennora_idle);
}

TEST_F(FairyTest, RisesOutOfTheRoomAndIsDrawnOnlyNearTheView) {
    oCS_Fennora& f = fairy_scene(10);
    draw_record_enable(true);
    steps(1);
    auto drew_sheet = [] {
        return std::any_of(draw_record().begin(), draw_record().end(), [](const DrawCall& c) {
            return c.function == "draw_sprite_ext" && c.args[0] == spr_fennora_parts;
        });
    };
    EXPECT_TRUE(drew_sheet());
    f.x = camera_get_view_x(view_camera0) + 480 + 130;
    draw_record_clear();
    steps(1);
    EXPECT_FALSE(drew_sheet());
    f.x = kFairyX;
    const int id = f.id;
    oCS_Text box;
    cutscene_end(box, 1);
    steps(240);
    EXPECT_EQ(instance_find(id), nullptr);
}

class GloomkinTest : public CutsceneTest {
  protected:
    oCS_Gloomkin* g() { return first<oCS_Gloomkin>(); }
};

TEST_F(GloomkinTest, DropsLandsLetsTheDialogueGoOnAndIdlesToItsMusic) {
    scene({box_on_hero({{"GLOOMKIN", "HA"}}, 10)}, 52);
    steps(1); // the box starts: the Gloomkin drops in and the dialogue waits
    ASSERT_NE(g(), nullptr);
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_actor_sparks);
    EXPECT_DOUBLE_EQ(box()->wait, 1);
    steps(10);
    EXPECT_FLOAT_EQ(g()->x, 337 - 10);
    EXPECT_FLOAT_EQ(g()->y, -16 + 30);
    steps(39);
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_actor_sparks);
    steps(1); // alarm 0: the landing
    EXPECT_FLOAT_EQ(g()->hspeed, 0);
    EXPECT_FLOAT_EQ(g()->vspeed, 0);
    EXPECT_FLOAT_EQ(g()->y, -16 + 49 * 3); // made in the collision stage, it moved 49 times
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_out);
    EXPECT_TRUE(audio_is_playing(snd_landing));
    EXPECT_DOUBLE_EQ(box()->wait, 0);
    steps(11);
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_idle);
    EXPECT_EQ(game()->music[3], mus_gloomkin_arrives);
    EXPECT_TRUE(audio_is_playing(mus_gloomkin_arrives));
}

TEST_F(GloomkinTest, SparksEveryStepWhileShowingItsSparkForm) {
    scene({placed("oCS_Gloomkin", 200, 100)});
    steps(5);
    int sparks = 0;
    for (auto* e : with<oEffect>()) {
        ++sparks;
        EXPECT_EQ(e->sprite_index, spr_fx_sparkle);
        EXPECT_LE(std::abs(e->x - 200), 8);
        EXPECT_LE(std::abs(e->y - 100), 8);
    }
    EXPECT_EQ(sparks, 5);
}

TEST_F(GloomkinTest, TheInAnimationTurnsItIntoTheRoomsBoss) {
    struct Case {
        int room;
        const char* boss; // nullptr: it stays, holding still
    };
    const Case cases[] = {{9, "oGloomkin1"}, {52, "oGloomkin2"}, {84, "oGloomkin3"}, {10, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        fresh();
        scene({placed("oCS_Gloomkin", 200, 100)}, c.room);
        g()->alarm[0] = 5;
        g()->hspeed = 1;
        g()->sprite_index = spr_gloomkin_in;
        steps(6); // alarm 0 of a departing Gloomkin leaves it alone; the step holds it still
        EXPECT_FLOAT_EQ(g()->x, 200);
        EXPECT_EQ(g()->sprite_index, spr_gloomkin_in);
        steps(6); // the animation's 11 frames are over
        if (c.boss) {
            EXPECT_EQ(g(), nullptr);
            const Kind* k = KindRegistry::get().find(std::string(c.boss));
            Instance* boss = world().first(k->number);
            ASSERT_NE(boss, nullptr);
            EXPECT_FLOAT_EQ(boss->xstart, 200); // made there; the boss sets off at once
            EXPECT_FLOAT_EQ(boss->ystart, 100);
        } else {
            ASSERT_NE(g(), nullptr);
            EXPECT_EQ(g()->sprite_index, spr_gloomkin_in);
        }
    }
}

TEST_F(GloomkinTest, RetreatRepeatsItsSupershootUntilReleased) {
    scene({placed("oCS_Gloomkin", 200, 100)}, 107);
    oCS_Text box;
    cutscene_end(box, 22);
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_supershoot);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        highest = std::max(highest, g()->image_index);
    }
    EXPECT_LT(highest, 22);
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_supershoot);
    EXPECT_FLOAT_EQ(g()->hspeed, -0.25f);
    g()->done = 1;
    for (int i = 0; i < 40 && g()->sprite_index == spr_gloomkin_supershoot; ++i)
        steps(1);
    EXPECT_EQ(g()->sprite_index, spr_gloomkin_talk);
    EXPECT_FLOAT_EQ(g()->hspeed, 0);
    for (int i = 0; i < 25 && g()->image_index < 19; ++i)
        steps(1);
    steps(1); // the talk ends and goes on from frame 9
    EXPECT_FLOAT_EQ(g()->image_index, 9);
}

TEST_F(GloomkinTest, DrawsItsSparkFormAsASpriteAndTheRestOnItsSheet) {
    scene({placed("oCS_Gloomkin", 200, 100)});
    draw_record_enable(true);
    steps(1);
    auto sheets = [] {
        std::vector<double> out;
        for (const auto& c : draw_record())
            if (c.function == "draw_sprite_ext" &&
                (c.args[0] == spr_gloomkin_actor_sparks || c.args[0] == spr_gloomkin_parts))
                out.push_back(c.args[0]);
        return out;
    };
    EXPECT_EQ(sheets(), std::vector<double>{190});
    g()->sprite_index = spr_gloomkin_idle;
    g()->x = -1000; // no view test
    draw_record_clear();
    steps(1);
    const auto parts = sheets();
    EXPECT_FALSE(parts.empty());
    EXPECT_TRUE(std::all_of(parts.begin(), parts.end(), [](double s) { return s == 178; }));
}

} // namespace
} // namespace kv
