#include "engine/core/log.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kv {
namespace {

namespace fs = std::filesystem;

class FileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { debug_log_clear(); }

    // The file's bytes as the disk has them, read without waiting for the writer.
    std::string on_disk(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    const test::TempFolder folder_{"kavlin_writer_"};
};

TEST_F(FileWriterTest, WritesLandWithTheLatestContentsOfEachFileAndLeaveNoTemporaries) {
    const std::string a = folder_.file("a.txt"), b = folder_.file("b.txt");
    for (int i = 0; i < 200; ++i) {
        write_file_behind(a, "a" + std::to_string(i));
        if (i % 50 == 0) write_file_behind(b, "b" + std::to_string(i));
    }
    wait_for_file_writes();
    EXPECT_FALSE(file_write_pending(a));
    EXPECT_EQ(on_disk(a), "a199");
    EXPECT_EQ(on_disk(b), "b150");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder_.path()))
        ++files, (void)e;
    EXPECT_EQ(files, 2u);
    EXPECT_TRUE(debug_log_lines().empty());
}

// Whoever touches the file next sees the write handed over, never the file before it: reading,
// asking whether it is there, writing it directly and deleting it all wait.
TEST_F(FileWriterTest, ReadsWritesAndDeletesOfTheSameFileWaitForItsWrite) {
    const std::string path = folder_.file("slot.txt");
    std::string read;
    write_file_behind(path, "first");
    EXPECT_TRUE(read_whole_file(path, read));
    EXPECT_EQ(read, "first");

    write_file_behind(path, "second");
    EXPECT_TRUE(write_whole_file(path, "direct"));
    wait_for_file_writes();
    EXPECT_EQ(on_disk(path), "direct");

    write_file_behind(path, "third");
    EXPECT_TRUE(file_delete(path));
    wait_for_file_writes();
    EXPECT_FALSE(fs::exists(path));

    const std::string fresh = folder_.file("fresh.txt");
    write_file_behind(fresh, "new");
    EXPECT_TRUE(file_exists(fresh));
}

TEST_F(FileWriterTest, AFailingWriteIsLoggedAsADirectWriteIs) {
    const std::string path = folder_.file("missing/achievements.txt");
    write_file_behind(path, "x");
    wait_for_file_writes();
    EXPECT_FALSE(file_write_pending(path));
    const auto lines = debug_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0].rfind("Cannot write " + path + ": cannot create a temporary file beside it", 0),
        0u)
        << lines[0];
}

// A process that hands a write over and exits at once still leaves the whole file. The child
// (this test run again in a fresh process, with a writer of its own) checks the file in an exit
// handler registered before the writer's, so it runs after the writer's: its exit code says
// what it found.
std::string exit_check_path;
constexpr size_t kExitCheckSize = 1 << 20;

TEST_F(FileWriterTest, ExitWaitsForTheWritesHandedOver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            exit_check_path = folder_.file("achievements.txt");
            std::atexit([] {
                std::error_code ec;
                const bool whole = fs::file_size(exit_check_path, ec) == kExitCheckSize;
                // The child's own folder: its fixture's destructor never runs past _Exit.
                fs::remove_all(fs::path(exit_check_path).parent_path(), ec);
                std::_Exit(whole ? 0 : 3);
            });
            write_file_behind(exit_check_path, std::string(kExitCheckSize, 'k'));
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kv
