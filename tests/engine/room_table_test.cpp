/*
 * Checks the room table reader against the game's own table and against small damaged tables
 * written to a temporary folder. The first test looks rooms up by number and by name; the second
 * matches error texts and looks rooms up even after a failed load, since the good rows of a
 * refused table stay in the vector.
 */
#include "engine/readers/room_table.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include "kavlin_data_dir.h"
#include <fstream>

namespace kv {
namespace {

const std::string kGameTable = std::string(KAVLIN_DATA_DIR) + "/rooms.tsv";

TEST(RoomTableTest, GameTableHoldsEveryRoomInOrder) {
    std::vector<RoomRow> rows;
    std::string error;
    ASSERT_TRUE(load_room_table(kGameTable, rows, error)) << error;
    ASSERT_EQ(rows.size(), 179u);
    EXPECT_EQ(room_name(rows, 0), "Startup");
    EXPECT_EQ(room_name(rows, 3), "Map");
    EXPECT_EQ(room_number(rows, "Jungle1_1"), 6);
    EXPECT_EQ(room_number(rows, "TunevaleVimbo"), 39);
    EXPECT_EQ(room_number(rows, "Blank"), 178);
    EXPECT_EQ(room_number(rows, "Nowhere"), -1);
    // The 179 rows are numbered from 0, so 178 is the last room and 179 the first number past the
    // end. An unknown number gives an empty name, an unknown name gives -1.
    EXPECT_EQ(room_name(rows, 179), "");
    EXPECT_EQ(room_file_path("/d", *find_room(rows, 6)), "/d/rooms/jungle/Jungle1_1.room");
}

TEST(RoomTableTest, FaultsNameTheLineAndWhatIsWrong) {
    const test::TempFolder folder("kavlin_rooms_");
    const std::string path = folder.file("rooms.tsv");
    struct Case {
        std::string rows, expected;
    } cases[] = {
        {"0\tA\tw\n2\tB\tw\n", ":3: room 2 out of order"},
        {"0\tA\tw\n1\tA\tw\n", ":3: room A is already on line 2"},
        {"0\tA\tw\n1\tB b\tw\n", ":3: name \"B b\""},
        {"0\tA\tw\n1\tB\t../x\n", ":3: world \"../x\""},
        {"0\tA\tw\n1\t" + std::string(65, 'B') + "\tw\n",
         ":3: name \"" + std::string(65, 'B') +
             "\" is not a room name (letters, digits and _, at most 64 characters)"},
        {"0\tA\tw\n1\tB\t" + std::string(65, 'w') + "\n", ":3: world \"" + std::string(65, 'w')},
        {"0\tA\tw\nx\tB\tw\n", ":3: number \"x\""},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << "number\tname\tworld\n" << c.rows;
        std::vector<RoomRow> rows;
        std::string error;
        EXPECT_FALSE(load_room_table(path, rows, error)) << c.rows;
        EXPECT_NE(error.find(path + c.expected), std::string::npos) << error;
        // Room A's row is good in each case and must be kept although the load fails.
        EXPECT_EQ(room_number(rows, "A"), 0);
    }
    // A table of its header alone holds no room to start in.
    for (const char* text : {"number\tname\tworld\n", "# rooms\nnumber\tname\tworld\n\n"}) {
        std::ofstream(path, std::ios::binary) << text;
        std::vector<RoomRow> rows;
        std::string error;
        EXPECT_FALSE(load_room_table(path, rows, error));
        EXPECT_EQ(error, path + ": holds no rooms\n");
    }
    // A bad row does not shift the numbers of the rows after it.
    std::ofstream(path, std::ios::binary) << "number\tname\tworld\n0\tA\tw\n1\t?\tw\n2\tC\tw\n";
    std::vector<RoomRow> rows;
    std::string error;
    EXPECT_FALSE(load_room_table(path, rows, error));
    EXPECT_EQ(room_number(rows, "C"), 2);
    EXPECT_EQ(error.find(":4:"), std::string::npos) << error;
}

} // namespace
} // namespace kv
