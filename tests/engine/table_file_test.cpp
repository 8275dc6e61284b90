// The data tables' reader: each number cell within its column's range, or its row refused with
// the file and line.
#include "engine/readers/table_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/temp_folder.h"

namespace kv {
namespace {

const std::vector<TableColumn> kColumns = {"name", whole_column("count", -3, 9),
                                           real_column("weight", 0, 1.5), flag_column("spare")};

struct Read {
    bool ok;
    std::vector<TableRow> rows;
    std::string error;
};

Read read(const test::TempFolder& folder, const std::string& rows) {
    const std::string path = folder.file("t.tsv");
    std::ofstream(path, std::ios::binary) << "name\tcount\tweight\tspare\n" << rows;
    Read r;
    r.ok = read_table_file(path, kColumns, r.rows, r.error, 1);
    return r;
}

TEST(TableFile, NumbersAtTheirColumnsBoundsAreRead) {
    const test::TempFolder folder("kavlin_table_");
    const Read r = read(folder, "a\t-3\t0\t1\nb\t9\t1.5\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].whole(1), -3);
    EXPECT_EQ(r.rows[0].whole(3), 1);
    EXPECT_EQ(r.rows[1].whole(1), 9);
    EXPECT_DOUBLE_EQ(r.rows[1].real(2), 1.5);
    EXPECT_EQ(r.rows[1].whole(3), 0); // the optional column left off
    EXPECT_EQ(r.rows[1].cells[3], "");
}

// A real cell is a decimal number, the whole cell and nothing else: no hexadecimal number, no
// infinity.
TEST(TableFile, RealCellsReadOnlyDecimalNumbers) {
    const test::TempFolder folder("kavlin_table_");
    const struct {
        const char* cell;
        double value; // -1: the row is refused
    } cases[] = {{"1.25e-1", 0.125}, {".5", 0.5},    {"1.", 1},    {"-0", 0},
                 {"0.1", 0.1},       {"0x1p-1", -1}, {"0x1", -1},  {"+1", -1},
                 {" 1", -1},         {"1 ", -1},     {"1,5", -1},  {"", -1},
                 {"inf", -1},        {"-inf", -1},   {"-nan", -1}, {"1e400", -1}};
    for (const auto& c : cases) {
        const Read r = read(folder, std::string("a\t0\t") + c.cell + "\n");
        if (c.value < 0) {
            EXPECT_FALSE(r.ok) << c.cell;
            EXPECT_TRUE(r.rows.empty()) << c.cell;
            continue;
        }
        ASSERT_TRUE(r.ok) << c.cell << r.error;
        ASSERT_EQ(r.rows.size(), 1u) << c.cell;
        EXPECT_EQ(r.rows[0].real(2), c.value) << c.cell;
    }
}

TEST(TableFile, NumbersOutsideTheirColumnsRangeRefuseTheRowWithTheLine) {
    const test::TempFolder folder("kavlin_table_");
    const struct {
        const char* row;
        const char* message;
    } cases[] = {
        {"a\t10\t0", "count \"10\" is not a whole number from -3 to 9"},
        {"a\t-4\t0", "count \"-4\" is not a whole number from -3 to 9"},
        {"a\t2147483648\t0", "count \"2147483648\" is not a whole number"},
        {"a\t-2147483649\t0", "count \"-2147483649\" is not a whole number"},
        {"a\t1.5\t0", "count \"1.5\" is not a whole number"},
        {"a\t\t0", "count \"\" is not a whole number"},
        {"a\t1\t1.50001", "weight \"1.50001\" is not a number from 0 to 1.5"},
        {"a\t1\t-0.1", "weight \"-0.1\" is not a number from 0 to 1.5"},
        {"a\t1\t1e400", "weight \"1e400\" is not a number"},
        {"a\t1\tnan", "weight \"nan\" is not a number"},
        {"a\t1\t0\t2", "spare \"2\" is not a whole number from 0 to 1"},
    };
    for (const auto& c : cases) {
        const Read r = read(folder, std::string("good\t0\t0\n") + c.row + "\ngood2\t0\t0\n");
        EXPECT_FALSE(r.ok) << c.row;
        EXPECT_NE(r.error.find(folder.file("t.tsv") + ":3: " + c.message), std::string::npos)
            << c.row << "\n"
            << r.error;
        ASSERT_EQ(r.rows.size(), 2u) << c.row; // the rows around it are read
        EXPECT_EQ(r.rows[1].cells[0], "good2");
    }
}

// A table that is not the text the game was built with is named, however little differs: a row
// lost, two rows swapped (where the first row to cover a thing wins), a byte changed. A table
// that cannot be read is left to its reader.
TEST(TableFile, ATableThatIsNotTheOneBuiltWithIsNamed) {
    const test::TempFolder folder("kavlin_table_");
    const std::string built = "name\tcount\n# a comment\na\t1\nb\t2\n";
    const TableDigest digests[] = {{"t.tsv", table_digest(built), 4}, {"gone.tsv", 1, 1}};
    const struct {
        std::string text, what;
    } cases[] = {
        {"name\tcount\n# a comment\na\t1\n",
         "it has 3 lines, the game's 4: rows lost, or the table cut short"},
        {"name\tcount\n# a comment\na\t1\nb\t2\nc\t3\n",
         "it has 5 lines, the game's 4: rows added"},
        {"name\tcount\n# a comment\nb\t2\na\t1\n", "a row changed or moved"},
        {"name\tcount\n# a comment\na\t1\nb\t3\n", "a row changed or moved"},
        {"name\tcount\n# a commend\na\t1\nb\t2\n", "a row changed or moved"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder.file("t.tsv"), std::ios::binary) << c.text;
        EXPECT_EQ(table_digest_faults(folder.path(), digests)
                      .rfind(folder.file("t.tsv") +
                                 ": is not the table this game was built with (" + c.what + ")",
                             0),
                  0u)
            << c.text;
    }
    std::ofstream(folder.file("t.tsv"), std::ios::binary) << built;
    EXPECT_EQ(table_digest_faults(folder.path(), digests), "");
}

} // namespace
} // namespace kv
