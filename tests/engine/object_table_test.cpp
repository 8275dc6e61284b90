/*
 * Checks the object table's loader and its lookups by name and by number. One test loads the
 * game's own table and pins the facts other code leans on; the others write small tables to a
 * temporary folder and load those. A load fills a vector of rows and an error text, and
 * find_object then searches that vector, giving null when no row matches. Faulty tables must make
 * the load return false with an error that starts from the file's path and line.
 */
#include "engine/runner/object_table.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include "kavlin_data_dir.h"
#include <fstream>
#include <set>

namespace kv {
namespace {

const std::string kGameTable = std::string(KAVLIN_DATA_DIR) + "/objects.tsv";
const std::string kHeader =
    "number\tname\tparent\tsprite\tmask\tdepth\tpersistent\tvisible\tours\tsolid\n";

class ObjectTableTest : public ::testing::Test {
  protected:
    // Each call overwrites the same file, so a table has to be loaded before the next one is
    // written. The unnamed stream closes at the end of its statement, which puts the text on disk
    // before the path is returned.
    std::string write(const std::string& text) {
        std::string path = dir_ + "/objects.tsv";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    const test::TempFolder folder_{"kavlin_objects_"};
    // Must stay below folder_, since members are initialised in the order they are declared and
    // this one reads the folder's path.
    const std::string dir_ = folder_.path();
};

TEST_F(ObjectTableTest, GameTableHasUniqueNamesAndNumbersAndRealParents) {
    std::vector<ObjectRow> rows;
    std::string error;
    ASSERT_TRUE(load_object_table(kGameTable, rows, error)) << error;
    // An exact count: adding or removing a row of the game's table means changing it here too.
    EXPECT_EQ(rows.size(), 522u);
    std::set<std::string> names;
    std::set<int> numbers;
    int ours = 0;
    for (const ObjectRow& r : rows) {
        // insert gives false in second for a name already in the set, so a repeat is reported by
        // name and the loop goes on to the remaining rows.
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
        EXPECT_TRUE(numbers.insert(r.number).second) << r.number;
        if (!r.parent.empty()) {
            EXPECT_NE(find_object(rows, r.parent), nullptr) << r.name << " -> " << r.parent;
        }
        ours += r.ours;
    }
    EXPECT_EQ(ours, 27); // the kinds the game leaves unnumbered
    // Numbers the game's code relies on.
    EXPECT_EQ(find_object(rows, "oGame")->number, 0);
    EXPECT_EQ(find_object(rows, "oPlayer")->number, 1);
    EXPECT_EQ(find_object(rows, "oFist")->number, 2);
    EXPECT_EQ(find_object(rows, "oAppear_common")->number, 287);
    EXPECT_EQ(find_object(rows, "oSignExit")->number, 359);
    // The parents the spawner and the collision code test against.
    EXPECT_EQ(find_object(rows, "oMovingCloud")->parent, "oMovingParent");
    EXPECT_EQ(find_object(rows, "oMovingParent")->parent, "oBlockHalf");
    EXPECT_EQ(find_object(rows, "oGrumbletWalk")->parent, "oEnemy");
    EXPECT_EQ(find_object(rows, "oBlockSlopeLeft")->parent, "oBlockSlopeParent");
    EXPECT_EQ(find_object(rows, "oPlayer_vimbo")->parent, "oPlayer");
}

TEST_F(ObjectTableTest, LookupsByNameAndNumberAgree) {
    std::vector<ObjectRow> rows;
    std::string error;
    ASSERT_TRUE(load_object_table(
        write(kHeader + "# a "
                        "comment\n0\toGame\t-\t-1\t-1\t-100\t0\t1\t0\n5\toChild\toGame\t12\t13\t-2."
                        "5\t1\t0\t1\t1\n"),
        rows, error))
        << error;
    const ObjectRow* child = find_object(rows, "oChild");
    ASSERT_NE(child, nullptr);
    // Compares addresses, not contents: both lookups have to land on the same row of the vector.
    EXPECT_EQ(child, find_object(rows, 5));
    EXPECT_EQ(child->parent, "oGame");
    EXPECT_EQ(child->sprite, 12);
    EXPECT_EQ(child->mask, 13);
    EXPECT_DOUBLE_EQ(child->depth, -2.5);
    EXPECT_TRUE(child->persistent);
    EXPECT_FALSE(child->visible);
    EXPECT_TRUE(child->ours);
    EXPECT_TRUE(child->solid);
    EXPECT_FALSE(find_object(rows, "oGame")->solid); // left off: not solid
    // The file writes "no parent" as a dash, which is read as an empty text.
    EXPECT_EQ(find_object(rows, "oGame")->parent, "");
    EXPECT_EQ(find_object(rows, "oNone"), nullptr);
    // Numbers are looked up by value and may have gaps: the table holds 0 and 5, so 4 finds
    // nothing.
    EXPECT_EQ(find_object(rows, 4), nullptr);
}

TEST_F(ObjectTableTest, FaultsNameTheLineAndWhatIsWrong) {
    const std::string good = "0\toGame\t-\t-1\t-1\t0\t0\t1\t0\n";
    // expected is the part of the error that follows the path. In the three-row loop case oA leads
    // to oB, oB to oC and oC to oB again, so the fault is told of oA's line but names oB, where
    // the chain closes.
    struct Case {
        std::string rows, expected;
    } cases[] = {
        {"x\toA\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: number \"x\" is not a whole number from 0 to 9999"},
        {"-4\toA\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: number \"-4\""},
        // Kind numbers past the registry's table, which would grow to the largest number.
        {"10000\toA\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: number \"10000\""},
        {"2147483647\toA\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: number \"2147483647\""},
        {"1\toA\t-\t10000\t-1\t0\t0\t1\t0\n",
         ":3: sprite \"10000\" is not a whole number from -1 to 9999"},
        {"1\toA\t-\t-1\t-1\t1e7\t0\t1\t0\n",
         ":3: depth \"1e7\" is not a number from -1000000 to 1000000"},
        {"1\t9A\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: name \"9A\""},
        {"1\toA\t-\t-2\t-1\t0\t0\t1\t0\n", ":3: sprite \"-2\""},
        {"1\toA\t-\t-1\tm\t0\t0\t1\t0\n", ":3: mask \"m\""},
        {"1\toA\t-\t-1\t-1\tdeep\t0\t1\t0\n", ":3: depth \"deep\""},
        {"1\toA\t-\t-1\t-1\t0\t2\t1\t0\n",
         ":3: persistent \"2\" is not a whole number from 0 to 1"},
        {"1\toGame\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: kind oGame is already on line 2"},
        {"0\toA\t-\t-1\t-1\t0\t0\t1\t0\n", ":3: number 0 is already on line 2"},
        {"1\toA\toMissing\t-1\t-1\t0\t0\t1\t0\n", ":3: parent oMissing is not a kind"},
        {"1\toA\toB\t-1\t-1\t0\t0\t1\t0\n2\toB\toA\t-1\t-1\t0\t0\t1\t0\n",
         ":3: the parents of oA loop"},
        {"1\toA\toB\t-1\t-1\t0\t0\t1\t0\n2\toB\toC\t-1\t-1\t0\t0\t1\t0\n3\toC\toB\t-1\t-"
         "1\t0\t0\t1\t0\n",
         ":3: the parents of oA loop back to oB"},
        {"1\toA\t-\t-1\t-1\t0\t0\t1\t0\t2\n", ":3: solid \"2\" is not a whole number from 0 to 1"},
        {"1\toA\t-\t-1\n", ":3: expected 9 to 10 tab-separated cells"},
        {"1\toA\t-\t-1\t-1\t0\t0\t1\t0\t0\t0\n", ":3: expected 9 to 10 tab-separated cells"},
    };
    for (const Case& c : cases) {
        std::vector<ObjectRow> rows;
        std::string error;
        EXPECT_FALSE(load_object_table(write(kHeader + good + c.rows), rows, error)) << c.rows;
        EXPECT_NE(error.find(dir_ + "/objects.tsv" + c.expected), std::string::npos) << error;
        // A failed load still leaves the sound rows in the vector.
        EXPECT_NE(find_object(rows, "oGame"), nullptr) << "good rows are kept";
    }
    std::vector<ObjectRow> rows;
    std::string error;
    EXPECT_FALSE(load_object_table(write("number\tname\n" + good), rows, error));
    EXPECT_NE(error.find(":1: expected the header"), std::string::npos) << error;
    EXPECT_FALSE(load_object_table(dir_ + "/missing.tsv", rows, error));
}

} // namespace
} // namespace kv
