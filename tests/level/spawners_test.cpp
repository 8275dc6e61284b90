// Spawn triggers and spawners: the hand-over of settings to each kind, the timing of a trigger,
// the cage finder, and spawners whose object cannot be made.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "effects/effect.h"
#include "enemies/enemy.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/object_table.h"
#include "ids/sprites.h"
#include "items/locator.h"
#include "items/tings.h"
#include "kavlin_data_dir.h"
#include "level/cages/cage.h"
#include "level/spawners/spawners.h"
#include "level_fixture.h"
#include "platforms/moving_parent.h"

namespace kv {
namespace {

// Kinds below the enemy and platform parents, for the rules that go by descent.
constexpr double kOwn = -7; // the create value of every test variable: "kept" reads as -7
class tGrumblet : public oEnemy {
  public:
    double dirx = kOwn, yspeed = kOwn;
};
class tPlatform : public oMovingParent {}; // with the parent's settings and create
KindRegistration<tGrumblet, oEnemy> reg_grumblet("tGrumblet", [](KindBuilder<tGrumblet>& k) {
    k.props({9701, -1, -1, 0, false, true, false});
    k.var("dirx", &tGrumblet::dirx).var("yspeed", &tGrumblet::yspeed);
});
KindRegistration<tPlatform, oMovingParent> reg_platform("tPlatform", [](KindBuilder<tPlatform>& k) {
    k.props({9702, -1, -1, 0, false, true, false});
});

// Stand-ins, under their own names and numbers, for the kinds of other parts of the game that a
// spawner hands settings to, for as long as the game has not built them. Registered before the
// kinds are finalised; a kind the game has built is used as it is.
template <int N> class tStandIn : public Instance {
  public:
    double dirx = kOwn, diry = kOwn, yspeed = kOwn, instaAwake = kOwn, movespeed = kOwn,
           stopdistance = kOwn, stuck = kOwn, xbonus = kOwn, type = kOwn;
};
template <int N> void stand_in(const char* name) {
    if (KindRegistry::get().find(std::string(name))) return;
    static std::optional<KindRegistration<tStandIn<N>>> reg;
    reg.emplace(name, [](KindBuilder<tStandIn<N>>& k) {
        using T = tStandIn<N>;
        k.props({N, -1, -1, 0, false, true, false});
        k.var("dirx", &T::dirx)
            .var("diry", &T::diry)
            .var("yspeed", &T::yspeed)
            .var("instaAwake", &T::instaAwake);
        k.var("movespeed", &T::movespeed)
            .var("stopdistance", &T::stopdistance)
            .var("stuck", &T::stuck);
        k.var("xbonus", &T::xbonus).var("type", &T::type);
    });
}
class StandIns : public ::testing::Environment {
  public:
    void SetUp() override {
        stand_in<227>("oSpiketHor");
        stand_in<218>("oPrickly");
        stand_in<365>("oPinkpole");
        stand_in<60>("oPen_up");
        stand_in<59>("oPen_down");
        stand_in<266>("oSpaceflyer");
        stand_in<267>("oSpacedasher");
        stand_in<236>("oYinyangEvil");
        stand_in<213>("oLavaball");
        stand_in<53>("oPlumGenerator");
    }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new StandIns);

using namespace test;
using Settings = std::vector<std::pair<std::string, double>>;

class SpawnerTest : public LevelTest {
  protected:
    // A spawner of gen 0 with the settings, fired in the next step; the instance it made.
    Instance* spawn(const std::string& kind, const Settings& settings) {
        auto* s = make<oAppear_common>(200, 100);
        s->obj = KindRegistry::get().find(kind)->number;
        for (const auto& [name, v] : settings)
            EXPECT_TRUE(instance_set(*s, name, Value(v))) << name;
        const int id = s->id;
        steps(1);
        EXPECT_FALSE(instance_exists(id));
        return newest(static_cast<int>(KindRegistry::get().find(kind)->number));
    }
    // What the kind's create leaves in a variable (undefined when it has none).
    Value own(const std::string& kind, const std::string& name) {
        Instance* fresh =
            instance_create_layer(0, 0, "Instances", KindRegistry::get().find(kind)->number);
        Value v = instance_get(*fresh, name);
        fresh->instance_destroy();
        return v;
    }
};

// A spawner placed in a room, of the kind numbered `kind`, never fired.
PlacedInstance spawner_of(int kind) {
    PlacedInstance p = placed("oAppear_common", 200, 100);
    p.settings = {{"gen", Value(99.0)}, {"obj", Value(static_cast<double>(kind))}};
    return p;
}

TEST_F(SpawnerTest, EachKindReceivesWhatItsRulesHandOver) {
    struct Case {
        const char* kind;
        Settings settings;
        Settings received;             // variable = value on the new instance
        std::vector<const char*> kept; // variables left at their create value
    };
    const std::vector<Case> cases = {
        {"oTing_normal", {{"note", 3}}, {{"note", 3}}, {}},
        {"oCage", {{"level", 5}, {"cageId", 4}}, {{"level", 5}, {"cageId", 4}}, {}},
        {"tGrumblet", {{"dirx", -1}, {"yspeed", 2}}, {{"dirx", -1}, {"yspeed", 2}}, {}},
        {"tGrumblet", {{"dirx", 0}, {"yspeed", 2}}, {}, {"dirx", "yspeed"}},
        {"oBullet",
         {{"dirx", 1}, {"yspeed", 3}},
         {{"dirx", 1}},
         {}}, // it takes no yspeed of its own
        {"oBullet", {{"dirx", 0}, {"yspeed", 3}}, {}, {"dirx"}},
        {"oSpiketHor", {{"dirx", -1}, {"instaAwake", 1}}, {{"dirx", -1}, {"instaAwake", 1}}, {}},
        {"oSpiketHor", {{"dirx", 0}, {"instaAwake", 1}}, {}, {"dirx", "instaAwake"}},
        {"oFishNose", {{"dirx", -1}, {"instaAwake", 1}}, {{"dirx", -1}}, {}},
        {"oFishNose", {{"dirx", 0}}, {}, {"dirx"}},
        // Platforms: dirx and diry only when set; the rest always, 0 included.
        {"tPlatform",
         {{"diry", 1}, {"moveOnContact", 1}, {"mirrorMove", 1}},
         {{"diry", 1},
          {"movespeed", 0},
          {"moveOnContact", 1},
          {"stopMoveOnBlock", 0},
          {"mirrorMove", 1}},
         {"dirx"}},
        {"tPlatform", {{"dirx", -1}, {"movespeed", 2}}, {{"dirx", -1}, {"movespeed", 2}}, {"diry"}},
        {"oPrickly",
         {{"diry", -1}, {"movespeed", 0.5}},
         {{"dirx", 0}, {"diry", -1}, {"movespeed", 0.5}},
         {}},
        {"oLedge", {{"dir", -1}, {"image_xscale", 3}}, {{"dir", -1}, {"image_xscale", 3}}, {}},
        {"oPinkpole", {{"pinkHeight", 4}}, {{"image_yscale", 4}}, {}},
        {"oPen_up", {{"yspeed", 2}}, {{"yspeed", 2}}, {}},
        {"oPen_down", {{"yspeed", -2}}, {{"yspeed", -2}}, {}},
        {"oSpaceflyer", {{"stopdistance", 100}}, {{"stopdistance", 100}}, {}},
        {"oSpacedasher", {{"dirx", -1}}, {{"dirx", -1}}, {}},
        {"oJester", {{"dirx", 1}}, {{"dirx", 1}}, {}},
        {"oToybot", {{"dirx", 1}}, {{"dirx", 1}}, {}},
        {"oYinyangEvil", {{"stuck", 0}}, {{"stuck", 0}}, {}},
        {"oLavaball", {{"xbonus", 2}}, {{"xbonus", 2}}, {}},
        {"oPlumGenerator", {{"type", 1}}, {{"type", 1}}, {}},
        {"oSignExit", {{"next", 7}}, {{"next", 7}}, {}},
    };
    quiet_level();
    for (const Case& c : cases) {
        Instance* made = spawn(c.kind, c.settings);
        ASSERT_NE(made, nullptr) << c.kind;
        for (const auto& [name, v] : c.received)
            EXPECT_EQ(instance_get(*made, name).real(), v) << c.kind << " " << name;
        for (const char* name : c.kept)
            EXPECT_EQ(instance_get(*made, name), own(c.kind, name)) << c.kind << " " << name;
    }
}

// A name the spawner or the kind lacks would be handed over unseen: the game's start refuses it.
TEST_F(SpawnerTest, EveryHandOverNamesVariablesTheSpawnerAndItsKindsHave) {
    EXPECT_EQ(spawner_hand_over_problems(), std::vector<std::string>{});
    const std::vector<SpawnerRule> misspelt = {
        {kinds::oCage, false, false, {{"level", "levle"}, {"cageID", "cageId"}}},
        {kinds::oEnemy, true, true, {{"dirx", "dirx"}, {"xspede", "dirx"}}}};
    EXPECT_EQ(hand_over_problems(misspelt),
              (std::vector<std::string>{
                  "a spawner hands over its levle to oCage, but it has no such variable",
                  "a spawner hands over to the cageID of oCage, which it does not have",
                  "a spawner hands over to the xspede of oEnemy's kinds, which it does not have"}));
}

TEST_F(SpawnerTest, AParentKindIsNotItsOwnDescendant) {
    quiet_level();
    // The parents themselves get nothing of their children's rules.
    for (const char* kind : {"oEnemy", "oMovingParent"}) {
        Instance* made = spawn(kind, {{"dirx", -1}, {"diry", 1}, {"yspeed", 2}, {"movespeed", 3}});
        ASSERT_NE(made, nullptr) << kind;
        for (const char* name : {"dirx", "diry", "yspeed", "movespeed"})
            EXPECT_EQ(instance_get(*made, name), own(kind, name)) << kind << " " << name;
    }
}

TEST_F(SpawnerTest, ATriggerFiresItsSpawnersInTheNextStepEachOnce) {
    auto gendoor = [](double gen) {
        PlacedInstance p = placed("oGendoor", 96, 112);
        p.settings = {{"gen", Value(gen)}};
        return p;
    };
    auto spawner = [](float x, double gen) {
        PlacedInstance p = placed("oAppear_common", x, 64);
        p.settings = {{"gen", Value(gen)}};
        return p;
    };
    // The hero stands in the trigger of 3 from the start.
    level(kFlat, 100, kFloorY,
          {gendoor(3), spawner(200, 3), spawner(240, 3), spawner(280, 4), spawner(320, 0)});
    steps(1);
    EXPECT_EQ(global.gendoor, 3);
    EXPECT_FALSE(instance_exists<oGendoor>());
    EXPECT_EQ(instance_number<oAppear_common>(), 3); // the one of gen 0 fired at once
    EXPECT_EQ(instance_number(kind_of<oTing_normal>()), 1);
    steps(1);
    EXPECT_EQ(instance_number<oAppear_common>(), 1); // gen 4 waits
    ASSERT_EQ(instance_number(kind_of<oTing_normal>()), 3);
    std::vector<float> at;
    for (Instance* t : w().snapshot(kind_of<oTing_normal>()))
        at.push_back(t->x);
    EXPECT_EQ(at, (std::vector<float>{240, 200, 320}));
    steps(5);
    EXPECT_EQ(instance_number(kind_of<oTing_normal>()), 3);
}

TEST_F(SpawnerTest, TheFinderPointsAtTheSpawnerThenAtItsCage) {
    quiet_level();
    global.quilbo_item[0] = 1;
    global.cage[0][2] = 1; // cage 2 of level 0 is open: no finder for it
    auto* closed = make<oAppear_common>(200, 100);
    closed->obj = kind_of<oCage>();
    closed->gen = 1;
    closed->cageId = 1;
    auto* opened = make<oAppear_common>(260, 100);
    opened->obj = kind_of<oCage>();
    opened->gen = 1;
    opened->cageId = 2;
    steps(1);
    auto* finder = instance_find<oLocator>(closed->locator);
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->target, closed->id);
    EXPECT_EQ(opened->locator, -1);
    EXPECT_EQ(instance_number<oLocator>(), 1);
    global.gendoor = 1;
    steps(1);
    auto* cage = first<oCage>();
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cage->cageId, 1);
    EXPECT_EQ(finder->target, cage->id);
}

TEST_F(SpawnerTest, AnObjectThatCannotBeMadeIsLoggedAndTheSpawnerGoes) {
    quiet_level();
    // A number of the object table with no kind built for it yet, if there is one.
    std::vector<ObjectRow> objects;
    std::string error;
    ASSERT_TRUE(load_object_table(std::string(KAVLIN_DATA_DIR) + "/objects.tsv", objects, error))
        << error;
    std::vector<int> unmakeable = {-1, 99999};
    for (const auto& row : objects)
        if (!KindRegistry::get().find(row.number)) {
            unmakeable.push_back(row.number);
            break;
        }
    for (int obj : unmakeable) {
        debug_log_clear();
        auto* s = make<oAppear_common>(200, 100);
        s->obj = obj;
        const int id = s->id;
        const int before = instance_number(all);
        steps(1);
        EXPECT_FALSE(instance_exists(id)) << obj;
        EXPECT_EQ(instance_number(all), before - 1) << obj; // no sparkle, nothing made
        EXPECT_TRUE(logged("cannot be created")) << obj;
    }
}

// The kind a spawner makes is a whole number: a fraction or a text is refused and the spawner
// keeps its own.
TEST_F(SpawnerTest, ASpawnerTakesOnlyAWholeKindNumber) {
    auto* s = make<oAppear_common>(200, 100);
    const int own = s->obj;
    for (const Value& v : {Value(12.5), Value("oLavaball")}) {
        EXPECT_FALSE(instance_set(*s, "obj", v)) << v.text();
        EXPECT_EQ(s->obj, own) << v.text();
    }
    EXPECT_TRUE(instance_set(*s, "obj", Value(12.0)));
    EXPECT_EQ(s->obj, 12);
}

// A kind that a spawner makes in play never stands in its room as the room starts: the spawner
// asks for what the kind shows from then on, beside its sprite: the figure it turns to, its
// effects and what it makes in turn (for a kind whose pose goes with more than one part sheet, or
// whose sprite is no pose of its figure, nothing else does).
TEST_F(SpawnerTest, ARoomMakesWhatTheKindOfItsSpawnerShowsInPlay) {
    struct Case {
        const char* kind;
        std::vector<int> sprites; // every frame of each
    };
    const Case cases[] = {
        {"oTntClown", {spr_tntclown_parts, spr_bombdrop, spr_fx_blast}},
        {"oTntClownSuper", {spr_tntclown_parts2, spr_bombdrop}},
        {"oBigClown", {spr_bigclown_parts, spr_fx_dust_back, spr_fx_dust_front}},
        {"oWaterClown", {spr_waterclown_parts, spr_waterdrop, spr_fx_drop_burst}},
        {"oStoneman1",
         {spr_stoneman_parts, spr_fx_poof, spr_lavaball, spr_lavapart, spr_stonemanparts}},
        {"oMagmaMan", {spr_stoneman_parts2, spr_magma_man_lava, spr_fireline}},
        {"oStonedog", {spr_stonedog_parts}},
        {"oSpiketHor", {spr_spiket_parts}},
        {"oLavaballMedium", {spr_lava_ball_parts, spr_lavapart}},
        {"oQuilboUfo", {spr_quilboufo_parts}},
        {"oMoth", {spr_moth_parts}},
        {"oMothCruel", {spr_moth_parts2}},
        {"oCymbalPlat2", {spr_cymbal_vanish}},
        // The machine throws ice creams; the chef's thanks end in the pan, which breaks.
        {"oCS_icecreammachine", {spr_icecream, spr_pan, spr_piece}},
        // The stones the Gloomkin throws break into lava.
        {"oGloomkin3", {spr_lavaball, spr_lavapart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sprite_art_clear(); // what the rooms before made is forgotten
        flat_room(kRoom, 460, kFloorY, {spawner_of(KindRegistry::get().find(c.kind)->number)});
        for (const int spr : c.sprites)
            for (int sub = 0; sub < sprite_get_number(spr); ++sub)
                EXPECT_TRUE(sprite_frame_made(spr, sub)) << spr << " " << sub;
    }
}

// Tunevale's Grumblets have a sheet of their own, but the eyes they leave are drawn from the
// Jungle's: a Tunevale room of Grumblets makes the eyes' pictures with its own.
TEST_F(SpawnerTest, TheEyesOfATunevaleGrumbletAreMadeWithItsRoom) {
    sprite_art_clear();
    rooms[kRoom] = tile_room(
        kRoom, kFlat, {placed("oPlayer", 460, kFloorY), spawner_of(kind_of<oGrumbletWalk>())});
    rooms[kRoom].name = "Tunevale1_3";
    start(kRoom);
    steps(1); // the view takes its place, and the picture threads start on what was left
    sprite_art_settle();
    auto* eyes = make<oGrumbletEyes>(hero()->x, hero()->y - 32);
    const long made = sprite_art_on_use().made;
    for (int frame = 0; frame < eyes->image_number(); ++frame) {
        eyes->image_index = static_cast<float>(frame);
        eyes->draw();
    }
    EXPECT_EQ(sprite_art_on_use().made, made);
}

TEST_F(SpawnerTest, AHintSparklesEveryHundredSteps) {
    quiet_level({placed("oGendoor_hint", 50, 50)});
    auto* hint = first<oGendoor_hint>();
    std::vector<int> when;
    for (int i = 1; i <= 300; ++i) {
        steps(1);
        if (hint->alarm[0] != 100) continue; // re-armed in this step: it sparkled
        when.push_back(i);
        auto* e = newest<oEffect>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->sprite_index, spr_fx_sparkle);
        EXPECT_EQ(e->x, 50);
    }
    EXPECT_EQ(when, (std::vector<int>{100, 200, 300}));
}

} // namespace
} // namespace kv
