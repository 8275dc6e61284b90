// The enemy parent, the knocked-out body, the boss health bar and the spawner's hand-over.
#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/enemy.h"
#include "enemies/enemy_dead.h"
#include "enemies/enemy_old.h"
#include "enemies/fireline.h"
#include "enemies/shots.h"
#include "enemies/spike_ball.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"

namespace kv::test {
namespace {

// An enemy kind as the spawner sees one: a descendant of oEnemy with a facing and a fall speed.
struct tSpawnedEnemy : oEnemy {
    // These defaults differ from the 1 and 2 the spawner hands over, so a value that was passed on
    // can be told from one left alone.
    double dirx = -1, yspeed = 0;
};
// A static object, so the kind is registered before main runs and kind_of can be used in the case
// table of the spawner test.
KindRegistration<tSpawnedEnemy, oEnemy>
    reg_enemy("tSpawnedEnemy", [](KindBuilder<tSpawnedEnemy>& k) {
        k.props({9701, -1, -1, 0, false, true, false});
        // Registering the fields by name lets the spawner test read them with instance_get,
        // without knowing the C++ type.
        k.var("dirx", &tSpawnedEnemy::dirx);
        k.var("yspeed", &tSpawnedEnemy::yspeed);
    });

// Keeps recording on for the whole test, so a test can draw the same thing in two ways and compare
// the calls.
class Recorded : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Comes after the parent's SetUp, so whatever that drew is dropped.
        draw_record_clear();
        draw_record_enable(true);
    }
    void TearDown() override {
        // The recorder is global state: it is switched off before the parent tears down, so that
        // it does not stay on for tests of other fixtures.
        draw_record_enable(false);
        EnemyTest::TearDown();
    }
    // The calls recorded since the last take.
    std::vector<DrawCall> take() {
        // The copy has to be made before the clear, which empties the recorder's own list. Calling
        // take() and ignoring the result discards what has been drawn so far.
        std::vector<DrawCall> out = draw_record();
        draw_record_clear();
        return out;
    }
};

// Compares the calls in order and their arguments exactly, without a tolerance. That works because
// both lists come from the same drawing code with the same inputs. Two empty lists count as the
// same, so callers check for emptiness separately.
bool same(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    // Also keeps the index into b within range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].function != b[i].function || a[i].args != b[i].args) return false;
    return true;
}

using Body = Recorded;

TEST_F(Body, EachHurtSpriteDrawsItsAnimationWithThePartSheetFacingAndVerticalScale) {
    struct Row {
        int sprite;
        const char* animation;
        int sheet;
        int frames;
    };
    const Row rows[] = {
        {129, "anim_twbig_hurt", 122, 22},       {131, "anim_twbig_hurt_plum", 122, 21},
        {140, "anim_twsmall_hurt", 122, 18},     {146, "anim_twflower_hurt", 122, 18},
        {149, "anim_twhuge_hurt", 122, 16},      {174, "anim_hunter_hurt", 171, 12},
        {271, "anim_moth_hurtinair", 263, 8},    {280, "anim_redrobot_hurt", 276, 14},
        {342, "anim_stonehead_hurt", 329, 11},   {344, "anim_stonedog_hurt", 323, 12},
        {381, "anim_brushboy_hurt", 376, 8},     {391, "anim_spaceflyer_dead", 382, 17},
        {397, "anim_spacedasher_dead", 382, 17}, {412, "anim_pirate1_hurt", 403, 37},
        {427, "anim_pirate2_hurt2", 404, 34},    {493, "anim_spider_hurt", 489, 19},
        {557, "anim_jester_hurt", 551, 16},      {569, "anim_chessboy1_hurt", 564, 15},
        {572, "anim_chessboy2_hurt", 564, 15},   {618, "anim_waterclown_die", 609, 1},
        {625, "anim_bigclown_die", 610, 1},      {628, "anim_tntclown_hurt", 612, 10},
        {755, "anim_minion_hurt", 751, 11},
    };
    level(kFlat);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sprite);
        // Pins the table's frame count, from which the last frame is worked out further down.
        EXPECT_EQ(anim_frame_count(r.animation), r.frames);
        auto* b = make<oEnemyDead>(200, 120);
        b->sprite_index = r.sprite;
        b->partset = r.sheet;
        // The default is -1, so a body that ignored the facing it was given would draw mirrored
        // and fail.
        b->dirx = 1;
        // A scale other than 1 shows that the vertical scale really reaches the animation.
        b->image_yscale = 2;
        // Draws the last frame, for example 21 of the 22 in the first row.
        b->image_index = static_cast<float>(r.frames - 1);
        // Drops anything recorded while the level and the body were being made.
        take();
        b->draw();
        std::vector<DrawCall> drawn = take();
        AnimCall call;
        call.sheet = r.sheet;
        call.x = 200;
        call.y = 120;
        call.xscale = 1;
        call.yscale = 2;
        // Draws the expected picture from the same instance. No step runs in between, so its frame
        // and its position (200, 120) are those its own draw() used.
        ASSERT_TRUE(anim_draw(r.animation, *b, call));
        std::vector<DrawCall> expected = take();
        // Without this, a draw that puts down nothing on both sides would pass the comparison.
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(same(drawn, expected));
        for (const DrawCall& c : drawn)
            EXPECT_EQ(c.args[0], r.sheet);
        b->instance_destroy();
    }
}

TEST_F(Body, ABodyMadeWithOnlyASpriteHasTheDefaultsAndAPlainSpriteDrawsItself) {
    level(kFlat);
    auto* b = make<oEnemyDead>(200, 120);
    EXPECT_EQ(b->depth, -10);
    EXPECT_EQ(b->dirx, -1);
    EXPECT_EQ(b->partset, 78);
    b->sprite_index = spr_twbig_hurt;
    take();
    b->draw();
    std::vector<DrawCall> drawn = take();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].args[0], 78);
    AnimCall call;
    call.sheet = 78;
    call.x = 200;
    call.y = 120;
    // Stands for the default dirx. The vertical scale is not set here, as the body's own has not
    // been changed either.
    call.xscale = -1;
    anim_draw("anim_twbig_hurt", *b, call);
    EXPECT_TRUE(same(drawn, take()));

    // A Grumblet's body: its own sprite, mirrored by image_xscale; dirx and partset play no part.
    b->sprite_index = spr_grumblet_rules_body;
    b->image_index = 3;
    // Mirrored one way while dirx says the other, so the -1 found in the call can only come from
    // image_xscale.
    b->image_xscale = -1;
    b->dirx = 1;
    b->draw();
    drawn = take();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].function, "draw_sprite_ext");
    EXPECT_EQ(drawn[0].args[0], 161);
    EXPECT_EQ(drawn[0].args[1], 3);
    EXPECT_EQ(drawn[0].args[4], -1);
}

TEST_F(Body, BeyondTheDrawingMarginABodyInAWideViewStaysUndrawnAndLeavesOnlyOutsideTheView) {
    level({std::string(60, '.'), std::string(60, '.'), std::string(60, '#')});
    // The view is widened to 900 so that both bodies, at x 544 and 545, lie inside it. The drawing
    // limit does not widen with it: it stays 64 past 480, with 544 still drawn and 545 not.
    camera_set_view_size(view_camera0, 900, 500);
    auto* near = make<oEnemyDead>(480 + 64, 20);
    auto* far = make<oEnemyDead>(480 + 65, 20);
    near->sprite_index = far->sprite_index = spr_grumblet_rules_body;
    // Gives the bodies the chance to remove themselves, which neither may do while in view.
    steps(2);
    take();
    near->draw();
    EXPECT_EQ(take().size(), 1u);
    far->draw();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(instance_number<oEnemyDead>(), 2); // still in view 0
}

TEST_F(Body, AKnockedOutBodyRisesAndIsRemovedOnceWhollyOutOfView) {
    level(kFlat);
    auto* b = make<oEnemyDead>(200, 40);
    b->sprite_index = spr_grumblet_rules_body; // 32 by 32 about its middle
    b->vspeed = -8;
    // The id is looked up instead of the pointer, which must not be used once the body has been
    // removed.
    const int id = b->id;
    int stepsTaken = 0;
    // The cap keeps a body that never leaves from hanging the test; the count would then be 100
    // and fail.
    while (instance_find(id) && stepsTaken < 100) {
        steps(1);
        ++stepsTaken;
    }
    // Its box (y - 16 to y + 15) lies above row 0 from y -16 on, after 7 steps; at y -8 it
    // still showed its bottom rows.
    EXPECT_EQ(stepsTaken, 7);
}

TEST_F(Body, EnemyDieHandsTheBodyTheFacingItIsGiven) {
    level(kFlat);
    auto* robot = make<oRedbot>(150, 100);
    // Facing 1 is the opposite of the body's default, so it shows the hand-over. No step follows:
    // the body, the sound and the robot's removal are all expected as soon as the call returns.
    enemy_die(*robot, 280, 276, 1, 39);
    auto* b = first<oEnemyDead>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->dirx, 1);
    EXPECT_EQ(b->partset, 276);
    EXPECT_EQ(b->sprite_index, spr_redrobot_hurt);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    EXPECT_FALSE(instance_exists<oRedbot>());
}

// The spawner hands its dirx and yspeed on to an enemy kind or a bullet, and only when its own
// dirx is not 0.
TEST_F(EnemyTest, TheSpawnerHandsItsDirectionToEnemiesAndBulletsOnly) {
    struct Case {
        int kind;
        double dirx;
        double want_dirx;
    };
    const Case cases[] = {
        {kind_of<tSpawnedEnemy>(), 1, 1},
        {kind_of<tSpawnedEnemy>(), 0, -1}, // the kind's own default stays
        {kind_of<oBullet>(), 1, 1},
        {kind_of<oBullet>(), 0, -1},
        {kind_of<oFireline>(), 1, -1}, // neither an enemy nor a bullet
    };
    level(kFlat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Any number other than the spawner's gen makes it wait. It is reset for each case because
        // the case before left it at 3.
        global.gendoor = 0;
        auto* s = make<oAppear_common>(100, 100);
        s->gen = 3;
        s->obj = c.kind;
        s->dirx = c.dirx;
        // Set in every case, even with dirx 0, to show that yspeed is withheld together with the
        // direction.
        s->yspeed = 2;
        const int spawner = s->id;
        steps(1);
        EXPECT_TRUE(instance_find(spawner)); // waits for its number
        global.gendoor = 3;
        steps(1);
        EXPECT_FALSE(instance_find(spawner));
        // Finds the first instance of the kind, so the one from the case before must be gone by
        // now; the end of the loop sees to that.
        Instance* made = world().first(c.kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(instance_get(*made, "dirx").real(), c.want_dirx);
        if (c.kind == kind_of<tSpawnedEnemy>()) {
            // With dirx 1 the 2 arrives; with dirx 0 the kind keeps its own 0.
            EXPECT_EQ(instance_get(*made, "yspeed").real(), c.dirx != 0 ? 2 : 0);
        }
        made->instance_destroy();
        steps(1);
    }
}

TEST(EnemyParent, TheEnemyKindsDescendFromTheEnemyParent) {
    // This test has no fixture to set the game up, so it does that itself before asking the
    // registry.
    ensure_game();
    for (const char* name :
         {"oGrumbletWalk", "oGrumbletChomp", "oGrumbletDash", "oGrumbletFly", "oGrumbletFlySquare",
          "oGrumbletFall", "oHunter", "oTrailwardenBig", "oTrailwardenSmall", "oTrailwardenFlower",
          "oTrailwardenHuge", "oSnare", "oMoth", "oMothCruel", "oRedbot"}) {
        const Kind* k = KindRegistry::get().find(name);
        if (!k) continue; // built by a later part of the game
        EXPECT_TRUE(object_is_ancestor(k->number, kind_of<oEnemy>())) << name;
    }
    // The old parent stands outside the family, so a check for oEnemy does not find kinds that
    // descend only from it.
    EXPECT_FALSE(object_is_ancestor(kind_of<oEnemyOLD>(), kind_of<oEnemy>()));
}

} // namespace
} // namespace kv::test
