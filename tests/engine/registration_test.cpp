// What the game registers once for the program (the layers' painter, the terrain's painters, the
// features): a use with none, a second registration or more features than a set holds stops
// the program naming the registration, rather than painting blank, replacing the first or
// dropping a row; a second setting of a world's hook stops it as well, rather than dropping the
// first. What it registers by name (kinds, scenes, shapes) or by room (room and instance code)
// stops it as well when a name or room is given twice, rather than letting the registration linked
// first win, and so does code for a room that the room table does not hold, which would never run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "engine/art/family_shapes.h"
#include "engine/art/feature_registry.h"
#include "engine/art/scene_art.h"
#include "engine/core/hook.h"
#include "engine/core/kind.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"

namespace kv {
namespace {

constinit RegisteredOnce<int> slot{"slot"};
constinit RegisteredOnce<int> never_given{"never_given"};
const bool slot_set = (slot.set(7), true);

TEST(RegisteredOnce, AUseReadsWhatTheOneRegistrationGave) {
    EXPECT_EQ(*slot, 7);
}

void paint_nothing(Image&, const SpriteInfo&, ArtKind, int) {}
bool no_ground_due(const std::string&) {
    return false;
}
void paint_no_ground(const std::string&) {}
PaintBox whole_frame(PaintBox frame, Features) {
    return frame;
}
void paint_none_behind(Image&, PaintBox, PaintBox, Features, Rgba, int, int) {}
void paint_none_on(Image&, PaintBox, PaintBox, Features, Rgba, int) {}
void paint_none_front(Image&, PaintBox, PaintBox, Features, Rgba) {}
constexpr FeaturePainters kNoPainters{whole_frame, paint_none_behind, paint_none_on,
                                      paint_none_front};
constexpr FeatureRow kRows[kMaxFeatures + 1] = {};

struct Fault {
    const char* what;
    std::function<void()> act;
    std::string message;
};

// Each registration is given twice here, so that it dies the same whether or not this test
// program gives one of its own (it gives the features, test_features.cpp).
TEST(RegisteredOnceDeathTest, AUseWithNoneASecondOneOrAThirtyThirdFeatureStopsTheProgram) {
    const std::vector<Fault> faults = {
        {"a use with none", [] { static_cast<void>(*never_given); },
         "never_given used, but nothing linked in gives it"},
        {"a second registration", [] { slot.set(8); }, "slot given twice"},
        {"two layer painters",
         [] {
             LayerRegistration{paint_nothing};
             LayerRegistration{paint_nothing};
         },
         "LayerRegistration given twice"},
        {"two terrain painters",
         [] {
             TerrainRegistration{paint_nothing, no_ground_due, paint_no_ground};
             TerrainRegistration{paint_nothing, no_ground_due, paint_no_ground};
         },
         "TerrainRegistration given twice"},
        {"two feature tables",
         [] {
             FeatureRegistration{std::span(kRows, 1), kNoPainters};
             FeatureRegistration{std::span(kRows, 1), kNoPainters};
         },
         "FeatureRegistration given twice"},
        {"a 65th feature",
         [] {
             FeatureRegistration{kRows, kNoPainters};
         },
         "FeatureRegistration of more than 64 features"},
        {"a layer painted with no painter",
         [] {
             Image img(1, 1);
             paint_layer_picture(img, SpriteInfo{}, ArtKind::Background, 0);
         },
         "LayerRegistration used, but nothing linked in gives it"},
        {"a room's ground asked for with no painter", [] { terrain_ground_due("Room"); },
         "TerrainRegistration used, but nothing linked in gives it"},
        {"a world's hook set twice",
         [] {
             World w;
             w.hooks.room_loaded.set([] {});
             w.hooks.room_loaded.set([] {});
         },
         "room_loaded given twice"},
    };
    for (const Fault& f : faults)
        EXPECT_DEATH(f.act(), f.message) << f.what;
}

void paint_scene(Image&, int, int) {}
void paint_shape(Image&, const SpriteInfo&, const SpriteLook&, Rgba, int, int) {}
constexpr art::ShapeRow kShapes[] = {{"twice", paint_shape}};
bool knows_twice(const std::string& shape) {
    return shape == "twice";
}

// The device shape "twice", looked for as painting a picture of it does.
void paint_twice() {
    SpriteLook look;
    look.family = Family::Device;
    look.shape = "twice";
    Image img(1, 1);
    paint_family_look(img, SpriteInfo{}, look, 0);
}

struct tTwice : Instance {};

TEST(RegistrationDeathTest, ANameGivenTwiceStopsTheProgram) {
    const std::vector<Fault> faults = {
        {"a kind registered twice",
         [] {
             KindRegistration<tTwice>{"tTwice"};
             KindRegistration<tTwice>{"tTwice"};
         },
         "KindRegistration of tTwice given twice"},
        {"a scene registered twice",
         [] {
             SceneRegistration{"twice", paint_scene};
             SceneRegistration{"twice", paint_scene};
         },
         "SceneRegistration of twice given twice"},
        {"a shape in two tables of its family",
         [] {
             art::ShapeRegistration{Family::Device, kShapes};
             art::ShapeRegistration{Family::Device, kShapes};
             paint_twice();
         },
         "ShapeRegistration of device shape twice given twice"},
        {"a shape of a table that a family's things know as well",
         [] {
             art::ShapeRegistration{Family::Device, kShapes};
             art::ShapeRegistration{Family::Device, knows_twice, paint_shape};
             paint_twice();
         },
         "ShapeRegistration of device shape twice given twice"},
    };
    for (const Fault& f : faults)
        EXPECT_DEATH(f.act(), f.message) << f.what;
}

void no_code() {}
void no_instance_code(Instance&) {}

// A room's or an instance's code given twice is a slip in the code: it stops the program at once.
TEST(RegistrationDeathTest, RoomCodeGivenTwiceStopsTheProgram) {
    const std::vector<Fault> faults = {
        {"a room's code twice",
         [] {
             RoomCodeRegistration{{0, no_code}};
             RoomCodeRegistration{{0, no_code}};
         },
         "RoomCodeRegistration of room 0 given twice"},
        {"an instance's code twice",
         [] {
             InstanceCodeRegistration{{0, 1, no_instance_code}};
             InstanceCodeRegistration{{0, 1, no_instance_code}};
         },
         "InstanceCodeRegistration of room 0 code 1 given twice"},
        {"a sandbox room's code twice",
         [] {
             RoomCodeRegistration("Lab", no_code);
             RoomCodeRegistration("Lab", no_code);
         },
         "RoomCodeRegistration of Lab given twice"},
        {"a sandbox instance's code twice",
         [] {
             InstanceCodeRegistration("Lab", 0, no_instance_code);
             InstanceCodeRegistration("Lab", 0, no_instance_code);
         },
         "InstanceCodeRegistration of Lab code 0 given twice"},
    };
    for (const Fault& f : faults)
        EXPECT_DEATH(f.act(), f.message) << f.what;
}

// A room table that lacks rooms the code is written for (one cut short), or holds a sandbox
// room's name, is a damaged install: reading it fails naming the file, and nothing stops the
// program. Each case runs in a process of its own, as registrations last for good; it exits with
// 1 and the error when the room table is refused (of the one room 0 Good here).
TEST(RegistrationDeathTest, ATableTheCodeIsNotWrittenForFailsToReadNamingTheFile) {
    const test::TempFolder data("kavlin_room_codes_");
    std::ofstream(data.file("rooms.tsv")) << "number\tname\tworld\n0\tGood\ttest\n";
    const std::string table = data.file("rooms.tsv") + ": ";
    // The folder holds no object table, whose fault the read tells too: only the room table's
    // count here.
    const auto read_table = [&data, &table] {
        RoomLibrary rooms;
        std::string error;
        rooms.load(data.path(), error);
        std::fputs(error.c_str(), stderr);
        std::exit(error.find(table) != std::string::npos ? 1 : 0);
    };
    const std::string damaged = "; the game's install is damaged or of another version";
    const std::vector<Fault> faults = {
        {"a room's code outside the table",
         [] {
             RoomCodeRegistration{{2210, no_code}};
         },
         table + "lacks rooms the game's code is written for: 2210" + damaged},
        {"an instance's code outside the table",
         [] {
             InstanceCodeRegistration{{1, 0, no_instance_code}, {3, 2, no_instance_code}};
             RoomCodeRegistration{{3, no_code}};
         },
         table + "lacks rooms the game's code is written for: 1, 3" + damaged},
        {"a sandbox room's code under a name of the table",
         [] { RoomCodeRegistration("Good", no_code); },
         table + "room Good has the name of a sandbox room of the game's code" + damaged},
        {"a sandbox instance's code under a name of the table",
         [] { InstanceCodeRegistration("Good", 0, no_instance_code); },
         table + "room Good has the name of a sandbox room of the game's code" + damaged},
    };
    for (const Fault& f : faults)
        EXPECT_EXIT(
            {
                f.act();
                read_table();
            },
            ::testing::ExitedWithCode(1), f.message)
            << f.what;
    // Code for the table's room passes the reading.
    const auto register_good = [] {
        RoomCodeRegistration{{0, no_code}};
        InstanceCodeRegistration{{0, 0, no_instance_code}};
    };
    EXPECT_EXIT(
        {
            register_good();
            read_table();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kv
