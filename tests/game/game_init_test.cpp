// Loading the game's data: a damaged or incomplete data folder is reported with the file and the
// line, and the game can still enter a room without a kind it lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game_world.h"
#include "hero/player.h"
#include "ids/rooms.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A data folder that is the game's own except for objects.tsv; the game's data is loaded
// again afterwards, for the tests that follow.
class DamagedDataTest : public test::GameWorldTest {
  protected:
    void SetUp() override {
        test::GameWorldTest::SetUp();
        data_ = file_path("data");
        fs::create_directory(data_);
        for (const auto& e : fs::directory_iterator(game_data_dir()))
            if (e.path().filename() != "objects.tsv")
                fs::create_symlink(e.path(), data_ + "/" + e.path().filename().string());
        std::ifstream in(game_data_dir() + "/objects.tsv", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        objects_ = text.str();
    }
    void TearDown() override {
        std::string error;
        EXPECT_TRUE(game_init(game_data_dir(), error)) << error;
        test::GameWorldTest::TearDown();
    }
    // The game's objects.tsv without the rows of `kinds`.
    std::string without_rows(std::initializer_list<std::string> kinds) const {
        std::istringstream in(objects_);
        std::string out, line;
        while (std::getline(in, line)) {
            bool keep = true;
            for (const auto& kind : kinds)
                keep = keep && line.find("\t" + kind + "\t") == std::string::npos;
            if (keep) out += line + "\n";
        }
        return out;
    }
    void write_objects(const std::string& text) const {
        std::ofstream(data_ + "/objects.tsv", std::ios::binary) << text;
    }

    std::string data_, objects_;
};

TEST_F(DamagedDataTest, EachFaultNamesTheFileAndTheLine) {
    const std::string objects = data_ + "/objects.tsv";
    struct Case {
        std::string name, contents, first_fault;
    } cases[] = {
        {"missing row", without_rows({"oPlayer"}),
         objects + ": kind oPlayer has no row in the object table"},
        {"empty", "", objects + ": no header line"},
        {"junk", "\x01\x02junk\n", objects + ":1: expected the header"},
        {"bad row", objects_ + "99999\toX\n",
         objects + ":" + std::to_string(std::count(objects_.begin(), objects_.end(), '\n') + 1) +
             ": expected 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_objects(c.contents);
        std::string error;
        EXPECT_FALSE(game_init(data_, error));
        EXPECT_EQ(error.rfind(c.first_fault, 0), 0u) << error.substr(0, 300);
    }
    fs::remove(objects);
    fs::create_directory(objects);
    std::string error;
    EXPECT_FALSE(game_init(data_, error));
    EXPECT_EQ(error.rfind(objects + ": is not a regular file\n", 0), 0u) << error.substr(0, 300);
}

TEST_F(DamagedDataTest, ARoomIsEnteredWithoutAKindThatLacksARow) {
    // Without its row the opening iris cannot be made; the room still starts with its hero.
    write_objects(without_rows({"oTransitionOut"}));
    std::string error;
    ASSERT_FALSE(game_init(data_, error));
    rooms[10] = test::game_room(10, {test::placed("oPlayer", 100, 100)});
    start(10);
    steps(5);
    EXPECT_NE(game(), nullptr);
    EXPECT_NE(first<oPlayer>(), nullptr);
}

} // namespace
} // namespace kv
