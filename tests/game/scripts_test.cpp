// The shared object scripts: effects, sprite switching, frame counters, the view test and an
// enemy's death.
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "engine/core/kind.h"
#include "game_world.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using test::GameWorldTest;

// An object with its own frame counter, as the platforms and the sparkles have.
struct tFramed : Instance {
    double frame = 0;
    double pauseFrame = 0;
    int want_sprite = -1; // switched to every step through sprite_set_framed
    void step() override {
        if (want_sprite >= 0) sprite_set_framed(*this, want_sprite, 0);
    }
};
KindRegistration<tFramed> reg_tFramed("tFramed", [](auto& k) {
    k.props({9600, -1, -1, 0, false, true, false});
});

constexpr int kEightFrames = 1077; // 8 frames at 30 per second
constexpr int kOtherEightFrames = 1082;

class ScriptsTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        start(10);
        steps(60); // the opening iris is gone
    }
    tFramed* make(float x = 0, float y = 0) {
        return static_cast<tFramed*>(instance_create_layer(x, y, "Instances", kind_of<tFramed>()));
    }
};

TEST_F(ScriptsTest, InViewCoversTheWideAreaInBothAspectRatios) {
    camera_set_view_pos(view_camera0, 100, 50);
    struct Case {
        double ratio, x, y, margin;
        bool inside;
    };
    const Case cases[] = {
        {0, 21, 60, 0, true},                                // 79 left of the 4:3 view
        {0, 110, 319, 0, true},                              // 29 below the 4:3 view
        {0, 19, 60, 0, false},        {0, 500, 60, 0, true}, // 80 right of it
        {0, 501, 60, 0, false},       {1, 21, 60, 0, false},
        {1, 110, 349, 0, false},      // 29 below the 16:9 view
        {1, 580, 320, 0, true},       // on the corner
        {1, 580.000001, 60, 0, true}, // within the tolerance
        {1, 90, 60, 16, true},        {1, 90, 60, 8, false},
        {1, 105, 60, -10, false}, // a negative margin shrinks the area
        {1, 115, 60, -10, true},
    };
    tFramed* t = make();
    for (const auto& c : cases) {
        global.aspectratio = c.ratio;
        t->x = static_cast<float>(c.x);
        t->y = static_cast<float>(c.y);
        EXPECT_EQ(in_view(*t, c.margin), c.inside)
            << "ratio " << c.ratio << " at (" << c.x << ", " << c.y << ") margin " << c.margin;
    }
}

TEST_F(ScriptsTest, SpriteSetFramedKeepsARunningAnimation) {
    tFramed* t = make();
    t->sprite_index = kEightFrames;
    t->want_sprite = kEightFrames;
    steps(20); // 30 frames a second: ten frames on, wrapped past the eighth
    EXPECT_NEAR(t->image_index, 2, 1e-4);
    sprite_set_framed(*t, kEightFrames, 5);
    EXPECT_NEAR(t->image_index, 2, 1e-4);
    sprite_set_framed(*t, kOtherEightFrames, 3);
    EXPECT_EQ(t->sprite_index, kOtherEightFrames);
    EXPECT_FLOAT_EQ(t->image_index, 3);
}

TEST_F(ScriptsTest, IncreaseFrameWrapsAndDropsTheOvershoot) {
    tFramed* t = make();
    t->sprite_index = kEightFrames;
    const double per_step = sprite_get_speed(kEightFrames) / 60;
    struct Case {
        double frame, step, after;
    };
    const Case cases[] = {
        {4.9, 0.2, 0}, {0.1, -0.2, 4}, {4.799995, 0.2, 0}, {2, 0.5, 2.5}, {3.7, 0.2, 3.9},
    };
    for (const auto& c : cases) {
        t->frame = c.frame;
        t->image_speed = static_cast<float>(c.step / per_step);
        increase_frame(*t, 5);
        EXPECT_NEAR(t->frame, c.after, 1e-6) << "from " << c.frame << " by " << c.step;
    }
}

TEST_F(ScriptsTest, IncreaseFrameAlarmPausesOnceAtTheEnd) {
    tFramed* t = make();
    t->sprite_index = kEightFrames;
    t->image_speed = 2; // one frame a call
    t->frame = 4;
    increase_frame_alarm(*t, 5, 60);
    EXPECT_DOUBLE_EQ(t->pauseFrame, 1);
    EXPECT_EQ(t->alarm[0], 60);
    t->alarm[0] = 30;
    increase_frame_alarm(*t, 5, 60);
    EXPECT_EQ(t->alarm[0], 30);    // the wait counts from the first call at the end
    EXPECT_DOUBLE_EQ(t->frame, 6); // and the counter runs on
    t->frame = 0.5;
    t->image_speed = -2;
    increase_frame_alarm(*t, 5, 60);
    EXPECT_DOUBLE_EQ(t->frame, 4);
}

TEST_F(ScriptsTest, EffectsAreMadeWithTheirSettingsAndEnd) {
    effect(10, 20, kOtherEightFrames, -15, -1);
    effect_hud(64, 16, kOtherEightFrames, 1);
    auto* e = first<oEffect>();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->x, 10);
    EXPECT_FLOAT_EQ(e->y, 20);
    EXPECT_EQ(e->sprite_index, kOtherEightFrames);
    EXPECT_DOUBLE_EQ(e->depth, -15);
    EXPECT_FLOAT_EQ(e->image_xscale, -1);
    auto* hud = first<oEffectHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_DOUBLE_EQ(hud->depth, -102);
    // Eight frames at 30 a second: gone after 16 steps.
    steps(16);
    EXPECT_FALSE(instance_exists<oEffect>());
    EXPECT_FALSE(instance_exists<oEffectHud>());
}

TEST_F(ScriptsTest, TwoPartEffectRunsOnIntoItsSecondSprite) {
    effect(10, 20, spr_fx_blast, 0, 1);
    steps(16);
    auto* e = first<oEffect>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->sprite_index, spr_fx_poof);
    steps(16);
    EXPECT_FALSE(instance_exists<oEffect>());
}

TEST_F(ScriptsTest, HudEffectDrawsFromTheViewCorner) {
    camera_set_view_pos(view_camera0, 300, 100);
    effect_hud(64, 16, kOtherEightFrames, 1);
    draw_record_clear();
    draw_record_enable(true);
    steps(1);
    draw_record_enable(false);
    bool drawn = false;
    for (const auto& c : draw_record())
        if (c.function == "draw_sprite" && c.args[0] == kOtherEightFrames) {
            drawn = true;
            EXPECT_DOUBLE_EQ(c.args[2], 364);
            EXPECT_DOUBLE_EQ(c.args[3], 116);
        }
    EXPECT_TRUE(drawn);
}

TEST_F(ScriptsTest, EnemyDieLeavesOneBodyInItsPlace) {
    tFramed* enemy = make(50, 60);
    const int id = enemy->id;
    enemy_die(*enemy, 174, 171, -1, 39);
    EXPECT_EQ(instance_find(id), nullptr);
    EXPECT_EQ(instance_number<oEnemyDead>(), 1);
    auto* body = first<oEnemyDead>();
    EXPECT_FLOAT_EQ(body->x, 50);
    EXPECT_FLOAT_EQ(body->y, 60);
    EXPECT_EQ(body->sprite_index, spr_hunter_hurt);
    EXPECT_DOUBLE_EQ(body->partset, 171);
    EXPECT_DOUBLE_EQ(body->dirx, -1);
    EXPECT_FLOAT_EQ(body->vspeed, -8);
    EXPECT_DOUBLE_EQ(body->depth, -10);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    // It rises out of the view and goes.
    steps(60);
    EXPECT_FALSE(instance_exists<oEnemyDead>());
}

} // namespace
} // namespace kv
